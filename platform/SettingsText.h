#pragma once
// Settings and list text files: CP932 with CR LF line ends; a file that begins with a byte-order mark is read
// in that encoding. Read whole into a list of lines, written back whole (atomically, see Files.h).
#include <QString>
#include <QStringList>

#include <functional>

#include "platform/CodePage.h"
#include "platform/FileMemo.h"

namespace lx::platform {

// Loads a suite path (or native path) into lines. Returns 0 when read, -1 when the file is missing or
// cannot be read. A last line without CR LF counts; a final CR LF adds no empty line; a lone LF or CR also
// ends a line (files edited by hand).
int LoadTextLines(const QString& path, QStringList& lines);
// The same through a memo of the files read before (FileMemo.h): a file unchanged since costs one stat.
int LoadTextLines(const QString& path, QStringList& lines, FileMemo& memo);
// The same for a file from outside, within stated bounds: -2 when it is larger than `maxBytes` or has more
// than `maxLines` lines (counted as the lines are split, so a lone CR and a lone LF count as SplitLines counts
// them; `lines` is left empty).
int LoadBoundedTextLines(const QString& path, QStringList& lines, qint64 maxBytes, qsizetype maxLines);
// Splits decoded text into lines by the rule above.
QStringList SplitLines(const QString& text);
// Saves lines with CR LF after each line, replacing the file atomically. Creates no folders.
// Returns 0 when written, -1 on failure (the old file stays). `beforeRename`: as WriteFileAtomic's.
int SaveTextLines(const QString& path, const QStringList& lines, Encoding enc = Encoding::Cp932,
                  const std::function<bool()>& beforeRename = {});
// The bytes SaveTextLines writes.
QByteArray EncodeLines(const QStringList& lines, Encoding enc = Encoding::Cp932);

}  // namespace lx::platform
