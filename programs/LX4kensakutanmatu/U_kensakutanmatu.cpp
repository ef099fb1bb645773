/*
 * Builds the title screen and its settings panel, runs the start-up steps and starts the program
 * behind each menu button. Two copies of the settings drive the drawing: panel edits go into
 * panel_ and show in the previews, while the title screen is drawn from applied_.
 * ApplySearchTerminalSettings is the step that carries panel_ over to the screen, and both the
 * save and the apply button go through it. The constructor must create the widgets and take the
 * design fonts before it calls FormCreate, which loads the settings and draws over them. Texts are
 * numbered 0 to 4 and buttons 0 to 5 throughout.
 */
#include "U_kensakutanmatu.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "frame/KidouRecord.h"
#include "frame/OpLog.h"
#include "frame/ReadonlyCheck.h"
#include "frame/SchoolSettings.h"
#include "frame/SystemSettings.h"
#include "frame/TanmatuSettings.h"
#include "menus/MakerPages.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Launch.h"
#include "platform/Paths.h"
#include "platform/ShellOpen.h"
#include "ui/FontColourDialogs.h"
#include "ui/BackgroundPicture.h"
#include "ui/ClickLabel.h"
#include "ui/FileDialog.h"
#include "ui/FormEvents.h"
#include "ui/MessageBox.h"
#include "ui/WindowPlace.h"
#include "ui/NamedControls.h"

