/*
 * Runs the message window: it lists users and received messages from a web service, shows a chosen
 * message, and sends, answers and deletes messages. FormCreate must run first, as it loads the
 * address, own number and group that later requests are built from; Open then calls FormActivate
 * before showing the dialog modally. Text comes in through ctx_.httpGet, while uploads and
 * deletions are done by opening a page address. Lsenduser doubles as state, holding the recipient
 * that BsendClick parses, and rcvfnm, rcvusername and replyMark carry the last opened message over
 * to a reply or a borrowing entry.
 */
#include "U_msg.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "U_msgbox.h"
#include "menus/MakerPages.h"
#include "menus/Messages.h"
#include "platform/Clock.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/ShellOpen.h"
#include "store/lending/KariukeFile.h"
#include "store/lending/LendingPaths.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/WindowPlace.h"

namespace lx::start {
namespace {

QLabel* Link(const QString& caption, QWidget* parent) {
  return new QLabel(QStringLiteral("<a href=\"#\">") + caption.toHtmlEscaped() + QStringLiteral("</a>"), parent);
}

// Used for sending, deleting and the manual. Nothing comes back to the caller, so a request made
// this way gives no result to check.
void OpenPage(const QString& address) { platform::ShellOpen(QStringLiteral("IExplore"), address); }

}  // namespace

TMsgDialog::TMsgDialog(MessageContext context, QWidget* parent) : QDialog(parent), ctx_(std::move(context)) {
  setWindowTitle(QStringLiteral("メッセージ"));
  resize(860, 560);
  auto* grid = new QGridLayout(this);
  auto* left = new QVBoxLayout;
  Lmyname = new QLabel(QStringLiteral("自館ユーザー名："), this);
  Lschnum = new QLabel(QStringLiteral("館番号（３桁）："), this);
  Lkaiinbangou = new QLabel(this);
  Lsvurl = new QLabel(QStringLiteral("ｻｰﾊﾞｰ："), this);
  for (QLabel* l : {Lmyname, Lschnum, Lkaiinbangou, Lsvurl}) left->addWidget(l);
  left->addWidget(new QLabel(QStringLiteral("ユーザーの一覧："), this));
  LBuser = new QListWidget(this);
  LBuser->setSortingEnabled(true);
  LBuser->setToolTip(QStringLiteral("送信先ユーザーを選んで下さい。"));
  left->addWidget(LBuser, 1);
  Lalluser = Link(QStringLiteral("全ユーザー宛(999999)"), this);
  Lalluser->setToolTip(QStringLiteral("全ユーザー宛の一斉送信を行う場合に選択します。"));
  Ltoqvn = Link(QStringLiteral("QVN宛(000000）"), this);
  Ltoqvn->setToolTip(QStringLiteral("ＱＶＮ宛にメッセージを送信する時に選択します。"));
  left->addWidget(Lalluser);
  left->addWidget(Ltoqvn);
  grid->addLayout(left, 0, 0);

  auto* middle = new QVBoxLayout;
  Lsenduser = new QLabel(this);
  Lrcvuser = new QLabel(this);
  auto* to = new QHBoxLayout;
  to->addWidget(new QLabel(QStringLiteral("送信先："), this));
  to->addWidget(Lsenduser, 1);
  to->addWidget(new QLabel(QStringLiteral("受信先："), this));
  to->addWidget(Lrcvuser, 1);
  middle->addLayout(to);
  Mmsg = new QPlainTextEdit(this);
  Mmsg->setToolTip(QStringLiteral("個々に送信するメッセージを入力して下さい。"));
  middle->addWidget(Mmsg, 1);
  Lsousinexp = new QLabel(QStringLiteral("メッセージを編集して＜送信＞をクリックして下さい。"), this);
  Lsousinexp->hide();
  middle->addWidget(Lsousinexp);
  auto* buttons = new QHBoxLayout;
  Bsend = new QPushButton(QStringLiteral("送信"), this);
  Bsend->setToolTip(QStringLiteral("指定したユーザーに、上記のメッセージを送信します。"));
  Lmclear = Link(QStringLiteral("表示消去"), this);
  Lmclear->setToolTip(QStringLiteral("メッセージ内容を消去します。(表示を消すだけです。)"));
  Bhensin = new QPushButton(QStringLiteral("返信する"), this);
  Bhensin->setToolTip(QStringLiteral("このメッセージに対する返信メッセージを作成します。"));
  Bkariuke = new QPushButton(QStringLiteral("借受登録"), this);
  for (QWidget* w : std::initializer_list<QWidget*>{Bsend, Lmclear, Bhensin, Bkariuke}) buttons->addWidget(w);
  buttons->addStretch();
  middle->addLayout(buttons);
  grid->addLayout(middle, 0, 1);

  auto* right = new QVBoxLayout;
  Bcheck = new QPushButton(QStringLiteral("受信確認"), this);
  Bcheck->setToolTip(QStringLiteral("自館に届いたメッセージの一覧を取得します。"));
  right->addWidget(Bcheck);
  right->addWidget(new QLabel(QStringLiteral("受信メッセージ一覧："), this));
  CLBitiran = new QListWidget(this);
  CLBitiran->setSortingEnabled(true);
  CLBitiran->setToolTip(QStringLiteral("クリックで内容表示"));
  right->addWidget(CLBitiran, 1);
  auto* checks = new QHBoxLayout;
  Bcheckall = new QPushButton(QStringLiteral("全て選択に"), this);
  Bcheckclear = new QPushButton(QStringLiteral("全て非選択に"), this);
  checks->addWidget(Bcheckall);
  checks->addWidget(Bcheckclear);
  right->addLayout(checks);
  Bdelmsg = new QPushButton(QStringLiteral("選択メッセージを削除"), this);
  Bmsgbox = new QPushButton(QStringLiteral("送受信箱を表示"), this);
  CBautocheck = new QCheckBox(QStringLiteral("メッセージを自動的に受信する"), this);
  Label15 = Link(QStringLiteral("メッセージ送信の手順"), this);
  for (QWidget* w : std::initializer_list<QWidget*>{Bdelmsg, Bmsgbox, CBautocheck, Label15}) right->addWidget(w);
  grid->addLayout(right, 0, 2);
  grid->setColumnStretch(1, 2);
  grid->setColumnStretch(2, 1);

  box = new TBoxDialog(this);

  connect(LBuser, &QListWidget::itemClicked, this, &TMsgDialog::LBuserClick);
  connect(Lalluser, &QLabel::linkActivated, this, &TMsgDialog::LalluserClick);
  connect(Ltoqvn, &QLabel::linkActivated, this, &TMsgDialog::LtoqvnClick);
  connect(Bsend, &QPushButton::clicked, this, &TMsgDialog::BsendClick);
  connect(Bcheck, &QPushButton::clicked, this, &TMsgDialog::BcheckClick);
  connect(CLBitiran, &QListWidget::itemClicked, this, &TMsgDialog::CLBitiranClick);
  connect(Bcheckall, &QPushButton::clicked, this, &TMsgDialog::BcheckallClick);
  connect(Bcheckclear, &QPushButton::clicked, this, &TMsgDialog::BcheckclearClick);
  connect(Bdelmsg, &QPushButton::clicked, this, &TMsgDialog::BdelmsgClick);
  connect(Lmclear, &QLabel::linkActivated, this, &TMsgDialog::LmclearClick);
  connect(Bhensin, &QPushButton::clicked, this, &TMsgDialog::BhensinClick);
  connect(Bkariuke, &QPushButton::clicked, this, &TMsgDialog::BkariukeClick);
  connect(Bmsgbox, &QPushButton::clicked, this, &TMsgDialog::BmsgboxClick);
  // toggled also fires when code sets the box, which is why FormCreate blocks signals and
  // CBautocheckClick waits for userChange_.
  connect(CBautocheck, &QCheckBox::toggled, this, &TMsgDialog::CBautocheckClick);
  connect(Label15, &QLabel::linkActivated, this, &TMsgDialog::Label15Click);
  LX_NAME_CONTROLS(Lmyname, Lschnum, Lkaiinbangou, Lsvurl, LBuser, Lsenduser, Lrcvuser, Mmsg, Lsousinexp, Bsend,
                   Bhensin, Bkariuke, Bcheck, CLBitiran, Bcheckall, Bcheckclear, Bdelmsg, Bmsgbox, CBautocheck);
  LX_NAME_CONTROLS(Lalluser, Lmclear, Ltoqvn, Label15);
}

void TMsgDialog::Say(const QString& text) { ui::ShowMessage(this, text); }

QStringList TMsgDialog::MessageLines() const {
  const QString t = Mmsg->toPlainText();
  // Splitting an empty text would give one empty line; returning an empty list instead lets
  // FetchMessage recognise a message without content.
  return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
}

void TMsgDialog::SetMessageLines(const QStringList& lines) { Mmsg->setPlainText(lines.join(QLatin1Char('\n'))); }

// Returns whether a web address is set. Without one the group, own number and base address are not
// filled in, yet the options, the borrowing number, the box and the window state are still loaded.
bool TMsgDialog::FormCreate() {
  const menus::StartSchoolValues& school = ctx_.state->school;
  const bool address = school.webAddressPresent && !school.webAddress.isEmpty();
  if (address) {
    groupMode = school.groupPresent && !school.group.isEmpty();
    Lschnum->setText(QStringLiteral("館番号（３桁）：") + school.schoolNumberText);
    Lmyname->setText(QStringLiteral("自館ユーザー名：") + school.schoolName);
    sendusername = school.schoolName;
    baseAddress = school.webAddress;
    Lsvurl->setText(QStringLiteral("ｻｰﾊﾞｰ：") + baseAddress);
    if (groupMode) group = school.group;
    ownNumber = menus::SixDigits(school.messageUserNumber);
    Lkaiinbangou->setText(ownNumber);
  }
  {
    const QSignalBlocker block(CBautocheck);
    CBautocheck->setChecked(menus::LoadMessageOptions());
  }
  // The blocked signal started nothing, so a box that is already on has to start the watcher here.
  if (CBautocheck->isChecked() && ctx_.startWatcher) ctx_.startWatcher();
  LoadKariukeList();
  box->FormCreate();
  windowState_.name = QStringLiteral("lxz_start2");
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize desktop = screen ? screen->size() : QSize(1920, 1080);
  frame::LoadWindowState(windowState_, frame::Bounds{width(), height(), x(), y()}, desktop.width(), desktop.height());
  return address;
}

void TMsgDialog::ClearMessageFields() {
  Mmsg->clear();
  Lsenduser->clear();
  Lrcvuser->clear();
}

// Brings the window to its starting state and sees to the user list. With useWebGroupFile at 0
// only the local file is used; otherwise, in group mode, the server is asked first and the local
// file fills in if the list stays empty. Without a group the list is disabled and Ltoqvn remains
// as the recipient to choose.
void TMsgDialog::FormActivate() {
  ClearMessageFields();
  Bsend->setEnabled(false);
  Bdelmsg->setEnabled(false);
  Bhensin->hide();
  Bkariuke->hide();
  userChange_ = true;
  if (ctx_.rememberWindows && ctx_.rememberWindows() && windowState_.applyPending) {
    const frame::Bounds b = frame::ApplyWindowState(windowState_, frame::Bounds{width(), height(), x(), y()});
    resize(b.width, b.height);
    move(b.left, b.top);
  }
  // FormActivate runs before exec, so the reject call alone would not keep the window away; Open
  // tests groupFileMissing for that.
  auto groupFileMissingClose = [this] {
    Say(QStringLiteral("ユーザーグループファイルが見つかりません!"));
    groupMode = false;
    groupFileMissing = true;
    emit messageCommandDisabled();
    reject();
  };
  QStringList schools;
  for (int i = 0; i < LBuser->count(); ++i) schools.append(LBuser->item(i)->text());
  if (ctx_.state->school.useWebGroupFile == QLatin1String("0")) {
    if (LoadMessageUsersFromLocal(schools) < 0) groupFileMissingClose();
    return;
  }
  if (groupMode) {
    Lmyname->setText(QStringLiteral("自館ユーザー名：") + ctx_.userLabel);
    if (!baseAddress.isEmpty() && !group.isEmpty()) LoadMessageUsers(group);
    schools.clear();
    for (int i = 0; i < LBuser->count(); ++i) schools.append(LBuser->item(i)->text());
    if (LoadMessageUsersFromLocal(schools) < 0) groupFileMissingClose();
    return;
  }
  LBuser->setEnabled(false);
  Lalluser->hide();
}

// Returns 0 without reading when schools has entries, and -1 when the file cannot be loaded,
// leaving LBuser as it was. The group set in FormCreate is preferred; if it is empty, the value in
// the school settings is used.
int TMsgDialog::LoadMessageUsersFromLocal(QStringList& schools) {
  if (!schools.isEmpty()) return 0;
  if (menus::LoadLocalGroupFile(group.isEmpty() ? ctx_.state->school.group : group, schools) < 0) return -1;
  LBuser->clear();
  LBuser->addItems(schools);
  return 0;
}

// The list is emptied before the request, so a failed fetch leaves it empty, and that is what
// makes FormActivate turn to the local file; it does not look at the return value.
int TMsgDialog::LoadMessageUsers(const QString& groupName) {
  LBuser->clear();
  QString text;
  if (menus::FetchMessageServiceText(ctx_.httpGet, menus::SchoolListAddress(baseAddress, groupName), text) == 0)
    for (const QString& line : platform::SplitLines(text))
      if (!line.trimmed().isEmpty()) LBuser->addItem(line);
  return LBuser->count() > 0 ? 0 : -1;
}

void TMsgDialog::Open() {
  // It stands over the start menu before its activation, whose messages are centred over it; a place the
  // person gave it later is kept.
  if (!placedOnce_) ui::CenterOver(this, parentWidget());
  placedOnce_ = true;
  // Comes after the centring, because FormActivate may move the window to its remembered place.
  FormActivate();
  if (!groupFileMissing) exec();
}

bool TMsgDialog::FormCloseQuery() {
  if (ctx_.rememberWindows && ctx_.rememberWindows())
    frame::SaveWindowState(windowState_, frame::Bounds{width(), height(), x(), y()}, true);
  return true;
}

void TMsgDialog::closeEvent(QCloseEvent* event) {
  FormCloseQuery();
  QDialog::closeEvent(event);
}

void TMsgDialog::ChooseRecipient(const QString& recipient, bool explain) {
  // Has to come first: it empties Lsenduser too and would wipe out the recipient set below.
  ClearMessageFields();
  Bhensin->hide();
  Bsend->setEnabled(true);
  Lsenduser->setText(recipient);
  if (explain) Lsousinexp->show();  // the maker as recipient leaves the note as it was
  Bdelmsg->setEnabled(false);
  Mmsg->setFocus();
}

void TMsgDialog::LBuserClick() {
  if (QListWidgetItem* item = LBuser->currentItem()) ChooseRecipient(item->text(), true);
}
void TMsgDialog::LalluserClick() { ChooseRecipient(QStringLiteral("999999,全ユーザー"), true); }
void TMsgDialog::LtoqvnClick() { ChooseRecipient(QStringLiteral("000000,QVN宛"), false); }

void TMsgDialog::BsendClick() {
  // The recipient has the form number,name. From 999999,全ユーザー the field 999999 is taken; 000000 is
  // read as 0 and goes through SixDigits again. Zero must pass, so only negative numbers and empty
  // results are refused.
  const QStringList f = platform::SplitCommaText(Lsenduser->text());
  const QString recipient = f.isEmpty() ? QString() : menus::SixDigits(QString::number(platform::FieldInt(f[0])));
  if (f.isEmpty() || platform::FieldInt(f[0]) < 0 || recipient.isEmpty()) {
    Say(QStringLiteral("ユーザーデータが不正です！"));
    return;
  }
  if (ownNumber.isEmpty()) {
    Say(QStringLiteral("自館のメッセージ用ユーザー番号が設定されていません！\n｛学校設定｝で設定して下さい。"));
    return;
  }
  QString stamp = menus::MakeMessageTimeStamp(platform::Now());
  if (replyMark) {
    // The suffix makes the name end in A.txt, which CLBitiranClick takes as the sign to offer
    // Bkariuke. With own number 001234 and S for the time stamp, the file is 001234msgSA.txt. The
    // mark is used up by one message.
    stamp += QLatin1Char('A');
    replyMark = false;
  }
  const QString name = ownNumber + QStringLiteral("msg") + stamp + QStringLiteral(".txt");
  const QString temp = menus::kWebTmpFolder + QLatin1Char('\\') + name;
  // Removes a leftover of the same name, so the existence check below finds only what
  // SaveMessageFile has just written.
  QFile::remove(platform::MapPath(temp));
  if (menus::SaveMessageFile(temp, MessageLines()) != 0) {
    Say(QStringLiteral("仮ファイルを作成できませんでした！"));
    return;
  }
  if (QFileInfo::exists(platform::MapPath(temp))) {
    OpenPage(menus::UploadAddress(baseAddress, recipient, ownNumber, stamp));
    menus::SaveMessageFile(menus::kSentBox + QLatin1Char('\\') + name, MessageLines());
  } else {
    Say(QStringLiteral("転送するデータはありません！"));
  }
  Mmsg->clear();
  Lsenduser->clear();
  Lsousinexp->hide();
  Bsend->setEnabled(false);
}

// Adds one folder's messages to the list. Returns 0 on success, the fetch's own code on failure
// and 9 when web access is not permitted. Only a call with allUsers false empties the list, so the
// own folder has to be read first.
int TMsgDialog::ListMessages(const QString& folder, bool allUsers) {
  if (!ctx_.state->system.MakerWebPermitted()) return 9;
  if (!allUsers) CLBitiran->clear();
  QString text;
  const int r = menus::FetchMessageServiceText(ctx_.httpGet, menus::ListingAddress(baseAddress, folder), text);
  if (r != 0) return r;
  QStringList schools;
  for (int i = 0; i < LBuser->count(); ++i) schools.append(LBuser->item(i)->text());
  for (const QString& entry : menus::ParseMessageListing(text, allUsers, schools)) {
    auto* item = new QListWidgetItem(entry);
    // Without ItemIsUserCheckable Qt does not change the mark on a click; CLBitiranClick does, and
    // with the flag a click on the box itself would switch it twice.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setCheckState(Qt::Unchecked);
    CLBitiran->addItem(item);
  }
  return 0;
}

void TMsgDialog::BcheckClick() {
  Lsenduser->clear();
  Lrcvuser->clear();
  Bsend->setEnabled(false);
  int r = ListMessages(ownNumber, false);
  if (r == 0) r = ListMessages(menus::kAllUsersFolder, true);
  if (r != 0 && r != 9) Say(menus::MessageFetchFailureText(r));
}

int TMsgDialog::FetchMessage(const QString& folder, const QString& name) {
  Mmsg->clear();
  QString text;
  const int r = menus::FetchMessageServiceText(ctx_.httpGet, menus::MessageAddress(baseAddress, folder, name), text);
  if (r != 0) return r;
  SetMessageLines(platform::SplitLines(text));
  // -2 tells the caller that the fetch worked but brought no text.
  return MessageLines().isEmpty() ? -2 : 0;
}

// Opens the clicked message or, if its row was checked already, unchecks it and clears the view.
// The mark set here is also what BdelmsgClick goes by, so an opened message counts as selected for
// deletion.
void TMsgDialog::CLBitiranClick(QListWidgetItem* item) {
  if (!item) return;
  if (item->checkState() == Qt::Checked) {
    item->setCheckState(Qt::Unchecked);
    Mmsg->clear();
    Lrcvuser->clear();
    Bhensin->hide();
    return;
  }
  item->setCheckState(Qt::Checked);
  Bkariuke->hide();
  Lsousinexp->hide();
  replyMark = false;
  Lsenduser->clear();
  const QStringList f = platform::SplitCommaText(item->text());
  if (f.size() <= 4) {
    Say(QStringLiteral("選択したデータが不正です！"));
    return;
  }
  rcvusername = f[1];
  // Number before name, the form BsendClick expects: an entry with f[1] = A校 and f[2] = 001234
  // gives 001234,A校. BhensinClick puts this into Lsenduser and SendKariukeRequest splits it again.
  rcvfnm = f[2] + QLatin1Char(',') + f[1];
  Lrcvuser->setText(rcvfnm);
  const QString name = f[4];
  const bool all = f[3].contains(QStringLiteral("全"));
  // Both parts come from the server's listing and go into a local file name, so they have to pass
  // before the fetch and the copy.
  if (!menus::IsSafeMessageName(name) || !menus::IsSafeMessageName(f[2])) {
    Say(QStringLiteral("選択したデータが不正です！"));
    return;
  }
  const int r = FetchMessage(all ? menus::kAllUsersFolder : ownNumber, name);
  int saved = -1;
  if (r == 0) {
    const QString copy = (all ? QStringLiteral("全_") : QString()) + f[2] + QLatin1Char('_') + name;
    saved = menus::SaveMessageFile(menus::kReceivedBox + QLatin1Char('\\') + copy, MessageLines());
  }
  if (!all) {
    if (name.contains(QLatin1String("A.txt"))) Bkariuke->show();
    if (name.contains(QLatin1String("Q.txt"))) replyMark = true;
  }
  // A click offers answering and deleting only when the message was read and its local copy
  // written.
  if (r == 0 && saved == 0) {
    Bhensin->show();
    Bdelmsg->setEnabled(true);
  } else if (r < 0 && r != -2) {
    Say(menus::MessageFetchFailureText(r));
  } else {
    Say(QStringLiteral("表示できませんでした"));
  }
}

void TMsgDialog::BcheckallClick() {
  for (int i = 0; i < CLBitiran->count(); ++i) CLBitiran->item(i)->setCheckState(Qt::Checked);
  Bdelmsg->setEnabled(CLBitiran->count() > 0);
}

void TMsgDialog::BcheckclearClick() {
  for (int i = 0; i < CLBitiran->count(); ++i) CLBitiran->item(i)->setCheckState(Qt::Unchecked);
  Bdelmsg->setEnabled(false);
}

void TMsgDialog::BdelmsgClick() {
  // Runs from the end because takeItem moves the later rows up: with rows 1 and 2 checked, a
  // forward loop would skip the old row 2 after removing row 1.
  for (int i = CLBitiran->count() - 1; i >= 0; --i) {
    QListWidgetItem* item = CLBitiran->item(i);
    if (item->checkState() != Qt::Checked) continue;
    const QStringList f = platform::SplitCommaText(item->text());
    if (f.size() <= 4) continue;
    if (f[3] == QLatin1String("全体連絡")) {
      // A message to all users is deleted on the server only by its sender, recognised by f[2];
      // for others just the row disappears here.
      if (f[2] == ownNumber) OpenPage(menus::DeleteAddress(baseAddress, menus::kAllUsersFolder, f[4]));
    } else {
      OpenPage(menus::DeleteAddress(baseAddress, ownNumber, f[4]));
    }
    delete CLBitiran->takeItem(i);
  }
  Bdelmsg->setEnabled(false);
}

void TMsgDialog::LmclearClick() {
  Mmsg->clear();
  Lrcvuser->clear();
  Lsenduser->clear();
  Bhensin->hide();
}

void TMsgDialog::BhensinClick() {
  Lrcvuser->clear();
  // replyMark is only read here; it stays set until BsendClick turns it into the A suffix.
  SetMessageLines(menus::ReplyLines(MessageLines(), replyMark, sendusername, rcvusername));
  Lsenduser->setText(rcvfnm);
  Lsousinexp->show();
  Bhensin->hide();
  Bsend->setEnabled(true);
}

void TMsgDialog::BkariukeClick() {
  // Hidden at once, so that another click cannot enter the same request again; only the busy case
  // -999 brings it back for a new try.
  Bkariuke->hide();
  if (ctx_.session->readOnly) {
    Say(QStringLiteral("LXBASEデータドライブが書き込み禁止の為\nこの機能を実行することはできません！"));
    return;
  }
  const int n = SendKariukeRequest();
  if (n == -999) {
    Say(QStringLiteral("他の端末で借受データを更新中です。\nしばらくしてから、もう一度＜借受登録＞を実行して下さい。"));
    Bkariuke->show();
    return;
  }
  if (n == -1) {
    Say(QStringLiteral("借受データの受入番号に空きがありません！\n｛相互貸借｝で不要なデータを削除して下さい。"));
    return;
  }
  if (n < 0) {
    Say(QStringLiteral("借受データを保存できませんでした！"));
    return;
  }
  if (ctx_.startSougo) ctx_.startSougo();
}

int TMsgDialog::LoadKariukeList() {
  const int n = store::lending::NextKariukeNumber(store::lending::CheckKasiDirIdou() == 1);
  nextKariuke = n > 0 ? n : 1;
  return n;
}

// Builds the entry from the labelled lines of the shown text and from rcvfnm, so the message must
// still be in Mmsg. The result is passed on for BkariukeClick to explain.
int TMsgDialog::SendKariukeRequest() {
  const QStringList message = MessageLines();
  const QStringList partner = platform::SplitCommaText(rcvfnm);
  store::lending::KariukeRequest r;
  r.date = ctx_.state->startDate;
  r.title = menus::TextAfterLabel(message, QStringLiteral("対象資料："));
  r.classNumber = menus::TextAfterLabel(message, QStringLiteral("分類番号："));
  r.materialNumber = menus::TextAfterLabel(message, QStringLiteral("登録番号："));
  r.nationalNumber = menus::TextAfterLabel(message, QStringLiteral("全国書誌："));
  // value() returns an empty string for a missing field, where an index would be out of range.
  r.schoolNumber = partner.value(0);
  r.schoolName = partner.value(1);
  const int n = store::lending::AddKariukeEntry(*ctx_.session, store::lending::CheckKasiDirIdou() == 1, r);
  if (n > 0) LoadKariukeList();
  return n;
}

void TMsgDialog::BmsgboxClick() { box->Open(); }

void TMsgDialog::CBautocheckClick(bool checked) {
  // FormActivate sets the flag, so nothing is saved from here until the first opening. Unchecking
  // the box only saves the option.
  if (!userChange_) return;
  menus::SaveMessageOptions(checked);
  if (checked && ctx_.startWatcher) ctx_.startWatcher();
}

void TMsgDialog::Label15Click() { OpenPage(menus::ManualAddress(QStringLiteral("websvsendfile.pdf"))); }

}  // namespace lx::start
