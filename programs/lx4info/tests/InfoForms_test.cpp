// The kiosk's windows and rules: the keyboard, the search page's searches and hit detail, the result list's
// sort, scrolling and gestures, the settings file, the window states and the Jr texts.
#include <algorithm>
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include "C_info.h"
#include "U_info.h"
#include "U_itiran.h"
#include "U_syousai.h"
#include "menus/Login.h"
#include "menus/tests/LoginFiles.h"
#include "platform/Paths.h"
#include "tests/InfoFixture.h"
#include "ui/CutText.h"
#include "ui/Gestures.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"
#include "ui/tests/TestApp.h"
#include "ui/WindowPlace.h"

// A const object at namespace scope has internal linkage in C++, so this extern declaration has to
// come first for other translation units to link to the text. StaffVersionAndUpdate expects the
// version box to start with the same words.
extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.078 2016/08/11";

namespace lx::info {
namespace {

using test::InfoTest;
using namespace lx::ui::testing;

// Runs `check` once the modal dialog `dialog` is shown, then closes it.
void CheckAndClose(QDialog* dialog, std::function<void()> check) {
  // Arm this before the click that opens the dialog: a modal dialog holds that click until it
  // closes, so nothing after the click could close it. The lambda copies `check`, but what `check`
  // captures by reference must live until the dialog has gone.
  ui::testing::WhenShown(dialog, [dialog, check] {
    check();
    dialog->close();
  });
}

TEST(InfoKeysTest, KeysBuildTheKeyword) {
  // Each case is typed key by key. か gives カ and the following ゛ turns it into ガ; a mark that
  // cannot join the last character (あ゛, か゜) or has none before it is dropped. Full-width letters
  // and digits become half-width lower case, and the wide space between ー and ゃ adds nothing.
  const struct {
    const char* keys;
    const char* keyword;
  } cases[] = {{"か゛", "ガ"}, {"は゜", "パ"}, {"あ゛", "ア"}, {"゛", ""}, {"Ａ１．", "a1."},
               {"う゛", "ヴ"}, {"ー　ゃ", "ーャ"}, {"か゜", "カ"}, {"－Ｚ", "-z"}};
  for (const auto& c : cases) {
    QString keyword;
    for (QChar k : QString::fromUtf8(c.keys)) keyword = KeywordAfterKey(keyword, k);
    EXPECT_EQ(keyword, QString::fromUtf8(c.keyword)) << c.keys;
  }
  // Both texts have to stay as long as the row of screen keys, which the keyboard search test
  // counts as 98 too.
  EXPECT_EQ(kKeyText.size(), 98);
  EXPECT_EQ(kCompanionText.size(), 98);
  // Qt compares a null and an empty QString as equal, so these two lines accept either as "no
  // character".
  EXPECT_EQ(ConvertKeyChar(QStringLiteral("ガ"), 1), QString());
  EXPECT_EQ(ConvertKeyChar(QStringLiteral("カ"), 3), QString());
  // The Jr mode needs exactly one argument, j or jr in lower case; a second argument turns it off
  // even when the first is j.
  EXPECT_TRUE(JrModeOf({QStringLiteral("j")}));
  EXPECT_TRUE(JrModeOf({QStringLiteral("jr")}));
  EXPECT_FALSE(JrModeOf({QStringLiteral("J")}));
  EXPECT_FALSE(JrModeOf({QStringLiteral("0")}));
  EXPECT_FALSE(JrModeOf({}));
  EXPECT_FALSE(JrModeOf({QStringLiteral("j"), QStringLiteral("x")}));
}

class InfoFormsTest : public InfoTest {
 protected:
  void SetUp() override {
    InfoTest::SetUp();
    // The script has to exist before a form is built, because the constructor can already raise a
    // box, as the unreadable settings file shows.
    ui_ = std::make_unique<ui::TestScript>();
  }
  void TearDown() override {
    // The form goes first, while the script that records its boxes and the fixture's folders are
    // still there.
    form_.reset();
    ui_.reset();
    InfoTest::TearDown();
  }
  TMainForm& Form(const QStringList& args = {}) {
    // A second call builds the new form before the assignment destroys the old one, and a
    // reference returned by the first call is then dangling.
    form_ = std::make_unique<TMainForm>(program_, args);
    return *form_;
  }
  // The form shown, as the program shows it.
  TMainForm& Shown(const QStringList& args = {}) {
    Form(args).show();
    QApplication::processEvents();
    return *form_;
  }
  // Looks the control up by its object name in the current form, so Form() or Shown() must have
  // run. Name a concrete T where the caller needs more than a QWidget, as the hit list's row
  // clicks do.
  template <class T = QWidget>
  T* C(const QString& name) const { return Child<T>(form_.get(), name); }
  // A key of the screen keyboard pressed.
  void PressKey(int n) { Click(C(QStringLiteral("Bkey%1").arg(n))); }
  // A word typed into a keyword field and ended with Enter.
  void TypeAndEnter(const QString& field, const QString& text) {
    Retype(C(field), text);
    Enter(C(field));
  }
  // Members are destroyed in reverse order, so the program stays declared before form_, which is
  // built on it.
  CInfo program_;
  std::unique_ptr<ui::TestScript> ui_;
  std::unique_ptr<TMainForm> form_;
};

// A long keyword built with the keys stays in its field: the window keeps its width, and the field shows the
// keyword's end, where the next key adds.
TEST_F(InfoFormsTest, ALongKeywordKeepsTheWindowsWidth) {
  TMainForm& f = Shown();
  QApplication::processEvents();
  // The width is taken after the pending events, when the first layout has settled; otherwise a
  // late layout could pass for growth caused by the keyword.
  const int width = f.width();
  // The index runs through Bkey1 to Bkey5 again and again, and all 26 characters must still be in
  // the label's text: the field may hide the start of the keyword but not shorten it.
  for (int i = 0; i < 26; ++i) PressKey(1 + i % 5);  // あいうえお ...
  QApplication::processEvents();
  EXPECT_EQ(f.Lkey0->text().size(), 26);
  EXPECT_EQ(f.width(), width);
  EXPECT_TRUE(f.Lkey0->alignment() & Qt::AlignRight);
}

TEST_F(InfoFormsTest, TheKeyboardSearchesFromTheThirdCharacterAndAHitShowsItsLoanStatus) {
  TMainForm& f = Shown();
  EXPECT_EQ(f.windowTitle(), QStringLiteral("LXBASEV4・インフォメーション"));
  ASSERT_EQ(f.keys.size(), 98);
  // The list counts from 0 and the control names from 1, so keys[7] is the key that PressKey(8)
  // presses next.
  EXPECT_EQ(f.keys[7]->text(), QStringLiteral("かｶ"));
  PressKey(8);   // か
  PressKey(67);  // ゛
  PressKey(2);   // い
  EXPECT_EQ(f.Lkey0->text(), QStringLiteral("ガイ"));
  EXPECT_EQ(f.LBdata->count(), 0) << "no search below three characters";
  PressKey(26);  // と
  PressKey(67);  // ゛
  EXPECT_EQ(f.Lkey0->text(), QStringLiteral("ガイド"));
  // The full-width keyword finds the half-width title of book 2 as well, and book 3, where the
  // word stands at the end of the title.
  ASSERT_EQ(f.LBdata->count(), 3);
  EXPECT_EQ(f.Lhitnum->text(), QStringLiteral("3"));
  EXPECT_EQ(f.LBdata->item(1)->text(), QStringLiteral("000002/0500/ｶﾞｲﾄﾞ"));
  // ド took two keys but is one character, so one press of the delete key takes ガイド back to ガイ.
  Click(C("Bdelback"));
  EXPECT_EQ(f.Ekey0->text(), QStringLiteral("ガイ"));
  EXPECT_EQ(f.LBdata->count(), 3) << "two characters search nothing: the list keeps its rows";

  QString status, title, entry;
  // The checks run inside the dialog's callback. Without this flag, a dialog that never opened
  // would show up merely as empty texts, or on the later clicks as the previous click's status.
  bool shown = false;
  CheckAndClose(f.syousai, [&] {
    shown = true;
    status = f.syousai->Lkasidasi->text();
    title = f.syousai->Field(QStringLiteral("EbookN"));
    entry = f.syousai->Lsentory->text();
  });
  ClickCell(C<QListWidget>("LBdata"), 2);
  ASSERT_TRUE(shown);
  // The fixture's loan record of book 3 starts at 2 * 32 = 64 in KASI_0 and holds 20240405 at byte
  // 20 of the record; the date is shown without leading zeros.
  EXPECT_EQ(status, QStringLiteral("貸し出し中！ 返却予定日：2024/4/5"));
  EXPECT_EQ(title, QStringLiteral("図書館ガイド"));
  EXPECT_EQ(entry, QStringLiteral("2"));
  shown = false;
  CheckAndClose(f.syousai, [&] { shown = true; status = f.syousai->Lkasidasi->text(); });
  ClickCell(C<QListWidget>("LBdata"), 1);
  ASSERT_TRUE(shown);
  EXPECT_EQ(status, QStringLiteral("予約引当中！ しばらく利用できません。"));
  shown = false;
  CheckAndClose(f.syousai, [&] { shown = true; status = f.syousai->Lkasidasi->text(); });
  ClickCell(C<QListWidget>("LBdata"), 0);  // the row that is already current opens it again
  ASSERT_TRUE(shown);
  EXPECT_EQ(status, QStringLiteral("貸し出されていません。"));

  // Typing mode: Enter with one character empties the list and searches nothing.
  Click(C("Lkeyinput"));
  EXPECT_TRUE(f.Pkeybtn->isHidden());
  // This differs from the delete key above, which also left too short a keyword but kept the rows.
  TypeAndEnter("Ekey1", QStringLiteral("ガ"));
  EXPECT_EQ(f.LBdata->count(), 0);
  // The half-width spelling finds the same three books as ガイドブック's own width did, so the search
  // covers both kana widths in either direction.
  TypeAndEnter("Ekey1", QStringLiteral("ｶﾞｲﾄﾞ"));
  EXPECT_EQ(f.LBdata->count(), 3);
  // The fixture writes index lines for ガイ and ｶﾞｲ alone, so this word finds nothing although book
  // 3 bears it as its title.
  TypeAndEnter("Ekey2", QStringLiteral("図書館ガイド"));
  EXPECT_EQ(f.LBdata->count(), 3) << "a narrowing word that finds nothing keeps the list";
  TypeAndEnter("Ekey3", QStringLiteral("ガイドブック"));
  EXPECT_EQ(f.LBdata->count(), 1) << "narrowed to the hits the word also finds";
  EXPECT_EQ(f.LBdata->item(0)->text(), QStringLiteral("000001/0000/ガイドブック"));
  EXPECT_EQ(f.Lhitnum->text(), QStringLiteral("1"));
  PressKey(1);
  EXPECT_FALSE(f.Pkeybtn->isHidden()) << "a key brings the keyboard back";
  // The ガイ left in the keyboard field from the first search is gone: the key starts a new keyword
  // instead of making ガイア.
  EXPECT_EQ(f.Lkey0->text(), QStringLiteral("ア"));
}

TEST_F(InfoFormsTest, TheListHoldsEveryHitSortsAsRecordsAndScrollsByGesture) {
  TMainForm& f = Shown();
  Click(C("Lkeyinput"));
  TypeAndEnter("Ekey1", QStringLiteral("ガイド"));
  QList<QStringList> rows;
  TItiranDialog& l = *f.itiran;
  QString lastTitle;
  CheckAndClose(f.itiran, [&] {
    for (int r = 0; r < 3; ++r) {
      QStringList row;
      // The grid has ten columns and a record nine cells, because column 0 is the row number.
      // Record cell 1, the title, is therefore grid column 2, and cell 4, the class, is column 5.
      for (int c = 0; c < 10; ++c) row << f.itiran->SGitiran->model()->index(r, c).data().toString();
      rows << row;
    }
    // The column titles sort the list.
    Click(Child(&l, "Ls2"));  // title ascending
    EXPECT_EQ(l.records()[0][1], QStringLiteral("ガイドブック"));
    lastTitle = l.records()[2][1];
    Click(Child(&l, "Ls2"));  // descending
    EXPECT_EQ(l.records()[0][1], lastTitle);
    // A click on another title starts ascending again even though the title column was left
    // descending; 010 is the lowest of 290, 999 and 010.
    Click(Child(&l, "Ls5"));  // class ascending, a title of its own
    EXPECT_EQ(l.records()[0][4], QStringLiteral("010"));
    // The row number belongs to the position and not to the record, so the first row reads 1 after
    // sorting.
    EXPECT_EQ(l.SGitiran->model()->index(0, 0).data().toString(), QStringLiteral("1"));
  });
  Click(C("BBitiran2"));
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0], QStringList({"1", "1", "ガイドブック", "図鑑", "山田太郎", "290", "2020", "20200401", "0", "0"}));
  EXPECT_EQ(f.itiran->Lhitnum->text(), QStringLiteral("3"));
  EXPECT_EQ(f.itiran->SGitiran->model()->rowCount(), kItiranMinimumRows);
  EXPECT_FALSE(lastTitle.isEmpty());

