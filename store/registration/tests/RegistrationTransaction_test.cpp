#include "platform/TestNeeds.h"
#include "store/registration/RegistrationTransaction.h"

#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <tuple>

#include "frame/HaitaLock.h"
#include "frame/OpLog.h"
#include "platform/CallLanes.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/TestRoots.h"
#include "platform/TestTerminal.h"
#include "store/collection/EntryState.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"
#include "store/registration/HukuhonGroups.h"
#include "store/collection/IndexWordFile.h"
#include "store/registration/IndexEntries.h"
#include "store/registration/RegistrationLocks.h"
#include "store/registration/tests/TestFiles.h"

namespace {

// A title of more index word files than there are lanes: its registration takes more locks than go at once.
const QString kManyIndexWordsTitle = QStringLiteral(
    "春風　夏山　秋空　冬雪　山川　川魚　海辺　空港　雨傘　風車　雪国　花火　鳥居　月夜　星空　森林　林道　朝日　夕焼　野原　小道　石橋　古城　港町　灯台　牧場　稲穂　竹林　梅林　滝壺　砂浜　氷河　火山"
    "　岩山　谷川　泉水　湖畔　島影　岬角　峠道　丘陵　沼地　湾内　渓流　洞窟　崖下　滝口　池畔　畑作　田園　草原　苗木　芝生　蓮池　菊花　桜道　松原　杉林　桐箱　楓葉　柳腰　椿油　藤棚");

using lx::store::EntryState;
using lx::store::EntryValues;
using lx::store::RegistrationForm;
using lx::store::RegistrationSteps;
using regtest::PutLe;
using regtest::ReadBytes;

// ---- fixtures built by hand from the layouts -------------------------------------------------------------

QByteArray Utf16(const QString& s) {
  QByteArray b;
  for (QChar c : s) {
    b += static_cast<char>(c.unicode() & 0xff);
    b += static_cast<char>(c.unicode() >> 8);
  }
  return b;
}

// A written record of `units` units: stamp, text, CR LF, one zero unit, zeros, CR LF in the last two units.
QByteArray WrittenRecord(int units, int pf, int pr, const QString& text) {
  QByteArray rec(units * 2, '\0');
  const QByteArray head = Utf16(QStringLiteral("%1/%2").arg(pf, 4, 10, QLatin1Char('0')).arg(pr, 4, 10, QLatin1Char('0')) +
                                text + QStringLiteral("\r\n"));
  rec.replace(0, head.size(), head);
  rec.replace(rec.size() - 4, 4, Utf16(QStringLiteral("\r\n")));
  return rec;
}

QByteArray EntryFile(std::initializer_list<std::pair<int, QByteArray>> filled) {
  QByteArray b;
  for (int i = 0; i < 1000; ++i) b += QByteArray("\xff\xff\xff\xff\0\0\0\0", 8);
  for (const auto& [slot, bytes] : filled) b.replace(slot * 8, 8, bytes);
  return b;
}

QByteArray Slot(int pf, int pr, int state, int provisional, int web, int webReg) {
  QByteArray s(8, '\0');
  PutLe(s, 0, pf, 2);
  PutLe(s, 2, pr, 2);
  s[4] = static_cast<char>(state);
  s[5] = static_cast<char>(provisional);
  s[6] = static_cast<char>(web);
  s[7] = static_cast<char>(webReg);
  return s;
}

QByteArray Sintyaku(int n, int pf, int pr, int ndc, int shelving, int kind) {
  QByteArray b(32, '\0');
  PutLe(b, 0, n, 4);
  PutLe(b, 4, pf, 2);
  PutLe(b, 6, pr, 2);
  PutLe(b, 8, ndc, 2);
  PutLe(b, 10, shelving, 2);
  PutLe(b, 12, kind, 2);
  return b;
}

// ---- the form as the registration window fills it -------------------------------------------------------

void Fill(RegistrationForm& form, int number, const QString& title, const QString& zenkoku, const QString& copy) {
  form.Eznum = QString::number(number);
  form.EbookN = title;
  form.EwriterN = QStringLiteral("山田，太郎");
  form.Eisbn = QStringLiteral("9784000000002");
  form.Ebunrui = QStringLiteral("210");
  form.Ezenkoku = zenkoku;
  form.CBsiryou.text = QStringLiteral("1:一般書");
  form.CBmise.text = QStringLiteral("1:A書店");
  form.CBhimoku.text = QStringLiteral("1:図書費");
  form.CBsyubetu.text = QStringLiteral("1:購入");
  form.Eszei = QStringLiteral("8");
  form.Ekprice = QStringLiteral("1000");
  form.Eukey = QStringLiteral("2016/09/21");
  form.Ehukuref = QStringLiteral("1");
  form.Ehukuhon = copy;
}

class RegistrationTransaction : public ::testing::Test {
 protected:
  void SetUp() override {
    lx::platform::SetTestClock(QDateTime(QDate(2016, 9, 21), QTime(10, 0)));
    QDir().mkpath(roots.data() + QStringLiteral("/LXBASEGYO/HAITA"));
    session.terminalNumber = 1;
    session.lockMode = 3;
    session.lockWait = 1;
    context.session = &session;
    context.cutter = &cutter;
    context.sintyakuOn = true;
  }
  void TearDown() override { lx::platform::ClearTestClock(); }

