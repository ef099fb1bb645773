/*
 * Runs the page where pupils borrow and return items with a barcode reader. Every scan ends in the
 * one field Ebarcode: while a pupil's panel is showing the code goes to BookStep, otherwise
 * WaitingStep takes it as a return or a pupil's card. tag_ holds the current phase and ticks_ its
 * age; Timersyori counts it, animates the spinner and clears the page, while Timerbase counts idle
 * seconds and closes the page. FormCreate has to run before the first scan, because it loads the
 * number formats, classes, lending data and day that the steps use. On closing,
 * program_.openerPage decides which page comes next.
 */
#include "U_kasidasi.h"

#include "U_mypagelogin.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "frame/OpLog.h"
#include "ui/ClickLabel.h"
#include "ui/Hints.h"
#include "ui/ImeMode.h"
#include "ui/MessageBox.h"

namespace lx::info {

namespace {

const QString kBookCodeMessage = QStringLiteral("本のバーコード」を、よみとってください！");
const QString kRightCodeMessage = QStringLiteral("正しいバーコードを、よみとってください！");
const QString kPupilsOnlyMessage = QStringLiteral("ここでは、生徒以外の貸出はできません！");

QLabel* Label(QWidget* parent, const QString& name, const QString& text, const QRect& at) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setGeometry(at);
  return l;
}

QPushButton* Button(QWidget* parent, const QString& name, const QString& text, const QRect& at) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setGeometry(at);
  return b;
}

// A plain child widget lets its parent show through, so the background is filled to make the panel
// cover what lies under it.
QWidget* Panel(QWidget* parent, const QString& name, const QRect& at) {
  auto* p = new QWidget(parent);
  p->setObjectName(name);
  p->setGeometry(at);
  p->setAutoFillBackground(true);
  return p;
}

}  // namespace

