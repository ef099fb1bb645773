// The per-item check: both lookups and the forced return, headless with scripted boxes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ItemCheck.h"
#include "U_zdatakobetu.h"
#include "frame/HaitaLock.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "store/collection/CollectionLayout.h"
#include "store/lending/KasiRecordFormat.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

namespace lx::zdkobetu {
namespace {

namespace lend = store::lending;
using ui::testing::Click;
using ui::testing::Enter;
using ui::testing::Scan;
using ui::testing::ShowActive;
using ui::testing::Type;

// A number typed into a field and Enter pressed, as a librarian keys in an entry number.
void KeyIn(QLineEdit* field, const QString& number) {
  Type(field, number);
  Enter(field);
}

void Put(const QString& suitePath, const QByteArray& bytes) {
  const QString native = platform::MapPath(suitePath);
  platform::MakeFolders(QFileInfo(native).path());
  platform::WriteFileAtomic(native, bytes);
}
QByteArray Read(const QString& suitePath) {
  QByteArray b;
  platform::ReadWholeFile(platform::MapPath(suitePath), b);
  return b;
}

class ItemCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTestClock(QDateTime(QDate(2027, 2, 10), QTime(9, 0)));
    Put("\\LXBASEGYO\\LXI\\lsysenv.txt", "3,3,2\r\n");
    Put("C:\\LX4LENV\\ltanmatu.txt", "0,1\r\n");
    QDir().mkpath(platform::MapPath("\\LXBASEGYO\\HAITA"));
    // Material 1002 at place (3, 7), lent to 2001230005, reserved, copy 2 of group 12.
    QByteArray zentory = store::NewZentoryFile();
    store::ZentorySlot slot;
    slot.placeFile = 3;
    slot.placeRecord = 7;
    slot.state = 1;
    zentory.replace(1 * 8, 8, store::EncodeZentorySlot(slot));
    Put("\\LXBASEDAT\\ZENTORY\\Zentory1", zentory);
    QByteArray sentory(4000, '\0');
    store::PutLe32(sentory.data() + 7 * 4, 1002);
    Put("\\LXBASEDAT\\SENTORY\\Sentory3", sentory);
    QByteArray basic = store::NewBsyosiFile(3);
    basic.replace(7 * 4096, 4096, store::AssembleBsyosiRecord(3, 7, ",$v1002,$T1はらぺこあおむし,$$"));
    Put("\\LXBASEDAT\\ZBDATA\\BSYOSI3", basic);
    lend::KasiRecord r;
    r.lent = 1;
    r.mark = 1;
    r.userKind = 1;
    r.timesLent = 3001;
    r.timesReserved = 4;
    r.userId = 2001230005;
    r.lendDate = 20270201;
    r.dueDate = 20270215;
    r.lastLendDate = 20270201;
    r.copyGroup = 12;
    r.copyNumber = 2;
    QByteArray kasi(1001 * 32, '\0');
    kasi.replace(7 * 32, 32, lend::EncodeKasiRecord(r));
    Put("\\LXBASEDAT\\KASIDASI\\KASI_3", kasi);
    QDir().mkpath(platform::MapPath("\\LXBASEGYO\\KASIDASI\\KIROKU-A\\2026"));
    QDir().mkpath(platform::MapPath("\\LXBASEGYO\\KASIDASI\\KIROKU-B\\2026"));
  }
  void TearDown() override { platform::ClearTestClock(); }
  lend::KasiRecord Kasi() { return lend::DecodeKasiRecord(Read("\\LXBASEDAT\\KASIDASI\\KASI_3").mid(7 * 32, 32)); }
  platform::TestRoots roots;
  ui::TestScript script;
};

