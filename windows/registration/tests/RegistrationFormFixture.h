#pragma once
// Either registration program's window on fresh roots, at a set time: the program and its window made, shown and
// active as the program does, message boxes answered from `script`, the folders and school settings every start
// needs.
// Each program's fixture writes its own system and terminal settings and adds its own helpers.
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTabWidget>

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

  // Every line edit, memo and code list of the record pages goes into the form and comes back from it: each
  // shows a text of its own, the window copies its controls into the form, they are emptied, and the window
  // copies the form back. A field the copying left out loses its text. The record previews (read only) are
  // shown, not copied.
  void ExpectEveryPageFieldCopied() {
    QList<QLineEdit*> edits;
    QList<QPlainTextEdit*> memos;
    QList<QComboBox*> lists;
    for (QTabWidget* pages : {form->PCbase, form->PCkobetu}) {
      for (QLineEdit* e : pages->template findChildren<QLineEdit*>())
        if (form->edit(e->objectName()) == e) edits << e;
      for (QPlainTextEdit* m : pages->template findChildren<QPlainTextEdit*>())
        if (form->memo(m->objectName()) == m && !m->isReadOnly()) memos << m;
      for (QComboBox* c : pages->template findChildren<QComboBox*>())
        if (form->list(c->objectName()) == c) lists << c;
    }
    ASSERT_FALSE(edits.isEmpty() || memos.isEmpty() || lists.isEmpty());
    const auto own = [](const QObject* w) { return w->objectName() + QStringLiteral("の値"); };
    for (QLineEdit* e : edits) e->setText(own(e));
    for (QPlainTextEdit* m : memos) m->setPlainText(own(m) + QStringLiteral("\n二行目"));
    for (QComboBox* c : lists) c->setEditText(own(c));
    form->ControlsToForm();
    for (QLineEdit* e : edits) e->clear();
    for (QPlainTextEdit* m : memos) m->clear();
    for (QComboBox* c : lists) c->setEditText(QString());
    form->FormToControls();
    for (QLineEdit* e : edits) EXPECT_EQ(e->text(), own(e)) << e->objectName().toStdString();
    for (QPlainTextEdit* m : memos)
      EXPECT_EQ(m->toPlainText(), own(m) + QStringLiteral("\n二行目")) << m->objectName().toStdString();
    for (QComboBox* c : lists) EXPECT_EQ(c->currentText(), own(c)) << c->objectName().toStdString();
  }

  platform::TestRoots roots;
  ui::TestScript script;
  std::unique_ptr<Program> program;
  std::unique_ptr<Form> form;

 private:
  QDateTime now_;
};

}  // namespace lx::registrationwindow::testing
