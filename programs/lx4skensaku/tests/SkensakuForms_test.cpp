// The catalogue search's windows headless on fresh roots with a small hand-made collection and index, their
// boxes and file dialogs answered by the script: the keyword search in ranked order, the full scan, the
// detail dialog of a hit, the list and detail outputs, the second search, and the read-only terminal's log;
// then the real executable started and closed through the frame.
#include <algorithm>
#include <QHeaderView>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QCheckBox>
#include <QAction>
#include <QComboBox>
#include <QProgressBar>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "C_skensaku.h"
#include <QFrame>
#include <QLabel>

#include "U_itiran.h"
#include "U_skensaku.h"
#include "U_syousai.h"
#include "windows/frame/ProgramWindow.h"
#include "menus/WebBuildList.h"
#include "platform/tests/SuiteFiles.h"
#include "store/lending/KasiRecordFormat.h"
#include "WebLinks.h"
#include "ui/Gestures.h"
#include "ui/FormScaler.h"
#include "ui/GridPainter.h"
#include "platform/tests/TestServer.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "search/tests/SearchFixture.h"
#include "search/HitRows.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"
#include "ui/tests/TestApp.h"
#include "ui/WindowChecks.h"
#include "ui/WindowPlace.h"

// The version text the program file carries.
extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.232 2016/09/02";

namespace lx::skensaku {
namespace {

using lx::testing::Crlf;
using namespace lx::ui::testing;

class SkensakuTest : public search::test::SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(10, 20, 30)));
    // Maker web off, no build check; lock mode 3 with 5 retries.
    PutLines(Data("LXBASEGYO/LXI/lsysenv.txt"), {"3,3,5,", "7,1,", "9,1,"});
    PutLines(Data("LXBASEGYO/LXI/school.txt"), {QStringLiteral("0,101"), QStringLiteral("1,みどり小学校")});
    // Terminal 3; no limits; index search at start; words cut by character class, hiragana separating.
    PutLines(Local("LX4LENV/ltanmatu.txt"),
             {"0,3,", "41,0,", "42,0,", "43,0,", "44,0,", "45,0,0,0,0,0,", "46,1,", "47,1,", "48,0,", "49,0,"});
    AddItem(1, 0, 0, QStringLiteral(",$v1,$T1図書館の本,$P青空社,$$"), QStringLiteral(",$T1図書館の本,$u20100105,$$"));
    AddItem(2, 0, 1, QStringLiteral(",$v2,$T1宇宙と図書館,$P星出版,$b440,$$"),
            QStringLiteral(",$T1宇宙と図書館,$u20110203,$$"));
    AddItem(3, 0, 2, QStringLiteral(",$v3,$T1学校の図書室,$$"), QStringLiteral(",$T1学校の図書室,$$"));
    AppendIndexLines(QStringLiteral("図書"), {QStringLiteral("1,図書館,1"), QStringLiteral("2,図書館,1"),
                                             QStringLiteral("3,図書室,1")});
    AppendIndexLines(QStringLiteral("宇宙"), {QStringLiteral("2,宇宙,1")});
    Put(Data("LXBASEDAT/Ebase"), QByteArray("\x03\0\0\0", 4));
    qputenv("LX_OPENER", "/bin/true");  // the links and downloads open no browser
  }
  void TearDown() override {
    form_.reset();
    platform::ClearTestClock();
    qunsetenv("LX_OPENER");
    SearchTest::TearDown();
  }
  // A keyword typed into the field and entered, as at the keyboard.
  static void TypeAndEnter(QLineEdit* field, const QString& text) {
    ui::testing::Type(field, text);
    ui::testing::Enter(field);
    QApplication::processEvents();
  }
  // `open` opens the modal `dialog`, and `steps` work it once its activation (which readies its fields) has
  // run, as a person acts only on a window that has come up.
  static void InActivated(QWidget* dialog, const std::function<void()>& open, const std::function<void()>& steps) {
    ui::FormEvents* events = ui::FormEvents::Of(dialog);
    const int before = events->activations();
    InDialog(dialog, open, [events, before, steps] {
      Until([&] { return events->activations() > before; });
      steps();
    });
  }
  TMainForm* Open() {
    form_ = std::make_unique<TMainForm>(program_);
    form_->show();
    QApplication::processEvents();
    return form_.get();
  }
  // Runs `inspect` on the modal dialog that opens next and closes it. The dialog is looked for until it is
  // there (an action may let events run before it opens its dialog), for at most 20 s.
  template <typename F>
  void WhenModal(F inspect) {
    auto* look = new QTimer(form_ ? static_cast<QObject*>(form_.get()) : QCoreApplication::instance());
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    look->setInterval(20);
    QObject::connect(look, &QTimer::timeout, [look, since, inspect] {
      QWidget* w = QApplication::activeModalWidget();
      if (!w && since->elapsed() < 20000) return;
      look->stop();
      look->deleteLater();
      if (!w) return;
      inspect(w);
      w->close();
    });
    look->start();
  }
  // The item of the main window's menus that carries `caption`.
  QAction* ItemCaptioned(const QString& caption) {
    for (QAction* a : form_->menuBar()->findChildren<QAction*>())
      if (a->text() == caption) return a;
    ADD_FAILURE() << "no menu item " << caption.toStdString();
    return nullptr;
  }
  QStringList Rows(const TMainForm* f) {
    QStringList r;
    for (int i = 0; i < f->LBitiran->count(); ++i) r << f->LBitiran->item(i)->text();
    return r;
  }

  CSkensaku program_;
  std::unique_ptr<TMainForm> form_;
};

TEST_F(SkensakuTest, KeywordSearchFillsTheListInRankedOrder) {
  TMainForm* f = Open();
  ASSERT_TRUE(f->started());
  EXPECT_EQ(f->Llastzn->text(), "3");
  EXPECT_EQ(program_.session.terminalNumber, 3);
  Retype(f->Ekeyword, QString());  // the last keyword selected and deleted
  ui::TestScript script;
  TypeAndEnter(f->Ekeyword, QStringLiteral("宇宙の図書館"));
  EXPECT_TRUE(script.boxes().isEmpty());
  // 宇宙 and 図書館 weigh 500 each: item 2 found by both comes first.
  const QStringList rows = Rows(f);
  ASSERT_EQ(rows.size(), 2);
  EXPECT_TRUE(rows[0].contains("000002")) << rows[0].toStdString();
  EXPECT_TRUE(rows[0].startsWith("100 ")) << rows[0].toStdString();
  EXPECT_TRUE(rows[1].contains("000001")) << rows[1].toStdString();
  EXPECT_EQ(f->Lhitnum->text(), "2");
  EXPECT_EQ(f->LBkeylist->count(), 2);
  EXPECT_TRUE(f->Psecond->isHidden());
  EXPECT_EQ(program_.memo, program_.state.itiran);

  // Registration-number order, then a word removed and the re-search: only 図書館 is left.
  ui::testing::Choose(f->CBsort, 1);
  EXPECT_TRUE(Rows(f)[0].startsWith("000001,"));
  const int i = static_cast<int>(program_.state.keyList.indexOf(QStringLiteral("宇宙")));
  ASSERT_GE(i, 0);
  ui::testing::ClickCell(f->LBkeylist, i);
  ui::testing::Click(f->Bkeydel);
  EXPECT_TRUE(f->Bsaikensaku->isVisibleTo(f));
  ui::testing::Click(f->Bsaikensaku);
  EXPECT_EQ(Rows(f).size(), 2);
  EXPECT_TRUE(f->Bsaikensaku->isHidden());

  // No hit, and no usable word.
  Retype(f->Ekeyword, QString());  // the last keyword selected and deleted
  TypeAndEnter(f->Ekeyword, QStringLiteral("恐竜"));
  Retype(f->Ekeyword, QString());  // the last keyword selected and deleted
  TypeAndEnter(f->Ekeyword, QStringLiteral("abc"));
  ASSERT_EQ(script.boxes().size(), 2);
  EXPECT_EQ(script.boxes()[0].text, QStringLiteral("一致するデータは見つかりません！"));
  EXPECT_EQ(script.boxes()[1].text, QStringLiteral("１文字の検索語を許可するか、検索語を変更して下さい！"));
}

TEST_F(SkensakuTest, FullScanAndSecondSearch) {
  TMainForm* f = Open();
  ui::testing::Click(f->RBzenbun);
  ASSERT_TRUE(f->RBzenbun->isChecked());
  Retype(f->Ekeyword, QString());  // the last keyword selected and deleted
  ui::TestScript script;
  TypeAndEnter(f->Ekeyword, QStringLiteral("図書"));
  EXPECT_TRUE(script.boxes().isEmpty());
  // Every basic record holds 図書: three hits, read from the records rather than the index.
  const QStringList rows = Rows(f);
  ASSERT_EQ(rows.size(), 3);
  EXPECT_TRUE(f->PBzenbun->isHidden());

  // The second search keeps the items whose records hold 青空社; one that keeps nothing restores the list.
  Retype(f->Ekeyword2, QString());  // the last keyword selected and deleted
  TypeAndEnter(f->Ekeyword2, QStringLiteral("青空社"));
  ASSERT_EQ(Rows(f).size(), 1);
  EXPECT_EQ(f->Lhitnum->text(), "1");
  EXPECT_FALSE(f->CBsort->isEnabled());
  Retype(f->Ekeyword2, QString());  // the last keyword selected and deleted
  TypeAndEnter(f->Ekeyword2, QStringLiteral("どこにもない"));
  EXPECT_EQ(Rows(f).size(), 3);  // the list of the search itself comes back
  EXPECT_EQ(f->Lhitnum->text(), "3");
  EXPECT_TRUE(f->CBsort->isEnabled());
  Retype(f->Ekeyword2, QString());  // the last keyword selected and deleted
  TypeAndEnter(f->Ekeyword2, QStringLiteral("星出版"));
  EXPECT_EQ(Rows(f).size(), 1);
  ui::testing::Click(f->Bsecondcan);
  EXPECT_EQ(Rows(f).size(), 3);
  EXPECT_TRUE(f->CBsort->isEnabled());
  EXPECT_TRUE(script.boxes().isEmpty());
}

