/*
 * Runs the window in which the entry files are checked and one number of a shared place is moved.
 * The start button fills the grid; a click on one of the other numbers loads its two record texts
 * and reserves a new place for it. The assign button then rewrites stamp and number in both boxes,
 * and the save button hands the texts to SaveRepair. These steps share chosen_, the old place and
 * the new place, and each button is enabled only by the step before it. An unsaved reservation is
 * given back at the next choice, on closing or on destruction, and a note on disk names it for the
 * next start after a killed run.
 */
#include "U_chduprientory.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

#include "DuplicateEntries.h"
#include "frame/SystemSettings.h"
#include "frame/TanmatuSettings.h"
#include "menus/Login.h"
#include "menus/MakerPages.h"
#include "platform/ShellOpen.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/SyosiRecords.h"
#include "store/registration/PlaceInHand.h"
#include "ui/ClickLabel.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/WaitCursor.h"

extern const char kLxBuildText[];

namespace lx::chduprientory {

namespace {

// A heading over several columns of a grid's heading row (a section of the row names one column only): it
// follows the columns as they are resized and as the grid scrolls sideways.
class SpanHeading : public QLabel {
 public:
  // The header is the label's parent: it deletes the label, and the label's coordinates are those
  // of the header.
  SpanHeading(const QString& text, QTableView* grid, int first, int last)
      : QLabel(text, grid->horizontalHeader()), grid_(grid), first_(first), last_(last) {
    setObjectName(QStringLiteral("LsameEntory"));
    setAlignment(Qt::AlignCenter);
    // Without a filled background the header sections beneath would show through the text.
    setAutoFillBackground(true);
    QHeaderView* header = grid->horizontalHeader();
    // Resizing, a new header layout and sideways scrolling each shift the columns, so each one
    // places the label anew.
    connect(header, &QHeaderView::sectionResized, this, &SpanHeading::Place);
    connect(header, &QHeaderView::geometriesChanged, this, &SpanHeading::Place);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &SpanHeading::Place);
    Place();
  }

 private:
  // Spans from the left edge of the first column to the right edge of the last. With columns 100
  // wide and no scrolling, 2 to 9 gives left 200, right 1000 and width 800. Scrolled sideways,
  // left may turn negative and the header clips the label.
  void Place() {
    const QHeaderView* header = grid_->horizontalHeader();
    const int left = header->sectionViewportPosition(first_);
    const int right = header->sectionViewportPosition(last_) + header->sectionSize(last_);
    setGeometry(QRect(left, 0, right - left, header->height()));
    raise();
  }
  QTableView* grid_;
  // Column indexes, both ends included.
  int first_;
  int last_;
};

// The place reserved for the moved number until the repair is saved, noted under this process
// (store/registration/PlaceInHand.h): several runs of the program may be open on one PC.
const QString kPlaceNoteName = QStringLiteral("chduprientory_place");
QString PlaceNotePath() { return store::ProcessPlaceNotePath(kPlaceNoteName); }

}  // namespace

