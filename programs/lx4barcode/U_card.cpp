/*
 * Lets the user design the card layout, shows it on a sample card and supplies it to the main
 * window for printing. The image paths, the card colour and the fonts are kept in members, the
 * rest in the controls, and Settings() gathers both into one value. Record() turns that value into
 * the printing form, so the sample and a print job use the present design even if it was not
 * saved. FormCreate loads the stored design once the controls exist, and BsaveClick writes it
 * back.
 */
#include "U_card.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "U_barset.h"
#include "Widgets.h"
#include <QStatusBar>

#include "ui/Hints.h"
#include "platform/CommaText.h"
#include "barcodes/CardPainter.h"
#include "ui/BackgroundPicture.h"
#include "ui/FileDialog.h"
#include "ui/FontColourDialogs.h"
#include "ui/FormEvents.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/ReportStyle.h"

namespace lx::barcode {

// Each paper has two sets of six values, one for the boxes' text and one for the adjusters'
// positions, and they can differ. The order is left, right, top and bottom margin, then horizontal
// and vertical gap. A paper is stored by its position in this list, so a new one belongs at the
// end.
const QList<CardPaperPreset>& CardPaperPresets() {
  static const QList<CardPaperPreset> presets = {
      {QStringLiteral("フリーラベル用紙　Ａ４　８面"), {140, 140, 110, 110, 50, 50}, {100, 100, 250, 125, 50, 50}},
      {QStringLiteral("エーワン　マルチカード名刺　Ａ４　１０面"), {140, 140, 110, 110, 0, 0}, {140, 140, 110, 110, 0, 0}},
      {QStringLiteral("エーワン　マルチカード名刺　Ａ４　　８面"), {150, 50, 250, 250, 80, 90}, {150, 50, 250, 250, 80, 90}},
      {QStringLiteral("ヒサゴ　　名刺カード　　　　　　Ａ４　１０面"), {140, 140, 70, 150, 0, 0}, {140, 140, 70, 150, 0, 0}},
      {QStringLiteral("ヒサゴ　　名刺カード　　　　　　Ａ４　　８面"), {100, 100, 250, 125, 80, 80}, {100, 100, 250, 125, 90, 90}},
  };
  return presets;
}

// The fonts are indexed 0 title, 1 school, 2 user name and 3 barcode, the order that the font
// buttons, Settings() and ShowSettings() rely on. The values set here hold when no stored design
// can be read.
TCardsetDialog::TCardsetDialog(TMainForm* main, QWidget* parent) : LayoutDialog(main, parent) {
  setWindowTitle(QStringLiteral("カードデザイン"));
  fonts[0] = {QStringLiteral("ＭＳ Ｐゴシック"), 14, 0};
  fonts[1] = {QStringLiteral("ＭＳ Ｐゴシック"), 12, 0};
  fonts[2] = {QStringLiteral("ＭＳ Ｐゴシック"), 12, 0};
  fonts[3] = {QStringLiteral("QVNBAR7W"), 24, 0};
  auto* grid = new QGridLayout(this);

  auto* images = new QGroupBox(QStringLiteral("画像"), this);
  auto* il = new QGridLayout(images);
  Bbkimg = new QPushButton(QStringLiteral("背景画像の指定"), images);
  RBspace = new QRadioButton(QStringLiteral("下に空白を作る"), images);
  RBfull = new QRadioButton(QStringLiteral("全画面"), images);
  RBspace->setChecked(true);
  Bpointimg = new QPushButton(QStringLiteral("ポイント画像の指定"), images);
  Bbkcolor = new QPushButton(QStringLiteral("背景色の指定"), images);
  il->addWidget(Bbkimg, 0, 0);
  il->addWidget(RBspace, 0, 1);
  il->addWidget(RBfull, 0, 2);
  il->addWidget(Bpointimg, 1, 0);
  il->addWidget(Bbkcolor, 1, 1);
  grid->addWidget(images, 0, 0);

  auto* texts = new QGroupBox(QStringLiteral("文字"), this);
  auto* tl = new QGridLayout(texts);
  tl->addWidget(new QLabel(QStringLiteral("カード名："), texts), 0, 0);
  Etitle = new QLineEdit(QStringLiteral("図書館利用者証"), texts);
  tl->addWidget(Etitle, 0, 1);
  tl->addWidget(new QLabel(QStringLiteral("学校名："), texts), 1, 0);
  Eschool = new QLineEdit(QStringLiteral("○○市立○○小学校"), texts);
  tl->addWidget(Eschool, 1, 1);
  const QString captions[4] = {QStringLiteral("フォントの指定"), QStringLiteral("フォントの指定"),
                               QStringLiteral("フォント指定"), QStringLiteral("バーコードフォント指定")};
  // The font buttons of the card title, the school name, the user name and the barcode.
  const char* const fontNames[4] = {"Bfonttitle", "Bfontschool", "Bfontname", "Bfontbar"};
  for (int i = 0; i < 4; ++i) {
    Bfont[i] = new QPushButton(captions[i], texts);
    Bfont[i]->setObjectName(QLatin1String(fontNames[i]));
    // The row works out as i for each button. The first two stand in column 2, after the edit
    // boxes, and the last two in column 1: button 1 goes to row 1, column 2, and button 3 to row
    // 3, column 1.
    tl->addWidget(Bfont[i], i < 2 ? i : 2 + (i - 2), i < 2 ? 2 : 1);
    connect(Bfont[i], &QPushButton::clicked, this, [this, i] { FontClick(i); });
  }
  tl->addWidget(new QLabel(QStringLiteral("利用者名："), texts), 2, 0);
  tl->addWidget(new QLabel(QStringLiteral("QVNBAR7W を指定して下さい。 １６ポイントから２２ポイントが適正です。"), texts), 3, 0);
  CBframe = new QCheckBox(QStringLiteral("フレームを印刷"), texts);
  tl->addWidget(CBframe, 4, 0);
  grid->addWidget(texts, 1, 0);

  auto* paper = new QGroupBox(QStringLiteral("用紙"), this);
  auto* pl = new QGridLayout(paper);
  pl->addWidget(new QLabel(QStringLiteral("用紙の指定："), paper), 0, 0);
  CBpaper = new QComboBox(paper);
  for (const CardPaperPreset& p : CardPaperPresets()) CBpaper->addItem(p.name);
  // Filling an empty combo box can select its first entry; -1 states that no paper has been chosen
  // yet.
  CBpaper->setCurrentIndex(-1);
  pl->addWidget(CBpaper, 0, 1, 1, 3);
  const QString names[6] = {QStringLiteral("左余白："), QStringLiteral("右余白："), QStringLiteral("上余白："),
                            QStringLiteral("下余白："), QStringLiteral("横間隔："), QStringLiteral("縦間隔：")};
  // These limits follow the order of the names above, as do the adjuster arrays in the settings
  // and the presets.
  const int maxima[6] = {500, 500, 999, 999, 500, 999};
  for (int i = 0; i < 6; ++i) {
    adjust[i] = new AdjustBox(maxima[i], kAdjustStems[i], paper);
    adjust[i]->wholeNumbers = true;
    // Two adjusters share a row, each with its caption to the left. For i = 3 the caption goes to
    // row 2, column 2, and the box to column 3.
    pl->addWidget(new QLabel(names[i], paper), 1 + i / 2, (i % 2) * 2);
    pl->addWidget(adjust[i], 1 + i / 2, (i % 2) * 2 + 1);
  }
  grid->addWidget(paper, 2, 0);

  Pcard = new CardSample(this);
  Pcard->setFixedSize(323, 200);
  grid->addWidget(Pcard, 0, 1, 2, 1);

  grid->addLayout(SaveCloseButtons(), 3, 0, 1, 2);
  grid->addWidget(HintBar(), 4, 0, 1, 2);

  connect(Bbkimg, &QPushButton::clicked, this, &TCardsetDialog::BbkimgClick);
  connect(Bpointimg, &QPushButton::clicked, this, &TCardsetDialog::BpointimgClick);
  connect(Bbkcolor, &QPushButton::clicked, this, &TCardsetDialog::BbkcolorClick);
  // The two placement buttons exclude each other, so this one signal reports a change to either.
  connect(RBspace, &QRadioButton::toggled, this, &TCardsetDialog::RefreshSample);
  // The sample follows the texts on Enter. Saving and printing read the boxes directly, so they do
  // not depend on that key.
  connect(Etitle, &QLineEdit::returnPressed, this, &TCardsetDialog::RefreshSample);
  connect(Eschool, &QLineEdit::returnPressed, this, &TCardsetDialog::RefreshSample);
  connect(CBframe, &QCheckBox::clicked, this, &TCardsetDialog::CBframeClick);
  connect(CBpaper, &QComboBox::activated, this, &TCardsetDialog::CBpaperClick);
  connect(Bsave, &QPushButton::clicked, this, &TCardsetDialog::BsaveClick);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TCardsetDialog::FormActivate);
  FormCreate();
  LX_NAME_CONTROLS(Bbkimg, RBspace, RBfull, Bpointimg, Bbkcolor, Etitle, Eschool, CBframe, CBpaper, Pcard);
}

