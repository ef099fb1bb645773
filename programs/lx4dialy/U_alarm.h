#pragma once
// The alarm dialog: sets or clears the schedule alarm of one date (diary/AlarmList.h).
#include <QDialog>

#include "C_dialy.h"
#include "windows/frame/DialogWindowState.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace lx::dialy {

class TAlarmDialog : public QDialog {
  Q_OBJECT

 public:
  TAlarmDialog(CDialy& program, QWidget* parent = nullptr);

  QLabel* Lyoteidate = nullptr;
  QPlainTextEdit* Mmsg = nullptr;
  QPushButton* Bsetalarm = nullptr;
  QPushButton* Balarmkaizyo = nullptr;
  QLabel* Lclose = nullptr;
  QString Lalmdate;  // the date key the dialog works on

  // The main window's "アラームセット": the selected day with its schedule as the proposed message.
  void OpenForDay(const QString& dateKey, const QString& dateText, const QStringList& schedule);
  // Today's alarm, shown once at the main window's first activation.
  void ShowTodaysAlarm();

  void FormActivate();
  void BsetalarmClick();
  void BalarmkaizyoClick();

 protected:
  void done(int r) override;

 private:
  void ShowStoredMessage();
  CDialy& program_;
  ui::DialogWindowState place_;
};

}  // namespace lx::dialy
