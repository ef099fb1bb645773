#pragma once
// The circulation state of one counter: what the lend, return and reservation pages hand to the circulation
// routines and what those routines leave for the window to show. Members are named after the control that
// shows (or, for the hidden ones, held) the value. The counter program's main unit owns one desk beside its
// frame::Session, lending::LendingContext and reservations::CounterContext; nothing here is global and
// nothing here is a widget: the window copies these values into its controls.
#include <QList>
#include <QString>
#include <QStringList>

#include "circulation/LogCodes.h"
#include "circulation/ScanCode.h"
#include "frame/Session.h"
#include "store/lending/LendingContext.h"
#include "store/reservations/CounterContext.h"

namespace lx::circulation {

// Pages of the page control PCcounter.
enum CounterPage : int { kPageLend = 0, kPageReturn = 1, kPageReservation = 2 };

// The privacy countdown's state (the window's 200 ms timer Tchecker runs it).
struct PrivacyTimer {
  bool enabled = false;
  int pageMark = 0;  // 0 none, 1 lending, 2 return, 3 reservation, 4 reservation-file view
  int ticks = 0;
};
// Disables the countdown; a page above 0 becomes the page mark; the ticks start again from 0.
void StopPrivacyTimer(PrivacyTimer& timer, int page);
// Enables the countdown; a page above 0 becomes the page mark; the ticks start again from 0.
void StartPrivacyTimer(PrivacyTimer& timer, int page);

// The borrower of a pending lend batch: the user in hand when the batch's first item joined it. The commit
// writes every loan of the batch for this borrower, whatever the page shows by then.
struct LendBorrower {
  QString idText;  // the ten-digit user code
  qint64 id = 0;
  int kind = 1;
  int grade = 0;
  int classNumber = 0;
  QString account;  // the my-page account of the user file (code 81)
};

// One item of the pending lend batch: the line CLBkasisiryou shows and what the commit needs of it.
struct LendLine {
  QString text;
  int materialNumber = 0;
  int placeFile = -1;
  int placeRecord = -1;
  bool held = false;  // a lend to the item's reserver ("引当")
  int copyGroup = 0;
  int copyNumber = 0;
  int classGroup = 10;
};

// The pending lend batch of the lending page.
struct LendBatch {
  LendBorrower borrower;
  QList<LendLine> lines;

  bool isEmpty() const { return lines.isEmpty(); }
  qsizetype size() const { return lines.size(); }
  void clear() {
    lines.clear();
    borrower = LendBorrower{};
  }
  void removeAt(qsizetype i) {
    lines.removeAt(i);
    if (lines.isEmpty()) borrower = LendBorrower{};
  }
  // The texts of the lines, in list order.
  QStringList texts() const {
    QStringList t;
    for (const LendLine& l : lines) t << l.text;
    return t;
  }
  // The batch already holds the item at this record place (or, without a place, this material number).
  bool Holds(int materialNumber, int placeFile, int placeRecord) const {
    for (const LendLine& l : lines) {
      if (placeFile >= 0 && placeRecord >= 0) {
        if (l.placeFile == placeFile && l.placeRecord == placeRecord) return true;
      } else if (l.materialNumber == materialNumber) {
        return true;
      }
    }
    return false;
  }
};

struct CirculationDesk {
  // The desk logs the result of every history line its lending context writes, as its edition does.
  explicit CirculationDesk(store::reservations::CounterContext& c)
      : counter(&c), lending(c.lending), session(c.lending->session) {
    lending->log.history = [this](int result, int kind) {
      Log(codes().historyLine, QString::number(result) + (kind == 0 ? QStringLiteral("(0)") : QStringLiteral("(1)")));
    };
  }
  CirculationDesk(const CirculationDesk&) = delete;
  CirculationDesk& operator=(const CirculationDesk&) = delete;

  store::reservations::CounterContext* counter;
  store::lending::LendingContext* lending;
  frame::Session* session;

  // The simple counter's desk: it keeps no reservations, holds, copy groups or inter-library loans. A
  // reserved item is lent and returned like any other (its mark stays as it is), no reservation, hold or
  // copy-group file is read or written, a loan keeps the copy fields its lending record holds, and the
  // commits write the simple counter's log lines.
  bool simpleEdition = false;
  // The log events of the desk's edition.
  const CounterLogCodes& codes() const { return simpleEdition ? kSimpleCounterLogCodes : kFullCounterLogCodes; }

  BarcodeSettings barcode;
  DecodedScan scan;
  PrivacyTimer privacy;
  int page = kPageLend;  // PCcounter

  // The lending page: the user field, the user shown, the user in hand (userId 0: none; his kind, grade,
  // class number and my-page account as read when his card was scanned), and the item field.
  QString Ekasiuserbar;
  QString Lkasiuserinfo;
  qint64 userId = 0;
  int userKind = 1;  // Lkasiuserinfo's tag
  int userGrade = 0;
  int userClassNumber = 0;
  QString userAccount;
  // The user's items on loan plus the items of the pending batch (Luszan's tag).
  int userLoanCount = 0;
  QString Ekasisiryoubar;
  QString Eisbn;
  bool Popac = false;      // the registration panel is shown
  bool Pkasiover = false;  // "貸出限度です！" is shown
  // Students are held to the vacation limit while this is 1.
  int vacationPeriod = 0;

  // The item being handled: its record place from the entry slot (-1, -1 none), place file x 1000 + place
  // record (-1 none), and the provisional flag.
  int placeFile = -1;
  int placeRecord = -1;
  int placeNumber = -1;
  int provisional = 0;
  // The scan in hand has files opened ahead (ScanReads.h).
  bool scanReadsAhead = false;

  // The pending batches.
  LendBatch CLBkasisiryou;   // lending, with its borrower
  QStringList CLBhensiryou;  // return

  // A short notice for the status line (a scan that was ignored); the window shows it and empties it.
  QString notice;

  // The return page's field and information label.
  QString Ehensiryoubar;
  QString Lhenuserinfo;

  // The reservation page's item field (its user field and texts are in the counter context) and the user in
  // hand there: one whose file was read as valid (0 none).
  QString Eyoyakusiryoubar;
  qint64 reservationUserId = 0;

  // The user in hand as the borrower of a new batch.
  LendBorrower UserInHand() const {
    LendBorrower b;
    b.idText = UserCodeText(userId);
    b.id = userId;
    b.kind = userKind;
    b.grade = userGrade;
    b.classNumber = userClassNumber;
    b.account = userAccount;
    return b;
  }
  // Forgets the user in hand (a new card, a card with no user file, a commit, a reset).
  void ForgetUserInHand() {
    userId = 0;
    userGrade = 0;
    userClassNumber = 0;
    userAccount.clear();
  }
  static QString UserCodeText(qint64 id) {
    return id <= 0 ? QString() : QString::number(id).rightJustified(10, QLatin1Char('0'));
  }

  // Logs a line through the counter's writer (the detailed records) or the suite's writer.
  void Log(int kind, const QString& event, const QString& message, const QString& detail) const {
    lending->log.Detail(kind, event, message, detail);
  }
  void OpLog(int kind, const QString& event, const QString& message, const QString& detail) const {
    lending->log.Op(kind, event, message, detail);
  }
  // An event of the edition's table; nothing when the edition does not log it.
  void Log(const LogEvent& e, const QString& detail) const {
    if (*e.code) Log(e.kind, e.Code(), e.Message(), detail);
  }
  void OpLog(const LogEvent& e, const QString& detail) const {
    if (*e.code) OpLog(e.kind, e.Code(), e.Message(), detail);
  }
};

}  // namespace lx::circulation
