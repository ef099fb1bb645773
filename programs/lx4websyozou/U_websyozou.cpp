/*
 * Lets a user pick holdings lines still waiting to be sent, set their publication level and send
 * them to the web server. The constructor builds and wires the controls, then calls FormCreate,
 * which fills list_ from the pending file and the labels from the school settings. Handlers change
 * list_ first and redraw from it with ShowList, so a row of CLBdata has the same index in
 * list_.lines. Changes stay in memory until SaveList writes them. A startState above 0 closes the
 * window at its first activation, and closeEvent then starts the school settings program.
 */
#include "U_websyozou.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "windows/frame/ProgramWindow.h"
#include "frame/SchoolSettings.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "ui/ClickLabel.h"
#include "ui/FormEvents.h"
#include "ui/Hints.h"
#include "ui/MessageBox.h"
#include "weblookup/WebHoldingsUpload.h"
#include "weblookup/WebSyozou.h"
#include "weblookup/WebSyozouCollection.h"
#include "weblookup/WebSyozouPending.h"
#include "weblookup/WebSyozouStatus.h"
#include "ui/NamedControls.h"

namespace lx::websyozou {
namespace {

// closeEvent shows this text for startState 1, which stands for incomplete settings, and the next
// one for startState 2, a school number that cannot be used.
const QString kSettingsMissing =
    QStringLiteral("Web運用の設定データが見つかりません！\n｛学校設定｝メニューから「Web設定」を行って下さい。");
const QString kSchoolNumberRefused = QStringLiteral(
    "学校番号が1～999ではないため、Webに所蔵を記録できません！\n｛学校設定｝メニューで学校番号を確認して下さい。");

QPushButton* Button(const QString& caption, const QString& hint, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  if (!hint.isEmpty()) ui::SetHint(b, hint);
  return b;
}

// ReadUploadSchoolSettings takes the result as a flag and answers -1 when it is false, whatever
// values the session holds. A folder of that name counts as missing too.
bool SchoolFileThere() { return QFileInfo(platform::MapPath(frame::kSchoolSettingsPath)).isFile(); }

}  // namespace

// program is kept by reference and has to outlive the window. The order below matters: the widgets
// come first, then frame_, then the connections, and FormCreate last because it uses both the
// labels and frame_.
TMainForm::TMainForm(CWebSyozou& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kWebSyozouCaption);
  resize(900, 680);
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* main = new QVBoxLayout(central);

  auto* head = new QHBoxLayout;
  head->addWidget(new QLabel(QStringLiteral("所蔵情報をWebサーバーに送信します"), central));
  Lusername = new QLabel(central);
  head->addWidget(Lusername);
  head->addStretch();
  Lver = new ui::ClickLabel(QStringLiteral("バージョン情報"), central);
  Lver->setLinkStyle();
  head->addWidget(Lver);
  Lidhttp = new QLabel(QStringLiteral("◇"), central);
  head->addWidget(Lidhttp);
  main->addLayout(head);