// Filled in on the first call and kept for the life of the process, so the reference stays valid.
const frame::ProgramInfo& Info() {
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.fileName = QStringLiteral("lx4chduprientory");
    i.caption = kCaption;
    i.buildText = kLxBuildText;
    i.manualAddress = menus::MakerManualAddress(i.fileName);
    return i;
  }();
  return info;
}

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(kCaption);
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* v = new QVBoxLayout(central);
  auto* explain = new QLabel(
      QStringLiteral("複数の資料が、１つの蔵書エントリーにリンクされている場合、１つの書誌データに対して、複数の登録番号が"
                     "存在することになります。この状態を修復するには、一方の資料のエントリーを、未使用のエントリーにリンクする"
                     "必要があります。"),
      central);
  explain->setWordWrap(true);
  v->addWidget(explain);
  auto* warn = new QLabel(QStringLiteral("この作業は「排他制御」を行いませんので、必ず「メイン端末」で行って下さい。\n"
                                         "（多端末運用の場合、サブ端末は停止させて下さい。）"),
                          central);
  warn->setStyleSheet(QStringLiteral("color: red;"));
  v->addWidget(warn);
  BstartChEntory = ui::NamedButton(QStringLiteral("エントリー検査開始"), "BstartChEntory", central);
  v->addWidget(BstartChEntory);
  PGBentory = new QProgressBar(central);
  PGBentory->setObjectName(QStringLiteral("PGBentory"));
  PGBentory->hide();
  v->addWidget(PGBentory);

  Pkekka = new QFrame(central);
  Pkekka->setObjectName(QStringLiteral("Pkekka"));
  auto* g = new QGridLayout(Pkekka);
  g->addWidget(new QLabel(QStringLiteral("登録番号で検査する為、同じ重複エントリーが複数回（重複する登録番号の数だけ表示されます。）"),
                          Pkekka), 0, 0, 1, 4);
  // The size follows the search limits: kMaxRows rows, and two columns for place and number plus
  // kMaxOthers for the others. Raising either constant needs a larger grid here.
  SGentory = new QTableWidget(1000, 10, Pkekka);
  SGentory->setObjectName(QStringLiteral("SGentory"));
  // The remaining titles are set to empty texts because Qt would otherwise show column numbers
  // there.
  QStringList titles = {QStringLiteral("エントリー番号：")};
  while (titles.size() < 10) titles << QString();
  SGentory->setHorizontalHeaderLabels(titles);
  // The other numbers' heading stands over all their columns, 2 to 9.
  new SpanHeading(QStringLiteral("同じエントリーを使用している登録番号"), SGentory, 2, 9);
  SGentory->verticalHeader()->hide();
  SGentory->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->addWidget(SGentory, 1, 0, 1, 4);
  Lznum1 = ui::NamedLabel(QString(), "Lznum1", Pkekka);
  // Holds the row's own number without showing it.
  Lznum1->hide();
  Lznum2 = ui::NamedLabel(QString(), "Lznum2", Pkekka);
  Lzentorynum = ui::NamedLabel(QString(), "Lzentorynum", Pkekka);
  Lnewzentorynum = ui::NamedLabel(QString(), "Lnewzentorynum", Pkekka);
  g->addWidget(new QLabel(QStringLiteral("登録番号："), Pkekka), 2, 0);
  g->addWidget(Lznum2, 2, 1);
  g->addWidget(new QLabel(QStringLiteral("エントリー番号："), Pkekka), 2, 2);
  g->addWidget(Lzentorynum, 2, 3);
  g->addWidget(new QLabel(QStringLiteral("新しいエントリー番号："), Pkekka), 3, 2);
  g->addWidget(Lnewzentorynum, 3, 3);
  Mbsyosi = new QPlainTextEdit(Pkekka);
  Mbsyosi->setObjectName(QStringLiteral("Mbsyosi"));
  Mlsyosi = new QPlainTextEdit(Pkekka);
  Mlsyosi->setObjectName(QStringLiteral("Mlsyosi"));
  g->addWidget(new QLabel(QStringLiteral("基本書誌:"), Pkekka), 4, 0);
  g->addWidget(Mbsyosi, 4, 1, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("個別館書誌："), Pkekka), 5, 0);
  g->addWidget(Mlsyosi, 5, 1, 1, 3);
  Bsetnewentory = ui::NamedButton(QStringLiteral("この資料に、新しいエントリーを割り当てる"), "Bsetnewentory", Pkekka);
  // Assigning needs a reserved place and saving needs assigned texts, so both buttons start
  // disabled.
  Bsetnewentory->setEnabled(false);
  Bsavesyosi = ui::NamedButton(QStringLiteral("変更を登録"), "Bsavesyosi", Pkekka);
  Bsavesyosi->setEnabled(false);
  g->addWidget(Bsetnewentory, 6, 0, 1, 2);
  g->addWidget(Bsavesyosi, 6, 2, 1, 2);
  // Stays hidden until a check has found at least one row.
  Pkekka->hide();
  v->addWidget(Pkekka, 1);

  auto* foot = new QHBoxLayout;
  // Both look like the links they are, so that a person sees that a click opens them.
  Lver = ui::LinkLabel(QStringLiteral("バージョン情報"), central);
  Lweb = ui::LinkLabel(QStringLiteral("WEBマニュアルを見る"), central);
  Bclose = ui::NamedButton(QStringLiteral("閉じる"), "Bclose", central);
  foot->addWidget(Lver);
  foot->addWidget(Lweb);
  foot->addStretch();
  foot->addWidget(Bclose);
  v->addLayout(foot);
  resize(800, 640);

  connect(BstartChEntory, &QPushButton::clicked, this, [this] { BstartChEntoryClick(); });
  connect(SGentory, &QTableWidget::cellClicked, this, [this](int r, int c) { SGentoryClick(r, c); });
  connect(Bsetnewentory, &QPushButton::clicked, this, [this] { BsetnewentoryClick(); });
  connect(Bsavesyosi, &QPushButton::clicked, this, [this] { BsavesyosiClick(); });
  connect(Bclose, &QPushButton::clicked, this, &QWidget::close);
  connect(static_cast<ui::ClickLabel*>(Lver), &ui::ClickLabel::clicked, this,
          [this] { ui::ShowMessage(this, frame::VersionText(Info())); });
  connect(static_cast<ui::ClickLabel*>(Lweb), &ui::ClickLabel::clicked, this,
          [] { platform::OpenAddress(Info().manualAddress); });
  // Comes after the controls are built, because it sets the progress bar.
  FormCreate();
  LX_NAME_CONTROLS(PGBentory, Pkekka, SGentory, Lznum1, Lznum2, Lzentorynum, Lnewzentorynum, Mbsyosi, Mlsyosi,
                   BstartChEntory, Bsetnewentory, Bsavesyosi, Bclose, Lver, Lweb);
}

