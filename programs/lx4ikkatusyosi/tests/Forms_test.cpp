// The batch correction windows, headless with scripted boxes, and the program run unattended.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFocusEvent>
#include <QFormLayout>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "U_help.h"
#include "U_ikkatu.h"
#include "U_kobetu.h"
#include "frame/TanmatuSettings.h"
#include "frame/tests/DayLog.h"
#include "frame/tests/UnreadableTanmatu.h"
#include "platform/Clock.h"
#include "TaggedFile.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "store/registration/RegistrationSettings.h"
#include "frame/HaitaLock.h"
#include "store/registration/KobetuDefaultsFile.h"
#include "tests/IkkatuFixture.h"
#include "ui/ClickLabel.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"
#include "ui/WindowChecks.h"

namespace lx::ikkatu {
namespace {

using namespace lx::ikkatu::testing;
using ui::testing::Choose;
using ui::testing::ChooseMenu;
using ui::testing::Click;
using ui::testing::ClickCell;
using ui::testing::ClickCheck;
using ui::testing::Enter;
using ui::testing::Leave;
using ui::testing::Retype;
using ui::testing::WhenShown;

class IkkatuForms : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTestClock(QDateTime(QDate(2016, 8, 4), QTime(10, 0)));
    PutLines("\\LXBASEGYO\\LXI\\school.txt", {"0,123", "1,テスト小学校"});
    PutLines("\\LXBASEGYO\\LXI\\lsysenv.txt", {"3,3,5", "4,1,7,1,1,0,0,2,6", "7,1", "9,1"});
    PutLines(frame::kTanmatuSettingsPath, {"0,0", "56,1"});
    PutCodeTables();
    session = LockedSession();
    AddItem(session, 123, 0, 122, Basic(123, "春の本"), Holding(123));
    AddItem(session, 124, 0, 123, Basic(124, "夏の本", ""), Holding(124));
    AddItem(session, 125, 0, 124, Basic(125, "秋の本", "210"), Holding(125));
    AddItem(session, 1001, 1, 0, Basic(1001, "冬の本"), Holding(1001));
  }
  void TearDown() override { platform::ClearTestClock(); }
  // A number typed into a field in place of what it held, and Enter.
  static void Type(QLineEdit* e, const QString& text) {
    Retype(e, text);
    Enter(e);
  }
  // The window shown and active, as the librarian works in it.
  static void Show(TMainForm& form) {
    form.show();
    ui::testing::Activate(&form);
  }
  platform::TestRoots roots;
  ui::TestScript script;
  frame::Session session;
};

QStringList Items(const QListWidget* l) {
  QStringList out;
  for (int i = 0; i < l->count(); ++i)
    out << l->item(i)->text() + (l->item(i)->checkState() == Qt::Checked ? QStringLiteral("*") : QString());
  return out;
}

