#pragma once
// Field helpers of the two hand-off records: zero-padded CP932 texts at fixed places.
#include <QByteArray>
#include <QString>

#include "barcodes/Cp932Cut.h"
#include "platform/CodePage.h"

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

}  // namespace lx::barcodes::detail