// The window flags leave out the close button, so the page is left through its own controls or the
// idle timer.
TKasiDialog::TKasiDialog(CInfo& program, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint),
      program_(program),
      lending_(program.session) {
  setObjectName(QStringLiteral("TKasiDialog"));
  setWindowTitle(QStringLiteral("インフォメーション・貸出"));
  resize(1002, 583);

  Pannai = Panel(this, QStringLiteral("Pannai"), QRect(10, 30, 982, 90));
  Label(Pannai, QStringLiteral("Lkasi01"), QStringLiteral("きょうは"), QRect(10, 8, 90, 30));
  Ltoday = Label(Pannai, QStringLiteral("Ltoday"), QString(), QRect(100, 8, 200, 30));
  Label(Pannai, QStringLiteral("Lkasi02"), QStringLiteral("　です。"), QRect(300, 8, 80, 30));
  Lhenday = Label(Pannai, QStringLiteral("Lhenday"), QString(), QRect(10, 48, 200, 30));
  Label(Pannai, QStringLiteral("Lkasi03"), QStringLiteral("　まで、かりることができます。"), QRect(210, 48, 300, 30));
  Label(Pannai, QStringLiteral("Lkasi04"), QStringLiteral("現在の貸出数："), QRect(560, 4, 150, 26));
  Lckasinum = Label(Pannai, QStringLiteral("Lckasinum"), QStringLiteral("0"), QRect(720, 4, 80, 26));
  Label(Pannai, QStringLiteral("Lkasi05"), QStringLiteral("今日の貸出数："), QRect(560, 32, 150, 26));
  Ltkasinum = Label(Pannai, QStringLiteral("Ltkasinum"), QStringLiteral("0"), QRect(720, 32, 80, 26));
  Label(Pannai, QStringLiteral("Lkasi06"), QStringLiteral("今日の返却数："), QRect(560, 60, 150, 26));
  Lthennum = Label(Pannai, QStringLiteral("Lthennum"), QStringLiteral("0"), QRect(720, 60, 80, 26));

  Panel1 = Panel(this, QStringLiteral("Panel1"), QRect(10, 130, 982, 330));
  Label(Panel1, QStringLiteral("Lkasi07"), QStringLiteral("本をかりるとき 　→　あなたの　カードの　バーコード"), QRect(10, 8, 900, 30));
  Label(Panel1, QStringLiteral("Lkasi08"), QStringLiteral("本をかえすとき　→　本の　バーコード"), QRect(10, 44, 900, 30));
  Lhonno = Label(Panel1, QStringLiteral("Lhonno"), QStringLiteral("本の"), QRect(10, 84, 60, 30));
  Lhonno->hide();
  Label(Panel1, QStringLiteral("Lkasi09"), QStringLiteral("バーコードを　よみこんで　ください。"), QRect(70, 84, 500, 30));
  Ebarcode = new QLineEdit(Panel1);
  Ebarcode->setObjectName(QStringLiteral("Ebarcode"));
  ui::SetImeMode(Ebarcode, ui::ImeMode::Off);
  Ebarcode->setGeometry(10, 120, 400, 36);
  ui::SetHint(Ebarcode, QStringLiteral("あなたの「りようしゃカード」のバーコード、または　本のバーコード　に、バーコードリーダーを当（あ）ててください。"));
  // The filter sees the key presses of the scan field before the field does, which is how Enter
  // starts a step.
  Ebarcode->installEventFilter(this);
  LspinS = Label(Panel1, QStringLiteral("LspinS"), QString(), QRect(420, 120, 36, 36));
  LspinS->hide();
  Puserinfo = Panel(Panel1, QStringLiteral("Puserinfo"), QRect(10, 170, 960, 60));
  Luserinfo = Label(Puserinfo, QStringLiteral("Luserinfo"), QString(), QRect(8, 8, 940, 44));
  Puserinfo->hide();
  Pbookinfo = Panel(Panel1, QStringLiteral("Pbookinfo"), QRect(10, 240, 960, 60));
  Lbookinfo = Label(Pbookinfo, QStringLiteral("Lbookinfo"), QString(), QRect(8, 8, 940, 44));
  Pbookinfo->hide();

  Panel2 = Panel(this, QStringLiteral("Panel2"), QRect(10, 470, 982, 100));
  BBkensaku = Button(Panel2, QStringLiteral("BBkensaku"), QStringLiteral("図書検索"), QRect(10, 10, 180, 60));
  BBnew = Button(Panel2, QStringLiteral("BBnew"), QStringLiteral("新着"), QRect(200, 10, 180, 60));
  BBmypage = Button(Panel2, QStringLiteral("BBmypage"), QStringLiteral("マイページ"), QRect(390, 10, 180, 60));
  BBmypage->hide();
  BBsettei = Button(Panel2, QStringLiteral("BBsettei"), QStringLiteral("設定"), QRect(580, 10, 120, 60));
  BBsettei->hide();
  // The login covers the area of the my page button inside Panel2. Its callback records this page
  // as the opener (2) before handing the login on.
  Pmypage = new TMypageLogin(Panel2, QRect(390, 0, 590, 100));
  Pmypage->opened = [this](const QString& id, const QString& account, const QString& password) {
    program_.openerPage = 2;
    if (openMypage) openMypage(id, account, password);
  };

  // The messages stand beside the scan field, clear of it and of the pupil's and the item's lines, so the
  // next scan is typed where the pupil sees it.
  const QRect message(580, 80, 390, 84);
  // The three message panels share one rectangle. Perrmsg is created last and so lies on top if
  // another one is still showing.
  Pkasimsg = Panel(Panel1, QStringLiteral("Pkasimsg"), message);
  Lhendatemsg = Label(Pkasimsg, QStringLiteral("Lhendatemsg"), QString(), QRect(10, 8, 370, 30));
  Label(Pkasimsg, QStringLiteral("Lkasi10"), QStringLiteral("　までに、かえしてね！"), QRect(10, 44, 370, 30));
  Pkasimsg->hide();
  Phenmsg = Panel(Panel1, QStringLiteral("Phenmsg"), message);
  Label(Phenmsg, QStringLiteral("Lkasi11"), QStringLiteral("この本は、もとの本だなに"), QRect(10, 8, 370, 30));
  Label(Phenmsg, QStringLiteral("Lkasi12"), QStringLiteral("もどしておいてね！"), QRect(10, 44, 370, 30));
  Phenmsg->hide();
  Perrmsg = Panel(Panel1, QStringLiteral("Perrmsg"), message);
  Label(Perrmsg, QStringLiteral("Lkasi13"), QStringLiteral("この表示（ひょうじ）が出たら、"), QRect(10, 8, 370, 30));
  Label(Perrmsg, QStringLiteral("Lkasi14"), QStringLiteral("せんせいを、呼（よ）んでね！"), QRect(10, 44, 370, 30));
  Perrmsg->hide();

  BBclose = Button(this, QStringLiteral("BBclose"), QStringLiteral("閉じる"), QRect(870, 2, 120, 26));
  BBclose->hide();
  Lkanri = new ui::ClickLabel(QString(), this);
  Lkanri->setObjectName(QStringLiteral("Lkanri"));
  Lkanri->setGeometry(0, 0, 40, 26);
  Lterm = new ui::ClickLabel(QString(), this);
  Lterm->setObjectName(QStringLiteral("Lterm"));
  Lterm->setGeometry(960, 0, 40, 26);

  // Timerbase ticks once a second, so idleTicks counts seconds. Timersyori ticks four times a
  // second, so settings compared with ticks_ are in quarter seconds: 20 is about five seconds.
  Timerbase = new QTimer(this);
  Timerbase->setInterval(1000);
  Timersyori = new QTimer(this);
  Timersyori->setInterval(250);

  connect(Timerbase, &QTimer::timeout, this, &TKasiDialog::TimerbaseTimer);
  connect(Timersyori, &QTimer::timeout, this, &TKasiDialog::TimersyoriTimer);
  connect(BBkensaku, &QPushButton::clicked, this, &TKasiDialog::BBkensakuClick);
  connect(BBnew, &QPushButton::clicked, this, &TKasiDialog::BBnewClick);
  connect(BBmypage, &QPushButton::clicked, this, &TKasiDialog::BBmypageClick);
  connect(BBsettei, &QPushButton::clicked, this, &TKasiDialog::BBsetteiClick);
  connect(BBclose, &QPushButton::clicked, this, &TKasiDialog::BBcloseClick);
  connect(Lkanri, &ui::ClickLabel::doubleClicked, this, &TKasiDialog::LkanriDblClick);
  connect(Lterm, &ui::ClickLabel::doubleClicked, this, &TKasiDialog::BBcloseClick);
}

