/*
 * Runs the label layout dialog and its two previews. The controls hold most of the settings, while
 * the text's font and colours sit in members; Settings() gathers both, ShowSettings() puts them
 * back and Record() turns them into the record of a print job. The constructor builds and connects
 * the controls, then FormCreate() reads the stored settings, and FormActivate() tries again as
 * long as no read has succeeded. RefreshSample() redraws the sample label and LayoutSampleSheet()
 * the small sheet. Changes count as soon as the controls show them; only BsaveClick() writes them
 * to the file.
 */
#include "U_label.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "U_barset.h"
#include "Widgets.h"
#include <QStatusBar>

#include "ui/Hints.h"
#include "platform/CommaText.h"
#include "ui/FontColourDialogs.h"
#include "ui/FormEvents.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/ReportStyle.h"

namespace lx::barcode {

using barcodes::LabelSettings;

// The text band's background when "帯色あり" is off: the panel's colour (a system colour), which prints white.
constexpr int kPanelColour = -2147483633;

// The position in this list is also the row in CBpaper and the paper number kept in the settings,
// so reordering or inserting entries changes what stored settings mean; new papers belong at the
// end.
const QList<LabelPaperPreset>& LabelPaperPresets() {
  // The adjustments are in tenths of a millimetre: a left margin of 102 is 10.2 mm.
  static const QList<LabelPaperPreset> presets = {
      {QStringLiteral("ヒサゴ　３６面　A4縦タックシール（45.7X254）"), QStringLiteral("A4縦"), {102, 95, 318, 366, 25, 0}, 4, 9, false},
      {QStringLiteral("コクヨ　４４面　A4縦ラベル用紙（48.3X25.4）"), QStringLiteral("A4縦"), {84, 84, 88, 88, 0, 0}, 4, 11, false},
      {QStringLiteral("A4縦　ノーカットラベル紙（フリー）"), QStringLiteral("A4縦"), {150, 150, 100, 100, 25, 0}, 4, 12, true},
      {QStringLiteral("A4横　ノーカットラベル紙（フリー）"), QStringLiteral("A4横"), {140, 140, 100, 100, 25, 20}, 7, 6, true},
  };
  return presets;
}

// Spreads the labels over an area of 180 by 200 pixels, row by row, with steps rounded down. For C
// = 4 and R = 9 the steps are 45 and 22, so the second label lies at (50, 7) and the second row
// starts at (5, 29).
QList<QPoint> SampleSheetPlaces(int C, int R) {
  QList<QPoint> places;
  // This also keeps a count of 0 away from the divisions below.
  if (C < 1 || C > 8 || R < 1 || R > 12) return places;
  const int dx = 180 / C, dy = 200 / R;
  for (int r = 0; r < R; ++r) {
    for (int k = 0; k < C; ++k) {
      // With 8 patterns and 12 rows this stops after six full rows and two labels of the seventh.
      // LayoutSampleSheet() relies on the limit when it indexes sheetLabels.
      if (places.size() == 50) return places;
      places.append(QPoint(dx * k + 5, dy * r + 7));
    }
  }
  return places;
}

// FormCreate() has to come after all the controls are made, because Settings() and ShowSettings()
// reach into the boxes, the adjusters and the sheet labels without checking them.
TLabelDialog::TLabelDialog(TMainForm* main, QWidget* parent) : LayoutDialog(main, parent) {
  setWindowTitle(QStringLiteral("ラベルデザイン"));
  auto* grid = new QGridLayout(this);

  auto* pattern = new QGroupBox(QStringLiteral("バーコードパターン"), this);
  auto* pl = new QVBoxLayout(pattern);
  RBnormal = new QRadioButton(QStringLiteral("通常パターン"), pattern);
  ui::SetHint(RBnormal, QStringLiteral("スキャンできる最小サイズは、１６ポイントくらいです。"));
  RBsmall = new QRadioButton(QStringLiteral("小フォント用パターン"), pattern);
  ui::SetHint(RBsmall, QStringLiteral("印刷品位が良ければ、１２ポイントからスキャンできます。通常パターンよりもパターンは長くなります。"));
  RBnormal->setChecked(true);
  pl->addWidget(RBnormal);
  pl->addWidget(RBsmall);
  auto* sizeRow = new QHBoxLayout;
  sizeRow->addWidget(new QLabel(QStringLiteral("バーコードフォントサイズ："), pattern));
  CBfontsize = new QComboBox(pattern);
  // Twenty sizes from 12 to 50; index 7, the default, is 12 + 7 * 2 = 26 points.
  for (int s = 12; s <= 50; s += 2) CBfontsize->addItem(QString::number(s));
  CBfontsize->setCurrentIndex(7);
  sizeRow->addWidget(CBfontsize);
  pl->addLayout(sizeRow);
  grid->addWidget(pattern, 0, 0);

  auto* paper = new QGroupBox(QStringLiteral("用紙"), this);
  auto* pg = new QGridLayout(paper);
  pg->addWidget(new QLabel(QStringLiteral("用紙指定："), paper), 0, 0);
  CBpaper = new QComboBox(paper);
  for (const LabelPaperPreset& p : LabelPaperPresets()) CBpaper->addItem(p.name);
  CBpaper->setPlaceholderText(QStringLiteral("用紙を選んで下さい。"));
  CBpaper->setCurrentIndex(-1);
  pg->addWidget(CBpaper, 0, 1, 1, 3);
  pg->addWidget(new QLabel(QStringLiteral("用紙サイズ・向き"), paper), 1, 0);
  Lorient = new QLabel(paper);
  pg->addWidget(Lorient, 1, 1);
  pg->addWidget(new QLabel(QStringLiteral("１行のパターン数："), paper), 2, 0);
  CBperrow = new QComboBox(paper);
  // Entry i stands at place i - 1, in this box and in the rows box; ApplyPaperPresets() and the
  // warning count on it.
  for (int i = 1; i <= 8; ++i) CBperrow->addItem(QString::number(i));
  CBperrow->setCurrentIndex(-1);
  pg->addWidget(CBperrow, 2, 1);
  pg->addWidget(new QLabel(QStringLiteral("１ページの行数："), paper), 2, 2);
  CBrows = new QComboBox(paper);
  for (int i = 1; i <= 15; ++i) CBrows->addItem(QString::number(i));
  CBrows->addItem(QString());
  CBrows->addItem(QString());
  CBrows->setCurrentIndex(-1);
  pg->addWidget(CBrows, 2, 3);
  Lwarning = new QLabel(QStringLiteral("１ページに印刷できるのは５０パターンまでです。"), paper);
  Lwarning->setStyleSheet(QStringLiteral("color: red;"));
  Lwarning->hide();
  pg->addWidget(Lwarning, 3, 0, 1, 4);
  const QString names[6] = {QStringLiteral("左余白："), QStringLiteral("右余白："), QStringLiteral("上余白："),
                            QStringLiteral("下余白："), QStringLiteral("横間隔："), QStringLiteral("縦間隔：")};
  for (int i = 0; i < 6; ++i) {
    adjust[i] = new AdjustBox(i < 4 ? 999 : 99, kAdjustStems[i], paper);
    // Two adjusters share a grid row, each with its caption to the left: i = 3 goes to row 5, with
    // the caption in column 2 and the box in column 3.
    pg->addWidget(new QLabel(names[i], paper), 4 + i / 2, (i % 2) * 2);
    pg->addWidget(adjust[i], 4 + i / 2, (i % 2) * 2 + 1);
  }
  pg->addWidget(new QLabel(QStringLiteral("微調整は、1mmを10として整数で入力して下さい。"), paper), 7, 0, 1, 4);
  grid->addWidget(paper, 1, 0);

  auto* text = new QGroupBox(this);
  auto* tl = new QVBoxLayout(text);
  CBmozi = new QCheckBox(QStringLiteral("パターンの上にテキストを印刷する。"), text);
  CBmozi->setChecked(true);
  tl->addWidget(CBmozi);
  GBtext = new QWidget(text);
  auto* gl = new QGridLayout(GBtext);
  gl->addWidget(new QLabel(QStringLiteral("パターンの上に印刷する文字列"), GBtext), 0, 0, 1, 2);
  Etext = new QLineEdit(GBtext);
  ui::SetHint(Etext, QStringLiteral("入力後、エンターキーで反映されます。"));
  gl->addWidget(Etext, 1, 0, 1, 2);
  Bfont = new QPushButton(QStringLiteral("フォントの設定"), GBtext);
  Bband = new QPushButton(QStringLiteral("帯色の設定"), GBtext);
  CBband = new QCheckBox(QStringLiteral("帯色あり"), GBtext);
  gl->addWidget(Bfont, 2, 0);
  gl->addWidget(Bband, 2, 1);
  gl->addWidget(CBband, 3, 1);
  tl->addWidget(GBtext);
  CBbarnum = new QCheckBox(QStringLiteral("パターンの下に番号を印刷する。"), text);
  CBbarnum->setChecked(true);
  tl->addWidget(CBbarnum);
  grid->addWidget(text, 2, 0);

  auto* sample = new QGroupBox(QStringLiteral("ラベル見本"), this);
  auto* sl = new QVBoxLayout(sample);
  Ltext = new QLabel(QStringLiteral("ユーザー校名"), sample);
  Ltext->setAlignment(Qt::AlignCenter);
  // RefreshSample() shows the band through the palette's Window colour, which is painted only
  // because the label fills its background.
  Ltext->setAutoFillBackground(true);
  Lbarcode = new BarcodeSample(sample);
  Lbarcode->SetText(QStringLiteral("a0123456789a"));
  Lnum = new QLabel(QStringLiteral("0123456789"), sample);
  Lnum->setAlignment(Qt::AlignCenter);
  sl->addWidget(Ltext);
  sl->addWidget(Lbarcode);
  sl->addWidget(Lnum);
  grid->addWidget(sample, 0, 1);

  Psheet = new QWidget(this);
  Psheet->setFixedSize(200, 220);
  Psheet->setAutoFillBackground(true);
  Psheet->setStyleSheet(QStringLiteral("background: white;"));
  // The labels are made once and stay hidden; LayoutSampleSheet() only moves, shows and hides
  // them.
  for (int i = 0; i < 51; ++i) {
    auto* l = new QLabel(QStringLiteral("[…]"), Psheet);
    l->hide();
    sheetLabels.append(l);
  }
  grid->addWidget(Psheet, 1, 1, 2, 1);

  grid->addLayout(SaveCloseButtons(), 3, 0, 1, 2);
  auto* note = new QLabel(QStringLiteral("保存しないで終了した場合、今回の印刷には設定が反映されますが、次回起動時には、これまでの設定が読み込まれます。"), this);
  note->setWordWrap(true);
  grid->addWidget(note, 4, 0, 1, 2);
  grid->addWidget(HintBar(), 5, 0, 1, 2);

  // The two radio buttons exclude each other, so this one toggles whichever of them is chosen.
  connect(RBnormal, &QRadioButton::toggled, this, [this] { RefreshSample(); });
  connect(CBfontsize, &QComboBox::activated, this, [this] { RefreshSample(); });
  // activated comes only from a choice by the user. If currentIndexChanged were used,
  // ShowSettings() would trigger the paper's presets whenever it changes the paper.
  connect(CBpaper, &QComboBox::activated, this, &TLabelDialog::CBpaperClick);
  connect(CBperrow, &QComboBox::activated, this, &TLabelDialog::CountsClick);
  connect(CBrows, &QComboBox::activated, this, &TLabelDialog::CountsClick);
  connect(Etext, &QLineEdit::returnPressed, this, &TLabelDialog::EtextKeyEnter);
  connect(Bfont, &QPushButton::clicked, this, &TLabelDialog::BfontClick);
  connect(Bband, &QPushButton::clicked, this, &TLabelDialog::BbandClick);
  connect(CBband, &QCheckBox::clicked, this, &TLabelDialog::CBbandClick);
  // clicked, unlike toggled, is not emitted by setChecked(), so showing stored settings does not
  // run the handlers that change the main window.
  connect(CBmozi, &QCheckBox::clicked, this, &TLabelDialog::CBmoziClick);
  connect(CBbarnum, &QCheckBox::clicked, this, &TLabelDialog::CBbarnumClick);
  connect(Bsave, &QPushButton::clicked, this, &TLabelDialog::BsaveClick);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TLabelDialog::FormActivate);
  FormCreate();
  LX_NAME_CONTROLS(RBnormal, RBsmall, CBfontsize, CBpaper, Lorient, CBperrow, CBrows, Lwarning, CBmozi, GBtext, Etext,
                   Bfont, Bband, CBband, CBbarnum, Ltext, Lbarcode, Lnum, Psheet);
}

