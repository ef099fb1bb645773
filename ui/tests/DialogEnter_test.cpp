// Enter in the suite's dialogs: the Enter that ends a scan stays in its field and presses no button that
// follows it; Enter on a focused button presses that button; a dialog's own default button and Qt's message
// boxes keep their Enter. In a main window too, Enter on the focused button presses it (a panel whose fields'
// Enter leads to its button).
#include <gtest/gtest.h>

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>

#include "ui/DialogEnter.h"
#include "ui/tests/Events.h"
#include "ui/tests/TestApp.h"

namespace lx::ui {
namespace {

using namespace lx::ui::testing;

struct ScanDialog {
  QDialog dialog;
  QLineEdit* field = new QLineEdit(&dialog);
  QPushButton* release = new QPushButton(QStringLiteral("キーロック解除"), &dialog);
  QPushButton* close = new QPushButton(QStringLiteral("閉じる"), &dialog);
  QStringList happened;
  explicit ScanDialog(bool ownDefault = false) {
    auto* row = new QHBoxLayout(&dialog);
    row->addWidget(field);
    row->addWidget(release);
    row->addWidget(close);
    if (ownDefault) close->setDefault(true);
    QObject::connect(field, &QLineEdit::returnPressed, [this] { happened << QStringLiteral("scan ") + field->text(); });
    QObject::connect(release, &QPushButton::clicked, [this] { happened << QStringLiteral("release"); });
    QObject::connect(close, &QPushButton::clicked, [this] { happened << QStringLiteral("close"); });
    dialog.show();
    Settle();
  }
};

TEST(DialogEnterTest, TheEnterOfAScanStaysInItsFieldAndAFocusedButtonTakesItsOwn) {
  App();
  ScanDialog d;
  EXPECT_TRUE(KeepsEnterInFields(&d.dialog));
  Scan(d.field, QStringLiteral("0012000002"));
  Scan(d.field, QStringLiteral("7"));
  EXPECT_EQ(d.happened, QStringList({"scan 0012000002", "scan 00120000027"}));
  EXPECT_TRUE(d.dialog.isVisible());
  for (QPushButton* b : {d.release, d.close}) {
    EXPECT_FALSE(b->autoDefault());
    EXPECT_FALSE(b->isDefault());
  }
  // Tab to the button, then Enter: that button, once.
  d.happened.clear();
  Key(d.release, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(d.happened, QStringList({"release"}));
}

TEST(DialogEnterTest, TheCheckOfADialogsFieldsListsWhatTheirEnterPressed) {
  App();
  ScanDialog d;
  d.field->setObjectName(QStringLiteral("Ebookbar"));
  EXPECT_TRUE(ButtonsPressedByFieldEnter(&d.dialog).isEmpty());
  ScanDialog own(true);
  own.field->setObjectName(QStringLiteral("Ebookbar"));
  own.close->setObjectName(QStringLiteral("BBclose"));
  EXPECT_EQ(ButtonsPressedByFieldEnter(&own.dialog), QStringList({"Ebookbar>BBclose"}));
}

TEST(DialogEnterTest, ADialogsOwnDefaultButtonAndQtsMessageBoxesKeepTheirEnter) {
  App();
  ScanDialog d(true);
  EXPECT_TRUE(d.close->isDefault());
  Scan(d.field, QStringLiteral("1"));
  EXPECT_EQ(d.happened, QStringList({"scan 1", "close"}));

  QMessageBox box(QMessageBox::Question, QStringLiteral("確認"), QStringLiteral("よろしいですか？"),
                  QMessageBox::Yes | QMessageBox::No);
  box.setDefaultButton(QMessageBox::No);
  EXPECT_FALSE(KeepsEnterInFields(&box));
  box.show();
  Settle();
  Key(box.button(QMessageBox::Yes), Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(box.clickedButton(), box.button(QMessageBox::Yes));
}

TEST(DialogEnterTest, InAMainWindowEnterOnTheButtonAFieldLedToPressesIt) {
  App();
  QMainWindow form;
  auto* panel = new QWidget(&form);
  form.setCentralWidget(panel);
  auto* row = new QHBoxLayout(panel);
  auto* Ename = new QLineEdit(panel);
  auto* Badd = new QPushButton(QStringLiteral("登録"), panel);
  row->addWidget(Ename);
  row->addWidget(Badd);
  int added = 0;
  QObject::connect(Ename, &QLineEdit::returnPressed, Badd, [Badd] { Badd->setFocus(); });
  QObject::connect(Badd, &QPushButton::clicked, [&added] { ++added; });
  form.show();
  Settle();
  Type(Ename, QStringLiteral("山田"));
  Enter(Ename);
  EXPECT_EQ(added, 0);
  Enter(Badd);
  EXPECT_EQ(added, 1);
  Badd->setEnabled(false);
  Enter(Badd);
  EXPECT_EQ(added, 1);
}

}  // namespace
}  // namespace lx::ui
