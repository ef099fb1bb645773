// The windows of user management headless on fresh roots, their boxes and file dialogs answered by the
// script: the main window's folder list and grid, registration, update and deletion by hand, printing, the
// roster dialogs, the search panel, the my-page dialog, the not-updated panel, and the real executable started
// and closed through the frame.
#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

#include "C_user.h"
#include "ui/ClickLabel.h"
#include "ui/CutText.h"
#include "ui/MappingGrid.h"
#include "U_file.h"
#include "U_help.h"
#include "U_kousin.h"
#include "U_mypage.h"
#include "U_user.h"
#include "U_usindex.h"
#include "platform/tests/ProgramProcess.h"
#include "platform/tests/SuiteFiles.h"
#include "PupilFiles.h"
#include "store/users/tests/UserFileLines.h"
#include "platform/Clock.h"
#include "frame/OpLog.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/SystemInfo.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SingleInstance.h"
#include "platform/TestRoots.h"
#include "store/users/MypageFile.h"
#include "store/users/PasswordHash.h"
#include "store/users/UserIndex.h"
#include "ui/InputScript.h"
#include "ui/PdfText.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"
#include "ui/WindowChecks.h"
#include "ui/WindowPlace.h"

namespace lx::luser {
namespace {

using lx::testing::Put;
using lx::testing::Crlf;
using lx::testing::Read;

using store::users::test::kTail;
using store::users::test::UserPath;
using test::Pupil;
using namespace lx::ui::testing;

void BaseSettings() {
  Put("\\LXBASEGYO\\LXI\\school.txt", Crlf({"0,5", "1,青葉小学校", "2,6", "3,4", "4,40"}));
  Put("\\LXBASEGYO\\LXI\\lsysenv.txt", Crlf({"3,1,5,", "5,0,10,1,1,1,1,2,3,5,2,7,4,0,", "7,1,", "9,1,"}));
  Put("C:\\LX4LENV\\ltanmatu.txt", Crlf({"0,0", "19,0", "49,1"}));
  platform::MakeFolders(platform::MapPath("\\LXBASEGYO\\KIDOU"));
  platform::MakeFolders(platform::MapPath("\\LXBASEGYO\\HAITA"));
}

class UserForms : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTestClock(QDateTime(QDate(2017, 4, 6), QTime(9, 0)));
    qputenv("LX_OPENER", "/bin/true");
    BaseSettings();
    Put(UserPath("S17", "1005170001"), Crlf(Pupil("1005170001", "1", "1", "2", "15", "山田　太郎")));
    Put(UserPath("S17", "1005170002"),
        Crlf(Pupil("1005170002", "2,未更新", "1", "2", "16", "佐藤　花子", {"81,hanako"})));
    Put(UserPath("S17", "1005170003"), Crlf(Pupil("1005170003", "0", "1", "2", "17", "田中　一")));
    Put(UserPath("S16", "1005160001"), Crlf(Pupil("1005160001", "1", "1", "1", "1", "井上　陽")));
    Put(UserPath("S16", "1005160002"), Crlf(Pupil("1005160002", "2,未更新", "1", "1", "2", "木下　月")));
    form = std::make_unique<TMainForm>(program);
    ASSERT_TRUE(ShowStarted(form.get()));
  }
  void TearDown() override {
    form.reset();
    qunsetenv("LX_SPREADSHEET");
    platform::ClearTestClock();
  }
  QStringList BoxTexts() const { return script.boxTexts(); }
  QString Cell(int row, int column) const {
    return form->SGuserModel->data(form->SGuserModel->index(row, column), Qt::DisplayRole).toString();
  }
  void OpenFolder(const QString& name) { Choose(form->CBuserfnm, form->CBuserfnm->findText(name)); }
  // A menu item of the main window, by its name.
  QAction* Item(const char* name) const { return form->findChild<QAction*>(QLatin1String(name)); }
  // `steps` worked in the modal dialog the menu item opens (closed with Escape when they leave it open).
  void InMenuDialog(QDialog* dialog, const char* item, const std::function<void()>& steps) {
    bool shown = false;
    InDialog(dialog, [&] { ChooseMenu(Item(item)); }, [&] {
      shown = true;
      steps();
    });
    EXPECT_TRUE(shown) << item;
    EXPECT_FALSE(dialog->isVisible()) << item;
  }

  platform::TestRoots roots;
  ui::TestScript script;
  CUser program;
  std::unique_ptr<TMainForm> form;
};

TEST_F(UserForms, TheMainWindowListsAFolderAndProposesTheNextId) {
  EXPECT_EQ(form->windowTitle(), QStringLiteral("LXBASEV4・利用者管理"));
  EXPECT_EQ(form->CBuserfnm->count(), 2);  // S16, S17
  EXPECT_EQ(form->Lschoolnum->text(), QStringLiteral("005"));
  EXPECT_EQ(form->Lsotunendo->text(), QStringLiteral("2011"));
  OpenFolder("S17");
  EXPECT_EQ(Cell(0, 0), QStringLiteral("1"));
  EXPECT_EQ(Cell(0, 1), QStringLiteral("1005170001"));
  EXPECT_EQ(Cell(0, 2), QStringLiteral("山田　太郎"));
  EXPECT_EQ(Cell(1, 1), QStringLiteral("1005170002"));
  EXPECT_EQ(Cell(1, 6), QStringLiteral("?未更新"));
  EXPECT_EQ(Cell(2, 1), QString());
  EXPECT_TRUE(form->SGuser->isEnabled());
  EXPECT_EQ(form->Lusernum->text(), QStringLiteral("2 ﾕｰｻﾞｰ"));
  EXPECT_TRUE(form->Ptouroku1->isVisibleTo(form.get()));
  EXPECT_EQ(form->Eid->text(), QStringLiteral("1005170004"));
  EXPECT_TRUE(form->Bmikousin2->isEnabled());
  EXPECT_FALSE(form->Bmikousin1->isEnabled());
  EXPECT_TRUE(BoxTexts().isEmpty());
}