TEST_F(IkkatuForms, FixedValueRunWithoutShowingTheRecords) {
  CIkkatu program;
  TMainForm form(program);
  EXPECT_EQ(form.windowTitle(), "LXBASEV4・一括書誌修正");
  Show(form);
  EXPECT_TRUE(form.PznumSet->isVisibleTo(&form));
  EXPECT_TRUE(form.Lhaitaexp->isVisibleTo(&form));
  EXPECT_TRUE(form.CBautoexe->isChecked());
  Type(form.Estznum, "123");
  Type(form.Estznum, "1234567");  // 234567: not registered
  Type(form.Estznum, "125");
  Type(form.Eedznum, "124");
  Click(form.BrenzokuAdd);
  EXPECT_EQ(Items(form.CLBznum), (QStringList{"000123*", "000124*", "000125*", "234567*"}));
  EXPECT_EQ(form.LdataN->text(), "データ数：4");
  const QByteArray file1 = Read(store::LsyosiPath(1));
  const QString basic125 = StoredBasic(0, 124);
  Click(form.CBchUkey);
  EXPECT_TRUE(form.Pukey->isEnabled());
  form.Eukey->setText("2015/8/8");
  script.Push(ui::Answer::Yes);
  Click(form.Bkaisi);
  EXPECT_EQ(script.boxes().at(0).caption, "一括更新実行の確認");
  EXPECT_EQ(Items(form.CLBznum), (QStringList{"+000123", "+000124", "+000125", "-234567*"}));
  EXPECT_EQ(form.CBkekka->currentText(), "4件のログ");
  EXPECT_EQ(form.CBkekka->itemText(3), "234567,失敗,書誌なし");
  EXPECT_EQ(StoredHolding(0, 122),
            ",$v123,$q1:図書,$b913.6,$M2:丸善,$w10,$E8,$c1080,$d1166,$Y3:図書費,$u2015/8/8,$y1:購入,$i9784000000000,"
            "$C1200,$p2001,$T春の本,$$");
  EXPECT_EQ(StoredBasic(0, 124), basic125);
  EXPECT_EQ(Read(store::LsyosiPath(1)), file1);
  // A processed entry cannot be ticked by hand; "全て選択" ticks it.
  form.CLBznum->item(0)->setCheckState(Qt::Checked);
  EXPECT_EQ(form.CLBznum->item(0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(form.LsyuuseiN->text(), "選択数：0");
  Click(form.Lselall);
  EXPECT_EQ(form.CLBznum->item(0)->checkState(), Qt::Checked);
  // Clicking a processed entry shows its material with the fixed value applied.
  ClickCell(form.CLBznum, 0);
  EXPECT_EQ(form.EbookN->text(), "春の本");
  EXPECT_TRUE(form.BkobetuH->isEnabled());
  ClickCell(form.CLBznum, 3);
  EXPECT_EQ(script.boxes().last().text, "この番号は未登録です！");
  // "全て解除" takes the marks off.
  Click(form.Lcanall);
  EXPECT_EQ(Items(form.CLBznum).first(), "000123");
}

TEST_F(IkkatuForms, DialogRunStoppedAtTheThirdMaterial) {
  PutLines(frame::kTanmatuSettingsPath, {"0,0", "56,0"});
  CIkkatu program;
  TMainForm form(program);
  Show(form);
  Type(form.Estznum, "123");
  Type(form.Eedznum, "1001");
  Click(form.BrenzokuAdd);
  for (int i = 3; i < form.CLBznum->count() - 1; ++i) form.CLBznum->item(i)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(program.targets.tickedCount(), 4);
  int shown = 0;
  TKobetuDialog* d = form.KobetuDialog;
  form.showKobetuModal = [&] {
    ++shown;
    WhenShown(d, [&, d] {
      if (shown == 1) {
        Retype(d->Eteika, "777");
        Click(d->Btouroku);
      } else if (shown == 2) {
        // A material edited in the dialog is given up only after the question.
        Retype(d->Epage, "99p");
        script.Push(ui::Answer::Yes);
        Click(d->Bcancel);
      } else {
        Click(d->BBclose);
      }
    });
    return d->ShowForRun();
  };
  script.Push(ui::Answer::Yes);
  Click(form.Bkaisi);
  EXPECT_EQ(shown, 3);
  int asked = 0;
  for (const auto& box : script.boxes()) asked += box.text == QStringLiteral("現在のデータを登録しません。よろしいか?");
  EXPECT_EQ(asked, 1);  // the materials shown and left unedited ask nothing
  EXPECT_EQ(program.resultLog, (QStringList{"000123,完了", "000124,失敗,0", "000125,失敗,9"}));
  EXPECT_TRUE(StoredHolding(0, 122).contains(",$C777,"));
  EXPECT_EQ(StoredHolding(0, 123), Holding(124));
  EXPECT_EQ(StoredHolding(0, 124), Holding(125));
  EXPECT_EQ(StoredHolding(1, 0), Holding(1001));
  EXPECT_EQ(Items(form.CLBznum).mid(0, 3), (QStringList{"+000123", "-000124", "-000125*"}));
  EXPECT_EQ(Items(form.CLBznum).last(), "001001*");
}

TEST_F(IkkatuForms, TaggedFileRunAndItsSavedLog) {
  CIkkatu program;
  TMainForm form(program);
  Show(form);
  ChooseMenu(form.N9);
  EXPECT_TRUE(form.Ptextfile->isVisibleTo(&form));
  PutLines("C:\\LX4TMP\\fix.csv", {"v;登録番号,C;定価,Y;費目,u;受入年月日", "123,1000,1:公費,2015/8/8", "124,1"});
  script.PushPath("C:\\LX4TMP\\fix.csv");
  Click(form.Binportfile);
  ASSERT_TRUE(form.BinportOK->isEnabled());
  EXPECT_EQ(form.CLBinportdata->count(), 3);
  script.Push(ui::Answer::OK);
  Click(form.BinportOK);
  EXPECT_EQ(script.boxes().last().text, "作業を終了しました。\n作業結果は、結果ログを参照して下さい。");
  EXPECT_FALSE(form.BinportOK->isEnabled());
  EXPECT_EQ(program.resultLog, (QStringList{"123,完了", "124,失敗,項目数不一致（2/4）"}));
  EXPECT_TRUE(StoredHolding(0, 122).contains(",$Y1:公費,$u2015/8/8,"));
  EXPECT_EQ(StoredHolding(0, 123), Holding(124));
  script.PushPath("C:\\LX4TMP\\log.csv");
  Click(form.BsaveLog);
  EXPECT_EQ(Lines("C:\\LX4TMP\\log.csv"), program.resultLog);
  EXPECT_TRUE(script.boxes().last().text.endsWith(" に保存しました。"));

  // A header without v: both messages, the run stays disabled.
  PutLines("C:\\LX4TMP\\bad.csv", {"C;定価,Y;費目", "123,1"});
  script.PushPath("C:\\LX4TMP\\bad.csv");
  Click(form.Binportfile);
  EXPECT_EQ(script.boxes().at(script.boxes().size() - 2).text, "登録番号が指定されていません！");
  EXPECT_EQ(script.boxes().last().text, "先頭行のデータは、タグ付き項目名データでなければなりません！");
  EXPECT_FALSE(form.BinportOK->isEnabled());

  // A file past the bounds is refused before it is read into lines; a heading of a great many commas is
  // split only as far as a heading can name items.
  platform::WriteFileAtomic(platform::MapPath("C:\\LX4TMP\\lines.csv"), QByteArray(kMaxCorrectionFileLines + 1, '\n'));
  script.PushPath("C:\\LX4TMP\\lines.csv");
  Click(form.Binportfile);
  EXPECT_EQ(script.boxes().last().text, kCorrectionFileTooLargeText);
  EXPECT_FALSE(form.BinportOK->isEnabled());
  CorrectionHeader wide;
  EXPECT_EQ(ParseCorrectionHeader(QStringLiteral("v;登録番号,C;定価") + QString(qsizetype(8) << 20, QLatin1Char(',')), wide), 2);

  // The sample header: a click on an item's text ticks or unticks it, a click on its box toggles the box
  // alone; the registration number stays ticked, with one message for each try.
  Click(form.Ltestinport);
  ClickCell(form.CLBsyosi, 29);
  EXPECT_EQ(form.CLBsyosi->item(29)->checkState(), Qt::Checked);
  ClickCell(form.CLBsyosi, 30);
  ClickCheck(form.CLBsyosi, 30);
  EXPECT_EQ(form.CLBsyosi->item(30)->checkState(), Qt::Unchecked);
  ClickCell(form.CLBsyosi, 31);
  ClickCell(form.CLBsyosi, 31);
  EXPECT_EQ(form.CLBsyosi->item(31)->checkState(), Qt::Unchecked);
  const qsizetype before = script.boxes().size();
  ClickCell(form.CLBsyosi, 0);
  ClickCheck(form.CLBsyosi, 0);
  EXPECT_EQ(script.boxes().size(), before + 2);
  EXPECT_EQ(script.boxes().last().text, "登録番号は必ず出力されます。");
  EXPECT_EQ(form.CLBsyosi->item(0)->checkState(), Qt::Checked);
  Click(form.BexportChecked);
  EXPECT_EQ(Lines(kMihonPath).value(1), "v;登録番号,C;定価");
}

TEST_F(IkkatuForms, StartWithThreeLoadsTheHandOffList) {
  PutLines(kHumeiSyosiHandoffPath, {"123,//x", "000125", "123"});
  CIkkatu program;
  TMainForm form(program, "3");
  Show(form);
  EXPECT_EQ(form.Lkoumoku->text(), "購入書店の一括修正");
  EXPECT_TRUE(form.CBchMise->isChecked());
  EXPECT_TRUE(form.Pmise->isEnabled());
  EXPECT_TRUE(form.Pkobetukan->isVisibleTo(&form));
  EXPECT_EQ(Items(form.CLBznum), (QStringList{"000123*", "000125*"}));
  EXPECT_EQ(form.LsyuuseiN->text(), "選択数：2");
  // Coming back from another window neither reloads nor moves anything.
  form.PznumSet->move(5, 5);
  ASSERT_TRUE(ui::testing::ComeBack(&form));
  EXPECT_EQ(form.PznumSet->pos(), QPoint(5, 5));
  // The bookshop of code 3 with its discount and roundings.
  Type(form.CBmise->lineEdit(), "3");
  EXPECT_EQ(form.CBmise->currentText(), "3:三省堂");
  EXPECT_EQ(form.Ewari->text(), "15");
  script.Push(ui::Answer::Yes);
  Click(form.Bkaisi);
  EXPECT_TRUE(StoredHolding(0, 124).contains(",$M3:三省堂,$w15,"));
}

// The fixed-value panel shows the bookshop row's roundings and its check box whole (they were squeezed into one
// line to "0:税と", "0:切り" and "書店の").
TEST_F(IkkatuForms, TheFixedValuePanelShowsTheBookshopRowWhole) {
  CIkkatu program;
  TMainForm form(program);
  Show(form);
  ChooseMenu(form.N4);
  ASSERT_TRUE(form.Pkobetukan->isVisible());
  QCoreApplication::processEvents();
  for (QComboBox* c : {form.CBwsiki, form.CBzsiki}) {
    QStyleOptionComboBox option;
    option.initFrom(c);
    option.editable = c->isEditable();
    const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c);
    for (int i = 0; i < c->count(); ++i)
      EXPECT_LE(c->fontMetrics().horizontalAdvance(c->itemText(i)), field.width()) << c->objectName().toStdString() << " " << c->itemText(i).toStdString();
  }
  QStyleOptionButton option;
  option.initFrom(form.CBtekiyouMset);
  const QRect room = form.CBtekiyouMset->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, form.CBtekiyouMset);
  EXPECT_LE(form.CBtekiyouMset->fontMetrics().horizontalAdvance(form.CBtekiyouMset->text()), room.width());
  // The panel's rows lie inside it.
  EXPECT_TRUE(form.Pkobetukan->rect().contains(QRect(form.Pmise->mapTo(form.Pkobetukan, QPoint(0, 0)), form.Pmise->size())));
}

