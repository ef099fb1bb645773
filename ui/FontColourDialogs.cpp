#include "ui/FontColourDialogs.h"

#include <QColorDialog>
#include <QFontDialog>

#include "ui/FormEvents.h"
#include "ui/Script.h"

namespace lx::ui {

namespace {

void Record(QWidget* owner, const QString& caption, const QString& text, bool ok, bool byDefault) {
  const Answer answer = ok ? Answer::OK : Answer::Cancel;
  if (TestScript* script = TestScript::Current())
    script->Record(ShownBox{caption, text, BoxIcon::None, BoxButtons::OKCancel, answer, byDefault});
  LogShown(caption, text, AnswerName(answer), byDefault);
  if (FormEvents* events = FormEvents::Of(owner)) events->AfterModal(false);
}

}  // namespace

bool ChooseColour(QWidget* owner, QColor* colour) {
  const QString caption = QStringLiteral("色の設定");
  const ScriptedLine scripted = TakeScriptedLine();
  bool ok = false;
  if (scripted.source == AnswerSource::User) {
    const QColor c = QColorDialog::getColor(*colour, owner, caption);
    ok = c.isValid();
    if (ok) *colour = c;
  } else if (scripted.taken && QColor::isValidColorName(scripted.line.trimmed())) {
    *colour = QColor::fromString(scripted.line.trimmed());
    ok = true;
  }
  Record(owner, caption, QStringLiteral("[colour]"), ok, !scripted.taken && scripted.source != AnswerSource::User);
  return ok;
}

bool ChooseFont(QWidget* owner, QFont* font) {
  const QString caption = QStringLiteral("フォントの設定");
  const ScriptedLine scripted = TakeScriptedLine();
  bool ok = false;
  if (scripted.source == AnswerSource::User) {
    const QFont f = QFontDialog::getFont(&ok, *font, owner, caption);
    if (ok) *font = f;
  } else if (scripted.taken) {
    const qsizetype comma = scripted.line.lastIndexOf(QLatin1Char(','));
    const double size = comma > 0 ? scripted.line.mid(comma + 1).toDouble() : 0;
    if (size > 0) {
      font->setFamily(scripted.line.left(comma).trimmed());
      font->setPointSizeF(size);
      ok = true;
    }
  }
  Record(owner, caption, QStringLiteral("[font]"), ok, !scripted.taken && scripted.source != AnswerSource::User);
  return ok;
}

}  // namespace lx::ui
