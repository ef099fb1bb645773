/*
 * Builds the barcode list of one print job as text lines and reads it back for the printers. Each
 * writer starts with StartList, gathers its lines under a two-character header and, once past its
 * own checks, ends in SaveList. Data rows and user cards share DataRowLine and differ in the
 * header and the columns they pass. The file is the only state that links a writer to
 * ReadBarnumList.
 */
#include "barcodes/BarnumList.h"

#include "barcodes/Cp932Cut.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

#include <QFile>
#include <QFileInfo>

namespace lx::barcodes {

namespace {

QString Header(char kind, bool preview) {
  return QString(QLatin1Char(kind)) + (preview ? QLatin1Char('1') : QLatin1Char('0'));
}

// Every job begins by removing the last job's list, so a refused job leaves no list a printer could take
// for its own.
void StartList() {
  platform::MakeFolders(platform::MapPath(kHandoffFolder));
  QFile::remove(platform::MapPath(kBarnumFile));
}

// Checks the lines and writes them whole; nothing is written when a line is too long.
int SaveList(const QStringList& lines) {
  for (qsizetype i = 1; i < lines.size(); ++i) {
    if (platform::Cp932Length(lines[i]) > kMaxListLineBytes) return kListLineTooLong;
  }
  const QString path = platform::MapPath(kBarnumFile);
  if (!platform::WriteFileAtomic(path, platform::EncodeLines(lines))) return kListNotWritten;
  return QFileInfo::exists(path) ? kListWritten : kListNotWritten;
}

}  // namespace

// With 10 digits the number "123" gets seven zeros; a count of 20 is taken as 15, so a number of
// 15 characters or more gets none.
QString ZeroPadding(const QString& number, int digits) {
  const int missing = std::min(digits, kMaxDigits) - static_cast<int>(number.size());
  return missing > 0 ? QString(missing, QLatin1Char('0')) : QString();
}

QString ListField(const QString& text) {
  bool quote = false;
  for (const QChar c : text) {
    if (c.unicode() <= 0x20 || c == QLatin1Char(',') || c == QLatin1Char('"')) {
      quote = true;
      break;
    }
  }
  if (!quote) return text;
  QString q = text;
  q.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + q + QLatin1Char('"');
}

qint64 LeadingInteger(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text[i].isSpace()) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
    negative = text[i] == QLatin1Char('-');
    ++i;
  }
  qint64 v = 0;
  for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
    // The test keeps v * 10 + 9 inside 64 bits; on a longer text the digits read so far stay as
    // the value.
    if (v > (std::numeric_limits<qint64>::max() - 9) / 10) break;  // past 18 digits: saturate
    v = v * 10 + (text[i].unicode() - '0');
  }
  return negative ? -v : v;
}

int WriteRangeBarnum(bool preview, int digits, const QString& startText, const QString& endText,
                     const QString& prefix) {
  StartList();
  if (startText.isEmpty()) return kListNoStart;
  if (endText.isEmpty()) return kListNoEnd;
  const qint64 start = LeadingInteger(startText);
  const qint64 end = LeadingInteger(endText);
  QStringList lines{Header('0', preview)};
  // A start above the end adds no line, and the header alone is written. LeadingInteger stays
  // below the 64-bit maximum, so ++n cannot overflow.
  for (qint64 n = start; n <= end; ++n) {
    const QString number = QString::number(n);
    lines << prefix + ZeroPadding(number, digits) + number;
    // A range that long cannot be a label job (50 labels a page): refuse it before it fills the memory.
    if (lines.size() > 1000000) return kListLineTooLong;
  }
  return SaveList(lines);
}

// The number part leads whatever the column order, because the text is held back until the loop
// ends: the row History,123 with number column 1, text column 0, 10 digits and no prefix gives
// 0000000123,History. A column of -1 matches no field, so its part is left out.
QString DataRowLine(const QString& row, int digits, int numberColumn, int textColumn, bool withText,
                    const QString& prefix) {
  const QStringList fields = platform::SplitCommaText(row);
  QString line;
  QString text;
  bool hasText = false;
  const QString cutPrefix = Cp932Left(prefix, kMaxPrefixBytes);
  for (int i = 0; i < fields.size(); ++i) {
    if (i == numberColumn) {
      line += cutPrefix + ZeroPadding(fields[i], digits) + fields[i] + QLatin1Char(',');
    } else if (withText && i == textColumn) {
      text = fields[i];
      hasText = true;
    }
  }
  if (hasText) line += ListField(text);
  return line;
}

int WriteFileBarnum(bool preview, int digits, const QStringList& rows, int numberColumn, int textColumn,
                    bool noText, const QString& prefix) {
  StartList();
  QStringList lines{Header('0', preview)};
  for (const QString& row : rows) lines << DataRowLine(row, digits, numberColumn, textColumn, !noText, prefix);
  return SaveList(lines);
}

int WriteCardBarnum(bool preview, int digits, const QStringList& checkedRows, int idColumn, int nameColumn,
                    const QString& prefix) {
  StartList();
  QStringList lines{Header('1', preview)};
  for (const QString& row : checkedRows) lines << DataRowLine(row, digits, idColumn, nameColumn, true, prefix);
  return SaveList(lines);
}

QStringList FunctionCodeLines() {
  const QString blank = QStringLiteral("（　　　　）");
  const QStringList codes{QStringLiteral("9999999999,処理終了"), QStringLiteral("8888888888,処理中止"),
                          QStringLiteral("7777777777,") + blank, QStringLiteral("6666666666,") + blank,
                          QStringLiteral("5555555555,") + blank};
  QStringList lines;
  // Each code goes in twice; MakeLabelJob sets two labels a row for this kind, so a pair fills one
  // row.
  for (const QString& c : codes) lines << c << c;
  return lines;
}

int WriteFunctionCodeBarnum() {
  StartList();
  QStringList lines{QStringLiteral("21")};
  lines << FunctionCodeLines();
  return SaveList(lines);
}

bool ReadBarnumList(QStringList& lines) {
  lines.clear();
  QByteArray bytes;
  if (!platform::ReadWholeFile(platform::MapPath(kBarnumFile), bytes)) return false;
  // Empty lines at the end are dropped, so they do not count as barcodes; empty ones in between
  // stay.
  lines = platform::SplitLines(platform::DecodeWithBom(bytes));
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return true;
}

}  // namespace lx::barcodes