void TCardsetDialog::FormCreate() {
  // Starts from the values the constructor set, so the reader gets a complete design to work on.
  // It is shown only if the read succeeds.
  barcodes::CardSettings s = Settings();
  QStringList dropped;
  if (barcodes::ReadCardSettings(s, &dropped) == barcodes::kSettingsOk) ShowSettings(s);
  if (!dropped.isEmpty())
    ui::ShowMessage(this, QStringLiteral("カードの画像が見つかりません。画像なしで続けます。\n") + dropped.join(QLatin1Char('\n')));
  // ShowSettings draws the sample too, but it is skipped when no design was read, and the sample
  // must still show the starting values.
  RefreshSample();
  place.Load(this, QStringLiteral("lxz_barset_2"));
}

void TCardsetDialog::FormActivate() {
  ApplyPlace();
}




barcodes::CardSettings TCardsetDialog::Settings() const {
  barcodes::CardSettings s;
  s.backgroundImage = backgroundImage;
  s.pointImage = pointImage;
  s.cardColour = cardColour;
  s.titleFont = fonts[0];
  s.schoolFont = fonts[1];
  s.nameFont = fonts[2];
  s.barcodeFont = fonts[3];
  s.title = Etitle->text();
  s.school = Eschool->text();
  // Placement is 1 for a full-size background and 0 for space left below. The paper further down
  // is -1 when none is chosen.
  s.placement = RBfull->isChecked() ? 1 : 0;
  s.frame = CBframe->isChecked();
  s.paper = CBpaper->currentIndex();
  for (int i = 0; i < 6; ++i) s.adjust[i] = adjust[i]->text();
  return s;
}

