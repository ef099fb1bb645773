/*
 * Shows entry files, place files and a basic record in one window and re-reads the two files on a
 * timer. A typed number or a clicked row is split into a file and a slot, which the handlers keep
 * in members before they call the loaders. LoadZentoryBlock also takes the place out of the chosen
 * entry and stores it in placeFile_ and placeRecord_, so it has to run before a LoadSentoryBlock
 * or LoadBsyosiText that relies on those members. The timer repeats the same pair of loads from
 * the kept position, and failures reported through Error add up until the monitor stops itself.
 */
#include "U_chentory.h"

#include <algorithm>

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "EntryBlocks.h"
#include "store/collection/CollectionPaths.h"
#include "ui/ClickLabel.h"
#include "ui/FormScaler.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

extern const char kLxBuildText[];

namespace lx::chentory {

namespace {

const QString kZentoryError = QStringLiteral("蔵書エントリーファイルエラー！ Err=");
const QString kSentoryError = QStringLiteral("書誌エントリーファイルエラー！ Err=");
const QString kZentoryMissing = QStringLiteral("\n蔵書エンタリーファイルが見つかりません。");
const QString kSentoryMissing = QStringLiteral("\n書誌エンタリーファイルが見つかりません。");

// Builds a read-only table whose row index is the slot within a file. Its 1000 rows must not be
// fewer than store::kSlotsPerFile, because QTableWidget ignores an item set outside its rows.
QTableWidget* Grid(const char* name, const QStringList& titles, QWidget* parent) {
  auto* g = new QTableWidget(1000, static_cast<int>(titles.size()), parent);
  g->setObjectName(QLatin1String(name));
  g->setHorizontalHeaderLabels(titles);
  g->verticalHeader()->hide();
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->horizontalHeader()->setDefaultSectionSize(74);
  g->verticalHeader()->setDefaultSectionSize(24);
  // A column is as wide as its title needs where 74 is too narrow for it ("書誌ファイル番号：").
  for (int c = 0; c < g->columnCount(); ++c)
    g->setColumnWidth(c, std::max(74, g->horizontalHeader()->sectionSizeHint(c)));
  return g;
}


// Gives -1 for a cell that has no item, as after clearContents, or that is empty. A cell that
// itself holds "-1" gives the same result, so callers need just one test for a negative number.
int CellNumber(QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  if (!item || item->text().isEmpty()) return -1;
  return item->text().toInt();
}

}  // namespace

const frame::ProgramInfo& Info() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.fileName = QStringLiteral("lx4chentory");
    i.caption = kCaption;
    i.mutexName = QStringLiteral("lx4chentory000");
    i.buildText = kLxBuildText;
    return i;
  }();
  return info;
}

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(kCaption);
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* g = new QGridLayout(central);
  g->addWidget(new QLabel(QStringLiteral("蔵書エントリー"), central), 0, 0, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("書誌エントリー"), central), 0, 2, 1, 2);
  Eznum = new QLineEdit(central);
  Eznum->setObjectName(QStringLiteral("Eznum"));
  g->addWidget(new QLabel(QStringLiteral("蔵書番号："), central), 1, 0);
  g->addWidget(Eznum, 1, 1);
  Esfnum = new QLineEdit(QStringLiteral("0"), central);
  Esfnum->setObjectName(QStringLiteral("Esfnum"));
  g->addWidget(new QLabel(QStringLiteral("書誌ファイル番号："), central), 1, 2);
  g->addWidget(Esfnum, 1, 3);
  Lzfnum = ui::NamedLabel(QString(), "Lzfnum", central);
  g->addWidget(new QLabel(QStringLiteral("ファイル番号："), central), 2, 0);
  g->addWidget(Lzfnum, 2, 1);
  Lzfname = ui::NamedLabel(QString(), "Lzfname", central);
  Lsfname = ui::NamedLabel(QString(), "Lsfname", central);
  g->addWidget(new QLabel(QStringLiteral("蔵書エントリーファイル名："), central), 3, 0);
  g->addWidget(Lzfname, 3, 1);
  g->addWidget(new QLabel(QStringLiteral("書誌エントリーファイル名："), central), 3, 2);
  g->addWidget(Lsfname, 3, 3);
  SGzentory = Grid("SGzentory", {QStringLiteral("蔵書番号："), QStringLiteral("書誌ファイル番号："),
                                 QStringLiteral("書誌データ番号："), QStringLiteral("書誌エントリー番号："),
                                 QStringLiteral("登録状態："), QStringLiteral("仮登録：")}, central);
  SGsentory = Grid("SGsentory", {QStringLiteral("書誌エントリー番号："), QStringLiteral("蔵書番号：")}, central);
  g->addWidget(SGzentory, 4, 0, 3, 2);
  g->addWidget(SGsentory, 4, 2, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("基本書誌"), central), 5, 2, 1, 2);
  Mbsyosi = new QPlainTextEdit(central);
  Mbsyosi->setObjectName(QStringLiteral("Mbsyosi"));
  Mbsyosi->setReadOnly(true);
  g->addWidget(Mbsyosi, 6, 2, 1, 2);
  auto* foot = new QHBoxLayout;
  Bstart = new QPushButton(QStringLiteral("監視開始"), central);
  Bstart->setObjectName(QStringLiteral("Bstart"));
  Lspin = ui::NamedLabel(QString(), "Lspin", central);
  Bclose = new QPushButton(QStringLiteral("閉じる"), central);
  Bclose->setObjectName(QStringLiteral("Bclose"));
  Lver = ui::LinkLabel(QStringLiteral("バージョン番号"), central);
  Lver->setObjectName(QStringLiteral("Lver"));
  foot->addWidget(Bstart);
  foot->addWidget(Lspin);
  foot->addStretch();
  foot->addWidget(Lver);
  foot->addWidget(Bclose);
  g->addLayout(foot, 7, 0, 1, 4);
  g->setRowStretch(4, 1);
  g->setRowStretch(6, 1);
  resize(884, 562);
  // The base size equals the size set by resize above, so the scale factors start from the layout
  // as built.
  auto* scaler = new ui::FormScaler(this, QSize(884, 562));
  connect(scaler, &ui::FormScaler::ExitResize, this, &TMainForm::ResizeKit1ExitResize);

  // Five ticks a second turn the spinner; TimerTimer reads the files on every tenth one.
  Timer.setInterval(200);
  connect(&Timer, &QTimer::timeout, this, [this] { TimerTimer(); });
  connect(Eznum, &QLineEdit::returnPressed, this, [this] { EznumKeyPress(); });
  connect(Esfnum, &QLineEdit::returnPressed, this, [this] { EsfnumKeyPress(); });
  connect(SGzentory, &QTableWidget::cellClicked, this, [this] { SGzentoryClick(); });
  connect(SGsentory, &QTableWidget::cellClicked, this, [this] { SGsentoryClick(); });
  connect(Bstart, &QPushButton::clicked, this, [this] { BstartClick(); });
  connect(Bclose, &QPushButton::clicked, this, &QWidget::close);
  // The member is a plain QLabel pointer, and the clicked signal belongs to ClickLabel. The cast
  // holds as long as ui::LinkLabel creates a ClickLabel.
  connect(static_cast<ui::ClickLabel*>(Lver), &ui::ClickLabel::clicked, this,
          [this] { ui::ShowMessage(this, frame::VersionText(Info())); });
  // The filter lets eventFilter see mouse presses on the two fields before the fields handle them.
  Eznum->installEventFilter(this);
  Esfnum->installEventFilter(this);
  LX_NAME_CONTROLS(Eznum, Esfnum, Lzfnum, Lzfname, Lsfname, Lspin, Lver, SGzentory, SGsentory, Mbsyosi, Bstart,
                   Bclose);
}

