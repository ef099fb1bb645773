#pragma once
// The backup list file (default name BKinfo.txt) that an image or data backup leaves in its target folder,
// so that the restore side can tell what the folder holds. Two lines in the system code page, CR LF ended:
//
//   (an empty line)
//   <kind entry><tail>          e.g. "9,貸出統計のバックアップ"
//
// The kind entries are "0," to "14,"; two carry a name: "0,書誌データ" and "9,貸出統計". The initialisation
// and backup programs write the tail "のバックアップ"; the data maintenance program writes
// "統計データのバックアップ" after the same entry. The file is replaced whole (a new file renamed over it).
#include <QString>

namespace lx::backup {

inline const QString kBackupListName = QStringLiteral("BKinfo.txt");
inline const QString kBackupListTail = QStringLiteral("のバックアップ");

// The kind entry of kind 0..14 ("9,貸出統計"); empty for any other number.
QString BackupKindEntry(int kind);

// Writes the list file at `path` (a suite or native path; its folder must exist). 0 written; -1 the kind is
// not 0..14 (nothing written); -2 the file cannot be written.
int WriteBackupList(const QString& path, int kind, const QString& tail = kBackupListTail);

}  // namespace lx::backup
