/*
 * Builds and runs two panels laid over the counter's main window: a folding strip of hold notices,
 * and a panel of holds that end today or are past their deadline. The data sits in program_ and
 * the rules in the reservation store; a handler that changes holds or notices brings the marks in
 * program_ up to date, calls the store where needed, and refills the list from what it left.
 * Notice rows are matched to the store by their text, expired rows by their index, so the two
 * lists must not be treated alike. The caption of Lhikiatesyori is the strip's only open or closed
 * state, which is why it is set before PlaceStrip runs.
 */
#include "HikiatePanels.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

#include "U_counter.h"
#include "windows/counter/TKenvDialog.h"
#include "store/lending/Kasienv.h"
#include "store/reservations/ExpiredHolds.h"
#include "store/reservations/HikiateNotices.h"
#include "store/reservations/CounterUserFile.h"
#include "store/reservations/ItemAtCounter.h"
#include "platform/CommaText.h"
#include "ui/FileDialog.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/SpreadsheetPrint.h"
#include "Hikiate.h"

namespace lx::counter {

namespace res = store::reservations;

// The line carries only keys and a date, so the item and the holder are read anew on each call.
// For example "2,15,10023,20240405" reads record 15 of file 2, looks up ID 10023 under the digit 1
// and gives the deadline 2024/04/05.
ExpiredHoldDetails ReadExpiredHoldDetails(CCounter& program, const QString& line) {
  ExpiredHoldDetails d;
  const QStringList f = platform::SplitCommaText(line);
  if (f.size() != 4) return d;
  const int file = platform::FieldInt(f[0]);
  const int record = platform::FieldInt(f[1]);
  res::HoldingAtCounter holding;
  res::ReadLsyosiTitleAtCounter(file, record, program.counter.hideTitles, holding);
  d.materialNumber = holding.materialNumber;
  // A holding without a number falls back to the one in its slot. This has to come before Lhikizn
  // is formatted; if both are 0 the label shows "0".
  if (d.materialNumber == 0) d.materialNumber = res::ReadSentorySlotAtCounter(file, record);
  d.Lhikizn = QString::number(d.materialNumber);
  d.Lhikititle = holding.title;
  const QString id = f[2];
  // An empty ID gives a null QChar, which equals none of the three digits, so at(0) is not called
  // on an empty string and the holder comes out as unknown.
  const QChar k = id.isEmpty() ? QChar() : id.at(0);
  if (k == QLatin1Char('1') || k == QLatin1Char('2') || k == QLatin1Char('3')) {
    res::CounterUser user;
    // The first digit serves twice: as the number passed to the lookup and as the choice of
    // wording. "20015" passes 2 and takes the 職員 form.
    res::ReadCounterUserInto(user, program.counter.classes, program.counter.hideNames, k.digitValue(), id);
    if (k == QLatin1Char('2')) d.Lhikiuserinfo = id + QStringLiteral(" 職員：") + user.name;
    else if (k == QLatin1Char('3')) d.Lhikiuserinfo = id + QStringLiteral(" 一般：") + user.name;
    else
      d.Lhikiuserinfo = id + QLatin1Char(' ') + user.grade + QStringLiteral("年") + user.className +
                        QStringLiteral("組") + user.seat + QStringLiteral("席･") + user.name;
  } else {
    d.Lhikiuserinfo = QStringLiteral("利用者不明");
  }
  // Only the length is tested. Eight characters such as "20240405" are cut into 2024, 04 and 05; a
  // text of any other length, an empty one included, is shown trimmed but otherwise as it stands.
  const QString date = f[3].trimmed();
  d.Lhikikigen = date.size() == 8 ? date.left(4) + QLatin1Char('/') + date.mid(4, 2) + QLatin1Char('/') + date.mid(6)
                                  : date;
  return d;
}

namespace {

constexpr int kStripWidth = 395, kStripClosedHeight = 47, kStripOpenHeight = 300;

// A panel over the page: an opaque face with a frame, so nothing of the page shows through it.
void PanelLook(QWidget* panel) {
  panel->setAttribute(Qt::WA_StyledBackground, true);
  // The selector is built from the object name, so the name must be set before this is called. It
  // also keeps the border on the panel itself, where a bare rule would pass it on to the labels
  // and buttons inside.
  panel->setStyleSheet(QStringLiteral("#%1 { background: palette(window); border: 1px solid palette(mid); }")
                           .arg(panel->objectName()));
}

}  // namespace

// Changes visibility only. The strip's height is set by PlaceStrip, which the callers run
// afterwards. downloadLabel_ is not in body_ and so is switched on its own.
void THikiatePanels::ShowBody(bool open) {
  for (QWidget* w : body_) w->setVisible(open);
  if (downloadLabel_) downloadLabel_->setVisible(open);
}

// Creates both panels hidden and connects the signals only once all the controls exist. The
// widgets are children of parent or of their panel, so Qt deletes them with it and the members are
// plain pointers that own nothing.
THikiatePanels::THikiatePanels(CCounter& program, TMainForm& main, QWidget* parent)
    : QObject(parent), program_(program), main_(main) {
  Phikiaterenraku = new QWidget(parent);
  // Each row lays out its own controls, so that no column of another row cuts a text.
  auto* g = new QVBoxLayout(Phikiaterenraku);
  const auto row = [g] {
    auto* r = new QHBoxLayout;
    g->addLayout(r);
    return r;
  };
  QHBoxLayout* head = row();
  head->addWidget(new QLabel(QStringLiteral("未処理の引当連絡が"), Phikiaterenraku));
  Lhikiatenum = new QLabel(QStringLiteral("0 件"), Phikiaterenraku);
  head->addWidget(Lhikiatenum);
  head->addWidget(new QLabel(QStringLiteral("あります。"), Phikiaterenraku));
  // This caption must be exactly kNoticeShowText or kNoticeCloseText, since Fold, PlaceStrip and
  // LhikiatesyoriClick compare it to learn whether the strip is open.
  Lhikiatesyori = new QPushButton(kNoticeShowText, Phikiaterenraku);
  Lhikiatesyori->setFlat(true);
  head->addWidget(Lhikiatesyori);
  head->addStretch();
  CLBhikiaterenraku = new QListWidget(Phikiaterenraku);
  g->addWidget(CLBhikiaterenraku);
  Bprintall = new QPushButton(QStringLiteral("全て印刷"), Phikiaterenraku);
  Bprintsel = new QPushButton(QStringLiteral("選択を印刷"), Phikiaterenraku);
  Bdelrenraku = new QPushButton(QStringLiteral("選択を削除"), Phikiaterenraku);
  Bselall = new QPushButton(QStringLiteral("全て選択"), Phikiaterenraku);
  Bdelsave = new QPushButton(QStringLiteral("変更を保存"), Phikiaterenraku);
  CBprintpre = new QCheckBox(QStringLiteral("プレビューを表示"), Phikiaterenraku);
  QHBoxLayout* buttons = row();
  for (QWidget* w : {Bprintall, Bprintsel, Bdelrenraku, Bselall}) buttons->addWidget(w);
  QHBoxLayout* more = row();
  more->addWidget(Bdelsave);
  more->addWidget(CBprintpre);
  downloadLabel_ = new QLabel(QStringLiteral("印刷書式をダウンロード"), Phikiaterenraku);
  more->addWidget(downloadLabel_);
  more->addStretch();
  // The first two wait for a checked row (EnableSelectionButtons), Bdelsave for a deletion
  // (BdelrenrakuClick).
  Bprintsel->setEnabled(false);
  Bdelrenraku->setEnabled(false);
  Bdelsave->setEnabled(false);
  // The strip shows only its first line until it is opened. Closed, it stands in a row of its own under the
  // pages (its place, kept in the window's layout while the strip is shown), so that it covers no list, field
  // or button of any page; opened, it grows upwards from there over the page.
  Phikiaterenraku->setObjectName(QStringLiteral("Phikiaterenraku"));
  PanelLook(Phikiaterenraku);
  body_ = {CLBhikiaterenraku, Bprintall, Bprintsel, Bdelrenraku, Bselall, Bdelsave, CBprintpre};
  // An explicitly hidden child stays hidden when its parent is shown, so showing the strip later
  // brings up its first line alone.
  for (QWidget* w : body_) w->hide();
  downloadLabel_->hide();
  Phikiaterenraku->hide();
  stripPlace_ = new QWidget(parent);
  stripPlace_->setObjectName(QStringLiteral("Phikiaterenrakuplace"));
  // PlaceStrip takes the closed strip's height from this widget. While it is hidden the layout
  // gives it no room, so the pages keep the full height until there is a strip to show.
  stripPlace_->setFixedHeight(kStripClosedHeight);
  stripPlace_->hide();
  // PCcounter must already be in the parent's layout, as the new row goes directly after it. A
  // layout that is not a QBoxLayout gets no such row.
  if (auto* rows = qobject_cast<QBoxLayout*>(parent->layout()))
    rows->insertWidget(rows->indexOf(main_.PCcounter) + 1, stripPlace_);
  // The strip itself belongs to no layout, so it has to be moved by hand whenever the layout moves
  // or resizes its place.
  stripPlace_->installEventFilter(this);

  Phikiatekigen = new QWidget(parent);
  auto* k = new QGridLayout(Phikiatekigen);
  k->addWidget(new QLabel(QStringLiteral("◆予約引当期限◆"), Phikiatekigen), 0, 0, 1, 2);
  k->addWidget(new QLabel(QStringLiteral("今日が期限日の引当資料"), Phikiatekigen), 1, 0);
  k->addWidget(new QLabel(QStringLiteral("期限日を過ぎた引当資料"), Phikiatekigen), 1, 1);
  LBhikiatekigenbi = new QListWidget(Phikiatekigen);
  CLBhikiatekigengire = new QListWidget(Phikiatekigen);
  k->addWidget(LBhikiatekigenbi, 2, 0);
  k->addWidget(CLBhikiatekigengire, 2, 1);
  Lkigengire = new QLabel(res::kReleaseNoticeText, Phikiatekigen);
  Lkigengire->setStyleSheet(QStringLiteral("color: red"));
  Lkigengire->setWordWrap(true);
  Lkigengire->hide();
  k->addWidget(Lkigengire, 3, 0, 1, 2);
  // The number and the deadline share a row; the title and the holder each have a row of their own, so that a
  // long title or holder name shows whole.
  auto* details = new QGridLayout;
  // Puts a caption at col and its value label at col + 1, and stores the new label in the member
  // passed by reference. The title, with column 0 and span 3, fills columns 1 to 3, beneath both
  // pairs of the first row.
  const auto detail = [&](int row, int col, int span, const QString& caption, QLabel*& value) {
    details->addWidget(new QLabel(caption, Phikiatekigen), row, col);
    value = new QLabel(Phikiatekigen);
    details->addWidget(value, row, col + 1, 1, span);
  };
  detail(0, 0, 1, QStringLiteral("登録番号："), Lhikizn);
  detail(0, 2, 1, QStringLiteral("引当期限："), Lhikikigen);
  detail(1, 0, 3, QStringLiteral("タイトル："), Lhikititle);
  detail(2, 0, 3, QStringLiteral("利用者情報："), Lhikiuserinfo);
  details->setColumnStretch(3, 1);
  k->addLayout(details, 7, 0, 1, 2);
  BkaizyoOK = new QPushButton(res::kReleaseButtonText, Phikiatekigen);
  // Stays hidden until ShowExpiredOptions finds mode 0.
  BkaizyoOK->hide();
  Bsavekigengire = new QPushButton(QStringLiteral("期限切れをファイル出力"), Phikiatekigen);
  Bkigenenv = new QPushButton(QStringLiteral("設定変更"), Phikiatekigen);
  Lkigenenv = new QLabel(Phikiatekigen);
  Lphikiclose = new QPushButton(QStringLiteral("このパネルを閉じる"), Phikiatekigen);
  Lphikiclose->setFlat(true);
  k->addWidget(BkaizyoOK, 4, 0);
  k->addWidget(Bsavekigengire, 4, 1);
  k->addWidget(Bkigenenv, 5, 0);
  k->addWidget(Lkigenenv, 5, 1);
  k->addWidget(Lphikiclose, 6, 1);
  Phikiatekigen->setObjectName(QStringLiteral("Phikiatekigen"));
  PanelLook(Phikiatekigen);
  Phikiatekigen->setGeometry(180, 80, 640, 380);
  Phikiatekigen->hide();

  connect(Lhikiatesyori, &QPushButton::clicked, this, &THikiatePanels::LhikiatesyoriClick);
  // itemChanged fires for changes made by code too. Without the filling_ test, ShowNotices would
  // write a half-filled list back to the store through TakeChecks.
  connect(CLBhikiaterenraku, &QListWidget::itemChanged, this, [this] {
    if (!filling_) CLBhikiaterenrakuClickCheck();
  });
  connect(Bselall, &QPushButton::clicked, this, &THikiatePanels::BselallClick);
  connect(Bdelrenraku, &QPushButton::clicked, this, &THikiatePanels::BdelrenrakuClick);
  connect(Bdelsave, &QPushButton::clicked, this, &THikiatePanels::BdelsaveClick);
  connect(Bprintall, &QPushButton::clicked, this, [this] { BprintallClick(false); });
  connect(Bprintsel, &QPushButton::clicked, this, [this] { BprintallClick(true); });
  // Both lists share one handler that parses the row's text, so the rows must keep the
  // comma-separated line unaltered.
  connect(LBhikiatekigenbi, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { CLBhikiatekigengireClick(item->text()); });
  connect(CLBhikiatekigengire, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { CLBhikiatekigengireClick(item->text()); });
  connect(Bsavekigengire, &QPushButton::clicked, this, &THikiatePanels::BsavekigengireClick);
  connect(Bkigenenv, &QPushButton::clicked, this, &THikiatePanels::BkigenenvClick);
  connect(BkaizyoOK, &QPushButton::clicked, this, &THikiatePanels::BkaizyoOKClick);
  connect(Lphikiclose, &QPushButton::clicked, this, &THikiatePanels::LphikicloseClick);
  LX_NAME_CONTROLS(Lhikiatenum, Lhikiatesyori, CLBhikiaterenraku, Bprintall, Bprintsel, Bdelrenraku, Bselall,
                   Bdelsave, CBprintpre, LBhikiatekigenbi, CLBhikiatekigengire, Lkigengire, BkaizyoOK, Bsavekigengire,
                   Bkigenenv, Lkigenenv, Lphikiclose);
  LX_NAME_CONTROLS(Lhikizn, Lhikititle, Lhikiuserinfo, Lhikikigen);
}

// Rebuilds the rows from the store, dropping any mark that has not been copied there first. It can
// bring the strip up but does not hide it: with n.shown false the strip stays as it was.
void THikiatePanels::ShowNotices() {
  const res::HikiateNoticePanel& n = program_.counter.notices;
  filling_ = true;
  CLBhikiaterenraku->clear();
  for (const res::HikiateNotice& notice : n.CLBhikiaterenraku) {
    // Giving the list as parent inserts the row at once, so the flag and check changes below
    // already raise itemChanged.
    auto* item = new QListWidgetItem(notice.line, CLBhikiaterenraku);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(notice.checked ? Qt::Checked : Qt::Unchecked);
  }
  filling_ = false;
  Lhikiatenum->setText(n.Lhikiatenum);
  if (n.shown) {
    // The place is shown first because the strip takes its geometry from it. If the layout settles
    // only later, eventFilter places the strip again.
    stripPlace_->show();
    Phikiaterenraku->show();
    PlaceStrip();
  }
  // The row signals were ignored during the fill, so the buttons are brought up to date here.
  EnableSelectionButtons();
}

// Works in the parent's coordinates, which the strip and its place share, and lines up their right
// and bottom edges. With a place at x 0, y 600, 1000 wide and 47 high, the strip is 395 wide at x
// 605; closed it starts at y 600, open at 647 - 300 = 347. The + 1 is needed because QRect's
// right() and bottom() name the last pixel inside.
void THikiatePanels::PlaceStrip() {
  const QRect place = stripPlace_->geometry();
  const int width = std::min(kStripWidth, place.width());
  const int height = Lhikiatesyori->text() == kNoticeShowText ? place.height() : kStripOpenHeight;
  Phikiaterenraku->setGeometry(place.right() + 1 - width, place.bottom() + 1 - height, width, height);
  Phikiaterenraku->raise();
  // The expired-holds panel, while it is open, stays over the strip, so that its buttons are reached.
  if (Phikiatekigen->isVisible()) Phikiatekigen->raise();
}

bool THikiatePanels::eventFilter(QObject* watched, QEvent* event) {
  // The event is only observed and still goes on to the widget.
  if (watched == stripPlace_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) PlaceStrip();
  return QObject::eventFilter(watched, event);
}

// Skips the rebuild when nothing differs, so the list keeps its current row and scroll position.
// Lines are compared in order; a difference in check marks alone does not count. Unequal counts
// end the test before the loop, so item(i) is never asked for a missing row.
void THikiatePanels::ShowChangedNotices() {
  const QList<res::HikiateNotice>& list = program_.counter.notices.CLBhikiaterenraku;
  bool same = CLBhikiaterenraku->count() == list.size();
  for (int i = 0; same && i < list.size(); ++i) same = CLBhikiaterenraku->item(i)->text() == list[i].line;
  if (!same) ShowNotices();
}

// Must run before a store call that relies on the checked flags. With two identical lines and only
// the second checked, row 0 takes notice 0 and row 1 takes notice 1, so the marks stay apart. A
// notice that has no row keeps the mark it had.
void THikiatePanels::TakeChecks() {
  // Each row's mark goes to the first notice of its own line not yet taken, so that a row never marks
  // another notice.
  QList<res::HikiateNotice>& list = program_.counter.notices.CLBhikiaterenraku;
  QList<bool> taken(list.size(), false);
  for (int i = 0; i < CLBhikiaterenraku->count(); ++i) {
    const QListWidgetItem* row = CLBhikiaterenraku->item(i);
    for (qsizetype n = 0; n < list.size(); ++n) {
      if (taken[n] || list[n].line != row->text()) continue;
      taken[n] = true;
      list[n].checked = row->checkState() == Qt::Checked;
      break;
    }
  }
}

// Reads the marks from the rows, not from the store. An empty list leaves both buttons disabled.
void THikiatePanels::EnableSelectionButtons() {
  bool any = false;
  for (int i = 0; i < CLBhikiaterenraku->count(); ++i) any |= CLBhikiaterenraku->item(i)->checkState() == Qt::Checked;
  Bprintsel->setEnabled(any);
  Bdelrenraku->setEnabled(any);
}

// Unlike closing by the button, this keeps the check marks and leaves the focus alone. It does
// nothing when the strip is already closed.
void THikiatePanels::Fold() {
  if (Lhikiatesyori->text() == kNoticeShowText) return;
  Lhikiatesyori->setText(kNoticeShowText);
  ShowBody(false);
  PlaceStrip();
}

void THikiatePanels::LhikiatesyoriClick() {
  if (Lhikiatesyori->text() == kNoticeShowText) {
    // The caption still says closed during this call, so a Fold made within it returns at once.
    main_.ShowingPanel(Phikiaterenraku);
    Lhikiatesyori->setText(kNoticeCloseText);
    ShowBody(true);
    PlaceStrip();
    return;
  }
  Lhikiatesyori->setText(kNoticeShowText);
  ShowBody(false);
  PlaceStrip();
  // The marks are cleared in the store and ShowNotices carries that to the rows, so the next
  // opening starts with nothing checked.
  for (res::HikiateNotice& n : program_.counter.notices.CLBhikiaterenraku) n.checked = false;
  ShowNotices();
  main_.FocusFirstFieldOfPage();
}

// Copies each change to the store at once, so a rebuild started elsewhere, such as by
// ShowChangedNotices, keeps the user's marks.
void THikiatePanels::CLBhikiaterenrakuClickCheck() {
  TakeChecks();
  EnableSelectionButtons();
}

// Changes the store's marks and lets ShowNotices redraw the rows. BselallTag tells what the next
// click does (0 checks all, 1 clears all) and must change together with the caption.
void THikiatePanels::BselallClick() {
  if (BselallTag == 0) {
    res::CheckAllHikiateNotices(program_.counter);
    Bselall->setText(QStringLiteral("全て解除"));
    BselallTag = 1;
  } else {
    for (res::HikiateNotice& n : program_.counter.notices.CLBhikiaterenraku) n.checked = false;
    Bselall->setText(QStringLiteral("全て選択"));
    BselallTag = 0;
  }
  ShowNotices();
}

void THikiatePanels::BdelrenrakuClick() {
  TakeChecks();
  res::DeleteCheckedHikiateNotices(program_.counter);
  ShowNotices();
  // Has to follow ShowNotices, which sets this label itself and brings the row count up to date.
  Lhikiatenum->setText(QString::number(CLBhikiaterenraku->count()));
  Bdelsave->setEnabled(true);
}

void THikiatePanels::BdelsaveClick() {
  res::SaveHikiateNotices(program_.counter);
  ShowNotices();
  Bdelsave->setEnabled(false);
}

void THikiatePanels::BprintallClick(bool selected) {
  TakeChecks();
  // The preview choice is handed over through the notices, so it must be stored before the print
  // data is written.
  program_.counter.notices.CBprintpre = CBprintpre->isChecked();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const int r = res::WriteHikiatePrintData(program_.counter, selected ? 1 : 0);
  // Qt stacks override cursors, so each set needs its own restore; doing it here gives the message
  // below a normal cursor.
  QApplication::restoreOverrideCursor();
  ShowNotices();
  QWidget* owner = &main_;
  // Any result but 0 is a failure: its number is added to the message and the workbook is not
  // opened.
  if (r != 0) {
    ui::ShowMessage(owner, kHikiateSlipFailedText + QString::number(r));
    return;
  }
  ui::OpenPrintWorkbookAfterNote(owner, res::kHikiatePrintTemplate, program_.spreadsheetKind);
}

// Mode 0 offers the release button, modes 1 and 2 show the red text instead, and any other mode
// shows neither.
void THikiatePanels::ShowExpiredOptions() {
  const int mode = program_.lending.conditions.expiredHoldMode;
  Lkigenenv->setText(store::lending::ExpiredHoldChoiceText(mode));
  BkaizyoOK->setVisible(mode == 0);
  Lkigengire->setVisible(mode == 1 || mode == 2);
}

void THikiatePanels::ShowExpiredHolds() {
  LBhikiatekigenbi->clear();
  LBhikiatekigenbi->addItems(program_.holdsEndingToday);
  CLBhikiatekigengire->clear();
  // Rows must stay in the order of expiredHolds, because the release and close handlers copy the
  // marks back by index.
  for (const res::HoldEntry& e : program_.expiredHolds) {
    auto* item = new QListWidgetItem(e.text, CLBhikiatekigengire);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(e.checked ? Qt::Checked : Qt::Unchecked);
  }
  ShowExpiredOptions();
  // The flag can only open the panel; when it is false the lists are still filled and an open
  // panel stays open.
  if (program_.holdPanel.showPanel) {
    Phikiatekigen->show();
    Phikiatekigen->raise();
  }
}

void THikiatePanels::CLBhikiatekigengireClick(const QString& line) {
  // Cleared before the read, so nothing of the row clicked before remains. A line that cannot be
  // split leaves the number 0 and the four labels blank.
  program_.counter.Mlsyosi.clear();
  program_.counter.materialNumber = 0;
  const ExpiredHoldDetails d = ReadExpiredHoldDetails(program_, line);
  program_.counter.materialNumber = d.materialNumber;
  Lhikizn->setText(d.Lhikizn);
  Lhikititle->setText(d.Lhikititle);
  Lhikiuserinfo->setText(d.Lhikiuserinfo);
  Lhikikigen->setText(d.Lhikikigen);
}

void THikiatePanels::BsavekigengireClick() {
  ui::FileDialogOptions o;
  o.defaultExt = QStringLiteral("csv");
  o.filter = QStringLiteral("CSVファイル|*.csv|テキストファイル|*.txt");
  const ui::FileChoice choice = ui::SaveFileDialog(&main_, o);
  // Cancelling the dialog ends here, before anything is written.
  if (!choice.ok) return;
  const int r = res::ReportExpiringHikiate(program_.counter, choice.path, program_.holdsEndingToday,
                                           program_.expiredHolds);
  ui::ShowMessage(&main_, r == 0 ? choice.path + res::kReportSavedSuffix : res::kReportNotSavedText);
}

void THikiatePanels::BkigenenvClick() {
  main_.KenvDialog->Open();
}

void THikiatePanels::BkaizyoOKClick() {
  // This list's itemChanged is not connected, so its marks reach the program only here and on
  // closing. The double bound covers a list and a vector of different lengths.
  for (int i = 0; i < CLBhikiatekigengire->count() && i < program_.expiredHolds.size(); ++i)
    program_.expiredHolds[i].checked = CLBhikiatekigengire->item(i)->checkState() == Qt::Checked;
  QString message;
  res::ReleaseExpiredHikiate(program_.counter, program_.expiredHolds, &message);
  if (!message.isEmpty()) ui::ShowMessage(&main_, message);
  // Rebuilds the rows from expiredHolds as the release left it, which also brings the indexes back
  // in step.
  ShowExpiredHolds();
}

void THikiatePanels::LphikicloseClick() {
  for (int i = 0; i < CLBhikiatekigengire->count() && i < program_.expiredHolds.size(); ++i)
    program_.expiredHolds[i].checked = CLBhikiatekigengire->item(i)->checkState() == Qt::Checked;
  QString message;
  // Closing also hands the holds and the current mode to the store, so the marks have to be copied
  // first. The panel hides whatever the result; a message is shown only when the result is not
  // negative.
  const int r = res::CloseExpiredHoldPanel(program_.counter, program_.lending.conditions.expiredHoldMode,
                                           program_.expiredHolds, &message);
  if (r >= 0 && !message.isEmpty()) ui::ShowMessage(&main_, message);
  Phikiatekigen->hide();
}

}  // namespace lx::counter