// The grids stand in the window's layout, which gives them their size; their columns and rows follow the scale.
void TMainForm::ResizeKit1ExitResize(double horizontal, double vertical) {
  // Fractions are cut off: at a scale of 1.5 a row is 36 high and a column at least 111 wide. The
  // title's own width stays the lower limit when the window shrinks.
  SGzentory->verticalHeader()->setDefaultSectionSize(static_cast<int>(24 * vertical));
  for (int c = 0; c < SGzentory->columnCount(); ++c)
    SGzentory->setColumnWidth(c, std::max(static_cast<int>(74 * horizontal), SGzentory->horizontalHeader()->sectionSizeHint(c)));
}

// Fills the left grid from one entry file and picks up the place of the chosen slot. The number
// field is written from number_, not from the arguments, so callers set number_ first. Returns 0
// or the negative code of ReadZentoryBlock.
int TMainForm::LoadZentoryBlock(int entryFile, int slot) {
  Eznum->setText(QString::number(number_));
  Lzfnum->setText(QString::number(entryFile));
  // The old place and rows are dropped before anything can fail, so after an error the members
  // hold -1 and the grid is empty instead of showing another file's data.
  placeFile_ = -1;
  placeRecord_ = -1;
  SGzentory->clearContents();
  if (entryFile < 0 || slot < 0) return -1;
  Lzfname->setText(store::ZentoryPath(entryFile));
  QList<store::ZentorySlot> entries;
  const int r = ReadZentoryBlock(entryFile, slot, entries);
  if (r != 0) return r;
  for (int j = 0; j < store::kSlotsPerFile; ++j) {
    const QStringList row = SlotRow(entryFile, j, entries[j]);
    // The table takes ownership of each item and deletes the one it replaces or clears.
    for (int c = 0; c < row.size(); ++c) SGzentory->setItem(j, c, new QTableWidgetItem(row[c]));
  }
  // Split never yields a slot above 999, but this method is public and can be called with a larger
  // one. The file is then still listed, without scrolling, and the place stays -1.
  if (slot < store::kSlotsPerFile) {
    SGzentory->scrollToItem(SGzentory->item(slot, 0), QAbstractItemView::PositionAtTop);
    placeFile_ = entries[slot].placeFile;
    placeRecord_ = entries[slot].placeRecord;
  }
  return 0;
}

