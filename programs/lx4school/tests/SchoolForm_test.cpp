// The school settings program: its forms headless on fresh roots (the first start with its default files,
// the master account, codes and lines of other programs kept, the save lock, the web settings and the school
// group with the group service on 127.0.0.1) and the real executable.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "C_school.h"
#include "U_school.h"
#include "U_users.h"
#include "U_web.h"
#include "frame/BuildCheck.h"
#include "frame/tests/DayLog.h"
#include "platform/tests/ProgramProcess.h"
#include "platform/tests/SuiteFiles.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/SingleInstance.h"
#include "platform/TestRoots.h"
#include "platform/tests/TestServer.h"
#include "store/users/PasswordHash.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.140 2016/08/03";

namespace lx::school {
namespace {

const QString kSchool = QStringLiteral("\\LXBASEGYO\\LXI\\school.txt");
const QString kScrt = QStringLiteral("\\LXBASEGYO\\LXI\\scrt.lxi");
const QString kSysenv = QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt");
const QString kTanmatu = QStringLiteral("C:\\LX4LENV\\ltanmatu.txt");

using lx::testing::Put;
using namespace lx::ui::testing;
using lx::testing::Crlf;
using lx::testing::Read;

bool Exists(const QString& suitePath) { return QFileInfo::exists(platform::MapPath(suitePath)); }

QString TodayLog() { return platform::FromCp932(Read(QStringLiteral("\\LXBASEGYO\\LXLGS\\20261221.log"))); }

void StartMenuFolders() {
  platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU")));
  platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
}

platform::test::Answer Page(int status, const QString& text) {
  return platform::test::Answer{platform::test::HttpAnswer(status, platform::ToCp932(text))};
}

class SchoolFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(9, 30)));
    qputenv("LX_OPENER", "/bin/true");
    StartMenuFolders();
    Put(kSysenv, Crlf({"3,0,5,", "7,1,"}));
  }
  void TearDown() override {
    form.reset();
    program.reset();
    platform::ClearTestClock();
  }
  void Create() {
    form.reset();
    program = std::make_unique<CSchool>();
    form = std::make_unique<TMainForm>(*program);
    ASSERT_TRUE(form->started());
    ASSERT_TRUE(ShowStarted(form.get()));
  }
  QStringList BoxTexts() const { return script.boxTexts(); }

  platform::TestRoots roots;
  ui::TestScript script;
  std::unique_ptr<CSchool> program;
  std::unique_ptr<TMainForm> form;
};