TEST_F(UserForms, RegisteringUpdatingAndDeletingByHand) {
  OpenFolder("S17");
  Retype(form->Enen, "1");
  Retype(form->Ekumi, "3");
  Retype(form->Eseki, "8");
  Retype(form->Ename, QStringLiteral("佐藤 次郎"));
  Click(form->Badd);
  EXPECT_EQ(Read(UserPath("S17", "1005170004")),
            Crlf(QStringList{"0,1", "1,1005170004", "2,0", "3,1", "4,1", "5,3", "6,8", "7,佐藤　次郎", "10,佐藤　次郎"} + kTail));
  EXPECT_EQ(form->Eid->text(), QStringLiteral("1005170005"));
  EXPECT_EQ(form->Enen->text(), QStringLiteral("1"));
  EXPECT_EQ(form->Eseki->text(), QString());
  EXPECT_EQ(Cell(2, 2), QStringLiteral("佐藤　次郎"));

  // Update: the row is taken into the fields, the seat changed.
  ClickCell(form->SGuser, 2, 1);
  EXPECT_EQ(form->Eid->text(), QStringLiteral("1005170004"));
  Retype(form->Eseki, "9");
  Click(form->Badd);
  EXPECT_EQ(Read(UserPath("S17", "1005170004")),
            Crlf(QStringList{"0,1", "1,1005170004", "2,0", "3,1", "4,1", "5,3", "6,9", "7,佐藤　次郎", "10,佐藤　次郎"} + kTail));
  EXPECT_EQ(form->Eid->text(), QStringLiteral("0"));
  EXPECT_FALSE(form->Ptouroku1->isVisibleTo(form.get()));
  EXPECT_EQ(Cell(2, 5), QStringLiteral("9"));

  // Delete the first user: No keeps it, Yes marks it deleted and closes the gap.
  ClickCell(form->SGuser, 0, 1);
  script.Push(ui::Answer::No);
  Click(form->BdelU);
  EXPECT_EQ(Cell(0, 1), QStringLiteral("1005170001"));
  ClickCell(form->SGuser, 0, 1);
  script.Push(ui::Answer::Yes);
  Click(form->BdelU);
  EXPECT_EQ(script.boxes().last().caption, QStringLiteral("削除の確認"));
  EXPECT_EQ(script.boxes().last().text, QStringLiteral("選択した利用者データを削除します。\n本当によろしいか？"));
  EXPECT_TRUE(Read(UserPath("S17", "1005170001")).startsWith("0,0\r\n1,1005170001\r\n"));
  EXPECT_EQ(Cell(0, 1), QStringLiteral("1005170002"));
  EXPECT_EQ(Cell(1, 0), QStringLiteral("2"));
  EXPECT_EQ(Cell(2, 1), QString());
  EXPECT_TRUE(platform::FromCp932(Read("\\LXBASEGYO\\LXLGS\\20170406.log")).contains(QStringLiteral("利用者データ削除,204004")));
}

TEST_F(UserForms, PrintingWritesThePrintDataAndOpensTheWorkbook) {
  OpenFolder("S17");
  QTemporaryDir pdfDir;
  qputenv("LX_PRINT_PDF", (pdfDir.path() + "/users.pdf").toLocal8Bit());
  ChooseMenu(Item("N22"));
  qunsetenv("LX_PRINT_PDF");
  const QByteArray data = Crlf({"1,0,1,2017/4/6", "17年度入学生の生徒の一覧,S17,1", "番号,ID,氏名,年,組,席,アカウント",
                                "1,1005170001,山田　太郎,1,2,15,", "2,1005170002,佐藤　花子,1,2,16,hanako"});
  EXPECT_EQ(Read(kPrintDataPath), data);
  // Without a workbook of the school's own the suite prints the list itself, and no macro note is shown.
  EXPECT_TRUE(BoxTexts().isEmpty());
  EXPECT_TRUE(ui::Squeezed(ui::PdfPageTexts(pdfDir.path() + "/users.pdf").join("")).contains("山田太郎"));

  // With the workbook and a spreadsheet program, the program is started with the workbook's path.
  Put("\\LX4\\Bin\\LX4fpuser.ods", "workbook");
  QTemporaryDir tools;
  const QString opened = tools.path() + "/opened.txt";
  const QString sheet = tools.path() + "/sheet";
  QFile f(sheet);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(("#!/bin/sh\necho \"$1\" > '" + opened + "'\n").toLocal8Bit());
  f.close();
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("LX_SPREADSHEET", sheet.toLocal8Bit());
  script.Clear();
  ChooseMenu(Item("N20"));
  EXPECT_EQ(BoxTexts().size(), 1);
  for (int waited = 0; waited < 5000 && !QFile::exists(opened); waited += 20) QThread::msleep(20);
  QByteArray arg;
  platform::ReadWholeFile(opened, arg);
  EXPECT_EQ(arg.trimmed(), platform::MapPath("\\LX4\\Bin\\LX4fpuser.ods").toLocal8Bit());
  EXPECT_TRUE(Read(kPrintDataPath).startsWith("0,0,1,2017/4/6\r\n"));

  // The list file: chosen in the save dialog.
  script.Clear();
  const QString list = roots.base() + "/list.csv";
  script.PushPath(list);
  ChooseMenu(Item("N14"));
  EXPECT_EQ(BoxTexts(), QStringList{list + QStringLiteral(" に保存しました。")});
  QByteArray b;
  platform::ReadWholeFile(list, b);
  EXPECT_TRUE(b.startsWith(platform::ToCp932(QStringLiteral("利用者一覧,2017/4/6\r\n"))));

  // A list that cannot be saved is said, and its path, blanks and commas and all, stays one field of the
  // seven the log viewer splits.
  script.Clear();
  script.PushPath(list + "/a b,c.csv");  // a file stands where its folder should be
  ChooseMenu(Item("N14"));
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("保存できませんでした！")});
  const QStringList log = platform::FromCp932(Read("\\LXBASEGYO\\LXLGS\\20170406.log")).split("\r\n");
  const auto failed = std::find_if(log.begin(), log.end(), [](const QString& l) { return l.contains("204007"); });
  ASSERT_NE(failed, log.end());
  const QStringList fields = platform::SplitCommaText(*failed);
  ASSERT_EQ(fields.size(), 7) << failed->toStdString();
  EXPECT_EQ(fields[4], frame::LogDetail(list + "/a b,c.csv"));
  EXPECT_EQ(fields[5], platform::ComputerName());
  EXPECT_EQ(fields[6], platform::UserName());
}

TEST_F(UserForms, RegisteringFromARosterFile) {
  Put("C:\\LX4TMP\\roster.csv", Crlf({"番号,氏名,学年,組,席", "1,鈴木　一郎,1,3,5", "2,伊藤　さくら,1,3,6"}));
  TFileDialog& d = *form->FileDialog;
  InMenuDialog(&d, "N3", [&] {
    EXPECT_EQ(d.CBgakunen->count(), 6);
    EXPECT_EQ(d.Enendo->text(), QStringLiteral("2017"));
    Choose(d.CBgakunen, 1);
    EXPECT_EQ(d.Enendo->text(), QStringLiteral("2016"));
    Choose(d.CBgakunen, 0);
    script.PushPath(platform::MapPath("C:\\LX4TMP\\roster.csv"));
    Click(d.Bfile);
    if (d.LBkari->count() != 3) return ADD_FAILURE() << d.LBkari->count();
    EXPECT_EQ(d.Llastid->text(), QStringLiteral("1005170003"));
    EXPECT_EQ(d.Estartid->text(), QStringLiteral("4"));
    ClickCell(d.LBkari, 1);
    EXPECT_EQ(d.Estartnum->text(), QStringLiteral("1"));
    EXPECT_EQ(d.Eendnum->text(), QStringLiteral("2"));
    EXPECT_EQ(d.SGtaiou->Cell(2, 2), QStringLiteral("鈴木　一郎"));
    for (int item = 2; item <= 5; ++item) {
      ClickCell(d.SGtaiou, 0, item);
      ClickCell(d.SGtaiou, 2, item);
    }
    EXPECT_EQ(d.SGtaiou->Mapping(2), 2);
    EXPECT_EQ(d.SGtaiou->Mapping(5), 5);
    Click(d.Btouroku);
    EXPECT_EQ(BoxTexts(), (QStringList{QStringLiteral("2 件の登録に成功しました。"), kRestartMessage}));
    EXPECT_EQ(Read(UserPath("S17", "1005170004")),
              Crlf(QStringList{"0,1", "1,1005170004", "2,0", "3,1", "4,1", "5,3", "6,5", "10,鈴木　一郎", "7,鈴木　一郎"} + kTail));
    EXPECT_TRUE(QFile::exists(platform::MapPath(UserPath("S17", "1005170005"))));
    EXPECT_EQ(d.CBkekka->count(), 2);

    // A roster whose lines lack the mapped fields: refused with its message, nothing written.
    Put("C:\\LX4TMP\\short.csv", Crlf({"1,中村　光", "2,小林　空"}));
    script.Clear();
    script.PushPath(platform::MapPath("C:\\LX4TMP\\short.csv"));
    Click(d.Bfile);
    Retype(d.Estartnum, "0");
    Retype(d.Eendnum, "1");
    Click(d.Btouroku);
    EXPECT_EQ(BoxTexts().size(), 1);
    EXPECT_TRUE(BoxTexts().value(0).contains(QStringLiteral("一致しない")));
    EXPECT_FALSE(QFile::exists(platform::MapPath(UserPath("S17", "1005170006"))));

    // The previous version's user files: the mapping preset by kind, emptied again when unticked.
    const auto mapping = [&d] {
      QList<int> m;
      for (int c = 1; c <= 8; ++c) m << d.SGtaiou->Mapping(c);
      return m;
    };
    Click(d.CBv3);
    EXPECT_TRUE(d.CBv3->isChecked());
    EXPECT_EQ(mapping(), (QList<int>{1, 5, 2, 3, 4, 0, 0, 0}));
    // Another kind chosen: the box unticked and ticked again presets that kind's columns.
    Choose(d.CBusersyubetu, 2);
    Click(d.CBv3);
    Click(d.CBv3);
    EXPECT_EQ(mapping(), (QList<int>{2, 3, 0, 0, 0, 5, 6, 0}));
    Click(d.CBv3);
    EXPECT_FALSE(d.CBv3->isChecked());
    EXPECT_EQ(mapping(), (QList<int>{0, 0, 0, 0, 0, 0, 0, 0}));
  });
}

