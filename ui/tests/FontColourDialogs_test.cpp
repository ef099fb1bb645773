// The colour dialog: a scripted colour, a scripted cancel, and the dialog shown for a hand's keys and clicks.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QColorDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QListView>
#include <QTranslator>
#include <QWidget>

#include "ui/FontColourDialogs.h"
#include "ui/QtTexts.h"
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

// The font dialog in Japanese, as the programs show it: its sample is a Japanese text, not "AaBbYyZz", and
// its style list names each style once (Qt's translations give "Italic" and "Oblique" both as "斜体"), for
// every family; the dialog shown for a hand by the scripted answer "Show".
TEST(FontDialogTest, TheSampleIsJapaneseAndEachStyleIsListedOnce) {
  App();
  QTranslator* translator = LoadQtTranslations(*QCoreApplication::instance());
  ASSERT_NE(translator, nullptr) << "Qt's Japanese translations (qt6-translations-l10n) are not installed";
  QWidget owner;
  owner.show();
  TestScript script;
  QFont font(QStringLiteral("DejaVu Sans"), 12);
  script.PushPath(QString::fromLatin1(kShowDialogAnswer));
  int families = 0;
  InNextModal([&] { ChooseFont(&owner, &font); },
              [&](QWidget* modal) {
                auto* dialog = qobject_cast<QFontDialog*>(modal);
                ASSERT_NE(dialog, nullptr);
                QStringList texts;
                for (const QLineEdit* e : dialog->findChildren<QLineEdit*>()) texts << e->text();
                EXPECT_FALSE(texts.contains(QStringLiteral("AaBbYyZz"))) << texts.join('|').toStdString();
                EXPECT_TRUE(texts.contains(QStringLiteral("Aaあぁアァ亜宇"))) << texts.join('|').toStdString();
                const QList<QListView*> lists = dialog->findChildren<QListView*>();
                ASSERT_GE(lists.size(), 2);
                QListView* familyList = lists[0];
                QListView* styleList = lists[1];
                const QAbstractItemModel* model = familyList->model();
                for (int r = 0; r < model->rowCount(); ++r, ++families) {
                  familyList->setCurrentIndex(model->index(r, 0));
                  QStringList styles;
                  for (int s = 0; s < styleList->model()->rowCount(); ++s)
                    styles << styleList->model()->index(s, 0).data().toString();
                  EXPECT_EQ(styles.size(), QSet<QString>(styles.begin(), styles.end()).size())
                      << model->index(r, 0).data().toString().toStdString() << ": " << styles.join('|').toStdString();
                }
              });
  EXPECT_GT(families, 0);
  QCoreApplication::removeTranslator(translator);
  delete translator;
}

}  // namespace
}  // namespace lx::ui