TEST_F(SchoolFormTest, FirstStartWritesTheDefaultFilesAndRegistersTheSchool) {
  Create();
  EXPECT_EQ(BoxTexts(), (QStringList{QStringLiteral("この端末の端末設定ファイルを初期化しました。\n設定変更は｛端末設定｝で行って下さい。"),
                                     QStringLiteral("学校設定が必要です！")}));
  EXPECT_EQ(Read(kTanmatu),
            Crlf({"1,101", "2,102", "3,103", "4,605", "5,201", "6,202", "7,204", "8,302", "9,401", "10,6",
                  "11,501", "12,301", "19,0", "20,1", "21,0", "22,0,0", "23,0,0,0,0", "24,0,0,0,0,0,0,0,",
                  "25,0,0,0,0,0,0,0,", "31,1", "32,1", "33,1", "34,1", "35,1", "36,0", "37,1,1,1"}));
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\LXI\\SIRYOU.csv")), Crlf({"1,図書", "2,AV資料", "3,雑誌", "4,その他"}));
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\LXI\\SYUBETU.csv")), Crlf({"1,購入"}));
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\LXI\\HAIBUN.csv")), Crlf({"5", "6", "15", "10", "15", "5", "5", "7", "5", "28"}));
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\LXI\\HANSIZE.csv")),
            Crlf({"0,不明", "1,小型", "2,文庫", "3,新書", "4,22cm以下", "5,25cm以下", "6,大型", "7,変形本"}));
  EXPECT_FALSE(Exists(kSchool));
  const QString log = TodayLog();
  for (const char* line : {",2,起動,002007,－,", ",2,起動,002001,学校設定の失敗,", ",2,起動,002002,ユーザーグループファイル取得失敗,",
                           ",2,学校設定起動時,002003,資料種別ファイルの初期化実行,", ",2,学校設定起動時,002006,版サイズファイルの初期化実行,"})
    EXPECT_TRUE(log.contains(QString::fromUtf8(line))) << line;
  // The new file names no terminal number: no PC is made the main terminal, and none has a launch record.
  EXPECT_FALSE(Exists(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt")));
  EXPECT_FALSE(Exists(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu-1.txt")));
  EXPECT_FALSE(form->BBok->isEnabled());

  // The school number leaving its field.
  script.Clear();
  Retype(form->Eschoolnum, QStringLiteral("1000"));
  Leave(form->Eschoolnum);
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("学校番号の範囲が不正です！")});
  EXPECT_EQ(form->Eschoolnum->text(), QStringLiteral("1000"));
  Retype(form->Eschoolnum, QStringLiteral("7"));
  Leave(form->Eschoolnum);
  EXPECT_EQ(form->Eschoolnum->text(), QStringLiteral("007"));
  EXPECT_TRUE(form->BBok->isEnabled());

  // Each field's Enter moves on to the next one.
  Retype(form->Eschoolname, QStringLiteral("みどり 小学校,分校"));
  const std::pair<QLineEdit*, const char*> next[] = {
      {form->Egakunen, "6"}, {form->Ekumi, "3"}, {form->Eninzuu, "35"}, {form->Eacount, "admin"}, {form->Epass1, "secret1"}};
  for (const auto& [field, text] : next) {
    Enter(QApplication::focusWidget());
    ASSERT_EQ(QApplication::focusWidget(), field);
    Type(field, QString::fromUtf8(text));
  }
  // A confirmation that differs is refused: both fields emptied, nothing written.
  Enter(form->Epass1);
  ASSERT_TRUE(form->Epass2->hasFocus());
  Type(form->Epass2, QStringLiteral("secret2"));
  script.Clear();
  Click(form->BBok);
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("確認入力のパスワードが一致しません！\nパスワードを再度入力して下さい。")});
  EXPECT_TRUE(form->Epass1->text().isEmpty() && form->Epass2->text().isEmpty());
  EXPECT_FALSE(Exists(kSchool));
  EXPECT_FALSE(Exists(kScrt));
  // Enter in an empty confirmation asks for a password.
  script.Clear();
  Enter(form->Epass2);
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("半角英数字６文字以上のパスワードを入力して下さい！")});

  Type(form->Epass1, QStringLiteral("secret1"));
  Type(form->Epass2, QStringLiteral("secret1"));
  script.Clear();
  Click(form->BBok);
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("学校設定ファイルを更新しました。")});
  // Code lines without a trailing comma; a half-width blank and comma of the name made full-width.
  EXPECT_EQ(Read(kSchool), Crlf({"0,007", "1,みどり　小学校，分校", "2,6", "3,3", "4,35"}));
  QStringList users;
  ASSERT_EQ(platform::LoadTextLines(kScrt, users), 0);
  ASSERT_EQ(users.size(), 1);
  const QStringList f = platform::SplitCommaText(users[0]);
  ASSERT_EQ(f.size(), 3);
  EXPECT_EQ(f[0], QStringLiteral("3"));
  EXPECT_EQ(f[1], QStringLiteral("admin"));
  EXPECT_TRUE(store::users::VerifyPassword(QStringLiteral("secret1"), f[2]));  // stored as a salted hash
  EXPECT_FALSE(Read(kScrt).contains("secret1"));
  EXPECT_FALSE(form->BBok->isEnabled());
  EXPECT_FALSE(program->pending);
}

