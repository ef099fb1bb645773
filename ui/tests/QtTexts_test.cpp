// Qt's own texts in Japanese once the program's start has loaded Qt's translations.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTranslator>

#include <memory>

#include "ui/QtTexts.h"

namespace lx::ui {
namespace {

TEST(QtTexts, TheFileDialogAndAFieldsMenuSpeakJapanese) {
  QTranslator* translator = LoadQtTranslations(*QCoreApplication::instance());
  ASSERT_NE(translator, nullptr) << "Qt's Japanese translations (qt6-translations-l10n) are not installed";

  QLineEdit field;
  field.setText(QStringLiteral("図書館"));
  std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
  QStringList captions;
  for (QAction* a : menu->actions())
    if (!a->isSeparator()) captions << a->text();
  EXPECT_FALSE(captions.join('|').contains(QLatin1String("Undo"))) << captions.join('|').toStdString();
  EXPECT_FALSE(captions.join('|').contains(QLatin1String("Select All"))) << captions.join('|').toStdString();
  EXPECT_TRUE(captions.join('|').contains(QStringLiteral("元に戻す"))) << captions.join('|').toStdString();

  QFileDialog dialog;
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

  QCoreApplication::removeTranslator(translator);
  delete translator;
}

}  // namespace
}  // namespace lx::ui