  QString Data(const QString& rel) const { return roots.data() + QStringLiteral("/") + rel; }
  // The basic and holding records of the first place are blank (put back as the place held them).
  void ExpectPlaceRecordsBlank() const {
    QString units;
    ASSERT_EQ(lx::store::ReadBsyosiRecord(0, 0, units), 0);
    EXPECT_EQ(lx::store::RecordBody(units), QString());
    ASSERT_EQ(lx::store::ReadLsyosiRecord(0, 0, units), 0);
    EXPECT_EQ(lx::store::RecordBody(units), QString());
  }
  // Each index word longer than one letter has the material's line in its word file.
  void ExpectEveryWordLine(const QStringList& words, int material) const {
    for (const QString& w : words) {
      if (w.size() <= 1) continue;
      lx::index::IndexFileKey key;
      ASSERT_TRUE(lx::index::IndexFileKeyOf(w, &key));
      const QString line = QString::number(material) + QLatin1Char(',') + w + QStringLiteral(",1\r\n");
      EXPECT_TRUE(ReadBytes(Data(QStringLiteral("LXBASEIDX/%1/%2/%3").arg(key.a).arg(key.b).arg(key.c)))
                      .contains(lx::platform::ToCp932(line)))
          << w.toStdString();
    }
  }
  QByteArray Range(const QString& rel, qint64 offset, int size) const {
    return ReadBytes(Data(rel)).mid(offset, size);
  }

  // Opens a material as the number entry does: entry slot, and a record place for a new one.
  EntryState Open(int number) {
    EntryState st;
    EXPECT_EQ(lx::store::ReadEbase(st), 0);
    st.materialNumber = number;
    const int rc = lx::store::ReadZentorySlot(st, number);
    EXPECT_GE(rc, 0);
    if (st.place < 0) EXPECT_GE(lx::store::AllocateSentorySlot(session, st, st.lastPlaceFile), 0);
    else st.correctionMode = true;
    return st;
  }

  lx::platform::TestRoots roots;
  lx::frame::Session session;
  lx::index::RecordIndexCutter cutter;
  lx::store::RegistrationContext context;
};

// The same registrations on local disk and on a share, where the session's lanes run calls side by side: there
// the locks are taken together and the files opened ahead (unless a lock is held elsewhere), for the same
// files written.
class RegistrationRoad : public RegistrationTransaction, public ::testing::WithParamInterface<bool> {
 protected:
  int Register(RegistrationForm& form, EntryState& st, EntryValues& values, int keepForm, RegistrationSteps* out = nullptr) {
    // Calls as slow as a share's: the lanes go side by side (they time each call); else quick ones (a busy
    // machine's slow call does not turn them).
    if (!session.lanes) session.lanes = std::make_shared<lx::platform::CallLanes>();
    if (GetParam()) session.lanes->Spread(4, [](qsizetype) { QThread::msleep(3); });
    else session.lanes->Spread(60, [](qsizetype) {});
    RegistrationSteps steps;
    const int rc = lx::store::RegisterEntry(form, st, values, context, keepForm, &steps);
    // On a share the files are closed and the locks let go behind the registration's end: once the locks are
    // gone, no descriptor of a file opened ahead is left.
    lx::frame::WaitForLocksLetGo();
    EXPECT_EQ(OpenDataFiles(), QStringList());
    if (out) *out = steps;
    lastTogether = steps.locksTogether;
    return rc;
  }
  bool lastTogether = false;

  // The data folder's files this process holds open (the lock files' private links of each thread aside).
  QStringList OpenDataFiles() const {
    QStringList open;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::Files | QDir::System)) {
      const QString target = QFileInfo(fds.filePath(fd)).symLinkTarget();
      if (target.startsWith(roots.data()) && !target.contains(QStringLiteral("/.lxlink/"))) open << target;
    }
    return open;
  }
};