// Covers a window destroyed without a close event. After closeEvent the new place is already -1
// and this does nothing.
TMainForm::~TMainForm() { ReleaseReservation(); }

// The settings come first, because giving back the places of ended runs already works through
// session_.
void TMainForm::FormCreate() {
  // The lock mode and this PC's terminal number, for the store's locks and the main-terminal check.
  frame::ReadSystemSettings(session_);
  frame::ReadTanmatuNumberIfPresent(session_);
  // A place a run that has ended reserved for a moved number and never saved (it was killed) is free again.
  store::GiveBackPlacesOfEndedProcesses(session_, kPlaceNoteName);
  LBzentorynum = ListZentoryFiles();
  // At least 1, because a Qt progress bar with a range of 0 to 0 shows a busy indicator instead of
  // a value. Three entry files give 3000.
  PGBentory->setMaximum(std::max(1, 1000 * static_cast<int>(LBzentorynum.size())));
  PGBentory->setValue(0);
}

void TMainForm::BstartChEntoryClick() {
  PGBentory->show();
  ui::WaitCursor wait;
  // Listed again at each check, so entry files added since the window opened are included.
  LBzentorynum = ListZentoryFiles();
  PGBentory->setMaximum(std::max(1, 1000 * static_cast<int>(LBzentorynum.size())));
  PGBentory->setValue(0);
  int steps = 0;
  const QList<SharedRow> rows = FindSharedEntries(LBzentorynum, [this, &steps] {
    // Moves the bar once per 1000 slots, which is once per entry file read, instead of redrawing
    // it for each slot.
    if (++steps % 1000 == 0) PGBentory->setValue(steps);
  });
  // A shorter result would otherwise leave cells of the previous check below or beside the new
  // ones. The headings are kept.
  SGentory->clearContents();
  for (int r = 0; r < rows.size(); ++r) {
    SGentory->setItem(r, 0, new QTableWidgetItem(QString::number(rows[r].place)));
    SGentory->setItem(r, 1, new QTableWidgetItem(QString::number(rows[r].number)));
    for (int i = 0; i < rows[r].others.size(); ++i)
      SGentory->setItem(r, 2 + i, new QTableWidgetItem(QString::number(rows[r].others[i])));
    // The colour sets apart the two columns in which a click chooses nothing.
    SGentory->item(r, 0)->setBackground(QColor(0xcc, 0xee, 0xff));
    SGentory->item(r, 1)->setBackground(QColor(0xcc, 0xee, 0xff));
  }
  // Files that were passed over made no steps, so the bar may still be short of its end.
  PGBentory->setValue(PGBentory->maximum());
  QThread::msleep(2);
  PGBentory->hide();
  if (rows.isEmpty()) {
    ui::ShowMessage(this, QStringLiteral("重複しているエントリーはありません。"));
    return;
  }
  Pkekka->show();
}