TEST_F(SkensakuTest, CheckSecondKeywordLooksIntoBothRecords) {
  EXPECT_EQ(CheckSecondKeyword(2, QStringLiteral("星出版")), 0);
  EXPECT_EQ(CheckSecondKeyword(1, QStringLiteral("20100105")), 0);  // the holding record only
  EXPECT_EQ(CheckSecondKeyword(1, QStringLiteral("星出版")), -1);
  EXPECT_EQ(CheckSecondKeyword(9, QString()), -1);  // no entry
}

// Item 2 (record place 1) is lent until 10 January 2027; its lending record lies under the lending root,
// \LXBASEDAT or, at a school whose lending folders were moved, \LXBASEGYO. The other root holds a stale copy
// that says the item is free.
class LendingRootTest : public SkensakuTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LendingRootTest, DetailOfALentItemShowsItsDueDate) {
  const bool moved = GetParam();
  store::lending::KasiRecord lent;
  lent.lent = 1;
  lent.userKind = 1;
  lent.userId = 1101260001;
  lent.lendDate = 20261220;
  lent.dueDate = 20270110;
  QByteArray file(store::lending::kKasiRecordsCreated * store::lending::kKasiRecordSize, '\0');
  const QByteArray free = file;
  file.replace(store::lending::kKasiRecordSize, store::lending::kKasiRecordSize, store::lending::EncodeKasiRecord(lent));
  Put(Data(moved ? "LXBASEGYO/KASIDASI/KASI_0" : "LXBASEDAT/KASIDASI/KASI_0"), file);
  Put(Data(moved ? "LXBASEDAT/KASIDASI/KASI_0" : "LXBASEGYO/KASIDASI/KASI_0"), free);
  if (moved) Put(Data("LXBASEGYO/kasi_dir_idou.txt"), QByteArray());
  TMainForm* f = Open();
  Retype(f->Ekeyword, QString());  // the last keyword selected and deleted
  TypeAndEnter(f->Ekeyword, QStringLiteral("宇宙の図書館"));
  bool seen = false;
  WhenModal([&](QWidget* w) {
    auto* d = qobject_cast<TSyousaiDialog*>(w);
    ASSERT_NE(d, nullptr);
    seen = true;
    EXPECT_EQ(d->Lznum->text(), "2");
    EXPECT_EQ(d->CBkasidasi->currentText(), QStringLiteral("貸出中"));
    EXPECT_EQ(d->Lhenkigen->text(), QStringLiteral("2027年01月10日"));
  });
  ui::testing::ClickCell(f->LBitiran, 0);
  EXPECT_TRUE(seen);
}

INSTANTIATE_TEST_SUITE_P(BothLendingRoots, LendingRootTest, ::testing::Bool());

TEST_F(SkensakuTest, ClickedHitOpensTheDetailDialog) {
  TMainForm* f = Open();
  Retype(f->Ekeyword, QString());  // the last keyword selected and deleted
  TypeAndEnter(f->Ekeyword, QStringLiteral("宇宙の図書館"));
  bool seen = false;
  WhenModal([&](QWidget* w) {
    auto* d = qobject_cast<TSyousaiDialog*>(w);
    ASSERT_NE(d, nullptr);
    seen = true;
    EXPECT_EQ(d->Field("EbookN"), QStringLiteral("宇宙と図書館"));
    EXPECT_EQ(d->Field("EpubN"), QStringLiteral("星出版"));
    EXPECT_EQ(d->Lznum->text(), "2");
    EXPECT_EQ(d->Lsentory->text(), "1");
    EXPECT_EQ(d->Lkeyword->text(), QStringLiteral("宇宙の図書館"));
    EXPECT_EQ(d->CBkasidasi->currentText(), QStringLiteral("利用可"));  // no lending file
    EXPECT_EQ(d->PCbase->currentIndex(), 0);
    // A number typed into its fields (the registration number among them) and Enter press none of its buttons.
    const QStringList pressed = ui::testing::ButtonsPressedByFieldEnter(d);
    EXPECT_TRUE(pressed.isEmpty()) << pressed.join(' ').toStdString();
  });
  ui::testing::ClickCell(f->LBitiran, 0);
  EXPECT_TRUE(seen);

  // A single hit opens at once.
  seen = false;
  WhenModal([&](QWidget* w) {
    seen = true;
    EXPECT_EQ(qobject_cast<TSyousaiDialog*>(w)->Lznum->text(), "2");
  });
  Retype(f->Ekeyword, QString());  // the last keyword selected and deleted
  ui::TestScript script;
  TypeAndEnter(f->Ekeyword, QStringLiteral("宇宙"));
  EXPECT_TRUE(seen);
  EXPECT_EQ(program_.singleHit, 2);
}

TEST_F(SkensakuTest, DetailDialogNumberModeAndDueDate) {
  TMainForm* f = Open();
  TSyousaiDialog* d = f->syousai();
  // The look-up by number from its menu item: a number scanned into the dialog's field shows its item; an
  // unknown one clears the field and the details.
  InActivated(d, [&] { ChooseMenu(Child<QAction>(f, "N2")); }, [&] {
    EXPECT_TRUE(d->Etourokubangou->isVisible());
    Scan(d->Etourokubangou, "3");
    EXPECT_EQ(d->Field("EbookN"), QStringLiteral("学校の図書室"));
    Retype(d->Etourokubangou, "77");
    Enter(d->Etourokubangou);
    EXPECT_TRUE(d->Etourokubangou->text().isEmpty());
    EXPECT_TRUE(d->Field("EbookN").isEmpty());
  });
  EXPECT_EQ(DueDateText(20141128), QStringLiteral("2014年11月28日"));
  search::RegistrationNumberFormat fmt;
  fmt.digits = 10;
  fmt.pairs[4] = 3;
  fmt.pairs[5] = 6;
  EXPECT_EQ(TypedMaterialNumber("1234567890", fmt), 345678);
  fmt.digits = 8;
  EXPECT_EQ(TypedMaterialNumber("1234567890", fmt), 567890);
  EXPECT_EQ(TypedMaterialNumber("12", fmt), 12);
  EXPECT_EQ(TypedMaterialNumber("x", fmt), 0);
}

TEST_F(SkensakuTest, ListExportWrittenByteForByte) {
  TMainForm* f = Open();
  TItiranDialog* l = f->itiran();
  // The result list's hints: the count, the grid, the sort choice, the export.
  EXPECT_TRUE(l->Lhitnum->toolTip().startsWith(QStringLiteral("現在のヒットデータ数です。")));
  EXPECT_TRUE(l->SGitiran->toolTip().startsWith(QStringLiteral("ヒットしている資料の一覧です。")));
  EXPECT_TRUE(l->RBds->toolTip().startsWith(QStringLiteral("一覧データの並べ替え")));
  EXPECT_EQ(l->Bfile->toolTip(), QStringLiteral("一覧をファイル出力します。"));
  // The panels by their names: the sort choice, and the main window's explanation, words and narrowing.
  QFrame* sort = l->findChild<QFrame*>(QStringLiteral("Psort"));
  ASSERT_NE(sort, nullptr);
  EXPECT_EQ(sort->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("ソート："));
  EXPECT_TRUE(sort->isAncestorOf(l->RBas) && sort->isAncestorOf(l->RBds));
  QFrame* narrowing = f->findChild<QFrame*>(QStringLiteral("Psiborikomi"));
  ASSERT_NE(narrowing, nullptr);
  for (QWidget* w : std::initializer_list<QWidget*>{f->Lsetumei1, f->LBkeylist, f->Bkeydel, f->EpubN, f->EpubY, f->RBikou, f->Bkensaku2})
    EXPECT_TRUE(narrowing->isAncestorOf(w)) << w->objectName().toStdString();
  QList<QStringList> rows = {
      {"0001", "000001", QStringLiteral("図書館の本"), "", QStringLiteral("山田"), "010", "2010", "2010/01/05"},
      {"0002", "000002", QStringLiteral("宇宙,星と\"月\""), QStringLiteral("科学"), "", "440", "2011", ""},
  };
  for (QStringList& r : rows)
    while (r.size() < 15) r.append(QString());
  l->SetRows(rows);
  l->Lkeyword->setText(QStringLiteral("宇宙"));
  const QString out = roots_->base() + "/list.csv";
  ui::TestScript script;
  script.PushPath(out);
  l->show();
  QApplication::processEvents();
  Click(Child(l, "Bfile"));
  ASSERT_EQ(script.dialogs().size(), 1);
  EXPECT_EQ(script.dialogs()[0].title, QStringLiteral("一覧の保存"));
  // The proposed name carries the request stamp of now.
  EXPECT_EQ(script.dialogs()[0].fileName, QStringLiteral("書誌検索結果一覧263620620"));  // 21 December, 10:20
  EXPECT_EQ(MakeRequestStamp(QDateTime(QDate(2014, 3, 5), QTime(9, 30)), 1), QStringLiteral("140670570Q"));
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].text, out + QStringLiteral(" に保存しました。"));
  // The file people open: a title holding a comma or quotes is quoted.
  EXPECT_EQ(Get(out), Crlf({QStringLiteral("書誌検索結果一覧：,宇宙,2026/12/21"),
                            QStringLiteral("番号,登録番号,タイトル,シリーズ,著者,分類番号,出版年,受入年月日"),
                            QStringLiteral("0001,000001,図書館の本,,山田,010,2010,2010/01/05"),
                            QStringLiteral("0002,000002,\"宇宙,星と\"\"月\"\"\",科学,,440,2011,")}));

  // The print data as the print workbook reads it: no header, the fields as they stand.
  QDir().mkpath(Local("LX4FPTMP"));
  Click(Child(l, "CBpre"));
  ASSERT_TRUE(l->CBpre->isChecked());
  script.Clear();
  Click(Child(l, "Bprint"));
  EXPECT_EQ(Get(Local("LX4FPTMP/syosikensakudata.$$$")),
            Crlf({QStringLiteral("0,1,宇宙,2026/12/21"), QStringLiteral("0001,000001,図書館の本,,山田,010,2010,2010/01/05"),
                  QStringLiteral("0002,000002,宇宙,星と\"月\",科学,,440,2011,")}));
  // Printed by the suite itself: its preview, no macro note.
  ASSERT_GE(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].caption, QStringLiteral("印刷プレビュー"));
  // Both outputs logged with "<mode>/<file>".
  const QByteArray log = Get(Data("LXBASEGYO/LXLGS/20261221.log"));
  EXPECT_TRUE(log.contains(platform::ToCp932(QStringLiteral("検索一覧出力,102006,0/") + out)));
  EXPECT_TRUE(log.contains(platform::ToCp932(QStringLiteral("検索一覧出力,102006,1/C:\\LX4FPTMP\\syosikensakudata.$$$"))));

  // An empty grid gives the first lines only; a missing folder is a failure, not logged.
  ListOutput empty;
  EXPECT_EQ(SearchListLines(0, empty).size(), 2);
  EXPECT_EQ(SearchListLines(1, empty).size(), 1);
  EXPECT_EQ(OutputSearchList(program_.session, 0, roots_->base() + "/none/x.csv", empty), -1);
}