INSTANTIATE_TEST_SUITE_P(LocalAndShare, RegistrationRoad, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Share" : "Local"; });

TEST_P(RegistrationRoad, ThreeRegistrationsWriteEveryFileOfTheRoad) {
  // 1: a new material, forthcoming, founding duplicate-copy group 1.
  EntryState st1 = Open(1);
  ASSERT_EQ(st1.placeFile, 0);
  ASSERT_EQ(st1.placeRecord, 0);
  RegistrationForm f1;
  EntryValues v1;
  Fill(f1, 1, QStringLiteral("日本の歴史"), QStringLiteral("20123456"), QStringLiteral("1"));
  f1.Etokki = QStringLiteral("近刊図書");
  QString basePath;
  ASSERT_EQ(lx::store::ShowHukubaseName(&basePath), 1);
  f1.LBhukubase = lx::store::NewHukubaseLines(1, f1.Eisbn, f1.Ezenkoku, f1.EbookN, f1.Ebunrui);
  f1.Lhukubasefnm = basePath;
  f1.LBhukuhon = lx::store::NewHukuhonHeaderLines(1);
  f1.Lhukuhonfnm = lx::store::HukuhonPath(1);
  f1.Lhukuhondata = lx::store::HukuhonMemberLine(1, 1, st1.placeFile, st1.placeRecord);
  RegistrationSteps s1;
  ASSERT_EQ(Register(f1, st1, v1, 0, &s1), 0);
  EXPECT_TRUE(s1.messages.isEmpty());
  EXPECT_EQ(f1.EbookN, QString());  // keep form 0 empties the form

  // 2: a duplicate copy without a national bibliography number, copy 2 of group 1.
  EntryState st2 = Open(2);
  ASSERT_EQ(st2.placeRecord, 1);
  RegistrationForm f2;
  EntryValues v2;
  Fill(f2, 2, QStringLiteral("日本の歴史"), QString(), QStringLiteral("2"));
  ASSERT_EQ(lx::store::LoadHukuhonGroup(1, &f2.LBhukuhon, &f2.Lhukuhonfnm), 2);
  f2.Lhukuhondata = lx::store::HukuhonMemberLine(2, 2, st2.placeFile, st2.placeRecord);
  ASSERT_EQ(Register(f2, st2, v2, 0), 0);

  // 3: material 1 corrected (a new edition title), the form kept.
  EntryState st3 = Open(1);
  ASSERT_TRUE(st3.correctionMode);
  RegistrationForm f3;
  EntryValues v3;
  Fill(f3, 1, QStringLiteral("日本の歴史　新版"), QStringLiteral("20123456"), QStringLiteral("1"));
  ASSERT_EQ(Register(f3, st3, v3, 1), 0);
  EXPECT_EQ(f3.EbookN, QStringLiteral("日本の歴史　新版"));
  EXPECT_EQ(lastTogether, GetParam());

  // Entry slots, place slots.
  EXPECT_EQ(ReadBytes(Data("LXBASEDAT/ZENTORY/Zentory0")),
            EntryFile({{0, Slot(0, 0, 1, 0, 0, 0)}, {1, Slot(0, 1, 1, 0, 0, 0)}}));
  QByteArray places(4000, '\0');
  PutLe(places, 0, 1, 4);
  PutLe(places, 4, 2, 4);
  EXPECT_EQ(ReadBytes(Data("LXBASEDAT/SENTORY/Sentory0")), places);

  // Records.
  EXPECT_EQ(Range("LXBASEDAT/ZBDATA/BSYOSI0", 0, 4096),
            WrittenRecord(2048, 0, 0, QStringLiteral(",$v1,$T1日本の歴史　新版,$A1山田，太郎,$i9784000000002"
                                                     ",$j9784000000002,$b210,$L20123456,$$")));
  EXPECT_EQ(Range("LXBASEDAT/ZBDATA/BSYOSI0", 4096, 4096),
            WrittenRecord(2048, 0, 1, QStringLiteral(",$v2,$T1日本の歴史,$A1山田，太郎,$i9784000000002"
                                                     ",$j9784000000002,$b210,$$")));
  EXPECT_EQ(Range("LXBASEDAT/ZLDATA/LSYOSI0", 1024, 1024),
            WrittenRecord(512, 0, 1, QStringLiteral(",$v2,$q1:一般書,$b210,$M1:A書店,$E8,$c1000,$d1080,$Y1:図書費"
                                                    ",$u2016/09/21,$y1:購入,$R1,$r2,$i9784000000002,$T日本の歴史,$$")));
  EXPECT_EQ(ReadBytes(Data("LXBASEDAT/ZBDATA/BSYOSI0")).size(), 4096000);

  // Statistics record of place (0, 0).
  QByteArray stat(20, '\0');
  PutLe(stat, 0, 1, 4);
  PutLe(stat, 6, 2016, 2);
  stat[8] = 9;
  stat[9] = 21;
  stat[10] = 1;   // material kind
  stat[11] = 2;   // NDC 210
  stat[14] = 1;   // acceptance kind
  stat[15] = 1;   // spending item
  stat[16] = 1;   // bookshop
  EXPECT_EQ(Range("LXBASEDAT/ZTOUKEI/Ztoukei0", 0, 20), stat);

  // Control record: the highest number 2, the place of the last allocation (the correction keeps it).
  QByteArray ebase(128, '\0');
  PutLe(ebase, 0, 2, 4);
  PutLe(ebase, 4, 0, 2);
  PutLe(ebase, 6, 1, 2);
  EXPECT_EQ(ReadBytes(Data("LXBASEDAT/Ebase")), ebase);

  // Lists.
  EXPECT_EQ(ReadBytes(Data("LXBASEDAT/新着.lxi")),
            Sintyaku(1, 0, 0, 2, 0, 1) + Sintyaku(2, 0, 1, 2, 0, 1) + Sintyaku(1, 0, 0, 2, 0, 1));
  QByteArray again(32, '\0');
  PutLe(again, 0, 1, 4);
  PutLe(again, 4, 100, 4);
  PutLe(again, 8, 9784000000002LL, 8);
  PutLe(again, 20, 2, 2);
  EXPECT_EQ(ReadBytes(Data("LXBASEDAT/再登録.lxi")), again);

  // Duplicate-copy group files (日本の歴史 in CP932: 93 FA 96 7B 82 CC 97 F0 8E 6A).
  EXPECT_EQ(ReadBytes(Data("LXBASEDAT/hukuhon/HUKUBASE1.txt")),
            QByteArray("0,1\r\n1,9784000000002\r\n2,20123456\r\n3,\x93\xfa\x96\x7b\x82\xcc\x97\xf0\x8e\x6a\r\n4,210\r\n"));
  EXPECT_EQ(ReadBytes(Data("LXBASEDAT/hukuhon/HUKU1.txt")),
            QByteArray("a,1\r\nb,0\r\nc,0\r\nd,0\r\ne,0\r\n1,1,0,0,1,0,0\r\n2,2,0,1,1,0,0\r\n"));

  // Index word lines: 日本の歴史 (first two units 日本) and the ISBN (97).
  const QByteArray rekishi("\x93\xfa\x96\x7b\x82\xcc\x97\xf0\x8e\x6a");
  EXPECT_EQ(ReadBytes(Data("LXBASEIDX/101/78/44")),
            "1," + rekishi + ",1\r\n2," + rekishi + ",1\r\n1," + rekishi + "\x90\x56\x94\xc5,1\r\n");
  EXPECT_EQ(ReadBytes(Data("LXBASEIDX/57/0/55")), QByteArray("1,9784000000002,1\r\n2,9784000000002,1\r\n"));

  // Number index: one slot for 20123456; nothing for the copy without a number.
  QByteArray zsx(8000, '\0');
  PutLe(zsx, 201 * 8, 20123456, 4);
  PutLe(zsx, 201 * 8 + 4, 1, 4);
  EXPECT_EQ(ReadBytes(Data("LXBASEZSX/56/34/2")), zsx);
  EXPECT_FALSE(QFile::exists(Data("LXBASEZSX/00/00/0")));

  // No lock is left behind.
  EXPECT_TRUE(QDir(Data("LXBASEGYO/HAITA")).entryList(QDir::Files).isEmpty());
}

TEST_P(RegistrationRoad, AMaterialOfManyIndexWordFilesTakesMoreLocksThanThereAreLanes) {
  EntryState st = Open(4);
  RegistrationForm form;
  EntryValues values;
  Fill(form, 4, kManyIndexWordsTitle, QStringLiteral("20123456"),
       QString());
  form.Ehukuref.clear();
  RegistrationSteps steps;
  ASSERT_EQ(Register(form, st, values, 0, &steps), 0);
  ASSERT_GT(lx::store::IndexEntryLockNames(steps.indexWords).size() + 8, lx::platform::CallLanes::kLanes);
  EXPECT_EQ(steps.locksTogether, GetParam());
  EXPECT_EQ(steps.indexWordsFailed, 0);
  ExpectEveryWordLine(steps.indexWords, 4);  // every word's line is in its file
  EXPECT_TRUE(QDir(Data("LXBASEGYO/HAITA")).entryList(QDir::Files).isEmpty());
}

TEST_P(RegistrationRoad, TheIndexStepsSkipWhatTheyCannotWriteAndTheRegistrationGoesOn) {
  lx::frame::ReadLogSettings(session, 101);
  EntryState st = Open(6);
  RegistrationForm form;
  EntryValues values;
  // A number of nine digits has no slot in the number index; the index word file of 日本… is locked elsewhere.
  Fill(form, 6, QStringLiteral("日本の歴史"), QStringLiteral("123456789"), QString());
  regtest::HoldLock(roots.data(), QStringLiteral("index10178"));
  RegistrationSteps steps;
  EXPECT_EQ(Register(form, st, values, 0, &steps), 0);
  EXPECT_EQ(steps.zsx, -4);
  EXPECT_EQ(steps.indexWordsFailed, 1);
  EXPECT_FALSE(steps.locksTogether);  // one of them was not free: each taken by itself
  EXPECT_FALSE(QDir(Data("LXBASEZSX")).exists());
  EXPECT_FALSE(QFile::exists(Data("LXBASEIDX/101/78/44")));
  EXPECT_EQ(ReadBytes(Data("LXBASEIDX/57/0/55")), QByteArray("6,9784000000002,1\r\n"));
  EXPECT_EQ(Range("LXBASEDAT/ZENTORY/Zentory0", 5 * 8, 8), Slot(0, 0, 1, 0, 0, 0));
  // The operation log has the registration's line.
  const QString log = lx::platform::FromCp932(ReadBytes(Data("LXBASEGYO/LXLGS/20160921.log")));
  EXPECT_TRUE(log.contains(QStringLiteral(",書誌登録,101033,6/0/0/0,"))) << log.toStdString();
}

TEST_P(RegistrationRoad, AnEntrySlotLockHeldElsewhereUndoesTheRecordsAndWritesNothingAfter) {
  EntryState st = Open(3);
  RegistrationForm form;
  EntryValues values;
  Fill(form, 3, QStringLiteral("日本の歴史"), QStringLiteral("20123456"), QStringLiteral("1"));
  form.LBhukuhon = lx::store::NewHukuhonHeaderLines(1);
  form.Lhukuhonfnm = lx::store::HukuhonPath(1);
  form.Lhukuhondata = lx::store::HukuhonMemberLine(1, 3, st.placeFile, st.placeRecord);
  const QByteArray entriesBefore = ReadBytes(Data("LXBASEDAT/ZENTORY/Zentory0"));
  const QByteArray ebaseBefore = ReadBytes(Data("LXBASEDAT/Ebase"));
  ASSERT_EQ(Range("LXBASEDAT/SENTORY/Sentory0", 0, 4), QByteArray("\x03\0\0\0", 4));  // reserved for 3
  regtest::HoldLock(roots.data(), QStringLiteral("zentory0"));
  RegistrationSteps steps;
  EXPECT_EQ(Register(form, st, values, 0, &steps), lx::store::kRegistrationEntryFailed);
  EXPECT_EQ(steps.messages, QStringList{lx::store::kEntryNotWrittenMessage});
  EXPECT_EQ(steps.zentory, -4);
  EXPECT_TRUE(steps.rolledBack);
  // Both records written and put back as the place held them (blank); the place given back.
  ExpectPlaceRecordsBlank();
  EXPECT_EQ(Range("LXBASEDAT/SENTORY/Sentory0", 0, 4), QByteArray(4, '\0'));
  // Nothing after the failed step: entry slot, statistics, number index, group, index words, control record,
  // new-arrivals list.
  EXPECT_EQ(ReadBytes(Data("LXBASEDAT/ZENTORY/Zentory0")), entriesBefore);
  EXPECT_FALSE(QFile::exists(Data("LXBASEDAT/ZTOUKEI/Ztoukei0")));
  EXPECT_FALSE(QDir(Data("LXBASEZSX")).exists());
  EXPECT_FALSE(QFile::exists(Data("LXBASEDAT/hukuhon/HUKU1.txt")));
  EXPECT_FALSE(QDir(Data("LXBASEIDX")).exists());
  EXPECT_EQ(ReadBytes(Data("LXBASEDAT/Ebase")), ebaseBefore);
  EXPECT_FALSE(QFile::exists(Data("LXBASEDAT/新着.lxi")));
  // Only the other terminal's lock is there.
  EXPECT_EQ(QDir(Data("LXBASEGYO/HAITA")).entryList(QDir::Files), QStringList{QStringLiteral("zentory0_H.txt")});
}

// A failed write after the slots: on a share the road's records and slots were read with their opens under
// the locks, and its writes and the undo's reads and writes go through those bytes; the files end as the
// place held them, with the place given back.
TEST_P(RegistrationRoad, AStatisticsRecordThatCannotBeWrittenPutsBackWhatTheRoadWrote) {
  EntryState st = Open(3);
  RegistrationForm form;
  EntryValues values;
  Fill(form, 3, QStringLiteral("日本の歴史"), QStringLiteral("20123456"), QString());
  form.Ehukuref.clear();
  ASSERT_TRUE(QDir().mkpath(Data("LXBASEDAT/ZTOUKEI/Ztoukei0")));  // cannot be opened for writing
  const QByteArray entriesBefore = ReadBytes(Data("LXBASEDAT/ZENTORY/Zentory0"));
  const QByteArray ebaseBefore = ReadBytes(Data("LXBASEDAT/Ebase"));
  ASSERT_EQ(Range("LXBASEDAT/SENTORY/Sentory0", 0, 4), QByteArray("\x03\0\0\0", 4));
  RegistrationSteps steps;
  EXPECT_EQ(Register(form, st, values, 1, &steps), lx::store::kRegistrationEntryFailed);
  EXPECT_EQ(steps.locksTogether, GetParam());
  EXPECT_EQ(steps.zentory, 0);
  EXPECT_EQ(steps.sentory, 0);
  EXPECT_NE(steps.ztoukei, 0);
  EXPECT_TRUE(steps.rolledBack);
  ExpectPlaceRecordsBlank();
  EXPECT_EQ(ReadBytes(Data("LXBASEDAT/ZENTORY/Zentory0")), entriesBefore);
  EXPECT_EQ(Range("LXBASEDAT/SENTORY/Sentory0", 0, 4), QByteArray(4, '\0'));
  EXPECT_EQ(ReadBytes(Data("LXBASEDAT/Ebase")), ebaseBefore);
  EXPECT_FALSE(QDir(Data("LXBASEZSX")).exists());
  EXPECT_TRUE(QDir(Data("LXBASEGYO/HAITA")).entryList(QDir::Files).isEmpty());
}

// On a share, a lock of a later take held by another terminal: the files opened under the locks of the takes
// before are closed with them, and each write takes its lock by itself, as on local disk.
TEST_P(RegistrationRoad, ALockOfALaterTakeHeldElsewhereLeavesEachWriteToItsOwnLock) {
  EntryState st = Open(4);
  RegistrationForm form;
  EntryValues values;
  Fill(form, 4, kManyIndexWordsTitle,
       QStringLiteral("20123456"), QString());
  form.Ehukuref.clear();
  regtest::HoldLock(roots.data(), QStringLiteral("sintyaku"));
  RegistrationSteps steps;
  ASSERT_EQ(Register(form, st, values, 0, &steps), 0);
  // The list's lock comes after the first take's locks.
  ASSERT_GE(lx::store::IndexEntryLockNames(steps.indexWords).size() + 7, lx::platform::CallLanes::kLanes);
  EXPECT_FALSE(steps.locksTogether);
  EXPECT_EQ(steps.indexWordsFailed, 0);
  EXPECT_NE(steps.sintyaku, 0);
  EXPECT_FALSE(QFile::exists(Data("LXBASEDAT/新着.lxi")));
  EXPECT_EQ(Range("LXBASEDAT/ZENTORY/Zentory0", 3 * 8, 8), Slot(0, 0, 1, 0, 0, 0));
  ExpectEveryWordLine(steps.indexWords, 4);
  EXPECT_EQ(QDir(Data("LXBASEGYO/HAITA")).entryList(QDir::Files), QStringList{QStringLiteral("sintyaku_H.txt")});
}

// Every file a registration opens ahead is opened under a lock it takes (a file under any other would be
// left to its writer's own open).
TEST(RegistrationLocks, EveryFileOpenedAheadIsUnderALockTheRegistrationTakes) {
  const QStringList words{QStringLiteral("日本の歴史"), QStringLiteral("9784000000002"), QStringLiteral("春風")};
  QStringList taken;
  for (const auto& l : lx::store::RegistrationLockNames(1234, 1, true, true, 20123456, {}, words, true, true))
    taken << l.first;
  const QList<lx::platform::AheadFile> files =
      lx::store::RegistrationFiles(1234, 1, 17, true, true, 20123456, words, true);
  ASSERT_GE(files.size(), 11);
  for (const lx::platform::AheadFile& f : files) EXPECT_TRUE(taken.contains(f.underLock)) << f.suitePath.toStdString();
}

TEST_F(RegistrationTransaction, EveryFailedStepOfACorrectionPutsTheStoredMaterialBack) {
  EntryState first = Open(9);
  RegistrationForm f0;
  EntryValues v0;
  Fill(f0, 9, QStringLiteral("日本の歴史"), QStringLiteral("20123456"), QString());
  ASSERT_EQ(lx::store::RegisterEntry(f0, first, v0, context, 0), 0);
  QString basicBefore, holdingBefore;
  ASSERT_EQ(lx::store::ReadBsyosiRecord(0, 0, basicBefore), 0);
  ASSERT_EQ(lx::store::ReadLsyosiRecord(0, 0, holdingBefore), 0);
  const QByteArray entriesBefore = ReadBytes(Data("LXBASEDAT/ZENTORY/Zentory0"));
  const QByteArray placesBefore = ReadBytes(Data("LXBASEDAT/SENTORY/Sentory0"));
  const QByteArray statisticsBefore = ReadBytes(Data("LXBASEDAT/ZTOUKEI/Ztoukei0"));

  struct Case {
    const char* lock;
    int result;
    int RegistrationSteps::*failed;
  };
  const Case cases[] = {
      {"lsyosi0", lx::store::kRegistrationLsyosiFailed, &RegistrationSteps::lsyosi},
      {"zentory0", lx::store::kRegistrationEntryFailed, &RegistrationSteps::zentory},
      {"sentory0", lx::store::kRegistrationEntryFailed, &RegistrationSteps::sentory},
      {"ztoukei0", lx::store::kRegistrationEntryFailed, &RegistrationSteps::ztoukei},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lock);
    EntryState st = Open(9);
    ASSERT_TRUE(st.correctionMode);
    RegistrationForm form;
    EntryValues values;
    Fill(form, 9, QStringLiteral("世界の歴史"), QStringLiteral("20123457"), QString());
    form.CBzyoseki = 1;
    regtest::HoldLock(roots.data(), QString::fromLatin1(c.lock));
    RegistrationSteps steps;
    EXPECT_EQ(lx::store::RegisterEntry(form, st, values, context, 1, &steps), c.result);
    EXPECT_NE(steps.*c.failed, 0);
    EXPECT_TRUE(steps.rolledBack);
    QFile::remove(Data("LXBASEGYO/HAITA/") + QString::fromLatin1(c.lock) + QStringLiteral("_H.txt"));
    QString units;
    ASSERT_EQ(lx::store::ReadBsyosiRecord(0, 0, units), 0);
    EXPECT_EQ(lx::store::RecordBody(units), lx::store::RecordBody(basicBefore));
    ASSERT_EQ(lx::store::ReadLsyosiRecord(0, 0, units), 0);
    EXPECT_EQ(lx::store::RecordBody(units), lx::store::RecordBody(holdingBefore));
    // The correction keeps its place; the slot is as it was (not withdrawn); no number entry for 20123457.
    EXPECT_EQ(ReadBytes(Data("LXBASEDAT/ZENTORY/Zentory0")), entriesBefore);
    EXPECT_EQ(ReadBytes(Data("LXBASEDAT/SENTORY/Sentory0")), placesBefore);
    EXPECT_EQ(ReadBytes(Data("LXBASEDAT/ZTOUKEI/Ztoukei0")), statisticsBefore);
    EXPECT_FALSE(QFile::exists(Data("LXBASEZSX/57/34/2")));
  }
}

