#include "platform/WriterFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include "platform/Files.h"
#include "platform/TestRoots.h"
#include "platform/Wildcard.h"

using namespace lx::platform;

namespace {

void Touch(const QString& path) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("x");
}

qint64 EndedProcess() {
  QProcess p;
  p.start("true", QStringList());
  p.waitForFinished(5000);
  return p.processId() > 0 ? p.processId() : 999999;
}

TEST(WriterFiles, PrivateFilesAreHiddenFromEveryListing) {
  TestRoots roots;
  const QString folder = roots.data() + "/LXBASEGYO/S1";
  QDir().mkpath(folder);
  const QString target = folder + "/1234.lxi";
  const QString temp = PrivateFilePath(target, "new");
  EXPECT_TRUE(QFileInfo(temp).fileName().startsWith(".1234.lxi.~new." + WriterHost() + "."));
  Touch(temp);
  EXPECT_TRUE(WriteFileAtomic(target, "a\r\n"));
  for (const char* pattern : {"????.*", "*.lxi", "*.*", "*"})
    EXPECT_EQ(ListNames(folder + "/" + pattern), QStringList{"1234.lxi"}) << pattern;
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"1234.lxi"});
}

TEST(WriterFiles, OnlyFilesOfWritersThatAreGoneAreCleaned) {
  TestRoots roots;
  const QString folder = roots.data() + "/LXBASEGYO/HAITA";
  QDir().mkpath(folder);
  const QString live = PrivateFilePath(folder + "/school_H.txt", "take");
  const QString dead = folder + "/.school_H.txt.~take." + WriterHost() + "." + QString::number(EndedProcess()) + ".abc";
  const QString otherPc = folder + "/.school_H.txt.~new.pc99.1.abc";
  const QString old = folder + "/.school_H.txt.~new.pc98.1.abc";
  const QString foreign = folder + "/.hidden";
  for (const QString& p : {live, dead, otherPc, old, foreign}) Touch(p);
  QFile f(old);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  f.setFileTime(QDateTime::currentDateTime().addSecs(-7200), QFileDevice::FileModificationTime);
  f.close();
  EXPECT_EQ(CleanDeadWriterFiles(folder), 2);
  EXPECT_TRUE(QFile::exists(live));
  EXPECT_FALSE(QFile::exists(dead));
  EXPECT_TRUE(QFile::exists(otherPc));
  EXPECT_FALSE(QFile::exists(old));
  EXPECT_TRUE(QFile::exists(foreign));
}

}  // namespace