// The school table is read, and its absence told, before a newer build is offered; a declined offer goes on
// with the start, whose line comes last; the close writes no line.
TEST_F(SchoolFormTest, TheSchoolTableIsReadBeforeTheUpdateOffer) {
  Put(kTanmatu, Crlf({"0,4"}));
  Put(kSysenv, Crlf({"3,0,5,", "7,0,"}));
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\menubldlist.txt"), Crlf({"2,lx4school.exe,141,141"}));
  script.Push(ui::Answer::OK).Push(ui::Answer::No);
  Create();
  EXPECT_EQ(BoxTexts(), (QStringList{QStringLiteral("学校設定が必要です！"), frame::kUpdateOfferText}));
  EXPECT_EQ(script.unanswered(), 0);
  const QString log = TodayLog();
  EXPECT_TRUE(log.contains(QStringLiteral(",2,起動,002001,学校設定の失敗,"))) << log.toStdString();
  EXPECT_FALSE(log.contains(QStringLiteral("002888")));
  EXPECT_TRUE(Exists(QStringLiteral("\\LXBASEGYO\\LXI\\SIRYOU.csv")));
  EXPECT_TRUE(Read(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu4.txt")).contains("2,"));
  const qsizetype missing = log.indexOf(QStringLiteral(",002001,")), started = log.indexOf(QStringLiteral(",002007,"));
  EXPECT_TRUE(missing >= 0 && started > log.indexOf(QStringLiteral(",002006,")) && started > missing) << log.toStdString();
  form->close();
  EXPECT_FALSE(TodayLog().contains(QStringLiteral("終了"))) << TodayLog().toStdString();
}

// A newer build taken at the offer: the start steps after it still run, the program ends without its close
// steps, and its line does not stay in the launch record as if it ran on.
TEST_F(SchoolFormTest, AnUpdateTakenAtTheStartLeavesNoLaunchRecordLine) {
  Put(kTanmatu, Crlf({"0,4"}));
  Put(kSysenv, Crlf({"3,0,5,", "7,0,"}));
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\menubldlist.txt"), Crlf({"2,lx4school.exe,141,141"}));
  script.Push(ui::Answer::OK).Push(ui::Answer::Yes).Push(ui::Answer::OK);
  program = std::make_unique<CSchool>();
  form = std::make_unique<TMainForm>(*program);
  EXPECT_FALSE(form->started());
  EXPECT_EQ(script.unanswered(), 0);
  EXPECT_FALSE(Read(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu4.txt")).contains("2,"));
  EXPECT_TRUE(Exists(QStringLiteral("\\LXBASEGYO\\LXI\\SIRYOU.csv")));
  const QString log = TodayLog();
  EXPECT_GT(log.indexOf(QStringLiteral(",002007,")), log.indexOf(QStringLiteral(",002888,"))) << log.toStdString();
  QCoreApplication::removePostedEvents(nullptr);  // the posted end of the program is not for the next test
}

TEST_F(SchoolFormTest, SavingKeepsOtherCodesAndLoginUsers) {
  Put(kTanmatu, Crlf({"0,4"}));
  Put(kSchool, Crlf({"0,12", "1,東小学校", "11,2", "12,ABCD1234", "13,http://127.0.0.1:1/", "14,grp1", "16,0",
                     "50,kept", "120,dropped", "abc,9", "2"}));
  const QByteArray users = Crlf({"1,pupil,pbkdf2$1$00$11", "3,oldadmin,pbkdf2$1$22$33", "2,staff,pbkdf2$1$44$55"});
  Put(kScrt, users);
  const QByteArray hansize = Crlf({"9,独自"});
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\HANSIZE.csv"), hansize);
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\grp1.txt"), Crlf({"012,東小学校,0,全地域"}));
  Create();
  EXPECT_TRUE(script.boxes().isEmpty());
  EXPECT_EQ(form->Eschoolnum->text(), QStringLiteral("012"));  // padded to three digits
  EXPECT_EQ(form->Eacount->text(), QStringLiteral("oldadmin"));
  EXPECT_TRUE(form->Epass1->text().isEmpty());                // a stored password is never shown back
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\LXI\\HANSIZE.csv")), hansize);
  EXPECT_FALSE(TodayLog().contains(QStringLiteral("002002")));
  EXPECT_FALSE(program->pending);

  // Closing with a change asks; Yes saves without a message, the password left empty keeps the stored hash.
  Retype(form->Eschoolname, QStringLiteral("西小学校"));
  EXPECT_TRUE(program->pending);
  script.Push(ui::Answer::Yes);
  form->close();
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].caption, QStringLiteral("保存の確認"));
  EXPECT_EQ(script.boxes()[0].text, QStringLiteral("変更を保存しますか？"));
  // Only the changed codes are rewritten (0 padded, 1 renamed); the lines the form cannot hold stay.
  EXPECT_EQ(Read(kSchool), Crlf({"0,012", "1,西小学校", "11,2", "12,ABCD1234", "13,http://127.0.0.1:1/", "14,grp1",
                                 "16,0", "50,kept", "120,dropped", "abc,9", "2"}));
  EXPECT_EQ(Read(kScrt), users);
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu4.txt")), QByteArray());

  // No answered No: nothing written.
  Create();
  Retype(form->Eschoolname, QStringLiteral("南小学校"));
  script.Clear();
  script.Push(ui::Answer::No);
  form->close();
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("変更を保存しますか？")});
  EXPECT_TRUE(platform::FromCp932(Read(kSchool)).contains(QStringLiteral("1,西小学校\r\n")));
}