TEST_F(SkensakuTest, DetailExportMasksBlanks) {
  DetailOutput d;
  d.searchText = QStringLiteral("宇宙");
  d.materialNumber = "2";
  d.place = "1";
  d.date = "2026/12/21";
  d.basicText = QStringLiteral("0000/0001,$T1宇宙 と　図書館,$P星,$b9130,$$\r\n");
  d.holdingText = QStringLiteral("0000/0001,$u20110203,$$\r\n");
  EXPECT_EQ(SearchDetailLines(0, d),
            (QStringList{QStringLiteral("書誌検索結果詳細：,2026/12/21"), QStringLiteral("検索情報：,宇宙,2,1"),
                         QStringLiteral("00,00/0001"), QStringLiteral("$T,1宇宙_と＿図書館"), QStringLiteral("$b,9130"),
                         QStringLiteral("00,00/0001"), QStringLiteral("$u,20110203")}));
  const QStringList print = SearchDetailLines(1, d);
  EXPECT_EQ(print.first(), QStringLiteral("1,0,2,1,2026/12/21"));
  EXPECT_EQ(print.size(), 6);  // "$P星" is shorter than 6 units
  const QString out = roots_->base() + "/detail.csv";
  ASSERT_EQ(OutputSearchDetail(program_.session, 0, out, d), 0);
  EXPECT_EQ(Get(out), Crlf(SearchDetailLines(0, d)));
}

TEST_F(SkensakuTest, ReadOnlyTerminalLogsInItsOwnFolder) {
  Put(Local("LX4LENV/readonly.txt"), "1\r\n");
  QDir().mkpath(Local("LX4LGS"));
  TMainForm* f = Open();
  ASSERT_TRUE(f->started());
  EXPECT_TRUE(program_.session.readOnly);
  f->close();
  QApplication::processEvents();
  const QString own = platform::FromCp932(Get(Local("LX4LGS/20261221.log")));
  EXPECT_TRUE(own.contains(QStringLiteral(",102,起動,102001,－,"))) << own.toStdString();
  EXPECT_TRUE(own.contains(QStringLiteral(",102,終了,102999,－,"))) << own.toStdString();
  EXPECT_FALSE(QFile::exists(Data("LXBASEGYO/LXLGS/20261221.log")));
  // No lock file was taken for the launch record.
  EXPECT_FALSE(QFile::exists(Data("LXBASEGYO/HAITA/kidoumenu_H.txt")));
}

TEST_F(SkensakuTest, LimitsSwitchesAndSavingTheSettings) {
  TMainForm* f = Open();
  EXPECT_EQ(f->Lmaxhit->text(), "--");
  // The match-rate limit of 100: only item 2 (found by both words) stays, the count shows both.
  ChooseMenu(f->ittidoItems[0]);
  EXPECT_EQ(f->Littido->text(), "100");
  Retype(Child(f, "Ekeyword"), QStringLiteral("宇宙の図書館"));
  bool opened = false;
  WhenModal([&](QWidget*) { opened = true; });
  ui::TestScript script;
  Click(Child(f, "Bkeywordenter"));
  EXPECT_EQ(f->Lhitnum->text(), "1(2)");
  EXPECT_TRUE(opened);  // the single row left opens at once
  ChooseMenu(f->maxHitItems[0]);
  EXPECT_EQ(f->Lmaxhit->text(), "50");
  EXPECT_EQ(program_.state.switches.maxHits, 50);
  // A switch from its menu item: the cell, the caption and the mode line follow.
  QAction* mono = f->SwitchItem(SearchSwitch::OneCharWords);
  ChooseMenu(mono);
  EXPECT_TRUE(program_.state.switches.oneCharWords);
  EXPECT_EQ(program_.settings.cell(48, 1), "1");
  EXPECT_EQ(mono->text(), QStringLiteral("1語の検索キー 有効"));
  // Choosing the full scan resets the switches to the mode's basic values and makes it the start mode.
  Click(f->RBzenbun);
  EXPECT_FALSE(program_.state.switches.oneCharWords);
  EXPECT_TRUE(f->N32->isChecked());
  EXPECT_EQ(program_.settings.cell(43, 1), "1");
  // Each mode explains itself, also when a start-mode item changes the mode.
  EXPECT_TRUE(f->Lsetumei1->text().startsWith(QStringLiteral("この検索では、検索のためのインデックスは不要ですが")));
  ChooseMenu(f->N30);
  EXPECT_TRUE(f->Lsetumei1->text().startsWith(QStringLiteral("探したい資料の「タイトル、著者、内容などの一部」")));
  EXPECT_EQ(f->Lsetumei2->text(), QStringLiteral("検索動作の詳細を調整する場合は、＜検索詳細モード設定＞をクリックして下さい。"));
  ChooseMenu(f->N32);
  EXPECT_TRUE(f->Lsetumei1->text().startsWith(QStringLiteral("この検索では、検索のためのインデックスは不要ですが")));
  EXPECT_TRUE(f->LBkeylist->toolTip().startsWith(QStringLiteral("「検索キー」に入力した文から")));
  EXPECT_TRUE(f->Bkensaku2->toolTip().startsWith(QStringLiteral("基本検索を実行後に条件を変更した場合は")));
  QAction* excel = f->findChild<QAction*>(QStringLiteral("Excel1"));
  ASSERT_NE(excel, nullptr);
  EXPECT_EQ(excel->text(), QStringLiteral("Excelの設定について"));
  EXPECT_FALSE(excel->isVisible());
  for (const char* name : {"N10", "N46", "N29", "N26"}) {
    const QAction* a = f->findChild<QAction*>(QLatin1String(name));
    ASSERT_NE(a, nullptr) << name;
    EXPECT_FALSE(a->toolTip().isEmpty()) << name;
  }

  QDir().mkpath(Data("LXBASEGYO/HAITA"));
  ChooseMenu(Child<QAction>(f, "N21"));
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].text, QStringLiteral("更新しました。"));
  const QString saved = platform::FromCp932(Get(Local("LX4LENV/ltanmatu.txt")));
  EXPECT_TRUE(saved.contains(QStringLiteral("\r\n41,50,"))) << saved.toStdString();
  EXPECT_TRUE(saved.contains(QStringLiteral("\r\n42,100,"))) << saved.toStdString();
  EXPECT_TRUE(saved.contains(QStringLiteral("\r\n43,1,"))) << saved.toStdString();
}

TEST_F(SkensakuTest, MissingSettingsFileGivesTheDefaultsInTheGrid) {
  QFile::remove(Local("LX4LENV/ltanmatu.txt"));
  TMainForm* f = Open();
  EXPECT_EQ(program_.settings.cell(43, 1), "0");
  EXPECT_TRUE(f->Lkenmode->text().startsWith(QStringLiteral("ｲﾝﾃﾞｯｸｽ検索"))) << f->Lkenmode->text().toStdString();
  EXPECT_FALSE(QFile::exists(Local("LX4LENV/ltanmatu.txt")));  // reading creates no file
}

TEST_F(SkensakuTest, SecondSearchOfferedFromElevenHits) {
  for (int c : {10, 11}) {
    program_.state.itiran.clear();
    for (int i = 1; i <= c; ++i) program_.state.itiran << QStringLiteral(" 50 ,%1,題").arg(i, 6, 10, QLatin1Char('0'));
    SearchOutcome o;
    ShowResultOutcome(program_, c, 0, o);
    EXPECT_EQ(o.offerSecond, c > 10) << c;
    EXPECT_EQ(o.singleHit, 0);
    EXPECT_EQ(program_.memo.size(), c);
  }
  // A single row opens its item in every order; the title order keeps the number last.
  for (const auto& [order, row] : QList<QPair<int, QString>>{{0, " 50 ,000002,題"}, {1, "000002, 50 ,題"},
                                                             {2, "題　　　　　　　　　　　　　, 50 ,000002"}}) {
    program_.state.itiran = {row};
    SearchOutcome o;
    ShowResultOutcome(program_, 1, order, o);
    EXPECT_EQ(o.singleHit, 2) << order;
  }
  SearchOutcome none;
  ShowResultOutcome(program_, 0, 0, none);
  EXPECT_EQ(none.message, QStringLiteral("一致するデータは見つかりません！"));
}