  // Records keep their cells whatever they hold; text order puts 1000 before 999.
  QList<ItiranRecord> records;
  for (int n : {999, 1000, 5}) records << ItiranRecord{QString::number(n), QStringLiteral("a b"), "", "", "", "", "", "0", "0"};
  // The column is counted as in the grid, so 1 means record cell 0. Compared as text the order is
  // 1000, 5, 999, which puts the last input first but one and leaves 999 at the end.
  const QList<ItiranRecord> sorted = SortItiranRecords(records, 1, true);
  EXPECT_EQ(sorted[0][0], QStringLiteral("1000"));
  EXPECT_EQ(sorted[1][0], QStringLiteral("5"));
  EXPECT_EQ(sorted[2][1], QStringLiteral("a b"));

  // Many hits: every one listed, the grid grows.
  QList<ItiranRecord> many;
  for (int n = 1; n <= 6000; ++n) many << ItiranRecord{QString::number(n), QStringLiteral("本"), "", "", "", "", "", "0", "0"};
  l.SetRecords(many, QStringLiteral("本"));
  // The grid keeps ten spare rows beyond the 6000 hits, while the three hits above gave the
  // minimum row count.
  EXPECT_EQ(l.SGitiran->model()->rowCount(), 6010);
  EXPECT_EQ(l.SGitiran->model()->index(5999, 1).data().toString(), QStringLiteral("6000"));
  // The size is fixed before showing because the row positions below depend on how many rows fit
  // in the window.
  l.resize(1002, 583);
  l.show();
  QApplication::processEvents();
  EXPECT_TRUE(l.gestures->Inject(ui::sgiDown));
  // One gesture moves 20 rows. Of the two upward ones that follow, the first is enough to return
  // to the top; the second is still accepted but must stop at 0 and not go to -20.
  EXPECT_EQ(l.TopRow(), 20);
  EXPECT_TRUE(l.gestures->Inject(ui::sgiUp));
  EXPECT_TRUE(l.gestures->Inject(ui::sgiUp));
  EXPECT_EQ(l.TopRow(), 0);
  Click(Child(&l, "Lbtm"));
  // Rows 5982 to 5999 are the last 18 hits, so the jump aims at the end of the hits and lets the
  // spare rows follow.
  EXPECT_EQ(l.TopRow(), 5982);
  Click(Child(&l, "Ltop"));
  EXPECT_EQ(l.TopRow(), 0);
  const QRect before = l.geometry();
  EXPECT_TRUE(l.gestures->Inject(ui::sgiSemiCircleLeft));
  EXPECT_EQ(l.size(), before.size()) << "never below the design size";
  EXPECT_TRUE(l.gestures->Inject(ui::sgiSemiCircleRight));
  // Times 1.2, no larger than the screen's work area holds with the frame, never smaller than it was.
  const QSize room = ui::WorkArea().size().shrunkBy(ui::FrameMargins(&l));
  // From 1002 the product is 1202.4, cut to 1202. With room for 1100 the width becomes 1100, and
  // with room for 900 the outer max keeps 1002.
  EXPECT_EQ(l.width(), std::max(before.width(), std::min(static_cast<int>(before.width() * 1.2), room.width())));
  EXPECT_TRUE(l.gestures->Inject(ui::sgiCheck));
  EXPECT_FALSE(l.isVisible());
}

