/*
 * Carries out a hold: a reserved item is set aside for one waiting reserver, with a modal dialog
 * in which the operator can first edit the queue and change the proposed holder. ShowFor copies
 * the opener's request, fills the controls and blocks; the edit buttons then change only the
 * controls, and nothing reaches the files until BhikiateOKClick passes the edited queue and the
 * holder labels to ExecuteHikiate. That function writes the reservation queue first and the
 * lending record, copy group and notice after it, so a refused or failed queue write leaves the
 * others untouched. Its result decides whether the dialog stays open for another try or closes.
 */
#include "Hikiate.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>

#include <optional>

#include "frame/HaitaLock.h"
#include "frame/OpLog.h"
#include "platform/CommaText.h"
#include "store/lending/KasiRecord.h"
#include "store/reservations/CounterHukuhon.h"
#include "store/reservations/HikiateNotices.h"
#include "store/reservations/ReservationFiles.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/SpreadsheetPrint.h"

namespace lx::counter {

namespace res = store::reservations;

// Looks at the first character only, so leading zeros or blanks would end in kind 1.
// ExecuteHikiate therefore passes the ID after a round trip through a number: " 0201" becomes
// "201" and gives kind 2.
int HikiateHolderKind(const QString& holderId) {
  if (holderId.startsWith(QLatin1Char('2'))) return 2;
  if (holderId.startsWith(QLatin1Char('3'))) return 3;
  return 1;
}

namespace {

// The return page asked because the item was on the shelf and awaited: its own record reserved, or, for a
// copy, its group (a group's reservation marks none of its copies). Read again under the lending file's lock,
// it is still on the shelf, held for nobody, and reserved or still that group's copy.
bool StillAsTheQuestionSawIt(store::lending::LendingContext& lc, const circulation::HoldDialogRequest& request) {
  // A successful read leaves the record's mark and copy group in the lending context, and the two
  // tests below rely on them, so it has to come first.
  if (store::lending::ReadKasiRecord(lc, request.Lzfni, request.Lzdni) != 0) return false;
  // With any tag but 1 the item's own record must carry exactly mark 1: mark 0 means the
  // reservation is gone, and 2 or more that it is no longer free to hold.
  if (request.LsiryounumTag != 1) return lc.currentMark == 1;
  // For a group, marks 0 and 1 both pass, since the copies do not carry the group's reservation.
  // The test for a group above 0 matters because toInt gives 0 for unreadable text, which would
  // otherwise match a record that belongs to no group.
  return lc.currentMark < 2 && lc.currentCopyGroup > 0 &&
         lc.currentCopyGroup == request.Lhikiatesiryounum.trimmed().toInt();
}

}  // namespace

// Callers must tell truthfully whether they hold the lending-file lock: with true, neither the
// lock nor the check of the record is done here. Each early return leaves its code in `left` and
// its text in `message`, with no file written.
HikiateOutcome ExecuteHikiate(CCounter& program, const circulation::HoldDialogRequest& request,
                              const QString& holderId, const QString& holderText, bool lendingLockHeld) {
  HikiateOutcome out;
  // Empty or non-numeric text converts to 0, so the test below catches a missing holder as well as
  // a malformed one.
  const qint64 holder = holderId.trimmed().toLongLong();
  if (holder <= 0) {
    // Nobody proposed (the list named nobody waiting when the dialog opened): no hold for nobody.
    out.left = kHikiateQueueChanged;
    out.message = kHikiateQueueChangedText;
    return out;
  }
  // Declared at function level so that a lock taken here lasts until the return and covers the
  // lending record and the copy group as well as the queue. It stays empty when the opener already
  // holds the lock.
  std::optional<frame::ScopedHaitaLock> lendingLock;
  if (!lendingLockHeld) {
    lendingLock.emplace(program.session, QStringLiteral("counter") + QString::number(request.Lzfni), frame::kLockFull);
    if (!lendingLock->held()) {
      out.left = -999;
      out.message = kHikiateLockRefusedText;
      return out;
    }
    // Checked only once the lock is held; before that another terminal could still change the
    // record between the check and the write.
    if (!StillAsTheQuestionSawIt(program.lending, request)) {
      out.left = kHikiateRecordChanged;
      out.message = kHikiateRecordChangedText;
      return out;
    }
  }
  const QString h = QString::number(holder);
  const int kind = HikiateHolderKind(h);
  const int deadline = program.lending.dueDates.hold().dateNumber;

  {
    // The list changes under its own lock (the opener holds the item's lending-file lock).
    const frame::ScopedHaitaLock listLock(program.session, res::YoyakuLockName(request.data.Lhfnm), frame::kLockFull);
    // The inner block releases the list lock as soon as the queue is written, before the lending
    // record is touched. The order is always lending lock first, list lock second. A refused lock
    // gives -999 without calling the store.
    out.left = listLock.held() ? res::WriteYoyakuHold(program.counter, request.data, h, holderText, deadline,
                                                      request.Lzfni, request.Lzdni, request.Lznum)
                               : -999;
  }
  // The store's code for a vanished holder is turned into the dialog's own, which BhikiateOKClick
  // tests for to reload the list.
  if (out.left == res::kYoyakuHolderGone) out.left = kHikiateQueueChanged;
  out.fileDeleted = out.left == 0;
  if (out.left == -999 || out.left == -2 || out.left == kHikiateQueueChanged) {
    // The queue could not be written: no hold is made, the dialog stays for another try.
    out.message = out.left == -999 ? kHikiateLockRefusedText
                  : out.left == -2 ? kHikiateNotWrittenText
                                   : kHikiateQueueChangedText;
    return out;
  }

  // Reached only after the queue was rewritten or its file deleted, so the record is never held
  // for someone whose hold is missing from the queue.
  out.kasiResult = store::lending::WriteKasiRecord(program.lending, kind, holder, request.Lzfni, request.Lzdni,
                                                   store::lending::kKasiHold, request.Lhgri, request.Lhnumi);
  if (request.Lhgri > 0) {
    res::UpdateHukuhonGroup(program.counter, 0, -1, 1, request.Lhgri, request.Lhnumi);
    // The middle value tells whether anyone still waits for the group: with 2 reservers left it is
    // 1, with none left it is 0.
    res::UpdateHukuhonGroup(program.counter, -1, out.left > 0 ? 1 : 0, -1, request.Lhgri, request.Lhnumi);
  }

  out.message = QStringLiteral("予約を引き当てました。\n") + h + QLatin1Char(',') + holderText +
                QStringLiteral("\n　に連絡して下さい。");
  // A copy with both a group and a copy number is named by the item's own number, because the
  // request's number text may be that of the group. Otherwise the number text from the request is
  // used.
  const int number = request.Lhgri > 0 && request.Lhnumi > 0 ? request.Lznum
                                                              : request.data.Lhikiatesiryounum.trimmed().toInt();
  // The line is kept in the outcome because BhikiateOKClick builds the printed slip from the same
  // text.
  out.noticeLine = res::MakeHikiateNoticeLine(number, request.data.Lhikiatesiryouinfo, h, holderText, deadline);
  out.noticeResult = res::AppendHikiateNotice(program.counter, out.noticeLine);
  return out;
}

THikiateDialog::THikiateDialog(CCounter& program, QWidget* parent) : QDialog(parent), program_(program) {
  setWindowTitle(kHikiateCaption);
  auto* grid = new QGridLayout(this);
  // Each grid row is closed by the post-increment in its last addWidget call, so a control added
  // to a row must go before that call or it lands one row lower.
  int row = 0;
  auto labelled = [&](const QString& caption, QLabel*& value) {
    grid->addWidget(new QLabel(caption, this), row, 0);
    value = new QLabel(this);
    grid->addWidget(value, row++, 1, 1, 3);
  };
  Lsiryounum = new QLabel(QStringLiteral("資料番号："), this);
  grid->addWidget(Lsiryounum, row, 0);
  Lhikiatesiryounum = new QLabel(this);
  grid->addWidget(Lhikiatesiryounum, row++, 1, 1, 3);
  labelled(QStringLiteral("資料情報："), Lhikiatesiryouinfo);
  labelled(QStringLiteral("引当者ＩＤ："), Lhikiateuserid);
  labelled(QStringLiteral("引当者情報："), Lhikiateuserinfo);
  grid->addWidget(new QLabel(QStringLiteral("予約者一覧："), this), row++, 0);
  LByoyakulist = new QListWidget(this);
  LByoyakulist->setStatusTip(QStringLiteral("一覧をクリックして、予約者を変更や削除、引当変更を行います。"));
  grid->addWidget(LByoyakulist, row++, 0, 1, 4);
  Ehensyuu = new QLineEdit(this);
  Ehensyuu->setStatusTip(QStringLiteral("予約者情報の修正が可能です。データが不整合にならないように慎重に！"));
  grid->addWidget(Ehensyuu, row++, 0, 1, 4);
  Bhensyuu = new QPushButton(QStringLiteral("変更"), this);
  Bhikiatehenkou = new QPushButton(QStringLiteral("引き当て変更"), this);
  Bdel = new QPushButton(QStringLiteral("削除"), this);
  grid->addWidget(Bhensyuu, row, 0);
  grid->addWidget(Bhikiatehenkou, row, 1);
  grid->addWidget(Bdel, row++, 2);
  grid->addWidget(new QLabel(QStringLiteral("予約ファイルの内容："), this), row++, 0);
  LByoyaku = new QListWidget(this);
  grid->addWidget(LByoyaku, row++, 0, 1, 4);
  grid->addWidget(new QLabel(QStringLiteral("本日の予約引当期限："), this), row, 0);
  Lhmonth = new QLabel(this);
  Lhday = new QLabel(this);
  Lhweek = new QLabel(this);
  // Read as the counter's own date lines read: month, day and weekday each with its unit.
  auto* deadline = new QHBoxLayout;
  deadline->addWidget(Lhmonth);
  deadline->addWidget(new QLabel(QStringLiteral("月"), this));
  deadline->addWidget(Lhday);
  deadline->addWidget(new QLabel(QStringLiteral("日（"), this));
  deadline->addWidget(Lhweek);
  deadline->addWidget(new QLabel(QStringLiteral("曜日）"), this));
  deadline->addStretch();
  grid->addLayout(deadline, row++, 1, 1, 3);
  auto* note = new QLabel(QStringLiteral(
      "「引当者情報」欄の内容で、予約引当を実行します。実行すると、この本は、引当期限内は、他の利用者に貸し出す事はできません。"), this);
  note->setStyleSheet(QStringLiteral("color: red"));
  note->setWordWrap(true);
  grid->addWidget(note, row++, 0, 1, 4);
  BhikiateOK = new QPushButton(QStringLiteral("引き当て実行"), this);
  CBprint = new QCheckBox(QStringLiteral("引当実行で連絡伝票を印刷"), this);
  CBprint->setStatusTip(QStringLiteral("引当伝票は、貸出画面からでも印刷できます。"));
  grid->addWidget(BhikiateOK, row, 0, 1, 2);
  grid->addWidget(CBprint, row++, 2, 1, 2);
  auto* stopNote = new QLabel(
      QStringLiteral("中止すると予約処理に不都合が生じる場合があります。「中止」は緊急の処置とお考え下さい。"), this);
  stopNote->setStyleSheet(QStringLiteral("color: red"));
  stopNote->setWordWrap(true);
  grid->addWidget(stopNote, row++, 0, 1, 4);
  Bcan = new QPushButton(QStringLiteral("中止（注意）"), this);
  grid->addWidget(Bcan, row++, 0, 1, 2);
  auto* status = new QStatusBar(this);
  grid->addWidget(status, row++, 0, 1, 4);
  status_ = status;
  // A click on an entry takes it up again even when it is the current one (after an edit), as do the arrow keys.
  connect(LByoyakulist, &QListWidget::currentRowChanged, this, &THikiateDialog::LByoyakulistClick);
  connect(LByoyakulist, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { LByoyakulistClick(LByoyakulist->row(item)); });
  connect(Bhensyuu, &QPushButton::clicked, this, &THikiateDialog::BhensyuuClick);
  connect(Bdel, &QPushButton::clicked, this, &THikiateDialog::BdelClick);
  connect(Bhikiatehenkou, &QPushButton::clicked, this, &THikiateDialog::BhikiatehenkouClick);
  connect(BhikiateOK, &QPushButton::clicked, this, &THikiateDialog::BhikiateOKClick);
  connect(Bcan, &QPushButton::clicked, this, &THikiateDialog::BcanClick);
  EnableEntryButtons(false);
  LX_NAME_CONTROLS(Lsiryounum, Lhikiatesiryounum, LByoyakulist, Ehensyuu, Bhensyuu, Bhikiatehenkou, Bdel, LByoyaku,
                   Lhmonth, Lhday, Lhweek, BhikiateOK, CBprint, Bcan);
  LX_NAME_CONTROLS(Lhikiatesiryouinfo, Lhikiateuserid, Lhikiateuserinfo);
}

// Switching off also empties the edit line, so handlers must read Ehensyuu before they call this
// with false.
void THikiateDialog::EnableEntryButtons(bool on) {
  Bhensyuu->setEnabled(on);
  Bhikiatehenkou->setEnabled(on);
  Bdel->setEnabled(on);
  if (!on) Ehensyuu->clear();
}

void THikiateDialog::ShowFor(const circulation::HoldDialogRequest& request, bool lendingLockHeld,
                             frame::HaitaLockKeeper* lendingLock) {
  request_ = request;
  lendingLockHeld_ = lendingLockHeld;
  lendingLock_ = lendingLock;
  // The results of an earlier showing are cleared, so that after a cancelled dialog the opener
  // does not find the previous hold still reported as executed.
  executed = false;
  outcome = HikiateOutcome{};
  if (!request.Lsiryounum.isEmpty()) Lsiryounum->setText(request.Lsiryounum);
  Lhikiatesiryounum->setText(request.Lhikiatesiryounum.isEmpty() ? request.data.Lhikiatesiryounum
                                                                  : request.Lhikiatesiryounum);
  ShowList();
  FormActivate();
  // exec blocks until the dialog ends. The flag is set only around it, so a handler called while
  // the dialog is not running cannot accept it. The lock pointer belongs to the opener and is
  // dropped once exec returns.
  modal_ = true;
  exec();
  modal_ = false;
  lendingLock_ = nullptr;
}

void THikiateDialog::ShowList() {
  const res::HikiateDialogData& d = request_.data;
  Lhikiatesiryouinfo->setText(d.Lhikiatesiryouinfo);
  Lhikiateuserid->setText(d.Lhikiateuserid);
  Lhikiateuserinfo->setText(d.Lhikiateuserinfo);
  // Signals are blocked while the list is refilled, since a change of the current row would call
  // LByoyakulistClick and enable the buttons for an entry nobody chose.
  LByoyakulist->blockSignals(true);
  LByoyakulist->clear();
  LByoyakulist->addItems(d.LByoyakulist);
  // No entry is current until a click or an arrow key makes one so: the focus coming into the list with the
  // dialog takes up none (a list given the focus without a current entry of its own choosing makes its
  // first entry current).
  LByoyakulist->setCurrentIndex(QModelIndex());
  LByoyakulist->blockSignals(false);
  LByoyaku->clear();
  LByoyaku->addItems(d.LByoyaku);
  EnableEntryButtons(false);
}

bool THikiateDialog::event(QEvent* e) {
  // The status bar shows the hint of the control under the mouse.
  if (e->type() == QEvent::StatusTip) {
    status_->showMessage(static_cast<QStatusTipEvent*>(e)->tip());
    return true;
  }
  return QDialog::event(e);
}

// The date shown comes from the same hold entry whose dateNumber ExecuteHikiate writes as the
// deadline.
void THikiateDialog::FormActivate() {
  program_.activationState = 2;
  const store::lending::DueDateEntry& hold = program_.lending.dueDates.hold();
  Lhmonth->setText(hold.monthText);
  Lhday->setText(hold.dayText);
  Lhweek->setText(hold.weekdayName);
}

void THikiateDialog::Close() {
  if (modal_) accept();
}

void THikiateDialog::LByoyakulistClick(int row) {
  // The list reports row -1 when no entry is current, and that must not reach item().
  if (row < 0 || row >= LByoyakulist->count()) return;
  Ehensyuu->setText(LByoyakulist->item(row)->text());
  EnableEntryButtons(true);
}

void THikiateDialog::BhensyuuClick() {
  const int row = LByoyakulist->currentRow();
  // Changes the entry on the screen only; an edited holder entry does not alter the holder labels,
  // which need "引き当て変更".
  if (row >= 0 && row < LByoyakulist->count()) LByoyakulist->item(row)->setText(Ehensyuu->text());
  EnableEntryButtons(false);
}

void THikiateDialog::BdelClick() {
  const int row = LByoyakulist->currentRow();
  if (row >= 0 && row < LByoyakulist->count()) {
    // Taking out the current row makes the list choose a neighbour, and that signal would load the
    // neighbour and enable the buttons again. The current row is therefore cleared before signals
    // return. takeItem hands over ownership, hence the delete.
    LByoyakulist->blockSignals(true);
    delete LByoyakulist->takeItem(row);
    LByoyakulist->setCurrentRow(-1);
    LByoyakulist->blockSignals(false);
  }
  EnableEntryButtons(false);
}

void THikiateDialog::BhikiatehenkouClick() {
  const int row = LByoyakulist->currentRow();
  if (row >= 0 && row < LByoyakulist->count()) {
    const QString entry = LByoyakulist->item(row)->text();
    const QStringList fields = platform::SplitCommaText(entry);
    // Only an entry of exactly two fields can become the holder: "201,Name" sets the ID to 201 and
    // the text to Name. Anything else leaves the proposed holder as it was.
    if (!entry.isEmpty() && fields.size() == 2) {
      Lhikiateuserid->setText(fields[0]);
      Lhikiateuserinfo->setText(fields[1]);
    }
  }
  EnableEntryButtons(false);
}

void THikiateDialog::BhikiateOKClick() {
  res::HikiateDialogData& d = request_.data;
  d.LByoyakulist.clear();
  // The queue is taken from the list widget, so edits and removals made on the screen are what
  // gets written; after a failed try they stay in place for the next one.
  for (int i = 0; i < LByoyakulist->count(); ++i) d.LByoyakulist << LByoyakulist->item(i)->text();
  // Another terminal took the item's lending file over while the dialog waited: nothing is written under it.
  if (lendingLock_ && !lendingLock_->StillHeld()) {
    ui::ShowMessage(this, kHikiateLockLostText);
    return;
  }
  outcome = ExecuteHikiate(program_, request_, Lhikiateuserid->text(), Lhikiateuserinfo->text(), lendingLockHeld_);
  if (outcome.left == kHikiateQueueChanged) {
    // The list as it is now, its first reserver proposed, for the operator to look at and execute again. A
    // list with nobody left to propose is not shown: the one read before keeps refusing, and "中止" ends.
    res::HikiateDialogData now;
    // Read into a separate object so that a failed or empty read leaves the request's data intact.
    // After a successful one, ShowList replaces the operator's edits and the chosen holder with
    // the file's present state.
    if (res::ReadYoyakuFile(program_.counter, request_.Lhikiatesiryounum.trimmed().toInt(),
                            request_.LsiryounumTag == 1 ? res::kYoyakuGroupKind : res::kYoyakuItemKind, now) > 0) {
      request_.data = now;
      ShowList();
    }
  }
  // These results mean that no hold was made: the dialog stays open and `executed` stays false.
  if (outcome.left == -999 || outcome.left == -2 || outcome.left == kHikiateRecordChanged ||
      outcome.left == kHikiateQueueChanged) {
    ui::ShowMessage(this, outcome.message);
    return;
  }
  executed = true;
  // The opener's count of remaining reservers never goes negative: 3 left stays 3, any negative
  // result becomes 0.
  request_.Lhyzan = outcome.left > 0 ? outcome.left : 0;
  ui::ShowMessage(this, outcome.message);
  // Printing comes after the hold is complete, so a slip that fails shows its code but undoes
  // nothing, and the dialog still closes.
  if (CBprint->isChecked()) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int r = res::WriteHikiateSlipData(outcome.noticeLine);
    QApplication::restoreOverrideCursor();
    if (r != 0) {
      ui::ShowMessage(this, kHikiateSlipFailedText + QString::number(r));
    } else {
      ui::OpenPrintWorkbookAfterNote(this, res::kHikiatePrintTemplate, program_.spreadsheetKind);
    }
  }
  Close();
}

void THikiateDialog::BcanClick() {
  // Any answer but Yes returns to the dialog. On Yes the stop is logged with the item number and
  // the dialog closes without writing a hold.
  if (ui::AskYesNo(this, kHikiateStopCaption, kHikiateStopQuestion) != ui::Answer::Yes) return;
  frame::AppendOpLog(program_.session, 1, QStringLiteral("201052"), QStringLiteral("予約引当の強制中止！"),
                     Lhikiatesiryounum->text());
  Close();
}

}  // namespace lx::counter
