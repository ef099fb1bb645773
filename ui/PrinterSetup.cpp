/*
 * Gets the answer from a real print dialog or from a script line, then records and logs it the
 * same way in either case.
 */
#include "ui/PrinterSetup.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

#include "ui/FormEvents.h"
#include "ui/Script.h"

namespace lx::ui {

bool ShowPrinterSetup(QWidget* owner) {
  QWidget* window = owner ? owner->window() : QApplication::activeWindow();
  const QString caption = QStringLiteral("プリンターの設定");
  const ScriptedLine scripted = TakeScriptedLine();
  Answer answer = Answer::Cancel;
  bool byDefault = false;
  if (scripted.source == AnswerSource::User) {
    QPrinter printer;
    QPrintDialog dialog(&printer, window);
    dialog.setWindowTitle(caption);
    answer = dialog.exec() == QDialog::Accepted ? Answer::OK : Answer::Cancel;
  } else if (!scripted.taken) {
    // Tells a Cancel given for want of a script line apart from one that was scripted.
    byDefault = true;
  } else if (ParseAnswer(scripted.line) == Answer::OK) {
    answer = Answer::OK;
  }
  if (TestScript* script = TestScript::Current())
    script->Record(ShownBox{caption, QStringLiteral("[printer]"), BoxIcon::None, BoxButtons::OKCancel, answer, byDefault});
  LogShown(caption, QStringLiteral("[printer]"), AnswerName(answer), byDefault);
  // Runs after the answer is recorded, for scripted answers too.
  if (FormEvents* events = FormEvents::Of(window)) events->AfterModal(false);
  return answer == Answer::OK;
}

}  // namespace lx::ui
