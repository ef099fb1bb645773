#pragma once
// The order settings file \LXBASEGYO\LXI\hatenv.txt: two comma lines, CP932, CR LF, written whole.
//   1,<0|1>     the national-library lookup on Enter in the ISBN field (1 on)
//   2,<0..3>    the input item mode: 0 standard, 1 simple, 2 detailed, 3 ISBN first (the lookup on)
// Missing file: lookup off, mode 0. Written under the lock "hatenv" when the lock mode is above 2.
#include <QString>

#include "frame/Session.h"

namespace lx::hat {

inline const QString kOrderSettingsPath = QStringLiteral("\\LXBASEGYO\\LXI\\hatenv.txt");

struct OrderSettings {
  bool lookupOn = false;  // LibraryLookupOn
  int inputMode = 0;      // InputItemMode
};

// 0 read; -1 the file is missing (the settings keep their values).
int ReadOrderSettings(OrderSettings& settings);
// The text of Linputmode: "NDL利用する；" or "NDL利用しない；" and the mode's text.
QString InputModeLabel(const OrderSettings& settings);
// 0 written; -999 the lock was not obtained; -1 the file could not be written (the old one stays).
int SaveOrderSettings(frame::Session& session, const OrderSettings& settings);

}  // namespace lx::hat
