// Rebuilding the record texts from the correction editor and saving them through the locked writers.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "correction/CorrectionRecords.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "store/collection/SyosiRecords.h"

namespace lx::correction {
namespace {

CorrectionEditor Edited() {
  CorrectionEditor e;
  e.form.Eznum = QStringLiteral("5");
  e.form.CBzyoseki = 1;
  e.form.EbookN = QStringLiteral("はらぺこ, あおむし ; 第1巻");
  e.form.Eisbn = QStringLiteral("4-03 ,3280");
  e.form.EpubN = QStringLiteral("偕成社‖カイセイシャ");
  e.form.Ebunrui = QStringLiteral("E913");
  e.form.EpubY = QStringLiteral("2016年5月");
  e.form.Epage = QStringLiteral("   ");
  return e;
}

TEST(CorrectionTexts, BothTextsWholeInTheirOrder) {
  CorrectionEditor e = Edited();
  EXPECT_TRUE(BuildBsyosiFromEditor(e));
  EXPECT_EQ(e.bsyosiText,
            ",$v5,$U1,$T1はらぺこ；あおむし；第1巻,$P偕成社,$Vカイセイシャ,$p2016年5月,$g,$i4-033280,$j4033280,"
            "$bE726.6,$$");
  // The editor shows what is stored.
  EXPECT_EQ(e.form.EbookN, "はらぺこ；あおむし；第1巻");
  EXPECT_EQ(e.form.Ebunrui, "E913");
  EXPECT_EQ(e.form.Ljan, "4033280");
  EXPECT_EQ(e.form.Mbsyosi, e.bsyosiText);
  EXPECT_TRUE(BuildLsyosiFromEditor(e));
  EXPECT_EQ(e.lsyosiText, ",$v5,$U1,$bE913,$c0,$d0,$i4-033280,$p2016,$Tはらぺこ；あおむし；第1巻,$$");
  EXPECT_EQ(e.form.Lkobetusize, QString::number(e.lsyosiText.size()));

  // Codes as listed (a ",$" inside one cannot add a field), the tax-included price from the last rounding
  // choice read, blanks left in list items made full-width; no ISBN, no JAN.
  CorrectionEditor f;
  f.form.Eznum = QStringLiteral("6");
  f.form.CBmise.text = QStringLiteral("1:青葉 書店,$U9");
  f.form.Eszei = QStringLiteral("8");
  f.form.Ekprice = QStringLiteral("999");
  f.zsikiIndex = 1;
  f.form.Ehukuref = QStringLiteral("12");
  f.form.Etuika = QStringLiteral("メモ");
  BuildBsyosiFromEditor(f);
  EXPECT_EQ(f.bsyosiText, ",$v6,$$");
  BuildLsyosiFromEditor(f);
  EXPECT_EQ(f.lsyosiText, ",$v6,$M1:青葉　書店，$U9,$E8,$c999,$d1079,$Oメモ,$R12,$$");
}

class CorrectionSave : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(platform::MapPath("\\LXBASEGYO\\HAITA"));
    session.lockMode = 3;
    session.lockWait = 1;
    ASSERT_EQ(store::WriteBsyosiRecord(session, 0, 2, QStringLiteral(",$v5,$T1古い題,$$")), 0);
    ASSERT_EQ(store::WriteLsyosiRecord(session, 0, 2, QStringLiteral(",$v5,$c100,$$")), 0);
    basicBefore = Bytes("\\LXBASEDAT\\ZBDATA\\BSYOSI0");
    holdingBefore = Bytes("\\LXBASEDAT\\ZLDATA\\LSYOSI0");
  }
  static QByteArray Bytes(const QString& path) {
    QByteArray b;
    platform::ReadWholeFile(platform::MapPath(path), b);
    return b;
  }
  static QString Body(store::RecordKind kind, int f, int r) {
    QString units;
    store::ReadSyosiRecord(kind, f, r, units);
    return store::RecordBody(units);
  }
  platform::TestRoots roots;
  frame::Session session;
  QByteArray basicBefore, holdingBefore;
};

TEST_F(CorrectionSave, HoldingAlwaysBasicWithSetting52) {
  CorrectionEditor e = Edited();
  e.entry.materialNumber = 5;
  EXPECT_EQ(SaveCorrectedRecord(session, e, 0, 2, 0), kCorrectionSaved);
  EXPECT_EQ(Bytes("\\LXBASEDAT\\ZBDATA\\BSYOSI0"), basicBefore);
  EXPECT_EQ(Body(store::RecordKind::Holding, 0, 2), e.lsyosiText);
  EXPECT_EQ(e.form.EbookN, "");  // emptied after the save
  EXPECT_FALSE(e.entryChanged);

  e = Edited();
  e.switches.rebuildBasic = true;
  EXPECT_EQ(SaveCorrectedRecord(session, e, 7, 5, 0), kCorrectionSaved);
  EXPECT_EQ(Body(store::RecordKind::Basic, 7, 5), e.bsyosiText);
  // Record 5 of file 7: its stamp at byte 5 x 1024 of LSYOSI7.
  EXPECT_EQ(Bytes("\\LXBASEDAT\\ZLDATA\\LSYOSI7").mid(5 * 1024, 18), platform::ToUtf16Le(QStringLiteral("0007/0005")));
}

TEST_F(CorrectionSave, RefusedOrFailedSavesChangeNothingAndKeepTheEditor) {
  // A holding text longer than its record: refused before either record is written.
  CorrectionEditor e = Edited();
  e.switches.rebuildBasic = true;
  e.form.Etuika = QString(600, QChar(u'あ'));
  QString message;
  EXPECT_EQ(SaveCorrectedRecord(session, e, 0, 2, 0, false, &message), kCorrectionTextTooLong);
  EXPECT_TRUE(message.startsWith("個別館書誌のデータが長すぎるため記録できません！")) << message.toStdString();
  EXPECT_EQ(Bytes("\\LXBASEDAT\\ZBDATA\\BSYOSI0"), basicBefore);
  EXPECT_EQ(Bytes("\\LXBASEDAT\\ZLDATA\\LSYOSI0"), holdingBefore);
  EXPECT_EQ(e.form.Etuika.size(), 600);
  EXPECT_TRUE(e.entryChanged);

  // The holding file's lock held by another terminal: the write fails, the basic record is not written.
  e.form.Etuika.clear();
  platform::WriteFileAtomic(platform::MapPath("\\LXBASEGYO\\HAITA\\lsyosi0_H.txt"), "7\r\n");
  EXPECT_EQ(SaveCorrectedRecord(session, e, 0, 2, 0), kCorrectionWriteFailed);
  EXPECT_EQ(Bytes("\\LXBASEDAT\\ZBDATA\\BSYOSI0"), basicBefore);
  EXPECT_EQ(Bytes("\\LXBASEDAT\\ZLDATA\\LSYOSI0"), holdingBefore);
  EXPECT_FALSE(e.form.EbookN.isEmpty());
}

}  // namespace
}  // namespace lx::correction