TEST_F(InfoFormsTest, DetailPagesByGestureAndChangingARecordOnlyForStaff) {
  TMainForm& f = Shown();
  TSyousaiDialog& d = *f.syousai;
  d.show();
  EXPECT_TRUE(d.gestures->Inject(ui::sgiLeft));
  EXPECT_EQ(d.PCbase->currentWidget(), d.TSsyousai);
  EXPECT_TRUE(d.gestures->Inject(ui::sgiLeft));
  EXPECT_EQ(d.PCbase->currentWidget(), d.TSweb);
  EXPECT_TRUE(d.gestures->Inject(ui::sgiRight));
  EXPECT_EQ(d.PCbase->currentWidget(), d.TSsyousai);
  // The script keeps the boxes of the whole test, so the count is taken first and RunUntil waits
  // for it to grow. Reaching this page by gesture left it open above, whereas choosing its tab
  // brings the message and then the first page.
  const qsizetype before = ui_->boxes().size();
  ChoosePage(d.PCbase, d.PCbase->indexOf(d.TSweb));
  ASSERT_TRUE(RunUntil([&] { return ui_->boxes().size() > before; }));
  EXPECT_EQ(ui_->boxes().last().text, QStringLiteral("Webに所蔵データはありません！"));
  EXPECT_EQ(d.PCbase->currentWidget(), d.TSkihon);
  // A pupil's click changes nothing; staff with no number are told.
  d.Lznum->setText(QStringLiteral("0"));
  // The record number is 0 here, so staff would get a message; an unchanged count shows that a
  // pupil's click ends before the number is looked at.
  const qsizetype boxes = ui_->boxes().size();
  Click(Child(&d, "Bhenkou"));
  EXPECT_EQ(ui_->boxes().size(), boxes);
  DoubleClick(C("LkanriCHAR"));
  EXPECT_TRUE(program_.adminMode);
  EXPECT_TRUE(f.Pver->isVisible());
  Click(Child(&d, "Bhenkou"));
  EXPECT_EQ(ui_->boxes().last().text, QStringLiteral("登録番号を確認して下さい！"));
  // The number is still 0, yet the refusal appears instead of the number message: the read-only
  // check has to come first.
  program_.session.readOnly = true;
  Click(Child(&d, "Bhenkou"));
  EXPECT_EQ(ui_->boxes().last().text, kReadonlyRefusal);
  // The other libraries' page holds the borrow request panel; "取り消し" empties the request text.
  QStringList captions;
  for (const QLabel* l : d.Pirai->findChildren<QLabel*>()) captions << l->text();
  for (const char* c : {"借受館：", "資料名：", "登録番号：", "全国書誌番号：", "依頼文：", "この資料の借り受けを、Webから依頼しますか？"})
    EXPECT_TRUE(captions.contains(QString::fromUtf8(c))) << c;
  EXPECT_EQ(d.Birai->text(), QStringLiteral("依頼する"));
  EXPECT_EQ(d.Bkihonset->text(), QStringLiteral("確認"));
  EXPECT_EQ(d.TSkobetu->findChildren<QPushButton*>().size(), 3);
  // The page is brought to the front so that its table gets its real size before the cut texts are
  // looked for. Of the controls found, those with SGdata in their name are the ones that fail the
  // test.
  d.PCbase->setCurrentWidget(d.TSweb);
  // The holding libraries' headings read whole ("学校番号：" needs more than its design width).
  QApplication::processEvents();
  for (const QString& cut : ui::CutControls(d)) EXPECT_FALSE(cut.contains(QStringLiteral("SGdata"))) << cut.toStdString();
  d.Mirai->setPlainText(QStringLiteral("お願いします"));
  Click(Child(&d, "Bcan"));
  EXPECT_TRUE(d.Mirai->toPlainText().isEmpty());
  // isHidden() asks whether the panel itself was hidden, so the answer does not depend on which
  // page is in front.
  EXPECT_FALSE(d.Pweb->isHidden());
  d.close();
  // The Jr mode shows neither the record place nor the other libraries' page.
  program_.jrMode = true;
  // This dialog is built with the flag already set and is checked without being shown, so its
  // construction alone has to hide the panel and the tab.
  TSyousaiDialog jr(program_);
  EXPECT_TRUE(jr.Pweb->isHidden());
  EXPECT_FALSE(jr.PCbase->isTabVisible(jr.PCbase->indexOf(jr.TSweb)));
  program_.jrMode = false;
}