TKasiDialog::~TKasiDialog() = default;

// ---- creation and activation ----

void TKasiDialog::FormCreate() {
  // Set before LoadKioskLending, which receives this same lending object.
  lending_.lending.rootMoved = program_.kasiDirMarker;
  lending_.opLog = [this](int kind, const QString& ev, const QString& msg, const QString& det) {
    frame::AppendOpLog(program_.session, kind, ev, msg, det);
  };
  kiosk::KioskNumberFormats formats;
  kiosk::ReadKioskNumberFormats(program_.school, formats);
  // These formats are what DecodeKioskBarcode judges every scan by, and schoolNumber is also used
  // to check a pupil's card in CardStep.
  codes_.registrationMode = formats.registrationMode;
  codes_.userIdMode = formats.userIdMode;
  codes_.schoolText = formats.schoolText;
  codes_.schoolNumber = formats.schoolNumber;
  kiosk::LoadKioskLending(lending_.lending);
  lending_.classes = store::users::LoadClassNameList();
  lending_.day = kiosk::PrepareLendingDay(lending_.lending);
  Ltoday->setText(lending_.day.dateText);
  Lhenday->setText(lending_.day.dueText);
  ShowTotals();
  Lhendatemsg->setText(Lhenday->text());
  // As the start page the dialog shows itself at once; otherwise it stays hidden until another
  // page opens it.
  if (program_.settings.startPage == 2) show();
}

