/*
 * Tests the index that finds users by name. Each name is turned into keys for family name, given
 * name and full name; the first two characters of a key choose the index file, and a line there
 * holds ID, key and kind digit. The tests follow this from the name routines through indexing a
 * folder and searching to removing lines and wiping the index. Expected files are compared byte by
 * byte, which also fixes the order of the lines.
 */
#include "store/users/UserIndex.h"

#include <QDir>

#include <gtest/gtest.h>

#include "frame/OpLog.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "store/users/tests/TestFiles.h"

using namespace lx::store::users;
using lx::platform::TestRoots;
using lx::store::users::test::Exists;
using lx::store::users::test::ReadRaw;
using lx::store::users::test::WriteRaw;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// The index file of a key, worked out here from the layout: \LUSERIDX\<K1 mod 128>\<K2 div 128 mod 128>\<K2 mod 128>.
QString FileOf(const char* key) {
  // Needs a key of two characters or more. For 山田, 5C71 and 7530 in hex, the first gives 113 and
  // the second 106 and 48, so the file is \LUSERIDX\113\106\48.
  const QString k = U(key);
  const int k1 = k[0].unicode(), k2 = k[1].unicode();
  return QString("\\LUSERIDX\\%1\\%2\\%3").arg(k1 % 128).arg((k2 / 128) % 128).arg(k2 % 128);
}

// CP932 bytes of the texts used below.
const QByteArray kYamada("\x8e\x52\x93\x63");
const QByteArray kTaro("\x91\xbe\x98\x59");

// The last argument is a complete line with its code, so a test can also write a user without a
// name line.
void WriteUser(const char* folder, const char* id, const QByteArray& nameLine) {
  WriteRaw(QString("\\LXBASEGYO\\KASIDASI\\%1\\%2").arg(folder, id), "0,1\r\n1," + QByteArray(id) + "\r\n" + nameLine + "\r\n");
}

TEST(UserIndex, NameRoutines) {
  EXPECT_EQ(RemoveBlanks(U("山 田　太郎")), U("山田太郎"));
  // The first blank parts family and given name and becomes full-width; later ones are dropped.
  EXPECT_EQ(SplitNameForIndex(U("山田 太 郎")), U("山田　太郎"));
  EXPECT_EQ(SplitNameForIndex(U("山田　太郎")), U("山田　太郎"));
  EXPECT_EQ(RemoveMarkCharacter(U("7, 山田 ")), U("7,山田"));
  // The file path needs two characters, so a key of one is filled up with ＊.
  EXPECT_EQ(IndexKeyOf(U("林")), U("林＊"));
  // Keys end after ten characters.
  EXPECT_EQ(IndexKeyOf(U("寿限無寿限無五劫の擦り切れ")), U("寿限無寿限無五劫の擦"));
  EXPECT_EQ(UserIndexFilePath(U("山田")), FileOf("山田"));
}

TEST(UserIndex, AFolderIsIndexedFromItsUserFiles) {
  TestRoots roots;
  WriteUser("S17", "1005170001", "7," + kYamada + "\x81\x40" + kTaro);  // 山田　太郎
  WriteUser("S17", "1005170002", "7,\x97\xd1\x81\x40\x88\xea");           // 林　一
  WriteUser("S17", "1005170003", "7,\x97\xd1");                           // 林 alone
  WriteUser("S17", "1005170004", "7," + kYamada + " " + kTaro);          // half-width blank
  WriteUser("S17", "1005170005", "0,1");                                 // no name line
  WriteRaw("\\LXBASEGYO\\KASIDASI\\S17\\userkasi.lxi", QByteArray(512, '\0'));
  QStringList log;
  // Users that cannot be indexed fully go to the log and do not stop the folder or change the
  // result 0. The file userkasi.lxi is passed over without an entry.
  ASSERT_EQ(IndexUserFolder("S17", log), 0);
  EXPECT_EQ(log, (QStringList{"1005170003//err=-5", "1005170004//err=-5", "1005170005//err=-1"}));

  // 山田 and 山田太郎 share one file; lines stay in the order they were added.
  EXPECT_EQ(FileOf("山田"), FileOf("山田太郎"));
  // User 4's half-width blank does not part the names as a full-width one does: only the family
  // key 山田 is stored, with no given or full name, and -5 is logged as for 林 alone.
  EXPECT_EQ(ReadRaw(FileOf("山田")), "1005170001," + kYamada + ",1\r\n1005170001," + kYamada + kTaro +
                                         ",1\r\n1005170004," + kYamada + ",1\r\n");
  EXPECT_EQ(ReadRaw(FileOf("太郎")), "1005170001," + kTaro + ",1\r\n");
  EXPECT_TRUE(Exists(FileOf("林＊")));
  EXPECT_TRUE(Exists(FileOf("一＊")));
  EXPECT_TRUE(Exists(FileOf("林一")));

  // Indexing again leaves one line per key; the same user as staff rewrites the kind digit.
  ASSERT_EQ(IndexUserFolder("S17", log), 0);
  EXPECT_EQ(ReadRaw(FileOf("太郎")), "1005170001," + kTaro + ",1\r\n");
  EXPECT_EQ(UpdateUserIndex(2, U("山田　太郎"), "1005170001"), 0);
  EXPECT_EQ(ReadRaw(FileOf("太郎")), "1005170001," + kTaro + ",2\r\n");
  // The code tells which side of the blank is empty: both sides give -9, the family name alone -4.
  EXPECT_EQ(UpdateUserIndex(1, U("　"), "1005170009"), -9);
  EXPECT_EQ(UpdateUserIndex(1, U("　太郎"), "1005170009"), -4);
  EXPECT_EQ(UpdateUserIndex(1, "", "1005170009"), kIndexEmptyName);
  EXPECT_EQ(UpdateUserIndex(1, "x", ""), kIndexEmptyId);
  // An ID or a folder name with path steps is refused with the same code.
  EXPECT_EQ(UpdateUserIndex(1, U("山田　太郎"), "../1"), kIndexUnsafeId);
  EXPECT_EQ(IndexUserFolder("..", log), kIndexUnsafeId);
}