  auto* body = new QHBoxLayout;
  main->addLayout(body, 1);
  auto* left = new QVBoxLayout;
  body->addLayout(left, 3);
  auto* status = new QHBoxLayout;
  status->addWidget(ui::Named(new QLabel(QStringLiteral("未送信のデータリスト："), central), "Label1"));
  Lfileexist = new QLabel(central);
  status->addWidget(Lfileexist, 1);
  left->addLayout(status);
  CLBdata = new QListWidget(central);
  // With wrapping on, top-to-bottom flow fills a column and then goes on in the next one, and
  // Adjust lays the columns out again when the window changes size.
  CLBdata->setFlow(QListView::TopToBottom);
  CLBdata->setWrapping(true);
  CLBdata->setResizeMode(QListView::Adjust);
  ui::SetHint(CLBdata, QStringLiteral("チェックボックスにチェックがついている項目に対して操作を行います。"));
  left->addWidget(CLBdata, 1);
  auto* listButtons = new QHBoxLayout;
  Ballkaizyo = Button(QStringLiteral("全て解除"), QString(), central);
  Baooset = Button(QStringLiteral("全て選択"), QString(), central);
  Bdelsel = Button(QStringLiteral("選択したデータを削除"),
                   QStringLiteral("選択下データをリストから削除します。(元データは削除されません。）"), central);
  Btouroku = Button(QStringLiteral("登　録"),
                    QStringLiteral("現在のリストのデータを、元データとして記録します。このボタンをクリックしなければ、変更した未送信データは保存されません。"),
                    central);
  for (QPushButton* b : {Ballkaizyo, Baooset, Bdelsel, Btouroku}) listButtons->addWidget(b);
  left->addLayout(listButtons);
  left->addWidget(ui::Named(new QLabel(QStringLiteral("リストの末尾のデータはWebへの公開レベルを意味します。"), central), "Label2"));
  // The legend of the level field: one label per level, then the note on the last digit, an ideographic
  // space apart.
  auto* legend = new QHBoxLayout;
  legend->setSpacing(central->fontMetrics().horizontalAdvance(QChar(u'　')));
  // The texts are plain char literals, hence the fromUtf8 in the loop. The names are what
  // findChild looks the labels up by.
  const struct {
    const char* name;
    const char* text;
  } kLegend[] = {{"Label3", "００＝公開解除"}, {"Label4", "１０＝表示"}, {"Label5", "２０＝閲覧"},
                 {"Label6", "３０＝貸出"}, {"Label7", "※末尾桁は未使用"}};
  for (const auto& l : kLegend) legend->addWidget(ui::Named(new QLabel(QString::fromUtf8(l.text), central), l.name));
  legend->addStretch();
  left->addLayout(legend);
  left->addWidget(ui::Named(new QLabel(
      QStringLiteral("公開レベルを変更する場合はリストのデータにチェックを付けてから次のボタンをクリックして下さい。"), central), "Label17"));
  auto* levels = new QHBoxLayout;
  Bdel = Button(QStringLiteral("公開解除"), QStringLiteral("Webサーバーの所蔵データを削除します。"), central);
  Bhyouzi = Button(QStringLiteral("表示"), QStringLiteral("所蔵の共有表示を、「表示」にします。閲覧・貸出は許可しません。"), central);
  Beturan = Button(QStringLiteral("閲覧"), QStringLiteral("所蔵の共有表示を、「閲覧」にします。貸出は許可しません。"), central);
  Bkasi = Button(QStringLiteral("貸出"), QStringLiteral("所蔵の共有表示を、「貸出」にします。貸出を許可します。"), central);
  for (QPushButton* b : {Bdel, Bhyouzi, Beturan, Bkasi}) levels->addWidget(b);
  left->addLayout(levels);

  auto* right = new QVBoxLayout;
  body->addLayout(right, 2);
  auto* web = new QGridLayout;
  web->addWidget(ui::Named(new QLabel(QStringLiteral("学校（館）番号："), central), "Label12"), 0, 0);
  Lschlnum = new QLabel(central);
  web->addWidget(Lschlnum, 0, 1);
  web->addWidget(ui::Named(new QLabel(QStringLiteral("ユーザーID："), central), "Label13"), 1, 0);
  Luserid = new QLabel(central);
  web->addWidget(Luserid, 1, 1);
  web->addWidget(ui::Named(new QLabel(QStringLiteral("サーバーアドレス："), central), "Label14"), 2, 0);
  Lurl = new QLabel(central);
  Lurl->setWordWrap(true);
  web->addWidget(Lurl, 2, 1);
  right->addLayout(web);
  Bwebtest = Button(QStringLiteral("接続テスト"), QStringLiteral("所蔵を記録するWebサーバーへの接続テストを行います。"), central);
  right->addWidget(Bwebtest);
  right->addWidget(ui::Named(new QLabel(QStringLiteral("転送するデータにチェックをつけて下さい。"), central), "Label15"));
  Lselnum = new QLabel(QStringLiteral("  0 件"), central);
  right->addWidget(Lselnum);
  BBsousin = Button(QStringLiteral("  送信実行"),
                    QStringLiteral("チェックをつけた所蔵データをWebサーバーに送信します。送信画面の説明をお読み下さい。"), central);
  right->addWidget(BBsousin);
  auto* check = new QHBoxLayout;
  check->addWidget(ui::Named(new QLabel(QStringLiteral("送信データを確認する："), central), "Label18"));
  CBchdata = new QCheckBox(central);
  ui::SetHint(CBchdata, QStringLiteral("送信後、未送信データを送信済みにする前に、送信したサーバーのデータを確認する。チェックを付けなければ、確認しません。"));
  check->addWidget(CBchdata);
  check->addStretch();
  right->addLayout(check);
  right->addWidget(ui::Named(new QLabel(
      QStringLiteral("範囲を指定して、任意の蔵書データの所蔵データを追加する場合は、次のボタンをクリックして下さい。"), central), "Label8"));
  Badd = Button(QStringLiteral("送信データを追加"), QString(), central);
  right->addWidget(Badd);

