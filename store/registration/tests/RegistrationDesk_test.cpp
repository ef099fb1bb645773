// The desk's rules that the two registration windows share.
#include "store/registration/RegistrationDesk.h"

#include <gtest/gtest.h>

#include "platform/TestRoots.h"
#include "store/registration/tests/TestFiles.h"

namespace {

TEST(RegistrationDesk, TheNumberButtonsStepToTheNextFreeNumberAndKeepIt) {
  lx::platform::TestRoots roots;
  QByteArray entries;
  for (int i = 0; i < 1000; ++i) entries += QByteArray("\xff\xff\xff\xff\0\0\0\0", 8);
  entries[4 * 8 + 4] = 1;  // number 5 registered
  regtest::WriteBytes(roots.data() + QStringLiteral("/LXBASEDAT/ZENTORY/Zentory0"), entries);
  lx::store::RegistrationDesk desk;
  desk.lastEnteredNumber = 4;
  EXPECT_EQ(lx::store::StepToFreeNumber(desk, true), 6);
  EXPECT_EQ(desk.lastEnteredNumber, 6);
  EXPECT_EQ(lx::store::StepToFreeNumber(desk, false), 4);
  EXPECT_EQ(desk.lastEnteredNumber, 4);
  desk.lastEnteredNumber = 1;  // nothing below number 1
  EXPECT_EQ(lx::store::StepToFreeNumber(desk, false), 0);
  EXPECT_EQ(desk.lastEnteredNumber, 1);
}

// A separator counts only within the first 998 characters of a title (or its reading) and 498 of another
// field; the second field gets the rest of that window.
TEST(RegistrationDesk, SeparatorsAreLookedForWithinTheFieldsWindow) {
  struct Case {
    const char* field;
    int before;  // characters before the separator
    bool split;
  };
  for (const Case c : {Case{"EbookN", 997, true}, Case{"EbookN", 998, false}, Case{"EwriterN", 497, true},
                       Case{"EwriterN", 498, false}, Case{"EpubN", 10, true}}) {
    lx::store::RegistrationForm f;
    const QString name = QString::fromLatin1(c.field);
    const QString sep = name == QLatin1String("EpubN") ? QStringLiteral("／") : QStringLiteral("｜");
    const QString head(c.before, QChar(0x3042));
    const QString text = head + sep + QStringLiteral("二番目") + QString(1200, QChar(0x3044));
    const bool title = name == QLatin1String("EbookN"), writer = name == QLatin1String("EwriterN");
    QString& field = title ? f.EbookN : writer ? f.EwriterN : f.EpubN;
    QString& second = title ? f.Ebook2N : writer ? f.Ewriter2N : f.EpubYomi;
    field = text;
    f.EwriterY = QStringLiteral("ヤマダ");
    lx::store::NameFieldExit(f, name, QString());
    SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.before));
    if (c.split) {
      EXPECT_EQ(field, head);
      const qsizetype window = title ? 998 : 498;
      EXPECT_EQ(second, text.left(window).mid(c.before + 1));
    } else {
      EXPECT_EQ(field, text);
      EXPECT_TRUE(second.isEmpty());
    }
  }
}

}  // namespace
