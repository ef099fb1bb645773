/*
 * Turns the label and card layout structs into lines of code and value and back, and keeps each in
 * its own text file. Writing goes from the struct through a line builder to Save; reading loads
 * the lines, walks them with ForEachSetting and sets one field for each known code. A read
 * overlays the caller's struct: a code absent from the file leaves its field alone, except the
 * card's background image, which is cleared first. The builders and the Apply functions share
 * nothing but the code numbers, so a code has to change on both sides together.
 */
#include "barcodes/LayoutSettings.h"

#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

#include <QFileInfo>

namespace lx::barcodes {

namespace {

QString Line(int code, const QString& value) { return QString::number(code) + QLatin1Char(',') + value; }
QString Line(int code, int value) { return Line(code, QString::number(value)); }

// Calls `take(code, value)` for every usable line, in file order.
template <typename F>
void ForEachSetting(const QStringList& lines, F take) {
  for (const QString& line : lines) {
    if (line.isEmpty()) continue;
    // Only the first comma separates, so a value may hold commas: "10,A,B" gives code 10 and the
    // value "A,B".
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    if (comma < 0) continue;
    take(platform::FieldInt(line.left(comma)), line.mid(comma + 1));
  }
}

int Number(const QString& v) { return platform::FieldInt(v); }

int Save(const QString& file, const QStringList& lines) {
  // Made before each save, as the settings file may be the first thing the folder receives. Its
  // result is not looked at; a nonzero result of SaveTextLines is what becomes
  // kSettingsNotWritten.
  platform::MakeFolders(platform::MapPath(QStringLiteral("C:\\LX4LENV")));
  return platform::SaveTextLines(platform::MapPath(file), lines) == 0 ? kSettingsOk : kSettingsNotWritten;
}

}  // namespace

QStringList LabelSettingsLines(const LabelSettings& s) {
  QString rows = s.rowsText;
  // The filled-in count goes into the lines alone and `s` keeps its empty text. With paper 1 and
  // no count, a later read returns rowsText "11".
  if (rows.isEmpty()) rows = s.paper == 0 ? QStringLiteral("9") : s.paper == 1 ? QStringLiteral("11") : QStringLiteral("10");
  return {Line(1, s.pattern == 1 ? 1 : 0),
          Line(2, s.sizeIndex),
          Line(3, s.paper),
          Line(4, s.perRowText.isEmpty() ? QStringLiteral("4") : s.perRowText),
          Line(5, rows),
          Line(6, s.margins[0]),
          Line(7, s.margins[1]),
          Line(8, s.margins[2]),
          Line(9, s.margins[3]),
          Line(10, s.text),
          Line(11, s.bandColour),
          Line(12, s.fontName),
          Line(13, s.fontSize),
          Line(14, s.fontColour),
          Line(15, s.hSpacing),
          Line(16, s.vSpacing),
          Line(17, s.numberBelow ? 1 : 0),
          Line(18, s.textAbove ? 1 : 0),
          Line(19, s.band ? 1 : 0)};
}

void ApplyLabelSettingsLines(const QStringList& lines, LabelSettings& s) {
  ForEachSetting(lines, [&s](int code, const QString& v) {
    switch (code) {
      // Only the exact text "1" counts as set, here and for codes 17 to 19; "01" reads as 0.
      case 1: s.pattern = v == QLatin1String("1") ? 1 : 0; break;
      case 2: s.sizeIndex = Number(v); break;
      case 3: s.paper = Number(v); break;
      case 4: s.perRowText = v; break;
      case 5: s.rowsText = v; break;
      // The code gives the array place: code 8 sets margins[2], the top.
      case 6: case 7: case 8: case 9: s.margins[code - 6] = Number(v); break;
      case 10: s.text = v; break;
      case 11: s.bandColour = Number(v); break;
      case 12: s.fontName = v; break;
      case 13: s.fontSize = Number(v); break;
      case 14: s.fontColour = Number(v); break;
      case 15: s.hSpacingText = v; s.hSpacing = Number(v); break;
      case 16: s.vSpacingText = v; s.vSpacing = Number(v); break;
      case 17: s.numberBelow = v == QLatin1String("1"); break;
      case 18: s.textAbove = v == QLatin1String("1"); break;
      case 19: s.band = v == QLatin1String("1"); break;
      default: break;
    }
  });
}

int ReadLabelSettings(LabelSettings& s) {
  QStringList lines;
  // Returns before anything is applied, so `s` stays as the caller passed it.
  if (platform::LoadTextLines(platform::MapPath(kLabelSettingsFile), lines) != 0) return kSettingsMissing;
  ApplyLabelSettingsLines(lines, s);
  return kSettingsOk;
}

int WriteLabelSettings(const LabelSettings& s) { return Save(kLabelSettingsFile, LabelSettingsLines(s)); }

QStringList CardSettingsLines(const CardSettings& s) {
  QStringList lines;
  if (!s.backgroundImage.isEmpty()) lines << Line(1, s.backgroundImage);
  if (!s.pointImage.isEmpty()) lines << Line(2, s.pointImage);
  lines << Line(3, s.cardColour);
  const CardFont* fonts[] = {&s.titleFont, &s.schoolFont, &s.nameFont};
  int code = 4;
  for (const CardFont* f : fonts) {
    // Three codes a font: 4 to 6 title, 7 to 9 school, 10 to 12 user name. The barcode font has
    // codes for name and size only, so it stands outside the loop.
    lines << Line(code, f->name) << Line(code + 1, f->size) << Line(code + 2, f->colour);
    code += 3;
  }
  lines << Line(13, s.barcodeFont.name) << Line(14, s.barcodeFont.size);
  if (!s.title.isEmpty()) lines << Line(15, s.title);
  if (!s.school.isEmpty()) lines << Line(16, s.school);
  lines << Line(17, s.placement == 1 ? 1 : 0) << Line(18, s.frame ? 1 : 0)
        << Line(19, s.paper < 0 || s.paper > 30 ? 0 : s.paper);
  for (int i = 0; i < 6; ++i) lines << Line(20 + i, s.adjust[i]);
  return lines;
}

void ApplyCardSettingsLines(const QStringList& lines, CardSettings& s, QStringList* droppedImages) {
  s.backgroundImage.clear();
  // The mapped path serves only the existence check. The path is kept as it stands in the file, so
  // the next save writes the same text.
  auto image = [droppedImages](const QString& path) {
    if (QFileInfo::exists(platform::MapPath(path))) return path;
    if (droppedImages) droppedImages->append(path);
    return QString();
  };
  ForEachSetting(lines, [&](int code, const QString& v) {
    CardFont* fonts[] = {&s.titleFont, &s.schoolFont, &s.nameFont};
    switch (code) {
      case 1: s.backgroundImage = image(v); break;
      case 2: s.pointImage = image(v); break;
      case 3: s.cardColour = Number(v); break;
      // The code's distance from the first of its kind, divided by 3, picks the font: code 7 gives
      // (7 - 4) / 3 = 1, the school font, and code 12 gives (12 - 6) / 3 = 2, the user-name font.
      case 4: case 7: case 10: fonts[(code - 4) / 3]->name = v; break;
      case 5: case 8: case 11: fonts[(code - 5) / 3]->size = Number(v); break;
      case 6: case 9: case 12: fonts[(code - 6) / 3]->colour = Number(v); break;
      case 13: s.barcodeFont.name = v; break;
      case 14: s.barcodeFont.size = Number(v); break;
      case 15: s.title = v; break;
      case 16: s.school = v; break;
      case 17: s.placement = v == QLatin1String("0") ? 0 : 1; break;
      case 18: s.frame = v == QLatin1String("1"); break;
      case 19: {
        const int p = Number(v);
        s.paper = p < 0 || p > 20 ? 0 : p;
        break;
      }
      // Kept as text and not turned into a number, so a "07" survives a read and a write.
      case 20: case 21: case 22: case 23: case 24: case 25: s.adjust[code - 20] = v; break;
      default: break;
    }
  });
}

int ReadCardSettings(CardSettings& s, QStringList* droppedImages) {
  QStringList lines;
  if (platform::LoadTextLines(platform::MapPath(kCardSettingsFile), lines) != 0) return kSettingsMissing;
  ApplyCardSettingsLines(lines, s, droppedImages);
  return kSettingsOk;
}

int WriteCardSettings(const CardSettings& s) { return Save(kCardSettingsFile, CardSettingsLines(s)); }

}  // namespace lx::barcodes