TEST_F(RegistrationTransaction, ANumberGivenARecordPlaceElsewhereMeanwhileIsNotOverwritten) {
  EntryState st = Open(11);  // a new number, its place (0, 0) reserved
  // Another terminal registers number 11 at place (5, 7) meanwhile.
  QByteArray entries = ReadBytes(Data("LXBASEDAT/ZENTORY/Zentory0"));
  entries.replace(10 * 8, 8, Slot(5, 7, 1, 0, 0, 0));
  regtest::WriteBytes(Data("LXBASEDAT/ZENTORY/Zentory0"), entries);
  RegistrationForm form;
  EntryValues values;
  Fill(form, 11, QStringLiteral("日本の歴史"), QStringLiteral("20123456"), QString());
  RegistrationSteps steps;
  EXPECT_EQ(lx::store::RegisterEntry(form, st, values, context, 0, &steps), lx::store::kRegistrationEntryFailed);
  EXPECT_EQ(steps.messages, QStringList{lx::store::kEntryNotWrittenMessage});
  EXPECT_EQ(ReadBytes(Data("LXBASEDAT/ZENTORY/Zentory0")), entries);
  // The records written at the reserved place are put back as it held them (blank); the place given back;
  // nothing after the entry slot.
  EXPECT_TRUE(steps.rolledBack);
  ExpectPlaceRecordsBlank();
  EXPECT_EQ(Range("LXBASEDAT/SENTORY/Sentory0", 0, 4), QByteArray(4, '\0'));
  EXPECT_FALSE(QFile::exists(Data("LXBASEDAT/ZTOUKEI/Ztoukei0")));
  EXPECT_FALSE(QDir(Data("LXBASEIDX")).exists());
}

