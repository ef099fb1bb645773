// Readings captured from a name field's input method events, sent as an input method sends them: a pre-edit
// event for each key, the conversion's candidates as pre-edits, then one event carrying the commit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>

#include <vector>

#include "ui/ImeReading.h"

namespace lx::ui {
namespace {

// One composition: the pre-edits in the order the method shows them, then the committed text.
struct Composition {
  std::vector<QString> preedits;
  QString commit;
};

// Posts each event to the field and lets the event loop deliver it.
void Compose(QLineEdit* field, const Composition& c) {
  for (const QString& pre : c.preedits) QCoreApplication::postEvent(field, new QInputMethodEvent(pre, {}));
  auto* commit = new QInputMethodEvent;
  commit->setCommitString(c.commit);
  QCoreApplication::postEvent(field, commit);
  QApplication::processEvents();
}

QString Visit(QLineEdit* field, ImeReadingCapture& capture, const std::vector<Composition>& compositions) {
  capture.Begin();
  for (const Composition& c : compositions) Compose(field, c);
  return capture.Finish();
}

TEST(ImeReading, EachCompositionGivesTheReadingOfWhatWasTyped) {
  struct Case {
    const char* what;
    std::vector<Composition> compositions;
    QString reading;
  };
  const std::vector<Case> cases = {
      {"kana committed as typed (a lone n turned into ん at the commit)",
       {{{QStringLiteral("h"), QStringLiteral("ほ"), QStringLiteral("ほn")}, QStringLiteral("ほん")}},
       QStringLiteral("ホン")},
      {"katakana committed as typed",
       {{{QStringLiteral("ト"), QStringLiteral("トショ")}, QStringLiteral("トショ")}}, QStringLiteral("トショ")},
      {"converted while n was still pending",
       {{{QStringLiteral("と"), QStringLiteral("としょ"), QStringLiteral("としょか"), QStringLiteral("としょかn"),
          QStringLiteral("図書館")},
         QStringLiteral("図書館")}},
       QStringLiteral("トショカン")},
      {"a full-width pending n",
       {{{QStringLiteral("しょうがくか"), QStringLiteral("しょうがくかｎ"), QStringLiteral("小学館")},
         QStringLiteral("小学館")}},
       QStringLiteral("ショウガクカン")},
      {"nn typed out before the conversion",
       {{{QStringLiteral("ほn"), QStringLiteral("ほん"), QStringLiteral("本")}, QStringLiteral("本")}},
       QStringLiteral("ホン")},
      {"a conversion whose candidates pass a kana one",
       {{{QStringLiteral("やまだ"), QStringLiteral("山田"), QStringLiteral("ヤマダ"), QStringLiteral("山田")},
         QStringLiteral("山田")}},
       QStringLiteral("ヤマダ")},
      {"two compositions in one visit",
       {{{QStringLiteral("やまだ"), QStringLiteral("山田")}, QStringLiteral("山田")},
        {{QStringLiteral("たろう"), QStringLiteral("太郎")}, QStringLiteral("太郎")}},
       QStringLiteral("ヤマダタロウ")},
      {"Latin typed through the method has no reading",
       {{{QStringLiteral("a"), QStringLiteral("ab")}, QStringLiteral("ab")}}, QString()},
  };
  QLineEdit field;
  ImeReadingCapture capture;
  capture.Watch(&field);
  for (const Case& c : cases) EXPECT_EQ(Visit(&field, capture, c.compositions), c.reading) << c.what;
}

TEST(ImeReading, ASecondVisitCapturesOnlyItsOwnName) {
  QLineEdit field;
  ImeReadingCapture capture;
  capture.Watch(&field);
  EXPECT_EQ(Visit(&field, capture, {{{QStringLiteral("さとう"), QStringLiteral("佐藤")}, QStringLiteral("佐藤")}}),
            QStringLiteral("サトウ"));
  // The pending n of the first visit's last pre-edit is not carried into the next.
  capture.Begin();
  Compose(&field, {{QStringLiteral("けn")}, QString()});
  EXPECT_EQ(capture.Finish(), QString());
  EXPECT_EQ(Visit(&field, capture, {{{QStringLiteral("けんじ"), QStringLiteral("健二")}, QStringLiteral("健二")}}),
            QStringLiteral("ケンジ"));
  // Outside a visit nothing is captured.
  Compose(&field, {{QStringLiteral("あ")}, QStringLiteral("あ")});
  EXPECT_TRUE(capture.buffer().isEmpty());
}

}  // namespace
}  // namespace lx::ui
