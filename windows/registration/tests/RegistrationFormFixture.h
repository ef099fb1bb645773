#pragma once
// Either registration program's window on fresh roots, at a set time: the program and its window made, shown and
// active as the program does, message boxes answered from `script`, the folders and school settings every start
// needs.
// Each program's fixture writes its own system and terminal settings and adds its own helpers.
#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "platform/tests/SuiteFiles.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

namespace lx::registrationwindow::testing {

// The start records' and the locks' folders, and school 001.
inline void PutSchoolAndFolders() {
  platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU")));
  platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
  lx::testing::Put(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"), lx::testing::Crlf({"0,001", "1,青葉小学校"}));
}

template <class Program, class Form>
class RegistrationFormTest : public ::testing::Test {
 protected:
  explicit RegistrationFormTest(const QDateTime& now) : now_(now) {}
  void SetUp() override { platform::SetTestClock(now_); }
  void TearDown() override {
    if (form) {
      script.Clear();
      program->unsavedEntry = false;
      form->close();
    }
    form.reset();
    platform::ClearTestClock();
  }

  // The program (prepared by `prepare`, say with its command line) and its window, shown.
  Form& Start(const std::function<void(Program&)>& prepare = {}) {
    program = std::make_unique<Program>();
    if (prepare) prepare(*program);
    form = std::make_unique<Form>(*program);
    form->show();
    QApplication::processEvents();
    QApplication::processEvents();
    // The librarian works in this window: focus moves and leaving a field reach its controls.
    if (form->isVisible()) ui::testing::Activate(form.get());
    return *form;
  }
  QStringList BoxTexts() const { return script.boxTexts(); }

  // A material number scanned into the number field; a number left in it is selected first, as a person
  // clears it.
  void ScanNumber(const QString& number) {
    ASSERT_TRUE(form->Eznum->isEnabled()) << "no scan reaches the number field for " << number.toStdString();
    if (!form->Eznum->text().isEmpty()) ui::testing::Retype(form->Eznum, QString());
    ui::testing::Scan(form->Eznum, number);
  }

  platform::TestRoots roots;
  ui::TestScript script;
  std::unique_ptr<Program> program;
  std::unique_ptr<Form> form;

 private:
  QDateTime now_;
};

}  // namespace lx::registrationwindow::testing