// A terminal file that cannot be read is kept byte for byte; the start says so and runs on the defaults.
TEST_F(IkkatuForms, UnreadableTerminalFileIsKeptAndSaidSo) {
  const QByteArray bytes = frame::testing::PutUnreadableTanmatu();
  CIkkatu program;
  TMainForm form(program);
  Show(form);
  EXPECT_EQ(program.startStatus, 0);
  QStringList texts;
  for (const ui::ShownBox& b : script.boxes()) texts << b.text;
  EXPECT_EQ(texts, QStringList{frame::kTanmatuUnreadableText});
  EXPECT_EQ(frame::testing::TanmatuBytes(), bytes);
}

TEST_F(IkkatuForms, MissingSystemSettingsCloseTheWindow) {
  QFile::remove(platform::MapPath("\\LXBASEGYO\\LXI\\lsysenv.txt"));
  CIkkatu program;
  TMainForm form(program);
  EXPECT_EQ(program.startStatus, 6);
  EXPECT_EQ(script.boxes().last().text, "システム設定ファイルが見つかりません！\n｛システム設定｝メニューを起動します。");
}

TEST_F(IkkatuForms, BackupIntoAMountedDrive) {
  const QString drive = roots.local() + "/../driveF";
  QDir().mkpath(drive);
  qputenv("LX_DRIVE_F", drive.toLocal8Bit());
  CIkkatu program;
  TMainForm form(program);
  Show(form);
  script.Push(ui::Answer::OK);
  Click(form.BsyosiBK);
  EXPECT_EQ(script.boxes().last().text, "バックアップ対象の書誌エントリーがありません！");
  Type(form.Estznum, "123");
  Type(form.Estznum, "1001");
  Click(form.BsyosiBK);
  EXPECT_EQ(form.LBentory->count(), 2);
  Click(form.Bchdrv);
  ASSERT_TRUE(form.driveSelector);
  // The drive choice stands between the check and the run, over none of the entries.
  QCoreApplication::processEvents();
  EXPECT_FALSE(form.driveSelector->geometry().intersects(form.LBentory->geometry()));
  EXPECT_EQ(ui::PanelsOver(form), QStringList());
  Choose(form.driveSelector, form.driveSelector->findText("F:"));
  script.Push(ui::Answer::Yes).Push(ui::Answer::OK);
  Click(form.BbkupExe);
  EXPECT_EQ(script.boxes().last().text, "バックアップを完了しました。");
  QByteArray copy;
  platform::ReadWholeFile(drive + "/SYOSIBK20160804/LSYOSI1", copy);
  EXPECT_EQ(copy, Read(store::LsyosiPath(1)));
  platform::ReadWholeFile(drive + "/SYOSIBK20160804/BSYOSI0", copy);
  EXPECT_EQ(copy, Read(store::BsyosiPath(0)));
  EXPECT_FALSE(form.Pbkup->isVisibleTo(&form));
  qunsetenv("LX_DRIVE_F");
}

