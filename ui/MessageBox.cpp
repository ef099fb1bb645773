/*
 * Shows modal message boxes, or answers them from a script, and returns the button chosen. The
 * short helpers each build a BoxSpec and pass it to ShowBox, which settles caption, window and
 * default answer, then takes the answer from the user or from a scripted line. Either way the
 * answer is recorded for a current test script, logged, and followed by the window's form event
 * handling before it is returned.
 */
#include "ui/MessageBox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

#include "ui/FormEvents.h"

namespace lx::ui {
namespace {

QList<Answer> ButtonsOf(BoxButtons b) {
  switch (b) {
    case BoxButtons::OK: return {Answer::OK};
    case BoxButtons::OKCancel: return {Answer::OK, Answer::Cancel};
    case BoxButtons::YesNo: return {Answer::Yes, Answer::No};
  }
  return {Answer::OK};
}

// A default the box has no button for falls back to the first button: a Yes/No box given
// Answer::None or Answer::Cancel defaults to Yes.
Answer DefaultOf(const BoxSpec& spec) {
  const QList<Answer> buttons = ButtonsOf(spec.buttons);
  return buttons.contains(spec.defaultAnswer) ? spec.defaultAnswer : buttons.first();
}

Answer EscapeOf(BoxButtons b) {
  switch (b) {
    case BoxButtons::OKCancel: return Answer::Cancel;
    case BoxButtons::YesNo: return Answer::No;
    case BoxButtons::OK: break;
  }
  return Answer::OK;
}

QMessageBox::Icon QtIcon(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::Question: return QMessageBox::Question;
    case BoxIcon::Warning: return QMessageBox::Warning;
    case BoxIcon::Error: return QMessageBox::Critical;
    case BoxIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// The button captions of a Japanese Windows message box.
QString ButtonText(Answer a) {
  switch (a) {
    case Answer::OK: return QStringLiteral("OK");
    case Answer::Cancel: return QStringLiteral("キャンセル");
    case Answer::Yes: return QStringLiteral("はい(&Y)");
    case Answer::No: return QStringLiteral("いいえ(&N)");
    case Answer::None: break;
  }
  return QString();
}

}  // namespace

// Needs the title already set, since its width is measured here: a caption 200 pixels wide asks
// for 320. The width is held by a spacer of no height in a new row across all columns, so the
// layout itself keeps the box that wide. A box without a grid layout is left as it is.
void WidenToTitle(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  // The title bar holds the caption, the window's icon and its buttons.
  constexpr int kTitleBarRoom = 120;
  const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + kTitleBarRoom;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                grid->columnCount());
}

namespace {

Answer ShowToUser(QWidget* window, const BoxSpec& spec, Answer defaultAnswer) {
  QMessageBox box(window);
  box.setWindowTitle(spec.caption);
  box.setText(spec.text);
  // Plain text keeps Qt from reading a message that contains angle brackets as markup.
  box.setTextFormat(Qt::PlainText);
  box.setIcon(QtIcon(spec.icon));
  box.setProperty(kBoxProperty, true);
  QList<QPair<QAbstractButton*, Answer>> buttons;
  for (Answer a : ButtonsOf(spec.buttons)) {
    const QMessageBox::ButtonRole role =
        (a == Answer::OK || a == Answer::Yes) ? QMessageBox::AcceptRole : QMessageBox::RejectRole;
    QPushButton* b = box.addButton(ButtonText(a), role);
    // Each button object is paired with its answer, because clickedButton() gives back only the
    // object.
    buttons.append({b, a});
    if (a == defaultAnswer) box.setDefaultButton(b);
    if (a == EscapeOf(spec.buttons)) box.setEscapeButton(b);
  }
  WidenToTitle(box);
  box.exec();
  for (const auto& [button, answer] : buttons) {
    if (box.clickedButton() == button) return answer;
  }
  // Reached when none of the listed buttons was the one clicked; the box then counts as escaped.
  return EscapeOf(spec.buttons);
}

}  // namespace

void SetProgramTitle(const QString& title) {
  // The title lives as a property of the application object, so a call made before that object
  // exists has no effect.
  if (qApp) qApp->setProperty("lxProgramTitle", title);
}

QString ProgramTitle() {
  const QString title = qApp ? qApp->property("lxProgramTitle").toString() : QString();
  return title.isEmpty() ? QGuiApplication::applicationDisplayName() : title;
}

Answer ShowBox(QWidget* owner, const BoxSpec& given) {
  BoxSpec spec = given;
  if (spec.caption.isEmpty()) spec.caption = ProgramTitle();
  QWidget* window = owner ? owner->window() : QApplication::activeWindow();
  const Answer defaultAnswer = DefaultOf(spec);
  Answer answer = Answer::None;
  bool byDefault = false;

  const ScriptedLine scripted = TakeScriptedLine();
  if (scripted.source == AnswerSource::User) {
    answer = ShowToUser(window, spec, defaultAnswer);
  } else {
    answer = scripted.taken ? ParseAnswer(scripted.line) : Answer::None;
    if (spec.buttons == BoxButtons::OK && scripted.taken) answer = Answer::OK;  // any line closes an OK box
    // Also catches the case where no line was taken, and an answer this box has no button for:
    // Cancel given to a Yes/No box becomes its default, and byDefault marks that in the record and
    // the log.
    if (!ButtonsOf(spec.buttons).contains(answer)) {
      answer = defaultAnswer;
      byDefault = true;
    }
  }

  if (TestScript* script = TestScript::Current()) {
    script->Record(ShownBox{spec.caption, spec.text, spec.icon, spec.buttons, answer, byDefault});
  }
  LogShown(spec.caption, spec.text, AnswerName(answer), byDefault);
  // Done for scripted answers as well as shown boxes, so the owner's Activate event follows
  // `after` in the same way in both.
  if (FormEvents* events = FormEvents::Of(window)) events->AfterModal(spec.after == AfterBox::Reactivate);
  return answer;
}

void ShowMessage(QWidget* owner, const QString& text, AfterBox after) {
  ShowBox(owner, BoxSpec{ProgramTitle(), text, BoxIcon::None, BoxButtons::OK,
                         Answer::OK, after});
}

void ShowInformation(QWidget* owner, const QString& caption, const QString& text, AfterBox after) {
  ShowBox(owner, BoxSpec{caption, text, BoxIcon::Information, BoxButtons::OK, Answer::OK, after});
}

void ShowWarning(QWidget* owner, const QString& caption, const QString& text, AfterBox after) {
  ShowBox(owner, BoxSpec{caption, text, BoxIcon::Warning, BoxButtons::OK, Answer::OK, after});
}

void ShowError(QWidget* owner, const QString& caption, const QString& text, AfterBox after) {
  ShowBox(owner, BoxSpec{caption, text, BoxIcon::Error, BoxButtons::OK, Answer::OK, after});
}

Answer AskYesNo(QWidget* owner, const QString& caption, const QString& text, AfterBox after,
                Answer defaultAnswer) {
  return ShowBox(owner, BoxSpec{caption, text, BoxIcon::Question, BoxButtons::YesNo, defaultAnswer, after});
}

Answer AskOkCancel(QWidget* owner, const QString& caption, const QString& text, AfterBox after,
                   Answer defaultAnswer) {
  return ShowBox(owner, BoxSpec{caption, text, BoxIcon::None, BoxButtons::OKCancel, defaultAnswer, after});
}

}  // namespace lx::ui
