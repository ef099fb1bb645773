/*
 * Asks for a user name and a password in a small modal dialog. The constructor ties the two
 * buttons to accept and reject, which end the exec() inside Ask(), and Ask() hands the texts back
 * to its caller.
 */
#include "U_login.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lx::ninsyou {

TLoginDialog::TLoginDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("認証"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("認証設定を開くには、ユーザー名とパスワードを入力して下さい。"), this));
  auto* form = new QFormLayout;
  Euser = new QLineEdit(this);
  Epass = new QLineEdit(this);
  Epass->setEchoMode(QLineEdit::Password);
  form->addRow(QStringLiteral("ユーザー名："), Euser);
  form->addRow(QStringLiteral("パスワード："), Epass);
  layout->addLayout(form);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  BOK = new QPushButton(QStringLiteral("OK"), this);
  // Lets the Enter key confirm.
  BOK->setDefault(true);
  BCancel = new QPushButton(QStringLiteral("キャンセル"), this);
  buttons->addWidget(BOK);
  buttons->addWidget(BCancel);
  layout->addLayout(buttons);
  connect(BOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TLoginDialog::Ask(QString& user, QString& password) {
  Euser->clear();
  Epass->clear();
  Euser->setFocus();
  const bool ok = exec() == QDialog::Accepted;
  // Both texts are handed back after a cancel too, so the caller must look at the result first.
  user = Euser->text();
  password = Epass->text();
  // The password does not stay in the field once the dialog is closed.
  Epass->clear();
  return ok;
}

}  // namespace lx::ninsyou