  SPadd = new QFrame(central);
  SPadd->setFrameShape(QFrame::Panel);
  ui::SetHint(SPadd, QStringLiteral("一度に送信できるデータ数は、最大１０００件です。"));
  auto* add = new QGridLayout(SPadd);
  add->addWidget(ui::Named(new QLabel(QStringLiteral("開始番号："), SPadd), "Label9"), 0, 0);
  Estart = new QLineEdit(SPadd);
  add->addWidget(Estart, 0, 1);
  add->addWidget(ui::Named(new QLabel(QStringLiteral("終了番号："), SPadd), "Label10"), 1, 0);
  Eend = new QLineEdit(SPadd);
  add->addWidget(Eend, 1, 1);
  CBkoukai = new QComboBox(SPadd);
  // The order of the entries carries meaning: BdataaddClick passes the index to WebLevelOfIndex,
  // so index 1 has to stay the entry for level 10. Index 3 is preselected.
  CBkoukai->addItems({QStringLiteral("0:公開解除"), QStringLiteral("1:表示"), QStringLiteral("2:閲覧"), QStringLiteral("3:貸出")});
  CBkoukai->setCurrentIndex(3);
  add->addWidget(CBkoukai, 2, 0, 1, 2);
  add->addWidget(ui::Named(new QLabel(QStringLiteral("指定した番号範囲の、有効な蔵書データのみを追加します。"), SPadd), "Label11"), 3, 0, 1, 2);
  Bdataadd = Button(QStringLiteral("追  加"), QString(), SPadd);
  SBclose = Button(QStringLiteral("閉じる"), QString(), SPadd);
  add->addWidget(Bdataadd, 4, 0);
  add->addWidget(SBclose, 4, 1);
  right->addWidget(SPadd);
  SPadd->hide();

  Panel2 = new QFrame(central);
  Panel2->setFrameShape(QFrame::Panel);
  auto* again = new QGridLayout(Panel2);
  // Both radio buttons have Panel2 as parent, which makes them exclude each other. BchagainClick
  // can therefore read RBall alone.
  RBall = new QRadioButton(QStringLiteral("全ての蔵書"), Panel2);
  RBmisousin = new QRadioButton(QStringLiteral("未送信の蔵書"), Panel2);
  RBmisousin->setChecked(true);
  again->addWidget(RBall, 0, 0);
  again->addWidget(RBmisousin, 0, 1);
  again->addWidget(ui::Named(new QLabel(QStringLiteral("公開レベルが未指定の場合の処理："), Panel2), "Label22"), 1, 0);
  CBmisitei = new QComboBox(Panel2);
  // BchagainClick cuts the level out of the text with left(2), so an entry has to begin with its
  // two digits.
  CBmisitei->addItems({QStringLiteral("00:公開解除"), QStringLiteral("10:表示"), QStringLiteral("20:閲覧"), QStringLiteral("30:貸出")});
  // Starting without a choice makes the user name a level: BchagainClick refuses to run while the
  // index is negative.
  CBmisitei->setCurrentIndex(-1);
  again->addWidget(CBmisitei, 1, 1);
  auto* range = new QHBoxLayout;
  range->addWidget(ui::Named(new QLabel(QStringLiteral("資料範囲："), Panel2), "Label19"));
  Estnum = new QLineEdit(Panel2);
  range->addWidget(Estnum);
  range->addWidget(ui::Named(new QLabel(QStringLiteral("から"), Panel2), "Label20"));
  Eednum = new QLineEdit(Panel2);
  range->addWidget(Eednum);
  range->addWidget(ui::Named(new QLabel(QStringLiteral("まで"), Panel2), "Label21"));
  Bnumreset = Button(QStringLiteral("ﾘｾｯﾄ"), QString(), Panel2);
  range->addWidget(Bnumreset);
  again->addLayout(range, 2, 0, 1, 2);
  Bchagain = Button(QStringLiteral("所蔵データの再抽出"), QString(), Panel2);
  again->addWidget(Bchagain, 3, 0, 1, 2);
  right->addWidget(Panel2);
  right->addStretch();
  BBclose = Button(QStringLiteral("閉じる"), QString(), central);
  right->addWidget(BBclose);
  // Called for its effect: QMainWindow creates the status bar on the first call.
  statusBar();