// A settings file that is there but cannot be read (here a folder in its place) is reported at start; the
// kiosk runs on the defaults and the file is left as it is.
TEST_F(InfoFormsTest, AnUnreadableSettingsFileIsReportedAndTheDefaultsRun) {
  QDir().mkpath(Local(QStringLiteral("LX4LENV/INFO.txt")));
  KioskSettings s;
  SettingsTable table;
  // A folder cannot be opened as a file, which gives a failure that does not depend on access
  // rights. The settings must come back with the default of 30 seconds beside the -1.
  EXPECT_EQ(LoadInfoSettings(s, table, false, false), -1);
  EXPECT_EQ(s.searchTimerSeconds, 30);
  Form();
  // This has to be an ASSERT, as first() on an empty list is not allowed.
  ASSERT_FALSE(ui_->boxes().isEmpty());
  EXPECT_EQ(ui_->boxes().first().text,
            QStringLiteral("設定ファイルを読み込めませんでした！\n") + kInfoSettingsPath);
  EXPECT_EQ(program_.settings.searchTimerSeconds, 30);
  EXPECT_TRUE(QFileInfo(Local(QStringLiteral("LX4LENV/INFO.txt"))).isDir());
}

TEST_F(InfoFormsTest, StaffVersionAndUpdate) {
  TMainForm& f = Shown();
  EXPECT_TRUE(f.Pver->isHidden());
  DoubleClick(C("LkanriCHAR"));  // the staff's hidden corner
  ASSERT_TRUE(f.Pver->isVisible());
  Click(C("Lver"));
  EXPECT_TRUE(ui_->boxes().last().text.startsWith(QStringLiteral("Bld.078 2016/08/11"))) << ui_->boxes().last().text.toStdString();
  // The answer is queued before the click because the question is put and answered while the click
  // is being handled. The read-only click further down queues none: the refusal comes in place of
  // the question.
  ui_->Push(ui::Answer::No);
  Click(C("Lupdate"));
  EXPECT_EQ(ui_->boxes().last().text, QStringLiteral("このメニューは最新版です。Webからダウンロードしますか?"));
  program_.session.readOnly = true;
  Click(C("Lupdate"));
  EXPECT_EQ(ui_->boxes().last().text, kReadonlyRefusal);
}

