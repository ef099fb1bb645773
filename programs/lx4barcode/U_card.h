#pragma once
// The card layout dialog "カードデザイン": background and point images, card colour, the title and school
// name with their fonts, the fonts of the user name and the barcode, the frame, the paper and the margin and
// spacing adjustments, with a card sample. Its settings live in barcard.csv.
#include <QList>

#include "barcodes/BarcardRecord.h"
#include "barcodes/LayoutSettings.h"
#include "Widgets.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lx::barcode {


struct CardPaperPreset {
  QString name;
  int box[6];       // the box texts
  int adjuster[6];  // where the adjusters start
};
const QList<CardPaperPreset>& CardPaperPresets();

class TCardsetDialog : public LayoutDialog {
  Q_OBJECT

 public:
  explicit TCardsetDialog(TMainForm* main, QWidget* parent = nullptr);

  barcodes::CardSettings Settings() const;
  void ShowSettings(const barcodes::CardSettings& s);
  barcodes::BarcardRecord Record() const;

  void FormCreate();
  void FormActivate();
  void BbkimgClick();
  void BpointimgClick();
  void BbkcolorClick();
  void FontClick(int which);  // 0 title, 1 school name, 2 user name, 3 barcode
  void CBframeClick();
  void CBpaperClick();
  void BsaveClick();
  void RefreshSample();

  QPushButton* Bbkimg;
  QRadioButton* RBspace;  // "下に空白を作る"
  QRadioButton* RBfull;   // "全画面"
  QPushButton* Bpointimg;
  QPushButton* Bbkcolor;
  QLineEdit* Etitle;
  QLineEdit* Eschool;
  QPushButton* Bfont[4];
  QCheckBox* CBframe;
  QComboBox* CBpaper;
  AdjustBox* adjust[6];
  // The card sample, drawn as the card printer draws a card.
  CardSample* Pcard;

  QString backgroundImage;
  QString pointImage;
  int cardColour = 16777215;
  barcodes::CardFont fonts[4];

 private:
  void ChooseImage(QString* path);
};

}  // namespace lx::barcode