TEST_F(IkkatuForms, DialogOwnNumberEntryAndSave) {
  PutLines(frame::kTanmatuSettingsPath, {"0,0", "52,1"});
  CIkkatu program;
  TMainForm form(program);
  Show(form);
  TKobetuDialog* d = form.KobetuDialog;
  WhenShown(d, [&, d] {
    // Nothing loaded yet: the save is refused.
    Click(d->Btouroku);
    Type(d->Eznum, "999");
    Type(d->Eznum, "123");
    Retype(d->Esize, "20*25");
    Leave(d->Esize);
    Retype(d->EwriterN, "作者／サクシャ｜次の人");
    d->EwriterY->clear();
    Leave(d->EwriterN);
    // "中止" answered No: the dialog stays, the exit its focus change makes does nothing, the exits after it
    // fix their fields again.
    script.Push(ui::Answer::No);
    Click(d->Bcancel);
    for (int i = 0; i < 2; ++i) {
      Retype(d->Esize, "21*30");
      Leave(d->Esize);
    }
    Click(d->Btouroku);
  });
  ChooseMenu(form.N10);
  QStringList texts;
  for (const ui::ShownBox& b : script.boxes()) texts << b.text;
  EXPECT_EQ(texts, (QStringList{"修正する資料が読み込まれていません！\n登録番号を入力して下さい。", "この番号は未登録です！",
                                "既登録の蔵書です。上書き修正が可能です。", "現在のデータを登録しません。よろしいか?"}));
  EXPECT_EQ(program.kobetuResult, 1);
  EXPECT_TRUE(StoredHolding(0, 122).contains(",$z21X30,")) << StoredHolding(0, 122).toStdString();
  const QString basic = StoredBasic(0, 122);
  EXPECT_TRUE(basic.contains(",$A1作者,")) << basic.toStdString();
  EXPECT_TRUE(basic.contains(",$a1サクシャ,")) << basic.toStdString();
  EXPECT_TRUE(basic.contains(",$A2次の人,")) << basic.toStdString();
}

