// Labels whose text is cut: too narrow, too few lines for a wrapped text, or cut off by the panel around them.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QWidget>

#include "ui/CutText.h"
#include "ui/PanelSlide.h"
#include "ui/tests/TestApp.h"

namespace lx::ui {
namespace {

using lx::ui::testing::App;
using lx::ui::testing::RunUntil;

// Makes labels or edit fields with their text, named and placed in `form` (or in a panel of it).
template <class Control>
auto PlacerIn(QWidget& form) {
  return [&form](const char* name, const QString& text, const QRect& at, QWidget* parent = nullptr) {
    auto* c = new Control(text, parent ? parent : &form);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(at);
    return c;
  };
}

TEST(CutTextTest, NamesEachLabelThatCannotShowItsTextWhole) {
  App();
  QWidget form;
  form.resize(600, 400);
  const auto label = PlacerIn<QLabel>(form);
  const QString longText = QStringLiteral("主要なデータは全て保存されています");
  label("Lfits", QStringLiteral("貸出"), QRect(0, 0, 200, 30));
  label("Lnarrow", longText, QRect(0, 40, 60, 30));
  label("Lwrapped", longText, QRect(0, 80, 100, 20))->setWordWrap(true);  // three lines in one line's height
  label("Lwraps", longText, QRect(0, 110, 100, 200))->setWordWrap(true);
  auto* panel = new QWidget(&form);
  panel->setGeometry(300, 0, 80, 40);
  label("Lclipped", longText, QRect(0, 0, 400, 30), panel);  // wide enough, but its panel shows 80 pixels
  label("Lhidden", longText, QRect(0, 320, 20, 30))->hide();
  label("Lunder", longText, QRect(300, 150, 290, 30));  // wide enough; a panel floating over its right half is no cut
  auto* cover = new QWidget(&form);
  cover->setAutoFillBackground(true);
  cover->setGeometry(440, 140, 160, 50);
  cover->raise();
  label("Lout", longText, QRect(200, 0, 20, 30), cover);  // outside its panel: nothing of it shown
  label("Lrich", QStringLiteral("<b>") + longText + QStringLiteral("</b>"), QRect(0, 360, 60, 30));
  // A title in the width its form gives it may end at the label's edge; its panel cutting the label off is a cut.
  MarkFreeLength(label("Ltitle", longText, QRect(100, 360, 60, 30)));
  MarkFreeLength(label("Ltitleclipped", longText, QRect(40, 0, 100, 30), panel));
  form.show();
  RunUntil([&form] { return form.isVisible(); }, 100);

  QStringList names;
  for (const QString& line : CutLabels(form)) names << line.section(QLatin1Char('\t'), 0, 0);
  names.sort();
  EXPECT_EQ(names, (QStringList{"Lclipped", "Lnarrow", "Lrich", "Ltitleclipped", "Lwrapped"})) << CutLabels(form).join('\n').toStdString();
}

// A field too narrow for its year, too low for its font, one whose panel or window cuts its frame, and one
// whose placeholder does not fit, against fields that fit and those another control shows.
TEST(CutTextTest, NamesEachFieldThatCannotShowItsTextOrFrameWhole) {
  App();
  QWidget form;
  form.resize(600, 400);
  const auto field = PlacerIn<QLineEdit>(form);
  const int high = QLineEdit().sizeHint().height();
  // A field as wide as LineEditWidthFor says shows its year whole; a pixel less cuts it.
  const int wide = LineEditWidthFor(QLineEdit(), QStringLiteral("2026"));
  field("Eyear", QStringLiteral("2026"), QRect(0, 0, wide, high));
  field("Enarrow", QStringLiteral("2026"), QRect(0, 40, wide - 1, high));
  field("Efocus", QString(), QRect(0, 160, 1, high));  // a field for the focus alone: no text to cut
  field("Eimeclose", QString(), QRect(40, 160, 2, 6));  // one that closes the input method: nothing to read
  // A field kept wide enough for its year stays so in a larger font.
  QLineEdit* kept = field("Ekept", QStringLiteral("2026"), QRect(200, 200, wide, 3 * high));
  KeepWidthFor(kept, QStringLiteral("2026"), true);
  QFont larger = kept->font();
  larger.setPointSizeF(larger.pointSizeF() * 2);
  kept->setFont(larger);
  EXPECT_EQ(kept->width(), LineEditWidthFor(*kept, QStringLiteral("2026")));
  EXPECT_GT(kept->width(), wide);
  field("Elow", QStringLiteral("2026"), QRect(0, 80, wide, high / 3));
  field("Eempty", QString(), QRect(0, 120, 20, high));
  field("Ehint", QString(), QRect(100, 120, 40, high))->setPlaceholderText(QStringLiteral("登録番号を入力して下さい"));
  auto* panel = new QWidget(&form);
  panel->setGeometry(300, 0, 80, 3 * high);
  field("Eclipped", QString(), QRect(40, 0, 200, high), panel);      // its panel shows 40 pixels of it
  field("Eoutside", QString(), QRect(0, 2 * high + 4, 60, high), panel);  // below its panel's edge
  field("Eoffform", QString(), QRect(560, 300, 100, high));          // past the window's right edge
  field("Ehidden", QStringLiteral("2026"), QRect(0, 200, 5, high))->hide();
  auto* scroll = new QScrollArea(&form);
  scroll->setGeometry(0, 240, 100, 60);
  auto* inner = new QWidget;
  inner->resize(400, 200);
  field("Escrolled", QString(), QRect(200, 100, 150, high), inner);  // the view shows a part by design
  scroll->setWidget(inner);
  auto* sliding = new QWidget(&form);  // a panel sliding open: not yet at the size it is read at
  sliding->setGeometry(400, 300, 20, high);
  sliding->setProperty(kSlidingProperty, true);
  field("Esliding", QStringLiteral("2026"), QRect(0, 0, 10, high), sliding);
  auto* combo = new QComboBox(&form);
  combo->setEditable(true);
  combo->setGeometry(200, 300, 40, high);
  combo->setEditText(QStringLiteral("主要なデータは全て保存されています"));
  // A path in the width its form gives it may end at the field's edge, but not lie beyond its panel.
  MarkFreeLength(field("Epath", QStringLiteral("C:\\LXBASEV4\\DATA\\KASIDASI\\SOUGO"), QRect(0, 330, 60, high)));
  MarkFreeLength(field("Epathclipped", QString(), QRect(40, high + 2, 200, high), panel));
  form.show();
  RunUntil([&form] { return form.isVisible(); }, 100);

  QStringList names;
  for (const QString& line : CutLineEdits(form)) names << line.section(QLatin1Char('\t'), 0, 0);
  names.sort();
  EXPECT_EQ(names, (QStringList{"Eclipped", "Ehint", "Elow", "Enarrow", "Eoffform", "Eoutside", "Epathclipped"}))
      << CutLineEdits(form).join('\n').toStdString();
}

}  // namespace
}  // namespace lx::ui