void TKasiDialog::ShowTotals() {
  kiosk::KioskTotals totals;
  // When the totals cannot be read, the numbers already on the page stay.
  if (!kiosk::ReadKioskTotals(lending_.day.schoolYear, lending_.day.dayIndex, totals)) return;
  Lckasinum->setText(QString::number(totals.itemsOut));
  Ltkasinum->setText(QString::number(totals.todayLoans));
  Lthennum->setText(QString::number(totals.todayReturns));
}

// Takes the numbers from the lending data in memory, while ShowTotals reads them through
// ReadKioskTotals. BookStep uses this one after a return or loan; FormCreate and ReturnStep use
// the other.
void TKasiDialog::ShowLendingTotals() {
  const store::lending::KasiinfoRecord& totals = lending_.lending.kasiinfo;
  Lckasinum->setText(QString::number(totals.ckasi));
  Ltkasinum->setText(QString::number(totals.tkasi[lending_.day.dayIndex]));
  Lthennum->setText(QString::number(totals.then[lending_.day.dayIndex]));
}

void TKasiDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Activation runs on every show, so a page that comes back starts with fresh counters and the
  // focus in the scan field.
  FormActivate();
}

void TKasiDialog::FormActivate() {
  if (program_.settings.useMypage == 1) BBmypage->show();
  program_.idleTicks = 0;
  Timerbase->stop();
  // The start page has nowhere to time out to, and a page in the error state must stay up for the
  // teacher, so neither counts idle time.
  if (program_.settings.startPage != 2 && !permanentError_) Timerbase->start();
  ticks_ = 0;
  tag_ = kKasiIdle;
  Timersyori->stop();
  PlaceKioskWindow(program_.windows, kKasiWindow, this);
  Ebarcode->setFocus();
}

// ---- scanning ----

