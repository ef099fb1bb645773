#include "platform/SettingsText.h"

#include <QFileInfo>

#include <algorithm>

#include "platform/DataFile.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace lx::platform {

QStringList SplitLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      lines.append(text.mid(start, i - start));
      if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
      start = i + 1;
    }
  }
  if (start < n) lines.append(text.mid(start));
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
  if (bytes.size() > maxBytes || std::max(bytes.count('\n'), bytes.count('\r')) > maxLines) return -2;
  lines = SplitLines(DecodeWithBom(bytes, Encoding::Cp932));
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

int SaveTextLines(const QString& path, const QStringList& lines, Encoding enc) {
  return WriteFileAtomic(MapPath(path), EncodeLines(lines, enc)) ? 0 : -1;
}

}  // namespace lx::platform