// Departure: the staff mode asks the staff login while the login is in force on this PC (a right is checked
// where it is named: pupils use this PC, and the staff mode deletes my pages and starts registration).
TEST_F(InfoFormsTest, StaffModeAsksTheStaffLoginWhileTheLoginIsInForce) {
  TMainForm& f = Shown();
  // The login comes into force after the form is up, so the double click has to look at the login
  // files itself and cannot rely on what held at start.
  testing::PutLoginInForce(501, 0, QStringLiteral("先生"), QStringLiteral("sensei"));
  // The tries are a right name with a wrong password, another name with the right password, and
  // the first again. Neither half may be enough, and a fourth request finds the list empty and
  // counts as cancelled.
  QList<QPair<QString, QString>> answers = {{QStringLiteral("先生"), QStringLiteral("x")},
                                            {QStringLiteral("生徒"), QStringLiteral("sensei")},
                                            {QStringLiteral("先生"), QStringLiteral("x")}};
  program_.askLogin = [&](QString& user, QString& password) {
    if (answers.isEmpty()) return false;
    // The name is copied before takeFirst() removes the pair; the other way round it would come
    // from the next pair, or from an empty list.
    user = answers.front().first;
    password = answers.takeFirst().second;
    return true;
  };
  DoubleClick(C("LkanriCHAR"));
  EXPECT_FALSE(program_.adminMode);
  EXPECT_TRUE(f.Pver->isHidden());
  answers = {{QStringLiteral("先生"), QStringLiteral("sensei")}};
  DoubleClick(C("LkanriCHAR"));
  EXPECT_TRUE(program_.adminMode);
  DoubleClick(C("LkanriCHAR"));  // back to the pupils' mode asks nothing
  EXPECT_FALSE(program_.adminMode);
  // A login file lost on the share keeps the staff mode closed.
  QFile::remove(platform::MapPath(menus::kScrtPath));
  DoubleClick(C("LkanriCHAR"));
  EXPECT_FALSE(program_.adminMode);
  EXPECT_EQ(ui_->boxes().last().text, menus::kLoginFilesUnreadableText);
}

