// The demonstration school on fresh roots: made through the store routines, and left alone by a second run.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include "frame/Session.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/EntryState.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"
#include "store/lending/KasiRecordFormat.h"
#include "store/lending/KtoukeiSums.h"
#include "store/lending/LendingContext.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/LendingStart.h"
#include "store/users/UserFile.h"
#include "tools/demo/DemoSchool.h"

namespace lx::demo {
namespace {

class DemoSchoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTestClock(QDateTime(QDate(2026, 6, 10), QTime(9, 0)));
    Put("LXBASEGYO/LXI/school.txt", "0,101\r\n1,みどり市立みどり小学校\r\n2,6\r\n3,3\r\n4,35\r\n");
    Put("LXBASEGYO/LXI/lsysenv.txt", "1,0,\r\n2,0,\r\n3,0,5,\r\n4,0,10,1,1,2,3,5,6,0,0,0,0,0\r\n");
    QDir().mkpath(roots.data() + "/LXBASEGYO/HAITA");
    size.materials = 120;
    size.pupilsPerGrade = 6;
    size.staff = 3;
    size.loans = 40;
    size.reservations = 5;
    size.holds = 2;
  }
  void TearDown() override { platform::ClearTestClock(); }
  void Put(const QString& rel, const char* text) {
    const QString path = roots.data() + "/" + rel;
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(platform::ToCp932(QString::fromUtf8(text)));
  }
  // Every file of both roots: its size, modification time and content hash.
  QMap<QString, QString> Snapshot() const {
    QMap<QString, QString> out;
    for (const QString& root : {roots.data(), roots.local()}) {
      QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
      while (it.hasNext()) {
        const QString p = it.next();
        QFile f(p);
        f.open(QIODevice::ReadOnly);
        out[p] = QString::number(it.fileInfo().lastModified().toMSecsSinceEpoch()) + "/" +
                 QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex();
      }
    }
    return out;
  }
  platform::TestRoots roots;
  DemoSize size;
};