// Fills the right grid from one place file and brings the record's row to the top. It reads its
// arguments and leaves placeFile_ and placeRecord_ alone. A place of -1, as LoadZentoryBlock
// leaves it after a failure, returns -1 with the grid emptied.
int TMainForm::LoadSentoryBlock(int placeFile, int record) {
  SGsentory->clearContents();
  if (placeFile < 0 || record < 0) return -1;
  Lsfname->setText(store::SentoryPath(placeFile));
  QList<qint32> numbers;
  const int r = ReadSentoryBlock(placeFile, record, numbers);
  if (r != 0) return r;
  for (int j = 0; j < store::kSlotsPerFile; ++j) {
    SGsentory->setItem(j, 0, new QTableWidgetItem(QString::number(placeFile * 1000 + j + 1)));
    SGsentory->setItem(j, 1, new QTableWidgetItem(QString::number(numbers[j])));
  }
  if (record < store::kSlotsPerFile)
    SGsentory->scrollToItem(SGsentory->item(record, 0), QAbstractItemView::PositionAtTop);
  return 0;
}

int TMainForm::LoadBsyosiText(int placeFile, int record) {
  QString text;
  const int r = ReadBsyosiText(placeFile, record, text);
  // The text box changes on success only; after a failed read it keeps the text it had.
  if (r == 0) Mbsyosi->setPlainText(text);
  return r;
}

void TMainForm::Error(const QString& text) {
  ++errors_;
  ui::ShowMessage(this, text);
}

void TMainForm::EznumKeyPress() {
  if (Eznum->text().isEmpty()) return;
  const SplitNumber n = Split(Eznum->text());
  // Numbers up to 10000000 pass, since 9999999 / 1000 is 9999. Division truncates toward zero, so
  // 0 and small negative numbers also pass with file 0; their negative slot makes LoadZentoryBlock
  // return -1.
  if (n.file < 0 || n.file > 9999) return;
  number_ = n.number;
  entryFile_ = n.file;
  slot_ = n.slot;
  int r = LoadZentoryBlock(entryFile_, slot_);
  if (r < 0) {
    Error(kZentoryError + QString::number(r) + kZentoryMissing);
    return;
  }
  // The place used here was set by the load just above from the entry of the typed number.
  r = LoadSentoryBlock(placeFile_, placeRecord_);
  if (r < 0) Error(kSentoryError + QString::number(r) + kSentoryMissing);
}

