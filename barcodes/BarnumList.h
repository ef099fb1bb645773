#pragma once
// The list of barcodes of one print job, C:\LX4TMP\barnum.$$$, written by lx4barcode and read by the label
// printer lx4barlabel and the card printer lx4barcard.
//
// CP932 text, every line ended by CR LF, no byte-order mark. Line 1 is a two-character header: the kind
// ('0' labels, '1' user cards, '2' function codes) and '1' for a preview or '0' for a print; the
// function-code list is always "21". Lines 2 onward hold one barcode each, in print order:
//   number range         prefix, zero padding, number                          "0000000123"
//   label data lines     prefix (10 bytes at most), padding, number, ",", text  "0000000123,日本の歴史"
//   user cards           prefix (10 bytes at most), padding, ID, ",", name      "1005170012,山田　花子"
// The padding brings the number text up to the digit count D (1 to 15) with zeros; it never shortens
// anything. A line is at most 49 bytes: a job with a longer line is refused and no file is written.
// A text or name that holds a blank, a comma or a quote is written in double quotes (doubled inside), so
// that the printers, which split lines as comma text, take it whole.
//
// The file is written whole to a new file renamed over the old one, and only after every check passed:
// a refused job leaves the last job's file as it was.
#include <QString>
#include <QStringList>

namespace lx::barcodes {

inline const QString kHandoffFolder = QStringLiteral("C:\\LX4TMP");
inline const QString kBarnumFile = QStringLiteral("C:\\LX4TMP\\barnum.$$$");

inline constexpr int kMaxListLineBytes = 49;
inline constexpr int kMaxDigits = 15;
inline constexpr int kMaxPrefixBytes = 10;

// Results of the list writers. Every writer first removes the list of the job before.
inline constexpr int kListWritten = 0;
inline constexpr int kListNoStart = -1;    // the range's start number is empty
inline constexpr int kListNoEnd = -2;      // the range's end number is empty
inline constexpr int kListNotWritten = -3; // the file is not there after writing
inline constexpr int kListLineTooLong = -4;  // a line would be longer than 49 bytes (nothing written)

// The zeros that bring `number` up to `digits` characters (none when it is as long already; at most 15).
QString ZeroPadding(const QString& number, int digits);
// A field of a list line: quoted (inner quotes doubled) when it holds a blank, a control character, a comma
// or a quote, so that comma-text splitting gives it back whole; otherwise as it is.
QString ListField(const QString& text);

// The leading decimal integer of a text (blanks skipped, an optional sign, digits up to the first other
// character; 0 without digits), 64 bits wide.
qint64 LeadingInteger(const QString& text);

// Number range: start to end ascending, each line the prefix (whole), the padding and the number.
int WriteRangeBarnum(bool preview, int digits, const QString& startText, const QString& endText,
                     const QString& prefix);

// Label data lines: `rows` are the data lines from the first valid line on; `numberColumn` and
// `textColumn` field indexes (-1 none). With `noText` no text is written. The prefix is cut to 10 bytes.
int WriteFileBarnum(bool preview, int digits, const QStringList& rows, int numberColumn, int textColumn,
                    bool noText, const QString& prefix);

// User cards: the checked rows of the card list, in list order.
int WriteCardBarnum(bool preview, int digits, const QStringList& checkedRows, int idColumn, int nameColumn,
                    const QString& prefix);

// The function-code list: header "21" and the ten fixed lines.
int WriteFunctionCodeBarnum();
// The ten lines of the function-code list.
QStringList FunctionCodeLines();

// The lines of one data row as WriteFileBarnum / WriteCardBarnum make them (without header and checks).
QString DataRowLine(const QString& row, int digits, int numberColumn, int textColumn, bool withText,
                    const QString& prefix);

// Reading, for the printers. The lines of the file (header first); false when the file does not exist or
// cannot be read.
bool ReadBarnumList(QStringList& lines);

}  // namespace lx::barcodes