// With "自動ﾛｰﾄﾞ" on, the presets fill the editor before the material is read: what the holding record holds
// stays as stored, a preset fills only what the record leaves empty.
TEST_F(IkkatuForms, DialogPresetsGiveWayToTheStoredHolding) {
  PutLines(frame::kTanmatuSettingsPath, {"0,0", "31,1"});
  PutLines("\\LXBASEGYO\\LXI\\個別館1.csv", {"$u,2020/1/1", "$G,G-1"});
  CIkkatu program;
  TMainForm form(program);
  Show(form);
  TKobetuDialog* d = form.KobetuDialog;
  QString accepted, ledger;
  WhenShown(d, [&, d] {
    Type(d->Eznum, "123");
    accepted = d->Eukey->text();
    ledger = d->Egenbo->text();
    // "記憶" while another terminal holds the presets file: not written, and said so.
    PutLines(frame::HaitaLockPath(store::kKobetuDefaultsLock), {"7"});
    Click(d->Bkobetukan);
    Click(d->BBclose);
  });
  ChooseMenu(form.N10);
  EXPECT_TRUE(d->CBautokobetuload->isChecked());
  EXPECT_EQ(accepted, "2016.4.12");
  EXPECT_EQ(ledger, "G-1");
  EXPECT_EQ(script.boxes().last().text, "設定を更新できませんでした！");
  EXPECT_EQ(Lines("\\LXBASEGYO\\LXI\\個別館1.csv"), (QStringList{"$u,2020/1/1", "$G,G-1"}));
}

// The dialog as the librarian sees it: the pages under their captions, the source marks with their captions
// shown for the sources the web-data range asks, the controls this program does not use hidden, the record
// sizes beside the record texts, and the second "除籍資料" box cycling the same state.
TEST_F(IkkatuForms, DialogPagesAndControlsAsShown) {
  PutLines("\\LXBASEGYO\\LXI\\lsysenv.txt", {"3,3,5", "4,1,7,1,1,0,0,2,6", "6,1", "7,1", "9,1"});
  CIkkatu program;
  TMainForm form(program);
  Show(form);
  TKobetuDialog* d = form.KobetuDialog;
  QStringList basePages, holdingPages, captions;
  QList<bool> shown;
  WhenShown(d, [&, d] {
    Type(d->Eznum, "123");
    for (int i = 0; i < d->PCbase->count(); ++i)
      if (d->PCbase->isTabVisible(i)) basePages << d->PCbase->tabText(i);
    for (int i = 0; i < d->PCkobetu->count(); ++i) holdingPages << d->PCkobetu->tabText(i);
    for (const char* name : {"Lrtex1", "Lrt1", "Lrtex2", "Lrt2", "Lrtex3", "Lrt3", "Lrtex4", "Lrt4"})
      shown << ui::testing::Child<QLabel>(d, name)->isVisible();
    for (QWidget* w : std::initializer_list<QWidget*>{d->Ezenkoku, d->EsyosiID, d->Ehukuref, d->Ehukuhon})
      shown << w->isVisibleTo(d);
    d->PCbase->setCurrentIndex(1);
    for (QWidget* e : std::initializer_list<QWidget*>{d->Ekanren, d->Etokki, d->Ehanb, d->CBbetu, d->CBtana}) {
      auto* form = qobject_cast<QFormLayout*>(e->parentWidget()->layout());
      captions << qobject_cast<QLabel*>(form->labelForField(e))->text();
    }
    // The dialog has no status bar: the number field's hint is its tool tip.
    captions << d->Eznum->toolTip();
    d->PCbase->setCurrentIndex(3);
    captions << ui::testing::Child<QLabel>(d, "Lkihonsize")->text() << program.editor.form.Lkihonsize;
    d->PCkobetu->setCurrentIndex(1);
    auto* second = ui::testing::Child<QCheckBox>(d, "CheckBox2");
    Click(second);
    Click(second);
    captions << d->CBzyoseki->text() << second->text();
    Click(d->BBclose);
  });
  ChooseMenu(form.N10);
  EXPECT_EQ(basePages, (QStringList{"基本書誌", "詳細基本書誌", "基本書誌登録データ"}));
  EXPECT_EQ(holdingPages, (QStringList{"個別館書誌", "詳細個別館書誌", "個別館書誌登録データ"}));
  // Web-data range 1 asks the first two sources.
  EXPECT_EQ(shown, (QList<bool>{true, true, true, true, false, false, false, false, false, false, false, false}));
  ASSERT_EQ(captions.size(), 10);
  EXPECT_EQ(captions.mid(0, 6),
            (QStringList{"関連", "特記", "版別", "別置名", "書棚名", "資料バーコードをスキャンして下さい。"}));
  EXPECT_GT(captions.at(6).toInt(), 0);
  EXPECT_EQ(captions.at(6), captions.at(7));
  EXPECT_EQ(captions.mid(8), (QStringList{"不明資料", "不明資料"}));
}

