/*
 * Copies the desk and the lending state into the counter's controls and holds small routines that
 * the counter windows share. The Show functions go one way, from state to widget, and decide
 * nothing about lending. The rest switch the privacy timer, pass an Enter on to a scan field, end
 * a refused start and run the backup dialog.
 */
#include "windows/counter/DeskView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTimer>

#include "circulation/CirculationDesk.h"
#include "circulation/CounterBackup.h"
#include "windows/counter/DeskCheckList.h"
#include "windows/counter/DueDatePanel.h"
#include "frame/KidouRecord.h"
#include "frame/OpLog.h"
#include "platform/Launch.h"
#include "store/lending/LendingContext.h"
#include "store/lending/LendingDate.h"
#include "ui/FileDialog.h"
#include "ui/MessageBox.h"

namespace lx::counterwindow {

namespace lend = lx::store::lending;

void ShowDeskPages(const circulation::CirculationDesk& d, QTabWidget* pages, bool& showingPage,
                   const DeskPageControls& c, const QString& loanCountText) {
  if (pages->currentIndex() != d.page) {
    // Raised only around the page change, so that a change handler reached from setCurrentIndex
    // can tell it from the operator's own.
    showingPage = true;
    pages->setCurrentIndex(d.page);
    showingPage = false;
  }
  // Replaces whatever is typed in the field, so input the desk has not taken over yet is lost
  // here.
  c.Ekasiuserbar->setText(d.Ekasiuserbar);
  c.Ekasisiryoubar->setText(d.Ekasisiryoubar);
  c.Lkasiuserinfo->setText(d.Lkasiuserinfo);
  ShowDeskLines(c.CLBkasisiryou, d.CLBkasisiryou.texts());
  c.Luszan->setText(loanCountText);
  c.Pkasiover->setVisible(d.Pkasiover);
  c.Ehensiryoubar->setText(d.Ehensiryoubar);
  c.Lhenuserinfo->setText(d.Lhenuserinfo);
  ShowDeskLines(c.CLBhensiryou, d.CLBhensiryou);
}

void ShowLendingTotals(const lend::LendingContext& l, QLabel* itemsOut, QLabel* todayLoans, QLabel* reservations) {
  itemsOut->setText(QString::number(l.itemsOutShown));
  todayLoans->setText(QString::number(l.todayLoansShown));
  reservations->setText(QString::number(l.reservationsNowShown));
}

void ShowDueDateLabels(const lend::LendingContext& l, QLabel* month, QLabel* day, QLabel* week) {
  // The date is one number, year first, and 0 means none was picked: 20241227 gives month 12, day
  // 27 and year 2024.
  if (const int picked = l.pickedDueDate; picked != 0) {
    // A date picked on the due-date panel, until the next user is called up.
    month->setText(QString::number(picked / 100 % 100));
    day->setText(QString::number(picked % 100));
    week->setText(DueWeekdayName(picked / 10000, picked / 100 % 100, picked % 100));
    return;
  }
  // Kinds 1 to 4 map to entries 0 to 3. A kind outside that range is clamped, so 0 reads entry 0
  // and 7 reads entry 3.
  const lend::DueDateEntry& due = l.dueDates.entries[static_cast<size_t>(qBound(1, l.dueKind, 4) - 1)];
  month->setText(due.monthText);
  day->setText(due.dayText);
  week->setText(due.weekdayName);
}

void ShowTodayLabels(QLabel* month, QLabel* day, QLabel* week) {
  const lend::CounterToday today = lend::TodayNow();
  month->setText(today.monthText);
  day->setText(today.dayText);
  week->setText(lend::WeekdayName(today.weekday));
}

void RunPrivacyTimer(QTimer* timer, bool enabled) {
  // Starting a running QTimer begins its interval anew, so frequent calls without the isActive
  // test could keep putting off the tick.
  if (enabled && !timer->isActive()) timer->start();
  if (!enabled && timer->isActive()) timer->stop();
}

void HandOverEnter(QLineEdit* target) {
  if (!target) return;
  target->setFocus();
  // The event queue takes ownership and deletes the event, so it has to be allocated with new.
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
}

void CheckAllLines(QListWidget* list) {
  for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(Qt::Checked);
}

// Logs the refusal and updates the record before the message, then starts the settings program.
// The closing is queued for the event loop, so the function returns to its caller first.
void RefuseCounterStart(QWidget* window, frame::Session& session, int programCode, const QString& caption,
                        const QString& eventCode, const QString& detail, const QString& text,
                        const QString& settingsProgram) {
  frame::AppendOpLog(session, 1, eventCode, QStringLiteral("起動"), detail);
  frame::UpdateKidouRecord(session, session.terminalNumber, programCode, 0, caption);
  ui::ShowMessage(window, text);
  platform::StartProgram(settingsProgram, QStringLiteral("4"), platform::StartKind::GoOn);
  // The counter ends: its window closes as soon as it is shown.
  QTimer::singleShot(0, window, [window] { window->close(); });
}

void RunBackupDialog(QWidget* parent, frame::Session& session, const QString& eventCode) {
  ui::ShowMessage(parent, circulation::kBackupNoticeText);
  ui::ShowMessage(parent, circulation::kBackupChooseText);
  ui::FileDialogOptions o;
  o.defaultExt = QStringLiteral("csv");
  o.filter = QStringLiteral("CSVファイル|*.csv|テキストファイル|*.txt");
  o.fileName = QStringLiteral("LX4BackUp");
  // The chosen file name is not used, only its folder through BackupFolderOf, so a question about
  // overwriting that file would be misleading.
  o.overwritePrompt = false;
  const ui::FileChoice choice = ui::SaveFileDialog(parent, o);
  if (!choice.ok) return;
  // Override cursors stack, so each set needs its restore; no return may come between the two.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const QString result = circulation::BackupDataImage(session, circulation::BackupFolderOf(choice.path), eventCode);
  QApplication::restoreOverrideCursor();
  ui::ShowMessage(parent, result);
}

}  // namespace lx::counterwindow
