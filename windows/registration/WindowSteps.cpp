/*
 * Carries a registration window through opening, first activation and closing, working on the
 * window, desk and frame it is handed and keeping no state of its own. Closing is the step that
 * can be refused: until `closing` is set the window may still stay open, and after that the close
 * runs to its end.
 */
#include "windows/registration/WindowSteps.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/Launch.h"
#include "store/registration/RegistrationDesk.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "windows/frame/ProgramWindow.h"
#include "windows/registration/FieldControls.h"

namespace lx::registrationwindow {

OpenedWindow OpenWindow(QMainWindow* window, const QString& caption, QSize size, QFrame*& Pznum, QLineEdit*& Eznum) {
  window->setWindowTitle(caption);
  window->resize(size);
  auto* central = new QWidget(window);
  auto* layout = new QVBoxLayout(central);
  Pznum = ui::Named(new QFrame(central), "Pznum");
  Pznum->setFrameShape(QFrame::StyledPanel);
  auto* row = new QHBoxLayout(Pznum);
  row->addWidget(new QLabel(QStringLiteral("登録番号:"), Pznum));
  Eznum = ui::NamedEdit("Eznum", Pznum);
  Eznum->setToolTip(QStringLiteral("資料バーコードをスキャンして下さい。"));
  row->addWidget(Eznum);
  return {central, layout, row};
}

bool OpenActivation(QMainWindow* window, int startFailure, frame::ProgramFrame& frame, QTabWidget* PCbase,
                    QTabWidget* PCkobetu, store::RegistrationDesk& desk) {
  if (startFailure > 0) {
    window->close();
    return false;
  }
  frame.FormActivate();
  PCbase->setCurrentIndex(0);
  PCkobetu->setCurrentIndex(0);
  desk.form.CBzyoseki = 0;
  return true;
}

bool CloseWindow(QWidget* window, store::RegistrationDesk& desk, const FieldControls& fields,
                 frame::ProgramFrame& frame, bool& closing, const std::function<bool()>& registerEntry,
                 const std::function<std::pair<QString, QString>()>& restart) {
  // The copy comes first: the test below reads the desk, which would otherwise miss text still
  // sitting in the controls.
  fields.ToForm(desk.form);
  if (store::EntryNeedsRegistering(desk)) {
    // Yes with a false result returns before the entry is let go. An answer other than Yes skips
    // registerEntry and drops the entry.
    if (ui::AskYesNo(window, store::kRegisterCaption, store::kRegisterQuestion) == ui::Answer::Yes &&
        !registerEntry())
      return false;
    desk.unsavedEntry = false;
  }
  store::LetGoOfEntry(desk);
  closing = true;
  frame.FormClose();
  // restart is called after the frame has closed, so it must not rely on an open frame.
  const auto [program, argument] = restart();
  if (!program.isEmpty()) platform::StartProgram(program, argument, platform::StartKind::InPlace);
  return true;
}

}  // namespace lx::registrationwindow