  // Reads the settings into a session and an UploadSchool of its own, because the result is needed
  // as an argument for the frame, before FormCreate fills program_.school. It is true when both
  // reads return 0; the values themselves are dropped.
  const bool buildCheck = [] {
    frame::Session probe;
    UploadSchool s;
    return frame::ReadSchoolSettings(probe) == 0 && ReadUploadSchoolSettings(probe.school, true, s) == 0;
  }();
  frame_ = new frame::ProgramFrame(this, program_.session, WebSyozouProgramInfo(buildCheck));
  frame_->AttachLabels(nullptr, nullptr, Lidhttp);
  connect(Lver, &ui::ClickLabel::clicked, frame_, &frame::ProgramFrame::N7Click);
  // A box ticked by the user arrives here, and its state is copied into list_ before the limit is
  // checked. Use item before CLBdataClick and not after it: that call may run ShowList, whose
  // clear() deletes the item.
  connect(CLBdata, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    const int row = CLBdata->row(item);
    if (row < 0 || row >= list_.lines.size()) return;
    list_.lines[row].ticked = item->checkState() == Qt::Checked;
    CLBdataClick();
  });
  connect(Ballkaizyo, &QPushButton::clicked, this, &TMainForm::BallkaizyoClick);
  connect(Baooset, &QPushButton::clicked, this, &TMainForm::BaoosetClick);
  connect(Bdelsel, &QPushButton::clicked, this, &TMainForm::BdelselClick);
  connect(Btouroku, &QPushButton::clicked, this, &TMainForm::BtourokuClick);
  connect(Bdel, &QPushButton::clicked, this, [this] { SetTickedWebLevel(QStringLiteral("00")); });
  connect(Bhyouzi, &QPushButton::clicked, this, [this] { SetTickedWebLevel(QStringLiteral("10")); });
  connect(Beturan, &QPushButton::clicked, this, [this] { SetTickedWebLevel(QStringLiteral("20")); });
  connect(Bkasi, &QPushButton::clicked, this, [this] { SetTickedWebLevel(QStringLiteral("30")); });
  connect(Bwebtest, &QPushButton::clicked, this, &TMainForm::BwebtestClick);
  connect(BBsousin, &QPushButton::clicked, this, &TMainForm::BBsousinClick);
  connect(Badd, &QPushButton::clicked, this, &TMainForm::BaddClick);
  connect(Bdataadd, &QPushButton::clicked, this, &TMainForm::BdataaddClick);
  connect(SBclose, &QPushButton::clicked, this, &TMainForm::SBcloseClick);
  connect(Bnumreset, &QPushButton::clicked, this, &TMainForm::BnumresetClick);
  connect(Bchagain, &QPushButton::clicked, this, &TMainForm::BchagainClick);
  connect(Estart, &QLineEdit::returnPressed, this, &TMainForm::EstartKeyEnter);
  connect(Eend, &QLineEdit::returnPressed, this, &TMainForm::EendKeyEnter);
  connect(Estnum, &QLineEdit::returnPressed, Eednum, [this] { Eednum->setFocus(); });
  connect(Eednum, &QLineEdit::returnPressed, Bchagain, [this] { Bchagain->setFocus(); });
  connect(BBclose, &QPushButton::clicked, this, &QWidget::close);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);

  // ShowList blocks the list's signals, so filling the list here does not run the itemChanged
  // handler connected above.
  FormCreate();
  LX_NAME_CONTROLS(Lusername, Lfileexist, CLBdata, Ballkaizyo, Baooset, Bdelsel, Btouroku, Bdel, Bhyouzi, Beturan,
                   Bkasi, Lschlnum, Luserid, Lurl, Bwebtest, Lselnum, BBsousin, CBchdata, Badd, SPadd, Estart, Eend,
                   CBkoukai, Bdataadd, SBclose, Panel2, RBall, RBmisousin, CBmisitei, Estnum, Eednum, Bnumreset,
                   Bchagain, Lver, Lidhttp, BBclose);
}

TMainForm::~TMainForm() = default;

