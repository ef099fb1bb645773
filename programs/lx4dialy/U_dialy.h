#pragma once
// The diary's main window: three month calendars, the selected day's schedule and diary memos, the schedule
// phrase panel, and the menus that open the alarm, diary-list and extension-calendar dialogs.
#include <QMainWindow>

#include "C_dialy.h"

class QAction;
class QCalendarWidget;
class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace lx::frame {
class ProgramFrame;
}

namespace lx::dialy {

class TAlarmDialog;
class TYoteiDialog;
class TNissiDialog;
class TEntyouDialog;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(CDialy& program, QWidget* parent = nullptr);
  ~TMainForm() override;

  // Controls, by the program's names.
  QCalendarWidget* MCbefour = nullptr;
  QCalendarWidget* MCcurrent = nullptr;
  QCalendarWidget* MCnext = nullptr;
  QLabel* Lbefour = nullptr;
  QLabel* Lcurrent = nullptr;
  QLabel* Lnext = nullptr;
  QPushButton* Bbefour = nullptr;
  QPushButton* Bnext = nullptr;
  QLabel* Lyoteititle = nullptr;
  QLabel* Lnewyotei = nullptr;
  QPlainTextEdit* Myotei = nullptr;
  QLabel* Lnikkititle = nullptr;
  QLabel* Lnewnikki = nullptr;
  QPlainTextEdit* Mnikki = nullptr;
  QPushButton* Balarmset = nullptr;
  QPushButton* Bkasiinfo = nullptr;
  QPushButton* Bsave = nullptr;
  QPushButton* BBclose = nullptr;
  QLabel* Lidhttp = nullptr;
  QLabel* Lcdate = nullptr;
  QLabel* Ladate = nullptr;
  // The schedule phrase panel.
  QFrame* PyoteiBTN = nullptr;
  QComboBox* CByotei = nullptr;
  QPushButton* BokList = nullptr;
  QPushButton* BaddList = nullptr;
  QPushButton* BdelList = nullptr;
  QLabel* LinitList = nullptr;
  QLabel* LclosePyotei = nullptr;
  // The update notes.
  QFrame* Pkousinrireki = nullptr;
  QAction* N13 = nullptr;

  TAlarmDialog* AlarmDialog = nullptr;
  TYoteiDialog* YoteiDialog = nullptr;
  TNissiDialog* NissiDialog = nullptr;
  TEntyouDialog* EntyouDialog = nullptr;

  // Handlers.
  void FormActivate();
  bool FormCloseQuery();
  void CalendarClick(int which, const QDate& date);  // 0 left, 1 middle, 2 right: a day picked
  void CalendarPaged(int which, int year, int month);  // the calendar moved to another month
  void BbefourClick();
  void BnextClick();
  void BsaveClick();
  void BalarmsetClick();
  void BkasiinfoClick();
  void N3Click();
  void N4Click();
  void N8Click();
  void N10Click();
  void N12Click();
  void N13Click();
  void MyoteiClick();
  void MnikkiEnter();
  void CByoteiClick();
  void CByoteiKeyPress();
  void BokListClick();
  void BaddListClick();
  void BdelListClick();
  void LinitListClick();
  // The day changed while the program runs (a minute timer).
  void MidnightCheck();

  // True while the memos hold typing that is not saved.
  bool MemosEdited() const;
  bool started() const { return started_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void ShowSelectedDay();
  void NoteMemosShown();
  void ShowDayLendingTotals(int mode);
  void LoadShownCalendars();
  void PlaceCalendars();
  void ShowMonthCaptions();

  CDialy& program_;
  frame::ProgramFrame* frame_ = nullptr;
  QTimer* midnight_ = nullptr;
  bool started_ = false;
  // The memos' texts as last shown from the file or saved: typing since then is not dropped by activation.
  QString shownSchedule_;
  QString shownDiary_;
};

}  // namespace lx::dialy
