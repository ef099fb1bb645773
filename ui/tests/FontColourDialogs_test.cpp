// The colour dialog: a scripted colour, a scripted cancel, and the dialog shown for a hand's keys and clicks.
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QWidget>

#include "ui/FontColourDialogs.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"
#include "ui/tests/TestApp.h"

namespace lx::ui {
namespace {

using namespace lx::ui::testing;

TEST(ColourDialogTest, ScriptedOrShownForAHand) {
  App();
  QWidget owner;
  owner.show();
  TestScript script;
  QColor colour(Qt::white);
  script.PushPath(QStringLiteral("#00ff00")).Push(Answer::Cancel);
  EXPECT_TRUE(ChooseColour(&owner, &colour));
  EXPECT_EQ(colour, QColor(0, 255, 0));
  EXPECT_FALSE(ChooseColour(&owner, &colour));
  EXPECT_EQ(colour, QColor(0, 255, 0));
  // Shown: found among the modal windows by its name, the colour typed into it and OK clicked.
  script.PushPath(QString::fromLatin1(kShowDialogAnswer));
  QString shownName;
  InNextModal([&] { EXPECT_TRUE(ChooseColour(&owner, &colour, QStringLiteral("CDbk"))); },
              [&](QWidget* modal) {
                shownName = modal->objectName();
                EXPECT_EQ(qobject_cast<QColorDialog*>(modal)->currentColor(), QColor(0, 255, 0));
                EXPECT_TRUE(AnswerColourDialog(modal, QColor(0x12, 0x34, 0xab)));
              });
  EXPECT_EQ(shownName, QStringLiteral("CDbk"));
  EXPECT_EQ(colour, QColor(0x12, 0x34, 0xab));
  // Shown and left with Escape: nothing chosen.
  script.PushPath(QStringLiteral("show"));
  InNextModal([&] { EXPECT_FALSE(ChooseColour(&owner, &colour)); }, [](QWidget*) {});
  EXPECT_EQ(colour, QColor(0x12, 0x34, 0xab));
  ASSERT_EQ(script.boxes().size(), 4);
  EXPECT_EQ(script.boxes()[2].answer, Answer::OK);
  EXPECT_FALSE(script.boxes()[2].byDefault);
  EXPECT_EQ(script.boxes()[3].answer, Answer::Cancel);
}

}  // namespace
}  // namespace lx::ui