TEST_F(IkkatuForms, DialogReadingsAndClassificationRules) {
  PutLines(frame::kTanmatuSettingsPath, {"0,0", "36,1"});
  CIkkatu program;
  TMainForm form(program);
  Show(form);
  TKobetuDialog* d = form.KobetuDialog;
  WhenShown(d, [d] {
    Type(d->Eznum, "123");
    // A title typed through the input method: its reading comes from the composition.
    d->EbookY->clear();
    Click(d->EbookN);
    QInputMethodEvent preedit(QStringLiteral("がくしゅう"), {});
    QCoreApplication::sendEvent(d->EbookN, &preedit);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("学習"));
    QCoreApplication::sendEvent(d->EbookN, &commit);
    Leave(d->EbookN);
    // "Eabc" asks for the picture-book replacement; No empties the field.
    Retype(d->Ebunrui, "Eabc");
    Leave(d->Ebunrui);
    Retype(d->Ebunrui, "Eabc");
    Leave(d->Ebunrui);
    Retype(d->Epage, "231/15");
    Leave(d->Epage);
    Retype(d->EpubY, "2013/12");
    Leave(d->EpubY);
    Click(d->BBclose);
  });
  script.Push(ui::Answer::OK).Push(ui::Answer::No).Push(ui::Answer::Yes);
  ChooseMenu(form.N10);
  EXPECT_EQ(d->EbookY->text(), "ガクシュウ");
  EXPECT_EQ(d->Ebunrui->text(), "E726");
  EXPECT_TRUE(d->bunE);
  EXPECT_EQ(d->Epage->text(), "231+15");
  EXPECT_EQ(d->EpubY->text(), "2013.12");
  EXPECT_EQ(script.boxes().at(1).caption, "Ｅ→絵本の置換設定");
}

TEST_F(IkkatuForms, DialogKeepsItsWindowState) {
  PutLines("C:\\LX4LENV\\LXZ\\lxz_ikkatu_2.txt", {"700", "500", "20", "30"});
  CIkkatu program;
  TMainForm form(program);
  Show(form);
  TKobetuDialog* d = form.KobetuDialog;
  QPoint shownAt;
  WhenShown(d, [d, &shownAt] {
    shownAt = d->pos();
    d->move(40, 50);
    Click(d->BBclose);
  });
  ChooseMenu(form.N10);
  EXPECT_EQ(shownAt, QPoint(20, 30));
  const QStringList saved = Lines("C:\\LX4LENV\\LXZ\\lxz_ikkatu_2.txt");
  ASSERT_EQ(saved.size(), 4);
  EXPECT_EQ(saved.mid(2), (QStringList{"40", "50"}));
}

TEST_F(IkkatuForms, HelpWindowBesideTheMainWindow) {
  // "このメニューについて" shows the help without blocking the main window, always on its first page; its
  // button closes it.
  CIkkatu program;
  TMainForm form(program);
  Show(form);
  THelpDialog& help = *form.HelpDialog;
  ChooseMenu(form.N5);
  ASSERT_TRUE(help.isVisible());
  EXPECT_EQ(help.windowTitle(), "一括書誌修正　ヘルプ");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  QStringList pages;
  for (int i = 0; i < help.PChelp->count(); ++i) pages << help.PChelp->tabText(i);
  EXPECT_EQ(pages, (QStringList{"一括書誌修正について", "一括修正の環境設定", "一括修正の手順"}));
  EXPECT_EQ(help.PChelp->currentIndex(), 0);
  ui::testing::ChoosePage(help.PChelp, 2);
  EXPECT_EQ(help.PChelp->currentIndex(), 2);
  const auto* steps = qobject_cast<QPlainTextEdit*>(help.PChelp->currentWidget());
  ASSERT_NE(steps, nullptr);
  EXPECT_TRUE(steps->toPlainText().contains("消費税やその他の項目も同じように指定します。"));
  Click(help.BBclose);
  EXPECT_FALSE(help.isVisible());
  ChooseMenu(form.N5);
  EXPECT_EQ(help.PChelp->currentIndex(), 0);
  Click(help.BBclose);
}

TEST_F(IkkatuForms, SettingsPanelSavesTheBatchItems) {
  PutLines(frame::kTanmatuSettingsPath, {"0,0", "31,1", "50,1", "55,1"});
  CIkkatu program;
  TMainForm form(program);
  Show(form);
  EXPECT_TRUE(form.CBnoother->isChecked());
  EXPECT_TRUE(form.CBibunE->isChecked());
  EXPECT_FALSE(form.CBibunC->isChecked());
  ChooseMenu(form.N31);
  Choose(form.CBkoumokuCode, 1);
  EXPECT_TRUE(program.editor.switches.selectByCode);
  Click(form.CBnoother);
  Click(form.BsaveTan);
  EXPECT_EQ(script.boxes().last().text, "端末設定を更新しました。");
  EXPECT_EQ(Lines(frame::kTanmatuSettingsPath),
            (QStringList{"0,0", "31,1", "50,0", "55,1,0,0", "51,1", "52,0", "53,0", "54,0", "56,0"}));
  EXPECT_FALSE(form.Pikkatu->isVisibleTo(&form));
}

// The menus' panels open one at a time: the records to change never lie over the terminal settings.
TEST_F(IkkatuForms, TheMenusPanelsOpenOneAtATime) {
  CIkkatu program;
  TMainForm form(program);
  Show(form);
  const std::pair<QAction*, QWidget*> menus[] = {{form.N31, form.Pikkatu}, {form.N4, form.Pkobetukan}, {form.N8, form.Pselect}, {form.N31, form.Pikkatu}};
  for (const auto& [item, panel] : menus) {
    ChooseMenu(item);
    SCOPED_TRACE(panel->objectName().toStdString());
    ASSERT_TRUE(panel->isVisibleTo(&form));
    for (QWidget* other : {static_cast<QWidget*>(form.Pikkatu), static_cast<QWidget*>(form.Pkobetukan), static_cast<QWidget*>(form.Pselect)})
      if (other != panel) EXPECT_FALSE(other->isVisibleTo(&form)) << other->objectName().toStdString();
  }
}