// Brings the window to its starting state: frame, pending list, settings, labels. A failure is not
// reported here but noted in startState or answered with a queued close, since the constructor is
// still running.
void TMainForm::FormCreate() {
  CWebSyozou& p = program_;
  // The log settings, the start line and the launch record; the settings; the build check.
  const bool ended = !frame_->FormCreate();
  // Tells closeEvent that the frame's FormClose is due. It is taken back below when the frame's
  // FormCreate returned false.
  started_ = true;
  QStringList lines;
  if (weblookup::LoadPendingWebSyozou(lines) == 0) {
    list_.Assign(lines);
    // saved_ remembers the file as it was read. SavePendingWebSyozou gets it together with the new
    // lines, which lets it tell lines added to the file since then from lines deleted in the
    // window.
    saved_ = lines;
    ShowList();
    ShowStatus(PendingStatusText(int(lines.size())));
  } else {
    ShowStatus(PendingStatusText(0));
  }
  // The length TypedNumber works with in the add panel. The re-extraction panel uses a fixed 11
  // instead.
  p.cutLength = NumberCutLength();
  const int rc = ReadUploadSchoolSettings(p.session.school, SchoolFileThere(), p.school);
  Lusername->setText(p.school.schoolName);
  Lschlnum->setText(p.school.schoolNumber3);
  Luserid->setText(MaskedWebId(p.school.webId));
  Lurl->setText(p.school.baseAddress);
  // -1 becomes state 1 and another negative result state 2. A school number of 1234 gives -2 and
  // so state 2, the message about numbers from 1 to 999.
  if (rc < 0) p.startState = rc == -1 ? 1 : 2;
  if (ended) {
    started_ = false;
    // A zero timer puts the close off until the event loop runs, as the window is still under
    // construction.
    QTimer::singleShot(0, this, &QWidget::close);
  }
}

// Activation comes again whenever the window returns to the front, so activated_ lets the first
// one through and drops the rest. With startState set, the frame's own activation step is skipped
// and the close is queued until this event has been handled.
void TMainForm::FormActivate() {
  if (activated_) return;
  activated_ = true;
  if (program_.startState > 0) {
    QTimer::singleShot(0, this, &QWidget::close);
    return;
  }
  frame_->FormActivate();
}

// Ends the frame's run first, then deals with a refused start, then with unsaved changes. The
// event is accepted in the end, so answering No closes the window without writing the list.
void TMainForm::closeEvent(QCloseEvent* e) {
  // Clearing the flag before the call keeps FormClose from running twice if another close event
  // arrives.
  if (started_) {
    started_ = false;
    frame_->FormClose();
  }
  // The state is copied and reset before the message box opens, so a further close event does not
  // show the message or start the program again. With changed_ cleared, the question about saving
  // is left out on this path.
  if (program_.startState > 0) {
    const int state = program_.startState;
    program_.startState = 0;
    ui::ShowMessage(this, state == 1 ? kSettingsMissing : kSchoolNumberRefused);
    changed_ = false;
    if (program_.startInPlace) program_.startInPlace(QStringLiteral("lx4school.exe"), QStringLiteral("0"));
  }
  if (changed_ &&
      ui::AskYesNo(this, QStringLiteral("登録の確認"), QStringLiteral("現在のデータを登録しますか?")) == ui::Answer::Yes) {
    if (SaveList()) ui::ShowMessage(this, QStringLiteral("更新しました！"));
  }
  e->accept();
}

// Rebuilds the widget from list_. Signals are blocked because setCheckState would otherwise raise
// itemChanged for rows being filled in and write back into list_. Call it after a change to the
// lines or their number; the rows must match list_.lines for the itemChanged handler to find the
// right line.
void TMainForm::ShowList() {
  CLBdata->blockSignals(true);
  CLBdata->clear();
  for (const PendingLine& l : list_.lines) {
    auto* item = new QListWidgetItem(l.text, CLBdata);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(l.ticked ? Qt::Checked : Qt::Unchecked);
  }
  CLBdata->blockSignals(false);
}

void TMainForm::ShowCount() { Lselnum->setText(QString::number(list_.TickedCount()) + QStringLiteral(" 件")); }

void TMainForm::ShowStatus(const QString& text) { Lfileexist->setText(text); }

