// The material list's add panel (materials collected by number or keyword and added to the provisional
// extraction) and its new-arrivals view.
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "U_mokuroku.h"
#include "U_nbook.h"
#include "U_siryou.h"
#include "holdinglists/KeywordSearch.h"
#include "platform/CommaText.h"
#include "ui/EnterKey.h"
#include "ui/ClickLabel.h"
#include "ui/Hints.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/WaitCursor.h"
#include "ui/ImeMode.h"

namespace lx::siryou {

using namespace holdinglists;
using platform::FieldInt;

namespace {

// Calls `left` when the edit loses the focus.
class FocusOut : public QObject {
 public:
  // The edit passed as parent owns the filter, so both are destroyed together and the stored
  // callback cannot outlive the box it watches.
  FocusOut(QObject* parent, std::function<void()> left) : QObject(parent), left_(std::move(left)) {}
  // The callback runs before the edit handles the event itself. Returning false passes the event
  // on, so the edit still finishes its own focus change.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::FocusOut) left_();
    return false;
  }

 private:
  std::function<void()> left_;
};

}  // namespace

// Builds the panel hidden and wires it in the same call. N8 and N20 to N24 are connected here too,
// so these menu actions must exist before this runs.
void TMainForm::BuildAddPanel(QWidget* parent) {
  Pzkensaku = new QFrame(parent);
  Pzkensaku->setFrameShape(QFrame::Panel);
  Pzkensaku->setAutoFillBackground(true);
  ui::SetHint(Pzkensaku, QStringLiteral("現在の仮抽出データに追加します。"));
  auto* g = new QGridLayout(Pzkensaku);
  g->addWidget(new QLabel(QStringLiteral("蔵書データから仮抽出"), Pzkensaku), 0, 0, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("蔵書番号で抽出"), Pzkensaku), 1, 0);
  Eznum = new QLineEdit(Pzkensaku);
  Eznum->setInputMethodHints(Qt::ImhDigitsOnly);
  ui::SetImeMode(Eznum, ui::ImeMode::Off);
  ui::SetHint(Eznum, QStringLiteral("エンター"));
  g->addWidget(Eznum, 1, 1);
  Bznumreset = new QPushButton(QStringLiteral("リセット"), Pzkensaku);
  g->addWidget(Bznumreset, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("検索して抽出"), Pzkensaku), 2, 0);
  Ekensakukey = new QLineEdit(Pzkensaku);
  ui::SetHint(Ekensakukey, QStringLiteral("エンター|書名・シリーズ・著者・件名・分類・ISBN等で検索できます。"));
  g->addWidget(Ekensakukey, 2, 1);
  Bkensakureset = new QPushButton(QStringLiteral("リセット"), Pzkensaku);
  g->addWidget(Bkensakureset, 2, 2);
  g->addWidget(new QLabel(QStringLiteral("抽出下データの一覧　（パネル下のボタンで、仮抽出データに追加します。）"), Pzkensaku),
               3, 0, 1, 3);
  CLBkensakudata = new QListWidget(Pzkensaku);
  CLBkensakudata->setMinimumSize(360, 160);
  g->addWidget(CLBkensakudata, 4, 0, 1, 3);
  Lkensakudatareset = new ui::ClickLabel(QStringLiteral("選択を取り消し"), Pzkensaku);
  Lresetall = new ui::ClickLabel(QStringLiteral("全て取り消し"), Pzkensaku);
  g->addWidget(Lkensakudatareset, 5, 0);
  g->addWidget(Lresetall, 5, 1);
  Bznumtuika = new QPushButton(QStringLiteral("全て仮抽出に追加"), Pzkensaku);
  BselkensakuADD = new QPushButton(QStringLiteral("選択データを追加"), Pzkensaku);
  for (QPushButton* b : {Bznumtuika, BselkensakuADD}) ui::SetHint(b, QStringLiteral("重複の検査はしません。"));
  g->addWidget(Bznumtuika, 6, 0);
  g->addWidget(BselkensakuADD, 6, 1);
  Lzkenclose = new ui::ClickLabel(QStringLiteral("このパネルを閉じる"), Pzkensaku);
  g->addWidget(Lzkenclose, 6, 2);
  for (ui::ClickLabel* l : {Lkensakudatareset, Lresetall, Lzkenclose}) l->setLinkStyle();
  Pzkensaku->adjustSize();
  Pzkensaku->hide();

  // Enter and leaving the box are separate ways in. For the number box each does its own lookup;
  // for the keyword box Enter just moves the focus, and the focus filter below starts the search.
  ui::OnEnter(Eznum, [this] { EznumKeyPress(); });
  ui::OnEnter(Ekensakukey, [this] { EkensakukeyKeyPress(); });
  auto* numberFocus = new FocusOut(Eznum, [this] { EznumExit(); });
  Eznum->installEventFilter(numberFocus);
  // textEdited reports typing by the user and not clear() or setText(), so emptying a box from
  // code leaves PzkensakuTag as it was. BznumtuikaClick reads the tag to decide which box gets the
  // focus back.
  connect(Eznum, &QLineEdit::textEdited, this, [this] { PzkensakuTag = 0; });
  auto* keyFocus = new FocusOut(Ekensakukey, [this] { EkensakukeyExit(); });
  Ekensakukey->installEventFilter(keyFocus);
  connect(Ekensakukey, &QLineEdit::textEdited, this, [this] { PzkensakuTag = 1; });
  connect(Bznumreset, &QPushButton::clicked, this, [this] { Eznum->clear(); Eznum->setFocus(); });
  connect(Bkensakureset, &QPushButton::clicked, this, [this] { Ekensakukey->clear(); Ekensakukey->setFocus(); });
  connect(Bznumtuika, &QPushButton::clicked, this, [this] { BznumtuikaClick(false); });
  connect(BselkensakuADD, &QPushButton::clicked, this, [this] { BznumtuikaClick(true); });
  connect(Lkensakudatareset, &ui::ClickLabel::clicked, this, &TMainForm::LkensakudataresetClick);
  connect(Lresetall, &ui::ClickLabel::clicked, this, &TMainForm::LresetallClick);
  connect(Lzkenclose, &ui::ClickLabel::clicked, Pzkensaku, &QWidget::hide);
  connect(N8, &QAction::triggered, this, &TMainForm::N8Click);
  connect(N20, &QAction::triggered, this, &TMainForm::N20Click);
  connect(N21, &QAction::triggered, this, [this] { N21Click(50); });
  connect(N22, &QAction::triggered, this, [this] { N21Click(100); });
  connect(N23, &QAction::triggered, this, [this] { N21Click(200); });
  connect(N24, &QAction::triggered, this, [this] { N21Click(1000); });
  LX_NAME_CONTROLS(Pzkensaku, Eznum, Bznumreset, Ekensakukey, Bkensakureset, CLBkensakudata, Lkensakudatareset,
                   Lresetall, Bznumtuika, BselkensakuADD, Lzkenclose);
}

