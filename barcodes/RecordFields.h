#pragma once
// Field helpers of the two hand-off records: zero-padded CP932 texts at fixed places.
#include <QByteArray>
#include <QString>

#include "barcodes/BarnumList.h"
#include "barcodes/Cp932Cut.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace lx::barcodes::detail {

// Puts the text's CP932 bytes, cut at a character boundary to `maxBytes`, at `offset`.
inline void PutText(QByteArray& b, int offset, int maxBytes, const QString& text) {
  const QByteArray t = ToCp932Cut(text, maxBytes);
  for (qsizetype i = 0; i < t.size(); ++i) b[offset + i] = t[i];
}
// The text at `offset`, up to `width` bytes or the first zero byte.
inline QString GetText(const QByteArray& b, int offset, int width) {
  QByteArray t = b.mid(offset, width);
  const qsizetype zero = t.indexOf('\0');
  if (zero >= 0) t.truncate(zero);
  return platform::FromCp932(t);
}

// Writes a hand-off record whole (the folder C:\LX4TMP is created): 0, or -1 when it cannot be written.
inline int WriteRecordFile(const QString& suitePath, const QByteArray& bytes) {
  platform::MakeFolders(platform::MapPath(kHandoffFolder));
  return platform::WriteFileAtomic(platform::MapPath(suitePath), bytes) ? 0 : -1;
}
// Reads a hand-off record: 0; -1 it cannot be opened; -2 it is shorter than `size`.
inline int ReadRecordFile(const QString& suitePath, int size, QByteArray& bytes) {
  if (!platform::ReadWholeFile(platform::MapPath(suitePath), bytes)) return -1;
  return bytes.size() < size ? -2 : 0;
}

}  // namespace lx::barcodes::detail
