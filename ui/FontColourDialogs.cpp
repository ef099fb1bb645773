/*
 * Lets the user or a test script choose a colour or a font. Both public calls take a scripted line
 * first, then show Qt's dialog or read the value from the line, and finally report the outcome
 * through one helper. The caller's colour and font are written only after an accepted choice, so
 * they survive a cancel. The other helpers adjust the child widgets of Qt's font dialog, which
 * they find by type and position and leave alone where the expected ones are absent.
 */
#include "ui/FontColourDialogs.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>

#include "ui/FormEvents.h"
#include "ui/Script.h"

namespace lx::ui {

namespace {

// Called after the choice is settled, cancelled or not. The text is a fixed tag, so neither the
// record nor the log holds the chosen value. AfterModal(false) posts no new Activate.
void Record(QWidget* owner, const QString& caption, const QString& text, bool ok, bool byDefault) {
  const Answer answer = ok ? Answer::OK : Answer::Cancel;
  if (TestScript* script = TestScript::Current())
    script->Record(ShownBox{caption, text, BoxIcon::None, BoxButtons::OKCancel, answer, byDefault});
  LogShown(caption, text, AnswerName(answer), byDefault);
  if (FormEvents* events = FormEvents::Of(owner)) events->AfterModal(false);
}

}  // namespace

bool ChooseColour(QWidget* owner, QColor* colour, const QString& name) {
  const QString caption = QStringLiteral("色の設定");
  const ScriptedLine scripted = TakeScriptedLine();
  bool ok = false;
  // Case and surrounding blanks do not matter, so " show " opens the dialog too.
  const bool shown = scripted.source == AnswerSource::User ||
                     (scripted.taken && scripted.line.trimmed().compare(QLatin1String(kShowDialogAnswer),
                                                                        Qt::CaseInsensitive) == 0);
  if (shown) {
    QColorDialog dialog(*colour, owner);
    dialog.setWindowTitle(caption);
    dialog.setObjectName(name.isEmpty() ? QStringLiteral("ColorDialog") : name);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    ok = dialog.exec() == QDialog::Accepted && dialog.selectedColor().isValid();
    if (ok) *colour = dialog.selectedColor();
  } else if (scripted.taken && QColor::isValidColorName(scripted.line.trimmed())) {
    *colour = QColor::fromString(scripted.line.trimmed());
    // Reached for "#ff8000" and also for a name Qt knows, such as "red". "Cancel" is no colour
    // name, so it leaves `ok` false and the colour untouched.
    ok = true;
  }
  // By default means that nothing was shown and no line was left to take.
  Record(owner, caption, QStringLiteral("[colour]"), ok, !shown && !scripted.taken);
  return ok;
}

namespace {

// The swatch of the font dialog's colour button.
void ShowSwatch(QPushButton* button, const QColor& c) {
  button->setStyleSheet(QStringLiteral("background: %1;").arg(c.name()));
}

// The font dialog's sample in Japanese, as a Japanese PC's font dialog shows it (the widget library's own is
// "AaBbYyZz"): the field of its sample group, while no script is chosen (a chosen script shows its own).
void SampleInJapanese(QFontDialog& dialog) {
  // The first combo box is taken for the script list, and index 0 for no script chosen. Without a
  // combo box the sample is set as well.
  const auto* scripts = dialog.findChild<QComboBox*>();
  if (scripts && scripts->currentIndex() > 0) return;
  for (const QGroupBox* group : dialog.findChildren<QGroupBox*>())
    for (QLineEdit* sample : group->findChildren<QLineEdit*>()) sample->setText(QStringLiteral("Aaあぁアァ亜宇"));
}

// Qt's translations give the synthesised styles "Italic" and "Oblique" one name, "斜体": the style list keeps
// the first of equal names (choosing it chooses the italic), and the style chosen stays chosen.
void EachStyleOnce(QListView* styles) {
  // The list can be rewritten just when it is backed by a string list model; with another model it
  // stays as it is.
  auto* model = qobject_cast<QStringListModel*>(styles->model());
  if (!model) return;
  const QStringList names = model->stringList();
  QStringList once;
  for (const QString& n : names)
    if (!once.contains(n)) once << n;
  // Leaving early spares an unchanged list the model reset, which would drop its current item.
  if (once.size() == names.size()) return;
  // Read before the list is replaced, as the reset loses it. From "標準", "斜体", "斜体" with the third
  // chosen, the list becomes "標準", "斜体" and the second is chosen.
  const QString current = styles->currentIndex().data().toString();
  model->setStringList(once);
  if (const int row = int(once.indexOf(current)); row >= 0) styles->setCurrentIndex(model->index(row));
}

// The font dialog of the widget library, with a colour row when `colour` is given.
bool RunFontDialog(QWidget* owner, const QString& caption, QFont* font, QColor* colour) {
  QFontDialog dialog(*font, owner);
  dialog.setWindowTitle(caption);
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  // Its lists: families, styles, sizes, in that order; the styles are filled again for each family.
  const QList<QListView*> lists = dialog.findChildren<QListView*>();
  if (lists.size() >= 2) {
    QListView* styles = lists[1];
    EachStyleOnce(styles);
    // Slots run in the order they were connected. The dialog made its own connections when it was
    // built, so the styles have been refilled for the new family by the time the repeats are
    // removed.
    QObject::connect(lists[0]->selectionModel(), &QItemSelectionModel::currentChanged, &dialog,
                     [styles] { EachStyleOnce(styles); });
  }
  SampleInJapanese(dialog);
  if (auto* scripts = dialog.findChild<QComboBox*>())
    QObject::connect(scripts, &QComboBox::currentIndexChanged, &dialog, [&dialog] { SampleInJapanese(dialog); });
  // A working copy: the swatch changes this one, and the caller's colour is written after the font
  // dialog is accepted. The lambda below may hold it by reference because exec() returns before
  // this function does.
  QColor chosen = colour ? *colour : QColor();
  if (colour) {
    auto* row = new QWidget(&dialog);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(QStringLiteral("色："), row));
    auto* swatch = new QPushButton(row);
    swatch->setFixedSize(60, 22);
    ShowSwatch(swatch, chosen);
    h->addWidget(swatch);
    h->addStretch();
    QObject::connect(swatch, &QPushButton::clicked, &dialog, [&dialog, swatch, &chosen] {
      const QColor c = QColorDialog::getColor(chosen, &dialog, QStringLiteral("色の設定"));
      // A cancelled colour dialog returns an invalid colour; the earlier choice then stays.
      if (!c.isValid()) return;
      chosen = c;
      ShowSwatch(swatch, chosen);
    });
    // In a grid layout the row goes below the existing ones and spans their columns; in another
    // layout it is appended.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
      grid->addWidget(row, grid->rowCount(), 0, 1, grid->columnCount());
    else if (dialog.layout())
      dialog.layout()->addWidget(row);
  }
  if (dialog.exec() != QDialog::Accepted) return false;
  *font = dialog.selectedFont();
  if (colour) *colour = chosen;
  return true;
}

}  // namespace

