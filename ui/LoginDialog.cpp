/*
 * Asks for a user name and password in a modal dialog and lets a caller-supplied check judge them,
 * up to three times. StartLoginAsker wraps AskLoginTries, which runs Ask on a dialog, or the `ask`
 * function when one is set, and passes each answer to the check.
 */
#include "ui/LoginDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/MessageBox.h"

namespace lx::ui {

TLoginDialog::TLoginDialog(const QString& prompt, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("認証"));
  auto* layout = new QVBoxLayout(this);
  Lprompt = new QLabel(prompt, this);
  layout->addWidget(Lprompt);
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
  // Both fields are copied out even after a cancel, so callers must look at the result first. The
  // password is then cleared from its field.
  user = Euser->text();
  password = Epass->text();
  Epass->clear();
  return ok;
}

bool AskLoginTries(QWidget* parent, const QString& prompt,
                   const std::function<bool(const QString& user, const QString& password)>& check,
                   const LoginAsk& ask) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    QString user, password;
    // Each try builds a new dialog, so the user name has to be typed again too.
    const bool given = ask ? ask(user, password) : TLoginDialog(prompt, parent).Ask(user, password);
    if (!given) return false;
    if (check(user, password)) return true;
    ShowMessage(parent, kLoginRefusedText);
  }
  return false;
}

std::function<bool(int level)> StartLoginAsker(
    QWidget* parent, const QString& tool,
    const std::function<int(int level, const QString& user, const QString& password)>& check, const LoginAsk& ask) {
  // Copies the prompt's tool name and both functions, since the result is called after this
  // returns; `parent` is copied only as a pointer and must still exist then.
  return [=](int level) {
    return AskLoginTries(
        parent, tool + QStringLiteral("を開くには、ユーザー名とパスワードを入力して下さい。"),
        [&](const QString& user, const QString& password) { return check(level, user, password) == 1; }, ask);
  };
}

}  // namespace lx::ui
