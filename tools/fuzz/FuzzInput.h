#pragma once
// What the fuzz harnesses share: the input as bytes and as the lines a reader of a CP932 file sees, and a
// check that stops the run (and so shows the input) when a reader breaks a rule it promises.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/CodePage.h"
#include "platform/SettingsText.h"

namespace lx::fuzz {

inline QByteArray Bytes(const uint8_t* data, size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

inline QStringList Lines(const QByteArray& bytes) {
  return platform::SplitLines(platform::DecodeWithBom(bytes, platform::Encoding::Cp932));
}

inline void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

}  // namespace lx::fuzz