// Starts from what the controls show and replaces it only if the read succeeds; otherwise the
// defaults stay and settingsLoaded remains false.
void TLabelDialog::FormCreate() {
  LabelSettings s = Settings();
  if (barcodes::ReadLabelSettings(s) == barcodes::kSettingsOk) {
    ShowSettings(s);
    settingsLoaded = true;
  }
  // Needed after a failed read, when ShowSettings() has not drawn the sample.
  RefreshSample();
  place.Load(this, QStringLiteral("lxz_barset_3"));
}

void TLabelDialog::FormActivate() {
  // Once a read has succeeded the file is not read again, since that would overwrite changes the
  // user has not saved.
  if (!settingsLoaded) {
    LabelSettings s = Settings();
    if (barcodes::ReadLabelSettings(s) == barcodes::kSettingsOk) {
      ShowSettings(s);
      settingsLoaded = true;
    }
  }
  LayoutSampleSheet();
  ApplyPlace();
}




LabelSettings TLabelDialog::Settings() const {
  LabelSettings s;
  s.pattern = RBsmall->isChecked() ? 1 : 0;
  // The indexes are -1 while nothing is chosen, and ShowSettings() accepts that value again.
  s.sizeIndex = CBfontsize->currentIndex();
  s.paper = CBpaper->currentIndex();
  s.perRowText = PerRowText();
  s.rowsText = RowsText();
  for (int i = 0; i < 4; ++i) s.margins[i] = adjust[i]->position();
  s.text = Etext->text();
  s.bandColour = bandColour;
  s.fontName = fontName;
  s.fontSize = fontSize;
  s.fontColour = fontColour;
  // The spacings are kept twice, as the text in the box and as the adjuster's position; the
  // margins only as positions.
  s.hSpacingText = adjust[4]->text();
  s.vSpacingText = adjust[5]->text();
  s.hSpacing = adjust[4]->position();
  s.vSpacing = adjust[5]->position();
  s.numberBelow = CBbarnum->isChecked();
  s.textAbove = CBmozi->isChecked();
  s.band = CBband->isChecked();
  return s;
}

