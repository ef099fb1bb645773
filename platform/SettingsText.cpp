#include "platform/SettingsText.h"

#include <QFileInfo>

#include <limits>

#include "platform/DataFile.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace lx::platform {

namespace {

// Splits text into lines by the rule of SplitLines; false, as soon as it has made one line more, when the text
// holds more than `maxLines` of them.
bool SplitLinesWithin(const QString& text, qsizetype maxLines, QStringList& lines) {
  lines.clear();
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      if (lines.size() == maxLines) return false;
      lines.append(text.mid(start, i - start));
      if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
      start = i + 1;
    }
  }
  if (start < n) {
    if (lines.size() == maxLines) return false;
    lines.append(text.mid(start));
  }
  return true;
}

}  // namespace

QStringList SplitLines(const QString& text) {
  QStringList lines;
  SplitLinesWithin(text, std::numeric_limits<qsizetype>::max(), lines);
  return lines;
}

int LoadTextLines(const QString& path, QStringList& lines) {
  QByteArray bytes;
  lines.clear();
  // Opened as spelt, and looked up in another letter case only when nothing lies there (DataFile.h): on a
  // share a look at the name first is a round trip more.
  DataFile file(path, DataFile::kRead);
  if (!file.isOpen() || !file.ReadAll(bytes)) return -1;
  lines = SplitLines(DecodeWithBom(bytes, Encoding::Cp932));
  return 0;
}

int LoadTextLines(const QString& path, QStringList& lines, FileMemo& memo) {
  QByteArray bytes;
  lines.clear();
  if (memo.Read(MapPath(path), bytes) < 0) return -1;
  lines = SplitLines(DecodeWithBom(bytes, Encoding::Cp932));
  return 0;
}

int LoadBoundedTextLines(const QString& path, QStringList& lines, qint64 maxBytes, qsizetype maxLines) {
  lines.clear();
  const QString native = MapPath(path);
  const QFileInfo info(native);
  if (!info.isFile()) return -1;
  if (info.size() > maxBytes) return -2;
  QByteArray bytes;
  if (!ReadWholeFile(native, bytes)) return -1;
  if (bytes.size() > maxBytes) return -2;
  QString text = DecodeWithBom(bytes, Encoding::Cp932);
  bytes = QByteArray();
  if (!SplitLinesWithin(text, maxLines, lines)) {
    lines.clear();
    return -2;
  }
  return 0;
}

QByteArray EncodeLines(const QStringList& lines, Encoding enc) {
  QString text;
  for (const QString& l : lines) {
    text += l;
    text += QLatin1String("\r\n");
  }
  QByteArray out;
  if (enc == Encoding::Utf16Le) out = "\xFF\xFE";
  out += Encode(text, enc);
  return out;
}

int SaveTextLines(const QString& path, const QStringList& lines, Encoding enc,
                  const std::function<bool()>& beforeRename) {
  return WriteFileAtomic(MapPath(path), EncodeLines(lines, enc), beforeRename) ? 0 : -1;
}

}  // namespace lx::platform