// Each panel the menus, links and buttons open lies over nothing a person needs: the settings, fixed-value and file
// panels float over the target list only, and the smaller ones take the free foot of the column beside it, one
// at a time, below the backup button; the run, log and backup buttons stay in reach.
TEST_F(IkkatuForms, ThePanelsLeaveTheRunButtonsAndEachOtherFree) {
  CIkkatu program;
  TMainForm form(program);
  Show(form);
  EXPECT_EQ(ui::PanelsOver(form), QStringList());  // the number panel of an ordinary start
  const std::pair<std::function<void()>, QWidget*> steps[] = {
      {[&] {
         Type(form.Estznum, "123");
         Click(form.BsyosiBK);
       },
       form.Pbkup},
      {[&] { ChooseMenu(form.N4); }, form.Pkobetukan},  {[&] { ChooseMenu(form.N8); }, form.Pselect},
      {[&] { ChooseMenu(form.N3); }, form.PznumSet},    {[&] { ChooseMenu(form.N14); }, form.Pkousinrireki},
      {[&] { ChooseMenu(form.N31); }, form.Pikkatu},    {[&] { ChooseMenu(form.N9); }, form.Ptextfile},
      {[&] { Click(form.Ltestinport); }, form.Pmihon},
  };
  for (const auto& [step, panel] : steps) {
    step();
    QCoreApplication::processEvents();
    SCOPED_TRACE(panel->objectName().toStdString());
    ASSERT_TRUE(panel->isVisibleTo(&form));
    EXPECT_EQ(ui::PanelsOver(form), QStringList());
  }
}

// A window state remembered narrower than the window now opens (saved before it grew) is taken no narrower
// than the window's least width, at which the large panels still stand over the target list alone.
TEST_F(IkkatuForms, ANarrowRememberedWindowKeepsThePanelsOverTheListAlone) {
  PutLines("C:\\LX4LENV\\LXZ\\lxz_ikkatu_1.txt", {"700", "500", "10", "10"});
  CIkkatu program;
  TMainForm form(program);
  Show(form);
  QCoreApplication::processEvents();
  EXPECT_GE(form.width(), form.minimumSizeHint().width());
  for (QAction* item : {form.N4, form.N31, form.N9}) {
    ChooseMenu(item);
    QCoreApplication::processEvents();
    SCOPED_TRACE(item->text().toStdString());
    EXPECT_EQ(ui::PanelsOver(form), QStringList());
  }
}

// The panel beside the list keeps to the column as the window is sized anew: narrowed, it is not left sticking
// out past the window's edge.
TEST_F(IkkatuForms, ThePanelBesideTheListFollowsTheWindowsSize) {
  CIkkatu program;
  TMainForm form(program);
  Show(form);
  ASSERT_TRUE(form.PznumSet->isVisible());
  form.resize(form.minimumSize());
  QCoreApplication::processEvents();
  EXPECT_EQ(ui::ControlsOutside(form), QStringList());
  EXPECT_EQ(form.PznumSet->geometry().right(), form.BsyosiBK->geometry().right());
}

// The number panel's link to the fixed values opens them in place of the settings panel, as the menu does, and
// the settings panel replaces the file panel.
TEST_F(IkkatuForms, ThePanelsOverTheListReplaceEachOther) {
  CIkkatu program;
  TMainForm form(program);
  Show(form);
  ChooseMenu(form.N31);
  Click(form.LopenPkobetukan);
  QCoreApplication::processEvents();
  EXPECT_TRUE(form.Pkobetukan->isVisible());
  EXPECT_FALSE(form.Pikkatu->isVisible());
  EXPECT_EQ(ui::PanelsOver(form), QStringList());
  EXPECT_EQ(form.Lsetumei->text(), "一括修正する個別館データを指定して下さい。");
  // The settings panel opened while the file panel is shown takes its place, as the file panel takes the
  // settings panel's.
  ChooseMenu(form.N9);
  ChooseMenu(form.N31);
  QCoreApplication::processEvents();
  EXPECT_TRUE(form.Pikkatu->isVisible());
  EXPECT_FALSE(form.Ptextfile->isVisible());
  EXPECT_EQ(ui::PanelsOver(form), QStringList());
}

// The number file's format note opens in the number panel's place beside the list, over nothing shown, and its
// "閉じる" gives the number panel back, where the file button waits.
TEST_F(IkkatuForms, TheNumberFileFormatTakesTheNumberPanelsPlace) {
  CIkkatu program;
  TMainForm form(program);
  Show(form);
  Click(form.Lnumfileformat);
  QCoreApplication::processEvents();
  EXPECT_TRUE(form.Pnumfilefmt->isVisible());
  EXPECT_FALSE(form.PznumSet->isVisible());
  EXPECT_EQ(ui::PanelsOver(form), QStringList());
  Click(form.Lpnumfile);
  QCoreApplication::processEvents();
  EXPECT_FALSE(form.Pnumfilefmt->isVisible());
  EXPECT_TRUE(form.PznumSet->isVisible());
  EXPECT_EQ(ui::PanelsOver(form), QStringList());
}

