#pragma once
// A text file a person chooses to load into a window's list (an import file, a roster, a number list, a word
// list, a label or group list): read whole within bounds that every such file of a school stays far below, so
// that a file of any size never takes the PC's memory (the list and its lines stay well inside 256 MB).
#include <QString>
#include <QStringList>

#include "platform/SettingsText.h"

namespace lx::platform {

inline constexpr qint64 kChosenFileMaxBytes = qint64(16) << 20;
inline constexpr qsizetype kChosenFileMaxLines = 200000;
inline const QString kChosenFileTooLargeText =
    QStringLiteral("ファイルが大きすぎるため読み込めません！\n読み込めるのは 16MB、200000 行までのファイルです。");

// 0 read, -1 missing or unreadable, -2 larger than the bounds (nothing read: show kChosenFileTooLargeText).
inline int LoadChosenTextFile(const QString& path, QStringList& lines) {
  return LoadBoundedTextLines(path, lines, kChosenFileMaxBytes, kChosenFileMaxLines);
}

}  // namespace lx::platform