// The update dialog as a librarian works it: the file chosen, the range clicked, the ID of a 7-digit roster
// clicked in the mapping (the warning, the ID-format panel with the 10-digit form, the number added), the
// name option opened from its link, and the run by its button.
TEST_F(UserForms, TheUpdateDialogsStepsPanelAndOptionByHand) {
  Put("C:\\LX4TMP\\kousin7.csv", Crlf({"5170001,山田太郎,2,3,4", "5170009,鈴木次郎,2,3,6", "5170002,佐藤花子,2,3,5"}));
  TKousinDialog& d = *form->KousinDialog;
  d.show();
  QApplication::processEvents();
  const QSize sizeBefore = d.size();
  QApplication::processEvents();
  EXPECT_EQ(d.windowTitle(), QStringLiteral("〈利用者管理〉　ファイルを利用して在校生を更新する"));
  EXPECT_TRUE(d.findChild<QLabel*>(QStringLiteral("Lstep1"))->text().startsWith(QStringLiteral("①次のリストから")));
  EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Lstep5"))->text(), QStringLiteral("⑤＜更新ボタン＞をクリックすると、作業を開始します。"));
  const auto step = [](const QString& s) { EXPECT_EQ(ui::RunInputStep(s), 0) << s.toStdString(); };
  const auto clickCell = [&](int row, int column) {
    QWidget* port = d.SGtaiou->viewport();
    const QPoint at = d.SGtaiou->visualRect(d.SGtaiou->model()->index(row, column)).center();
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(t, QPointF(at), QPointF(port->mapToGlobal(at)), Qt::LeftButton,
                    t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(port, &e);
    }
  };
  script.PushPath(platform::MapPath("C:\\LX4TMP\\kousin7.csv"));
  step("click Bfile");
  EXPECT_EQ(d.Lsted->text(), QStringLiteral("開始データをクリックして下さい。"));
  step("row LBfiledata 0");
  EXPECT_EQ(d.Lsted->text(), QStringLiteral("終了データをクリックして下さい。"));
  // The end cleared and the range closed without it: said, and the prompt back.
  step("click Bed");
  script.Push(ui::Answer::OK);
  step("click Bstedend");
  EXPECT_EQ(BoxTexts().last(), QStringLiteral("終了データを指定して下さい。"));
  EXPECT_EQ(d.Lsted->text(), QStringLiteral("終了データをクリックして下さい。"));
  step("row LBfiledata 2");
  EXPECT_EQ(d.Eendnum->text(), QStringLiteral("2"));
  EXPECT_TRUE(d.Lsted->isHidden());

  // The ID of the roster is shorter than the 10-digit form: warned, logged, the panel shows the form.
  script.Push(ui::Answer::OK);
  clickCell(0, 1);
  clickCell(2, 1);
  EXPECT_EQ(BoxTexts().last(), QStringLiteral("ファイルのIDデータの形式が、設定形式と異なります！"));
  EXPECT_TRUE(d.Pid->isVisible());
  // The panel stands inside the dialog, which grows at its right for it, and covers none of the steps' controls.
  EXPECT_GT(d.width(), sizeBefore.width());
  EXPECT_TRUE(d.rect().contains(d.Pid->geometry()));
  for (QWidget* w : d.findChildren<QWidget*>()) {
    if (w->parentWidget() != &d || w == d.Pid || !w->isVisible()) continue;
    EXPECT_FALSE(w->geometry().intersects(d.Pid->geometry())) << w->objectName().toStdString();
  }
  EXPECT_EQ(d.Lgetid->text(), QStringLiteral("5170002"));  // the line clicked last
  EXPECT_EQ(d.Lusbarmode->text(), QStringLiteral("10桁標準"));
  EXPECT_EQ(d.Luscustumnum->text(), QStringLiteral("----"));
  EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Luszenketa"))->text(), QStringLiteral("10"));
  EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Lusnenst"))->text(), QStringLiteral("5"));
  EXPECT_TRUE(lx::testing::AllLogText(roots.data()).contains(QStringLiteral(",更新：ID形式不正,204018,5170002,")));
  step("type Eaddid 1000000000");
  step("click Baddid");
  step("click Lpidclose");
  EXPECT_FALSE(d.Pid->isVisible());
  EXPECT_EQ(d.size(), sizeBefore);
  for (int item = 2; item <= 5; ++item) d.SGtaiou->SetMapping(item, item);

  // The name option is hidden until its link is clicked.
  EXPECT_FALSE(d.CBnameTikan->isVisible());
  step("click Lopsion");
  EXPECT_TRUE(d.CBnameTikan->isVisible());

  script.Clear();
  step("click Btouroku");
  ASSERT_TRUE(ui::testing::JobEnded(&d));
  EXPECT_EQ(BoxTexts(), QStringList{KousinDoneMessage(2)});
  EXPECT_EQ(Read(UserPath("S17", "1005170001")), Crlf(Pupil("1005170001", "1", "2", "3", "4", "山田　太郎")));
  EXPECT_EQ(d.LBfiledata->item(2)->text(), QStringLiteral("o ,5170002,佐藤花子,2,3,5"));

  // The pupil without a user file is in the update log, which "保存" writes to the file chosen.
  QStringList log;
  for (int i = 0; i < d.CBerrlist->count(); ++i) log << d.CBerrlist->itemText(i);
  EXPECT_TRUE(log.contains(QStringLiteral("更新失敗！ n=1"))) << log.join('|').toStdString();
  script.Clear();
  const QString saved = platform::MapPath("C:\\LX4TMP\\kousinlog.csv");
  script.PushPath(saved);
  step("click Bsavelog");
  ASSERT_EQ(script.dialogs().size(), 1);
  EXPECT_EQ(script.dialogs()[0].filter, QStringLiteral("CSVファイル|*.csv|テキストファイル|*.txt"));
  EXPECT_EQ(BoxTexts(), QStringList{saved + QStringLiteral(" に保存しました。")});
  EXPECT_EQ(Read("C:\\LX4TMP\\kousinlog.csv"), Crlf(log));
  // A folder that is not there: said, not reported as saved.
  script.Clear();
  script.PushPath(platform::MapPath("C:\\LX4TMP\\nofolder\\kousinlog.csv"));
  step("click Bsavelog");
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("保存できませんでした！")});
  d.hide();
}