TEST_F(DemoSchoolTest, MadeOnceThroughTheStoreAndLeftAloneTheSecondTime) {
  const DemoReport r = MakeDemoSchool(size);
  EXPECT_TRUE(r.failures.isEmpty()) << r.failures.join("\n").toStdString();
  EXPECT_EQ(r.materials, 120);
  EXPECT_EQ(r.extraMaterials, 12);
  EXPECT_EQ(r.pupils, 36);
  EXPECT_EQ(r.staff, 3);
  EXPECT_GE(r.loans, 40);
  EXPECT_GT(r.overdue, 0);
  EXPECT_LT(r.overdue, r.loans);
  EXPECT_EQ(r.reservations, 5);
  EXPECT_EQ(r.holds, 2);

  // The collection as the suite reads it: the control record, the index word files.
  store::EntryState e;
  ASSERT_GE(store::ReadEbase(e), 0);
  EXPECT_EQ(e.ebase.lastMaterialNumber, 1013);  // the extras from 1001
  EXPECT_FALSE(QDir(roots.data() + "/LXBASEIDX").entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

  // Pupils of the sixth grade were admitted in April 2021; staff lie in T00.
  QStringList lines;
  ASSERT_EQ(store::users::LoadUserFile("\\LXBASEGYO\\KASIDASI\\S21\\1101210001", lines), 0);
  EXPECT_TRUE(lines.contains("3,1"));
  EXPECT_TRUE(lines.contains("4,6"));
  EXPECT_EQ(store::users::LoadUserFile("\\LXBASEGYO\\KASIDASI\\T00\\2101000003", lines), 0);

  // Loans in the lending records, some of them past their due date; a reservation file per reserved item.
  QFile kasi(platform::MapPath(store::lending::KasiFilePath(false, 0)));
  ASSERT_TRUE(kasi.open(QIODevice::ReadOnly));
  const QByteArray records = kasi.readAll();
  int lent = 0, overdue = 0;
  for (int i = 0; i + 32 <= records.size(); i += 32) {
    const store::lending::KasiRecord k = store::lending::DecodeKasiRecord(records.mid(i, 32));
    if (k.lent != 1) continue;
    ++lent;
    if (k.dueDate < 20260610) ++overdue;
  }
  EXPECT_EQ(lent, r.loans);
  EXPECT_EQ(overdue, r.overdue);
  EXPECT_EQ(QDir(roots.data() + "/LXBASEDAT/YOYAKU").entryList({"Y*.txt"}, QDir::Files).size(), 7);

  // The history agrees with the records: a lend line per loan (a hold is no loan), a reservation line per
  // reservation naming an item that has its list.
  int lendLines = 0, returnLines = 0, reservationLines = 0;
  QDirIterator history(roots.data() + "/LXBASEGYO/KASIDASI/KIROKU-A", QDir::Files, QDirIterator::Subdirectories);
  while (history.hasNext()) {
    QFile f(history.next());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    for (const QString& line : platform::FromUtf16Le(f.readAll()).split("\r\n", Qt::SkipEmptyParts)) {
      if (line.startsWith("1,")) ++lendLines;
      if (line.startsWith("0,")) ++returnLines;
      if (!line.startsWith("2,")) continue;
      ++reservationLines;
      EXPECT_TRUE(QFileInfo::exists(roots.data() + "/LXBASEDAT/YOYAKU/Y" + line.section(',', 1, 1) + ".txt")) << line.toStdString();
    }
  }
  EXPECT_EQ(lendLines, r.loans + r.yearLoans);
  EXPECT_EQ(returnLines, r.yearReturns);
  EXPECT_EQ(reservationLines, r.reservations + 2 * r.holds);

  // The summary agrees with the records and the lists: a counter's start corrects nothing.
  frame::Session session;
  store::lending::LendingContext ctx(session);
  QStringList corrections;
  ctx.log.op = [&](int, const QString&, const QString& message, const QString& detail) { corrections << message + detail; };
  const store::lending::LendingStartResult start = store::lending::StartCounterLending(ctx);
  EXPECT_EQ(start.check.itemsOut, r.loans);
  EXPECT_EQ(start.check.files, 7);
  EXPECT_FALSE(start.check.itemsOutCorrected);
  EXPECT_FALSE(start.check.reservationsCorrected);
  // Each hold has a second pupil waiting behind it, so its list stays: one list per reserved and held item.
  EXPECT_EQ(start.check.heldWithList, r.holds);
  EXPECT_FALSE(start.check.mismatch);
  EXPECT_TRUE(corrections.filter("修正").isEmpty()) << corrections.join("\n").toStdString();

  const QMap<QString, QString> before = Snapshot();
  const DemoReport again = MakeDemoSchool(size);
  EXPECT_EQ(again.skipped, QStringList({"collection", "users", "circulation"}));
  EXPECT_EQ(again.materials + again.pupils + again.loans + again.reservations, 0);
  EXPECT_EQ(Snapshot(), before);
}


TEST_F(DemoSchoolTest, HoldsWhatASchoolKeepsBesideItsEverydayStock) {
  const DemoReport r = MakeDemoSchool(size);
  ASSERT_TRUE(r.failures.isEmpty()) << r.failures.join("\n").toStdString();

  // The widest names, ten full-width characters a part, in every class; the general users' folder.
  EXPECT_EQ(r.wideNames, 18);
  QStringList lines;
  ASSERT_EQ(store::users::LoadUserFile("\\LXBASEGYO\\KASIDASI\\S21\\1101210009", lines), 0);  // 6年3組
  const QString name = lines.filter(QRegularExpression("^7,")).value(0).mid(2);
  ASSERT_EQ(name.split(QChar(0x3000)).size(), 2) << name.toStdString();
  EXPECT_EQ(name.split(QChar(0x3000))[0].size(), 10);
  EXPECT_EQ(name.split(QChar(0x3000))[1].size(), 10);
  // Each is numbered after the six everyday pupils of its year, within the 1 to 2,999 a folder is read to.
  int wide = 0;
  const QDir userRoot(roots.data() + "/LXBASEGYO/KASIDASI");
  for (const QString& folder : userRoot.entryList({"S*"}, QDir::Dirs))
    for (const QString& id : QDir(userRoot.filePath(folder)).entryList(QDir::Files)) {
      QStringList user;
      ASSERT_EQ(store::users::LoadUserFile("\\LXBASEGYO\\KASIDASI\\" + folder + "\\" + id, user), 0) << id.toStdString();
      if (user.filter(QRegularExpression("^7,")).value(0).size() < 2 + 21) continue;
      ++wide;
      EXPECT_GE(id.right(4).toInt(), 7) << id.toStdString();
      EXPECT_LE(id.right(4).toInt(), 9) << id.toStdString();
    }
  EXPECT_EQ(wide, 18);
  EXPECT_EQ(r.generalUsers, 5);
  EXPECT_EQ(QDir(roots.data() + "/LXBASEGYO/KASIDASI/E00").entryList({"3*"}, QDir::Files).size(), 5);

  // Materials from 1001: three copies of one title, ISBN-10s ending in X, hyphenated ISBN-13s, discards,
  // and a number entered on the first copy's record place.
  QStringList titles, isbns;
  store::ZentorySlot first;
  ASSERT_EQ(store::ReadZentorySlot(1001, first), 1);
  for (int n = 1001; n <= 1009; ++n) {
    store::ZentorySlot slot;
    ASSERT_EQ(store::ReadZentorySlot(n, slot), 1);
    QString units;
    ASSERT_EQ(store::ReadBsyosiRecord(slot.placeFile, slot.placeRecord, units), 0) << n;
    const QString text = store::RecordBody(units);
    titles << text.section(",$T", 1).section(",$", 0, 0);
    isbns << text.section(",$i", 1).section(",$", 0, 0);
  }
  EXPECT_EQ(titles.mid(0, 3), QStringList(3, titles[0]));
  EXPECT_NE(titles[3], titles[0]);
  const QRegularExpression isbn10x("^4-\\d{4}-\\d{4}-X$"), isbn13("^978-4-\\d{2}-\\d{6}-\\d$");
  for (int i = 3; i < 6; ++i) EXPECT_TRUE(isbn10x.match(isbns[i]).hasMatch()) << isbns[i].toStdString();
  for (int i : {0, 6, 7, 8}) EXPECT_TRUE(isbn13.match(isbns[i]).hasMatch()) << isbns[i].toStdString();
  store::ZentorySlot twice;
  ASSERT_EQ(store::ReadZentorySlot(1010, twice), 1);
  EXPECT_EQ(twice.placeFile, first.placeFile);
  EXPECT_EQ(twice.placeRecord, first.placeRecord);
  EXPECT_EQ(r.discards, 3);  // 1011 to 1013
  EXPECT_EQ(QFileInfo(roots.data() + "/LXBASEDAT/廃棄/廃棄記録").size(), 3 * 64);
  EXPECT_TRUE(QFileInfo::exists(roots.data() + "/LXBASEDAT/廃棄/廃棄統計"));
  store::EntryState e;
  ASSERT_GE(store::ReadEbase(e), 0);
  EXPECT_EQ(e.ebase.collectionTotal(), 120 + 12 - 3);

  // The last school year's loans: lent in each month, returned in time or late; that year's lending statistics
  // give four-digit figures in every column of a class.
  EXPECT_GE(r.yearLoans, 6 * 10);
  EXPECT_EQ(r.yearReturns, r.yearLoans);
  EXPECT_GT(r.lateReturns, 0);
  QSet<QString> months;
  QDirIterator history(roots.data() + "/LXBASEGYO/KASIDASI/KIROKU-A", QDir::Files, QDirIterator::Subdirectories);
  while (history.hasNext()) {
    QFile f(history.next());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    if (platform::FromUtf16Le(f.readAll()).contains("\r\n0,")) months << history.fileName();
  }
  EXPECT_GE(months.size(), 10) << QStringList(months.values()).join(" ").toStdString();
  store::lending::ClassGroupTable table;
  ASSERT_EQ(store::lending::SumKtoukeiDays(store::lending::KtoukeiPath(2025), 4, 1, 372, {6, 3}, {}, table), 0);
  for (int group = 0; group < store::lending::kClassGroups; ++group)
    EXPECT_GE(table.cells[group][0], 1000) << "group " << group;
  // This school year's statistics are what its history gives: a loan counted for each lend line.
  int lendLines = 0;
  QDirIterator thisYear(roots.data() + "/LXBASEGYO/KASIDASI/KIROKU-A/2026", QDir::Files);
  while (thisYear.hasNext()) {
    QFile f(thisYear.next());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    for (const QString& line : platform::FromUtf16Le(f.readAll()).split("\r\n", Qt::SkipEmptyParts))
      if (line.startsWith("1,")) ++lendLines;
  }
  EXPECT_GE(lendLines, 40);
  ASSERT_EQ(store::lending::SumKtoukeiDays(store::lending::KtoukeiPath(2026), 0, 1, 372, {6, 3}, {}, table), 0);
  qint64 counted = 0;
  for (int group = 0; group < store::lending::kClassGroups; ++group) counted += table.cells[group][0];
  EXPECT_EQ(counted, lendLines);

  // The inter-library registers.
  EXPECT_EQ(r.borrowedIn, 3);
  EXPECT_EQ(r.lentOut, 3);
  for (const char* file : {"KARIUKE.txt", "KASIDASI.txt"}) {
    QFile f(roots.data() + "/LXBASEDAT/SOUGO/" + file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file;
    EXPECT_EQ(platform::FromCp932(f.readAll()).split("\r\n", Qt::SkipEmptyParts).size(), 3) << file;
  }
}

}  // namespace
}  // namespace lx::demo
