/*
 * Runs dictionary loads and saves on files below a test root and compares the bytes that were
 * written. A save takes the list as it was opened and as it was edited, which is what lets edits
 * of two terminals be merged. The last test runs the same save loop in this process and in a
 * second copy of the test program, which enters through the disabled test.
 */
#include "store/collection/IndexDictionaries.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>


#include "platform/CodePage.h"
#include "platform/TextCompare.h"
#include "platform/TestRoots.h"
#include "store/users/IzitaiTable.h"

namespace {

using namespace lx::index;

class DictionaryEditingTest : public ::testing::Test {
 protected:
  QString Lxi() const { return roots.data() + QStringLiteral("/LXBASEGYO/LXI/"); }
  // The file is opened without text translation, so the line ends in `text` reach the disk exactly
  // as spelled, lone LF included.
  void Write(const QString& name, const QString& text) {
    QDir().mkpath(Lxi());
    QFile f(Lxi() + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(lx::platform::Encode(text, lx::platform::Encoding::Cp932));
  }
  QByteArray Bytes(const QString& name) const {
    QFile f(Lxi() + name);
    // The marker text keeps a file that is not there apart from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  QByteArray Cp932(const QString& text) const { return lx::platform::Encode(text, lx::platform::Encoding::Cp932); }

  lx::platform::TestRoots roots;
  lx::frame::Session session;
};

TEST_F(DictionaryEditingTest, OpensCleanedAndWritesGroupedLinesKanjiOnePerLine) {
  // Mixes what a hand-edited file may hold: a repeated entry, a leading '*', an empty field, a
  // quoted entry with a blank, an unquoted blank that separates two entries, and a lone LF. Seven
  // entries are expected; ABC and abc both stay, so case counts when duplicates are dropped.
  Write(QStringLiteral("kana_zisyo.txt"),
        QStringLiteral("あう,あいだ\r\nあいだ\r\n*abc,,\"学校 教育\"\nいつ 学校\r\nABC,abc\r\n"));
  bool found = false;
  QStringList opened = ReadWordDictionary(1, &found);
  EXPECT_TRUE(found);
  EXPECT_EQ(opened, (QStringList{QStringLiteral("ABC"), QStringLiteral("abc"), QStringLiteral("あいだ"),
                                  QStringLiteral("あう"), QStringLiteral("いつ"), QStringLiteral("学校"),
                                  QStringLiteral("学校 教育")}));
  QStringList edited = opened;
  // Nothing was edited, yet the save still rewrites the raw file in its cleaned, grouped form: あいだ
  // and あう share a line by their first character, while ABC and abc do not.
  ASSERT_EQ(SaveWordDictionary(session, 1, opened, edited), kZisyoSaved);
  // The entry with its blank is written quoted, so that it comes back as one entry (the grouped line form
  // has no quotes; written bare, it would come back as "学校" and "教育").
  EXPECT_EQ(Bytes(QStringLiteral("kana_zisyo.txt")), Cp932(QStringLiteral("ABC\r\nabc\r\nあいだ,あう\r\nいつ\r\n学校,\"学校 教育\"\r\n")));
  EXPECT_EQ(ReadWordDictionary(1), opened);

  // The single-kanji dictionary: a grouped file is rewritten one kanji per line, the form the index reads.
  Write(QStringLiteral("tankanji_zisyo.txt"), QStringLiteral("一,丁,七\r\n"));
  opened = ReadWordDictionary(4);
  edited = opened;
  edited << QStringLiteral("万");
  ASSERT_EQ(SaveWordDictionary(session, 4, opened, edited), kZisyoSaved);
  EXPECT_EQ(edited.size(), 4);
  // `edited` is joined after the save, so the file must follow the order in which the save left
  // the list.
  EXPECT_EQ(Bytes(QStringLiteral("tankanji_zisyo.txt")), Cp932(edited.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
  IndexDictionaries d;
  ASSERT_EQ(LoadTankanjiZisyo(d), 0);
  EXPECT_EQ(d.tankanzi.size(), 4);
}

TEST_F(DictionaryEditingTest, OlderFilesAreReadNeverWrittenAndEmptyOrReadOnlySavesAreRefused) {
  // Only the older file exists: dictionary 1 is read from it, but the save below creates
  // kana_zisyo.txt and leaves chkotoba.txt as it was.
  Write(QStringLiteral("chkotoba.txt"), QStringLiteral("ことば\r\n"));
  bool found = false;
  QStringList opened = ReadWordDictionary(1, &found);
  EXPECT_TRUE(found);
  EXPECT_EQ(opened, QStringList{QStringLiteral("ことば")});
  ReadWordDictionary(2, &found);
  // `found` was true from the call before, so the read has to reset it when there is no file.
  EXPECT_FALSE(found);

  QStringList edited = opened;
  edited << QStringLiteral("あした");
  ASSERT_EQ(SaveWordDictionary(session, 1, opened, edited), kZisyoSaved);
  EXPECT_EQ(Bytes(QStringLiteral("kana_zisyo.txt")), Cp932(QStringLiteral("あした\r\nことば\r\n")));
  EXPECT_EQ(Bytes(QStringLiteral("chkotoba.txt")), Cp932(QStringLiteral("ことば\r\n")));

  const QByteArray before = Bytes(QStringLiteral("kana_zisyo.txt"));
  opened = edited;
  QStringList empty;
  // The session may still write here, so the emptied list alone is the reason for the refusal.
  EXPECT_EQ(SaveWordDictionary(session, 1, opened, empty), kZisyoEmpty);
  session.readOnly = true;
  edited << QStringLiteral("きょう");
  EXPECT_EQ(SaveWordDictionary(session, 1, opened, edited), kZisyoReadOnly);
  QStringList izitai{QStringLiteral("崎,埼")};
  // This save has an entry to add and no file yet; the refusal must not bring the file into being,
  // which the last check confirms.
  EXPECT_EQ(lx::store::users::SaveIzitaiZisyo(session, {}, izitai), -2);
  EXPECT_EQ(Bytes(QStringLiteral("kana_zisyo.txt")), before);
  EXPECT_EQ(Bytes(QStringLiteral("izitai_zisyo.txt")), QByteArray("<missing>"));
}

TEST_F(DictionaryEditingTest, ASaveAfterAnotherTerminalsSaveKeepsBoth) {
  Write(QStringLiteral("del_zisyo.txt"), QStringLiteral("および,または\r\n"));
  // Both lists are read before either save, so B knows nothing of A's changes when it saves.
  const QStringList openedA = ReadWordDictionary(3);
  const QStringList openedB = ReadWordDictionary(3);
  QStringList a = openedA;
  a.removeAll(QStringLiteral("または"));
  a << QStringLiteral("ならびに");
  ASSERT_EQ(SaveWordDictionary(session, 3, openedA, a), kZisyoSaved);
  QStringList b = openedB;
  b << QStringLiteral("しかし");
  // B's list still holds または, but so does what B opened, so it is no edit of B's and A's removal
  // stands. Only しかし is added.
  ASSERT_EQ(SaveWordDictionary(session, 3, openedB, b), kZisyoSaved);
  // The caller's list comes back as the merged one, with A's ならびに in it.
  EXPECT_EQ(b, (QStringList{QStringLiteral("および"), QStringLiteral("しかし"), QStringLiteral("ならびに")}));
  EXPECT_EQ(Bytes(QStringLiteral("del_zisyo.txt")), Cp932(QStringLiteral("および\r\nしかし\r\nならびに\r\n")));

  Write(QStringLiteral("izitai_zisyo.txt"), QStringLiteral("崎,埼\r\n"));
  QStringList openedI;
  openedI << QStringLiteral("崎,埼");
  QStringList x{QStringLiteral("崎,埼"), QStringLiteral("辺,邊")};
  ASSERT_EQ(lx::store::users::SaveIzitaiZisyo(session, openedI, x), 0);
  // Compared with the opened list, the longer line is one removal and one addition: 崎,埼 gives way
  // to 崎,埼,碕, while 辺,邊 from the first save stays although y lacks it.
  QStringList y{QStringLiteral("崎,埼,碕")};
  ASSERT_EQ(lx::store::users::SaveIzitaiZisyo(session, openedI, y), 0);
  EXPECT_EQ(Bytes(QStringLiteral("izitai_zisyo.txt")), Cp932(QStringLiteral("崎,埼,碕\r\n辺,邊\r\n")));
}

// One terminal's rounds of saves: each adds one compound "<tag><round>/語" to what it saw last.
int SaveRounds(int terminal, const QString& tag, QStringList seen) {
  lx::frame::Session mine;
  mine.lockMode = 1;
  mine.lockWait = 20;
  mine.terminalNumber = terminal;
  int failures = 0;
  for (int i = 0; i < 10; ++i) {
    QStringList edited = seen;
    // Tag and round make each entry unique (親0/語, 子0/語), so no two additions fall together and the
    // final count shows any loss.
    edited << QStringLiteral("%1%2/語").arg(tag).arg(i);
    if (SaveWordDictionary(mine, 2, seen, edited) != kZisyoSaved) ++failures;
    // The save may have brought in entries of the other process; starting from the merged list
    // keeps the next round's difference to its one new entry.
    seen = edited;
  }
  return failures;
}

// The second terminal of the test below, started as a process of its own.
TEST(DictionaryEditingChild, DISABLED_SavesRounds) {
  // A run with disabled tests switched on reaches this test without the parent; the variable,
  // which the parent sets, tells the two cases apart.
  ASSERT_FALSE(qEnvironmentVariableIsEmpty("LX_DICTIONARY_CHILD")) << "started by the two-process test";
  EXPECT_EQ(SaveRounds(2, QStringLiteral("子"), ReadWordDictionary(2)), 0);
}

// Two terminals, each a process of its own, save the same dictionary at once: every addition stays.
TEST_F(DictionaryEditingTest, TwoProcessesSavingAtOnceLoseNoSave) {
  Write(QStringLiteral("hukugougo_zisyo.txt"), QStringLiteral("学校教育/教育\r\n"));
  QDir().mkpath(roots.data() + QStringLiteral("/LXBASEGYO/HAITA"));
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LX_DICTIONARY_CHILD"), QStringLiteral("1"));
  child.setProcessEnvironment(env);
  // /proc/self/exe is the running test program itself, which ties this test to Linux. The filter
  // picks the child test alone, and the second switch is needed because its name begins with
  // DISABLED_.
  child.start(QStringLiteral("/proc/self/exe"), {QStringLiteral("--gtest_filter=DictionaryEditingChild.*"), QStringLiteral("--gtest_also_run_disabled_tests")});
  ASSERT_TRUE(child.waitForStarted());
  // The child has started but is not waited for yet, so the two loops can overlap and compete for
  // the same dictionary.
  EXPECT_EQ(SaveRounds(1, QStringLiteral("親"), ReadWordDictionary(2)), 0);
  ASSERT_TRUE(child.waitForFinished(60000));
  EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
  // One entry from the start plus ten rounds from each of the two processes makes 21; an
  // overwritten save would leave fewer.
  EXPECT_EQ(ReadWordDictionary(2).size(), 21);
}

}  // namespace