// Two terminals register one new number at the same time. The second to reach the entry slot finds the
// number taken under the slot's lock (checked before its wait, it would overwrite the first one's entry) and
// puts its records and its place back.
TEST_F(RegistrationTransaction, OfTwoTerminalsRegisteringOneNumberAtOnceTheSecondWritesNothingOverTheFirst) {
  const QString helper = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/store_registration_helper");
  LX_REQUIRE_OR_SKIP(QFile::exists(helper), "store_registration_helper not built beside the tests");
  // Terminal 7 is writing the entry slot of number 5 under the entry file's lock ...
  regtest::HoldLock(roots.data(), QStringLiteral("zentory0"));
  const QString done = roots.base() + QStringLiteral("/done");
  QProcess other;  // ... when terminal 2 registers number 5 as well and comes to wait for that lock.
  ASSERT_TRUE(lx::platform::StartPatiently(other, helper, {QStringLiteral("window"), QStringLiteral("5"), done}));
  const QString mark = Data("LXBASEGYO/HAITA/.lxwait/zentory0_H.txt");
  for (int i = 0; i < 6000 && !QFile::exists(mark); ++i) QThread::msleep(10);
  ASSERT_TRUE(QFile::exists(mark));
  QByteArray entries = ReadBytes(Data("LXBASEDAT/ZENTORY/Zentory0"));
  ASSERT_EQ(entries.size(), 8000);
  entries.replace(4 * 8, 8, Slot(3, 7, 1, 0, 0, 0));  // terminal 7 registers number 5 at place (3, 7)
  regtest::WriteBytes(Data("LXBASEDAT/ZENTORY/Zentory0"), entries);
  ASSERT_TRUE(QFile::remove(Data("LXBASEGYO/HAITA/zentory0_H.txt")));
  ASSERT_TRUE(lx::platform::FinishPatiently(other));
  EXPECT_EQ(ReadBytes(done), QByteArray::number(lx::store::kRegistrationEntryFailed));
  EXPECT_EQ(ReadBytes(Data("LXBASEDAT/ZENTORY/Zentory0")), entries);
  // Terminal 2's place (0, 0) is given back and its records there are blank again.
  EXPECT_EQ(Range("LXBASEDAT/SENTORY/Sentory0", 0, 4), QByteArray(4, '\0'));
  ExpectPlaceRecordsBlank();
  EXPECT_EQ(QDir(Data("LXBASEGYO/HAITA")).entryList(QDir::Files), QStringList());
}