TEST_F(UserForms, UpdatingPupilsFromARosterFile) {
  Put("C:\\LX4TMP\\kousin.csv", Crlf({"1005170001,山田太郎,2,1,7"}));
  TKousinDialog& d = *form->KousinDialog;
  InMenuDialog(&d, "N9", [&] {
    EXPECT_EQ(d.CBinnendo->itemText(0), QStringLiteral("IDで更新"));
    EXPECT_EQ(d.CBinnendo->count(), 3);  // and the folders S16, S17
    script.PushPath(platform::MapPath("C:\\LX4TMP\\kousin.csv"));
    Click(d.Bfile);
    ClickCell(d.LBfiledata, 0);
    ClickCell(d.SGtaiou, 0, 1);
    ClickCell(d.SGtaiou, 2, 1);
    EXPECT_EQ(d.Lgetid->text(), QStringLiteral("1005170001"));
    for (int item = 2; item <= 5; ++item) d.SGtaiou->SetMapping(item, item);
    Click(d.Btouroku);
    ASSERT_TRUE(ui::testing::JobEnded(&d));
    EXPECT_EQ(BoxTexts(), QStringList{KousinDoneMessage(1)});
    EXPECT_EQ(Read(UserPath("S17", "1005170001")), Crlf(Pupil("1005170001", "1", "2", "1", "7", "山田　太郎")));
    EXPECT_EQ(d.LBfiledata->item(0)->text(), QStringLiteral("o ,1005170001,山田太郎,2,1,7"));
    EXPECT_EQ(Cell(0, 1), QStringLiteral("1005170001"));
    EXPECT_EQ(Cell(0, 3), QStringLiteral("2"));

    // A line of two fields under the five mappings: refused and marked "x ,", the user file unchanged.
    Put("C:\\LX4TMP\\bad.csv", Crlf({"1005170001,山田太郎"}));
    script.Clear();
    script.PushPath(platform::MapPath("C:\\LX4TMP\\bad.csv"));
    Click(d.Bfile);
    Retype(d.Estartnum, "0");
    Retype(d.Eendnum, "0");
    Click(d.Btouroku);
    ASSERT_TRUE(ui::testing::JobEnded(&d));
    EXPECT_EQ(d.LBfiledata->item(0)->text(), QStringLiteral("x ,1005170001,山田太郎"));
    EXPECT_EQ(Read(UserPath("S17", "1005170001")), Crlf(Pupil("1005170001", "1", "2", "1", "7", "山田　太郎")));
  });
}

TEST_F(UserForms, TheSearchPanelFindsAUserByPartOfTheName) {
  ChooseMenu(Item("N27"));
  EXPECT_TRUE(form->Puskensaku->isVisible());
  EXPECT_TRUE(form->Eusname->hasFocus());
  for (const char* mark : {"Lusnameenter", "Lusidenter"}) {
    const QLabel* enter = form->Puskensaku->findChild<QLabel*>(QLatin1String(mark));
    ASSERT_NE(enter, nullptr) << mark;
    EXPECT_EQ(enter->text(), QStringLiteral("エンター"));
  }
  Type(form->Eusname, QStringLiteral("山田"));
  Enter(form->Eusname);  // no index yet
  EXPECT_EQ(BoxTexts(), QStringList{kNoIndexMessage});
  EXPECT_FALSE(form->Puskensaku->isVisible());
  // The index built from the index dialog: the S17 folder checked, the index wiped first.
  TUindexDialog& index = *form->UindexDialog;
  InMenuDialog(&index, "N29", [&] {
    if (index.CLBuserfnm->count() != 2) return ADD_FAILURE() << index.CLBuserfnm->count();
    index.CLBuserfnm->item(1)->setCheckState(Qt::Checked);
    Click(index.Bmkindex);
    EXPECT_EQ(index.Lmakingmsg->text(), QStringLiteral("終了しました。"));
    Click(index.findChild<QPushButton*>(QStringLiteral("BBclose")));
  });
  ChooseMenu(Item("N27"));
  Type(form->Eusname, QStringLiteral("太郎"));
  Enter(form->Eusname);
  ASSERT_EQ(form->LBkensakudata->count(), 1);
  ClickCell(form->LBkensakudata, 0);
  EXPECT_EQ(form->Lusname->text(), QStringLiteral("山田　太郎"));
  EXPECT_EQ(form->Lusid->text(), QStringLiteral("1005170001"));
  EXPECT_EQ(form->Lussyozoku->text(), QStringLiteral("1年2組15席"));
  EXPECT_EQ(form->Lusstate->text(), QStringLiteral("有効"));
  Scan(form->Eusid, "1005170002");
  EXPECT_EQ(form->Lusname->text(), QStringLiteral("佐藤　花子"));
  EXPECT_EQ(form->Lusstate->text(), QStringLiteral("未更新"));
  Click(form->CBken0);
  EXPECT_FALSE(form->CBken0->isChecked());
  Retype(form->Eusname, QStringLiteral("太郎"));
  Enter(form->Eusname);
  EXPECT_EQ(form->LBkensakudata->count(), 0);
}

// The import file's form behind its link; the dialog's gestures: the semicircles enlarge and shrink it (never
// below its designed size), a check closes it.
// The main window's gestures (the semicircles, a check closes it) and the not-updated panel dragged by hand.
TEST_F(UserForms, TheMainWindowTakesGesturesAndItsPanelsAreDragged) {
  form->setObjectName(QStringLiteral("TMainForm"));
  form->show();
  QApplication::processEvents();
  const auto step = [](const QString& s) { EXPECT_EQ(ui::RunInputStep(s), 0) << s.toStdString(); };
  form->Pmikousin->show();
  const QPoint was = form->Pmikousin->pos();
  const auto mouse = [&](QEvent::Type t, QPoint global) {
    QMouseEvent e(t, QPointF(5, 5), QPointF(global), Qt::LeftButton,
                  t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form->Pmikousin, &e);
  };
  mouse(QEvent::MouseButtonPress, {300, 300});
  mouse(QEvent::MouseMove, {330, 320});
  mouse(QEvent::MouseButtonRelease, {330, 320});
  EXPECT_EQ(form->Pmikousin->pos(), was + QPoint(30, 20));
  const int width = form->width();
  step("gesture TMainForm semicircleright");
  // Times 1.2, no larger than the screen's work area holds with the frame, never smaller than it was.
  const QSize room = ui::WorkArea().size().shrunkBy(ui::FrameMargins(form.get()));
  EXPECT_EQ(form->width(), std::max(width, std::min(width * 12 / 10, room.width())));
  step("gesture TMainForm semicircleleft");
  step("gesture TMainForm down");
  step("gesture TMainForm check");
  EXPECT_FALSE(form->isVisible());
  // Hints of the search panel; the index dialog's status bar shows the hints.
  EXPECT_EQ(form->Eusid->toolTip(), QStringLiteral("りようしゃをＩＤ番号（10桁標準形式）で検索します。"));
  EXPECT_EQ(form->LBkensakudata->toolTip(), QStringLiteral("表示された利用者から、該当の利用者を選んで、クリックして下さい。"));
  ASSERT_NE(form->UindexDialog->StatusBar1, nullptr);
  EXPECT_EQ(form->UindexDialog->StatusBar1->objectName(), QStringLiteral("StatusBar1"));
}

