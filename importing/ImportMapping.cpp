/*
 * Turns the mapping grid's cells into a text file of fixed length and back, and into an array from
 * item slot to column in the form ImportBuildSettings::columnMap takes. Saving and loading handle
 * the file as a whole and answer a failure with an operation log line and -1.
 */
#include "importing/ImportMapping.h"

#include "frame/OpLog.h"
#include "importing/ImportText.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/SettingsText.h"

namespace lx::importing {

int f_SaveTaiou(frame::Session& session, const QString& path, const QStringList& row) {
  QStringList lines;
  for (int k = 0; k < kTaiouLineCount; ++k) lines.append(k < row.size() ? row[k] : QString());
  if (path.isEmpty() || platform::SaveTextLines(path, lines) != 0) {
    frame::AppendOpLog(session, 1, QStringLiteral("503007"), QStringLiteral("f_SaveTaiou"),
                       QStringLiteral("書誌対応保存失敗"));
    return -1;
  }
  return 0;
}

int f_LoadTaiou(frame::Session& session, const QString& path, QStringList& row) {
  // Read into a list of its own, so that a failed read leaves the caller's row as it was.
  QStringList lines;
  if (path.isEmpty() || platform::LoadTextLines(path, lines) != 0) {
    frame::AppendOpLog(session, 1, QStringLiteral("503006"), QStringLiteral("f_LoadTaiou"),
                       QStringLiteral("書誌対応データ不在"));
    return -1;
  }
  while (row.size() < lines.size()) row.append(QString());
  for (qsizetype i = 0; i < lines.size(); ++i) row[i] = lines[i];
  return 0;
}

QString TaiouCellText(int column) { return QStringLiteral("   ") + QString::number(column); }

int ReadTaiouGrid(const QStringList& row, std::array<int, kImportItemCount>& map) {
  map.fill(-1);
  bool any = false;
  for (int k = 0; k < kImportItemCount && k < row.size(); ++k) {
    // An empty cell keeps -1, which MappedPass skips; a 0 here would map the item to the first
    // column.
    if (row[k].isEmpty()) continue;
    map[k] = ImportLeadingInt(row[k]);
    any = true;
  }
  return any ? 0 : -1;
}

QString ImportTodayText() { return platform::Now().date().toString(QStringLiteral("yyyy/MM/dd")); }

QString ReadImportLogSettings(frame::Session& session, int programCode) {
  frame::ReadLogSettings(session, programCode);
  return ImportTodayText();
}

}  // namespace lx::importing