void TMainForm::EsfnumKeyPress() {
  if (Esfnum->text().isEmpty()) return;
  const SplitNumber n = Split(Esfnum->text());
  if (n.file < 0 || n.file > 9999) return;
  placeFile_ = n.file;
  placeRecord_ = n.slot;
  const int r = LoadSentoryBlock(n.file, n.slot);
  if (r < 0) {
    Error(kSentoryError + QString::number(r));
    return;
  }
  // The load succeeded, so n.slot is a valid row, and column 1 holds the number registered at that
  // place. Splitting it leads back to the entry file: 2016 gives file 2, slot 15.
  const int m = CellNumber(SGsentory, n.slot, 1);
  const SplitNumber own = Split(QString::number(m));
  number_ = m;
  entryFile_ = own.file;
  slot_ = own.slot;
  // This replaces placeFile_ and placeRecord_ with the place written in the entry itself, which
  // the timer then follows.
  LoadZentoryBlock(entryFile_, slot_);
}

void TMainForm::SGzentoryClick() {
  const int row = SGzentory->currentRow();
  const int m = CellNumber(SGzentory, row, 0);
  const int f = CellNumber(SGzentory, row, 1);
  const int r = CellNumber(SGzentory, row, 2);
  // An unfilled row, or an entry without a place, ends here before any member changes.
  if (m < 0 || f < 0 || r < 0) return;
  number_ = m;
  placeFile_ = f;
  placeRecord_ = r;
  LoadSentoryBlock(f, r);
  LoadBsyosiText(f, r);
}

void TMainForm::SGsentoryClick() {
  const int m = CellNumber(SGsentory, SGsentory->currentRow(), 1);
  if (m < 0) return;
  const SplitNumber n = Split(QString::number(m));
  number_ = m;
  entryFile_ = n.file;
  slot_ = n.slot;
  LoadZentoryBlock(entryFile_, slot_);
  // The place comes from the entry loaded just above, not from the clicked row, so these two calls
  // cannot be swapped.
  LoadBsyosiText(placeFile_, placeRecord_);
}

// Used by the button and by the error limit alike. errors_ is left as it is, so errorCount still
// tells the total until the next start.
void TMainForm::StopMonitor() {
  ticks_ = 0;
  Lspin->clear();
  Timer.stop();
  Bstart->setText(QStringLiteral("監視開始"));
}

void TMainForm::BstartClick() {
  if (Timer.isActive()) {
    StopMonitor();
    return;
  }
  // The reverse of Split: file 2 and slot 15 give 2016. With the initial zeros it gives 1.
  Eznum->setText(QString::number(entryFile_ * 1000 + slot_ + 1));
  ticks_ = 0;
  // Each start counts its own errors, so a monitor stopped by errors can be started again once the files are
  // back.
  errors_ = 0;
  Timer.start();
  Bstart->setText(QStringLiteral("監視停止"));
}

void TMainForm::TimerTimer() {
  // The limit is tested before any reading: ten errors still let the monitor run, and the first
  // tick that finds eleven stops it.
  if (errors_ > 10) {
    StopMonitor();
    return;
  }
  ++ticks_;
  Lspin->setText(ticks_ % 3 == 1 ? QStringLiteral("＼") : ticks_ % 3 == 2 ? QStringLiteral("｜") : QStringLiteral("／"));
  // The first read therefore comes at tick 10, two seconds after the start, and the ticks between
  // just move the spinner.
  if (ticks_ % 10 != 0) return;
  int r = LoadZentoryBlock(entryFile_, slot_);
  if (r < 0) {
    Error(kZentoryError + QString::number(r));
    return;
  }
  r = LoadSentoryBlock(placeFile_, placeRecord_);
  if (r < 0) Error(kSentoryError + QString::number(r));
}

// Runs on each activation of the window, so the field is ready for a new number. The kept position
// is not touched, and a running monitor goes on with it.
void TMainForm::FormActivate() {
  Eznum->clear();
  Eznum->setFocus();
}

bool TMainForm::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) FormActivate();
  return QMainWindow::event(e);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress && (watched == Eznum || watched == Esfnum)) {
    auto* field = static_cast<QLineEdit*>(watched);
    field->clear();
    field->setFocus();
  }
  // The press is passed on after clearing, so the field still handles the click in its usual way.
  return QMainWindow::eventFilter(watched, e);
}

}  // namespace lx::chentory
