#pragma once
// For tests: files on the temporary roots, written and read by their suite paths.
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace lx::testing {

// Writes a file (and its folders) at a suite path.
inline void Put(const QString& suitePath, const QByteArray& bytes) {
  const QString native = lx::platform::MapPath(suitePath);
  lx::platform::MakeFolders(QFileInfo(native).path());
  ASSERT_TRUE(lx::platform::WriteFileAtomic(native, bytes));
}

// Lines as CP932 with CR LF, built by hand.
inline QByteArray Crlf(const QStringList& lines) {
  QByteArray b;
  for (const QString& l : lines) b += lx::platform::ToCp932(l) + "\r\n";
  return b;
}

// The bytes of a file at a suite path; empty when it is missing.
inline QByteArray Read(const QString& suitePath) {
  QByteArray b;
  lx::platform::ReadWholeFile(lx::platform::MapPath(suitePath), b);
  return b;
}

// Every log file under `base` (a path with "LGS" or "LOG" in it) as one text: where the operation log went
// does not matter to the tests that read it.
inline QString AllLogText(const QString& base) {
  QByteArray all;
  QDirIterator it(base, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (!path.contains("LOG", Qt::CaseInsensitive) && !path.contains("LGS", Qt::CaseInsensitive)) continue;
    QByteArray b;
    lx::platform::ReadWholeFile(path, b);
    all += b;
  }
  return lx::platform::FromCp932(all);
}

}  // namespace lx::testing
