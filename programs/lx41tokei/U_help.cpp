/*
 * Builds the help and settings dialog: on the left a guide whose text follows the pointer, on the
 * right the colours, the sounds and the start switches. The map hovers_ links each watched widget
 * to its text, and one event filter serves them all. A chosen colour or sound goes into
 * program_.settings at once, and a colour is also applied to the clock straight away. The two
 * check boxes are copied by CollectSettings, which BokClick runs before it writes the record to
 * disk.
 */
#include "U_help.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "U_tokei.h"
#include "frame/ProgramInfo.h"
#include "platform/Paths.h"
#include "ui/ClickLabel.h"
#include "ui/FileDialog.h"
#include "ui/MessageBox.h"
#include "ui/Script.h"
#include "ui/Sound.h"
#include "ui/NamedControls.h"

namespace lx::tokei {
namespace {

const QString kFirstHelp = QStringLiteral("マウスカーソルを、ヘルプの項目に合わせて下さい。");

// Returns a reference, so the same mapping serves for reading a colour and for assigning it. The
// dialog passes its loop index as which, so the order of the k constants must agree with
// colourNames and colourKeys. A number without a case means the centre colour.
QColor& Store(ClockSettings& s, int which) {
  switch (which) {
    case THelpDialog::kFrame: return s.ring;
    case THelpDialog::kMojiban: return s.face;
    case THelpDialog::kToumei: return s.seeThrough;
    case THelpDialog::kZisin: return s.hourHand;
    case THelpDialog::kHunsin: return s.minuteHand;
    case THelpDialog::kByousin: return s.secondHand;
    default: return s.centre;
  }
}

}  // namespace

THelpDialog::THelpDialog(CTokei& program, TMainForm* clock) : QDialog(clock), program_(program), clock_(clock) {
  setWindowTitle(QStringLiteral("ヘルプと設定"));
  resize(676, 540);
  auto* layout = new QHBoxLayout(this);

  // The guide's panel shows its own text again whenever the pointer is on it between the items: it tracks the
  // mouse, and the items, which do not, keep their moves to themselves.
  auto* Panel1 = ui::Named(new QFrame(this), "Panel1");
  Panel1->setMouseTracking(true);
  // The panel has an entry of its own, which brings the opening text back when the pointer leaves
  // an item for the space between.
  hovers_.insert(Panel1, kFirstHelp);
  Panel1->installEventFilter(this);
  auto* left = new QVBoxLayout(Panel1);
  left->addWidget(new QLabel(QStringLiteral("－多機能時計の使い方－"), Panel1));
  // Adds one line to the guide. Lines with an empty hover text, such as the heading above the
  // hours, are neither entered in the map nor watched.
  const auto item = [&](const QString& text, const QString& hover) {
    auto* l = new QLabel(text, Panel1);
    left->addWidget(l);
    if (!hover.isEmpty()) {
      hovers_.insert(l, hover);
      l->installEventFilter(this);
    }
  };
  item(QStringLiteral("☆終了方法"), QStringLiteral("文字盤中央の小さな丸にマウスカーソルを合わせると、カーソルの形が指型に変わるので、この位置でマウスクリックして下さい。"));
  item(QStringLiteral("☆文字盤の時刻数字をクリック"), QString());
  const char* const tools[] = {"ストップウオッチ", "タイマー", "電卓", "時間割", "メモ１", "メモ２", "メモ３", "メモ４",
                               "アラーム１", "アラーム２", "アラーム３", "ヘルプと設定"};
  const char* const texts[] = {"ストップウオッチを表示します。", "減算・加算タイマーを表示します。",
                               "Windowsのアクセサリー付属の「電卓」を起動します。", "あらかじめ設定したあなたの時間割を表示します。",
                               "ちょっとしたメモを残すことができます。", "ちょっとしたメモを残すことができます。",
                               "ちょっとしたメモを残すことができます。", "ちょっとしたメモを残すことができます。",
                               "日付や時刻でアラーム１を設定します。", "日付や時刻でアラーム２を設定します。",
                               "日付や時刻でアラーム３を設定します。", "この画面です。"};
  // tools and texts run in parallel, with entry i describing numeral i + 1, so a change to one
  // list needs the same change in the other.
  for (int i = 0; i < 12; ++i) {
    QString hour;
    // Writes the hour in full-width digits, which start at U+FF10: 12 becomes １２.
    for (const QChar c : QString::number(i + 1)) hour += QChar(0xFF10 + c.digitValue());
    item(hour + QStringLiteral("時") + QStringLiteral("････") + QString::fromUtf8(tools[i]), QString::fromUtf8(texts[i]));
  }
  item(QStringLiteral("☆時計の移動"), QStringLiteral("時計の文字盤にマウスカーソルを合わせ、カーソルの形が十字の時に移動先にドラッグして下さい。"));
  Lsetumei = new QLabel(kFirstHelp, Panel1);
  Lsetumei->setWordWrap(true);
  Lsetumei->setStyleSheet(QStringLiteral("color: blue; font-weight: bold; background: lightgray;"));
  Lsetumei->setMinimumHeight(60);
  left->addWidget(Lsetumei);
  auto* close = ui::Named(new QPushButton(QStringLiteral("閉じる"), Panel1), "Bclose");
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  left->addWidget(close);
  layout->addWidget(Panel1, 1);

  auto* right = new QVBoxLayout;
  right->addWidget(new QLabel(QStringLiteral("－多機能時計の設定－"), this));
  auto* look = new QGroupBox(QStringLiteral("時計の外観"), this);
  auto* lookGrid = new QGridLayout(look);
  const char* const colourNames[] = {"フレームの色", "文字盤の色", "透明にする色", "時針の色", "分針の色", "秒針の色", "盤中央の色"};
  // The samples carry the colours' names (Lcolzisin), their buttons the same with B (Bcolzisin).
  const char* const colourKeys[] = {"frame", "mojiban", "toumei", "zisin", "hunsin", "byousin", "close"};
  for (int i = 0; i < kColourCount; ++i) {
    auto* b = new QPushButton(QString::fromUtf8(colourNames[i]), look);
    auto* sample = new QLabel(look);
    b->setObjectName(QStringLiteral("Bcol") + QLatin1String(colourKeys[i]));
    sample->setObjectName(QStringLiteral("Lcol") + QLatin1String(colourKeys[i]));
    sample->setFixedSize(40, 18);
    // A plain label does not paint its background by itself; without this the palette colours set
    // below and in SetColour would not show.
    sample->setAutoFillBackground(true);
    // Kept under the same index as the colour, so SetColour can find the sample again.
    samples[static_cast<size_t>(i)] = sample;
    // Two colours to a row, each a button and its sample: i = 5 goes to row 2, columns 2 and 3.
    // The seven colours fill rows 0 to 3, which is why the note below sits in row 4.
    lookGrid->addWidget(b, i / 2, (i % 2) * 2);
    lookGrid->addWidget(sample, i / 2, (i % 2) * 2 + 1);
    // i is captured by value, because the loop variable is gone by the time the button is clicked.
    connect(b, &QPushButton::clicked, this, [this, i] { ColourClick(i); });
  }
  auto* colourNote = new QLabel(QStringLiteral("選択した色によっては、正しく表示できない場合があります。その時は色を変えて下さい。"), look);
  colourNote->setWordWrap(true);
  lookGrid->addWidget(colourNote, 4, 0, 1, 4);
  right->addWidget(look);
  auto* sounds = new QGroupBox(QStringLiteral("音の設定"), this);
  auto* soundGrid = new QGridLayout(sounds);
  soundGrid->addWidget(new QLabel(QStringLiteral("ファイルダイアログから、音源を選んで下さい。"), sounds), 0, 0, 1, 3);
  const char* const soundNames[] = {"正時の時報", "半の時報", "タイマーの音", "アラーム１の音", "アラーム２の音", "アラーム３の音"};
  // The name fields carry the sounds' names (Eseiji), their buttons B and play buttons Bplay before the key.
  const char* const soundKeys[] = {"seiji", "han", "timer", "alarm1", "alarm2", "alarm3"};
  // Index i follows the Sound enum, so soundNames, soundKeys, soundEdits and settings.sounds must
  // all keep that order.
  for (int i = 0; i < kSoundCount; ++i) {
    auto* b = new QPushButton(QString::fromUtf8(soundNames[i]), sounds);
    auto* e = new QLineEdit(sounds);
    const QLatin1String key(soundKeys[i]);
    b->setObjectName(QStringLiteral("B") + key);
    e->setObjectName(QStringLiteral("E") + key);
    // A name can change only through the file dialog in SoundClick, which updates the field and
    // the settings together.
    e->setReadOnly(true);
    auto* play = new QPushButton(QStringLiteral("♪"), sounds);
    play->setFixedWidth(28);
    play->setObjectName(QStringLiteral("Bplay") + key);
    soundEdits[static_cast<size_t>(i)] = e;
    // Row 0 holds the instruction, so sound i goes to row i + 1.
    soundGrid->addWidget(b, i + 1, 0);
    soundGrid->addWidget(e, i + 1, 1);
    soundGrid->addWidget(play, i + 1, 2);
    connect(b, &QPushButton::clicked, this, [this, i] { SoundClick(i); });
    connect(play, &QPushButton::clicked, this, [this, i] { PlayClick(i); });
  }
  right->addWidget(sounds);
  auto* control = new QGroupBox(QStringLiteral("多端末制御："), this);
  auto* cl = new QVBoxLayout(control);
  cl->addWidget(new QLabel(QStringLiteral("時計の起動状態："), control));
  CBkidousize = new QCheckBox(QStringLiteral("最小化で起動"), control);
  cl->addWidget(CBkidousize);
  cl->addWidget(new QLabel(QStringLiteral("多端末運用制御："), control));
  CBtatanmatu = new QCheckBox(QStringLiteral("制御を有効にする"), control);
  cl->addWidget(CBtatanmatu);
  auto* controlNote = new QLabel(QStringLiteral("その他の制御では、多端末運用時、メイン端末からサブ端末のメニュー動作を制御するコマンドを受信し、応答するかどうかを設定します。"), control);
  controlNote->setWordWrap(true);
  cl->addWidget(controlNote);
  // The check boxes use the same map and filter as the guide, so their explanations appear in
  // Lsetumei on the left side.
  hovers_.insert(CBkidousize, QStringLiteral("チェックを付けると、最小化状態で起動します。（画面には表示されません。）多端末モニターとして使用する場合の設定です。"));
  hovers_.insert(CBtatanmatu, QStringLiteral("多端末モニターとして、メイン端末方の制御信号をインターバル受信し、受信したコマンドを実行します。"));
  CBkidousize->installEventFilter(this);
  CBtatanmatu->installEventFilter(this);
  right->addWidget(control);
  auto* buttons = new QHBoxLayout;
  auto* Bok = ui::Named(new QPushButton(QStringLiteral("設定登録"), this), "Bok");
  auto* Bcan = ui::Named(new QPushButton(QStringLiteral("中止"), this), "Bcan");
  auto* Lver = ui::Named(new ui::ClickLabel(QStringLiteral("バージョン情報"), this), "Lver");
  Lver->setLinkStyle();
  buttons->addWidget(Lver);
  buttons->addStretch();
  buttons->addWidget(Bok);
  buttons->addWidget(Bcan);
  right->addLayout(buttons);
  layout->addLayout(right, 1);
  // As high as its settings need: at 540 the rows of the sounds were squeezed below their texts.
  resize(size().expandedTo(sizeHint()));
  connect(Bok, &QPushButton::clicked, this, &THelpDialog::BokClick);
  connect(Bcan, &QPushButton::clicked, this, &QDialog::reject);
  connect(Lver, &ui::ClickLabel::clicked, this, &THelpDialog::LverClick);

  // Creation: the clock's current values.
  for (int i = 0; i < kColourCount; ++i) {
    // The palette is copied, changed in the Window role only and set again, so the label's other
    // colours stay.
    QPalette pal = samples[static_cast<size_t>(i)]->palette();
    pal.setColor(QPalette::Window, Store(program_.settings, i));
    samples[static_cast<size_t>(i)]->setPalette(pal);
  }
  for (int i = 0; i < kSoundCount; ++i) soundEdits[static_cast<size_t>(i)]->setText(program_.settings.sounds[static_cast<size_t>(i)]);
  CBkidousize->setChecked(program_.settings.startMinimised);
  CBtatanmatu->setChecked(program_.settings.monitorMode);
  LX_NAME_CONTROLS(CBkidousize, CBtatanmatu, Lsetumei);
}

// The type test comes first for a reason: Panel1 is watched before Lsetumei is created, and the
// child events sent while the dialog is being built must not reach the label. The text is set only
// when it differs, since moves over the panel arrive in quick succession. Each event is passed on
// to QDialog, so watching a widget does not change how it behaves.
bool THelpDialog::eventFilter(QObject* watched, QEvent* event) {
  const bool reached = event->type() == QEvent::Enter || event->type() == QEvent::MouseMove;
  if (reached && hovers_.contains(watched) && Lsetumei->text() != hovers_.value(watched))
    Lsetumei->setText(hovers_.value(watched));
  return QDialog::eventFilter(watched, event);
}

// A scripted answer takes the place of the colour dialog. When a script is the source but gave no
// line, c stays invalid and nothing changes, just as when the user cancels.
void THelpDialog::ColourClick(int which) {
  const ui::ScriptedLine scripted = ui::TakeScriptedLine();
  QColor c;
  if (scripted.source != ui::AnswerSource::User) {
    // QColor reads forms such as "#ff0000" as well as names such as "red"; other text gives an
    // invalid colour, which is dropped below.
    if (scripted.taken) c = QColor(scripted.line.trimmed());  // "Cancel" gives no colour
  } else {
    c = QColorDialog::getColor(Store(program_.settings, which), this);
  }
  if (c.isValid()) SetColour(which, c);
}

// Stores the colour in the shared settings before calling ApplyLook, then leaves the file alone;
// it is written only on registering. c should be valid, which ColourClick checks.
void THelpDialog::SetColour(int which, const QColor& c) {
  Store(program_.settings, which) = c;
  QPalette pal = samples[static_cast<size_t>(which)]->palette();
  pal.setColor(QPalette::Window, c);
  samples[static_cast<size_t>(which)]->setPalette(pal);
  clock_->ApplyLook();
}

// Cancelling leaves both the field and the settings as they were.
void THelpDialog::SoundClick(int which) {
  ui::FileDialogOptions o;
  o.filter = QStringLiteral("WAVファイル|*.wav");
  o.defaultExt = QStringLiteral("wav");
  o.initialDir = platform::MapPath(QStringLiteral("\\LX4\\Waves"));
  const ui::FileChoice choice = ui::OpenFileDialog(this, o);
  if (!choice.ok) return;
  soundEdits[static_cast<size_t>(which)]->setText(choice.path);
  // Cut to 99 units here already, so the name in memory is the same one that a later load of the
  // record would give.
  program_.settings.sounds[static_cast<size_t>(which)] = StoredSoundName(choice.path);
}

// Plays the name held in the settings, not the text of the field, so a newly chosen sound can be
// heard before it is registered.
void THelpDialog::PlayClick(int which) { ui::PlaySoundToEnd(program_.settings.sounds[static_cast<size_t>(which)]); }

void THelpDialog::CollectSettings() {
  program_.settings.startMinimised = CBkidousize->isChecked();
  program_.settings.monitorMode = CBtatanmatu->isChecked();
}

// The settings have to be complete before SaveClockSettings writes the whole record, so the check
// boxes and the position are gathered first.
void THelpDialog::BokClick() {
  CollectSettings();
  clock_->SetMinimised(CBkidousize->isChecked());
  clock_->SetMonitor(CBtatanmatu->isChecked());
  // Read at this moment because the clock may have been dragged since its settings were loaded.
  program_.settings.position = clock_->pos();
  if (SaveClockSettings(program_.settings) == 0) ui::ShowMessage(this, QStringLiteral("登録しました。"));
}

void THelpDialog::LverClick() { ui::ShowMessage(this, TokeiVersionText()); }

}  // namespace lx::tokei