TEST_F(SkensakuTest, DetailDialogCallsTheRegistrationProgram) {
  TMainForm* f = Open();
  TSyousaiDialog* d = f->syousai();
  ASSERT_EQ(d->ShowItem(2, QStringLiteral("宇宙")), 0);
  EXPECT_TRUE(d->Bdelsyosi->isHidden());  // the record has a title
  EXPECT_FALSE(d->Bnii->isEnabled());     // and no ISBN
  d->show();  // as a hit opens it (without its modal loop)
  QApplication::processEvents();
  Click(Child(d, "Bhenkou"));  // no registration program in the program folder: the dialog still empties and closes
  EXPECT_FALSE(d->isVisible());
  EXPECT_TRUE(d->Lznum->text().isEmpty());
  const QString log = platform::FromCp932(Get(Data("LXBASEGYO/LXLGS/20261221.log")));
  EXPECT_TRUE(log.contains(QStringLiteral(",102,書誌登録コール,102012,2_s,"))) << log.toStdString();
  ui::TestScript script;
  // The deletion button shows only for a record without a title: its guard is called directly here.
  d->BdelsyosiClick();
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].text, QStringLiteral("登録番号を確認して下さい！"));
  EXPECT_EQ(WebCatAddress("978-4-00-000000-0"),
            QStringLiteral("http://webcatplus.nii.ac.jp/webcatplus/details/book/isbn/978-4-00-000000-0.html"));
}

TEST_F(SkensakuTest, ReadOnlyTerminalWithoutItsLogFolderWritesNoLog) {
  Put(Local("LX4LENV/readonly.txt"), "1\r\n");
  TMainForm* f = Open();
  EXPECT_TRUE(f->started());
  f->close();
  EXPECT_FALSE(QFile::exists(Local("LX4LGS")));
  EXPECT_FALSE(QFile::exists(Data("LXBASEGYO/LXLGS/20261221.log")));
}

TEST_F(SkensakuTest, DialogWindowStatesWhenRemembering) {
  // The detail dialog's state file turns remembering on; the list dialog then writes its own at closing.
  PutLines(Local("LX4LENV/LXZ/lxz_skensaku_3.txt"), {"700", "500", "10", "20"});
  TMainForm* f = Open();
  EXPECT_TRUE(program_.rememberWindows);
  bool opened = false;
  WhenModal([&](QWidget*) { opened = true; });
  Click(Child(f, "Bitiran"));
  EXPECT_TRUE(opened);
  EXPECT_EQ(GetLines(Local("LX4LENV/LXZ/lxz_skensaku_2.txt")).size(), 4);
  // "オリジナルに戻す" deletes every state file and stops remembering: no dialog writes its file again.
  ui::TestScript script;
  ChooseMenu(ItemCaptioned(QStringLiteral("オリジナルに戻す")));
  EXPECT_FALSE(program_.rememberWindows);
  opened = false;
  WhenModal([&](QWidget*) { opened = true; });
  Click(Child(f, "Bitiran"));
  EXPECT_TRUE(opened);
  EXPECT_FALSE(QFile::exists(Local("LX4LENV/LXZ/lxz_skensaku_2.txt")));
  EXPECT_FALSE(QFile::exists(Local("LX4LENV/LXZ/lxz_skensaku_3.txt")));
}

TEST_F(SkensakuTest, ARowGetsItsTitleWhenItComesIntoView) {
  // 300 hits over five holding files: the list holds every row at once, and a row reads its title when it is
  // scrolled to; the rows below the first page wait for theirs.
  QStringList lines;
  for (int n = 10; n < 310; ++n) {
    AddItem(n, n % 5, n / 5, QStringLiteral(",$v%1,$T1星座図鑑%1,$$").arg(n), QStringLiteral(",$T1星座図鑑%1,$$").arg(n));
    lines.append(QStringLiteral("%1,星座図鑑,1").arg(n));
  }
  AppendIndexLines(QStringLiteral("星座"), lines);
  TMainForm* f = Open();
  ui::testing::Choose(f->CBsort, 1);
  Retype(f->Ekeyword, QString());
  TypeAndEnter(f->Ekeyword, QStringLiteral("星座図鑑"));
  ASSERT_EQ(f->LBitiran->count(), 300);
  EXPECT_EQ(f->Lhitnum->text(), "300");
  EXPECT_EQ(f->LBitiran->item(0)->text(), QStringLiteral("000010,100 ,星座図鑑10"));
  EXPECT_EQ(f->LBitiran->item(299)->text(), QStringLiteral("000309,100 ,"));
  EXPECT_TRUE(program_.state.hits.title[299].isEmpty());
  // To the end of the list with the keyboard.
  f->LBitiran->setFocus();
  Key(f->LBitiran, Qt::Key_End);
  QApplication::processEvents();
  EXPECT_EQ(f->LBitiran->item(299)->text(), QStringLiteral("000309,100 ,星座図鑑309"));
  EXPECT_TRUE(program_.state.hits.title[150].isEmpty());
  // The order by title reads every title.
  ui::testing::Choose(f->CBsort, 2);
  EXPECT_EQ(f->LBitiran->item(0)->text().left(5), QStringLiteral("星座図鑑1"));
  EXPECT_FALSE(program_.state.hits.title[150].isEmpty());
}

TEST_F(SkensakuTest, PublisherNarrowingOfTheKeywordSearch) {
  TMainForm* f = Open();
  Retype(Child(f, "EpubN"), QStringLiteral("星出版"));
  Retype(Child(f, "Ekeyword"), QStringLiteral("図書館"));
  bool opened = false;
  WhenModal([&](QWidget*) { opened = true; });
  Enter(f->Ekeyword);
  EXPECT_TRUE(opened);  // only item 2 is of that publisher: it opens at once
  EXPECT_EQ(program_.singleHit, 2);
  Click(Child(f, "Bpubncan"));
  EXPECT_TRUE(f->EpubN->text().isEmpty());
  // The year is typed past the input method.
  EXPECT_FALSE(f->EpubY->testAttribute(Qt::WA_InputMethodEnabled));
  Retype(Child(f, "EpubY"), "2000");
  Click(Child(f, "Bpubycan"));
  EXPECT_TRUE(f->EpubY->text().isEmpty());
  EXPECT_FALSE(f->RBizen->isChecked() || f->RBitti->isChecked() || f->RBikou->isChecked());
  Click(Child(f, "Bkeywordenter"));
  EXPECT_EQ(f->LBitiran->count(), 2);
  Click(Child(f, "Bimemode"));
  EXPECT_EQ(f->Bimemode->text(), QStringLiteral("日本語モード変更・現在はOFF"));
}

TEST_F(SkensakuTest, ResultListRowsOpenTheirItems) {
  PutLines(Data("LXBASEGYO/aozora.txt"), {QStringLiteral("宇宙と図書館,誰か,12,34")});
  TMainForm* f = Open();
  Retype(f->Ekeyword, QString());  // the last keyword selected and deleted
  TypeAndEnter(f->Ekeyword, QStringLiteral("宇宙の図書館"));
  QList<QStringList> rows;
  search::FillResultList(program_.state.itiran, 0, 0, rows);
  TItiranDialog* l = f->itiran();
  l->SetRows(rows);
  ASSERT_EQ(l->SGitiran->rowCount(), 1010);  // the list's rows, the two hits at the top
  EXPECT_EQ(l->SGitiran->item(0, 1)->text(), "000002");
  bool opened = false;
  WhenModal([&](QWidget* w) {
    opened = true;
    auto* d = qobject_cast<TSyousaiDialog*>(w);
    EXPECT_EQ(d->Field("EbookN"), QStringLiteral("宇宙と図書館"));
    EXPECT_EQ(d->Lznum->text(), "2");
    EXPECT_EQ(d->Lsentory->text(), "1");
    EXPECT_EQ(d->CBaozora->count(), 1);  // the free e-text choices of the row's title
  });
  l->show();
  QApplication::processEvents();
  ClickCell(Child<QTableWidget>(l, "SGitiran"), 0, 1);
  EXPECT_TRUE(opened);
  ui::TestScript script;
  // A click on an empty row below the last hit gives the read message and opens nothing.
  opened = false;
  ClickCell(Child<QTableWidget>(l, "SGitiran"), 5, 1);
  EXPECT_FALSE(opened);
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].text, QStringLiteral("指定の書誌エントリーから書誌データをリードできませんでした！"));
  EXPECT_EQ(l->Output().rows.size(), 2);  // the output and the sort see the hits only
  // The window made larger: the columns and rows follow it (the scaling's widths for columns 0 to 11).
  l->resize(907 * 3 / 2, 560 * 2);
  auto* scaler = Child<ui::FormScaler>(l, "ResizeKit1");
  scaler->FinishResize();
  const double x = scaler->horizontal();
  ASSERT_GT(x, 1.3);
  EXPECT_EQ(l->SGitiran->columnWidth(1), int(55 * x));
  EXPECT_EQ(l->SGitiran->columnWidth(7), int(72 * x));
  EXPECT_EQ(l->SGitiran->columnWidth(12), int(32 * x));  // its design width
  EXPECT_EQ(l->SGitiran->verticalHeader()->defaultSectionSize(), int(20 * scaler->vertical()));
  // Sorted by title one way and then the other.
  Click(Child(l, "L2"));
  const QString first = l->SGitiran->item(0, 1)->text();
  Click(Child(l, "RBds"));
  ASSERT_TRUE(l->RBds->isChecked());
  Click(Child(l, "L2"));
  EXPECT_EQ(l->SGitiran->item(1, 1)->text(), first);
  EXPECT_NE(l->SGitiran->item(0, 1)->text(), first);
}

