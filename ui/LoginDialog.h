#pragma once
// The login dialog a program shows at its own start when its menu line requires a login, and the three tries
// it allows.
#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace lx::ui {

class TLoginDialog : public QDialog {
  Q_OBJECT

 public:
  // `prompt` is the line above the fields ("認証設定を開くには、…").
  explicit TLoginDialog(const QString& prompt, QWidget* parent = nullptr);
  // Shows the dialog with empty fields; false when it was cancelled.
  bool Ask(QString& user, QString& password);

  QLabel* Lprompt = nullptr;
  QLineEdit* Euser = nullptr;
  QLineEdit* Epass = nullptr;  // masked
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;
};

inline const QString kLoginRefusedText = QStringLiteral("ユーザー名またはパスワードが違います！");

// Asks for a user name and a password (false: the user gave up).
using LoginAsk = std::function<bool(QString& user, QString& password)>;
// Asks up to three times; `check` decides each answer, and a refused one shows kLoginRefusedText. True when
// one was accepted, false when all three were refused or the user gave up. An unset `ask` shows TLoginDialog
// with `prompt` over `parent`.
bool AskLoginTries(QWidget* parent, const QString& prompt,
                   const std::function<bool(const QString& user, const QString& password)>& check,
                   const LoginAsk& ask = {});

// The login a tool asks at its own start, for a level its menu line requires: AskLoginTries over `parent`
// with the prompt "<tool>を開くには、ユーザー名とパスワードを入力して下さい。", each answer passing when
// `check(level, user, password)` gives 1.
std::function<bool(int level)> StartLoginAsker(
    QWidget* parent, const QString& tool,
    const std::function<int(int level, const QString& user, const QString& password)>& check, const LoginAsk& ask = {});

}  // namespace lx::ui
