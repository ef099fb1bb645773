#pragma once
// The window states of the counter's two settings dialogs (C:\LX4LENV\LXZ\lxz_counter_2.txt and _3.txt) and
// the page rule of the touch gestures (the semicircles zoom through ui/Gestures.h). One program-wide switch (CCounter::rememberWindowState)
// serves the main window and both dialogs: a dialog applies its loaded state at each activation and saves it
// (forced) at each close only while it is on (windows/frame/DialogWindowState.h).
#include <QString>

#include "frame/WindowState.h"
#include "windows/frame/DialogWindowState.h"

namespace lx::counter {

inline const QString kKenvWindowStateName = QStringLiteral("lxz_counter_2");
inline const QString kKobetuWindowStateName = QStringLiteral("lxz_counter_3");

// The page after a swipe: right goes 貸出 → 返却 → 予約 → 貸出, left the other way.
int NextPage(int page, bool right);

using ui::DialogWindowState;

}  // namespace lx::counter