TEST_F(SkensakuTest, ReadOnlyTerminalRefusesWritingFunctions) {
  Put(Local("LX4LENV/readonly.txt"), "1\r\n");
  QDir().mkpath(Local("LX4LGS"));
  const QByteArray before = Get(Local("LX4LENV/ltanmatu.txt"));
  TMainForm* f = Open();
  ui::TestScript script;
  ChooseMenu(f->maxHitItems[1]);
  for (const char* item : {"N21", "N10", "N35"}) ChooseMenu(Child<QAction>(f, item));
  // The detail-mode panel's save button refuses as its menu item does.
  Click(Child(f, "Label17"));
  Click(Child(f, "Bsavemode"));
  ASSERT_EQ(script.boxes().size(), 4);
  for (const ui::ShownBox& b : script.boxes()) EXPECT_EQ(b.text, kReadOnlyRefusal);
  EXPECT_EQ(Get(Local("LX4LENV/ltanmatu.txt")), before);
  EXPECT_FALSE(QFile::exists(Data("LXBASEGYO/HAITA/ltanmatu_H.txt")));
}

TEST_F(SkensakuTest, ClassificationSearch) {
  TMainForm* f = Open();
  const QSize size = f->size();
  ChooseMenu(Child<QAction>(f, "N40"));
  EXPECT_TRUE(f->Pbunrui->isVisible());
  // The mode stands in the basic search panel's place: the window keeps its size, and the keys go into the
  // classification number's field, also once a dialog has closed.
  EXPECT_TRUE(f->Pkey->isHidden());
  EXPECT_EQ(f->size(), size);
  Retype(Child(f, "Ebunrui"), QStringLiteral("４４０"));
  bool opened = false;
  WhenModal([&](QWidget* w) {
    opened = true;
    EXPECT_EQ(qobject_cast<TSyousaiDialog*>(w)->Lznum->text(), "2");
  });
  Click(Child(f, "Bbunruienter"));
  EXPECT_TRUE(opened);
  EXPECT_EQ(f->Lhitnum->text(), "1");
  EXPECT_TRUE(RunUntil([&] { return f->Ebunrui->hasFocus(); }, 2000));
  ChooseMenu(Child<QAction>(f, "N40"));  // a second time: back to the keyword mode with an empty query
  EXPECT_TRUE(f->Pbunrui->isHidden());
  EXPECT_TRUE(f->Pkey->isVisible());
  EXPECT_EQ(f->LBitiran->count(), 0);
  EXPECT_EQ(f->Lhitnum->text(), "0");
}

TEST_F(SkensakuTest, ProgramStartsAndClosesThroughTheFrame) {
  Put(Local("LX4LENV/readonly.txt"), "1\r\n");
  QDir().mkpath(Local("LX4LGS"));
  platform::ClearTestClock();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("LX_SCREENSHOT", roots_->base() + "/shot.png");
  env.insert("LX_UI_ANSWERS", roots_->base() + "/answers.txt");
  QProcess p;
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(roots_->base());
  p.start(qEnvironmentVariable("LX_TEST_BIN_DIR") + "/lx4skensaku", {"1"});
  ASSERT_TRUE(p.waitForStarted(10000));
  ASSERT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.exitCode(), 0);
  EXPECT_TRUE(QFile::exists(roots_->base() + "/shot.png"));
  const QString day = platform::Today().toString("yyyyMMdd");
  const QString own = platform::FromCp932(Get(Local("LX4LGS/" + day + ".log")));
  EXPECT_TRUE(own.contains(QStringLiteral("起動,102001"))) << own.toStdString();
  EXPECT_TRUE(own.contains(QStringLiteral("終了,102999"))) << own.toStdString();
}

}  // namespace
}  // namespace lx::skensaku

namespace lx::skensaku {
namespace {

TEST(SkensakuWebLinks, AuthorityAddressIsTheTermInEucJpByteByByte) {
  const QString base = QStringLiteral("http://127.0.0.1/");
  EXPECT_EQ(AuthoritySearchAddress(base, QStringLiteral("夏目漱石")),
            base + QStringLiteral("auth/ndla/?qw=%b2%c6%cc%dc%de%fb%c0%d0&g=all"));
  EXPECT_EQ(AuthoritySearchAddress(base, QStringLiteral("abc")), base + QStringLiteral("auth/ndla/?qw=%61%62%63&g=all"));
  EXPECT_TRUE(AuthoritySearchAddress(base, QString()).isEmpty());
  // 101 bytes: the last character would be cut in half, so it goes whole.
  const QString address = AuthoritySearchAddress(base, QStringLiteral("a") + QString(50, QChar(0x732B)));
  EXPECT_EQ(address.count(QLatin1Char('%')), 99);
  EXPECT_TRUE(address.endsWith(QStringLiteral("%c7%ad&g=all")));
  EXPECT_EQ(SubjectAuthorityTerm(QStringLiteral("日本文学/小説")), QStringLiteral("日本文学"));
  EXPECT_EQ(SubjectAuthorityTerm(QStringLiteral("日本--歴史")), QStringLiteral("日本"));
  EXPECT_EQ(SubjectAuthorityTerm(QStringLiteral("猫")), QStringLiteral("猫"));
}

TEST(SkensakuWebLinks, FreeETextChoicesAndTheirCardPage) {
  const QStringList list = {QStringLiteral("吾輩は猫である,夏目漱石,148,789"), QStringLiteral("こころ,吾輩は猫で,148,773"),
                            QStringLiteral("吾輩は猫,夏目,1,2"), QStringLiteral("坊っちゃん,吾輩は猫,148,752"),
                            QStringLiteral("吾輩は猫である,三つだけ,1")};
  EXPECT_EQ(AozoraChoices(list, QStringLiteral("吾輩は猫である")), list.mid(0, 3));
  EXPECT_TRUE(AozoraChoices(list, QStringLiteral(" 吾輩")).isEmpty());  // an empty short form never matches
  EXPECT_TRUE(AozoraChoices(list, QString()).isEmpty());
  qputenv("LX_WEB_AOZORA", "http://127.0.0.1/");
  EXPECT_EQ(AozoraCardAddress(list[0]), QStringLiteral("http://127.0.0.1/cards/000148/card789.html"));
  EXPECT_EQ(AozoraCardAddress(list[4]), QString());
  EXPECT_EQ(AozoraCardAddress(QStringLiteral("x,y,../1,2")), QStringLiteral("http://127.0.0.1/cards/00..%2F1/card2.html"));
  qunsetenv("LX_WEB_AOZORA");
}

// The print workbook comes from the maker's site like every other maker address, also when nothing is set.
TEST(SkensakuWebLinks, PrintWorkbookFromTheMakerSite) {
  qunsetenv("LX_MAKER_WEB_BASE");
  EXPECT_EQ(PrintTemplateAddress(1), menus::kDefaultMakerWebBase + QStringLiteral("download/LX4fpsyosiken.ods"));
  qputenv("LX_MAKER_WEB_BASE", "http://127.0.0.1:9/base");
  EXPECT_EQ(PrintTemplateAddress(0), QStringLiteral("http://127.0.0.1:9/base/download/LX4fpsyosiken.xls"));
  qunsetenv("LX_MAKER_WEB_BASE");
}

TEST_F(SkensakuTest, DetailDialogLinksAndTheNumberPanel) {
  PutLines(Data("LXBASEGYO/aozora.txt"), {QStringLiteral("宇宙と図書館,誰か,12,34"), QStringLiteral("別の本,誰か,1,2")});
  qputenv("LX_WEB_NDLAUTH", "http://127.0.0.1/");
  TMainForm* f = Open();
  TSyousaiDialog* d = f->syousai();
  ASSERT_EQ(d->ShowItem(2, QStringLiteral("宇宙")), 0);
  ASSERT_EQ(d->CBaozora->count(), 1);
  EXPECT_TRUE(d->CBaozora->isEnabled());
  d->show();
  QApplication::processEvents();
  auto* aozora = Child<QComboBox>(d, "CBaozora");
  ChoosePageOf(aozora);
  Choose(aozora, 0);
  EXPECT_TRUE(d->openedAddress.endsWith(QStringLiteral("cards/000012/card34.html")));
  QWidget* author = Child(d, "Btenkyo1");
  ChoosePageOf(author);
  Click(author);  // no author: nothing opens
  EXPECT_TRUE(d->openedAddress.endsWith(QStringLiteral("card34.html")));
  ASSERT_EQ(d->ShowItem(3, QStringLiteral("学校")), 0);
  EXPECT_EQ(d->CBaozora->count(), 0);
  EXPECT_FALSE(d->CBaozora->isEnabled());
  // Number mode: the small button hides and shows the panel; "再指定" empties the fields and the number.
  d->close();
  ASSERT_TRUE(Activate(f));  // the main window in front again
  InActivated(d, [&] { ChooseMenu(Child<QAction>(f, "N2")); }, [&] {
    EXPECT_TRUE(d->Bsmall->isVisible());
    Click(Child(d, "Bsmall"));
    EXPECT_FALSE(d->Pbangou->isVisible());
    EXPECT_EQ(d->Bsmall->text(), QStringLiteral("□"));
    Click(Child(d, "Bsmall"));
    EXPECT_TRUE(d->Pbangou->isVisible());
    Scan(Child(d, "Etourokubangou"), "2");
    EXPECT_EQ(d->Lznum->text(), "2");
    Click(Child(d, "Lbangoureset"));
    EXPECT_TRUE(d->Lznum->text().isEmpty());
    EXPECT_TRUE(d->Etourokubangou->text().isEmpty());
    d->close();
  });
  EXPECT_FALSE(d->Bsmall->isVisibleTo(d));
  qunsetenv("LX_WEB_NDLAUTH");
}

}  // namespace
}  // namespace lx::skensaku