TEST_F(RegistrationTransaction, AGroupThatCannotBeSavedLeavesTheMaterialRegisteredWithAPartialResult) {
  EntryState st = Open(8);
  RegistrationForm form;
  EntryValues values;
  Fill(form, 8, QStringLiteral("日本の歴史"), QStringLiteral("20123456"), QStringLiteral("1"));
  form.LBhukuhon = lx::store::NewHukuhonHeaderLines(1);
  form.Lhukuhonfnm = lx::store::HukuhonPath(1);
  form.Lhukuhondata = lx::store::HukuhonMemberLine(1, 8, st.placeFile, st.placeRecord);
  regtest::HoldLock(roots.data(), QStringLiteral("huku"));
  RegistrationSteps steps;
  EXPECT_EQ(lx::store::RegisterEntry(form, st, values, context, 0, &steps), lx::store::kRegisteredWithoutGroup);
  EXPECT_TRUE(lx::store::Registered(lx::store::kRegisteredWithoutGroup));
  EXPECT_EQ(steps.hukuhon, lx::store::kHukuLockRefused);
  EXPECT_EQ(steps.messages, QStringList{lx::store::kHukuNotWrittenMessage});
  EXPECT_EQ(Range("LXBASEDAT/ZENTORY/Zentory0", 7 * 8, 8), Slot(st.placeFile, st.placeRecord, 1, 0, 0, 0));
  EXPECT_FALSE(QFile::exists(Data("LXBASEDAT/hukuhon/HUKU1.txt")));
  // The holding record names no group its files do not hold.
  EXPECT_EQ(steps.lsyosiRemarked, 0);
  QString units;
  ASSERT_EQ(lx::store::ReadLsyosiRecord(st.placeFile, st.placeRecord, units), 0);
  EXPECT_FALSE(lx::store::RecordBody(units).contains(QStringLiteral("$R"))) << units.toStdString();
  // A further save compares with the records as they lie now, the holding record as marked again.
  EXPECT_EQ(st.holdingRecord, units);
  ASSERT_EQ(lx::store::ReadBsyosiRecord(st.placeFile, st.placeRecord, units), 0);
  EXPECT_EQ(st.basicRecord, units);
}