void TLabelDialog::ShowSettings(const LabelSettings& s) {
  (s.pattern == 1 ? RBsmall : RBnormal)->setChecked(true);
  // An index outside the list falls back to 26 points, and an unknown paper below to no choice.
  CBfontsize->setCurrentIndex(s.sizeIndex >= 0 && s.sizeIndex < CBfontsize->count() ? s.sizeIndex : 7);
  CBpaper->setCurrentIndex(s.paper >= 0 && s.paper < CBpaper->count() ? s.paper : -1);
  // Only the orientation and the lock on the counts come from the preset; the margins, spacings
  // and counts follow from the settings, so the user's own adjustments survive.
  if (s.paper >= 0 && s.paper < LabelPaperPresets().size()) {
    const LabelPaperPreset& p = LabelPaperPresets()[s.paper];
    Lorient->setText(p.orientation);
    CBperrow->setEnabled(p.countsChangeable);
    CBrows->setEnabled(p.countsChangeable);
  }
  CBperrow->setCurrentIndex(CBperrow->findText(s.perRowText));
  // The list ends in empty entries, so findText() would select the first of them for an empty text
  // instead of leaving the box without a choice.
  CBrows->setCurrentIndex(s.rowsText.isEmpty() ? -1 : CBrows->findText(s.rowsText));
  for (int i = 0; i < 4; ++i) adjust[i]->SetBoth(s.margins[i]);
  adjust[4]->Set(s.hSpacingText, s.hSpacing);
  adjust[5]->Set(s.vSpacingText, s.vSpacing);
  Etext->setText(s.text);
  bandColour = s.bandColour;
  fontName = s.fontName;
  fontSize = s.fontSize;
  fontColour = s.fontColour;
  CBbarnum->setChecked(s.numberBelow);
  CBmozi->setChecked(s.textAbove);
  CBband->setChecked(s.band);
  // setChecked() above does not run CBmoziClick(), so the text group is switched here.
  GBtext->setEnabled(s.textAbove);
  RefreshSample();
  LayoutSampleSheet();
}