TEST_F(SchoolFormTest, TheSchoolLockOfAnotherTerminalRefusesTheSave) {
  Put(kSysenv, Crlf({"3,2,2,", "7,1,"}));
  Put(kTanmatu, Crlf({"0,1"}));
  const QByteArray original = Crlf({"0,005"});
  Put(kSchool, original);
  Put(QStringLiteral("\\LXBASEGYO\\HAITA\\school_H.txt"), "3\r\n");
  // The default tables are written under their own locks in this lock mode; a held one is left for later.
  Put(QStringLiteral("\\LXBASEGYO\\HAITA\\haibun_H.txt"), "3\r\n");
  Create();
  EXPECT_EQ(form->Lhaita->text(), QStringLiteral("自動排他"));
  EXPECT_TRUE(Exists(QStringLiteral("\\LXBASEGYO\\LXI\\SIRYOU.csv")));
  EXPECT_FALSE(Exists(QStringLiteral("\\LXBASEGYO\\LXI\\HAIBUN.csv")));
  EXPECT_FALSE(Exists(QStringLiteral("\\LXBASEGYO\\HAITA\\siryou_H.txt")));
  Retype(form->Eschoolname, QStringLiteral("北小学校"));
  Click(form->BBok);
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("他の端末により排他抑制されました！")});
  EXPECT_EQ(Read(kSchool), original);
  EXPECT_FALSE(Exists(kScrt));
  EXPECT_TRUE(form->BBok->isEnabled());
  // Freed, the save takes both locks and releases them.
  QFile::remove(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA\\school_H.txt")));
  script.Clear();
  Click(form->BBok);
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("学校設定ファイルを更新しました。")});
  EXPECT_EQ(Read(kSchool), Crlf({"0,005", "1,北小学校"}));
  EXPECT_FALSE(Exists(QStringLiteral("\\LXBASEGYO\\HAITA\\school_H.txt")));
  EXPECT_FALSE(Exists(QStringLiteral("\\LXBASEGYO\\HAITA\\scrt_H.txt")));
}