namespace lx::skensaku {
namespace {

TEST_F(SkensakuTest, DetailModePanelPresetsAndTheFurtherMenuItems) {
  QDir().mkpath(Data("LXBASEGYO/HAITA"));
  TMainForm* f = Open();
  ui::TestScript script;
  EXPECT_FALSE(f->Pkensakumode->isVisible());
  Click(Child(f, "Label17"));
  EXPECT_TRUE(f->Pkensakumode->isVisible());
  // It opens as a window of its own in front, over none of the window's controls, and leaves the search key
  // field free; dragged elsewhere, it opens there again.
  EXPECT_TRUE(f->Pkensakumode->isWindow());
  EXPECT_TRUE(ui::PanelsOver(*f).isEmpty()) << ui::PanelsOver(*f).join(QLatin1Char('\n')).toStdString();
  const QRect keyField(f->Ekeyword->mapToGlobal(QPoint()), f->Ekeyword->size());
  EXPECT_FALSE(f->Pkensakumode->frameGeometry().intersects(keyField));
  f->Pkensakumode->move(f->Pkensakumode->pos() + QPoint(30, 20));
  const QPoint dragged = f->Pkensakumode->pos();
  Click(Child(f, "Label17"));
  EXPECT_FALSE(f->Pkensakumode->isVisible());
  Click(Child(f, "Label17"));
  EXPECT_EQ(f->Pkensakumode->pos(), dragged);
  EXPECT_EQ(f->SwitchBox(SearchSwitch::HoldingRecords)->text(), QStringLiteral("個別館も検索 無効"));
  // The widest index preset; then a full-scan preset, which also selects that mode as the start mode.
  Click(Child(f, "LsetIntan"));
  EXPECT_TRUE(f->RBauto->isChecked());
  EXPECT_TRUE(f->SwitchBox(SearchSwitch::WordSplit)->isChecked());
  EXPECT_TRUE(f->SwitchBox(SearchSwitch::OneCharWords)->isChecked());
  EXPECT_TRUE(f->SwitchBox(SearchSwitch::KanaDictionary)->isChecked());
  EXPECT_TRUE(f->SwitchBox(SearchSwitch::CompoundDictionary)->isChecked());
  EXPECT_FALSE(f->SwitchBox(SearchSwitch::SingleKanjiDictionary)->isChecked());
  EXPECT_TRUE(f->SwitchItem(SearchSwitch::OneCharWords)->isChecked());
  EXPECT_TRUE(f->Lsetumei2->text().startsWith(QStringLiteral("インデックス検索「１語有効設定」")));
  Click(Child(f, "LsetZensonomama"));
  EXPECT_TRUE(f->RBzenbun->isChecked());
  // The preset's mode explains itself as the mode button does; the kana box has no explanation to show.
  EXPECT_TRUE(f->Lsetumei1->text().startsWith(QStringLiteral("この検索では、検索のためのインデックスは不要ですが")));
  Click(f->SwitchBox(SearchSwitch::KanaExtension));
  Click(f->SwitchBox(SearchSwitch::KanaExtension));
  EXPECT_TRUE(f->Lsetumei2->text().startsWith(QStringLiteral("全検索「１語有効設定」")));
  EXPECT_EQ(f->CBkidoumode->currentText(), QStringLiteral("全文検索"));
  EXPECT_FALSE(f->SwitchBox(SearchSwitch::AutoSplit)->isChecked());
  EXPECT_FALSE(f->SwitchBox(SearchSwitch::WordSplit)->isEnabled());  // automatic splitting off
  EXPECT_FALSE(f->SwitchItem(SearchSwitch::WordSplit)->isEnabled());
  EXPECT_FALSE(f->SwitchBox(SearchSwitch::KanaDictionary)->isChecked());
  // Choosing index search resets the dictionaries; turning automatic splitting on from its box enables
  // word splitting again.
  Click(f->SwitchBox(SearchSwitch::AutoSplit));
  EXPECT_TRUE(f->SwitchBox(SearchSwitch::WordSplit)->isEnabled());
  Click(Child(f, "RBauto"));
  EXPECT_EQ(f->CBkidoumode->currentText(), QStringLiteral("インデックス検索"));
  // The panel's limits and the menu's stay in step: "７８％以上" means 75.
  Choose(Child<QComboBox>(f, "CBittido"), 1);
  EXPECT_EQ(f->Littido->text(), "75");
  EXPECT_TRUE(f->ittidoItems[1]->isChecked());
  Choose(Child<QComboBox>(f, "CBmaxhitnum"), 4);
  EXPECT_EQ(f->Lmaxhit->text(), "--");
  // Synonyms and kana extension off from the menu; "設定を保存" of the synonym menu saves without a word.
  ChooseMenu(Child<QAction>(f, "N37"));
  ChooseMenu(Child<QAction>(f, "N55"));
  EXPECT_FALSE(f->SwitchItem(SearchSwitch::Synonyms)->isChecked());
  EXPECT_TRUE(f->N37->isChecked());
  EXPECT_TRUE(f->N55->isChecked());
  EXPECT_FALSE(f->SwitchBox(SearchSwitch::KanaExtension)->isChecked());
  ChooseMenu(Child<QAction>(f, "N38"));
  EXPECT_TRUE(script.boxes().isEmpty());
  const QStringList saved = GetLines(Local("LX4LENV/ltanmatu.txt"));
  EXPECT_TRUE(saved.contains(QStringLiteral("44,0,"))) << saved.join('|').toStdString();
  EXPECT_TRUE(saved.contains(QStringLiteral("44,0,")));
  EXPECT_TRUE(saved.contains(QStringLiteral("42,75,")));
  Click(Child(f, "Bsavemode"));
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].text, QStringLiteral("更新しました。"));
  EXPECT_FALSE(f->Pkensakumode->isVisible());
  // The update history and the print template.
  ChooseMenu(Child<QAction>(f, "N58"));
  EXPECT_TRUE(f->Pkousinrireki->isVisible());
  Click(Child(f, "LclosePrireki"));
  EXPECT_FALSE(f->Pkousinrireki->isVisible());
  ChooseMenu(Child<QAction>(f, "N27"));
  EXPECT_TRUE(f->openedAddress.endsWith(QStringLiteral("LX4fpsyosiken.xls")));
  program_.session.readOnly = true;
  script.Clear();
  f->openedAddress.clear();
  ChooseMenu(Child<QAction>(f, "N27"));
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].text, kReadOnlyRefusal);
  EXPECT_TRUE(f->openedAddress.isEmpty());
}

}  // namespace
}  // namespace lx::skensaku