QString TLabelDialog::PerRowText() const { return CBperrow->currentIndex() < 0 ? QString() : CBperrow->currentText(); }
QString TLabelDialog::RowsText() const { return CBrows->currentIndex() < 0 ? QString() : CBrows->currentText(); }
QString TLabelDialog::PaperName() const { return CBpaper->currentIndex() < 0 ? QString() : CBpaper->currentText(); }

barcodes::BarlabelRecord TLabelDialog::Record() const {
  barcodes::BarlabelRecord r;
  const LabelSettings s = Settings();
  r.pattern = s.pattern;
  r.sizeIndex = s.sizeIndex;
  r.paper = s.paper;
  r.left = s.margins[0];
  r.right = s.margins[1];
  r.top = s.margins[2];
  r.bottom = s.margins[3];
  r.text = s.text;
  // Only the job gets the panel colour; the chosen band colour stays in the settings and returns
  // when the band is switched on again.
  r.bandColour = s.band ? s.bandColour : kPanelColour;
  r.fontName = s.fontName;
  r.fontSize = s.fontSize;
  r.fontColour = s.fontColour;
  r.hSpacing = s.hSpacing;
  r.vSpacing = s.vSpacing;
  r.numberBelow = s.numberBelow;
  r.textAbove = s.textAbove;
  r.band = s.band;
  return r;
}