// Asked both when a number is chosen and again when the repair is saved. The terminal is checked
// each time, while a successful login holds for the life of this window.
bool TMainForm::RepairAllowed() {
  // The repair writes the collection: only on the main terminal, and only for a user who may.
  if (session_.terminalNumber != 0) {
    ui::ShowMessage(this, QStringLiteral("この端末はメイン端末ではありません。\n修復は、必ず「メイン端末」で行って下さい。"));
    return false;
  }
  if (loggedIn_) return true;
  bool givenTwice = false;
  const int level = menus::ToolLoginLevel(kLoginMenuCode, &givenTwice);
  if (level == menus::kLoginFilesUnreadable) {
    // A login file deleted on the share must not open the repair.
    ui::ShowMessage(this, menus::kLoginFilesUnreadableText);
    return false;
  }
  // Only a notice: the login goes on with the level that was returned.
  if (givenTwice) ui::ShowMessage(this, menus::kNinsyouGivenTwiceText);
  const auto check = menus::LoginChecker(session_, kLoginMenuCode);
  // A level of 0 asks for no login and passes straight on. Otherwise the dialog must succeed; a
  // refusal leaves loggedIn_ false, so the next attempt asks again.
  if (level > 0 &&
      !ui::AskLoginTries(this, QStringLiteral("エントリーを修復するには、ユーザー名とパスワードを入力して下さい。"),
                         [level, &check](const QString& user, const QString& password) {
                           return check(level, user, password) == 1;
                         },
                         askLogin))
    return false;
  loggedIn_ = true;
  return true;
}

// Gives back the place held for chosen_ unless the repair was saved, since from then on the place
// belongs to the number. The note is erased only when the release succeeded; after a failure it
// still names the place for a later start.
void TMainForm::ReleaseReservation() {
  if (newFile_ >= 0 && !saved_ && store::ReleaseSentorySlot(session_, newFile_, newRecord_, chosen_) >= 0)
    store::WritePlaceNote(PlaceNotePath(), {});
  // Reset in every case, so a second call does nothing and the assign and save handlers return at
  // once.
  newFile_ = newRecord_ = -1;
}