TEST_F(SchoolFormTest, WebSettingsAreCheckedAndWritten) {
  platform::test::TestServer server([](const platform::test::SeenRequest& r) {
    if (r.target == "/svc/getmsgdir.php?fdr=1000") return Page(200, QStringLiteral("000msg1.txt\r\n000msg3591363.txt\r\n"));
    if (r.target == "/svc/msg/1000/000msg3591363.txt") return Page(200, QStringLiteral("テスト通信です。\r\n二行目"));
    return Page(404, QStringLiteral("<html>not found</html>"));
  });
  Put(kTanmatu, Crlf({"0,0"}));
  Put(kSchool, Crlf({"0,001", "1,東小学校", "11,4"}));
  Create();
  TWebDialog* d = form->WebDialog;
  QAction* web = Child<QAction>(form.get(), "Mweb");
  const auto open = [&] { ClickMenuBarItem(web); };
  const QString url = server.Url(QStringLiteral("/svc/"));
  int ran = 0;
  InDialog(d, open, [&] {
    ++ran;
    EXPECT_EQ(d->Lschoolnum->text(), QStringLiteral("001"));
    EXPECT_FALSE(d->CBweb->isChecked());  // "4" is no web operation
    EXPECT_FALSE(d->Pweb->isEnabled());
    Click(d->CBweb);
    EXPECT_TRUE(d->RBreal->isChecked());
    Click(d->RBmanual);
    const QByteArray before = Read(kSchool);
    struct Step {
      const char* group;
      const char* id;
      QString url;
      const char* message;
    };
    const Step steps[] = {{"", "", QString(), "学校グループ名を設定して下さい。"},
                          {"grpA", "", QString(), "識別IDを設定して下さい。"},
                          {"grpA", "Ab12Cd34", QString(), "接続サーバーのアドレスを設定して下さい。"}};
    for (const Step& s : steps) {
      script.Clear();
      Retype(d->Egroupname, QString::fromUtf8(s.group));
      Retype(d->Euserid, QString::fromUtf8(s.id));
      Retype(d->Eurl, s.url);
      Click(d->Btouroku);
      EXPECT_EQ(BoxTexts(), QStringList{QString::fromUtf8(s.message)});
      EXPECT_EQ(Read(kSchool), before);
      EXPECT_TRUE(d->isVisible());
    }
    Retype(d->Eurl, url);
    script.Clear();
    Click(d->Btouroku);  // saved: the dialog closes
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(script.boxes().isEmpty());
  });
  EXPECT_EQ(Read(kSchool), Crlf({"0,001", "1,東小学校", "11,3", "12,Ab12Cd34", "13," + url, "14,grpA"}));
  EXPECT_EQ(program->groupName, QStringLiteral("grpA"));

  // The message test finds the test file in the listing and shows it.
  InDialog(d, open, [&] {
    ++ran;
    Click(d->BBmsgtest);
    EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("通信の確認ができました。")});
    EXPECT_EQ(d->Mmsg->toPlainText(), QStringLiteral("テスト通信です。\n二行目"));
    script.Clear();
    Retype(d->Eurl, server.Url(QStringLiteral("/none/")));
    Click(d->BBmsgtest);
    EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("QVNからのメッセージはありません!")});
  });

  // Web operation off: the empty fields are written as empty values, which removes their codes.
  InDialog(d, open, [&] {
    ++ran;
    EXPECT_EQ(d->Eurl->text(), url);
    Click(d->CBweb);
    for (QLineEdit* e : {d->Egroupname, d->Euserid, d->Eurl}) Retype(e, QString());
    Click(d->Btouroku);
    EXPECT_FALSE(d->isVisible());
  });
  EXPECT_EQ(ran, 3);
  EXPECT_EQ(Read(kSchool), Crlf({"0,001", "1,東小学校", "11,0"}));
}

