#pragma once
// The settings hub's project unit: its identity, the buttons and the programs they start, and the import of
// the previous version's (VERIZED3.2) settings files into the code tables.
//
// Older files, read only:
//   SYOTEN.LXI   bookshops: 22-byte records, of which the first 21 are read (record 0 skipped):
//                  off 0 i16 discount rate in percent, off 3 u8 calculation mode, off 4 16 bytes name (CP932,
//                  ending at the first NUL)
//   Tana.lxi, Betti.lxi, Kumi.lxi, Kyouka.lxi, HIMOKU.LXI   one name per line (CP932) after a header line;
//                  a line ends at its line feed or after 49 bytes (never inside a double-byte character);
//                  the name is the text before the first run of three blanks
// Converted entries are code-table lines "<n>,<name>," (bookshops "<n>,<name>,<rate>,<discount
// calculation>,<tax fraction mode>,"), numbered from 1 in file order over the entries kept.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"

namespace lx::kset {

inline const QString kKsetCaption = QStringLiteral("LXBASEV4・環境設定");
inline constexpr int kKsetCode = 401;

// Program code 401, single instance "lx4kset401" with the already-running message, no window state.
const frame::ProgramInfo& KsetProgramInfo();

// A settings button of the panel Pbase.
struct HubButton {
  QString name;         // "Bschool"
  QString caption;      // "学校設定"
  QString program;      // "lx4school"
  QString argument;     // "0"
  QString explanation;  // shown while the mouse is over the button
  bool enabled = true;  // "認証設定" and "メニューインデックス" stay disabled
  int column = 0;       // 0 left, 1 middle, 2 right
};
const std::vector<HubButton>& HubButtons();

// One import of an older settings file.
enum class OldReader { Records, Lines };
struct OldImport {
  QString name;      // "Bmiselxi"
  QString caption;   // "書店データ"
  QString oldFile;   // "SYOTEN.LXI"
  OldReader reader;
  int table;         // code table number (frame/SchoolSettings.h)
};
const std::vector<OldImport>& OldImports();
// The hint over a file button.
QString OldImportHint(const OldImport& import);

// Results of the conversion.
inline constexpr int kConvertUnreadable = -1;  // missing or cannot be opened
inline constexpr int kConvertTooShort = -2;    // fewer than two records or lines
inline constexpr int kConvertDamaged = -3;     // not a text file (a line file holding NUL bytes)
inline constexpr int kConvertTooLarge = -4;    // past kMaxOldFileBytes (an older table takes some kilobytes)
inline constexpr qsizetype kMaxOldFileBytes = qsizetype(16) << 20;

// The two texts of the bookshop table for a calculation mode of the older version.
QString DiscountCalculation(int mode);
QString TaxFractionMode(int mode);

// Converts the bytes of an older file by the given reader into code-table lines. 0 or a kConvert result
// (no entries then).
int ConvertOldBookshops(const QByteArray& bytes, QStringList& entries);
int ConvertOldLines(const QByteArray& bytes, QStringList& entries);
// Reads the file at a native path and converts it.
int ConvertOldFile(const QString& nativePath, OldReader reader, QStringList& entries);
// The message for a file that is no settings file (damaged, too large), naming it; empty for the others.
QString ConvertFailedText(const QString& nativePath, int result);

// The import: the table replaced whole under its lock (frame::ReplaceCodeTable). The message for its
// result: "<path> に保存しました。" on 0.
int ImportOldEntries(frame::Session& session, int table, const QStringList& entries);
QString ImportResultText(int table, int result);

}  // namespace lx::kset
