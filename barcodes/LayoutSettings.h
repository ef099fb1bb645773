#pragma once
// The label and card layouts of the two layout dialogs, kept per PC:
//   C:\LX4LENV\barlabel.csv  (19 codes)   C:\LX4LENV\barcard.csv  (25 codes)
// CP932 lines "<code>,<value>", CR LF. Written in ascending code order; read in any order, the last line of a
// code wins, empty lines, lines without a comma and unknown codes are skipped. The value is all the text
// after the first comma. A number that does not start with digits reads as 0.
//
// barlabel.csv: 1 pattern (1 small-font, 0 normal), 2 size index, 3 paper index (-1 none), 4 patterns per
// row, 5 rows per page, 6-9 left, right, top, bottom margin adjustment, 10 text above the pattern, 11 band
// colour, 12-14 font name, size, colour of the text, 15-16 horizontal and vertical spacing, 17 number below,
// 18 text above, 19 band.
// barcard.csv: 1 background image (only when set), 2 point image (only when set), 3 card colour, 4-6 title
// font name, size, colour, 7-9 school-name font, 10-12 user-name font, 13-14 barcode font name and size,
// 15 title (only when not empty), 16 school name (only when not empty), 17 image placement (1 whole card),
// 18 frame, 19 paper index (written as 0 outside 0..30; read as 0 outside 0..20), 20-25 the six adjustment
// texts as typed.
#include <QString>

#include "barcodes/BarcardRecord.h"

namespace lx::barcodes {

inline const QString kLabelSettingsFile = QStringLiteral("C:\\LX4LENV\\barlabel.csv");
inline const QString kCardSettingsFile = QStringLiteral("C:\\LX4LENV\\barcard.csv");

// Settings results.
inline constexpr int kSettingsOk = 0;
inline constexpr int kSettingsMissing = -1;    // read: no file (the dialog keeps its design values)
inline constexpr int kSettingsNotWritten = -2; // write: the file could not be written (the old one stays)

struct LabelSettings {
  int pattern = 0;          // 0 normal "通常パターン", 1 small-font "小フォント用パターン"
  int sizeIndex = 7;        // 26 points
  int paper = -1;           // none chosen
  QString perRowText;       // the pattern-count box ("" none)
  QString rowsText;         // the row-count box
  int margins[4] = {0, 0, 0, 0};  // left, right, top, bottom adjusters
  QString text;             // text above the pattern
  int bandColour = 16744448;
  QString fontName;
  int fontSize = 9;
  int fontColour = 0;
  QString hSpacingText = QStringLiteral("0");  // box texts of the two spacings, as written in the file
  QString vSpacingText = QStringLiteral("0");
  int hSpacing = 0;         // adjuster positions
  int vSpacing = 0;
  bool numberBelow = true;
  bool textAbove = true;
  bool band = false;
};

// The lines WriteLabelSettings writes (code 4 "4" when the pattern count is empty; code 5 9 for paper 0,
// 11 for paper 1, else 10 when the row count is empty).
QStringList LabelSettingsLines(const LabelSettings& s);
// Applies the lines onto `s` (unknown codes and bad lines skipped); the paper's presets are not applied.
void ApplyLabelSettingsLines(const QStringList& lines, LabelSettings& s);
int ReadLabelSettings(LabelSettings& s);
int WriteLabelSettings(const LabelSettings& s);

struct CardSettings {
  QString backgroundImage;
  QString pointImage;
  int cardColour = 16777215;
  CardFont titleFont;
  CardFont schoolFont;
  CardFont nameFont;
  CardFont barcodeFont;
  QString title = QStringLiteral("図書館利用者証");
  QString school;
  int placement = 0;
  bool frame = false;
  int paper = -1;
  QString adjust[6] = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                       QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
};

QStringList CardSettingsLines(const CardSettings& s);
// Applies the lines; the background image is cleared first; both images are taken only when their files
// exist. *droppedImages (when given) receives the paths of images named in the file that no longer exist.
void ApplyCardSettingsLines(const QStringList& lines, CardSettings& s, QStringList* droppedImages = nullptr);
int ReadCardSettings(CardSettings& s, QStringList* droppedImages = nullptr);
int WriteCardSettings(const CardSettings& s);

}  // namespace lx::barcodes