TEST(UserIndex, UsersAreFoundByNamePrefix) {
  TestRoots roots;
  QStringList ids;
  // Without an index the search gives -1. Once there is one, a name that is not found gives 0, as
  // for 田中 below.
  EXPECT_EQ(SearchUserIndex(U("山田"), "111", ids), -1);
  ASSERT_EQ(UpdateUserIndex(1, U("山田　太郎"), "1005170001"), 0);
  ASSERT_EQ(UpdateUserIndex(2, U("山田　花子"), "2005000001"), 0);
  ASSERT_EQ(UpdateUserIndex(1, U("山本　太郎"), "1005170002"), 0);
  ASSERT_EQ(UpdateUserIndex(1, U("林　一"), "1005170003"), 0);
  EXPECT_EQ(SearchUserIndex("", "111", ids), -2);

  // User 1005170001 has two matching lines in this file, 山田 and 山田太郎, but is counted once. The
  // filter has one digit for each kind, so 111 lets all three through and 100 just the pupils.
  EXPECT_EQ(SearchUserIndex(U("山田"), "111", ids), 2);
  EXPECT_EQ(ids, (QStringList{"1005170001", "2005000001"}));
  EXPECT_EQ(SearchUserIndex(U("山田"), "100", ids), 1);
  EXPECT_EQ(SearchUserIndex(U("太郎"), "111", ids), 2);
  EXPECT_EQ(ids, (QStringList{"1005170001", "1005170002"}));
  // Family and given name: every user whose family key, given key or full name matches.
  EXPECT_EQ(SearchUserIndex(U("山田 花子"), "111", ids), 2);
  EXPECT_EQ(ids, (QStringList{"1005170001", "2005000001"}));
  // The single character is stored as 林＊, and the search has to find it without the filler being
  // typed.
  EXPECT_EQ(SearchUserIndex(U("林"), "111", ids), 1);
  EXPECT_EQ(SearchUserIndex(U("田中"), "111", ids), 0);
  EXPECT_EQ(MatchesKindFilter("3", "001"), 1);
  // Kind 4 has no digit in the filter, so even 111 does not let it through.
  EXPECT_EQ(MatchesKindFilter("4", "111"), 0);
}

TEST(UserIndex, RemovingAndWiping) {
  TestRoots roots;
  WriteUser("T00", "2005000001", "7," + kYamada + "\x81\x40" + kTaro);
  QStringList log;
  ASSERT_EQ(IndexUserFolder("T00", log), 0);
  EXPECT_EQ(ReadRaw(FileOf("山田")), "2005000001," + kYamada + ",2\r\n2005000001," + kYamada + kTaro + ",2\r\n");
  // Puts a second user's lines into the file that 山田 already has, to show that removing goes by ID
  // and not by file.
  ASSERT_EQ(UpdateUserIndex(1, U("山田　一"), "1005170001"), 0);
  ASSERT_EQ(UnindexUserFolder("T00", log), 0);
  EXPECT_TRUE(log.isEmpty());
  EXPECT_FALSE(Exists(FileOf("太郎")));  // its last line removed
  EXPECT_EQ(ReadRaw(FileOf("山田")), "1005170001," + kYamada + ",1\r\n1005170001," + kYamada + "\x88\xea,1\r\n");
  // A name that is not in the index counts as removed and gives 0; an empty name is an error.
  EXPECT_EQ(RemoveUserIndexLines(5, U("無い"), "1"), 0);
  EXPECT_EQ(RemoveUserIndexLines(5, "", "1"), -5);

  WriteRaw("\\LUSERIDX\\notes.txt", "keep");
  // Fixes the date, because the log file read below is named after the day.
  lx::platform::SetTestClock(QDateTime(QDate(2026, 5, 7), QTime(8, 30)));
  QDir().mkpath(roots.data() + "/LXBASEGYO/LXLGS");
  lx::frame::Session session;
  lx::frame::ReadLogSettings(session, 204);
  // Two index files are left by now: 山田 and 山田一 share one, and 一＊ has the other. The foreign
  // notes.txt is not counted and must survive, as must the index folder itself.
  EXPECT_EQ(ClearUserIndex(session), 2);
  EXPECT_TRUE(QString::fromUtf8(ReadRaw("\\LXBASEGYO\\LXLGS\\20260507.log")).contains(",204029,")) ;
  lx::platform::ClearTestClock();
  EXPECT_FALSE(Exists(FileOf("山田")));
  EXPECT_TRUE(Exists("\\LUSERIDX\\notes.txt"));
  EXPECT_TRUE(QDir(lx::platform::MapPath("\\LUSERIDX")).exists());
}

}  // namespace
