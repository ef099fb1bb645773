/*
 * Lets the user describe an update of enrolled pupils and hands it to the program; the updating
 * itself is left to the runUpdate callback. A file is read into LBfiledata, clicks set the range
 * and fill the grid's sample row, and the mapping is built in SGtaiou. BtourokuClick then turns
 * the widgets into a KousinRun through CurrentRun. Most settings live in the widgets, while
 * folder, endNext_ and addedNumber_ are kept by the click handlers. Without the callbacks the
 * folder stays "ID" and the update button has no effect.
 */
#include "windows/users/RosterUpdateDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/CommaText.h"
#include "store/users/UserIds.h"
#include "windows/users/RosterSteps.h"
#include "ui/FormEvents.h"
#include "ui/MappingGrid.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/PanelDrag.h"

namespace lx::userforms {

namespace su = store::users;

// The format is held by reference, not copied, so it must outlive the dialog: SGtaiouClick checks
// IDs against it long after the constructor has returned.
RosterUpdateDialog::RosterUpdateDialog(QWidget* parent, const su::UserIdFormat& format, const QStringList& modes,
                                       const QString& stateName)
    : QDialog(parent), format_(format) {
  setWindowTitle(QStringLiteral("〈利用者管理〉　ファイルを利用して在校生を更新する"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  CBinnendo = new QComboBox(this);
  Bfile = new QPushButton(QStringLiteral("ファイルを選択"), this);
  top->addWidget(new QLabel(QStringLiteral("更新方法："), this));
  top->addWidget(CBinnendo);
  top->addWidget(Bfile);
  top->addStretch(1);
  layout->addLayout(top);
  LBfiledata = new QListWidget(this);
  layout->addWidget(LBfiledata, 1);
  Estartnum = new QLineEdit(this);
  Eendnum = new QLineEdit(this);
  Bst = new QPushButton(QStringLiteral("再設定"), this);
  Bed = new QPushButton(QStringLiteral("再設定"), this);
  Bstedend = new QPushButton(QStringLiteral("設定終了"), this);
  Lsted = new QLabel(this);
  QHBoxLayout* range = RosterRangeRow(this, Estartnum, Bst, Eendnum, Bed);
  range->addWidget(Bstedend);
  range->addWidget(Lsted);
  layout->addLayout(range);
  SGtaiou = new ui::MappingGrid(RosterUpdateItems(), this);
  layout->addWidget(SGtaiou);
  auto* map = new QHBoxLayout;
  Bcan = new QPushButton(QStringLiteral("取り消し"), this);
  Bclearset = new QPushButton(QStringLiteral("設定をやり直す"), this);
  Lsavetaiou = new QPushButton(QStringLiteral("対応設定を保存"), this);
  Lloadtaiou = new QPushButton(QStringLiteral("対応設定を呼び出す"), this);
  Bidopen = new QPushButton(QStringLiteral("ID形式表示"), this);
  for (QWidget* w : std::initializer_list<QWidget*>{Bcan, Bclearset, Lsavetaiou, Lloadtaiou, Bidopen}) map->addWidget(w);
  layout->addLayout(map);

  Pid = new QGroupBox(QStringLiteral("利用者IDの形式"), this);
  auto* pid = new QVBoxLayout(Pid);
  Lidmode = new QLabel(Pid);
  Lidcustom = new QLabel(Pid);
  Lidketa = new QLabel(Pid);
  Lidparts = new QLabel(Pid);
  Lgetid = new QLabel(Pid);
  for (QLabel* l : {Lidmode, Lidcustom, Lidketa, Lidparts, Lgetid}) pid->addWidget(l);
  auto* add = new QHBoxLayout;
  Eaddid = new QLineEdit(Pid);
  Baddid = new QPushButton(QStringLiteral("付加"), Pid);
  auto* Lpidclose = new QPushButton(QStringLiteral("閉じる"), Pid);
  add->addWidget(new QLabel(QStringLiteral("付加番号："), Pid));
  add->addWidget(Eaddid);
  add->addWidget(Baddid);
  add->addWidget(Lpidclose);
  pid->addLayout(add);
  Pid->hide();
  layout->addWidget(Pid);
  new ui::PanelDrag(Pid);

  auto* run = new QHBoxLayout;
  Btouroku = new QPushButton(QStringLiteral("更　　新"), this);
  Btouroku->setObjectName(QStringLiteral("Btouroku"));
  Btouroku->setToolTip(QStringLiteral("画面の設定に従って、更新を開始します。開始後、途中で止めることはできません。"));
  auto* Lhyouziexp = new QPushButton(QStringLiteral("説明を表示"), this);
  Lhyouziexp->setFlat(true);
  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  close->setObjectName(QStringLiteral("Bclose"));
  for (QWidget* w : std::initializer_list<QWidget*>{Btouroku, Lhyouziexp, close}) run->addWidget(w);
  layout->addLayout(run);

  // The mode choice: "IDで更新" first, then the admission years (the main window's choice without "職員").
  CBinnendo->addItems(modes);
  CBinnendo->setCurrentIndex(0);
  const su::UserIdFormat& f = format_;
  Lidmode->setText(QStringLiteral("形式：") + su::UserBarcodeModeLabel(f.mode));
  Lidcustom->setText(QStringLiteral("カスタム番号：") + (f.mode == su::kBarcodeCustom ? f.customNumber : QStringLiteral("----")));
  Lidketa->setText(QStringLiteral("総桁数：%1").arg(f.digits));
  // Each arg call fills the lowest numbered marker still left, so the calls must follow the
  // markers in order. A kind part that starts at 1 with length 2 reads "種別 1-2": start and length,
  // not first and last digit.
  Lidparts->setText(QStringLiteral("種別 %1-%2　識別 %3-%4　館 %5-%6　年度 %7-%8　番号 %9-%10")
                        .arg(f.kindStart).arg(f.kindLength).arg(f.identStart).arg(f.identLength)
                        .arg(f.schoolStart).arg(f.schoolLength).arg(f.yearStart).arg(f.yearLength)
                        .arg(f.numberStart).arg(f.numberLength));

  // The activated signal comes only from a choice made by the user, so filling the box above calls
  // no handler and folder keeps its initial "ID".
  connect(CBinnendo, &QComboBox::activated, this, &RosterUpdateDialog::CBinnendoClick);
  connect(Bfile, &QPushButton::clicked, this, &RosterUpdateDialog::BfileClick);
  connect(LBfiledata, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { LBfiledataClick(LBfiledata->row(item)); });
  connect(SGtaiou, &QTableWidget::cellClicked, this, &RosterUpdateDialog::SGtaiouClick);
  connect(Bcan, &QPushButton::clicked, SGtaiou, &ui::MappingGrid::RemovePicked);
  // The lambda drops the checked flag that clicked carries, so ClearMappings runs with its default
  // and does not take that flag as its number.
  connect(Bclearset, &QPushButton::clicked, SGtaiou, [this] { SGtaiou->ClearMappings(); });
  connect(Bst, &QPushButton::clicked, this, &RosterUpdateDialog::BstClick);
  connect(Bed, &QPushButton::clicked, this, &RosterUpdateDialog::BedClick);
  connect(Bstedend, &QPushButton::clicked, this, &RosterUpdateDialog::BstedendClick);
  connect(Lsavetaiou, &QPushButton::clicked, this, &RosterUpdateDialog::LsavetaiouClick);
  connect(Lloadtaiou, &QPushButton::clicked, this, &RosterUpdateDialog::LloadtaiouClick);
  connect(Bidopen, &QPushButton::clicked, Pid, &QWidget::show);
  connect(Lpidclose, &QPushButton::clicked, Pid, &QWidget::hide);
  connect(Baddid, &QPushButton::clicked, this, &RosterUpdateDialog::BaddidClick);
  connect(Lhyouziexp, &QPushButton::clicked, this, &RosterUpdateDialog::HelpRequested);
  connect(Btouroku, &QPushButton::clicked, this, &RosterUpdateDialog::BtourokuClick);
  // Closing counts as accept, the same as a finished update, so the dialog's result can't tell the
  // two apart.
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  place_.Load(this, stateName);
  // The finished signal follows accept and reject alike, so the window state is saved either way.
  connect(this, &QDialog::finished, this, [this] { place_.Save(false); });
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &RosterUpdateDialog::FormActivate);
  LX_NAME_CONTROLS(CBinnendo, Bfile, LBfiledata, Estartnum, Eendnum, Bst, Bed, Bstedend, Lsted, SGtaiou, Bcan,
                   Bclearset, Lsavetaiou, Lloadtaiou, Bidopen, Pid, Lidmode, Lidcustom, Lidketa, Lidparts, Lgetid,
                   Eaddid, Baddid, Lpidclose, Btouroku, Lhyouziexp);
}

void RosterUpdateDialog::FormActivate() { ui::ApplyLabelDialogWindowState(place_); }

// Item 0, no selection and a missing folderOfItem all mean matching by ID. For other items the
// program names the folder from the index and the caption.
void RosterUpdateDialog::CBinnendoClick() {
  const int index = CBinnendo->currentIndex();
  folder = index <= 0 || !folderOfItem ? QStringLiteral("ID") : folderOfItem(index, CBinnendo->currentText());
}

void RosterUpdateDialog::BfileClick() {
  if (!LoadRosterIntoList(this, LBfiledata, QString())) return;
  endNext_ = false;
  Lsted->setText(QStringLiteral("開始データをクリックして下さい。"));
  Lsted->show();
}

void RosterUpdateDialog::LBfiledataClick(int position) {
  if (position < 0) return;
  Lsted->setText(PickRosterLine(position, LBfiledata, SGtaiou, Estartnum, Eendnum, endNext_)
                     ? QStringLiteral("終了データをクリックして下さい。")
                     : QStringLiteral("開始データをクリックして下さい。"));
}

void RosterUpdateDialog::SGtaiouClick(int row, int column) {
  // Read before Click, which handles the same cell and may change the picked item. With item 1
  // picked, a click on row 2, column 3 shows that cell as the ID read and checks it; other clicks
  // are only passed on to the grid.
  const bool idItem = SGtaiou->selectedItem() == 1;
  SGtaiou->Click(row, column);
  if (row != 2 || !idItem || column <= 0) return;
  const QString id = SGtaiou->Cell(2, column);
  Lgetid->setText(QStringLiteral("読み込んだID：") + id);
  // A wrong length only warns and opens the format panel. The grid has already handled the click,
  // and nothing here takes it back.
  if (su::CheckUserIdLength(id, format_) != 0) {
    ui::ShowMessage(this, QStringLiteral("ファイルのIDデータの形式が、設定形式と異なります！"));
    Pid->show();
  }
}

void RosterUpdateDialog::BstClick() { AskRosterStartAgain(Estartnum, Lsted, endNext_); }

void RosterUpdateDialog::BedClick() { AskRosterEndAgain(Eendnum, Lsted, endNext_); }

void RosterUpdateDialog::BstedendClick() { CloseRosterRange(this, Estartnum, Eendnum, Lsted); }

// The typed number counts only once this button is pressed. Text that is no number gives 0 and a
// negative number is raised to 0: "12" gives 12, while "-5" and "abc" give 0.
void RosterUpdateDialog::BaddidClick() { addedNumber_ = std::max<qint64>(0, Eaddid->text().toLongLong()); }

void RosterUpdateDialog::LsavetaiouClick() { SaveUpdateMapping(this, SGtaiou); }

void RosterUpdateDialog::LloadtaiouClick() { LoadUpdateMapping(this, SGtaiou); }

su::KousinRun RosterUpdateDialog::CurrentRun() const {
  su::KousinRun run;
  run.method = folder == QLatin1String("ID") ? QStringLiteral("IDで更新") : folder;
  run.start = platform::FieldInt(Estartnum->text());
  run.end = platform::FieldInt(Eendnum->text());
  for (int c = 1; c <= 5; ++c) run.field[static_cast<size_t>(c)] = SGtaiou->Mapping(c);
  run.addedNumber = addedNumber_;
  return run;
}

// Reads the texts as they stand in the list, so after ShowMarks it returns the marked lines.
QStringList RosterUpdateDialog::Lines() const { return ListLines(LBfiledata); }

void RosterUpdateDialog::ShowMarks(const QStringList& marked) {
  // Marks replace the texts by position, and the shorter of the two lists ends the loop, so lines
  // without a mark keep their text.
  for (int i = 0; i < marked.size() && i < LBfiledata->count(); ++i) LBfiledata->item(i)->setText(marked[i]);
}

void RosterUpdateDialog::BtourokuClick() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The run is taken from the widgets at this moment, and the callback works under the wait
  // cursor. Qt stacks override cursors, so the one set above needs exactly one restore. False, or
  // no callback, leaves the dialog open with its settings.
  const bool done = runUpdate && runUpdate(CurrentRun(), Lines());
  QApplication::restoreOverrideCursor();
  if (done) accept();
}

}  // namespace lx::userforms
