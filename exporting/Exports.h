#pragma once
// The four exports of the export program. Each empties the preview lines it is given and appends the lines of
// its kind: the collection (ticked items of each entry slot's basic and holding records), the orders (both
// order files), the users (user files of the chosen kinds) and the lending records. Nothing is written to the
// data drive except operation-log lines, and no lock is taken: files are read as they stand.
//
// Lines are comma-separated text for a spreadsheet. A value that holds a comma, a double quote or a line
// break is quoted (its quotes doubled), so every line keeps its number of fields; in the collection export a
// comma or blank that reaches a cell is first written full-width, spaces of the record as "_" and its line
// breaks as "/".
#include <QString>
#include <QStringList>

#include <functional>

#include "exporting/ExportItems.h"
#include "frame/Session.h"

namespace lx::exporting {

enum class ExportKind { None, Collection, Orders, Users, Lending };
enum class UserKinds { Students, Staff, General, All };

struct ExportOptions {
  ExportKind kind = ExportKind::None;
  ItemTicks ticked = AllTicked();
  bool header = false;   // "データ項目を出力する"
  bool tags = false;     // "データタグ記号を出力する"
  bool exclude = false;  // "除籍･不明資料を除く"
  QString startText = QStringLiteral("1");
  QString endText;
  UserKinds users = UserKinds::Students;
  int rowCap = 4999;  // item lines of one collection export ("一度に出力できるのは5000件までです。"); 0: none
};

// How far an export has come: (position, maximum), called now and then.
using ExportProgress = std::function<void(int position, int maximum)>;

// The leading decimal digits of a text as a number, 0 when there are none.
int LeadingNumber(const QString& text);
// "," becomes "，" and a space the ideographic space.
QString ToFullWidthSeparators(const QString& text);
// A record's text as the collection export reads it: spaces become "_", CR and LF "/".
QString PrepareRecordText(const QString& recordText);

// Collection (f_OUTsyosi): 0 listed; -1 \LXBASEDAT missing; -2 \LXBASEDAT\ZENTORY missing. `message` gets the
// text to show (empty when none).
int f_OUTsyosi(frame::Session& session, const ExportOptions& options, QStringList& preview, QString& message,
               const ExportProgress& progress = {});
// Orders (f_OUThat): 0; 255 \LXBASEDAT missing; 254 \LXBASEDAT\Hat missing; 253 an order file missing.
int f_OUThat(frame::Session& session, const ExportOptions& options, QStringList& preview, QString& message);
// Users (f_OUTuser): 0; 255 \LXBASEGYO missing; 254 \LXBASEGYO\KASIDASI missing.
int f_OUTuser(frame::Session& session, const ExportOptions& options, QStringList& preview, QString& message);
// Lending records (f_OUTkasidasi): 0; 255 \LXBASEDAT missing; 254 the lending folder missing.
int f_OUTkasidasi(frame::Session& session, const ExportOptions& options, QStringList& preview, QString& message);
// The export of options.kind (nothing for none: 0).
int RunExport(frame::Session& session, const ExportOptions& options, QStringList& preview, QString& message,
              const ExportProgress& progress = {});

// The output file: the lines in order, each followed by CR LF, in CP932 without a byte-order mark, written to
// a new file renamed over an existing one. 0 written; -1 not (nothing is changed).
int WriteExportFile(const QString& nativePath, const QStringList& lines);

// The item selection file C:\LX4TMP\exportkoumoku.txt: one line per item, "1" ticked, "0" not.
inline const QString kItemSelectionPath = QStringLiteral("C:\\LX4TMP\\exportkoumoku.txt");
// 0 written; -1 not.
int SaveItemSelection(const ItemTicks& ticks);
// Unticks the item of every line that reads exactly "0" (lines past the 58th ignored). 0; -1 missing.
int LoadItemSelection(ItemTicks& ticks);

}  // namespace lx::exporting