TEST_F(SchoolFormTest, SchoolGroupFromTheServiceEditedAndSaved) {
  platform::test::TestServer server([](const platform::test::SeenRequest& r) {
    if (r.target == "/grp/user/grpA_TIIKI.txt") return Page(200, QStringLiteral("1,西地区,\r\n2,東地区,\r\n"));
    if (r.target == "/grp/user/grpA.txt")
      return Page(200, QStringLiteral("012,みどり小学校,2,東地区,\r\n003,さくら小学校,1,西地区,\r\n<html>\r\n"));
    return Page(404, QStringLiteral("<html>\r\n<body>not found</body>\r\n</html>"));
  });
  const QString base = server.Url(QStringLiteral("/grp/"));
  Put(kTanmatu, Crlf({"0,0"}));
  Put(kSchool, Crlf({"0,001", "13," + base, "14,grpA", "16,1"}));
  Create();
  TUserDialog* d = form->UserDialog;
  EXPECT_TRUE(d->RBwebgroupOK->isChecked());
  EXPECT_EQ(d->Lgroupset->text(), QStringLiteral("設定済み"));
  EXPECT_EQ(d->Eserver->text(), base);
  script.Clear();
  bool ran = false;
  InDialog(d, [&] { Click(form->Bsougo); }, [&] {
    ran = true;
    EXPECT_TRUE(script.boxes().isEmpty());
    EXPECT_EQ(d->Regions(), (QStringList{"1,西地区,", "2,東地区,"}));
    EXPECT_EQ(d->Schools(), (QStringList{"003,さくら小学校,1,西地区,", "012,みどり小学校,2,東地区,"}));

    // A school added: the number made three digits, the name cleaned, the region entry copied whole.
    Retype(d->Eusernum, QStringLiteral("0"));
    Leave(d->Eusernum);
    EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("学校番号の範囲が不正です！")});
    Retype(d->Eusernum, QStringLiteral("5"));
    Leave(d->Eusernum);
    EXPECT_EQ(d->Eusernum->text(), QStringLiteral("005"));
    Choose(d->CBtiiki, 1);
    Retype(d->Eusername, QStringLiteral("ひかり 小学校"));
    Click(d->Badd);
    EXPECT_EQ(d->Schools(), (QStringList{"003,さくら小学校,1,西地区,", "005,ひかり　小学校,2,東地区,",
                                         "012,みどり小学校,2,東地区,"}));
    script.Clear();
    Click(d->LsaveGroup);
    EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("グループファイルを保存しました。")});
    EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\LXI\\grpA.txt")),
              Crlf({"003,さくら小学校,1,西地区,", "005,ひかり　小学校,2,東地区,", "012,みどり小学校,2,東地区,"}));
    Click(d->LsaveTiiki);
    EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\LXI\\grpA_TIIKI.txt")), Crlf({"1,西地区,", "2,東地区,"}));

    // A listed school made the school's own: the main form's fields, then codes 0 and 1.
    ClickCell(d->LBuser, 2);
    EXPECT_EQ(d->CBtiiki->currentIndex(), 1);
    Click(d->Bzikou);
    EXPECT_EQ(form->Eschoolnum->text(), QStringLiteral("012"));
    EXPECT_EQ(form->Eschoolname->text(), QStringLiteral("みどり小学校"));
    EXPECT_TRUE(program->pending);
    script.Clear();
    Click(d->Bsavezikou);
    EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("学校設定ファイルを更新しました。")});
    EXPECT_EQ(Read(kSchool), Crlf({"0,012", "13," + base, "14,grpA", "16,1", "1,みどり小学校"}));
    EXPECT_FALSE(program->pending);
    EXPECT_FALSE(form->BBok->isEnabled());

    // Not using the web: one region "0,全地域"; 登録 writes codes 13, 14 and 16.
    Click(d->RBwebgroupNO);
    EXPECT_EQ(d->Regions(), QStringList{"0,全地域"});
    Click(d->Bsaveschool);
    EXPECT_EQ(Read(kSchool), Crlf({"0,012", "13," + base, "14,grpA", "16,0", "1,みどり小学校"}));
  });
  EXPECT_TRUE(ran);

  // A service that answers only error pages: the messages, then the local files (the lists never emptied by
  // an error page).
  Put(kSchool, Crlf({"0,001", "13," + server.Url(QStringLiteral("/gone/")), "14,grpA", "16,1"}));
  QFile::remove(platform::MapPath(QStringLiteral("\\LXBASEGYO\\LXI\\grpA_TIIKI.txt")));
  Create();
  script.Clear();
  ran = false;
  InDialog(form->UserDialog, [&] { ClickMenuBarItem(Child<QAction>(form.get(), "Msougo")); }, [&] {
    ran = true;
    EXPECT_EQ(BoxTexts(),
              (QStringList{QStringLiteral("Webから地域データを取得することができませんでした！\nこの画面で地域データファイルを作成して下さい。"),
                           QStringLiteral("WEBに地域データがありませんでした！\n地域データを作成して下さい。"),
                           QStringLiteral("Webからユーザー一覧を取得することができませんでした！\nこの画面でユーザー一覧ファイルを作成して下さい。"),
                           QStringLiteral("ローカルの学校グループデータをロードしました。")}));
    EXPECT_EQ(form->UserDialog->Schools().size(), 3);
  });
  EXPECT_TRUE(ran);
}

