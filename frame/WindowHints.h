#pragma once
// The hints that the menus which give them put on the window submenu of the help items and on its two items.
#include "frame/ProgramInfo.h"

namespace lx::frame {

inline void UseWindowHints(HelpItemCaptions& c) {
  c.windowMenuHint = QStringLiteral("このメニューを利用するウィンドウの位置とサイズを保存するかどうかを指定します。");
  c.resetHint = QStringLiteral("ウィンドウサイズを規定値に戻します。");
  c.rememberHint = QStringLiteral("変更したウィンドウサイズと位置を記憶し、次回起動時に復元します。");
}

}  // namespace lx::frame