// Writes the list and takes in what was added to the file since saved_ was read. On failure it
// shows the path, leaves changed_ as it was and returns false, so callers can skip their success
// message.
bool TMainForm::SaveList() {
  QStringList lines = list_.Texts();
  // The save may extend lines, so the old size marks where the additions begin. With two lines in
  // the window and one queued in the file, had is 2, lines grows to 3, and index 2 is appended to
  // list_ unticked.
  const qsizetype had = lines.size();
  if (weblookup::SavePendingWebSyozou(saved_, lines) != 0) {
    ui::ShowMessage(this, QStringLiteral("未送信データのファイルを保存できませんでした！\n") +
                              QDir::toNativeSeparators(platform::MapPath(weblookup::kPendingWebSyozouFile)));
    return false;
  }
  // Lines a registration queued meanwhile join the list.
  for (qsizetype i = had; i < lines.size(); ++i) list_.lines.append({lines[i], false});
  if (lines.size() > had) ShowList();
  changed_ = false;
  return true;
}

// Runs after a box changes. ApplyTickLimit returns true when it had to untick something; the
// widget then no longer agrees with list_ and is redrawn before the message. With 101 ticked, the
// last ticked line loses its tick and the count shows 100.
void TMainForm::CLBdataClick() {
  if (list_.ApplyTickLimit()) {
    ShowList();
    ui::ShowMessage(this, QStringLiteral("一度に所蔵記録できるのは 100件 までです。"));
  }
  ShowCount();
}

void TMainForm::BallkaizyoClick() {
  list_.TickAll(false);
  ShowList();
  ShowCount();
}

// May tick more than 100 lines. ShowList raises no itemChanged, so the limit is not applied until
// the user next changes a box by hand.
void TMainForm::BaoosetClick() {
  list_.TickAll(true);
  ShowList();
  ShowCount();
}

// Removes the lines from memory; the pending file keeps them until SaveList runs, which is why the
// message points to the register button.
void TMainForm::BdelselClick() {
  const int n = list_.DeleteTicked();
  ShowList();
  ui::ShowMessage(this, QString::number(n) + QStringLiteral("件削除しました。\n＜登録＞をクリックすると削除が有効になります。"));
  changed_ = true;
  ShowCount();
}

void TMainForm::BtourokuClick() {
  if (!SaveList()) return;
  ui::ShowMessage(this, QStringLiteral("更新しました！"));
  ShowStatus(PendingStatusText(int(list_.lines.size())));
}

// SetTickedLevel rewrites lines of four fields and unticks them, so the count has to be refreshed
// as well. A line of three fields keeps both its text and its tick.
void TMainForm::SetTickedWebLevel(const QString& level) {
  list_.SetTickedLevel(level);
  ShowList();
  ShowCount();
  changed_ = true;
}

void TMainForm::BwebtestClick() {
  // The page name is joined on without a separator, so baseAddress has to end with a slash.
  if (program_.openAddress) program_.openAddress(program_.school.baseAddress + QStringLiteral("youkoso.html"));
}

// Writes the ticked lines to the upload file, opens the upload page, waits for the user and then
// settles the lines one by one. A line leaves the list once its slot is marked as registered. What
// was skipped, not confirmed or not marked stays pending.
void TMainForm::BBsousinClick() {
  const UploadSchool& s = program_.school;
  const QString address = weblookup::WebHoldingsUploadAddress(s.baseAddress, s.schoolNumber3, s.webId, s.group);
  const QStringList ticked = list_.TickedTexts();
  // The upload file holds the ticked lines only: an older one goes first.
  if (weblookup::WriteWebHoldingsListFile(s.schoolNumber3, ticked) != 0) {
    ui::ShowMessage(this, QStringLiteral("転送するデータはありません！"));
    return;
  }
  if (program_.openAddress) program_.openAddress(address);
  // The box holds this method up while the upload runs in the browser. The answers fetched below
  // would otherwise be read before the server has the new data.
  ui::ShowMessage(this, QStringLiteral("サーバーとの同期の為、Webページを閉じるまで\nこのメッセ-ジボックスを閉じないで下さい。"));
  int notRecorded = 0;
  // Goes from the end to the start because removeAt shifts the later lines down; the indexes still
  // to be visited stay valid.
  for (qsizetype i = list_.lines.size() - 1; i >= 0; --i) {
    PendingLine& l = list_.lines[i];
    const QStringList f = l.text.split(QLatin1Char(','));
    // Fields 0 to 3 are read below, so a line with fewer than four is passed over even when
    // ticked.
    if (!l.ticked || f.size() < 4) continue;
    // Confirmation is optional. With the box ticked, a failed fetch or an answer without this
    // school, number and level leaves the line pending; otherwise the line goes straight on to the
    // marking.
    if (CBchdata->isChecked()) {
      QString answer;
      if (weblookup::FetchWebSyozouText(weblookup::WebSyozouDataAddress(s.baseAddress, f[0], f[1]), answer) != 0 ||
          !weblookup::AnswerConfirmsLine(answer, s.scid(), f[2], f[3]))
        continue;
    }
    // A line whose mark could not be written stays in the list, ticked, for the next send.
    if (weblookup::MarkSlotWebRegistered(program_.session, l.text) != 0) {
      ++notRecorded;
      continue;
    }
    list_.lines.removeAt(i);
  }
  ShowList();
  ShowCount();
  ShowStatus(PendingStatusText(int(list_.lines.size())));
  // Comes after the slots have been marked, so that the file loses the lines that were settled. It
  // also clears changed_, and closing after a send asks nothing.
  SaveList();
  if (notRecorded > 0)
    ui::ShowMessage(this, QString::number(notRecorded) +
                              QStringLiteral(" 件の送信データを蔵書データに記録できませんでした。\n"
                                             "未送信のデータとしてリストに残しました。"));
}

