#pragma once
// The steps both registration windows take alike: the window opened with its material-number panel, the
// opening of the first activation, and the close with its offer to register the entry in hand. Each program
// adds its own panels and steps around them.
#include <QSize>
#include <QString>

#include <functional>
#include <utility>

class QFrame;
class QHBoxLayout;
class QLineEdit;
class QMainWindow;
class QTabWidget;
class QVBoxLayout;
class QWidget;

namespace lx::frame {
class ProgramFrame;
}
namespace lx::store {
struct RegistrationDesk;
}

namespace lx::registrationwindow {

class FieldControls;

// The window's central widget with the column its panels stand in, and the row of the material-number panel.
struct OpenedWindow {
  QWidget* central;
  QVBoxLayout* layout;
  QHBoxLayout* numberRow;
};
// Titles `window` with `caption` at its designed `size` and opens the material-number panel (Pznum) at the top
// of its column: "登録番号:" and the field Eznum with its scan hint. The program adds its buttons and labels to
// the row; it sets the central widget once all its panels stand.
OpenedWindow OpenWindow(QMainWindow* window, const QString& caption, QSize size, QFrame*& Pznum, QLineEdit*& Eznum);

// The opening of the first activation once the start went well: the frame's activation, the first page of
// both page controls, the withdrawn mark cleared. A start that failed (`startFailure` above 0) closes the
// window instead: false then.
bool OpenActivation(QMainWindow* window, int startFailure, frame::ProgramFrame& frame, QTabWidget* PCbase,
                    QTabWidget* PCkobetu, store::RegistrationDesk& desk);

// The close of a started window: an entry not yet registered is offered ("登録の確認"), and on Yes
// `registerEntry` registers it (false: the window stays open, nothing else is done). Then the entry is let go,
// `closing` set, the frame closed and the program of `restart` started in this one's place (none when its
// name is empty). True when the window closes.
bool CloseWindow(QWidget* window, store::RegistrationDesk& desk, const FieldControls& fields,
                 frame::ProgramFrame& frame, bool& closing, const std::function<bool()>& registerEntry,
                 const std::function<std::pair<QString, QString>()>& restart);

}  // namespace lx::registrationwindow