// The terminal settings file deleted, or written with two code-20 lines that disagree, keeps the staff login
// (it turned the login off and opened the staff mode without one).
TEST_F(InfoFormsTest, StaffModeAsksTheLoginWhateverTheTerminalFileSays) {
  Shown();
  testing::PutLoginInForce(501, 0, QStringLiteral("先生"), QStringLiteral("sensei"));
  int asked = 0;
  // The comma operator counts the request and then returns false, as a cancelled login does. One
  // request for each of the two file states makes the 2 expected below.
  program_.askLogin = [&asked](QString&, QString&) { return ++asked, false; };
  const QString tanmatu = platform::MapPath(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"));
  for (const QStringList& file : {QStringList{}, QStringList{"0,0", "20,1", "20,0"}}) {
    QFile::remove(tanmatu);
    // An empty list stands for a deleted file, so nothing is written for it; writing it would
    // leave an empty file, which is another case.
    if (!file.isEmpty()) PutLines(tanmatu, file);
    DoubleClick(C("LkanriCHAR"));
    EXPECT_FALSE(program_.adminMode) << file.join(' ').toStdString();
  }
  EXPECT_EQ(asked, 2);
}

TEST_F(InfoFormsTest, JrModeTextsAndCustomSlots) {
  // The file is written before the form is built, because the form takes its settings and texts at
  // construction. The 42 line is the source of the Lken02 text checked below.
  PutLines(Local(QStringLiteral("LX4LENV/INFO.txt")), {QStringLiteral("40,1"), QStringLiteral("42,さがす:"), QStringLiteral("80,0")});
  TMainForm& f = Shown({QStringLiteral("j")});
  EXPECT_TRUE(program_.jrMode);
  EXPECT_FALSE(f.BBkasi->isHidden());
  // The lending button, shown in the Jr mode only, refuses a read-only data drive.
  program_.session.readOnly = true;
  Click(C("BBkasi"));
  ASSERT_FALSE(ui_->boxes().isEmpty());
  EXPECT_EQ(ui_->boxes().last().text, kReadonlyRefusal);
  program_.session.readOnly = false;
  EXPECT_EQ(f.windowTitle(), QStringLiteral("LXBASEV4　Ｊｒインフォメーション"));
  EXPECT_EQ(f.Lken02->text(), QStringLiteral("さがす:"));
  EXPECT_EQ(f.Lken01->text(), QString()) << "a slot without text is empty";
  EXPECT_EQ(f.Bdelall->text(), QStringLiteral("えらびなおし"));
  EXPECT_EQ(f.itiran->windowTitle(), QStringLiteral("インフォメーション　見つかった本のまとめ"));
  EXPECT_EQ(f.itiran->BBclose->text(), QStringLiteral("もどる"));
  EXPECT_EQ(f.syousai->PCbase->tabText(0), QStringLiteral("本のないよう"));
  EXPECT_FALSE(f.syousai->PCbase->isTabVisible(f.syousai->PCbase->indexOf(f.syousai->TSweb)));
}

TEST_F(InfoFormsTest, NormalModeKeepsTheStandardTexts) {
  // The same 40 and 42 lines as in the Jr test, but without the j argument: custom texts need the
  // Jr mode, so Lken02 keeps its standard text.
  PutLines(Local(QStringLiteral("LX4LENV/INFO.txt")), {QStringLiteral("40,1"), QStringLiteral("42,さがす:")});
  TMainForm& f = Form();
  EXPECT_EQ(f.Lken02->text(), QStringLiteral("キーワード："));
  EXPECT_TRUE(f.BBkasi->isHidden());
}

TEST_F(InfoTest, TheSettingsFileIsReadAndWrittenAsItsLinesSay) {
  KioskSettings s;
  SettingsTable table;
  LoadInfoSettings(s, table, false, false);
  EXPECT_EQ(s.startPage, 0);
  EXPECT_EQ(s.searchTimerSeconds, 30);
  EXPECT_EQ(s.lendingReturnTicks, 40);
  EXPECT_EQ(s.lendingMessageTicks, 20);
  EXPECT_TRUE(table.isEmpty());

  PutLines(Local(QStringLiteral("LX4LENV/INFO.txt")),
           {QStringLiteral("0,2"), QStringLiteral("1,2"), QStringLiteral("1,4"), QStringLiteral("2,9"), QStringLiteral("5 1"),
            QStringLiteral("11,8"), QStringLiteral("7"), QStringLiteral(",3"), QStringLiteral("200,1"),
            QStringLiteral("44,\"a b,c\""), QStringLiteral("45,x y"), QStringLiteral("50,"), QStringLiteral("word,1")});
  // Of the repeated code 1 the later line wins, giving choice 4 and 60 seconds. A space separates
  // as well as a comma (5 1), quotes keep "a b,c" whole while x y is cut to x, and 7 without a
  // value and code 200 stay out of the table.
  LoadInfoSettings(s, table, false, false);
  EXPECT_EQ(s.startPage, 1) << "the word line counts as code 0 and comes last";
  LoadInfoSettings(s, table, true, false);
  EXPECT_EQ(s.startPage, 1);
  EXPECT_EQ(s.searchTimerChoice, 4);
  EXPECT_EQ(s.searchTimerSeconds, 60);
  EXPECT_EQ(s.newBooksTimerSeconds, 0);
  EXPECT_EQ(s.useMypage, 1);
  EXPECT_EQ(s.lendingReturnSeconds, 8);
  // Four ticks make a second, so 8 seconds become 32; the default of 40 ticks is replaced.
  EXPECT_EQ(s.lendingReturnTicks, 32);
  EXPECT_EQ(table.value(44), QStringLiteral("a b,c"));
  EXPECT_EQ(table.value(45), QStringLiteral("x"));
  EXPECT_FALSE(table.contains(200));
  EXPECT_FALSE(table.contains(7));

  PutLines(Local(QStringLiteral("LX4LENV/INFO.txt")), {QStringLiteral("0,2")});
  LoadInfoSettings(s, table, false, false);
  // Start page 2 survives only with the third argument true and the fourth false; otherwise it
  // falls back to 0. Page 1 above was kept with the third argument either way.
  EXPECT_EQ(s.startPage, 0);
  LoadInfoSettings(s, table, true, false);
  EXPECT_EQ(s.startPage, 2);
  LoadInfoSettings(s, table, true, true);
  EXPECT_EQ(s.startPage, 0);

  // The lines are written in the order of their codes, so 41 comes before 44 although it is given
  // last. An empty text stays empty for 44 but becomes 0 for 50.
  SettingsTable save = {{0, QStringLiteral("1")}, {1, QStringLiteral("3")}, {44, QString()}, {50, QString()},
                        {41, QStringLiteral("本をさがす")}};
  session_.lockMode = 2;
  session_.terminalNumber = 1;
  EXPECT_EQ(SaveInfoSettings(session_, save), 0);
  EXPECT_EQ(Get(Local(QStringLiteral("LX4LENV/INFO.txt"))),
            platform::Encode(QStringLiteral("0,1\r\n1,3\r\n41,本をさがす\r\n44,\r\n50,0\r\n"), platform::Encoding::Cp932));
  // The exclusion folder must be empty again after a save, or the next save would find the place
  // taken.
  EXPECT_TRUE(QDir(Data(QStringLiteral("LXBASEGYO/HAITA"))).entryList(QDir::Files).isEmpty());
  Put(Data(QStringLiteral("LXBASEGYO/HAITA/info_H.txt")), "2\r\n");
  // With no waiting time the save gives up at once on the lock file just placed. It returns -999
  // before touching the settings, so the file still begins with 0,1 and not with 0,0.
  session_.lockWait = 0;
  EXPECT_EQ(SaveInfoSettings(session_, {{0, QStringLiteral("0")}}), -999);
  EXPECT_EQ(Get(Local(QStringLiteral("LX4LENV/INFO.txt"))).left(3), QByteArray("0,1"));
}

TEST_F(InfoTest, WindowStatesAreKeptAppliedAndSavedByTheirFiles) {
  KioskWindowStates s;
  s.screenWidth = 1920;
  s.screenHeight = 1080;
  std::array<frame::Bounds, kKioskWindows> own{};
  own[kMainWindow] = {1002, 583, 300, 200};
  PutLines(Local(QStringLiteral("LX4LENV/LXZ/lxz_info_1.txt")), {"400", "600", "10", "10"});
  LoadKioskWindowStates(s, own);
  EXPECT_FALSE(s.restore) << "without lxz_info.txt nothing is restored";
  PutLines(Local(QStringLiteral("LX4LENV/LXZ/lxz_info.txt")), {"800", "500", "5", "5"});
  PutLines(Local(QStringLiteral("LX4LENV/LXZ/lxz_info_5.txt")), {"800", "500"});
  LoadKioskWindowStates(s, own);
  EXPECT_TRUE(s.restore);
  EXPECT_FALSE(s.save) << "no switch file: nothing saved";
  // The kept 400 x 600 at 10,10 is raised to the window's own minimum in width alone: max(400,
  // 1002) = 1002, while 600 already exceeds 583.
  const frame::Bounds main = ApplyKioskState(s, kMainWindow, own[kMainWindow]);
  EXPECT_EQ(main, (frame::Bounds{1002, 600, 10, 10}));
  // This window's file has two lines, a size without a position, so the position becomes 0,0 and
  // not the window's own 460,250. The list window has no file at all and keeps its own bounds.
  EXPECT_EQ(ApplyKioskState(s, kSyousaiWindow, {1002, 583, 460, 250}), (frame::Bounds{1002, 583, 0, 0}));
  EXPECT_EQ(ApplyKioskState(s, kItiranWindow, {1002, 583, 460, 250}), (frame::Bounds{1002, 583, 460, 250}));
  EXPECT_FALSE(SaveKioskState(s, kMainWindow, {900, 500, -30, 40}));
  SaveKioskMoveFlag(s, 1);
  EXPECT_EQ(Get(Local(QStringLiteral("LX4LENV/LXZ/lxz_info_move.txt"))), QByteArray("1\r\n"));
  // Saving limits to the screen: width 2500 becomes 1920 and left -30 becomes 0. The height of 500
  // is stored as it is, since the minimum size is applied when a state is restored.
  EXPECT_TRUE(SaveKioskState(s, kMainWindow, {2500, 500, -30, 40}));
  EXPECT_EQ(Get(Local(QStringLiteral("LX4LENV/LXZ/lxz_info_1.txt"))), QByteArray("1920\r\n500\r\n0\r\n40\r\n"));
  // A fresh object shows that the save switch and the bounds come back from the files and not from
  // memory.
  KioskWindowStates again;
  again.screenWidth = 1920;
  again.screenHeight = 1080;
  LoadKioskWindowStates(again, own);
  EXPECT_TRUE(again.save);
  EXPECT_EQ(again.kept[kMainWindow], (frame::Bounds{1920, 500, 0, 40}));
}

TEST_F(InfoTest, TheStateSwitchesNeedTheMoveSwitchFirstAndTheResetDeletesEveryFile) {
  KioskWindowStates s;
  s.screenWidth = 1920;
  s.screenHeight = 1080;
  KioskStateSwitches sw;
  // Until `created` is set, clicks are ignored, so filling in the check boxes while the dialog is
  // being built neither writes files nor changes the states.
  EXPECT_FALSE(CBwin_moveClick(s, sw, true)) << "nothing before the dialog is created";
  sw.created = true;
  EXPECT_FALSE(CBwin_stateClick(s, sw, true)) << "the state switch waits for the move switch";
  EXPECT_FALSE(s.restore);
  EXPECT_TRUE(CBwin_moveClick(s, sw, true));
  EXPECT_TRUE(s.restore);
  EXPECT_TRUE(s.save);
  EXPECT_TRUE(CBwin_stateClick(s, sw, true));
  // Two windows are saved, besides the switch files, so that the empty folder after the reset
  // covers more than one kind of file.
  EXPECT_TRUE(SaveKioskState(s, kEnvWindow, {800, 600, 10, 10}));
  EXPECT_TRUE(SaveKioskState(s, kItiranWindow, {800, 600, 10, 10}));
  Bwin_kaijoClick(s);
  EXPECT_FALSE(s.restore);
  EXPECT_TRUE(QDir(Local(QStringLiteral("LX4LENV/LXZ"))).entryList(QDir::Files).isEmpty());
}

TEST_F(InfoFormsTest, TheIdleTimerBringsTheStartPageAfterItsSeconds) {
  PutLines(Local(QStringLiteral("LX4LENV/INFO.txt")), {QStringLiteral("0,1"), QStringLiteral("1,3")});
  TMainForm& f = Form();
  ASSERT_TRUE(ShowStarted(&f));
  EXPECT_TRUE(f.Timerbase->isActive());
  f.showNormal();
  QList<int> shown;
  // This replaces the opening of a real page and records the number asked for; returning true
  // reports the page as shown.
  f.showStartPage = [&shown](int page) {
    shown << page;
    return true;
  };
  // The handler is called directly, so no real seconds pass. Thirty calls must leave the window
  // up, and the 31st minimizes it and brings page 1.
  for (int tick = 0; tick < 30; ++tick) f.TimerbaseTimer();
  EXPECT_FALSE(f.isMinimized());
  f.TimerbaseTimer();
  EXPECT_EQ(program_.openerPage, 1);
  EXPECT_EQ(shown, QList<int>({1}));
  EXPECT_TRUE(f.isMinimized() || f.windowState() & Qt::WindowMinimized);
}

TEST_F(InfoTest, ShelfLocationNamesStopAtTheFirstEmptyLine) {
  QMap<int, QString> names;
  EXPECT_EQ(LoadBetuButtons(names), -1);
  PutLines(Data(QStringLiteral("LXBASEGYO/LXI/BETU.csv")),
           {QStringLiteral("1,絵本"), QStringLiteral("5,その他"), QStringLiteral("3"), QString(), QStringLiteral("2,紙芝居")});
  // Of the lines before the empty one, just 1 is kept: code 5 and the 3 without a name add
  // nothing, yet the result is still 0. The 2 after the empty line is not reached.
  EXPECT_EQ(LoadBetuButtons(names), 0);
  EXPECT_EQ(names, (QMap<int, QString>{{1, QStringLiteral("絵本")}}));
}

TEST_F(InfoFormsTest, EnterInTheDetailDialogsFieldsPressesNoButton) {
  TMainForm& f = Form();
  // In a QDialog, Enter in a line edit presses an auto-default button, and push buttons there are
  // auto-default unless told otherwise. A new button in the detail dialog must switch that off, or
  // Enter in a field would trigger it.
  const QStringList pressed = ui::testing::ButtonsPressedByFieldEnter(f.syousai);
  EXPECT_TRUE(pressed.isEmpty()) << pressed.join(' ').toStdString();
}

}  // namespace
}  // namespace lx::info
