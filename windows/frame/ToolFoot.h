#pragma once
// The foot of a tool's main window and its two menus, as the data tools have them: the web-permission label
// "◇" at the left and "終　　了" at the right under the window's panels, the frame attached with that label,
// "メニュー" holding "このメニューを終了する" and "ヘルプ" holding the frame's items. Both close the window.
#include "frame/ProgramInfo.h"
#include "frame/Session.h"

class QAction;
class QLabel;
class QMainWindow;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace lx::frame {

class ProgramFrame;

struct ToolFoot {
  QLabel* Lidhttp = nullptr;
  QPushButton* BBterm = nullptr;
  QAction* N2 = nullptr;
  ProgramFrame* frame = nullptr;
};

// Adds the foot to `layout`, makes `central` the form's central widget, gives the form a status bar and its
// menus.
ToolFoot AddToolFoot(QMainWindow* form, QWidget* central, QVBoxLayout* layout, Session& session,
                     const ProgramInfo& info);

// Every control with a tool tip and no status tip shows the tool tip on the status line too.
void ToolTipsOnStatusLine(QWidget* form);

}  // namespace lx::frame