TEST_F(SchoolFormTest, HandOverStartsTheSystemSettingsAtClosing) {
  Put(kTanmatu, Crlf({"0,0"}));
  Put(kSchool, Crlf({"0,001"}));
  // A stand-in for the system settings program in the program folder records its argument.
  const QString bin = platform::MapPath(QStringLiteral("\\LX4\\Bin"));
  platform::MakeFolders(bin);
  const QString marker = roots.data() + QStringLiteral("/started.txt");
  QFile stub(bin + QStringLiteral("/lx4sysset"));
  ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
  stub.write("#!/bin/sh\necho \"$@\" > \"" + marker.toUtf8() + "\"\n");
  stub.close();
  stub.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  Create();
  ChooseMenu(Child<QAction>(form.get(), "N_system"));
  EXPECT_FALSE(form->isVisible());
  QFile m(marker);
  ASSERT_TRUE(m.open(QIODevice::ReadOnly));
  EXPECT_EQ(m.readAll(), QByteArray("0\n"));
  // The launch-record line went before the system settings program started.
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt")), QByteArray());
}

// The real executable: started by the start menu on a terminal without settings, closed by its caption.
TEST(Lx4schoolProgram, StartsAndClosesThroughTheFrame) {
  platform::TestRoots roots;
  QTemporaryDir logs;
  const QString exe = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/lx4school");
  ASSERT_TRUE(QFile::exists(exe));
  StartMenuFolders();
  Put(kSysenv, Crlf({"3,0,5,", "7,1,"}));
  Put(kTanmatu, Crlf({"0,0"}));  // the main terminal: a terminal file made without a number records no launch
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("LX_UI_LOG", logs.path() + "/ui.log");
  env.insert("LX_UI_ANSWERS", logs.path() + "/answers.txt");
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(exe, {QStringLiteral("0")});
  ASSERT_TRUE(p.waitForStarted(10000));
  const QString record = platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt"));
  ASSERT_TRUE(lx::testing::WaitForFileText(record, QStringLiteral("2,LXBASEV4・学校設定")));
  QProcess second;
  second.setProcessEnvironment(env);
  second.start(exe, {QStringLiteral("0")});
  ASSERT_TRUE(second.waitForFinished(20000));
  EXPECT_EQ(second.exitCode(), 255);
  EXPECT_EQ(platform::RequestClose(QStringLiteral("lx4school002"), QStringLiteral("LXBASEV4・学校設定"), 10000),
            platform::kCloseHandled);
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(p.exitCode(), 0);
  QByteArray b;
  platform::ReadWholeFile(record, b);
  EXPECT_EQ(b, QByteArray());
  EXPECT_TRUE(Exists(kTanmatu));
  EXPECT_FALSE(Exists(kSchool));  // nothing was registered
  QFile ui(logs.path() + "/ui.log");
  ASSERT_TRUE(ui.open(QIODevice::ReadOnly));
  const QString shown = QString::fromUtf8(ui.readAll());
  EXPECT_TRUE(shown.contains(QStringLiteral("学校設定が必要です！"))) << shown.toStdString();
  const QString text = frame::test::OpLogSinceStart();
  EXPECT_TRUE(text.contains(QStringLiteral(",2,起動,002007,"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral(",2,起動,002001,学校設定の失敗,"))) << text.toStdString();
}

TEST_F(SchoolFormTest, EnterInTheUserAndWebDialogsFieldsPressesNoButton) {
  Create();
  const QStringList pressed = ui::testing::ButtonsPressedByFieldEnter({form->UserDialog, form->WebDialog});
  EXPECT_TRUE(pressed.isEmpty()) << pressed.join(' ').toStdString();
}

}  // namespace
}  // namespace lx::school