TEST_F(UserForms, TheMypageDialogShowsTheImportFormAndTakesGestures) {
  TMypageDialog& d = *form->MypageDialog;
  d.show();
  QApplication::processEvents();
  const auto step = [](const QString& s) { EXPECT_EQ(ui::RunInputStep(s), 0) << s.toStdString(); };
  EXPECT_FALSE(d.Pinportexp->isVisible());
  step("click Lexpfile");
  ASSERT_TRUE(d.Pinportexp->isVisible());
  QStringList texts;
  for (const QLabel* l : d.Pinportexp->findChildren<QLabel*>()) texts << l->text();
  EXPECT_TRUE(texts.contains(QStringLiteral("ID番号 , アカウント名")));
  step("click Lpexpclose");
  EXPECT_FALSE(d.Pinportexp->isVisible());
  const QSize before = d.size();
  step("gesture MypageDialog semicircleright");
  const QSize room = ui::WorkArea().size().shrunkBy(ui::FrameMargins(&d));
  EXPECT_EQ(d.width(), std::max(before.width(), std::min(before.width() * 12 / 10, room.width())));
  step("gesture MypageDialog semicircleleft");
  step("gesture MypageDialog semicircleleft");
  step("gesture MypageDialog semicircleleft");
  EXPECT_GE(d.width(), 720);
  step("gesture MypageDialog check");
  EXPECT_FALSE(d.isVisible());
}

// The captions of the roster registration's steps and the my-page dialog's folder choice, touch hints and
// hint bar, each reached by its name as a person's tool reaches it.
TEST_F(UserForms, TheRosterAndMypageDialogsCarryTheirTextsByName) {
  TFileDialog& f = *form->FileDialog;
  InMenuDialog(&f, "N3", [&] {
    const std::pair<const char*, QString> captions[] = {
        {"Lv3setumei", QStringLiteral("VERIZED3.2以前の利用者エクスポートデータを使用する場合は、③の作業の後に、チェックを付けて下さい。")},
        {"Lsaisyu", QStringLiteral("同様に、次のリストボックスから、登録に使用する最終データをクリックして下さい。")},
        {"Lsaisyuauto", QStringLiteral("※自動的に取得した最終データが正しければ、最終データの指定は必要ありません。")},
        {"Ltaiouhint", QStringLiteral("１行目の項目名をクリックした直後に、３行目のデータからその項目に対応するデータをクリックして下さい。")},
    };
    for (const auto& [name, text] : captions) EXPECT_EQ(Child<QLabel>(&f, name)->text(), text) << name;
    // The grid shows its three rows and its scroll bar, and the hint below it is whole and clear of it.
    QLabel* hint = Child<QLabel>(&f, "Ltaiouhint");
    const QRect grid(f.SGtaiou->mapTo(&f, QPoint(0, 0)), f.SGtaiou->size());
    const QRect below(hint->mapTo(&f, QPoint(0, 0)), hint->size());
    EXPECT_FALSE(grid.intersects(below));
    EXPECT_GE(hint->height(), hint->heightForWidth(hint->width()));
    EXPECT_GE(f.SGtaiou->viewport()->height(), f.SGtaiou->rowViewportPosition(2) + f.SGtaiou->rowHeight(2));
    QLabel* v3 = Child<QLabel>(&f, "Lv3setumei");
    EXPECT_TRUE(v3->isVisible());
    Choose(f.CBusersyubetu, 3);  // ファイルで指定: no V3 preset
    EXPECT_FALSE(v3->isVisible());
    EXPECT_FALSE(f.CBv3->isVisible());
    Choose(f.CBusersyubetu, 1);
    EXPECT_TRUE(v3->isVisible());
  });

  program.session.touchMode = 1;
  TMypageDialog& d = *form->MypageDialog;
  InMenuDialog(&d, "N12", [&] {
    EXPECT_TRUE(Child<QLabel>(&d, "Image1")->isVisible());
    EXPECT_TRUE(Child<QLabel>(&d, "Image2")->isVisible());
    auto* folders = Child<QComboBox>(&d, "CBuserfnm");
    EXPECT_EQ(folders->count(), 2);
    MouseEnter(folders);
    EXPECT_EQ(Child<QStatusBar>(&d, "StatusBar1")->currentMessage(),
              QStringLiteral("利用者フォルダー名は、利用者区分（S=生徒）と登録年度（西暦下２桁）で構成されます。　"));
  });
}

TEST_F(UserForms, TheMypageDialogCreatesAccountsAndResetsPasswords) {
  TMypageDialog& d = *form->MypageDialog;
  InMenuDialog(&d, "N12", [&] {
    Choose(d.CBuserfnm, d.CBuserfnm->findText("S17"));
    ASSERT_EQ(d.rows().size(), 2u);
    EXPECT_EQ(d.Lusernum->text(), QStringLiteral("2 ﾕｰｻﾞｰ"));
    EXPECT_EQ(d.rows()[1].accountName, QString());  // hanako has no my page: not a usable account
    ClickCell(d.SGuser, 0, 1);
    EXPECT_TRUE(d.Pacount->isVisible());
    QStringList texts;
    for (const QLabel* l : d.Pacount->findChildren<QLabel*>()) texts << l->text();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("アカウントを入力して下さい。"), QStringLiteral("エンター"),
                                  QStringLiteral("半角英数字のみ使用できます。")}));
    // An account name is typed past the input method: half-width letters and digits only.
    EXPECT_FALSE(d.Eacount->testAttribute(Qt::WA_InputMethodEnabled));
    Retype(d.Eacount, "taro01");
    Enter(d.Eacount);
    EXPECT_TRUE(d.isVisible());  // the Enter went to no button that closes the dialog
    EXPECT_TRUE(d.rows()[0].selected);
    EXPECT_EQ(d.SGuser->item(0, 0)->text(), QStringLiteral("*1"));
    Click(d.Bmkmypage);
    EXPECT_EQ(d.rows()[0].state, store::users::kAccountStateNew);
    const QString page = store::users::MypageFilePath("taro01", "1005170001");
    QStringList lines;
    ASSERT_EQ(store::users::LoadMypageFile(page, lines), 0);
    ASSERT_GE(lines.size(), 3);
    const QStringList account = lines[1].split(QLatin1Char(','));
    ASSERT_EQ(account.size(), 4);
    EXPECT_TRUE(store::users::IsPasswordHash(account[3]));
    EXPECT_TRUE(store::users::VerifyPassword("taro01", account[3]));
    EXPECT_TRUE(Read(UserPath("S17", "1005170001")).endsWith("81,taro01\r\n"));
    // The grid never shows a password or its hash.
    for (int r = 0; r < d.SGuser->rowCount(); ++r)
      for (int c = 0; c < d.SGuser->columnCount(); ++c)
        EXPECT_FALSE(d.SGuser->item(r, c)->text().contains(QStringLiteral("pbkdf2")));

    // The pupil sets a password of his own at the kiosk; the reset puts the account name back.
    QStringList own = lines;
    own[1] = QStringLiteral("1,1005170001,taro01,") + store::users::HashPassword("secret");
    ASSERT_EQ(store::users::SaveMypage(page, own), 0);
    EXPECT_EQ(store::users::ReadAccountState("1005170001", "taro01"), 1);
    ClickCell(d.SGuser, 0, 1);
    EXPECT_TRUE(d.Bpassreset->isEnabled());
    Click(d.Bpassreset);
    EXPECT_EQ(BoxTexts().last(), QStringLiteral("初期化しました。"));
    EXPECT_EQ(store::users::ReadAccountState("1005170001", "taro01"), 0);
    EXPECT_FALSE(d.Bpassreset->isEnabled());
    for (const ui::ShownBox& b : script.boxes()) EXPECT_FALSE(b.text.contains(QStringLiteral("pbkdf2")));

    // Deleting the account removes the page and the user file's account line.
    ClickCell(d.SGuser, 0, 1);
    Click(d.Bdelsel);
    EXPECT_EQ(BoxTexts().last(), QStringLiteral("マイページ（アカウント）を削除しました。"));
    EXPECT_FALSE(QFile::exists(platform::MapPath(page)));
    EXPECT_FALSE(Read(UserPath("S17", "1005170001")).contains("81,"));
  });
}