// Overwrites all six adjustments and both counts, so it belongs to a choice of paper by the user
// and not to showing stored settings. No choice (-1) changes nothing.
void TLabelDialog::ApplyPaperPresets(int paper) {
  if (paper < 0 || paper >= LabelPaperPresets().size()) return;
  const LabelPaperPreset& p = LabelPaperPresets()[paper];
  for (int i = 0; i < 6; ++i) adjust[i]->SetBoth(p.adjust[i]);
  // Counts start at 1 and list places at 0: 4 patterns a row select place 3.
  CBperrow->setCurrentIndex(p.perRow - 1);
  CBrows->setCurrentIndex(p.rows - 1);
  CBperrow->setEnabled(p.countsChangeable);
  CBrows->setEnabled(p.countsChangeable);
  Lorient->setText(p.orientation);
  // Setting the counts in code does not emit activated, so CountsClick() does not run and the
  // sheet is laid out here.
  LayoutSampleSheet();
}

void TLabelDialog::CBpaperClick() { ApplyPaperPresets(CBpaper->currentIndex()); }

void TLabelDialog::CountsClick() { LayoutSampleSheet(); }

void TLabelDialog::LayoutSampleSheet() {
  // Everything is hidden first, as a smaller layout would otherwise leave labels of the previous
  // one showing.
  for (int i = 0; i < 50; ++i) sheetLabels[i]->hide();
  // For the warning, 4 by 12 gives 48 and keeps it hidden, while 7 by 8 gives 56 and shows it; a
  // box without a choice makes the product 0.
  const int C = platform::FieldInt(PerRowText()), R = platform::FieldInt(RowsText());
  // The warning takes the counts by their list places (an empty entry at the end of the rows counts as its place).
  Lwarning->setVisible((CBperrow->currentIndex() + 1) * (CBrows->currentIndex() + 1) > 50);
  const QList<QPoint> places = SampleSheetPlaces(C, R);
  for (int i = 0; i < places.size(); ++i) {
    sheetLabels[i]->move(places[i]);
    sheetLabels[i]->show();
  }
}

