#pragma once
// The message window (TMsgDialog): messages between the schools of a group through the maker's message
// service, and the borrowed-in registration of an inter-library loan answer.
#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

#include "frame/Session.h"
#include "frame/WindowState.h"
#include "menus/StartMenuState.h"
#include "menus/WebBuildList.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;

namespace lx::start {

class TBoxDialog;

// What the message window needs of the start menu.
struct MessageContext {
  frame::Session* session = nullptr;
  const menus::StartMenuState* state = nullptr;
  menus::HttpGet httpGet;
  QString userLabel;  // the main form's Luser: school number text, "：", school name
  // Starts the message watcher (start kind 9 of the launcher).
  std::function<void()> startWatcher;
  // Starts lx4sougo with "0" and waits; says so when it is not installed.
  std::function<void()> startSougo;
  // Remembering window states is on (the main form's choice).
  std::function<bool()> rememberWindows;
};

class TMsgDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TMsgDialog(MessageContext context, QWidget* parent = nullptr);

  // Creation: false in the unset mode (no service address), when the menu command stays hidden.
  bool FormCreate();
  void FormActivate();
  // Activation, then the window modally, unless the activation closed it.
  void Open();
  bool FormCloseQuery();

  void LBuserClick();
  void LalluserClick();
  void LtoqvnClick();
  void BsendClick();
  void BcheckClick();
  void CLBitiranClick(QListWidgetItem* item);
  void BcheckallClick();
  void BcheckclearClick();
  void BdelmsgClick();
  void LmclearClick();
  void BhensinClick();
  void BkariukeClick();
  void BmsgboxClick();
  void CBautocheckClick(bool checked);
  void Label15Click();

  // The next free number of the register of borrowed items (1 when there is none); kept for the window.
  int LoadKariukeList();
  // Adds the item of the message shown to the register: its receiving number, or the register's failure
  // (store/lending KariukeFile.h); the number is taken under the register's lock.
  int SendKariukeRequest();
  int nextKariuke = 1;

  // 9 when communication with the maker's web service is off; else 0, or the fetch's failure.
  int ListMessages(const QString& folder, bool allUsers);
  int LoadMessageUsers(const QString& group);

  QLabel* Lmyname = nullptr;
  QLabel* Lschnum = nullptr;
  QLabel* Lkaiinbangou = nullptr;
  QLabel* Lsvurl = nullptr;
  QListWidget* LBuser = nullptr;
  QLabel* Lalluser = nullptr;
  QLabel* Ltoqvn = nullptr;
  QLabel* Lsenduser = nullptr;
  QLabel* Lrcvuser = nullptr;
  QPlainTextEdit* Mmsg = nullptr;
  QLabel* Lsousinexp = nullptr;
  QPushButton* Bsend = nullptr;
  QPushButton* Bcheck = nullptr;
  QListWidget* CLBitiran = nullptr;
  QPushButton* Bcheckall = nullptr;
  QPushButton* Bcheckclear = nullptr;
  QPushButton* Bdelmsg = nullptr;
  QLabel* Lmclear = nullptr;
  QPushButton* Bhensin = nullptr;
  QPushButton* Bkariuke = nullptr;
  QPushButton* Bmsgbox = nullptr;
  QCheckBox* CBautocheck = nullptr;
  QLabel* Label15 = nullptr;
  TBoxDialog* box = nullptr;

  // Values of the hidden labels.
  QString group;         // Lgroup
  QString rcvfnm;        // Lrcvfnm: sender number and name of the message shown
  QString rcvusername;   // Lrcvusername
  QString sendusername;  // Lsendusername: own school name
  QString ownNumber;     // Lkaiinbangou: the own user number, six digits
  QString baseAddress;   // Lsvurl
  bool groupMode = false;
  bool replyMark = false;  // the message shown is an inquiry: the reply is an answer ("A")
  bool groupFileMissing = false;  // the window closed: the menu command stays disabled

 signals:
  void messageCommandDisabled();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void ClearMessageFields();
  void ChooseRecipient(const QString& recipient, bool explain);
  void Say(const QString& text);
  QStringList MessageLines() const;
  void SetMessageLines(const QStringList& lines);
  int FetchMessage(const QString& folder, const QString& name);
  int LoadMessageUsersFromLocal(QStringList& schools);

  MessageContext ctx_;
  frame::WindowState windowState_;
  bool userChange_ = false;
  bool placedOnce_ = false;  // centred over the start menu at its first opening
};

}  // namespace lx::start