TEST_F(UserForms, NotUpdatedPupilsAreMarkedAndRepairedFromThePanel) {
  OpenFolder("S16");
  EXPECT_EQ(Cell(0, 6), QStringLiteral("*未更新"));
  EXPECT_EQ(Cell(1, 6), QStringLiteral("未更新"));
  EXPECT_EQ(NotUpdatedIds(program), (QStringList{"1005160001", "1005160002"}));
  EXPECT_TRUE(form->Bmikousin1->isEnabled());
  EXPECT_TRUE(form->Lmikousin->isVisible());
  Click(form->Lmikousin);
  EXPECT_TRUE(form->Pmikousin->isVisible());
  // It opens in front of the window, over none of the rows it mends.
  EXPECT_EQ(ui::PanelsOver(*form), QStringList());
  Choose(form->CBmikousin1, 1);  // grade 2
  Click(form->Bmikousin1);
  EXPECT_EQ(Cell(0, 3), QStringLiteral("2"));
  EXPECT_EQ(Cell(0, 6), QString());
  EXPECT_EQ(Cell(0, 7), QStringLiteral("更新済み"));
  EXPECT_EQ(Read(UserPath("S16", "1005160001")), Crlf(Pupil("1005160001", "1", "2", "1", "1", "井上　陽")));

  // The graduated year's folder deleted whole, with the my page of the pupil who has one.
  Put(UserPath("S16", "1005160002"), Crlf(Pupil("1005160002", "2,未更新", "1", "1", "2", "木下　月", {"81,tuki"})));
  const QString page = store::users::MypageFilePath("tuki", "1005160002");
  platform::MakeFolders(platform::MapPath(store::users::MypageFolderOf("tuki")));
  ASSERT_EQ(store::users::SaveMypage(page, {"0,0", "1,1005160002,tuki,tuki", "2,tuki"}), 0);
  Click(form->CBdelall);
  EXPECT_TRUE(form->CBdelall->isChecked());
  script.Push(ui::Answer::Yes);
  Click(form->Bdelall);
  EXPECT_TRUE(BoxTexts().contains(QStringLiteral("2 件のユーザーを削除しました。")));
  EXPECT_FALSE(QFileInfo::exists(platform::MapPath("\\LXBASEGYO\\KASIDASI\\S16")));
  EXPECT_FALSE(QFileInfo::exists(platform::MapPath(page)));
  EXPECT_EQ(form->CBuserfnm->findText("S16"), -1);
}

// An update that types a grade below the folder's marks the row "*未更新" and enables the not-updated
// panel's grade list and its button at once, without opening the folder again.
TEST_F(UserForms, AnUpdateThatLowersAGradeEnablesTheNotUpdatedRepair) {
  Put(UserPath("S15", "1005150001"), Crlf(Pupil("1005150001", "1", "3", "1", "1", "石川　光")));
  Put(UserPath("S15", "1005150002"), Crlf(Pupil("1005150002", "1", "3", "1", "2", "小野　海")));
  form.reset();
  form = std::make_unique<TMainForm>(program);
  ASSERT_TRUE(ShowStarted(form.get()));
  OpenFolder("S15");
  ASSERT_NE(Cell(0, 6), QStringLiteral("*未更新"));
  ASSERT_FALSE(form->CBmikousin1->isEnabled());
  ClickCell(form->SGuser, 0, 1);
  Retype(form->Enen, "2");
  Click(form->Badd);
  EXPECT_EQ(Cell(0, 6), QStringLiteral("*未更新"));
  EXPECT_TRUE(form->CBmikousin1->isEnabled());
  EXPECT_TRUE(form->Bmikousin1->isEnabled());
  Click(form->Lmikousin);
  Choose(form->CBmikousin1, 2);  // grade 3
  Click(form->Bmikousin1);
  EXPECT_EQ(Cell(0, 3), QStringLiteral("3"));
  EXPECT_EQ(Cell(0, 6), QString());
}

// The barcode mode opens beside a search under way, which keeps its name, and "利用者の検索" closes only the
// search.
TEST_F(UserForms, TheBarcodeModeOpensBesideASearchUnderWay) {
  ChooseMenu(Item("N27"));
  ASSERT_TRUE(form->Puskensaku->isVisible());
  Type(form->Eusname, QStringLiteral("山田"));
  ChooseMenu(Item("N19"));
  ASSERT_TRUE(form->Pusbarmode->isVisible());
  EXPECT_TRUE(form->Puskensaku->isVisible());
  EXPECT_EQ(form->Eusname->text(), QStringLiteral("山田"));
  EXPECT_FALSE(form->Puskensaku->frameGeometry().intersects(form->Pusbarmode->frameGeometry()));
  ChooseMenu(Item("N27"));
  EXPECT_FALSE(form->Puskensaku->isVisible());
  EXPECT_TRUE(form->Pusbarmode->isVisible());
}

// "このメニューについて" opens centred over the main window, wherever that was moved.
TEST_F(UserForms, TheHelpDialogOpensOverTheMainWindow) {
  form->move(260, 120);
  QCoreApplication::processEvents();
  ChooseMenu(Item("N5"));
  QWidget* help = form->HelpDialog;
  ASSERT_TRUE(help->isVisible());
  const QPoint gap = help->frameGeometry().center() - form->frameGeometry().center();
  EXPECT_LE(gap.manhattanLength(), 4) << help->x() << "," << help->y();
  help->hide();
}