TEST_F(ItemCheck, BothPathsThenTheForcedReturn) {
  TMainForm form;
  ASSERT_TRUE(ShowActive(&form));
  EXPECT_EQ(form.Lkasidir->text(), "貸出フォルダー移動未完了");
  Scan(form.Eznum, "1002");
  EXPECT_EQ(form.Lzfn->text(), "3");
  EXPECT_EQ(form.Lzdn->text(), "7");
  EXPECT_TRUE(form.Mzsyosi->toPlainText().startsWith("0003/0007,$v1002,$T1はらぺこあおむし"));
  EXPECT_EQ(form.Lzkasi->text(), "1/1");
  EXPECT_TRUE(form.Bhenkyaku->isEnabled());
  KeyIn(form.Ezfn, "3");
  EXPECT_EQ(form.focusWidget(), form.Ezdn);  // on to the data number
  KeyIn(form.Ezdn, "7");
  EXPECT_EQ(form.Lznum->text(), "1002");
  EXPECT_EQ(form.Lekasi->text(), "1/1");
  Click(form.Bhenkyaku);
  EXPECT_EQ(script.boxes().size(), 0);
  // The loan is cleared; the reservation mark, the copy fields and the last lend date stay; 3001 becomes 0.
  // Keeping the mark and the copy fields departs on purpose from clearing them with the loan (fault: the
  // reservers' queue and the item's copy group were lost).
  const lend::KasiRecord r = Kasi();
  EXPECT_EQ(r.lent, 0);
  EXPECT_EQ(r.userId, 0);
  EXPECT_EQ(r.dueDate, 0);
  EXPECT_EQ(r.mark, 1);
  EXPECT_EQ(r.copyGroup, 12);
  EXPECT_EQ(r.copyNumber, 2);
  EXPECT_EQ(r.lastLendDate, 20270201);
  EXPECT_EQ(r.timesLent, 0);
  EXPECT_EQ(r.timesReserved, 4);
  EXPECT_EQ(form.Lzkasi->text(), "0/1");
  EXPECT_FALSE(form.Bhenkyaku->isEnabled());
  EXPECT_EQ(Read("\\LXBASEGYO\\KASIDASI\\KIROKU-A\\2026\\2.txt"), platform::ToUtf16Le("0,1002,20270210\r\n"));
  EXPECT_EQ(Read("\\LXBASEGYO\\KASIDASI\\KIROKU-B\\2026\\2.txt"), platform::ToUtf16Le("0,1002,20270210,2001230005\r\n"));
  Click(form.Bchagain);
  EXPECT_EQ(form.Lzfn->text(), "-");
  EXPECT_EQ(form.Lzkasi->text(), "-/-");
}

TEST_F(ItemCheck, ReadErrorsEntryLimitsAndAReturnThatCannotWriteItsHistory) {
  TMainForm form;
  ASSERT_TRUE(ShowActive(&form));
  // A slot without a place: -4, both reads fail with -1; a read never creates an entry file.
  script.Push(ui::Answer::OK).Push(ui::Answer::OK).Push(ui::Answer::OK);
  Scan(form.Eznum, "1001");
  ASSERT_EQ(script.boxes().size(), 3);
  EXPECT_EQ(script.boxes()[0].text, "蔵書エントリーリードエラー/err=-4");
  EXPECT_EQ(script.boxes()[1].text, "基本書誌リードエラー/err=-1");
  EXPECT_EQ(form.Lzfn->text(), "-1");
  int f = 0, d = 0;
  EXPECT_EQ(ReadItemEntrySlot(5001, &f, &d), -1);
  EXPECT_FALSE(QFile::exists(platform::MapPath("\\LXBASEDAT\\ZENTORY\\Zentory5")));
  script.Push(ui::Answer::OK);
  KeyIn(form.Ezfn, "1001");
  EXPECT_EQ(script.boxes().last().text, "値が不正です！");
  // No history folder for this school year: nothing is written, the loan stays. On purpose: the history is
  // opened before the loan is cleared, so no return goes without its history line (ruling "Failure reported
  // as success").
  platform::SetTestClock(QDateTime(QDate(2027, 4, 10), QTime(9, 0)));
  frame::Session s;
  s.lockMode = 3;
  s.lockWait = 1;
  s.terminalNumber = 1;
  EXPECT_EQ(ForceItemReturn(s, false, 3, 7, "1002", platform::Today()), -5);
  EXPECT_EQ(Kasi().lent, 1);
  // Another terminal holds the lending file's lock: refused, nothing written (a lock the tool takes as the
  // counter does, ruling "Lost updates").
  frame::Session other = s;
  other.terminalNumber = 2;
  ASSERT_EQ(frame::AcquireHaitaLock(other, "counter3", 2, 1), 1);
  EXPECT_EQ(ForceItemReturn(s, false, 3, 7, "1002", QDate(2027, 2, 10)), -7);
  EXPECT_EQ(Kasi().lent, 1);
  frame::AcquireHaitaLock(other, "counter3", 2, 9);
  // A link in the month file's place: not followed, nothing written there or in the loan.
  const QString outside = QDir(platform::MapPath("\\")).absoluteFilePath("keep");
  ASSERT_TRUE(QDir().mkpath(platform::MapPath("\\LXBASEGYO\\KASIDASI\\KIROKU-A\\2026")));
  {
    QFile keep(outside);
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("keep");
  }
  ASSERT_TRUE(QFile::link(outside, platform::MapPath("\\LXBASEGYO\\KASIDASI\\KIROKU-A\\2026\\2.txt")));
  EXPECT_EQ(ForceItemReturn(s, false, 3, 7, "1002", QDate(2027, 2, 10)), -5);
  EXPECT_EQ(Kasi().lent, 1);
  QFile keep(outside);
  ASSERT_TRUE(keep.open(QIODevice::ReadOnly));
  EXPECT_EQ(keep.readAll(), "keep");
  EXPECT_EQ(MonthFileOf(QDate(2027, 4, 10)), "2027\\4.txt");
  EXPECT_EQ(MonthFileOf(QDate(2027, 2, 10)), "2026\\2.txt");
}

}  // namespace
}  // namespace lx::zdkobetu
