/*
 * Builds a kind's entry and saves it with its tail below an empty line.
 */
#include "backup/BackupList.h"

#include <QStringList>

#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::backup {

QString BackupKindEntry(int kind) {
  if (kind < 0 || kind > 14) return {};
  // The comma is added for every kind in range, so an empty entry can only mean a refused kind.
  QString entry = QString::number(kind) + QLatin1Char(',');
  if (kind == 0) entry += QStringLiteral("書誌データ");
  if (kind == 9) entry += QStringLiteral("貸出統計");
  return entry;
}

int WriteBackupList(const QString& path, int kind, const QString& tail) {
  const QString entry = BackupKindEntry(kind);
  if (entry.isEmpty()) return -1;
  return platform::SaveTextLines(platform::MapPath(path), {QString(), entry + tail}) == 0 ? 0 : -2;
}

}  // namespace lx::backup