// The staff list at the window's design size shows the longest affiliation item and the longest name the
// user index keeps (ten full-width characters each side) whole, in the name column and in the two columns
// that keep the names, with the headings over their columns inside the window.
TEST_F(UserForms, TheStaffListShowsAffiliationsAndLongNamesWhole) {
  Put("\\LXBASEGYO\\LXI\\KYOUKA.csv", Crlf({"1,国語,", "2,社会,", "3,算数,", "4,理科,", "5,生活,", "6,音楽,",
                                              "7,図画工作,", "8,家庭,", "9,体育,"}));
  const QStringList names{QStringLiteral("フィッツウォーター　敏靖"), QStringLiteral("勘解由小路五百旗頭院　寿限無寿限無五劫擦切"),
                          QStringLiteral("下土棚　芳彦")};
  for (int i = 0; i < 9; ++i) {
    const QString id = QStringLiteral("20050000%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    Put(UserPath("T00", id), Crlf(QStringList{"0,1", "1," + id, "2,0", "3,2", "4," + QString::number(i + 1),
                                              "7," + names[i % 3], "10," + names[i % 3]} + kTail));
  }
  form.reset();
  form = std::make_unique<TMainForm>(program);
  ASSERT_TRUE(ShowStarted(form.get()));
  OpenFolder("T00");
  ASSERT_EQ(Cell(6, 3), QStringLiteral("7,図画工作,"));
  ASSERT_EQ(Cell(0, 2), names[0]);
  EXPECT_EQ(form->SGuser->columnWidth(3), 76);
  const QString cut = ui::CutCells(*form).join("\n");
  for (const char* column : {"SGuser:column 2\t", "SGuser:column 3\t", "SGuser:column 12\t", "SGuser:column 13\t"})
    EXPECT_FALSE(cut.contains(column)) << cut.toStdString();
  EXPECT_EQ(ui::HeadingFaults(*form) + ui::ControlsOutside(*form), QStringList());
}

TEST_F(UserForms, VariantNamesAndTheExplanationSwitch) {
  Put("\\LXBASEGYO\\LXI\\izitai.txt", Crlf({"崎,埼,碕,﨑"}));
  program.izitai = store::users::LoadIzitaiTable();
  ChooseMenu(form->N33);
  EXPECT_TRUE(form->Lizitaimode->isVisible());
  OpenFolder("S17");
  Retype(form->Enen, "1");
  Retype(form->Ekumi, "1");
  Retype(form->Eseki, "1");
  Retype(form->Ename, QStringLiteral("山﨑 葵"));
  Click(form->Badd);
  EXPECT_EQ(Read(UserPath("S17", "1005170004")),
            Crlf(QStringList{"0,1", "1,1005170004", "2,0", "3,1", "4,1", "5,1", "6,1", "7,山崎　葵", "10,山﨑　葵"} + kTail));
  const QPoint link(4, form->Lizitaimode->height() / 2);  // on the link's text
  Click(form->Lizitaimode, link);
  EXPECT_EQ(Cell(2, 2), QStringLiteral("山﨑　葵"));
  Click(form->Lizitaimode, link);
  EXPECT_EQ(Cell(2, 2), QStringLiteral("山崎　葵"));
  ChooseMenu(Item("N35"));
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("設定を保存しました。")});
  EXPECT_TRUE(Read("\\LXBASEGYO\\LXI\\lsysenv.txt").endsWith("11,1\r\n"));

  ChooseMenu(Item("N10"));  // the explanation panel
  ASSERT_TRUE(form->Psetumei->isVisible());
  Click(form->CBexpnoagain);
  EXPECT_TRUE(form->CBexpnoagain->isChecked());
  Click(form->Bcloseexp);
  EXPECT_EQ(Read(kExplanationSwitchPath), QByteArray("1\r\n"));
  EXPECT_FALSE(form->Psetumei->isVisibleTo(form.get()));
}

TEST_F(UserForms, ThePreviousVersionsUsersAreImportedFromThePanel) {
  QByteArray file(24, 'H');
  QByteArray r(24, '\0');
  r[0] = char(0xDB);  // 10203 = 0x27DB, little-endian
  r[1] = char(0x27);
  r.replace(6, 10, platform::ToCp932(QStringLiteral("青木  一郎")));
  file += r;
  const QString path = roots.base() + QStringLiteral("/名前.05");
  ASSERT_TRUE(platform::WriteFileAtomic(path, file));
  ChooseMenu(Item("V321"));
  EXPECT_TRUE(form->Pv32inport->isVisible());
  script.PushPath(path);
  Click(form->Bv32nendo);
  EXPECT_EQ(form->Ev32nendo->text(), QStringLiteral("05"));
  EXPECT_EQ(form->CBv32us->currentIndex(), 0);
  ASSERT_EQ(form->LBv32data->count(), 1);
  EXPECT_TRUE(form->Bsavev32->isEnabled());
  script.Push(ui::Answer::Yes);
  Click(form->Bsavev32);
  EXPECT_EQ(script.boxes().last().caption, QStringLiteral("インポート実行の確認"));
  ASSERT_EQ(form->LBv4filename->count(), 1);
  EXPECT_EQ(Read(UserPath("S05", "1050001")),
            Crlf(QStringList{"0,1", "1,1050001", "2,0", "3,1", "4,1", "5,2", "6,3", "7,青木　一郎"} + kTail));
  EXPECT_FALSE(form->Bsavev32->isEnabled());
  script.PushPath(roots.base() + "/namae");
  Click(form->Bv32nendo);
  EXPECT_EQ(BoxTexts().last(), QStringLiteral("ファイルの年度を取得できませんでした！"));
}

TEST_F(UserForms, TheMypageDialogTellsTheStatesOfAFolderOf200PupilsWithoutHashing) {
  // Every other pupil still has the initial password; the state lies beside each hash, so choosing the
  // folder makes no hash (a hash of the stored strength takes some 50 ms: 200 would take seconds).
  // Written plainly, file by file (the suite's writers sync every file, which a test of 400 files need not).
  const auto write = [](const QString& suitePath, const QByteArray& bytes) {
    const QString native = platform::MapPath(suitePath);
    platform::MakeFolders(QFileInfo(native).absolutePath());
    QFile f(native);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  };
  for (int i = 0; i < 200; ++i) {
    const QString id = QStringLiteral("10051900%1").arg(i, 2, 36, QLatin1Char('0'));
    const QString account = QStringLiteral("p%1").arg(i);
    write(UserPath("S19", id), Crlf(Pupil(id, "1", "1", "1", QString::number(i + 1), QStringLiteral("生徒"), {"81," + account})));
    const QString hash = store::users::HashPassword(i % 2 ? QStringLiteral("own") : account, 1000);
    write(store::users::MypageFilePath(account, id),
          store::users::EncodeMypageLines({"0,0", "1," + id + "," + account + "," + store::users::MarkPasswordState(hash, i % 2 == 0),
                                           "2," + account}));
  }
  form.reset();
  form = std::make_unique<TMainForm>(program);
  ASSERT_TRUE(ShowStarted(form.get()));
  TMypageDialog& d = *form->MypageDialog;
  qint64 ms = -1;
  InMenuDialog(&d, "N12", [&] {
    QElapsedTimer t;
    t.start();
    Choose(d.CBuserfnm, d.CBuserfnm->findText("S19"));
    ms = t.elapsed();
    ASSERT_EQ(d.rows().size(), 200u);
    for (size_t i = 0; i < 200; ++i)
      EXPECT_EQ(d.rows()[i].state, i % 2 ? store::users::kAccountStateOwn : store::users::kAccountStateInitial) << i;
  });
  std::printf("my-page dialog: a folder of 200 pupils shown in %lld ms\n", static_cast<long long>(ms));
}

