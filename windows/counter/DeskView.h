#pragma once
// What both counters' main windows show alike: the lend and return pages copied from the desk, the totals,
// the due date and today's date, the hand-over of a scan field, the start refused for missing settings and the
// backup of the data image. What differs between the counters (log codes, captions, extra pages) is passed in.
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTimer;
class QWidget;

namespace lx::circulation {
struct CirculationDesk;
}
namespace lx::frame {
struct Session;
}
namespace lx::store::lending {
struct LendingContext;
}

namespace lx::counterwindow {

// The lend and return pages' controls both counters have.
struct DeskPageControls {
  QLineEdit* Ekasiuserbar = nullptr;
  QLineEdit* Ekasisiryoubar = nullptr;
  QLabel* Lkasiuserinfo = nullptr;
  QListWidget* CLBkasisiryou = nullptr;
  QLabel* Luszan = nullptr;
  QWidget* Pkasiover = nullptr;
  QLineEdit* Ehensiryoubar = nullptr;
  QLabel* Lhenuserinfo = nullptr;
  QListWidget* CLBhensiryou = nullptr;
};

// The desk's page into the tab control (`showingPage` is set meanwhile, so the change handler ignores it),
// then the lend and return pages' fields and lists. `loanCountText` is the user's items-out label.
void ShowDeskPages(const circulation::CirculationDesk& desk, QTabWidget* pages, bool& showingPage,
                   const DeskPageControls& c, const QString& loanCountText);

// Items out, today's loans and reservations now, as the lending totals count them.
void ShowLendingTotals(const store::lending::LendingContext& lending, QLabel* itemsOut, QLabel* todayLoans,
                       QLabel* reservations);
// The due date: the one picked on the due-date panel, else the user kind's.
void ShowDueDateLabels(const store::lending::LendingContext& lending, QLabel* month, QLabel* day, QLabel* week);
// Today's month, day and weekday.
void ShowTodayLabels(QLabel* month, QLabel* day, QLabel* week);
// The privacy countdown's timer runs while the desk's countdown is on.
void RunPrivacyTimer(QTimer* timer, bool enabled);

// A hand-over: the field takes the focus and is sent one Enter, handled after the caller has returned.
void HandOverEnter(QLineEdit* target);
// Every line of a desk list checked.
void CheckAllLines(QListWidget* list);

// The start refused for a missing settings file: the start record and the launch record written, the text
// shown, the settings program started; the window closes as soon as it is shown.
void RefuseCounterStart(QWidget* window, frame::Session& session, int programCode, const QString& caption,
                        const QString& eventCode, const QString& detail, const QString& text,
                        const QString& settingsProgram);

// "LXBASEデータのバックアップ": the notices, the save dialog, the backup into the chosen file's folder with
// the counter's log code, and its result shown.
void RunBackupDialog(QWidget* parent, frame::Session& session, const QString& eventCode);

}  // namespace lx::counterwindow
