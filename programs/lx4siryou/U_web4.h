#pragma once
// The publishing window "WEBへの公開（V4)": the publishing settings, the notices and the catalogue extract of
// the public catalogue (holdinglists/PublicCatalogueFiles.h), saved at a chosen place and in \LX4\WEBinfo and
// sent to the school's web server by HTTP PUT; and the two explanation panels. Created once at start.
#include <QDialog>

#include <functional>

#include "C_siryou.h"
#include "holdinglists/PublicCatalogueFiles.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace lx::platform {
class HttpSession;
}

namespace lx::ui {
class ClickLabel;
}

namespace lx::siryou {

class TMokurokuDialog;

inline const QString kWeb4Caption = QStringLiteral("WEBへの公開（V4)");
inline const QString kBuildingText = QStringLiteral("Ｖ３形式のWEB公開用データを作成中です・・・");
inline const QString kLoginNeedsHttpsText = QStringLiteral(
    "WEBサーバーへの送信にはログインのパスワードを使います。\n"
    "http:// のアドレスではパスワードが暗号化されずに送られるため、送信できません！\n"
    "https:// で始まるアドレスを設定して下さい。");

// The login a send asks for; held in memory for the program's run only.
struct UploadLogin {
  QString user;
  QString password;
};

class TWeb4Dialog : public QDialog {
  Q_OBJECT

 public:
  TWeb4Dialog(CSiryou& program, TMokurokuDialog& mokuroku);
  ~TWeb4Dialog() override;

  QLineEdit *Ekoukaiurl, *Eschlname, *Elibname, *Emsg1title, *Emsg2title, *Emsg3title;
  QPlainTextEdit *Mmsg1, *Mmsg2, *Mmsg3;
  QLabel *Losirasedate, *Lhint, *Lindexexp, *Ldtcount;
  QRadioButton *RBdataNO, *RBdataOK, *RBmsgNO, *RBmsgOK, *RBindex5000, *RBindex10000, *RBindex15000,
      *RBindex20000, *RBindex30000, *RBindexall, *RBnbook50, *RBnbook100, *RBnbook200;
  QFrame *Panel2, *Panel3, *Panel4, *Panel7, *Pnbook, *Pindex, *Pweb3, *Pweb4;
  QProgressBar* PBindex;
  QPushButton *Bsave, *Bkoukai, *Bindex, *Bsavemsg, *Bsendkoukai, *Bsendindex, *Bsendmsg, *Bnbook, *Bsendnbook,
      *BBclose;
  ui::ClickLabel *Label13, *Label65, *Label18, *Label30, *Lcloseweb4P;
  bool explanationOnly = false;

  // The settings and notices as the controls hold them, and back.
  holdinglists::KoukaiInfo PanelInfo() const;
  void ShowInfo(const holdinglists::KoukaiInfo& info);
  holdinglists::Osirase PanelNotices() const;
  void ShowNotices(const holdinglists::Osirase& notices);

  // Shows the window for the data (no explanation) or for one explanation (3 or 4), modally.
  int ShowFor(int explanation);

  void BsaveClick();
  void BkoukaiClick();
  void BsavemsgClick();
  void BindexClick();
  // Sends \LX4\WEBinfo's file of that name (the settings as their published copy) to the server address
  // followed by the name. 0 sent (a 2xx answer); negative otherwise, reported.
  int SendFile(const QString& name);
  void Label13Click();
  void Lcloseweb4PClick();

  // Asks for the send's login (true: go on). Tests replace it.
  std::function<bool(UploadLogin&)> askLogin;
  int uploadTimeoutMs = 30000;

 private:
  void BuildControls();
  // An explanation panel: it covers the window when shown (ShowExplanation), so it adds nothing to its size.
  void BuildExplanation(QFrame*& panel, const QString& title, const QString& text, ui::ClickLabel*& close);
  void ShowExplanation(QFrame* panel);
  void resizeEvent(QResizeEvent* event) override;
  void Hint(QWidget* control, const QString& text);
  bool AskLogin(UploadLogin& login);

  CSiryou& program_;
  TMokurokuDialog& mokuroku_;
  platform::HttpSession* web_;
  bool loginHeld_ = false;
  UploadLogin login_;
};

}  // namespace lx::siryou
