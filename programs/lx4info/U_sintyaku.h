#pragma once
// The kiosk's new-arrivals page: how many new books the library received, by class, by separate shelf and
// for audio-visual material; a class button lists its books in the result list.
#include <QDialog>
#include <QList>

#include <functional>

#include "C_info.h"
#include "kiosk/KioskNewBooks.h"

class QLabel;
class QPushButton;
class QTimer;
class QWidget;

namespace lx::ui {
class ClickLabel;
}

namespace lx::info {

class TItiranDialog;
class TMypageLogin;

class TNewDialog : public QDialog {
  Q_OBJECT

 public:
  TNewDialog(CInfo& program, TItiranDialog* itiran, QWidget* parent = nullptr);
  // The result list, when it is created after this page.
  void SetItiran(TItiranDialog* itiran) { itiran_ = itiran; }

  void FormCreate();
  void FormActivate();
  void FormCloseQuery();
  // Reads and counts the list into the labels; the number of records read.
  int LoadSintyakuByClass();
  // The list as read and counted off the window's thread (kiosk::LoadSintyakuByClass on a copy of books(),
  // `read` its result, -1 when no list was read) taken and shown as LoadSintyakuByClass shows it.
  const kiosk::NewBooks& books() const { return books_; }
  void ShowSintyaku(kiosk::NewBooks books, int read);
  // A click on class button 0-14; false when it shows nothing.
  bool ClassClick(int button);
  void TimerbaseTimer();
  void RestartIdleTimer();
  void BBsetteiClick();
  void BBmypageClick();
  void BBkensakuClick();
  void BBkasiClick();
  void LkanriDblClick();
  void BBcloseClick();
  void SetDefaultNbookTexts();
  void SetCustomNbookTexts(const SettingsTable& texts);
  void ShowAdminControls(bool on);

  // Set by the search page: show the search page (0) or the lending page (2) after this page closes,
  // switch the staff mode, end the program.
  std::function<void(int page)> showOpener;
  std::function<void()> switchAdminMode;
  std::function<void()> endProgram;
  std::function<void()> openSettings;
  // The my-page login of this page: the three fields typed; the search page opens the page.
  std::function<void(const QString& id, const QString& account, const QString& password)> openMypage;

  QList<QPushButton*> classButtons;  // BB00-BB09, BBt00-BBt03, BBav
  QList<QLabel*> counts;             // L00-L14
  QList<QWidget*> Pbetu;             // Pbetu1-Pbetu4
  QPushButton* BBkensaku = nullptr;
  QPushButton* BBkasi = nullptr;
  QPushButton* BBmypage = nullptr;
  QPushButton* BBsettei = nullptr;
  TMypageLogin* Pmypage = nullptr;
  QPushButton* BBclose = nullptr;
  ui::ClickLabel* Lkanri = nullptr;
  ui::ClickLabel* Lterm = nullptr;
  QLabel* Lnbooknum = nullptr;
  QTimer* Timerbase = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void SaveState();

  CInfo& program_;
  TItiranDialog* itiran_;
  kiosk::NewBooks books_;
  bool leaving_ = false;
};

}  // namespace lx::info