namespace lx::skensaku {
namespace {

// The start-mode items and combo select their search mode, whose button's steps run only when the mode
// changes: in the mode already chosen the dictionaries are kept and the item explains itself.
TEST_F(SkensakuTest, StartModeChoicesRunTheModeStepsOnlyWhenTheModeChanges) {
  TMainForm* f = Open();
  Click(f->RBauto);
  Click(Child(f, "Label17"));
  Click(f->SwitchBox(SearchSwitch::KanaDictionary));
  Click(f->SwitchBox(SearchSwitch::OneCharWords));
  // The panel's "個別館も検索" box is the holding-records switch of the full scan.
  Click(f->CBkobetu);
  EXPECT_TRUE(program_.state.switches.holdingRecords);
  EXPECT_EQ(program_.settings.cell(45, 1), "1");
  EXPECT_TRUE(f->SwitchBox(SearchSwitch::HoldingRecords)->isChecked());
  EXPECT_EQ(f->CBkobetu->text(), QStringLiteral("個別館も検索 無効"));
  ChooseMenu(f->N30);
  EXPECT_FALSE(program_.state.switches.holdingRecords);
  EXPECT_TRUE(f->SwitchBox(SearchSwitch::KanaDictionary)->isChecked());
  EXPECT_FALSE(f->SwitchBox(SearchSwitch::OneCharWords)->isChecked());
  EXPECT_FALSE(f->CBkobetu->isChecked());
  EXPECT_TRUE(f->Lsetumei2->text().startsWith(QStringLiteral("この検索には、検索のためのインデックスが必要です。")));
  // A changed mode: the full scan's basic values and its button's explanation.
  ChooseMenu(f->N32);
  EXPECT_TRUE(f->RBzenbun->isChecked());
  EXPECT_FALSE(f->SwitchBox(SearchSwitch::KanaDictionary)->isChecked());
  EXPECT_EQ(f->Lsetumei2->text(), QStringLiteral("検索動作の詳細を調整する場合は、＜検索詳細モード設定＞をクリックして下さい。"));
  // The start-mode combo selects the index search, whose button's steps run.
  Click(f->SwitchBox(SearchSwitch::OneCharWords));
  Choose(Child<QComboBox>(f, "CBkidoumode"), 0);
  EXPECT_TRUE(f->RBauto->isChecked());
  EXPECT_TRUE(f->N30->isChecked());
  EXPECT_FALSE(f->SwitchBox(SearchSwitch::OneCharWords)->isChecked());
  EXPECT_TRUE(f->Lsetumei1->text().startsWith(QStringLiteral("探したい資料の")));
  EXPECT_EQ(program_.settings.cell(43, 1), "0");
  for (const char* name : {"Label16", "Label18", "Label19", "PcommonMode", "PindexMode", "PzenbunMode"})
    EXPECT_NE(f->findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
}

// The word-splitting item and box take the "単語で検索" captions the menu items write; the box's own click
// gives both their own captions back.
TEST_F(SkensakuTest, WordSplittingCaptionsFromTheMenuItems) {
  TMainForm* f = Open();
  Click(Child(f, "Label17"));
  auto* box = Child<QCheckBox>(f, "CBtango");
  QAction* n43 = Child<QAction>(f, "N43");
  QAction* n44 = Child<QAction>(f, "N44");
  EXPECT_EQ(box->text(), QStringLiteral("単語区切り 有効"));
  ChooseMenu(n44);
  EXPECT_FALSE(box->isChecked());
  EXPECT_EQ(program_.settings.cell(47, 1), "0");
  EXPECT_EQ(box->text(), QStringLiteral("単語で検索 無効"));
  EXPECT_EQ(n44->text(), QStringLiteral("単語区切り 無効"));
  ChooseMenu(n44);
  EXPECT_TRUE(box->isChecked());
  EXPECT_EQ(box->text(), QStringLiteral("単語で検索 有効"));
  // Automatic splitting off and on again from its item; the word-splitting box keeps its state.
  ChooseMenu(n43);
  EXPECT_EQ(n43->text(), QStringLiteral("自動区切り 無効"));
  EXPECT_FALSE(n44->isEnabled());
  ChooseMenu(n43);
  EXPECT_EQ(n43->text(), QStringLiteral("自動区切り 有効"));
  EXPECT_TRUE(n44->isEnabled());
  EXPECT_TRUE(box->isChecked());
  EXPECT_TRUE(n44->isChecked());
  EXPECT_EQ(n44->text(), QStringLiteral("単語で検索 有効"));
  Click(box);
  EXPECT_EQ(box->text(), QStringLiteral("単語区切り 無効"));
  EXPECT_EQ(n44->text(), QStringLiteral("単語区切り 無効"));
  ChooseMenu(n43);
  ChooseMenu(n43);
  EXPECT_FALSE(n44->isChecked());
  EXPECT_EQ(n44->text(), QStringLiteral("単語で検索 無効"));
  EXPECT_EQ(program_.settings.cell(47, 1), "0");
  // Every switch box carries its own name.
  for (const char* name : {"CBauto", "CBmono", "CBzenKobetu", "CBtango_zisyo", "CBhukugou_zisyo", "CBtankanji_zisyo", "CBkana"})
    EXPECT_NE(f->findChild<QCheckBox*>(QLatin1String(name)), nullptr) << name;
}

TEST_F(SkensakuTest, WebHoldingsTabAndTheBorrowingRequest) {
  platform::test::TestServer server([](const platform::test::SeenRequest& r) {
    if (r.target == "/user/g1_TIIKI.txt")
      return platform::test::Answer{platform::test::HttpAnswer(200, platform::ToCp932(QStringLiteral("1,北地区,\r\n2,南地区,\r\n")))};
    if (r.target == "/data/067/20000067.txt")
      return platform::test::Answer{
          platform::test::HttpAnswer(200, "101,x,000004,3\r\n157,x,000034,2\r\n057,x,000056,3\r\n058,x,000001,0\r\n")};
    return platform::test::Answer{platform::test::HttpAnswer(404, "")};
  });
  qputenv("LX_OPENER", "/bin/true");
  PutLines(Data("LXBASEGYO/LXI/lsysenv.txt"), {"3,3,5,", "7,0,", "9,1,"});
  PutLines(Data("LXBASEGYO/LXI/school.txt"), {QStringLiteral("0,101"), QStringLiteral("1,みどり小学校"), "11,1",
                                                 "13," + server.Url("/"), "14,g1"});
  PutLines(Data("LXBASEGYO/LXI/g1.txt"), {QStringLiteral("グループ"), QStringLiteral("101,みどり小学校,1,北地区,"),
                                             QStringLiteral("157,東小,2,南地区,"), QStringLiteral("57,西小,1,北地区,")});
  AddItem(4, 0, 3, QStringLiteral(",$v4,$T1星の本,$L20000067,$$"), QStringLiteral(",$T1星の本,$$"));
  TMainForm* f = Open();
  ui::TestScript script;
  TSyousaiDialog* d = f->syousai();
  ASSERT_TRUE(d->webPermission());
  EXPECT_EQ(f->Lweb->text(), QStringLiteral("Web運用する"));
  ASSERT_EQ(d->TSweb->CBtiiki->count(), 3);
  EXPECT_EQ(d->TSweb->CBtiiki->currentText(), QStringLiteral("北地区"));  // the own school's region
  ASSERT_EQ(d->ShowItem(4, QStringLiteral("星")), 0);
  ASSERT_TRUE(ShowActive(d));
  ChoosePage(d->PCbase, d->PCbase->indexOf(d->TSweb));
  EXPECT_TRUE(script.boxes().isEmpty());
  EXPECT_EQ(d->TSweb->SGdata->item(0, 0)->text(), "*101");
  EXPECT_EQ(d->TSweb->SGdata->item(1, 0)->text(), "057");
  EXPECT_EQ(d->TSweb->SGdata->item(1, 1)->text(), QStringLiteral("西小"));
  EXPECT_EQ(d->TSweb->SGdata->item(1, 3)->text(), QStringLiteral("貸出可能"));
  EXPECT_TRUE(d->TSweb->SGdata->item(2, 0)->text().isEmpty());  // 157 lies in the other region
  EXPECT_EQ(d->Lselfsyozou->text(), QStringLiteral("WEB所蔵 登録済み　登録番号：000004"));
  ClickCell(d->TSweb->SGdata, 0);
  EXPECT_EQ(script.boxes().last().text, QStringLiteral("自館です"));
  ClickCell(d->TSweb->SGdata, 1);
  EXPECT_TRUE(d->TSweb->Birai->isEnabled());
  EXPECT_TRUE(d->TSweb->Mirai->toPlainText().startsWith(QStringLiteral("みどり小学校 から 西小様への借受依頼です。")));
  Click(Child(d->TSweb, "Birai"));
  EXPECT_TRUE(d->openedAddress.contains(QStringLiteral("upldmessagefile.php?ruser=057&suser=101&dtm=")));
  EXPECT_FALSE(d->TSweb->Birai->isEnabled());
  EXPECT_EQ(QDir(Local("LX4WEBTMP/sendBOX")).entryList(QDir::Files).size(), 1);
  // A title the service does not know: the message, and back to the basic tab.
  ChoosePage(d->PCbase, 0);
  d->ClearDetailFields();  // as the main window does before it shows a hit
  ASSERT_EQ(d->ShowItem(3, QStringLiteral("学校")), 0);
  script.Clear();
  ChoosePage(d->PCbase, d->PCbase->indexOf(d->TSweb));
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].text, QStringLiteral("Webに所蔵データはありません！"));
  EXPECT_EQ(d->PCbase->currentIndex(), 0);
}

}  // namespace
}  // namespace lx::skensaku

namespace lx::skensaku {
namespace {

TEST_F(SkensakuTest, ResultListScrollShadingAndTheGesturesOfTheThreeWindows) {
  PutLines(Local("LX4LENV/ltanmatu.txt"), {"0,3,", "19,1,", "41,0,", "42,0,", "43,0,", "44,0,", "45,0,0,0,0,0,",
                                           "46,1,", "47,1,", "48,0,", "49,0,"});
  TMainForm* f = Open();
  TItiranDialog* list = f->itiran();
  QList<QStringList> rows;
  for (int i = 0; i < 200; ++i) rows.append(QStringList{QString::number(i + 1), QString::number(i + 1)});
  list->SetRows(rows);
  list->show();
  QApplication::processEvents();
  Click(Child(list, "Bdown"));
  EXPECT_EQ(list->topRow(), 20);
  Click(Child(list, "Bup"));
  Click(Child(list, "Bup"));
  EXPECT_EQ(list->topRow(), 0);  // never above the first row
  auto* painter = qobject_cast<ui::ShadedRowPainter*>(list->SGitiran->itemDelegate());
  ASSERT_NE(painter, nullptr);
  EXPECT_TRUE(painter->Shaded(0));
  EXPECT_FALSE(painter->Shaded(1));
  // Touch mode: the list scrolls by gestures and closes with a check.
  ui::GestureArea* listGestures = ui::GestureArea::Of(list);
  ASSERT_NE(listGestures, nullptr);
  EXPECT_TRUE(listGestures->active());
  EXPECT_TRUE(list->Image1->isVisibleTo(list));
  EXPECT_TRUE(f->Image2->isVisibleTo(f));
  listGestures->Inject(ui::sgiDown);
  EXPECT_EQ(list->topRow(), 20);
  listGestures->Inject(ui::sgiCheck);
  EXPECT_FALSE(list->isVisible());

  // The detail dialog cycles its three record tabs; the web holdings tab takes no swipe.
  TSyousaiDialog* d = f->syousai();
  ui::GestureArea* detailGestures = ui::GestureArea::Of(d);
  ASSERT_NE(detailGestures, nullptr);
  detailGestures->Inject(ui::sgiLeft);
  EXPECT_EQ(d->PCbase->currentIndex(), 2);
  detailGestures->Inject(ui::sgiRight);
  EXPECT_EQ(d->PCbase->currentIndex(), 0);
  const int width = d->width();
  detailGestures->Inject(ui::sgiSemiCircleRight);
  // Times 1.2, no larger than the screen's work area holds with the frame, never smaller than it was.
  const QSize room = ui::WorkArea().size().shrunkBy(ui::FrameMargins(d));
  EXPECT_EQ(d->width(), std::max(width, std::min(width * 12 / 10, room.width())));

  // The main window switches the search mode by a swipe.
  ui::GestureArea* mainGestures = ui::GestureArea::Of(f);
  ASSERT_NE(mainGestures, nullptr);
  EXPECT_TRUE(f->RBauto->isChecked());
  mainGestures->Inject(ui::sgiRight);
  EXPECT_TRUE(f->RBzenbun->isChecked());
  EXPECT_EQ(program_.settings.cell(43, 1), "1");
  const QSize before = f->size();
  mainGestures->Inject(ui::sgiSemiCircleLeft);  // not below the size it was created with
  EXPECT_EQ(f->size(), before);
}

}  // namespace
}  // namespace lx::skensaku

