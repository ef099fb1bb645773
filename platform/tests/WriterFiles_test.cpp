#include "platform/WriterFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <ios>
#include <iterator>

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

// A rewrite leaves the file with the rights it had: ones a new file gets anyway, and narrower ones.
TEST(WriterFiles, ARewriteKeepsTheRightsOfTheFile) {
  TestRoots roots;
  const QString target = roots.data() + "/rights.txt";
  const mode_t mask = ::umask(0);
  ::umask(mask);
  for (const mode_t rights : {mode_t(0666 & ~mask), mode_t(0600), mode_t(0640)}) {
    Touch(target);
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), rights), 0);
    ASSERT_TRUE(WriteFileAtomic(target, "new\r\n"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, rights) << std::oct << rights;
  }
}

void Age(const QString& path, int seconds) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  f.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime);
}

// Which private files a cleaning removes: by their writer, and by how long they stood unchanged (the share's
// clock: here the file system's), with the default age for other PCs and with a lock's take-over age.
TEST(WriterFiles, OnlyFilesOfWritersThatAreGoneAreCleaned) {
  TestRoots roots;
  const QString folder = roots.data() + "/LXBASEGYO/HAITA";
  QDir().mkpath(folder);
  const QString ended = QString::number(EndedProcess());
  struct Case {
    QString name;
    int age;             // seconds since it last changed
    bool goesByDefault;  // CleanDeadWriterFiles(folder)
    bool goesAfter30s;   // CleanDeadWriterFiles(folder, 30)
  } cases[] = {
      {QFileInfo(PrivateFilePath(folder + "/school_H.txt", "take")).fileName(), 0, false, false},  // this process
      {QFileInfo(PrivateFilePath(folder + "/kumi_H.txt", "take")).fileName(), 600, false, false},   // running here
      {".school_H.txt.~take." + WriterHost() + "." + ended + ".abc", 0, true, true},  // ended on this PC
      {".school_H.txt.~new.pc99.1.abc", 0, false, false},                             // another PC's, fresh
      {".school_H.txt.~new.pc98.1.abc", 60, false, true},                             // another PC's, a minute
      {".school_H.txt.~new.pc97.1.abc", 7200, true, true},                            // another PC's, two hours
      {".hidden", 7200, false, false},                                                // no private file
  };
  for (bool shortAge : {false, true}) {
    for (const Case& c : cases) {
      Touch(folder + "/" + c.name);
      if (c.age > 0) Age(folder + "/" + c.name, c.age);
    }
    const int expected = static_cast<int>(std::count_if(std::begin(cases), std::end(cases), [&](const Case& c) {
      return shortAge ? c.goesAfter30s : c.goesByDefault;
    }));
    EXPECT_EQ(shortAge ? CleanDeadWriterFiles(folder, 30) : CleanDeadWriterFiles(folder), expected);
    for (const Case& c : cases)
      EXPECT_EQ(QFile::exists(folder + "/" + c.name), !(shortAge ? c.goesAfter30s : c.goesByDefault))
          << c.name.toStdString() << (shortAge ? " (30 s)" : "");
  }
}

}  // namespace