void TCardsetDialog::ShowSettings(const barcodes::CardSettings& s) {
  backgroundImage = s.backgroundImage;
  pointImage = s.pointImage;
  cardColour = s.cardColour;
  fonts[0] = s.titleFont;
  fonts[1] = s.schoolFont;
  fonts[2] = s.nameFont;
  fonts[3] = s.barcodeFont;
  Etitle->setText(s.title);
  Eschool->setText(s.school);
  (s.placement == 0 ? RBspace : RBfull)->setChecked(true);
  CBframe->setChecked(s.frame);
  // A stored paper outside the list is shown as no choice: with five papers 0 to 4 are accepted,
  // and 5 becomes -1. Setting the index does not emit activated, so CBpaperClick does not replace
  // the stored margins with the preset's.
  CBpaper->setCurrentIndex(s.paper >= 0 && s.paper < CBpaper->count() ? s.paper : -1);
  for (int i = 0; i < 6; ++i) adjust[i]->edit->setText(s.adjust[i]);  // the adjusters keep their positions
  // Changing the placement button may already have redrawn the sample with half of the values;
  // this call draws it with all of them.
  RefreshSample();
}

// Built from Settings() so that both forms of the design come from one reading of the controls.
// The frame flag becomes 1 or 0 here.
barcodes::BarcardRecord TCardsetDialog::Record() const {
  const barcodes::CardSettings s = Settings();
  barcodes::BarcardRecord r;
  r.backgroundImage = s.backgroundImage;
  r.pointImage = s.pointImage;
  r.cardColour = s.cardColour;
  r.titleFont = s.titleFont;
  r.schoolFont = s.schoolFont;
  r.nameFont = s.nameFont;
  r.barcodeFont = s.barcodeFont;
  r.title = s.title;
  r.school = s.school;
  r.placement = s.placement;
  r.frame = s.frame ? 1 : 0;
  r.paper = s.paper;
  for (int i = 0; i < 6; ++i) r.adjust[i] = s.adjust[i];
  return r;
}