namespace lx::kensakutanmatu {
namespace {

// Detail text for log entries that have nothing further to report.
const QString kNoDetail = QStringLiteral("－");

void SetBackground(QWidget* w, const QColor& c) {
  // Without this a plain child widget lets its parent show through, and the Window colour set
  // below would not be seen.
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  w->setPalette(p);
}

// A text drawn highlighted (on the highlight colour) or transparent, in its colour.
void DrawText(QLabel* l, const QFont& font, const QColor& colour, bool highlighted, const QColor& highlight) {
  l->setFont(font);
  QPalette p = l->palette();
  // An invalid colour leaves the label's present palette entry in place, so a setting without a
  // colour does not turn the text black.
  if (colour.isValid()) p.setColor(QPalette::WindowText, colour);
  if (highlight.isValid()) p.setColor(QPalette::Window, highlight);
  l->setPalette(p);
  // The highlight colour is put into the palette either way; this flag alone decides whether it is
  // painted behind the text.
  l->setAutoFillBackground(highlighted);
}

}  // namespace

// The form is fully started when the constructor returns, since FormCreate runs inside it. The
// session is held by reference and has to outlive the form.
TMainForm::TMainForm(frame::Session& session, QWidget* parent) : QMainWindow(parent), session_(session) {
  setWindowTitle(kKensakutanmatuCaption);
  resize(1000, 700);
  auto* central = new QWidget(this);
  auto* root = new QVBoxLayout(central);
  auto* top = new QHBoxLayout;
  Ltitle1 = new QLabel(QStringLiteral("LXBASEV4"), central);
  QFont big = Ltitle1->font();
  big.setPointSize(28);
  big.setBold(true);
  Ltitle1->setFont(big);
  top->addWidget(Ltitle1);
  top->addStretch();
  // The label holds nothing but two wide blanks, so the entry to the settings panel is noticeable
  // only by its cursor; a double click opens it.
  auto* env1 = new ui::ClickLabel(QStringLiteral("　　"), central);
  connect(env1, &ui::ClickLabel::doubleClicked, this, &TMainForm::Lenv1DblClick);
  Lenv1 = env1;
  Lenv1->setCursor(Qt::WaitCursor);
  top->addWidget(Lenv1);
  root->addLayout(top);
  Ltitle2 = new QLabel(QStringLiteral("このメニューは、検索端末専用です。"), central);
  Lschool = new QLabel(central);
  Lreadonly = new QLabel(QStringLiteral("読み取り専用で起動"), central);
  Lreadonly->setStyleSheet(QStringLiteral("color: red;"));
  Lreadonly->hide();
  IMGmenu = new QLabel(central);
  IMGmenu->setScaledContents(true);
  IMGmenu->hide();
  root->addWidget(Ltitle2);
  root->addWidget(Lschool);
  root->addWidget(Lreadonly);
  root->addWidget(IMGmenu);

  auto* menuPanel = new QGridLayout;
  for (int k = 0; k < 6; ++k) {
    const MenuButton& b = MenuButtons()[k];
    // A button without a program stays blank and disabled but keeps its grid cell, so the others
    // do not move up. Index 4 lands in row 1, column 1.
    Bl[k] = new QPushButton(b.program.isEmpty() ? QString() : b.caption, central);
    Bl[k]->setObjectName(QStringLiteral("Bl0%1").arg(k + 1));
    Bl[k]->setEnabled(!b.program.isEmpty());
    Bl[k]->setMinimumHeight(64);
    menuPanel->addWidget(Bl[k], k / 3, k % 3);
    // k is captured by value, so each button reports its own index after the loop has ended; the
    // font and highlight buttons below do the same with t.
    connect(Bl[k], &QPushButton::clicked, this, [this, k] { Bl01Click(k); });
  }
  root->addLayout(menuPanel, 1);

  auto* bottom = new QHBoxLayout;
  Ldate = new QLabel(central);
  Ltime = new QLabel(central);
  Losversion = new QLabel(central);
  auto* version = new ui::ClickLabel(QStringLiteral("バージョン"), central);
  connect(version, &ui::ClickLabel::clicked, this, &TMainForm::LversionClick);
  Lversion = version;
  Lversion->setCursor(Qt::PointingHandCursor);
  auto* copyright = new ui::ClickLabel(QStringLiteral("サポート：LXBASE サポートセンター"), central);
  connect(copyright, &ui::ClickLabel::clicked, this, &TMainForm::LcopyrightClick);
  Lcopyright = copyright;
  Lcopyright->setCursor(Qt::PointingHandCursor);
  BBcloseLX4 = new QPushButton(QStringLiteral("LXBASEの終了"), central);
  for (QWidget* w : {static_cast<QWidget*>(Ldate), static_cast<QWidget*>(Ltime), static_cast<QWidget*>(Losversion),
                     static_cast<QWidget*>(Lversion), static_cast<QWidget*>(Lcopyright)})
    bottom->addWidget(w);
  bottom->addStretch();
  bottom->addWidget(BBcloseLX4);
  root->addLayout(bottom);

  // The screen settings panel.
  Psettei = new QFrame(central);
  Psettei->setFrameShape(QFrame::Box);
  auto* ps = new QGridLayout(Psettei);
  // The counter steps on with the last widget of each grid row, so a widget added to a row has to
  // go in before that increment.
  int row = 0;
  ps->addWidget(new QLabel(QStringLiteral("◇検索端末メニューの環境設定◇"), Psettei), row++, 0, 1, 4);
  Eimage1 = new QLineEdit(Psettei);
  Eimage1->setReadOnly(true);
  IMGtest = new QLabel(Psettei);
  IMGtest->setFixedSize(80, 60);
  IMGtest->setScaledContents(true);
  auto* bImage = ui::Named(new QPushButton(QStringLiteral("設定"), Psettei), "Bimage1");
  auto* bNone = ui::Named(new QPushButton(QStringLiteral("背景なし"), Psettei), "Bimage1None");
  ps->addWidget(Eimage1, row, 0);
  ps->addWidget(bImage, row, 1);
  ps->addWidget(bNone, row, 2);
  ps->addWidget(IMGtest, row++, 3);
  Phaikei = new QFrame(Psettei);
  Phaikei->setFixedSize(40, 20);
  auto* bHaikei = ui::Named(new QPushButton(QStringLiteral("設定"), Psettei), "Bhaikei");
  ps->addWidget(new QLabel(QStringLiteral("背景色："), Psettei), row, 0);
  ps->addWidget(Phaikei, row, 1);
  ps->addWidget(bHaikei, row++, 2);
  PtransColor = new QFrame(Psettei);
  PtransColor->setFixedSize(40, 20);
  auto* bTrans = ui::Named(new QPushButton(QStringLiteral("設定"), Psettei), "BtransColor");
  ps->addWidget(new QLabel(QStringLiteral("強調色："), Psettei), row, 0);
  ps->addWidget(PtransColor, row, 1);
  ps->addWidget(bTrans, row++, 2);
  const QString previews[5] = {QStringLiteral("LXBASEV4"), QStringLiteral("このメニューは、検索端末専用です。"),
                               QStringLiteral("学校名"), QStringLiteral("サポート"), QStringLiteral("2026/1/1 12:00")};
  // Each text's font box, preview, font button and highlight button are named after the text.
  const struct {
    const char* text;
    const char* trans;
  } names[5] = {{"title1", "T1"}, {"title2", "T2"}, {"school", "SCH"}, {"copyright", "CPR"}, {"tokei", "TK"}};
  for (int t = 0; t < 5; ++t) {
    // For t = 0 the names come out as Etitle1, Ltitle1test, Btitle1 and BsetTransT1.
    const QLatin1String text(names[t].text);
    Efont[t] = new QLineEdit(Psettei);
    Efont[t]->setObjectName(QLatin1Char('E') + text);
    Efont[t]->setReadOnly(true);
    Ltest[t] = new QLabel(previews[t], Psettei);
    Ltest[t]->setObjectName(QLatin1Char('L') + text + QLatin1String("test"));
    auto* bFont = new QPushButton(QStringLiteral("設定"), Psettei);
    auto* bSet = new QPushButton(QStringLiteral("透過"), Psettei);
    bFont->setObjectName(QLatin1Char('B') + text);
    bSet->setObjectName(QStringLiteral("BsetTrans") + QLatin1String(names[t].trans));
    ps->addWidget(Efont[t], row, 0);
    ps->addWidget(Ltest[t], row, 1);
    ps->addWidget(bFont, row, 2);
    ps->addWidget(bSet, row++, 3);
    connect(bFont, &QPushButton::clicked, this, [this, t] { BfontClick(t); });
    connect(bSet, &QPushButton::clicked, this, [this, t] { BsetTransClick(t); });
  }
  auto* boxes = new QHBoxLayout;
  for (int k = 0; k < 6; ++k) {
    CBmenu[k] = new QCheckBox(MenuButtons()[k].caption, Psettei);
    CBmenu[k]->setObjectName(QStringLiteral("CBmenu%1").arg(k + 1));
    // panel_ still holds its built-in defaults here; ShowPanel sets the boxes again once the file
    // has been read.
    CBmenu[k]->setChecked(panel_.menus[k]);
    boxes->addWidget(CBmenu[k]);
    // A tick goes straight into panel_, but the menu button itself changes only when the panel is
    // applied.
    connect(CBmenu[k], &QCheckBox::toggled, this, [this, k](bool on) { panel_.menus[k] = on; });
  }
  ps->addLayout(boxes, row++, 0, 1, 4);
  Bsaveenv = new QPushButton(QStringLiteral("設定を保存"), Psettei);
  Csetenv = new QPushButton(QStringLiteral("変更を適用"), Psettei);
  auto* cancel = new ui::ClickLabel(QStringLiteral("このパネルを閉じる"), Psettei);
  connect(cancel, &ui::ClickLabel::clicked, this, &TMainForm::LcancelClick);
  Lcancel = cancel;
  Lcancel->setCursor(Qt::PointingHandCursor);
  ps->addWidget(Bsaveenv, row, 0);
  ps->addWidget(Csetenv, row, 1);
  ps->addWidget(Lcancel, row, 3);
  Psettei->hide();
  root->addWidget(Psettei);
  setCentralWidget(central);
  statusBar();

  // Taken before FormCreate applies any stored font. Every later drawing starts from these copies,
  // so a setting with an empty name or size falls back to the design and not to whatever was drawn
  // last.
  for (int t = 0; t < 5; ++t) designFonts_[t] = (t == 4 ? Ldate : ScreenText(t))->font();

  Timer1 = new QTimer(this);
  // The label shows whole minutes, so checking every 30 seconds keeps it at most about half a
  // minute behind.
  Timer1->setInterval(30000);
  connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
  connect(BBcloseLX4, &QPushButton::clicked, this, &QWidget::close);
  connect(bImage, &QPushButton::clicked, this, &TMainForm::Bimage1Click);
  connect(bNone, &QPushButton::clicked, this, &TMainForm::Bimage1NoneClick);
  connect(bHaikei, &QPushButton::clicked, this, &TMainForm::BhaikeiClick);
  connect(bTrans, &QPushButton::clicked, this, &TMainForm::BtransColorClick);
  connect(Bsaveenv, &QPushButton::clicked, this, &TMainForm::BsaveenvClick);
  connect(Csetenv, &QPushButton::clicked, this, &TMainForm::CsetenvClick);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  events->closeQuery = [this] { return FormCloseQuery(); };
  // Has to follow the widgets, the design fonts and Timer1, because it uses all of them.
  FormCreate();
  LX_NAME_CONTROLS(Ltitle1, Ltitle2, Lschool, Lcopyright, Ldate, Ltime, Lreadonly, Losversion, Lversion, Lenv1,
                   IMGmenu, BBcloseLX4, Psettei, Eimage1, IMGtest, Phaikei, PtransColor, Bsaveenv, Csetenv, Lcancel);
}

// Maps a text number to its label on the title screen, in the order of records 3 to 7. Number 4
// stands for date and time together but gives only the date label; DrawScreen treats Ltime
// separately.
QLabel* TMainForm::ScreenText(int text) const {
  switch (text) {
    case 0: return Ltitle1;
    case 1: return Ltitle2;
    case 2: return Lschool;
    case 3: return Lcopyright;
    default: return Ldate;
  }
}

// Start-up sequence, run once from the constructor. The terminal number has to be settled before
// the launch record is written, and the settings have to be loaded before the panel and the screen
// are drawn.
void TMainForm::FormCreate() {
  // Remembered because a dialog may change the process's current folder; each handler that opens
  // one sets it back to this.
  startFolder_ = QDir::currentPath();
  platform::MakeFolders(platform::MapPath(frame::kLocalLogFolder));
  platform::MakeFolders(platform::MapPath(QStringLiteral("C:\\LX4FPTMP")));
  session_.programCode = kLaunchCode;
  session_.localLogWhenReadOnly = true;
  Lreadonly->setVisible(frame::CheckReadonlyDrive(session_) == 1);
  // A missing terminal file does not stop the start: after the message the program goes on as
  // terminal 0, and that number is also used for the launch record on closing.
  if (frame::ReadTanmatuNumberIfPresent(session_) != 0) {
    ui::ShowMessage(this, QStringLiteral("端末設定ファイルが見つかりません！"));
    session_.terminalNumber = 0;
  }
  frame::ReadLogSettings(session_, kLogCode, frame::kFullLogMask);
  frame::AppendOpLog(session_, 0, QStringLiteral("016001"), QStringLiteral("起動"), kNoDetail);
  // Missing system settings are only logged, whereas missing school settings below end the
  // program.
  if (frame::ReadSystemSettings(session_) != 0)
    frame::AppendOpLog(session_, 1, QStringLiteral("016005"), QStringLiteral("システム設定ファイルリード：失敗"),
                       QStringLiteral("不在"));
  // The 1 written here is matched by the 0 that FormCloseQuery writes for the same terminal and
  // launch code.
  frame::UpdateKidouRecord(session_, session_.terminalNumber, kLaunchCode, 1, kKensakutanmatuCaption);
  if (frame::ReadSchoolSettings(session_) != 0) {
    ui::ShowMessage(this, QStringLiteral("学校設定ファイルが見つかりません！\n設定を開始します。"));
    frame::AppendOpLog(session_, 1, QStringLiteral("016001"), QStringLiteral("起動"), QStringLiteral("学校設定の失敗"));
    ui::TerminateApplication();  // the remaining steps still run once
  } else {
    Lschool->setText(SchoolLabelText(session_.school));
  }
  Ldate->setText(DateLabelText(platform::Today()));
  // The result can be ignored: on -1 nothing was changed and panel_ keeps its defaults, which is
  // what happens on a first start.
  LoadSearchTerminalSettings(panel_);
  // Panel and title screen start from the same settings and drift apart only while the panel is
  // being edited.
  applied_ = panel_;
  ShowPanel();
  DrawScreen();
  // Record 8 at start: a button switched off loses its caption.
  for (int k = 0; k < 6; ++k)
    if (!panel_.menus[k] && !MenuButtons()[k].program.isEmpty()) {
      // Buttons without a program are not handled here, as the constructor has already left them
      // blank and disabled.
      Bl[k]->setText(QString());
      Bl[k]->setEnabled(false);
    }
  frame::AppendOpLog(session_, 0, QStringLiteral("016006"), QStringLiteral("起動"), kNoDetail);
  Losversion->setText(OsLabelText());
  // Only a newly created shortcut is announced; one that already exists (1) or could not be made
  // (-1) passes silently.
  if (CreateSearchTerminalShortcut() == 0)
    ui::ShowMessage(this, QStringLiteral("デスクトップに検索端末起動の\nショートカットを作成しました。"));
  Timer1->start();
  // Set last, so started() turns true only after all the steps above have been gone through.
  started_ = true;
}

// Fills in the time as soon as the window becomes active; the timer alone would leave the label
// empty for its first 30 seconds.
void TMainForm::FormActivate() { Timer1Timer(); }

// Runs when the form is asked to close. It clears the running mark in the launch record and never
// refuses.
bool TMainForm::FormCloseQuery() {
  frame::UpdateKidouRecord(session_, session_.terminalNumber, kLaunchCode, 0, QString());
  return true;
}

void TMainForm::Bl01Click(int button) {
  const MenuButton& b = MenuButtons()[button];
  // Reachable even though such buttons start disabled: applying the panel with box 3 or 6 ticked
  // enables the button, and the click then ends here.
  if (b.program.isEmpty()) return;
  platform::StartProgram(b.program, b.argument, platform::StartKind::Wait, ui::MinimizedWhileWaiting(this));
  // The window is minimised while the started program runs, so it is restored and brought to the
  // front afterwards.
  showNormal();
  raise();
  activateWindow();
}

void TMainForm::Timer1Timer() { Ltime->setText(TimeLabelText(platform::Now().time())); }

void TMainForm::Lenv1DblClick() { Psettei->show(); }

void TMainForm::LcopyrightClick() { platform::OpenAddress(menus::SupportPageAddress()); }

void TMainForm::LversionClick() {
  ui::ShowMessage(this, frame::VersionText(KensakutanmatuProgramInfo()));
}

void TMainForm::Bimage1Click() {
  ui::FileDialogOptions o;
  o.filter = QStringLiteral("画像ファイル|*.jpg;*.jpeg;*.bmp;*.png");
  const ui::FileChoice c = ui::OpenFileDialog(this, o);
  // Comes before the check of the result, so the folder is also put back when the dialog was
  // cancelled.
  QDir::setCurrent(startFolder_);
  if (!c.ok) return;
  // Only the panel's copy changes; the title screen keeps its picture until the settings are
  // applied.
  panel_.picture = c.path;
  ShowPanel();
}

void TMainForm::Bimage1NoneClick() {
  panel_.picture.clear();
  ShowPanel();
}

void TMainForm::BhaikeiClick() {
  const QColor c = QColorDialog::getColor(ColourFromText(panel_.background), this);
  QDir::setCurrent(startFolder_);
  // A cancelled colour dialog returns an invalid colour, and the stored one then stays.
  if (c.isValid()) SetBackgroundColour(c);
}

void TMainForm::BtransColorClick() {
  const QColor c = QColorDialog::getColor(ColourFromText(panel_.highlight), this);
  QDir::setCurrent(startFolder_);
  if (c.isValid()) SetHighlightColour(c);
}

void TMainForm::BfontClick(int text) {
  // The font dialog with its colour: the text's font and colour are chosen together.
  QFont f = Ltest[text]->font();
  // The preview label already carries the chosen or design font and colour, so the dialog opens on
  // what the panel shows.
  QColor colour = Ltest[text]->palette().color(QPalette::WindowText);
  const bool ok = ui::ChooseFont(this, &f, &colour);
  QDir::setCurrent(startFolder_);
  if (ok) SetTextFont(text, f, colour);
}

void TMainForm::SetBackgroundColour(const QColor& c) {
  panel_.background = ColourText(c);
  ShowPanel();
}

void TMainForm::SetHighlightColour(const QColor& c) {
  panel_.highlight = ColourText(c);
  // All five previews use the highlight colour, so the whole panel is redrawn and not just the
  // colour sample.
  ShowPanel();
}

// Keeps family, colour and size; bold and other styles continue to come from the design font, so
// the 28-point title stays bold. The family is stored with its blanks and encoded only for the
// font box and the file.
void TMainForm::SetTextFont(int text, const QFont& font, const QColor& colour) {
  TextSetting& t = panel_.texts[text];
  t.fontName = font.family();
  t.colour = ColourText(colour);
  // pointSize() is -1 for a font sized in pixels. The drawing code accepts only sizes above 0, so
  // such a font is shown at the design size.
  t.size = QString::number(font.pointSize());
  ShowPanel();
}

// Switches one text between highlighted and transparent. No other preview depends on the flag, so
// redrawing this one is enough.
void TMainForm::BsetTransClick(int text) {
  panel_.texts[text].highlighted = !panel_.texts[text].highlighted;
  DrawPreview(text);
}

// Draws one sample text from panel_ by laying the stored values over the design font, in the same
// way as DrawScreen does for the real label.
void TMainForm::DrawPreview(int text) {
  const TextSetting& t = panel_.texts[text];
  QFont f = designFonts_[text];
  if (!t.fontName.isEmpty()) f.setFamily(t.fontName);
  bool ok = false;
  // An empty size fails to convert, which leaves the design size in place.
  const int size = t.size.toInt(&ok);
  if (ok && size > 0) f.setPointSize(size);
  DrawText(Ltest[text], f, ColourFromText(t.colour), t.highlighted, ColourFromText(panel_.highlight));
  // Shows the values in the order of the file record: family "Some Font", colour 255 and size 14
  // read "Some+Font,255,14". The box stays empty while the text has none of the three.
  Efont[text]->setText(t.HasFont() ? EncodeFontName(t.fontName) + QLatin1Char(',') + t.colour + QLatin1Char(',') + t.size
                                   : QString());
}

// Brings every widget of the panel in line with panel_. The setters and the picture handlers call
// it after each change, so it must not alter panel_ itself.
void TMainForm::ShowPanel() {
  Eimage1->setText(panel_.picture);
  // Pictures are decoded at the size they are shown at, so that a huge one never decodes whole.
  IMGtest->setPixmap(panel_.picture.isEmpty() ? QPixmap()
                                              : QPixmap::fromImage(ui::ReadPictureAtSize(
                                                    platform::MapPath(panel_.picture),
                                                    IMGtest->size() * IMGtest->devicePixelRatio())));
  SetBackground(Phaikei, ColourFromText(panel_.background));
  SetBackground(PtransColor, ColourFromText(panel_.highlight));
  for (int t = 0; t < 5; ++t) DrawPreview(t);
  for (int k = 0; k < 6; ++k) {
    // setChecked would otherwise emit toggled, whose handler writes to panel_; with the signal
    // blocked, values flow only from panel_ to the boxes.
    const QSignalBlocker block(CBmenu[k]);
    CBmenu[k]->setChecked(panel_.menus[k]);
  }
}

// Redraws the title screen from applied_ alone, so unapplied edits in the panel never appear here.
// It can be called repeatedly, because each font is rebuilt from its design copy.
void TMainForm::DrawScreen() {
  if (!applied_.picture.isEmpty()) {
    IMGmenu->setPixmap(
        QPixmap::fromImage(ui::ReadPictureAtSize(platform::MapPath(applied_.picture), ui::PictureShownSize(IMGmenu))));
    IMGmenu->show();
  } else {
    IMGmenu->clear();
    // A hidden label takes no room in the layout, so the space goes back to the menu buttons.
    IMGmenu->hide();
  }
  const QColor background = ColourFromText(applied_.background);
  // With no colour stored the window keeps the background it has at that moment.
  if (background.isValid()) SetBackground(centralWidget(), background);
  for (int t = 0; t < 5; ++t) {
    const TextSetting& s = applied_.texts[t];
    QFont f = designFonts_[t];
    if (!s.fontName.isEmpty()) f.setFamily(s.fontName);
    bool ok = false;
    const int size = s.size.toInt(&ok);
    if (ok && size > 0) f.setPointSize(size);
    const QColor colour = ColourFromText(s.colour);
    const QColor highlight = ColourFromText(applied_.highlight);
    DrawText(ScreenText(t), f, colour, s.highlighted, highlight);
    // Date and time share record 7 but are two labels, so the time is drawn a second time with the
    // same values.
    if (t == 4) DrawText(Ltime, f, colour, s.highlighted, highlight);
  }
}

void TMainForm::ApplySearchTerminalSettings() {
  // Must come before DrawScreen, which reads applied_ and would otherwise draw the previous
  // settings again.
  applied_ = panel_;
  DrawScreen();
  for (int k = 0; k < 6; ++k) {
    // Both directions are handled here, unlike at start-up: an unticked button loses its caption
    // and is disabled, a ticked one gets them back, whether or not it has a program.
    Bl[k]->setText(panel_.menus[k] ? MenuButtons()[k].caption : QString());
    Bl[k]->setEnabled(panel_.menus[k]);
  }
}

void TMainForm::BsaveenvClick() {
  // Applied before saving, so the title screen shows the new settings even when the file cannot be
  // written; in that case the message ends in "err=-1". The panel closes either way.
  ApplySearchTerminalSettings();
  const int rc = SaveSearchTerminalSettings(panel_);
  ui::ShowMessage(this, rc == 0 ? QStringLiteral("設定を保存しました。")
                                : QStringLiteral("保存できませんでした！err=") + QString::number(rc));
  Psettei->hide();
}

// Applies without writing the file, so the change lasts until the program ends unless it is saved
// later from the panel.
void TMainForm::CsetenvClick() {
  ApplySearchTerminalSettings();
  Psettei->hide();
}

// Only hides the panel. Edits made so far stay in panel_, are shown again when it is reopened, and
// go along with the next apply or save.
void TMainForm::LcancelClick() { Psettei->hide(); }

}  // namespace lx::kensakutanmatu
