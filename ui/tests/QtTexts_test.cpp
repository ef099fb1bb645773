// Qt's own texts in Japanese once the program's start has loaded Qt's translations.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>
#include <QPushButton>
#include <QTranslator>

#include <memory>

#include "ui/QtTexts.h"

namespace lx::ui {
namespace {

TEST(QtTexts, TheFileDialogAndAFieldsMenuSpeakJapanese) {
  // Loaded before any widget is built, because Qt's widgets look up their captions as they are
  // constructed; a translator installed later would miss them.
  QTranslator* translator = LoadQtTranslations(*QCoreApplication::instance());
  ASSERT_NE(translator, nullptr) << "Qt's Japanese translations (qt6-translations-l10n) are not installed";

  QLineEdit field;
  field.setText(QStringLiteral("図書館"));
  // The menu is created for the caller, who owns it, hence the unique_ptr.
  std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
  QStringList captions;
  for (QAction* a : menu->actions())
    if (!a->isSeparator()) captions << a->text();
  // Searched as a substring of the joined captions, since Qt's menu texts also carry a mnemonic
  // and a shortcut: "&Undo" with a key after it still counts as "Undo".
  EXPECT_FALSE(captions.join('|').contains(QLatin1String("Undo"))) << captions.join('|').toStdString();
  EXPECT_FALSE(captions.join('|').contains(QLatin1String("Select All"))) << captions.join('|').toStdString();
  EXPECT_TRUE(captions.join('|').contains(QStringLiteral("元に戻す"))) << captions.join('|').toStdString();

  QFileDialog dialog;
  // Only Qt's own dialog builds the child widgets looked up by name below; a native one would
  // leave nothing to read.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
  ASSERT_NE(lookIn, nullptr);
  EXPECT_NE(lookIn->text(), QStringLiteral("Look in:"));
  auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
  ASSERT_NE(buttons, nullptr);
  for (QAbstractButton* b : buttons->buttons())
    EXPECT_FALSE(b->text().contains(QLatin1String("Cancel")) || b->text().contains(QLatin1String("Save")))
        << b->text().toStdString();

  // The translator serves the whole application, so it is taken out before it is deleted and tests
  // that run later start without it.
  QCoreApplication::removeTranslator(translator);
  delete translator;
}

// What Qt's translations leave in English where the suite shows it, and the months of a calendar on a PC whose
// locale is not Japanese.
TEST(QtTexts, TheCalendarThePrintAndColourDialogsAndPaperNamesSpeakJapanese) {
  // Set before the calendar exists: a widget takes the default locale when it is constructed, and
  // with US English the months would read "January" unless the load changes that.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  QTranslator* translator = LoadQtTranslations(*QCoreApplication::instance());
  ASSERT_NE(translator, nullptr) << "Qt's Japanese translations (qt6-translations-l10n) are not installed";

  QCalendarWidget calendar;
  QStringList months;
  // Of the calendar's tool buttons only the month button has a menu; the arrows and the year are
  // passed over.
  for (QToolButton* b : calendar.findChildren<QToolButton*>())
    if (b->menu())
      for (QAction* a : b->menu()->actions()) months << a->text();
  EXPECT_TRUE(months.contains(QStringLiteral("1月"))) << months.join('|').toStdString();

  QColorDialog colours;
  colours.setOption(QColorDialog::DontUseNativeDialog);
  QStringList labels;
  for (QLabel* l : colours.findChildren<QLabel*>()) labels << l->text();
  EXPECT_TRUE(labels.contains(QStringLiteral("HTML(&H):"))) << labels.join('|').toStdString();

  // Declared before the dialog that points to it, so it is destroyed after it.
  QPrinter printer;
  QPrintDialog print(&printer);
  QStringList captions;
  for (QAbstractButton* b : print.findChildren<QAbstractButton*>()) captions << b->text();
  // A list's contains() compares whole captions, unlike the substring search in the joined string
  // above.
  EXPECT_FALSE(captions.contains(QStringLiteral("Pages"))) << captions.join('|').toStdString();
  EXPECT_TRUE(captions.contains(QStringLiteral("ページ指定"))) << captions.join('|').toStdString();
  EXPECT_EQ(QPageSize(QPageSize::A4Plus).name(), QStringLiteral("A4 プラス"));
  EXPECT_EQ(QPageSize(QPageSize::A4).name(), QStringLiteral("A4"));

  QCoreApplication::removeTranslator(translator);
  delete translator;
  // The default locale is process-wide too; later tests get the C locale instead of US English.
  QLocale::setDefault(QLocale::c());
}

}  // namespace
}  // namespace lx::ui