TEST_F(UserForms, TheMypageDialogNamesAccountsAutomaticallyAndDeletesThemAll) {
  Put("\\LX4\\mpword.txt", Crlf({"apple", "bird"}));
  TMypageDialog& d = *form->MypageDialog;
  InMenuDialog(&d, "N12", [&] {
    Choose(d.CBuserfnm, d.CBuserfnm->findText("S17"));
    script.Push(ui::Answer::OK).Push(ui::Answer::Yes);
    Click(d.BcreateAN);
    EXPECT_EQ(script.boxes().last().caption, QStringLiteral("ｱｶｳﾝﾄ名作成の確認"));
    QStringList names{d.rows()[0].accountName, d.rows()[1].accountName};
    names.sort();
    EXPECT_EQ(names, (QStringList{"apple", "bird"}));
    Click(d.Bmkmypage);
    EXPECT_EQ(d.rows()[1].state, store::users::kAccountStateNew);
    // The naming turned "削除実行" off until the folder is chosen again.
    EXPECT_FALSE(d.Bdelall->isEnabled());
    Choose(d.CBuserfnm, d.CBuserfnm->findText("S17"));
    EXPECT_TRUE(d.Bdelall->isEnabled());
    script.Clear();
    script.Push(ui::Answer::Yes);
    Click(d.Bdelall);
    EXPECT_EQ(d.rows()[0].state, QStringLiteral("削除完了"));
    EXPECT_EQ(d.rows()[1].state, QStringLiteral("削除完了"));
    EXPECT_FALSE(Read(UserPath("S17", "1005170002")).contains("81,"));
    EXPECT_FALSE(QFile::exists(platform::MapPath(store::users::MypageFilePath(d.rows()[0].accountName, "1005170001"))));
    const QString log = platform::FromCp932(Read("\\LXBASEGYO\\LXLGS\\20170406.log"));
    EXPECT_EQ(log.count(QStringLiteral(",204024,")), 2);
    // Closing the dialog empties both lists.
    Click(d.findChild<QPushButton*>(QStringLiteral("BBclose")));
  });
  EXPECT_TRUE(d.rows().empty());
  EXPECT_EQ(Cell(0, 1), QString());
}

// Deleting all keeps the account line of a pupil whose page could not be deleted (a folder stands in its
// place): without the line the page would be left unlisted, with no way to delete it from here.
TEST_F(UserForms, DeletingAllKeepsTheAccountOfAPageThatCouldNotBeDeleted) {
  const QString page = store::users::MypageFilePath("hanako", "1005170002");
  ASSERT_TRUE(QDir().mkpath(QFileInfo(platform::MapPath(page)).path()));
  ASSERT_EQ(store::users::SaveMypage(page, {"0,0", "1,1005170002,hanako," + store::users::HashMypagePassword("hanako", "hanako"),
                                            "2,hanako"}),
            0);
  TMypageDialog& d = *form->MypageDialog;
  InMenuDialog(&d, "N12", [&] {
    Choose(d.CBuserfnm, d.CBuserfnm->findText("S17"));
    ASSERT_EQ(d.rows()[1].accountName, QStringLiteral("hanako"));
    ASSERT_TRUE(QFile::remove(platform::MapPath(page)));
    ASSERT_TRUE(QDir().mkpath(platform::MapPath(page) + "/kept"));
    script.Push(ui::Answer::Yes);
    Click(d.Bdelall);
    EXPECT_EQ(d.rows()[1].state, store::users::kAccountStateInitial);
    EXPECT_TRUE(Read(UserPath("S17", "1005170002")).contains("81,hanako\r\n"));
    const QString log = platform::FromCp932(Read("\\LXBASEGYO\\LXLGS\\20170406.log"));
    EXPECT_TRUE(log.contains(QStringLiteral(",204027,1005170002"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral(",204026,1005170002"))) << log.toStdString();
    Click(d.findChild<QPushButton*>(QStringLiteral("BBclose")));
  });
}

// A dialog's remembered bounds are applied when it is shown and saved when it closes.
TEST(UserDialogState, TheRosterDialogKeepsItsPlace) {
  platform::TestRoots roots;
  ui::TestScript script;
  BaseSettings();
  Put("C:\\LX4LENV\\LXZ\\lxz_user_2.txt", Crlf({"700", "620", "30", "40"}));
  CUser program;
  TMainForm form(program);
  ASSERT_TRUE(ShowStarted(form.FileDialog));
  EXPECT_EQ(form.FileDialog->width(), 700);
  EXPECT_EQ(form.FileDialog->height(), 620);
  // Sized and moved by hand (not below the room its controls take), then closed.
  form.FileDialog->resize(760, 640);
  form.FileDialog->move(50, 60);
  form.FileDialog->done(0);
  EXPECT_EQ(Read("C:\\LX4LENV\\LXZ\\lxz_user_2.txt"), Crlf({"760", "640", "50", "60"}));
  EXPECT_FALSE(QFile::exists(platform::MapPath("C:\\LX4LENV\\LXZ\\lxz_user_3.txt")));
}

// The real executable: started, found in the launch record, closed by its caption.
TEST(Lx4userProgram, StartsAndClosesThroughTheFrame) {
  platform::TestRoots roots;
  QTemporaryDir logs;
  const QString exe = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/LX4user");
  ASSERT_TRUE(QFile::exists(exe));
  BaseSettings();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("LX_UI_LOG", logs.path() + "/ui.log");
  env.insert("LX_UI_ANSWERS", logs.path() + "/answers.txt");
  QProcess p;
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(roots.base());
  p.start(exe, {});
  ASSERT_TRUE(p.waitForStarted(10000));
  const QString record = platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt"));
  ASSERT_TRUE(lx::testing::WaitForFileText(record, QStringLiteral("204,LXBASEV4・利用者管理")));
  EXPECT_EQ(lx::testing::CloseProgramWindow(QStringLiteral("lx4user204"), kUserCaption), platform::kCloseHandled);
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(p.exitCode(), 0);
  QByteArray b;
  platform::ReadWholeFile(record, b);
  EXPECT_EQ(b, QByteArray());
}

TEST_F(UserForms, EnterInTheMyPageFileAndUpdateDialogsFieldsPressesNoButton) {
  const QStringList pressed = ui::testing::ButtonsPressedByFieldEnter({form->MypageDialog, form->FileDialog, form->KousinDialog});
  EXPECT_TRUE(pressed.isEmpty()) << pressed.join(' ').toStdString();
}

// The help menu top down: about, manual, the bar-code note, the window submenu, download, the bar-code mode, the
// update notes, version.
TEST_F(UserForms, HelpMenuItemsInTheirOrder) {
  const QMenu* help = form->findChild<QMenu*>(QStringLiteral("N4"));
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(ui::testing::MenuItems(help),
            (QStringList{"N5 このメニューについて", "N6 ホームページのマニュアルを見る", "N10 利用者バーコードについて",
                         "N24 起動時のウィンドウ表示", "  N25 オリジナルに戻す", "  N26 終了時の状態を保存",
                         "N17 このメニューの最新版をダウンロードする", "N19 現在のバーコードモード",
                         "N30 このメニューの更新情報", "N8 バージョン情報"}));
}

}  // namespace
}  // namespace lx::luser
