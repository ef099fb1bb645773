/*
 * Shows the web operation settings held in CSchool, lets the user try the server, and saves them
 * as codes 11 to 14. FormActivate copies the program's values into the widgets; BtourokuClick
 * checks them, puts them in the school table, copies them back to the program and saves. The two
 * test buttons work on the address as typed, so a server can be tried before it is saved.
 * SetTiming keeps the check box, the frame and the three radio buttons consistent with each other.
 */
#include "U_web.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "menus/WebBuildList.h"
#include "platform/ShellOpen.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::school {
namespace {
// Size comes first, then position, unlike QRect. In Qt, width and height leave out the window
// frame while x and y include it, which matches resize and move in FormActivate.
frame::Bounds BoundsOf(const QWidget* w) { return frame::Bounds{w->width(), w->height(), w->x(), w->y()}; }
}  // namespace

// Each address ends in a slash because BtestClick appends a page name directly.
QStringList PresetServers() {
  const QString base = menus::MakerWebBase();
  return {base + QStringLiteral("lxgroup1/"), base + QStringLiteral("lxgroup2/"), base + QStringLiteral("lxgroup3/")};
}

TWebDialog::TWebDialog(CSchool& program, QWidget* parent) : QDialog(parent), program_(program) {
  setWindowTitle(QStringLiteral("LXBASE V4・Web運用設定"));
  resize(620, 520);
  auto* v = new QVBoxLayout(this);
  auto* head = new QFormLayout;
  Lschoolnum = new QLabel(this);
  Lschoolname = new QLabel(this);
  head->addRow(QStringLiteral("学校番号："), Lschoolnum);
  head->addRow(QStringLiteral("学校名："), Lschoolname);
  v->addLayout(head);
  v->addWidget(new QLabel(QStringLiteral("11.Web運用："), this));
  CBweb = new QCheckBox(QStringLiteral("Web運用を行う"), this);
  v->addWidget(CBweb);
  Pweb = new QFrame(this);
  auto* pw = new QHBoxLayout(Pweb);
  RBreal = new QRadioButton(QStringLiteral("リアルタイム送信"), Pweb);
  RBauto = new QRadioButton(QStringLiteral("自動一括送信"), Pweb);
  RBmanual = new QRadioButton(QStringLiteral("手動一括送信"), Pweb);
  pw->addWidget(RBreal);
  pw->addWidget(RBauto);
  pw->addWidget(RBmanual);
  // Disabling the frame also disables the radio buttons inside it.
  Pweb->setEnabled(false);
  v->addWidget(Pweb);
  auto* fields = new QFormLayout;
  Egroupname = new QLineEdit(this);
  Euserid = new QLineEdit(this);
  Euserid->setEchoMode(QLineEdit::Password);
  CBserver = new QComboBox(this);
  // The blank entry at index 0 means no preset is chosen; CBserverClick ignores it and leaves the
  // typed address alone.
  CBserver->addItem(QString());
  CBserver->addItems(PresetServers());
  Eurl = new QLineEdit(this);
  fields->addRow(QStringLiteral("14.学校グループ名："), Egroupname);
  fields->addRow(QStringLiteral("12.識別ID："), Euserid);
  fields->addRow(QStringLiteral("接続サーバー："), CBserver);
  fields->addRow(QStringLiteral("13.接続URL："), Eurl);
  v->addLayout(fields);
  v->addWidget(new QLabel(QStringLiteral("※接続URLと学校グループ名は、Web運用を行わない場合でも、相互貸借に必要です。"), this));
  auto* tests = new QHBoxLayout;
  Btest = new QPushButton(QStringLiteral("接続テスト"), this);
  BBmsgtest = new QPushButton(QStringLiteral("交信テスト"), this);
  tests->addWidget(Btest);
  tests->addWidget(BBmsgtest);
  tests->addStretch();
  v->addLayout(tests);
  Mmsg = new QPlainTextEdit(QStringLiteral("交信結果"), this);
  v->addWidget(Mmsg, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  Btouroku = new QPushButton(QStringLiteral("　登　録　"), this);
  Bclose = new QPushButton(QStringLiteral("閉じる"), this);
  buttons->addWidget(Btouroku);
  buttons->addWidget(Bclose);
  v->addLayout(buttons);

  // clicked and activated fire on user action only, so the setChecked calls in SetTiming do not
  // come back into CBwebClick.
  connect(CBweb, &QCheckBox::clicked, this, &TWebDialog::CBwebClick);
  connect(CBserver, &QComboBox::activated, this, &TWebDialog::CBserverClick);
  connect(Egroupname, &QLineEdit::returnPressed, Euserid, [this] { Euserid->setFocus(); });
  connect(Btest, &QPushButton::clicked, this, &TWebDialog::BtestClick);
  connect(BBmsgtest, &QPushButton::clicked, this, &TWebDialog::BBmsgtestClick);
  connect(Btouroku, &QPushButton::clicked, this, [this] { BtourokuClick(); });
  connect(Bclose, &QPushButton::clicked, this, &QDialog::reject);

  windowState.name = QStringLiteral("lxz_school_3");
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen, a 1920 by 1080 desktop is assumed.
  const QSize desktop = screen ? screen->size() : QSize(1920, 1080);
  frame::LoadWindowState(windowState, BoundsOf(this), desktop.width(), desktop.height());
  LX_NAME_CONTROLS(Lschoolnum, Lschoolname, CBweb, Pweb, RBreal, RBauto, RBmanual, Egroupname, Euserid, CBserver,
                   Eurl, Btest, BBmsgtest, Mmsg, Btouroku, Bclose);
}

// A mode outside 1 to 3 means no web operation: the box is unticked, the frame disabled and all
// three buttons cleared.
void TWebDialog::SetTiming(int mode) {
  CBweb->setChecked(mode >= 1 && mode <= 3);
  Pweb->setEnabled(CBweb->isChecked());
  // Qt does not let the checked button of an exclusive group be unchecked, so mode 0 could not
  // clear the last choice. Exclusivity is lifted for the three calls and then restored.
  for (QRadioButton* r : {RBreal, RBauto, RBmanual}) r->setAutoExclusive(false);
  RBreal->setChecked(mode == 1);
  RBauto->setChecked(mode == 2);
  RBmanual->setChecked(mode == 3);
  for (QRadioButton* r : {RBreal, RBauto, RBmanual}) r->setAutoExclusive(true);
}

void TWebDialog::FormActivate() {
  if (ownSchool) {
    const auto [number, name] = ownSchool();
    Lschoolnum->setText(number);
    Lschoolname->setText(name);
  }
  const QString& mode = program_.webMode;
  // The match is exact, so an empty value or a stored "4" gives mode 0 and shows web operation as
  // off.
  SetTiming(mode == QLatin1String("1") ? 1 : mode == QLatin1String("2") ? 2 : mode == QLatin1String("3") ? 3 : 0);
  Euserid->setText(program_.webId);
  Eurl->setText(program_.serverAddress);
  Egroupname->setText(program_.groupName);
  // Calling an empty std::function throws, so the hook is tested before use; without it the window
  // keeps its current bounds.
  if (remembering && remembering()) {
    const frame::Bounds b = frame::ApplyWindowState(windowState, BoundsOf(this));
    resize(b.width, b.height);
    move(b.left, b.top);
  }
}

void TWebDialog::FormClose() {
  if (remembering && remembering()) frame::SaveWindowState(windowState, BoundsOf(this), true);
}

// The box already has its new state when clicked arrives. Ticking it starts at real time, whatever
// timing was chosen before.
void TWebDialog::CBwebClick() { SetTiming(CBweb->isChecked() ? 1 : 0); }

void TWebDialog::CBserverClick() {
  if (CBserver->currentIndex() > 0) Eurl->setText(CBserver->currentText());
}

// Plain joining: an address ending in /svc/ opens /svc/youkoso.html, so the typed address needs
// its final slash.
void TWebDialog::BtestClick() { platform::OpenAddress(Eurl->text() + QStringLiteral("youkoso.html")); }

void TWebDialog::BBmsgtestClick() {
  QStringList lines;
  FetchMessageFolder(program_, Eurl->text(), lines);
  for (const QString& line : lines) {
    // A substring match, so other text on the line does no harm. An empty listing or an error page
    // without the file name falls through to the no-message box.
    if (!line.contains(kMessageTestFile)) continue;
    Mmsg->clear();
    QStringList message;
    FetchMessageFile(program_, Eurl->text(), QStringLiteral("1000"), kMessageTestFile, message);
    Mmsg->setPlainText(message.join(QLatin1Char('\n')));
    ui::ShowMessage(this, QStringLiteral("通信の確認ができました。"));
    return;
  }
  ui::ShowMessage(this, QStringLiteral("QVNからのメッセージはありません!"));
}

// The group name, identifier and address are checked in that order, and each is put in the table
// once it passes. The program's own fields change only after all three pass.
int TWebDialog::BtourokuClick() {
  SchoolTable& t = program_.table;
  const bool on = CBweb->isChecked();
  // Real time is the fallback when neither other button is checked. Ticked with RBmanual gives
  // "3"; unticked gives "0" whatever the buttons show.
  t.Set(11, !on ? QStringLiteral("0") : RBauto->isChecked() ? QStringLiteral("2")
                                      : RBmanual->isChecked() ? QStringLiteral("3") : QStringLiteral("1"));
  // Cleaned before the test, so the emptiness check sees the value that would be stored.
  const QString group = CleanSettingValue(Egroupname->text());
  // Empty fields are refused only while web operation is on. With it off the empty value goes
  // through, and the saved file then has no line for that code.
  if (on && group.isEmpty()) {
    ui::ShowMessage(this, QStringLiteral("学校グループ名を設定して下さい。"));
    Egroupname->setFocus();
    return 1;
  }
  t.Set(14, group);
  const QString id = CleanSettingValue(Euserid->text());
  if (on && id.isEmpty()) {
    ui::ShowMessage(this, QStringLiteral("識別IDを設定して下さい。"));
    return 1;
  }
  t.Set(12, id);
  const QString url = CleanSettingValue(Eurl->text());
  if (on && url.isEmpty()) {
    ui::ShowMessage(this, QStringLiteral("接続サーバーのアドレスを設定して下さい。"));
    return 1;
  }
  t.Set(13, url);
  // Read back from the table rather than the widgets, so the program holds the values as the table
  // gives them.
  program_.webMode = t.Value(11);
  program_.webId = t.Value(12);
  program_.serverAddress = t.Value(13);
  program_.groupName = t.Value(14);
  const int rc = SaveSchoolSettings(program_, true);
  if (rc != 0) {
    // -3 is the lock held by another terminal; other failures share one general text. The dialog
    // stays open in both cases, so the entries can be saved again.
    ui::ShowMessage(this, rc == -3 ? kLockRefusedText : kSaveFailedText);
    return rc;
  }
  accept();
  return 0;
}

}  // namespace lx::school