// Chooses the number to move: drops the earlier choice, reads the number's present place and
// records, and reserves a new place if the repair is allowed. Each early return leaves both
// buttons disabled.
void TMainForm::SGentoryClick(int row, int column) {
  // Columns 0 and 1 hold the place and the row's own number; only the numbers from column 2 on can
  // be chosen.
  if (column < 2) return;
  const QTableWidgetItem* item = SGentory->item(row, column);
  // An empty cell has no item, and text that is no number converts to 0; both end at the next
  // check.
  const int c = item ? item->text().toInt() : 0;
  if (c <= 0) return;
  // A new choice: nothing of the earlier one stays in the boxes, and its reserved place is given back.
  ReleaseReservation();
  // Cleared only after the release, which reads saved_ and chosen_. Cleared before it, the place
  // of a number just repaired would be given back as if unused.
  saved_ = false;
  Mbsyosi->clear();
  Mlsyosi->clear();
  Lnewzentorynum->clear();
  Bsetnewentory->setEnabled(false);
  Bsavesyosi->setEnabled(false);
  chosen_ = 0;
  int pf = -1, pr = -1;
  // Read afresh, because the entry may have changed since the check filled the grid.
  if (ReadEntryPlace(c, pf, pr) < 0) {
    ui::ShowMessage(this, QStringLiteral("エントリーデータがリードできませんでした！"));
    return;
  }
  const QTableWidgetItem* own = SGentory->item(row, 1);
  Lznum1->setText(own ? own->text() : QString());
  Lznum2->setText(QString::number(c));
  Lzentorynum->setText(PlaceStampText(pf, pr));
  oldFile_ = pf;
  oldRecord_ = pr;
  // The number has no place any more, so there are no records to show and nothing to repair.
  if (pf < 0) return;
  QString units;
  if (store::ReadBsyosiRecord(pf, pr, units) == 0) Mbsyosi->setPlainText(units);
  // Emptied between the reads so that nothing of the basic record can carry over into the holding
  // box.
  units.clear();
  if (store::ReadLsyosiRecord(pf, pr, units) == 0) Mlsyosi->setPlainText(units);
  // Asked after the texts are shown: a refused user still sees the records, but no place is
  // reserved.
  if (!RepairAllowed()) return;
  // The new place is reserved for c at once, under the place file's lock, and noted with its place right
  // before its slot is written, so a run stopped at any moment leaves the reservation named for the next start.
  int f = -1, s = -1;
  // Tells a failure after the note was written, which must erase it, from one before it, which has
  // nothing to erase.
  bool noted = false;
  const int r = store::AllocateSentorySlot(session_, 0, c, f, s, [c, &noted](const QList<store::SentoryPlace>& chosen) {
    store::WritePlaceNote(PlaceNotePath(), {store::NotedPlace{c, chosen[0].placeFile, chosen[0].placeRecord}});
    noted = true;
  });
  if (r < 0) {
    if (noted) store::WritePlaceNote(PlaceNotePath(), {});  // its slot was not written
    ui::ShowMessage(this, QStringLiteral("書誌エントリーファイルに問題があります。 errno=") + QString::number(r));
    return;
  }
  // Set only once the allocation has succeeded, so ReleaseReservation never acts on a place that
  // was not obtained.
  chosen_ = c;
  newFile_ = f;
  newRecord_ = s;
  Lnewzentorynum->setText(PlaceStampText(f, s));
  Bsetnewentory->setEnabled(true);
}

// Rewrites the boxes only; nothing reaches the files until the save. The basic record is done
// first, and a failure in either text returns before the save button is enabled.
void TMainForm::BsetnewentoryClick() {
  if (newFile_ < 0) return;
  const QString oldStamp = Lzentorynum->text();
  const QString newStamp = Lnewzentorynum->text();
  const std::pair<store::RecordKind, QPlainTextEdit*> boxes[] = {{store::RecordKind::Basic, Mbsyosi},
                                                                  {store::RecordKind::Holding, Mlsyosi}};
  for (const auto& [kind, box] : boxes) {
    const Assigned a = AssignNewPlace(box->toPlainText(), oldStamp, newStamp, chosen_);
    // A wrong old stamp is reported but does not stop the assignment.
    if (a.stampMismatch) ui::ShowMessage(this, StampMismatchText(kind));
    if (a.result != AssignResult::Done) {
      ui::ShowMessage(this, AssignFailureText(kind, a.result));
      return;
    }
    box->setPlainText(a.text);
  }
  Bsavesyosi->setEnabled(true);
}

void TMainForm::BsavesyosiClick() {
  // Without a reservation there is no target, and after a successful save a second click must not
  // write again.
  if (newFile_ < 0 || saved_) return;
  if (!RepairAllowed()) return;
  // The boxes are read at this moment, so changes typed in after the assignment are saved too.
  const int r = SaveRepair(session_, chosen_, oldFile_, oldRecord_, newFile_, newRecord_, Mbsyosi->toPlainText(),
                           Mlsyosi->toPlainText());
  // After a failure the reservation and its note remain, so the save can be tried again or the
  // place given back by a new choice or by closing.
  if (r != 0) {
    ui::ShowMessage(this, QStringLiteral("修正できませんでした！ errno=") + QString::number(r));
    return;
  }
  // From here on ReleaseReservation leaves the place alone, although newFile_ and newRecord_ still
  // name it.
  saved_ = true;
  store::WritePlaceNote(PlaceNotePath(), {});  // the number's own place now
  ui::ShowMessage(this, QStringLiteral("修正しました。"));
}

// Gives the place back at closing, without waiting for the window object to be destroyed.
void TMainForm::closeEvent(QCloseEvent* event) {
  ReleaseReservation();
  event->accept();
}

}  // namespace lx::chduprientory