// Shared by the background and the point image; path points to the member to change. It is
// assigned after the picture has been read, so a cancelled dialog or an unreadable file keeps the
// former image.
void TCardsetDialog::ChooseImage(QString* path) {
  ui::FileDialogOptions o;
  o.filter = QStringLiteral("画像ファイル|*.jpg;*.jpeg;*.bmp;*.png;*.ico;*.wmf;*.emf");
  const ui::FileChoice c = ui::OpenFileDialog(this, o);
  if (!c.ok) return;
  // Decoded only as large as the card, so that a huge picture is checked without taking the PC's memory.
  if (ui::ReadPictureAtSize(c.path, QSize(barcodes::kCardWidth, barcodes::kCardHeight)).isNull()) {
    ui::ShowMessage(this, QStringLiteral("画像を読み込めませんでした！\n") + c.path);
    return;
  }
  *path = c.path;
  RefreshSample();
}

void TCardsetDialog::BbkimgClick() { ChooseImage(&backgroundImage); }
void TCardsetDialog::BpointimgClick() { ChooseImage(&pointImage); }

void TCardsetDialog::BbkcolorClick() {
  QColor c = ui::ColourOfValue(cardColour, true);
  if (!ui::ChooseColour(this, &c)) return;
  cardColour = ui::ValueOfColour(c);
  RefreshSample();
}

void TCardsetDialog::FontClick(int which) {
  QFont f(fonts[which].name);
  // Qt needs a point size above 0, so a font without a usable size opens the dialog at 12.
  f.setPointSize(fonts[which].size > 0 ? fonts[which].size : 12);
  // The barcode's font has no colour of its own: the bars print black.
  const QColor before = ui::ColourOfValue(fonts[which].colour, false);
  QColor colour = before;
  // The null colour pointer for the barcode leaves colour equal to before, so its stored colour is
  // not touched below.
  if (!ui::ChooseFont(this, &f, which < 3 ? &colour : nullptr)) return;
  fonts[which].name = f.family();
  fonts[which].size = f.pointSize();
  if (colour != before) fonts[which].colour = ui::ValueOfColour(colour);  // a system colour stays one unless changed
  RefreshSample();
}

void TCardsetDialog::CBframeClick() { RefreshSample(); }

// Replaces all six adjusters with the preset's values, including margins typed by hand. The bounds
// check covers the state with no paper chosen.
void TCardsetDialog::CBpaperClick() {
  const int p = CBpaper->currentIndex();
  if (p < 0 || p >= CardPaperPresets().size()) return;
  for (int i = 0; i < 6; ++i)
    adjust[i]->Set(QString::number(CardPaperPresets()[p].box[i]), CardPaperPresets()[p].adjuster[i]);
}

// Writes the design as the controls show it now. If that fails, the dialog keeps its values, and
// they can still be printed or saved again.
void TCardsetDialog::BsaveClick() {
  if (barcodes::WriteCardSettings(Settings()) != barcodes::kSettingsOk) {
    ui::ShowMessage(this, QStringLiteral("カードの設定を保存できませんでした！\n") + barcodes::kCardSettingsFile);
    return;
  }
  ui::ShowMessage(this, QStringLiteral("設定を保存しました。"));
}

// Rebuilds the whole record from the controls at each call, so handlers need not say what changed.
void TCardsetDialog::RefreshSample() { Pcard->SetRecord(Record()); }

}  // namespace lx::barcode