TEST_F(RegistrationTransaction, AGroupMarkThatNoGroupFileHoldsIsLeftOutOfTheHoldingRecord) {
  // Group 1 exists with copy 1 of material 1; material 2 claims copy 1 and material 3 copy 2 without a
  // prepared group (typed by hand): neither is listed, both are registered without the mark. Material 1,
  // which the member file lists, keeps its mark.
  QDir().mkpath(Data("LXBASEDAT/hukuhon"));
  QFile base(Data("LXBASEDAT/hukuhon/HUKU1.txt"));
  ASSERT_TRUE(base.open(QIODevice::WriteOnly));
  base.write("a,1\r\nb,0\r\nc,0\r\nd,0\r\ne,0\r\n1,1,0,0,1,0,0\r\n");
  base.close();
  for (const auto& [number, copy, kept] : {std::tuple{2, "1", false}, {3, "2", false}, {1, "1", true}}) {
    EntryState st = Open(number);
    RegistrationForm form;
    EntryValues values;
    Fill(form, number, QStringLiteral("日本の歴史"), QString(), QString::fromLatin1(copy));
    RegistrationSteps steps;
    ASSERT_EQ(lx::store::RegisterEntry(form, st, values, context, 0, &steps), lx::store::kRegistered);
    EXPECT_EQ(steps.messages, kept ? QStringList{} : QStringList{lx::store::kHukuMarkDroppedMessage}) << number;
    QString units;
    ASSERT_EQ(lx::store::ReadLsyosiRecord(st.placeFile, st.placeRecord, units), 0);
    EXPECT_EQ(lx::store::RecordBody(units).contains(QStringLiteral(",$R1,$r") + QLatin1String(copy)), kept) << number;
  }
}