// Lines come in list order, so an index in the result is also the row in CLBkensakudata.
// EkensakukeyExit counts on this to tell old lines from new ones.
QStringList TMainForm::FoundLines() const {
  QStringList lines;
  for (int i = 0; i < CLBkensakudata->count(); ++i) lines << CLBkensakudata->item(i)->text();
  return lines;
}

// Looks up a list of one number and reads element 0, so LookupMaterials has to answer with one
// entry per number. True does not promise a new line: when the lookup succeeds but basicRead is
// false, nothing is added and the callers show no message.
bool TMainForm::AddFoundNumber(const QString& text) {
  const QList<FoundMaterial> found = LookupMaterials({FieldInt(text)});
  if (found[0].lookup != 1) return false;
  if (found[0].basicRead) {
    // Giving the list to the constructor appends the item and hands over its ownership. The check
    // state must be set as well as the flag, because Qt draws no check box for an item without a
    // state.
    auto* item = new QListWidgetItem(FoundListLine(found[0]), CLBkensakudata);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  return true;
}

// The Enter path looks the number up whatever lxLooked holds, so the same number can be entered
// twice in a row and gives two lines.
void TMainForm::EznumKeyPress() {
  if (Eznum->text().isEmpty()) return;
  PzkensakuTag = 0;
  const QString text = Eznum->text();
  Eznum->clear();  // emptied first, so that leaving the box for the message looks up nothing again
  if (!AddFoundNumber(text)) ui::ShowMessage(this, kNoBibliographyText);
  Eznum->setFocus();
}

// Leaving the box looks the number up but keeps the text. The dynamic property lxLooked remembers
// the last text handled here: typing 1234 and leaving adds its line, coming back and leaving again
// does nothing, and 1235 is looked up as new.
void TMainForm::EznumExit() {
  if (Eznum->text().isEmpty()) return;
  PzkensakuTag = 0;
  // The box keeps its text; it is not looked up again while it stands unchanged.
  if (Eznum->property("lxLooked").toString() == Eznum->text()) return;
  // Recorded before the lookup, so that a further focus loss around the message box finds the text
  // already handled.
  Eznum->setProperty("lxLooked", Eznum->text());
  if (!AddFoundNumber(Eznum->text())) ui::ShowMessage(this, kNoBibliographyText);
}

// Enter starts no search of its own. Moving the focus to the add button fires the focus filter,
// which calls EkensakukeyExit; calling the search here as well would run it twice.
void TMainForm::EkensakukeyKeyPress() {
  PzkensakuTag = 1;
  Bznumtuika->setFocus();  // leaving the box runs the search
}

// The search receives the lines already found and extends that same list. Items are then made just
// for the part behind the old end, so lines found earlier keep their check marks.
void TMainForm::EkensakukeyExit() {
  PzkensakuTag = 1;
  QStringList lines = FoundLines();
  const int before = int(lines.size());
  // A keyword of fewer than two characters (an empty box among them) searches nothing.
  lastSearchResult = SearchIndexByKeyword(Ekensakukey->text(), SearchTarget::FoundList, lines);
  // With 3 lines in the list and 5 after the search, before is 3 and rows 3 and 4 become new
  // items. This needs the search to append and to leave the first lines in place.
  for (int i = before; i < lines.size(); ++i) {
    auto* item = new QListWidgetItem(lines[i], CLBkensakudata);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
}

// Moves found lines into the provisional extraction LBkari: it collects their numbers, looks them
// up again, appends them under the settings of the last run, and then sorts and shows the list.
// Lines that were taken over leave the found list; unchecked ones stay when checkedOnly is set.
void TMainForm::BznumtuikaClick(bool checkedOnly) {
  if (CLBkensakudata->count() == 0) {
    ui::ShowMessage(this, QStringLiteral("エンターキーを押してデータを検索して下さい。"));
    Eznum->setFocus();
  }
  // An empty first data cell means the grid shows no extraction. Run type 9 then records the
  // panel's settings and empties the list. lastRun is copied on the next line, so the run has to
  // have set it by the time the call returns.
  if (Cell(1, 0).isEmpty()) ExtractMaterials(9, 0, 0);
  const MaterialRun run = lastRun;
  QList<int> numbers;
  QList<int> rows;
  // Runs from the bottom up so that rows comes out descending for the deletion below. The numbers
  // are collected in the same reversed order; the sort afterwards decides what the grid shows.
  for (int i = CLBkensakudata->count() - 1; i >= 0; --i) {
    QListWidgetItem* item = CLBkensakudata->item(i);
    if (checkedOnly && item->checkState() != Qt::Checked) continue;
    const int n = FieldInt(item->text());
    // A line that yields no positive number is neither added nor removed.
    if (n <= 0) continue;
    numbers << n;
    rows << i;
  }
  // Must come before SortExtractList, which arranges the lines of LBkari for display.
  AppendAddedMaterials(LookupMaterials(numbers), run, LBkari);
  // takeItem gives the ownership back to the caller, so each item has to be deleted here.
  for (int i : rows) delete CLBkensakudata->takeItem(i);  // descending: the indexes stay valid
  Lselnum->setText(QString::number(LBkari.size()));
  if (!LBkari.isEmpty()) {
    SortExtractList(CBsort->currentIndex());
    // LhaniTag is read according to the mode: a block for ShowExtractPage in entry mode, a start
    // position for PageExtractList in number mode. The page on view is thus drawn again with the
    // added materials sorted in.
    if (BselectTag == 1) ShowExtractPage(LhaniTag);
    else PageExtractList(LhaniTag);
  }
  // The box typed in last is emptied and focused, ready for the next number or keyword.
  QLineEdit* used = PzkensakuTag == 1 ? Ekensakukey : Eznum;
  used->clear();
  used->setFocus();
}

// Goes from the last row to the first, since removing a row shifts those behind it. Unchecked
// lines remain.
void TMainForm::LkensakudataresetClick() {
  for (int i = CLBkensakudata->count() - 1; i >= 0; --i)
    if (CLBkensakudata->item(i)->checkState() == Qt::Checked) delete CLBkensakudata->takeItem(i);
}

void TMainForm::LresetallClick() { CLBkensakudata->clear(); }

// Works as a toggle. Opening starts with an empty found list, also after the panel was closed by
// its link, while the two boxes keep their text.
void TMainForm::N8Click() {
  if (Pzkensaku->isVisible()) {
    Pzkensaku->hide();
    return;
  }
  CLBkensakudata->clear();
  ShowOverGrid(Pzkensaku);
  Eznum->setFocus();
}

void TMainForm::N20Click() { mokuroku_.NbookDialog->exec(); }

// Replaces the provisional extraction with up to count rows of the new-arrivals dialog's list. The
// dialog is not opened: it loads and sorts its data, and the rows are read from its grid.
void TMainForm::N21Click(int count) {
  // Shows the same order in the combo box that SortExtractList(3) applies at the end.
  CBsort->setCurrentIndex(3);
  ui::ShowMessage(this, QStringLiteral("新着データの表示は、「並べ替え」や▼▲の機能は利用できません。"));
  TNbookDialog& nbook = *mokuroku_.NbookDialog;
  {
    // The inner block ends the wait cursor before the message below can appear.
    ui::WaitCursor wait;
    if (nbook.LoadList() > 0) nbook.SortAndShow(3);
  }
  if (nbook.LBnbook().isEmpty()) {
    ui::ShowMessage(this, QStringLiteral("新着データはありません。"));
    return;
  }
  ui::WaitCursor wait;
  // Run type 9 empties the list and records the panel's settings in lastRun. The changes to kinds
  // and budgetName go into a copy, so lastRun keeps what the panel holds.
  ExtractMaterials(9, 0, 0);
  MaterialRun run = lastRun;
  run.kinds = 111;
  run.budgetName = QStringLiteral("--");
  QList<int> numbers;
  QList<ListPlace> places;
  const NbookGrid& grid = nbook.grid();
  // Ends at count rows, at the end of the grid or at the first row with an empty first cell,
  // whichever comes first: count 50 with 30 filled rows takes 30. A filled row must have at least
  // nine cells, as cell 8 is read.
  for (int r = 0; r < count && r < grid.rows.size(); ++r) {
    const QStringList& row = grid.rows[r];
    if (row[0].isEmpty()) break;
    numbers << FieldInt(row[1]);
    places << ListPlace{FieldInt(row[7]), FieldInt(row[8]), 1};
  }
  // The materials are read straight from the places given in the rows instead of being searched by
  // number. LookupPlaces supplies just the state of each entry.
  QList<FoundMaterial> found = ReadMaterialsAt(places);
  QList<int> states;
  const QList<FoundMaterial> entries = LookupPlaces(numbers);
  // numbers, places, found and entries are matched by index, so both reading calls must keep the
  // order and return one element per request, even for a material that could not be read.
  for (int i = 0; i < found.size(); ++i) {
    found[i].number = numbers[i];
    states << entries[i].place.state;
  }
  AppendAddedMaterials(found, run, LBkari, states);
  Lselnum->setText(QString::number(LBkari.size()));
  if (!LBkari.isEmpty()) {
    SortExtractList(3);
    FillExtractGrid();
  }
}

}  // namespace lx::siryou