// The tax rate "登録" of the fixed-value panel and of the dialog: a rate file that cannot be written is said,
// and the rate in force stays; a written one is said and taken.
TEST_F(IkkatuForms, TaxRateSaveSaysWhetherItWasWritten) {
  const QString rateFile = platform::MapPath(store::kTaxRatePath);
  ASSERT_TRUE(QDir().mkpath(rateFile));  // a folder in its place
  CIkkatu program;
  TMainForm form(program);
  Show(form);
  const int before = program.savedTaxRate;
  ChooseMenu(form.N4);
  Click(form.CBchZei);
  Retype(form.Eszei, "10");
  Click(form.Bszeisave);
  ASSERT_FALSE(script.boxes().isEmpty());
  EXPECT_EQ(script.boxes().last().text, "消費税率を保存できませんでした！");
  EXPECT_EQ(program.savedTaxRate, before);
  TKobetuDialog* d = form.KobetuDialog;
  WhenShown(d, [d] {
    Type(d->Eznum, "123");
    Retype(d->Eszei, "8");
    Click(d->Bszeisave);
    Click(d->BBclose);
  });
  ChooseMenu(form.N10);
  EXPECT_EQ(script.boxes().last().text, "消費税率を保存できませんでした！");
  EXPECT_EQ(program.savedTaxRate, before);
  ASSERT_TRUE(QDir(rateFile).removeRecursively());
  Click(form.Bszeisave);
  EXPECT_EQ(script.boxes().last().text, "消費税率を保存しました。");
  EXPECT_EQ(program.savedTaxRate, 10);
  EXPECT_EQ(Lines(store::kTaxRatePath), QStringList{"10"});
}

TEST_F(IkkatuForms, RunRefusedOffTheMainTerminal) {
  PutLines(frame::kTanmatuSettingsPath, {"0,2", "56,1"});
  CIkkatu program;
  TMainForm form(program);
  Show(form);
  Type(form.Estznum, "123");
  const QByteArray before = Read(store::LsyosiPath(0));
  Click(form.Bkaisi);
  EXPECT_TRUE(script.boxes().last().text.startsWith("一括修正はメイン端末で実行して下さい。"));
  EXPECT_EQ(Read(store::LsyosiPath(0)), before);
}

// The program run unattended with "1": the start line, then a run over the hand-off list.
TEST_F(IkkatuForms, UnattendedStartWithOne) {
  platform::ClearTestClock();
  PutLines(kHumeiSyosiHandoffPath, {"000123", "124,//受入日なし"});
  QTemporaryDir dir;
  const QString exe = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/lx4ikkatusyosi");
  ASSERT_TRUE(QFile::exists(exe));
  QFile input(dir.path() + "/input.txt");
  ASSERT_TRUE(input.open(QIODevice::WriteOnly));
  input.write("type Eukey 2015/8/8\nclick Bkaisi\nwait 300\nshow CBkekka\nclose\n");
  input.close();
  QFile answers(dir.path() + "/answers.txt");
  ASSERT_TRUE(answers.open(QIODevice::WriteOnly));
  answers.write("Yes\n");
  answers.close();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("LX_UI_INPUT", dir.path() + "/input.txt");
  env.insert("LX_UI_ANSWERS", dir.path() + "/answers.txt");
  env.insert("LX_UI_LOG", dir.path() + "/ui.log");
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(exe, {"1"});
  ASSERT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0);
  QFile uiLog(dir.path() + "/ui.log");
  ASSERT_TRUE(uiLog.open(QIODevice::ReadOnly));
  const QString shown = QString::fromUtf8(uiLog.readAll());
  EXPECT_TRUE(shown.contains("[show] CBkekka\t2件のログ")) << shown.toStdString();
  EXPECT_TRUE(StoredHolding(0, 122).contains(",$u2015/8/8,"));
  EXPECT_TRUE(StoredHolding(0, 123).contains(",$u2015/8/8,"));
  EXPECT_EQ(StoredHolding(0, 124), Holding(125));
  const QString log = frame::test::OpLogSinceStart();
  EXPECT_TRUE(log.contains(",107001,")) << log.toStdString();
  EXPECT_TRUE(log.contains(",107999,"));
}

// The help menu top down: about, manual, the window submenu, download, the update notes, version.
TEST_F(IkkatuForms, HelpMenuItemsInTheirOrder) {
  CIkkatu program;
  TMainForm form(program);
  const QMenu* help = form.findChild<QMenu*>(QStringLiteral("N6"));
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(ui::testing::MenuItems(help),
            (QStringList{"N5 このメニューについて", "Web1 Webマニュアルを見る", "N11 起動時のウィンドウ表示",
                         "  N12 オリジナルに戻す", "  N13 終了時の状態を保存", "N29 このメニューの最新版をダウンロード",
                         "N14 このメニューの更新情報", "N7 バージョン情報"}));
}

}  // namespace
}  // namespace lx::ikkatu