// Typing alone does not change the sample; Enter does. With the text switched off the field is
// disabled, so this cannot bring the text back.
void TLabelDialog::EtextKeyEnter() { Ltext->setText(Etext->text()); }

void TLabelDialog::BfontClick() {
  QFont f(fontName);
  f.setPointSize(fontSize > 0 ? fontSize : 9);
  const QColor before = ui::ColourOfValue(fontColour, false);
  QColor colour = before;
  // Cancelling leaves the font and colour members as they were.
  if (!ui::ChooseFont(this, &f, &colour)) return;
  fontName = f.family();
  fontSize = f.pointSize() > 0 ? f.pointSize() : static_cast<int>(f.pointSizeF());
  if (colour != before) fontColour = ui::ValueOfColour(colour);  // a system colour stays one unless changed
  // RefreshSample() skips an empty text, so the label is set here to let an empty field clear it.
  Ltext->setText(Etext->text());
  RefreshSample();
}

void TLabelDialog::BbandClick() {
  QColor c = ui::ColourOfValue(bandColour, true);
  if (!ui::ChooseColour(this, &c)) return;
  // The colour is stored even while the band is off; the sample then keeps the dialog's
  // background.
  bandColour = ui::ValueOfColour(c);
  Ltext->setText(Etext->text());
  RefreshSample();
}

void TLabelDialog::CBbandClick() { RefreshSample(); }

void TLabelDialog::CBmoziClick() {
  const bool on = CBmozi->isChecked();
  GBtext->setEnabled(on);
  Ltext->setText(on ? Etext->text() : QString());
  // The main window's option has the opposite sense, "no text", hence the negation; the same goes
  // for the number option in CBbarnumClick(). main_ may be null.
  if (main_) main_->SetNoText(!on);
}

void TLabelDialog::CBbarnumClick() {
  const bool on = CBbarnum->isChecked();
  Lnum->setText(on ? QStringLiteral("0123456789") : QString());
  if (main_) main_->CBnonum->setChecked(!on);
}

void TLabelDialog::BsaveClick() {
  // A failed write ends here: the main window's samples are not refreshed, but the controls keep
  // their values for this session.
  if (barcodes::WriteLabelSettings(Settings()) != barcodes::kSettingsOk) {
    ui::ShowMessage(this, QStringLiteral("ラベルの設定を保存できませんでした！\n") + barcodes::kLabelSettingsFile);
    return;
  }
  if (main_) main_->RefreshSamples();
  ui::ShowMessage(this, QStringLiteral("保存しました。"));
}

void TLabelDialog::RefreshSample() {
  const int size = barcodes::BarcodeSizeOfIndex(CBfontsize->currentIndex());
  // Points become pixels at 96 dpi, rounded down: 26 points give 2496 / 72 = 34. Multiplying first
  // matters, as 96 / 72 alone would be 1 in integers.
  Lbarcode->SetBarHeight(size * 96 / 72);
  Lbarcode->SetPattern(RBsmall->isChecked() ? 1 : 0);
  QFont f = ui::ResolveFont(fontName, fontSize);
  Ltext->setFont(f);
  QPalette pal = Ltext->palette();
  // Without a band the label takes the dialog's own background and blends in.
  pal.setColor(QPalette::Window, CBband->isChecked() ? ui::ColourOfValue(bandColour, true) : palette().color(QPalette::Window));
  pal.setColor(QPalette::WindowText, ui::ColourOfValue(fontColour, false));
  Ltext->setPalette(pal);
  // An empty field leaves the label's present text alone, so the caption set in the constructor
  // stays until a text is entered.
  if (CBmozi->isChecked() && !Etext->text().isEmpty()) Ltext->setText(Etext->text());
  if (!CBmozi->isChecked()) Ltext->clear();
  Lnum->setText(CBbarnum->isChecked() ? QStringLiteral("0123456789") : QString());
}

}  // namespace lx::barcode
