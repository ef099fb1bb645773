// The material list window: the extraction range in number or entry mode, the extraction runs, the page
// display of the provisional extraction, the grid marks and the output list.
#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "U_siryou.h"
#include "holdinglists/ListText.h"
#include "platform/CommaText.h"
#include "ui/EnterKey.h"
#include "ui/ClickLabel.h"
#include "ui/GridScroll.h"
#include "ui/Hints.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/LongJob.h"

namespace lx::siryou {

using namespace holdinglists;
using platform::FieldInt;

namespace {

// The list index is passed on as the sort type, here and in both runs, so the order of these texts
// matters: index 4 is publication year ascending, index 5 the same descending.
const char* const kSortChoices[10] = {"登録番号・昇順", "登録番号・降順", "受入年月日・昇順", "受入年月日・降順",
                                      "出版年・昇順",   "出版年・降順",   "分類番号・昇順",   "分類番号・降順",
                                      "原簿番号・昇順", "原簿番号・降順"};
const QString kChoosePrompt = QStringLiteral("選んで下さい。");

// The block number of a choice "Zentory<k>", -1 when the text names none.
int BlockOf(const QString& text) {
  // Seven is the length of "Zentory", and up to three characters after it must form a number:
  // "Zentory12" gives 12, a bare "Zentory" gives -1. Block 0 is valid, so callers test for a
  // negative result.
  if (!text.startsWith(QStringLiteral("Zentory"), Qt::CaseInsensitive)) return -1;
  bool ok = false;
  const int k = text.mid(7, 3).toInt(&ok);
  return ok ? k : -1;
}

// A range panel: its title, then the start and end captions, each before its control.
QFrame* RangePanel(QWidget* parent, const QStringList& captions, QWidget* start, QWidget* end) {
  auto* panel = new QFrame(parent);
  auto* h = new QHBoxLayout(panel);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(new QLabel(captions[0], panel));
  h->addWidget(new QLabel(captions[1], panel));
  h->addWidget(start);
  h->addWidget(new QLabel(captions[2], panel));
  h->addWidget(end);
  return panel;
}

}  // namespace

void TMainForm::BuildRangeControls(QWidget* parent) {
  auto* row = new QHBoxLayout;
  PselZnum = RangePanel(parent, {QStringLiteral("登録番号で抽出："), QStringLiteral("開始番号："), QStringLiteral("終了番号：")},
                        Estartnum = new QLineEdit, Eendnum = new QLineEdit);
  for (QLineEdit* e : {Estartnum, Eendnum})
    ui::SetHint(e, QStringLiteral("バーコード番号、または６桁の登録番号を入力して下さい。"));
  PselSent = RangePanel(parent,
                        {QStringLiteral("蔵書ｴﾝﾄﾘｰで抽出："), QStringLiteral("開始ｴﾝﾄﾘｰ番号："), QStringLiteral("終了ｴﾝﾄﾘｰ番号：")},
                        CBstzentory = new QComboBox, CBedzentory = new QComboBox);
  for (QComboBox* c : {CBstzentory, CBedzentory}) {
    c->setPlaceholderText(kChoosePrompt);
    c->setMinimumWidth(120);
  }
  PselSent->hide();
  row->addWidget(PselZnum);
  row->addWidget(PselSent);
  Bselect = new QPushButton(QStringLiteral("抽出実行"), parent);
  Bsetagain = new QPushButton(QStringLiteral("再指定"), parent);
  ui::SetHint(Bsetagain, QStringLiteral("一覧画面をリセットして、抽出範囲を再指定します。"));
  row->addWidget(Bselect);
  row->addWidget(Bsetagain);
  row->addStretch();
  row->addWidget(new QLabel(QStringLiteral("並べ替え："), parent));
  CBsort = new QComboBox(parent);
  for (const char* s : kSortChoices) CBsort->addItem(QString::fromUtf8(s));
  row->addWidget(CBsort);
  static_cast<QVBoxLayout*>(layout())->addLayout(row);
  LX_NAME_CONTROLS(PselZnum, PselSent, Estartnum, Eendnum, CBstzentory, CBedzentory, Bselect, Bsetagain, CBsort);
}

void TMainForm::ConnectRangeControls() {
  ui::OnEnter(Estartnum, [this] { EstartnumKeyPress(); });
  ui::OnEnter(Eendnum, [this] { EendnumKeyPress(); });
  connect(Bselect, &QPushButton::clicked, this, &TMainForm::BselectClick);
  connect(Bsetagain, &QPushButton::clicked, this, &TMainForm::BsetagainClick);
  // activated is emitted for a choice by the user and not for setCurrentIndex, so emptying the
  // boxes in ResetExtractView does not call these handlers again.
  connect(CBstzentory, &QComboBox::activated, this, &TMainForm::CBstzentoryClick);
  connect(CBedzentory, &QComboBox::activated, this, &TMainForm::CBedzentoryClick);
  connect(CBsort, &QComboBox::activated, this, &TMainForm::CBsortChange);
  connect(LselallT, &ui::ClickLabel::clicked, this, &TMainForm::LselallTClick);
  connect(LselcanT, &ui::ClickLabel::clicked, this, &TMainForm::LselcanTClick);
  connect(BselALL, &QPushButton::clicked, this, &TMainForm::BselALLClick);
  connect(BselSEL, &QPushButton::clicked, this, &TMainForm::BselSELClick);
  connect(LselallO, &ui::ClickLabel::clicked, this, &TMainForm::LselallOClick);
  connect(LselcanO, &ui::ClickLabel::clicked, this, &TMainForm::LselcanOClick);
  connect(LdelallO, &ui::ClickLabel::clicked, this, &TMainForm::LdelallOClick);
  connect(LdelselO, &ui::ClickLabel::clicked, this, &TMainForm::LdelselOClick);
}

// ---- the range -----------------------------------------------------------------------------------------

int TMainForm::ParseNumberRange() {
  // Reads both fields into the tags that the run works from. Returns 0 with the tags set, or -1
  // with the tags unchanged when either field gives no number; a readable start has then already
  // been rewritten in its field.
  const QString start = RegNumberText(Estartnum->text());
  if (start.isEmpty()) return -1;
  Estartnum->setText(start);
  const QString end = RegNumberText(Eendnum->text());
  if (end.isEmpty()) return -1;
  Eendnum->setText(end);
  int s = start.toInt(), e = end.toInt();
  // A reversed range is accepted: start 2500 and end 1200 become 1200 to 2500, blocks 1 to 2. The
  // fields keep the order typed.
  if (e < s) std::swap(s, e);
  EstartnumTag = LhaniTag = s;
  EendnumTag = LselnumTag = e;
  // Block k holds the numbers k*1000+1 to k*1000+1000, hence the minus one: 1000 belongs to block
  // 0 and 1001 to block 1.
  CBstzentoryTag = (s - 1) / 1000;
  CBedzentoryTag = (e - 1) / 1000;
  return 0;
}

// The kind decides how much of the range is emptied: 1 the end number, 3 the end block, 2 and 4
// neither, any other value the fields of both modes and the count. Caption and grid are cleared
// for every kind; the tags and the extracted lines stay.
void TMainForm::ResetExtractView(int kind) {
  // An emptied block choice shows the prompt again (also where closing the mode panel showed "0").
  const auto empty = [](QComboBox* c) {
    c->setCurrentIndex(-1);
    c->setPlaceholderText(kChoosePrompt);
  };
  switch (kind) {
    case 1: Eendnum->clear(); break;
    case 3: empty(CBedzentory); break;
    case 2:
    case 4: break;
    default:
      Lselnum->clear();
      Estartnum->clear();
      empty(CBstzentory);
      Eendnum->clear();
      empty(CBedzentory);
      break;
  }
  Lhani->clear();
  ClearGrid();
}

void TMainForm::ClearGrid() { SGdata->clearContents(); }

// A new start voids the old end, so kind 1 clears it, and the focus goes there when no complete
// range can be read yet.
void TMainForm::EstartnumKeyPress() {
  const QString t = RegNumberText(Estartnum->text());
  if (t.isEmpty()) return;
  ResetExtractView(1);
  Estartnum->setText(t);
  if (ParseNumberRange() != 0) Eendnum->setFocus();
}

void TMainForm::EendnumKeyPress() {
  const QString t = RegNumberText(Eendnum->text());
  if (t.isEmpty()) return;
  ResetExtractView(2);
  Eendnum->setText(t);
  if (ParseNumberRange() != 0) return;
  ExtractMaterialsRange(0, CBstzentoryTag, CBedzentoryTag, [this] { ui::SetTopRow(SGdata, 0); });
}

// In entry mode the tags left by the two block boxes are used as they are; in number mode the
// fields are parsed again, so numbers typed without Enter count too.
void TMainForm::BselectClick() {
  if (BselectTag == 1) {
    ExtractMaterials(0, CBstzentoryTag, CBedzentoryTag);
    return;
  }
  if (ParseNumberRange() != 0) return;
  ExtractMaterialsRange(0, CBstzentoryTag, CBedzentoryTag, [this] { ui::SetTopRow(SGdata, 0); });
}

// A start alone runs nothing: the end block is emptied, and choosing it starts the run. Block 3
// sets the first number to 3001.
void TMainForm::CBstzentoryClick() {
  const int k = BlockOf(CBstzentory->currentText());
  if (k < 0) return;
  EstartnumTag = k * 1000 + 1;
  CBstzentoryTag = k;
  currentBlock = k;
  ResetExtractView(3);
}

// Starts the run once a start block is known; without one the end tags are kept and the focus
// moves to the start box. Block 4 ends at number 5000.
void TMainForm::CBedzentoryClick() {
  const int k = BlockOf(CBedzentory->currentText());
  if (k < 0) return;
  EendnumTag = k * 1000 + 1000;
  CBedzentoryTag = k;
  LselnumTag = k;
  const int s = BlockOf(CBstzentory->currentText());
  if (s < 0) {
    CBstzentory->setFocus();
    return;
  }
  EstartnumTag = s * 1000 + 1;
  CBstzentoryTag = s;
  // In entry mode LhaniTag holds a block number, while ParseNumberRange puts a register number in
  // it. CBsortChange relies on that difference.
  LhaniTag = s;
  ResetExtractView(4);
  ExtractMaterials(0, s, k);
}

void TMainForm::BsetagainClick() {
  ResetExtractView(0);
  ShowRangePanel();
}

void TMainForm::ShowRangePanel() {
  PselZnum->setVisible(BselectTag != 1);
  PselSent->setVisible(BselectTag == 1);
  if (BselectTag == 1)
    CBstzentory->setFocus();
  else
    Estartnum->setFocus();
}

void TMainForm::CBsortChange() {
  if (LBkari.size() < 2) return;
  SortExtractList(CBsort->currentIndex());
  if (BselectTag == 1)
    ShowExtractPage(LhaniTag);
  else
    PageExtractList(LhaniTag);
}

// ---- the runs ------------------------------------------------------------------------------------------

void TMainForm::ExtractCurrent(int runType, std::function<void()> then) {
  if (BselectTag == 1)
    ExtractMaterials(runType, CBstzentoryTag, CBedzentoryTag, std::move(then));
  else
    ExtractMaterialsRange(runType, CBstzentoryTag, CBedzentoryTag, std::move(then));
}

// Takes the panel's choices as values, so that the reading thread works from this copy and not
// from the controls.
MaterialRun TMainForm::PanelRun() const {
  MaterialRun run;
  QStringList conditions;
  for (int i = 0; i < LBkmlist->count(); ++i) conditions << LBkmlist->item(i)->text();
  run.criteria = CriteriaFromConditions(conditions);
  const ExtractSettings s = PanelSettings();
  run.kinds = KindsValue(s);
  const QStringList f = platform::SplitCommaText(CBhimoku->currentText());
  if (CBhimoku->currentIndex() > 0 && f.size() >= 2) {
    run.budgetCode = f[0];
    run.budgetName = f[1];
  }
  run.budgetMatch = s.budgetMatch;
  run.priceBasis = s.priceBasis;
  run.withdrawnRule = RBzyosekino->isChecked() ? 1 : 0;
  run.takeUnknown = CBhumei->isChecked();
  return run;
}

// Run type 0 reads the files each time, 9 just empties the provisional extraction, and the others
// read only while CBload is checked. Work that needs the result belongs in then, which is also
// called on the paths that read nothing.
void TMainForm::ExtractMaterials(int runType, int first, int last, std::function<void()> then) {
  const MaterialRun run = PanelRun();
  LogSiryou(program_, 18, QStringLiteral("資料抽出"), QStringLiteral("%1/%2").arg(runType).arg(first));
  Ptmode->hide();
  lastRun = run;
  LBkari.clear();
  if (runType == 9) {
    if (then) then();
    return;
  }
  auto shown = [this, first, last, then] {
    Lselnum->setText(QString::number(LBkari.size()));
    // "▲" and "▼" move between the blocks of a run over more than one block; nothing else shows them in
    // entry mode.
    const bool blocks = !LBkari.isEmpty() && last > first;
    Bbefour->setVisible(blocks);
    Bnext->setVisible(blocks);
    if (!LBkari.isEmpty()) {
      // ShowExtractPage reads LBgetbld, which SortExtractList builds from LBkari, so the sort has
      // to come first.
      SortExtractList(CBsort->currentIndex());
      currentBlock = first;
      ShowExtractPage(first);
    }
    if (then) then();
  };
  if (runType != 0 && !CBload->isChecked()) return shown();
  // The rows of an earlier run go; a run that finds nothing leaves the grid empty.
  ClearGrid();
  // The reader captures plain values and not this, so it has no way to the window. Zeros stand
  // where the range run passes its first and last number.
  LoadOffThread(
      [first, last, run](ui::LongJob&, QStringList& lines) { LoadEntryRange(0, first, last, 0, 0, run, lines); },
      shown);
}

void TMainForm::ExtractMaterialsRange(int runType, int first, int last, std::function<void()> then) {
  // One step per block: blocks 1 to 3 give the range 0 to 3. The minimum of 1 avoids 0 to 0, which
  // Qt draws as a busy bar.
  PBsiryou->setRange(0, qMax(last - first + 1, 1));
  PBsiryou->setValue(0);
  PBsiryou->show();
  const MaterialRun run = PanelRun();
  LogSiryou(program_, 19, QStringLiteral("資料抽出"), QStringLiteral("%1/%2").arg(runType).arg(first));
  Ptmode->hide();
  lastRun = run;
  LBkari.clear();
  // Type 9 skips the count and the page, but the bar is still completed and hidden and then is
  // still called.
  auto shown = [this, runType, then] {
    if (runType != 9) {
      Lselnum->setText(QString::number(LBkari.size()));
      if (!LBkari.isEmpty()) {
        SortExtractList(CBsort->currentIndex());
        PageExtractList(LhaniTag);
      }
    }
    PBsiryou->setValue(PBsiryou->maximum());
    PBsiryou->hide();
    if (then) then();
  };
  if (runType == 9 || (runType != 0 && !CBload->isChecked())) return shown();
  ClearGrid();
  const int rangeStart = EstartnumTag, rangeEnd = EendnumTag;
  LoadOffThread(
      [this, first, last, rangeStart, rangeEnd, run](ui::LongJob& job, QStringList& lines) {
        int blocks = 0;
        LoadEntryRange(1, first, last, rangeStart, rangeEnd, run, lines, [&] {
          // done takes its own copy of the counter, so an update that is drawn late still shows
          // the step it was made for.
          job.Show(0, [this, done = ++blocks] { PBsiryou->setValue(done); });
        });
      },
      shown);
}

void TMainForm::LoadOffThread(std::function<void(ui::LongJob&, QStringList&)> load, std::function<void()> shown) {
  // The entry files and records of the whole range, seconds on a share: read off the window's thread, which
  // paints under the wait cursor meanwhile; the lines become the provisional extraction once read.
  auto lines = std::make_shared<QStringList>();
  ui::LongJob::Of(this).Run([load, lines](ui::LongJob& job) { load(job, *lines); },
                            [this, lines, shown] {
                              LBkari = std::move(*lines);
                              shown();
                            });
}

// ---- the page display ----------------------------------------------------------------------------------

void TMainForm::SortExtractList(int type) { LBgetbld = holdinglists::SortExtractList(LBkari, type); }

// Column 0 gets the row number and field i goes to column i+1; fields beyond kMaterialLineFields
// are dropped. Column 1 thus holds the register number, and an empty one ends the loops in
// BselALLClick and BselSELClick.
int TMainForm::FillRow(int row, const QStringList& fields) {
  SetCell(row, 0, QString::number(row));
  for (int i = 0; i < fields.size() && i < kMaterialLineFields; ++i) SetCell(row, i + 1, fields[i]);
  return FieldInt(fields.value(0));
}

// Zero rows give "---", so the callers' starting values 10000000 and 0 are not displayed. 640 rows
// between 1003 and 1998 read "1003-1998 (640)".
QString TMainForm::PageCaption(int rows, int lowest, int highest) const {
  if (rows == 0) return QStringLiteral("---");
  return QStringLiteral("%1-%2 (%3)").arg(lowest).arg(highest).arg(rows);
}

// Shows one block in sorted order: block 2 takes the numbers 2001 to 3000. Grid rows count from 1
// to 1000 at most, and the result is the number of rows filled.
int TMainForm::ShowExtractPage(int block) {
  ClearGrid();
  int r = 1, lowest = 10000000, highest = 0;
  for (const QString& line : LBgetbld) {
    if (r > 1000) break;
    if (line.isEmpty()) continue;
    // The number first: only the lines shown are split.
    const int n = FieldInt(line);
    // The list may be sorted by date or class, so a number outside the block is passed over and
    // does not end the search.
    if (n < block * 1000 + 1 || n > block * 1000 + 1000) continue;
    const QStringList f = line.split(u',');
    if (f.size() < kMaterialLineFields) continue;
    FillRow(r++, f);
    lowest = qMin(lowest, n);
    highest = qMax(highest, n);
  }
  Lhani->setText(PageCaption(r - 1, lowest, highest));
  return r - 1;
}

// Shows up to 1000 lines, in sorted order, whose numbers lie between from and the end of the
// range. Lines with too few fields are skipped without using up a row.
int TMainForm::PageExtractList(int from) {
  const int pageEnd = EendnumTag <= 0 ? 1000000 : EendnumTag;
  if (from <= 0) from = 1;
  Bbefour->hide();
  Bnext->hide();
  int p = qMax(from - 1000, EstartnumTag);
  bool pReplaced = false;
  ClearGrid();
  int r = 1, lowest = 10000000, highest = 0;
  for (const QString& line : LBgetbld) {
    if (r > 1000) break;
    if (line.isEmpty()) continue;
    const int n = FieldInt(line);
    if (!pReplaced && n >= EstartnumTag && n < p) {
      p = n;
      pReplaced = true;
    }
    if (n < from || n > pageEnd) continue;
    const QStringList f = line.split(u',');
    if (f.size() < kMaterialLineFields) continue;
    FillRow(r++, f);
    lowest = qMin(lowest, n);
    highest = qMax(highest, n);
  }
  // The test counts the whole extraction, not the page. After a page whose highest number is 2350,
  // LhaniTag becomes 2351; with 1000 lines or fewer both tags keep their values and the buttons
  // stay hidden.
  if (LBgetbld.size() > 1000) {
    Bbefour->show();
    Bnext->show();
    LselnumTag = p;
    LhaniTag = highest + 1;
    ui::SetTopRow(SGdata, 0);
  }
  Lhani->setText(PageCaption(r - 1, lowest, highest));
  return r - 1;
}

int TMainForm::FillExtractGrid() {
  ClearGrid();
  int r = 1;
  for (const QString& line : LBgetbld) {
    if (r > 1000) break;
    const QStringList f = line.split(u',');
    if (f.size() < kMaterialLineFields) continue;
    FillRow(r++, f);
  }
  ui::SetTopRow(SGdata, 0);
  return r - 1;
}

// ---- marks and the output list -------------------------------------------------------------------------

void TMainForm::LselallTClick() { ToggleGridSelection(1); }
void TMainForm::LselcanTClick() { ToggleGridSelection(0); }

// Lines are appended to LBkariO, so earlier choices stay in the output. The loop ends at the first
// row with an empty column 1, which relies on the grid being filled without gaps.
void TMainForm::BselALLClick() {
  ApplyOutputItems(0);
  for (int row = 1; row <= 1000 && !Cell(row, 1).isEmpty(); ++row) LBkariO << OutputWorkLine(RowCells(row), outputColumns);
  ToggleGridSelection(0);
  if (BuildOutputColumns() == 0) ShowOutputCount();
}

void TMainForm::BselSELClick() {
  ApplyOutputItems(0);
  for (int row = 1; row <= 1000 && !Cell(row, 1).isEmpty(); ++row)
    if (Cell(row, kMarkColumn) == u"*") LBkariO << OutputWorkLine(RowCells(row), outputColumns);
  ToggleGridSelection(0);
  if (BuildOutputColumns() == 0) ShowOutputCount();
}

// Rebuilds the visible list wholly from LBkariO. With no output items it says so, returns -1 and
// leaves the list as it was.
int TMainForm::BuildOutputColumns() {
  const QStringList items = OutputItems();
  if (items.isEmpty()) {
    ui::ShowMessage(this, QStringLiteral("出力項目が指定されていません！"));
    return -1;
  }
  QStringList rows;
  BuildOutputRows(int(items.size()), outputColumns.sortColumn, RBsortOa->isChecked(), LBkariO, rows);
  LBsiryou->clear();
  // Item 0 is the heading, which is why the loops over LBsiryou start at 1 and the count subtracts
  // 1.
  LBsiryou->addItem(LsortOkoumoku);
  LBsiryou->addItems(rows);
  return 0;
}

void TMainForm::ShowOutputCount() { Loutnum->setText(QString::number(qMax(LBsiryou->count() - 1, 0))); }

void TMainForm::LselallOClick() {
  for (int i = 1; i < LBsiryou->count(); ++i) LBsiryou->item(i)->setSelected(true);
}

void TMainForm::LselcanOClick() {
  for (int i = 1; i < LBsiryou->count(); ++i) LBsiryou->item(i)->setSelected(false);
}

// Both lists are emptied together: lines left in LBkariO would come back at the next
// BuildOutputColumns.
void TMainForm::LdelallOClick() {
  LBsiryou->clear();
  LBsiryou->addItem(LsortOkoumoku);
  LBkariO.clear();
  Loutnum->setText(QStringLiteral("0"));
}

void TMainForm::LdelselOClick() {
  // Each selected row takes out one work line that is that very row (whole lines, not a line containing it).
  for (int i = 1; i < LBsiryou->count(); ++i) {
    if (!LBsiryou->item(i)->isSelected()) continue;
    // indexOf finds the first equal line, so two selected out of three identical rows leave one.
    // LBsiryou is not changed within the loop, which keeps the row indexes valid.
    const qsizetype at = LBkariO.indexOf(LBsiryou->item(i)->text());
    if (at >= 0) LBkariO.removeAt(at);
  }
  if (LBkariO.isEmpty()) {
    LBsiryou->clear();
    LBsiryou->addItem(LsortOkoumoku);
  } else {
    BuildOutputColumns();
  }
  ShowOutputCount();
}

}  // namespace lx::siryou
