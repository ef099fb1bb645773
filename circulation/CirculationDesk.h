#pragma once
// The circulation state of one counter: what the lend, return and reservation pages hand to the circulation
// routines and what those routines leave for the window to show. Members are named after the control that
// shows (or, for the hidden ones, held) the value. The counter program's main unit owns one desk beside its
// frame::Session, lending::LendingContext and reservations::CounterContext; nothing here is global and
// nothing here is a widget: the window copies these values into its controls.
#include <QString>
#include <QStringList>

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

struct CirculationDesk {
  explicit CirculationDesk(store::reservations::CounterContext& c)
      : counter(&c), lending(c.lending), session(c.lending->session) {}

  store::reservations::CounterContext* counter;
  store::lending::LendingContext* lending;
  frame::Session* session;

  BarcodeSettings barcode;
  DecodedScan scan;
  PrivacyTimer privacy;
  int page = kPageLend;  // PCcounter

  // The lending page: the user field, the user shown, the user's kind, grade and class number as read when
  // the user was scanned, and the item field.
  QString Ekasiuserbar;
  QString Lkasiuserinfo;
  qint64 userId = 0;
  int userKind = 1;  // Lkasiuserinfo's tag
  int userGrade = 0;
  int userClassNumber = 0;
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

  // The pending batches.
  QStringList CLBkasisiryou;  // lending
  QStringList CLBhensiryou;   // return

  // The return page's field and information label.
  QString Ehensiryoubar;
  QString Lhenuserinfo;

  // The reservation page's item field (its user field and texts are in the counter context).
  QString Eyoyakusiryoubar;

  // The copy group and copy number of the pending line in hand (ParseCopyGroupRef).
  int CopyGroupNumber = 0;
  int CopyNumberInGroup = 0;

  // A reservation list ended since the last commit, so the commit recounts the reservations now.
  bool reservationCountChanged = false;

  // The user's my page while a lend commit runs.
  QStringList LBmypage;
  bool mypageOn = false;
  int mypageCount = 0;
  QString mypageNote;

  // Logs a line through the counter's writer (the detailed records) or the suite's writer.
  void Log(int kind, const QString& event, const QString& message, const QString& detail) const {
    lending->log.Detail(kind, event, message, detail);
  }
  void OpLog(int kind, const QString& event, const QString& message, const QString& detail) const {
    lending->log.Op(kind, event, message, detail);
  }
};

}  // namespace lx::circulation
