#pragma once
// The label layout dialog "ラベルデザイン": barcode pattern and size, paper, patterns per row and rows per
// page, margin and spacing adjustments, the text above the pattern with its font and band colour, and the
// number below the pattern; a sample label and a sample sheet. Its settings live in barlabel.csv.
#include <QList>

#include "barcodes/BarlabelRecord.h"
#include "barcodes/LayoutSettings.h"
#include "Widgets.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace lx::barcode {


// The papers of the paper list and their presets: left, right, top, bottom, horizontal and vertical spacing,
// patterns per row, rows per page, whether the counts may be changed.
struct LabelPaperPreset {
  QString name;
  QString orientation;
  int adjust[6];
  int perRow, rows;
  bool countsChangeable;
};
const QList<LabelPaperPreset>& LabelPaperPresets();

// The sample-sheet places of C patterns a row and R rows: (left, top) of each shown label, at most 50;
// none when C is not 1..8 or R not 1..12.
QList<QPoint> SampleSheetPlaces(int C, int R);

class TLabelDialog : public LayoutDialog {
  Q_OBJECT

 public:
  explicit TLabelDialog(TMainForm* main, QWidget* parent = nullptr);

  // The settings as the controls show them.
  barcodes::LabelSettings Settings() const;
  // Shows settings on the controls (the paper's presets are not applied).
  void ShowSettings(const barcodes::LabelSettings& s);
  // The label record of a job (the main window adds its counts and the digit count).
  barcodes::BarlabelRecord Record() const;
  // The two counts as the boxes show them ("" none).
  QString PerRowText() const;
  QString RowsText() const;
  QString PaperName() const;

  // Handlers.
  void FormCreate();
  void FormActivate();
  void CBpaperClick();
  void CountsClick();
  void EtextKeyEnter();
  void BfontClick();
  void BbandClick();
  void CBbandClick();
  void CBmoziClick();
  void CBbarnumClick();
  void BsaveClick();
  void LayoutSampleSheet();
  void ApplyPaperPresets(int paper);

  QRadioButton* RBnormal;
  QRadioButton* RBsmall;
  QComboBox* CBfontsize;
  QComboBox* CBpaper;
  QLabel* Lorient;
  QComboBox* CBperrow;
  QComboBox* CBrows;
  AdjustBox* adjust[6];  // left, right, top, bottom, horizontal, vertical
  QCheckBox* CBmozi;     // "パターンの上にテキストを印刷する。"
  QWidget* GBtext;
  QLineEdit* Etext;
  QPushButton* Bfont;
  QPushButton* Bband;
  QCheckBox* CBband;
  QCheckBox* CBbarnum;   // "パターンの下に番号を印刷する。"
  QLabel* Lwarning;
  BarcodeSample* Lbarcode;
  QLabel* Ltext;
  QLabel* Lnum;
  QWidget* Psheet;
  QList<QLabel*> sheetLabels;

  bool settingsLoaded = false;
  // The text's font and colours.
  QString fontName = QStringLiteral("ＭＳ Ｐゴシック");
  int fontSize = 9;
  int fontColour = 0;
  int bandColour = barcodes::kDefaultBandColour;

 private:
  void RefreshSample();
};

}  // namespace lx::barcode
