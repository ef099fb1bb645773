// Labels whose text is cut: too narrow, too few lines for a wrapped text, or cut off by the panel around them.
#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>

#include "ui/CutText.h"
#include "ui/tests/TestApp.h"

namespace lx::ui {
namespace {

using lx::ui::testing::App;
using lx::ui::testing::RunUntil;

TEST(CutTextTest, NamesEachLabelThatCannotShowItsTextWhole) {
  App();
  QWidget form;
  form.resize(600, 400);
  const auto label = [&form](const char* name, const QString& text, const QRect& at, QWidget* parent = nullptr) {
    auto* l = new QLabel(text, parent ? parent : &form);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(at);
    return l;
  };
  const QString longText = QStringLiteral("主要なデータは全て保存されています");
  label("Lfits", QStringLiteral("貸出"), QRect(0, 0, 200, 30));
  label("Lnarrow", longText, QRect(0, 40, 60, 30));
  label("Lwrapped", longText, QRect(0, 80, 100, 20))->setWordWrap(true);  // three lines in one line's height
  label("Lwraps", longText, QRect(0, 110, 100, 200))->setWordWrap(true);
  auto* panel = new QWidget(&form);
  panel->setGeometry(300, 0, 80, 40);
  label("Lclipped", longText, QRect(0, 0, 400, 30), panel);  // wide enough, but its panel shows 80 pixels
  label("Lhidden", longText, QRect(0, 320, 20, 30))->hide();
  label("Lunder", longText, QRect(300, 150, 290, 30));  // wide enough, but its right half lies under a panel
  auto* cover = new QWidget(&form);
  cover->setAutoFillBackground(true);
  cover->setGeometry(440, 140, 160, 50);
  cover->raise();
  label("Lout", longText, QRect(200, 0, 20, 30), cover);  // outside its panel: nothing of it shown
  label("Lrich", QStringLiteral("<b>") + longText + QStringLiteral("</b>"), QRect(0, 360, 60, 30));
  form.show();
  RunUntil([&form] { return form.isVisible(); }, 100);

  QStringList names;
  for (const QString& line : CutLabels(form)) names << line.section(QLatin1Char('\t'), 0, 0);
  names.sort();
  EXPECT_EQ(names, (QStringList{"Lclipped", "Lnarrow", "Lrich", "Lunder", "Lwrapped"})) << CutLabels(form).join('\n').toStdString();
}

}  // namespace
}  // namespace lx::ui