TEST_F(RegistrationTransaction, ARecordFileThatCannotBeWrittenStoresNothing) {
  EntryState st = Open(4);
  st.SetPlace(1, 0);  // its place file is a folder
  QDir().mkpath(Data("LXBASEDAT/ZBDATA/BSYOSI1"));
  const QByteArray ebaseBefore = ReadBytes(Data("LXBASEDAT/Ebase"));
  const QByteArray entriesBefore = ReadBytes(Data("LXBASEDAT/ZENTORY/Zentory0"));
  RegistrationForm form;
  EntryValues values;
  Fill(form, 4, QStringLiteral("日本の歴史"), QStringLiteral("20123456"), QString());
  RegistrationSteps steps;
  EXPECT_EQ(lx::store::RegisterEntry(form, st, values, context, 1, &steps), lx::store::kRegistrationNotStored);
  EXPECT_EQ(steps.messages, QStringList{lx::store::kBsyosiNotWrittenMessage});
  EXPECT_TRUE(steps.writeFailed);
  EXPECT_EQ(form.EbookN, QStringLiteral("日本の歴史"));  // the form keeps what was typed
  EXPECT_FALSE(QFile::exists(Data("LXBASEDAT/ZLDATA/LSYOSI1")));
  EXPECT_EQ(ReadBytes(Data("LXBASEDAT/ZENTORY/Zentory0")), entriesBefore);
  EXPECT_EQ(ReadBytes(Data("LXBASEDAT/Ebase")), ebaseBefore);
  EXPECT_FALSE(QFile::exists(Data("LXBASEDAT/新着.lxi")));
  EXPECT_FALSE(QDir(Data("LXBASEIDX")).exists());
  EXPECT_TRUE(QDir(Data("LXBASEGYO/HAITA")).entryList(QDir::Files).isEmpty());
}

TEST_F(RegistrationTransaction, DeclinedOrEmptyRegistrationsChangeNoFile) {
  EntryState st = Open(5);
  const QByteArray entriesBefore = ReadBytes(Data("LXBASEDAT/ZENTORY/Zentory0"));
  // The basic text of an empty form is ",$v5,$$": shorter than 10 units.
  RegistrationForm empty;
  EntryValues values;
  empty.Eznum = QStringLiteral("5");
  EXPECT_EQ(lx::store::RegisterEntry(empty, st, values, context, 0), lx::store::kRegistrationNotStored);
  EXPECT_FALSE(QDir(Data("LXBASEDAT/ZBDATA")).exists());

  // Both holding options on and no acceptance date: the lists are completed first, then the question.
  RegistrationForm form;
  Fill(form, 5, QStringLiteral("日本の歴史"), QString(), QString());
  form.Eukey.clear();
  form.CBsiryou = {{QStringLiteral("0:なし"), QStringLiteral("1:一般書")}, QString(), -1};
  context.completeHoldingData = true;
  context.warnMissingHoldingData = true;
  int asked = 0;
  context.confirmMissingHoldingData = [&] {
    ++asked;
    return false;
  };
  EXPECT_EQ(lx::store::RegisterEntry(form, st, values, context, 0), lx::store::kRegistrationDeclined);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(form.CBsiryou.text, QStringLiteral("1:一般書"));
  EXPECT_EQ(form.EbookN, QStringLiteral("日本の歴史"));
  EXPECT_FALSE(QDir(Data("LXBASEDAT/ZBDATA")).exists());
  EXPECT_EQ(ReadBytes(Data("LXBASEDAT/ZENTORY/Zentory0")), entriesBefore);

  // Answered Yes: stored, and listed for re-registration with holding data missing.
  context.confirmMissingHoldingData = [] { return true; };
  EXPECT_EQ(lx::store::RegisterEntry(form, st, values, context, 0), 0);
  const QByteArray again = ReadBytes(Data("LXBASEDAT/再登録.lxi"));
  ASSERT_EQ(again.size(), 32);
  EXPECT_EQ(again.mid(4, 4), QByteArray("\xe8\x03\0\0", 4));  // reason 1000
}

}  // namespace