bool ChooseFont(QWidget* owner, QFont* font, QColor* colour) {
  const QString caption = QStringLiteral("フォントの設定");
  const ScriptedLine scripted = TakeScriptedLine();
  bool ok = false;
  const bool shown = scripted.source == AnswerSource::User ||
                     (scripted.taken && scripted.line.trimmed().compare(QLatin1String(kShowDialogAnswer),
                                                                        Qt::CaseInsensitive) == 0);
  if (shown) {
    ok = RunFontDialog(owner, caption, font, colour);
  } else if (scripted.taken) {
    // Read from the back, because a family name may itself contain commas: "A, B,12,#ff0000" gives
    // up the colour, then the size 12, and the rest is joined again to "A, B".
    QStringList parts = scripted.line.split(QLatin1Char(','));
    QColor c;
    // A colour needs three parts. In "A,#ff0000" the last part is read as the size, which gives 0,
    // and the dialog counts as cancelled.
    if (parts.size() >= 3 && parts.last().trimmed().startsWith(QLatin1Char('#'))) c = QColor::fromString(parts.takeLast().trimmed());
    // Text that is not a number converts to 0, and a single part such as "Cancel" gives 0 as well,
    // so the size test below also settles whether there was an answer.
    const double size = parts.size() >= 2 ? parts.takeLast().trimmed().toDouble() : 0;
    if (size > 0) {
      // Family and size are changed on the caller's own font, so its weight and slant stay.
      font->setFamily(parts.join(QLatin1Char(',')).trimmed());
      font->setPointSizeF(size);
      // A colour is dropped when the caller passed no place for it, and one that cannot be read
      // leaves the old colour; the font is taken in both cases.
      if (colour && c.isValid()) *colour = c;
      ok = true;
    }
  }
  Record(owner, caption, QStringLiteral("[font]"), ok, !shown && !scripted.taken);
  return ok;
}

}  // namespace lx::ui
