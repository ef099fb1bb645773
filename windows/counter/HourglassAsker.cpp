/*
 * Runs a piece of work under the wait cursor and hands it two callbacks that show message boxes
 * with that cursor taken down.
 */
#include "windows/counter/HourglassAsker.h"

#include <QApplication>
#include <QCursor>

#include "ui/MessageBox.h"

namespace lx::counterwindow {

void RunWithHourglass(QWidget* parent, const std::function<void(const circulation::RegistrationAsker&)>& work) {
  circulation::RegistrationAsker shown;
  shown.ask = [parent](const QString& caption, const QString& question) {
    // Qt keeps override cursors on a stack: each callback pops one and pushes one, so the final
    // restore still finds its match.
    QApplication::restoreOverrideCursor();
    const bool yes = ui::AskYesNo(parent, caption, question) == ui::Answer::Yes;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return yes;
  };
  shown.tell = [parent](const QString& text) {
    QApplication::restoreOverrideCursor();
    ui::ShowMessage(parent, text);
    QApplication::setOverrideCursor(Qt::WaitCursor);
  };
  QApplication::setOverrideCursor(Qt::WaitCursor);
  work(shown);
  QApplication::restoreOverrideCursor();
}

}  // namespace lx::counterwindow
