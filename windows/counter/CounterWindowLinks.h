#pragma once
// The windows both counters share (the counter's and the simple counter's): the lending-conditions dialog
// TKenvDialog, the per-library dialog TKobetuDialog and the due-date panel TDueDatePanel. They work on the
// counters' common state (circulation/CounterSettings.h) and change a few controls of the main window that
// owns them; the main window hands those over here.
#include <QString>

#include <functional>

class QLabel;
class QPushButton;

namespace lx::counterwindow {

class TKenvDialog;

struct CounterWindowLinks {
  // The simple counter's edition of the dialogs: no reservations, holds or inter-library loan, its own log
  // lines, window-state files and lookup names, and a save of the lending conditions that keeps the codes
  // after 17 as the file holds them.
  bool simpleEdition = false;
  QString kenvWindowStateName = QStringLiteral("lxz_counter_2");
  QString kobetuWindowStateName = QStringLiteral("lxz_counter_3");

  QPushButton* Buskakunin = nullptr;
  QLabel* LmitourokuOK = nullptr;
  QLabel* LopacOK = nullptr;
  QLabel* Lopacmode = nullptr;
  QLabel* Ltimer = nullptr;
  QLabel* LsintyakuOK = nullptr;
  TKenvDialog* KenvDialog = nullptr;
  // The counter's expired-holds panel follows the dialog's choice (index, item text).
  std::function<void(int, const QString&)> expiredHoldChoiceChanged;
  // The dialog closed: the main window repaints its calendar.
  std::function<void()> kenvClosed;
  // The barcode-format panel closed: the page's scan field takes the focus.
  std::function<void()> barcodePanelClosed;
};

}  // namespace lx::counterwindow