bool TKasiDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == Ebarcode) {
      // Keys without text, such as Shift, are passed as a null character: they start no step but
      // still count as activity.
      EbarcodeKeyPress(enter ? QChar(13) : key->text().isEmpty() ? QChar() : key->text()[0]);
      // Enter is swallowed here, because QDialog would otherwise take it as a press of its default
      // button.
      if (enter) return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TKasiDialog::EbarcodeKeyPress(QChar key) {
  program_.idleTicks = 0;
  // Every key restarts the phase's countdown too, so the page is not cleared in the middle of a
  // scan or while a code is typed.
  ticks_ = 0;
  if (key != QChar(13) || permanentError_) return;
  Timerbase->stop();
  // The pupil's panel is the switch between the two modes: CardStep shows it and ResetPage hides
  // it. isHidden asks only about the panel's own state, whether or not its parents are visible.
  if (!Puserinfo->isHidden()) BookStep();
  else WaitingStep();
  // The field keeps showing the code it read; the next scan types over it.
  Ebarcode->selectAll();
}

// Starts a phase with its age at 0. Starting a running QTimer restarts its interval, so the first
// tick comes a full 250 ms later.
void TKasiDialog::StartProcessing(int tag) {
  tag_ = tag;
  ticks_ = 0;
  Timersyori->start();
}

// Lends the scanned item to user_. The order matters: decode, look up, apply the settings for
// faulty or unregistered items, return the item for a previous borrower, then lend. Every early
// exit before the commit leaves the item without a new loan.
void TKasiDialog::BookStep() {
  StartProcessing(kKasiLending);
  Lbookinfo->clear();
  item_.serial.clear();
  kiosk::KioskDecoded d;
  const int code = kiosk::DecodeKioskBarcode(Ebarcode->text(), codes_, d);
  // The decoder's form of the code replaces the raw scan in the field when it supplies one.
  if (!d.shown.isEmpty()) Ebarcode->setText(d.shown);
  if (code != kiosk::kKioskItem) {
    // A card of any kind asks for the book; anything else (another school's book, an unreadable code) for
    // a right code. The pupil stays scanned in until the return time runs out.
    const bool card = code == kiosk::kKioskGeneralCard || code == kiosk::kKioskStaffCard || code == kiosk::kKioskPupil ||
                      code == kiosk::kKioskStaff || code == kiosk::kKioskGeneral || code == kiosk::kKioskOtherSchoolUser;
    ui::ShowMessage(this, card ? kBookCodeMessage : kRightCodeMessage);
    Ebarcode->clear();
    return;
  }
  const QString serial = Ebarcode->text().mid(4, 6);
  const int n = d.materialNumber;
  kiosk::KioskItem item;
  const int found = kiosk::LookUpKioskItem(n, QString(), item);
  // Of the negative results only -4 passes without a log entry. The others are logged and stop the
  // page unless lendOnRecordError allows lending to go on.
  if (found < 0 && found != -4) {
    frame::AppendOpLog(program_.session, 1, QStringLiteral("501004"), QStringLiteral("書誌エントリーファイルの不正"), QString::number(n));
    if (program_.settings.lendOnRecordError == 0) return EnterErrorState();
  }
  const bool hasPlace = found == 1 && item.place >= 0;
  // An item without a usable place counts as unregistered and needs lendUnregistered. It must also
  // pass the next check: with lendUnregistered 1 and lendOnRecordError 0 it is logged and still
  // ends in the error state.
  if (!hasPlace && program_.settings.lendUnregistered == 0) return EnterErrorState();
  if (!hasPlace || item.holdingText.isEmpty()) {
    frame::AppendOpLog(program_.session, 1, QStringLiteral("501005"), QStringLiteral("書誌登録基本書誌エラー"), QString::number(n));
    if (program_.settings.lendOnRecordError == 0) return EnterErrorState();
  }
  item_ = item;

  // An item another pupil still has is returned for that pupil first; when that return fails nothing is lent.
  store::lending::KasiRecord record;
  if (hasPlace && kiosk::ReadKioskKasiRecord(lending_.lending, item.placeFile, item.placeRecord, &record) == 1 &&
      record.userId != user_.id) {
    // The return is booked for the borrower in the item's record, not for the pupil at the kiosk.
    // An item this pupil already has skips this and goes straight to the commit.
    const int returned = kiosk::ReturnKioskItem(lending_, item.placeFile, item.placeRecord, record.userId, n);
    if (returned < 0) return ShowLoanFailure();
    // The return is counted whatever becomes of the loan.
    ShowLendingTotals();
  }
  Lbookinfo->setText(item.line);
  Lhonno->hide();
  Pbookinfo->show();
  // Without a place there is no record to lend against, so the commit receives a null item.
  const int lent = kiosk::CommitKioskLoan(lending_, user_, hasPlace ? &item_ : nullptr);
  if (lent == kiosk::kKioskReserved) {
    // Reserved or held for someone: not lent, and the pupil is told why.
    kiosk::ReadKioskKasiRecord(lending_.lending, item.placeFile, item.placeRecord, &record);
    // The phase goes back to the pupil's, so the pupil stays scanned in and may try another item
    // until the return time runs out.
    ticks_ = 0;
    tag_ = kKasiPupil;
    ui::ShowMessage(this, kiosk::KioskLendingStatusText(0, record));
    return;
  }
  if (lent != 0) return ShowLoanFailure();
  // The dates are taken from lending_.day again after the commit, so the labels match the day now
  // held there.
  Ltoday->setText(lending_.day.dateText);
  Lhenday->setText(lending_.day.dueText);
  Lhendatemsg->setText(lending_.day.dueText);
  ShowLendingTotals();
  Pkasimsg->show();
  ticks_ = 0;
  // With the idle phase the message time decides when the page is cleared. The pupil's panel stays
  // up until then, so another item scanned in that time is lent to the same pupil.
  tag_ = kKasiIdle;
}

// Does not start Timersyori itself. The caller must have it running, or nothing would take the
// error message away again.
void TKasiDialog::ShowLoanFailure() {
  // Nothing was lent: the pupil is asked to call the teacher, and the page clears itself as after a message.
  Pkasimsg->hide();
  Phenmsg->hide();
  Perrmsg->show();
  ticks_ = 0;
  tag_ = kKasiIdle;
}

// Unlike ShowLoanFailure this state does not clear itself. permanentError_ makes key presses and
// Timersyori do nothing and keeps FormActivate and RestartIdleTimer from starting the idle timer,
// so showing the page again does not bring it back to work.
void TKasiDialog::EnterErrorState() {
  permanentError_ = true;
  Perrmsg->show();
  BBkensaku->setEnabled(false);
  BBnew->setEnabled(false);
  Ebarcode->setEnabled(false);
  Timersyori->stop();
  Timerbase->stop();
}

// With no pupil scanned in, an item means a return and a pupil's card starts a loan. Any other
// code, staff and general cards included, is refused and the field emptied.
void TKasiDialog::WaitingStep() {
  kiosk::KioskDecoded d;
  const int code = kiosk::DecodeKioskBarcode(Ebarcode->text(), codes_, d);
  if (!d.shown.isEmpty()) Ebarcode->setText(d.shown);
  if (code == kiosk::kKioskItem) return ReturnStep(d);
  if (code == kiosk::kKioskPupil) return CardStep();
  ui::ShowMessage(this, kRightCodeMessage);
  Ebarcode->clear();
}

// Returns an item without asking for a card, as the borrower comes from the lending record.
void TKasiDialog::ReturnStep(const kiosk::KioskDecoded& decoded) {
  StartProcessing(kKasiReturning);
  // The number is cut from the text in the field, after WaitingStep has put the decoder's form
  // there: six characters from the fifth on, so 1234000567 gives serial 000567 and number 567.
  const QString serial = Ebarcode->text().mid(4, 6);
  const int n = serial.toInt();
  Q_UNUSED(decoded);
  // Ends a return that has its message up: the idle phase lets TimersyoriTimer clear the page
  // after lendingMessageTicks.
  auto shown = [this] {
    ticks_ = 0;
    tag_ = kKasiIdle;
    Timersyori->start();
  };
  kiosk::KioskItem item;
  const int found = kiosk::LookUpKioskItem(n, serial, item);
  // The lookup failed, so no return is booked. The error is logged, and the pupil is still asked
  // to put the book back on its shelf.
  if (found < 0 && found != -4) {
    frame::AppendOpLog(program_.session, 1, QStringLiteral("501004"), QStringLiteral("書誌エントリーファイルの不正"), QString::number(n));
    Phenmsg->show();
    shown();
    Luserinfo->clear();
    Ebarcode->clear();
    Ebarcode->setFocus();
    return;
  }
  // Only a notice: the return goes on, because it needs just the item's place.
  if (item.place >= 0 && item.holdingText.isEmpty()) ui::ShowMessage(this, QStringLiteral("基本書誌エラー！"));
  Lbookinfo->setText(item.line);
  Pbookinfo->show();
  store::lending::KasiRecord record;
  // Only an item whose record reads as on loan (1) is returned. One that is not out skips the
  // booking and still gets the message to put it back.
  if (item.place >= 0 &&
      kiosk::ReadKioskKasiRecord(lending_.lending, item.placeFile, item.placeRecord, &record) == 1) {
    if (kiosk::ReturnKioskItem(lending_, item.placeFile, item.placeRecord, record.userId, n) < 0) {
      // Not returned: never the return message.
      ShowLoanFailure();
      Timersyori->start();
      return;
    }
    ShowTotals();
  }
  Phenmsg->show();
  shown();
}

// Signs a pupil in for borrowing. Both refusals go back to the idle phase with Timersyori running,
// so the page is cleared and the idle timer started again after the message time.
void TKasiDialog::CardStep() {
  StartProcessing(kKasiPupil);
  kiosk::KioskUser user;
  if (kiosk::CheckStudentId(Ebarcode->text(), codes_.schoolNumber, user) != 1) {
    ui::ShowMessage(this, kPupilsOnlyMessage);
    Ebarcode->clear();
    ticks_ = 0;
    tag_ = kKasiIdle;
    return;
  }
  const int r = kiosk::ReadKioskUserFile(1, Ebarcode->text(), lending_.classes, user);
  // The negative result is shown in brackets at the end of the message, so staff can see which
  // error it was.
  if (r < 0) {
    ui::ShowMessage(this, QStringLiteral("利用者（あなたの）バーコードが正しくよむことができません！\nバーコードをよみなおしても\n"
                                         "このひょうじが、くりかえす時は、\n先生をよんでください。(") +
                              QString::number(r) + QLatin1Char(')'));
    Ebarcode->clear();
    program_.idleTicks = 0;
    ticks_ = 0;
    tag_ = kKasiIdle;
    return;
  }
  // Set only after both checks have passed, so a refused card does not replace the pupil BookStep
  // lends to.
  user_ = user;
  Luserinfo->setText(user.gradeText + QStringLiteral(" ねん ") + user.classText + QStringLiteral(" くみ ") + user.seat +
                     QStringLiteral(" ばん ・ ") + user.name);
  // From here on the next scan goes to BookStep.
  Puserinfo->show();
  program_.idleTicks = 0;
  ticks_ = 0;
  Lhonno->show();
  Ebarcode->clear();
  Ebarcode->setFocus();
  // While a pupil is signed in, the page is timed by lendingReturnTicks instead; the idle timer
  // must not close it meanwhile. ResetPage starts it again.
  Timerbase->stop();
}

// ---- timers ----

void TKasiDialog::ResetPage(QWidget* message) {
  // Signs the pupil out and empties the page. Hiding the pupil's panel sends the next scan to
  // WaitingStep again, and user_ is emptied along with it. The message to hide is optional, as the
  // idle phase hides all three itself. Timersyori is left running.
  Luserinfo->clear();
  Lbookinfo->clear();
  Puserinfo->hide();
  Pbookinfo->hide();
  if (message) message->hide();
  Ebarcode->clear();
  Ebarcode->setFocus();
  ticks_ = 0;
  tag_ = kKasiIdle;
  user_ = kiosk::KioskUser{};
  Timerbase->start();
}

void TKasiDialog::TimersyoriTimer() {
  if (permanentError_) return;
  ++ticks_;
  if (Luserinfo->text().isEmpty()) Lhonno->hide();
  LspinS->setVisible(tag_ != kKasiIdle);
  static const QString kSpin[] = {QStringLiteral("｜"), QStringLiteral("／"), QStringLiteral("―"), QStringLiteral("＼")};
  // Four signs at 250 ms each make one turn a second.
  LspinS->setText(kSpin[ticks_ % 4]);
  const char* colour = tag_ == kKasiPupil ? "black" : tag_ == kKasiLending ? "blue" : "green";
  LspinS->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
  // The comparison is strict, so with a limit of 12 the page clears on tick 13, after 3.25
  // seconds. The idle phase may follow a loan, a return or a failure, so all three messages are
  // hidden.
  if (tag_ == kKasiIdle && ticks_ > program_.settings.lendingMessageTicks) {
    ResetPage(nullptr);
    Pkasimsg->hide();
    Phenmsg->hide();
    Perrmsg->hide();
  } else if ((tag_ == kKasiPupil || tag_ == kKasiLending) && ticks_ > program_.settings.lendingReturnTicks) {
    // The pupil neither scanned nor typed for longer than the return time and is signed out.
    // idleTicks starts from 0 so the page is not closed right after.
    ResetPage(Pkasimsg);
    program_.idleTicks = 0;
  } else if (tag_ == kKasiReturning && ticks_ > program_.settings.lendingReturnTicks) {
    ResetPage(Phenmsg);
    program_.idleTicks = 0;
  }
}

void TKasiDialog::TimerbaseTimer() {
  // ResetPage starts this timer whatever the start page is, so the start page has to be ruled out
  // here as well.
  if (program_.settings.startPage == 2) return;
  ++program_.idleTicks;
  if (program_.idleTicks <= program_.settings.lendingTimerSeconds) return;
  // Set before close(), because FormCloseQuery reads it to choose the page that follows.
  program_.openerPage = program_.settings.startPage;
  close();
}

// ---- leaving ----

void TKasiDialog::SaveState() {
  KeepKioskWindow(program_.windows, kKasiWindow, this);
}

void TKasiDialog::closeEvent(QCloseEvent* event) {
  // When the program is ending the event is accepted at once; the normal path would open another
  // page.
  if (leaving_) {
    event->accept();
    return;
  }
  FormCloseQuery();
  event->accept();
}

void TKasiDialog::FormCloseQuery() {
  SaveState();
  program_.idleTicks = 0;
  ticks_ = 0;
  Timerbase->stop();
  Timersyori->stop();
  Pmypage->hide();
  // Read before it is overwritten: the old value says which page to show, and the new one marks
  // this page as the opener.
  const int opener = program_.openerPage;
  program_.openerPage = 2;
  // If the target is this page itself, it has to appear again. The show is put off to the event
  // loop, because the accepted close event hides the window after this handler returns and would
  // undo it.
  if (opener == 2) QTimer::singleShot(0, this, [this] { show(); });
  else if (showOpener) showOpener(opener);
}

// Search is page 0 and new arrivals page 1. The number must be set before close(), which leads
// through closeEvent to FormCloseQuery and the change of page.
void TKasiDialog::BBkensakuClick() {
  SaveState();
  Pmypage->hide();
  program_.openerPage = 0;
  close();
}

void TKasiDialog::BBnewClick() {
  SaveState();
  Pmypage->hide();
  program_.openerPage = 1;
  close();
}

// ---- staff ----

void TKasiDialog::ShowAdminControls(bool on) {
  BBsettei->setVisible(on);
  BBclose->setVisible(on);
}

void TKasiDialog::LkanriDblClick() {
  if (switchAdminMode) switchAdminMode();
}

void TKasiDialog::RestartIdleTimer() {
  program_.idleTicks = 0;
  // The same condition as in FormActivate: no idle time on the start page or in the error state.
  if (program_.settings.startPage != 2 && !permanentError_) Timerbase->start();
}

void TKasiDialog::BBsetteiClick() {
  program_.openerPage = 2;
  if (openSettings) openSettings();
}

void TKasiDialog::BBcloseClick() {
  SaveState();
  // Must be set before endProgram, so that a close event sent while the program ends does not
  // bring up another page.
  leaving_ = true;
  Timerbase->stop();
  Timersyori->stop();
  if (endProgram) endProgram();
}

// ---- my page ----

void TKasiDialog::BBmypageClick() { Pmypage->Open(); }

// ---- texts ----

void TKasiDialog::SetDefaultKasiTexts() { ApplyScreenTexts(this, LendingTexts(), nullptr); }

// Uses the same list of entries as the default texts; the table passed here replaces the null
// pointer that selects the built-in ones.
void TKasiDialog::SetCustomKasiTexts(const SettingsTable& texts) { ApplyScreenTexts(this, LendingTexts(), &texts); }

}  // namespace lx::info
