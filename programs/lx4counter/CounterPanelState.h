#pragma once
// What the counter's user panels (new user Pmkuser, user search Puskensaku) and its reservation-file panel
// (Pyoyakukakunin with the edit buttons of the reservation page) keep between events. Members are named after
// the control that shows the value.
#include <QString>
#include <QStringList>

#include "circulation/CounterNewUser.h"

namespace lx::counter {

// The new-user panel, filled by its opener (OpenNewUserPanel) and read back by "登録".
// Its kind parts: 1 pupil (Pseito), 2 staff (Psyokuin), 3 general user (Pgaibu).
struct NewUserPanel : circulation::NewUserFields {
  int mode = 0;    // the mode it was opened with: 1 new registration, 2 update registration
  int page = 0;    // the page that opened it (circulation::CounterPage)
  QString Lmkusermode;
  bool pagesDisabled = false;  // the opener disabled the page control (an update from the lending page)
};

// The reservation-file panel and the edit buttons of the reservation page.
struct YoyakuFilePanel {
  bool shown = false;            // Pyoyakukakunin, Padd1, Padd2
  bool removeEnabled = false;    // Bremoveyoyakusiryou2 "チェックした予約を取り消す"
  bool allCheckEnabled = false;  // Byoyakuallcheck2 "全て選択"
  bool saveEnabled = false;      // Bhozon2 "変更を保存"
  bool resetGuard = false;       // set while the remove button disables itself
  QString Lhukuhoninfo;          // the copy group's state, for a group file
  // The record place of the item whose file is shown (-1 for a group file opened from the panel) and the
  // group of a group file (0 for an item file).
  int placeFile = -1, placeRecord = -1;
  int group = 0;
  QString path;  // the file those belong to (the suite path)
};

}  // namespace lx::counter