namespace lx::skensaku {
namespace {

// The item named `path` (object names, from the menu bar down), found by walking the menus' own lists.
QAction* MenuItem(QMainWindow* w, const QStringList& path) {
  QList<QAction*> level = w->menuBar()->actions();
  QAction* found = nullptr;
  for (const QString& name : path) {
    found = nullptr;
    for (QAction* a : level)
      if (a->objectName() == name) found = a;
    if (!found) return nullptr;
    level = found->menu() ? found->menu()->actions() : QList<QAction*>{};
  }
  return found;
}

QStringList Names(const QList<QAction*>& actions) {
  QStringList n;
  for (const QAction* a : actions)
    if (!a->isSeparator()) n << a->objectName();
  return n;
}

// A person's way through the menus: a click on the bar's item, then in each menu that opens the Down key
// until the item is the current one, Right to open a submenu and Enter on the last. False when an item is
// not where the path says.
bool WalkMenu(QMainWindow* w, const QStringList& path) {
  QMenuBar* bar = w->menuBar();
  QAction* top = nullptr;
  for (QAction* a : bar->actions())
    if (a->objectName() == path.first()) top = a;
  if (!top) return false;
  ui::testing::Click(bar, bar->actionGeometry(top).center());
  for (qsizetype i = 1; i < path.size(); ++i) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return false;
    for (int n = 0; n <= menu->actions().size() && (!menu->activeAction() || menu->activeAction()->objectName() != path[i]); ++n)
      ui::testing::Key(menu, Qt::Key_Down);
    if (!menu->activeAction() || menu->activeAction()->objectName() != path[i]) {
      menu->hide();
      return false;
    }
    ui::testing::Key(menu, i + 1 < path.size() ? Qt::Key_Right : Qt::Key_Return);
    QApplication::processEvents();
  }
  return QApplication::activePopupWidget() == nullptr;
}

TEST_F(SkensakuTest, TheMenuBarIsLaidOutAsTheSearchsMenusAndIsWorkedByKeys) {
  TMainForm* f = Open();
  ui::TestScript script;
  EXPECT_EQ(Names(f->menuBar()->actions()), (QStringList{"N1", "N33", "N2", "N40", "N8", "N3"}));
  // Every item in its place with its caption and hint (the switches' captions follow their boxes).
  const struct {
    QStringList path;
    const char* caption;
    const char* hint;
  } items[] = {
      {{"N1"}, "メニュー", ""},
      {{"N1", "N4"}, "資料検索の環境設定", ""},
      {{"N1", "N4", "N11", "N22"}, "５０冊", ""},
      {{"N1", "N4", "N11", "N10001"}, "１０００冊", ""},
      {{"N1", "N4", "N11", "N19"}, "制限なし", ""},
      {{"N1", "N4", "N12", "N14"}, "７５％以上", ""},
      {{"N1", "N4", "N12", "N331"}, "３３％以上", ""},
      {{"N1", "N4", "N12", "N16"}, "すべて", ""},
      {{"N1", "N4", "N29"}, "起動時の検索モード", "メニューバーの設定は、フォームの現在の設定になっていますが、「設定を保存」をクリックしなければ、起動時の設定は以前のままです。"},
      {{"N1", "N4", "N29", "N30"}, "インデックス検索", ""},
      {{"N1", "N4", "N29", "N32"}, "全文検索", ""},
      {{"N1", "N4", "N29", "N57"}, "共通・詳細モード", ""},
      {{"N1", "N4", "N29", "N57", "N43"}, nullptr, ""},
      {{"N1", "N4", "N29", "N57", "N44"}, nullptr, ""},
      {{"N1", "N4", "N29", "N57", "N110"}, nullptr, ""},
      {{"N1", "N4", "N29", "N51"}, "インデックス検索・詳細モード", ""},
      {{"N1", "N4", "N29", "N51", "N31"}, nullptr, ""},
      {{"N1", "N4", "N29", "N51", "N42"}, nullptr, ""},
      {{"N1", "N4", "N29", "N51", "N52"}, nullptr, ""},
      {{"N1", "N4", "N29", "N50"}, "全文検索・詳細モード", ""},
      {{"N1", "N4", "N29", "N50", "N56"}, nullptr, ""},
      {{"N1", "N4", "N53"}, "カナ拡張検索", ""},
      {{"N1", "N4", "N53", "N54"}, "全角半角の両方で検索", ""},
      {{"N1", "N4", "N53", "N55"}, "入力文字のみで検索", ""},
      {{"N1", "N4", "N21"}, "設定を保存", ""},
      {{"N1", "N10"}, "*インデックスの再構築", "｛書誌検索｝を終了して、｛インデックス｝メニューを開きます。"},
      {{"N1", "N46"}, "･インデックス辞書の編集", "｛インデックス辞書編集｝を開き、単語登録や削除が行えます。"},
      {{"N1", "N5"}, "このメニューの終了", ""},
      {{"N33"}, "類語検索設定", ""},
      {{"N33", "N34"}, "類語検索の実行", ""},
      {{"N33", "N34", "N36"}, "有効にする", ""},
      {{"N33", "N34", "N37"}, "無効にする", ""},
      {{"N33", "N34", "N38"}, "設定を保存", ""},
      {{"N33", "N35"}, "・類語辞書の編集", ""},
      {{"N2"}, "登録番号で検索", ""},
      {{"N40"}, "分類番号で検索", ""},
      {{"N8"}, "Ｗｅｂ書誌検索", ""},
      {{"N3"}, "ヘルプ", ""},
      {{"N3", "N6"}, "ＷＥＢマニュアルを見る", ""},
      {{"N3", "Excel1"}, "Excelの設定について", ""},
      {{"N3", "N47"}, "起動時のウィンドウ表示", "このメニューを利用するウィンドウの位置とサイズを保存するかどうかを指定します。"},
      {{"N3", "N47", "N48"}, "オリジナルに戻す", "ウィンドウサイズを規定値に戻します。"},
      {{"N3", "N47", "N49"}, "終了時の状態を保存", "変更したウィンドウサイズと位置を記憶し、次回起動時に復元します。"},
      {{"N3", "N26"}, "このメニューの最新版をダウンロード", "QVNさいとから、このメニューをダウンロードします。ダウンロード前に、このメニューを終了します。"},
      {{"N3", "N27"}, "印刷マクロのダウンロード", "このメニューで使用する［印刷用Excelマクロファイル」をダウンロードします。"},
      {{"N3", "N58"}, "このメニューの更新履歴", ""},
      {{"N3", "N7"}, "バージョン情報", ""},
  };
  for (const auto& item : items) {
    const std::string where = item.path.join(QLatin1Char('>')).toStdString();
    const QAction* a = MenuItem(f, item.path);
    ASSERT_NE(a, nullptr) << where;
    if (item.caption) {
      EXPECT_EQ(a->text(), QString::fromUtf8(item.caption)) << where;
    }
    if (*item.hint) {
      EXPECT_EQ(a->toolTip(), QString::fromUtf8(item.hint)) << where;
    }
  }
  EXPECT_EQ(Names(MenuItem(f, {"N1", "N4", "N11"})->menu()->actions()), (QStringList{"N22", "N17", "N18", "N10001", "N19"}));
  EXPECT_EQ(Names(MenuItem(f, {"N1", "N4", "N12"})->menu()->actions()),
            (QStringList{"N13", "N14", "N45", "N15", "N331", "N23", "N16"}));
  EXPECT_EQ(Names(MenuItem(f, {"N3"})->menu()->actions()), (QStringList{"N6", "Excel1", "N47", "N26", "N27", "N58", "N7"}));
  EXPECT_FALSE(MenuItem(f, {"N3", "Excel1"})->isVisible());

  // Through the menus by keys: a limit, a switch three menus down, the kana extension, the synonyms.
  ASSERT_TRUE(WalkMenu(f, {"N1", "N4", "N11", "N22"}));
  EXPECT_EQ(f->Lmaxhit->text(), "50");
  ASSERT_TRUE(WalkMenu(f, {"N1", "N4", "N12", "N14"}));
  EXPECT_EQ(f->Littido->text(), "75");
  ASSERT_TRUE(WalkMenu(f, {"N1", "N4", "N29", "N57", "N110"}));
  EXPECT_EQ(program_.settings.cell(48, 1), "1");
  EXPECT_TRUE(f->SwitchBox(SearchSwitch::OneCharWords)->isChecked());
  ASSERT_TRUE(WalkMenu(f, {"N1", "N4", "N29", "N51", "N42"}));
  EXPECT_TRUE(f->SwitchBox(SearchSwitch::CompoundDictionary)->isChecked());
  ASSERT_TRUE(WalkMenu(f, {"N1", "N4", "N29", "N32"}));
  EXPECT_TRUE(f->RBzenbun->isChecked());
  EXPECT_EQ(program_.settings.cell(43, 1), "1");
  ASSERT_TRUE(WalkMenu(f, {"N1", "N4", "N53", "N55"}));
  EXPECT_FALSE(f->SwitchBox(SearchSwitch::KanaExtension)->isChecked());
  ASSERT_TRUE(WalkMenu(f, {"N33", "N34", "N37"}));
  EXPECT_EQ(program_.settings.cell(44, 1), "0");
  // Down passes over the hidden item; the update history opens; a command of the bar itself.
  ASSERT_TRUE(WalkMenu(f, {"N3", "N58"}));
  EXPECT_TRUE(f->Pkousinrireki->isVisible());
  EXPECT_FALSE(WalkMenu(f, {"N3", "Excel1"}));
  ASSERT_TRUE(WalkMenu(f, {"N40"}));
  EXPECT_TRUE(f->Pbunrui->isVisible());
  // The settings saved from the menu: the limits and modes chosen above.
  QDir().mkpath(Data("LXBASEGYO/HAITA"));
  ASSERT_TRUE(WalkMenu(f, {"N1", "N4", "N21"}));
  EXPECT_EQ(script.boxTexts(), QStringList{QStringLiteral("更新しました。")});
  const QString saved = platform::FromCp932(Get(Local("LX4LENV/ltanmatu.txt")));
  EXPECT_TRUE(saved.contains(QStringLiteral("\r\n41,50,"))) << saved.toStdString();
  EXPECT_TRUE(saved.contains(QStringLiteral("\r\n43,1,"))) << saved.toStdString();
  // The end of the program from its menu.
  ASSERT_TRUE(WalkMenu(f, {"N1", "N5"}));
  EXPECT_FALSE(f->isVisible());
}

}  // namespace
}  // namespace lx::skensaku