void TMainForm::BaddClick() {
  SPadd->show();
  Estart->setFocus();
}

void TMainForm::EstartKeyEnter() { Eend->setFocus(); }

// Enter moves on to the add button when the range is usable: a start of 0 leads back to the start
// box, an end below the start keeps the focus on the end box.
void TMainForm::EendKeyEnter() {
  const int start = TypedNumber(Estart->text(), program_.cutLength);
  const int end = TypedNumber(Eend->text(), program_.cutLength);
  if (start == 0) Estart->setFocus();
  else if (end < start) Eend->setFocus();
  else Bdataadd->setFocus();
}

void TMainForm::BdataaddClick() {
  int start = TypedNumber(Estart->text(), program_.cutLength);
  int end = TypedNumber(Eend->text(), program_.cutLength);
  // A reversed range is accepted here: 200 to 1 becomes 1 to 200, and the boxes are rewritten to
  // show the range in use.
  if (end < start) std::swap(start, end);
  Estart->setText(QString::number(start));
  Eend->setText(QString::number(end));
  QList<int> tooLong;
  const QStringList lines = weblookup::HoldingsByRange(
      start, end, weblookup::WebLevelOfIndex(qMax(0, CBkoukai->currentIndex())), &tooLong);
  // The new lines go to the end unticked, so the number of ticked lines stays the same and
  // ShowCount is not needed.
  for (const QString& l : lines) list_.lines.append({l, false});
  ShowList();
  ShowStatus(PendingStatusText(int(list_.lines.size())));
  SPadd->hide();
  if (!tooLong.isEmpty()) ui::ShowMessage(this, weblookup::TooLongTitleIdText(tooLong));
}

void TMainForm::SBcloseClick() { SPadd->hide(); }

void TMainForm::BnumresetClick() {
  Estnum->clear();
  Eednum->clear();
  Estnum->setFocus();
}

// Replaces the whole list, unlike BdataaddClick, which appends to it. Both checks come before
// Assign, so a refused call leaves the present list alone.
void TMainForm::BchagainClick() {
  if (CBmisitei->currentIndex() < 0) {
    ui::ShowMessage(this, QStringLiteral("未指定の場合の公開レベルを指定して下さい。"));
    return;
  }
  const QString level = CBmisitei->currentText().left(2);
  const int start = TypedNumber(Estnum->text(), 11);
  const int end = TypedNumber(Eednum->text(), 11);
  // Two empty boxes give equal numbers and pass, while 5 to 2 is refused; nothing is swapped here.
  if (end < start) {
    ui::ShowMessage(this, QStringLiteral("範囲の指定が不正です！"));
    return;
  }
  QList<int> tooLong;
  // The first argument is true for the unsent materials and false for the complete stock. level is
  // used for materials without a publication level of their own.
  list_.Assign(weblookup::ReExtractHoldings(!RBall->isChecked(), start, end, level, &tooLong));
  ShowList();
  ShowCount();
  ShowStatus(QString::number(list_.lines.size()) + QStringLiteral(" 件のデータがあります。"));
  if (!tooLong.isEmpty()) ui::ShowMessage(this, weblookup::TooLongTitleIdText(tooLong));
}

}  // namespace lx::websyozou
