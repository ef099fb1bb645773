// The dictionary editor headless on fresh roots: its start modes, the word dictionary panel with its save
// and refusals, the variant-character dialog and the review of unadopted single kanji.
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include "C_dictionary.h"
#include "U_dictionary.h"
#include "U_izitai.h"
#include "frame/tests/DayLog.h"
#include "frame/TanmatuSettings.h"
#include "store/collection/IndexDictionaries.h"
#include "index/MainTerminalSettings.h"
#include "platform/Clock.h"
#include "windows/synonyms/U_ruigodic.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"
#include "platform/tests/SuiteFiles.h"
#include "ui/ImeMode.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.016 2016/11/12";

namespace lx::dictionary {
namespace {

using lx::testing::Crlf;
using lx::testing::Put;
using lx::testing::Read;
using namespace lx::ui::testing;

class DictionaryForm : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTestClock(QDateTime(QDate(2026, 12, 27), QTime(9, 0, 0)));
    Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({QStringLiteral("0,2")}));
    Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), Crlf({QStringLiteral("3,1,1,"), QStringLiteral("9,1,")}));
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU")));
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
    program.startFolder = roots.base();
    program.openAddress = [this](const QString& a) {
      opened.append(a);
      return 0;
    };
  }
  void TearDown() override { platform::ClearTestClock(); }
  std::unique_ptr<TMainForm> Open(int mode = 0) {
    program.startMode = mode;
    return std::make_unique<TMainForm>(program);
  }
  // The main window shown as the program's start shows it, until its first activation has run (a start
  // that ends closes it again before it comes to the front).
  static bool Started(TMainForm& f) {
    f.show();
    return Until([&f] { return ui::FormEvents::Of(&f)->activations() > 0; });
  }
  // A window shown, as the program shows it.
  template <class W>
  static W& Shown(W& w) {
    w.show();
    QApplication::processEvents();
    return w;
  }
  // A word typed into the word field and added.
  template <class W>
  static void AddWord(W& w, const QString& word) {
    Retype(Child(&w, "Eword"), word);
    Click(Child(&w, "Badd"));
  }
  QString Log() { return platform::FromCp932(Read(QStringLiteral("\\LXBASEGYO\\LXLGS\\20261227.log"))); }

  platform::TestRoots roots;
  ui::TestScript script;
  CDictionary program;
  QStringList opened;
};

TEST(DictionaryCommandLine, StartModesAndTheSettingsFolderText) {
  const auto mode = [](const char* a) { return StartModeOf({QStringLiteral("lx4dictionary"), QString::fromUtf8(a)}); };
  EXPECT_EQ(mode("07"), 7);
  EXPECT_EQ(mode("9"), 9);
  EXPECT_EQ(mode("x"), 0);
  EXPECT_EQ(mode("12"), 12);
  EXPECT_EQ(StartModeOf({QStringLiteral("lx4dictionary")}), 0);
  EXPECT_EQ(SettingsFolderText(QStringLiteral("E:\\LX4\\Bin")), QStringLiteral("E:\\LXBASEGYO\\LXI\\"));
  EXPECT_TRUE(DownloadAddress(1).endsWith(QStringLiteral("kana_zisyo_down.txt")));
  EXPECT_TRUE(DownloadAddress(2).endsWith(QStringLiteral("hukugougo_zisyo_down.txt")));
}

TEST_F(DictionaryForm, EditsAndSavesAWordDictionaryAndRefusesAnEmptyOne) {
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\chkotoba.txt"), Crlf({QStringLiteral("あう,あいだ"), QStringLiteral("あいだ")}));
  auto f = Open();
  EXPECT_TRUE(Log().contains(QStringLiteral("112001")));
  Shown(*f);
  Click(Child(f.get(), "Bkanahen"));
  EXPECT_EQ(f->openKind(), 1);
  EXPECT_EQ(ui::ImeModeOf(Child(f.get(), "Eword")), ui::ImeMode::Hiragana);
  EXPECT_EQ(f->words(), (QStringList{QStringLiteral("あいだ"), QStringLiteral("あう")}));
  Retype(Child(f.get(), "Eword"), QStringLiteral("いつ"));
  EXPECT_TRUE(f->Badd->isEnabled());
  Click(Child(f.get(), "Badd"));
  AddWord(*f, QStringLiteral("*abc"));
  EXPECT_EQ(f->words().size(), 3);
  EXPECT_TRUE(f->Bsavezisyo->isVisible());
  Click(Child(f.get(), "Bsavezisyo"));
  EXPECT_EQ(script.boxes().last().text, QStringLiteral("辞書を更新しました。"));
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\LXI\\kana_zisyo.txt")), Crlf({QStringLiteral("あいだ,あう"), QStringLiteral("いつ")}));
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\LXI\\chkotoba.txt")), Crlf({QStringLiteral("あう,あいだ"), QStringLiteral("あいだ")}));
  EXPECT_TRUE(Log().contains(QStringLiteral("408007")));

  // Deleting every entry: nothing is written.
  for (int i = 0; i < 3; ++i) {
    ClickCell(Child<QListWidget>(f.get(), "LBzisyo"), 0);
    Click(Child(f.get(), "Bdel"));
  }
  EXPECT_TRUE(f->words().isEmpty());
  Click(Child(f.get(), "Bsavezisyo"));
  EXPECT_EQ(script.boxes().last().text, QStringLiteral("更新できませんでした！"));
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\LXI\\kana_zisyo.txt")), Crlf({QStringLiteral("あいだ,あう"), QStringLiteral("いつ")}));
  f->close();
  EXPECT_TRUE(Log().contains(QStringLiteral("112999")));
}

// A word typed with a half-width blank or comma is kept as one word, as a typed text value is kept in a
// record (the blank full-width, the comma "，"), and an entry that a quoted line gave with its blank is
// written quoted: each comes back whole from the saved file, in the editor and in the index builder's reader.
// (A departure from taking the input unchanged and writing no quotes: the word came back as two.)
TEST_F(DictionaryForm, AWordWithABlankOrACommaComesBackAsOneWord) {
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\kana_zisyo.txt"), Crlf({QStringLiteral("\"がっこう きょういく\"")}));
  const QStringList expected = {QStringLiteral("がっこう きょういく"), QStringLiteral("ふくろう　の森"),
                                QStringLiteral("もりと，はやし")};
  {
    auto f = Open();
    Shown(*f);
    Click(Child(f.get(), "Bkanahen"));
    AddWord(*f, QStringLiteral("ふくろう の森"));
    AddWord(*f, QStringLiteral("もりと,はやし"));
    EXPECT_EQ(f->Lcount->text(), QStringLiteral("登録語数：3"));
    Click(Child(f.get(), "Bsavezisyo"));
    EXPECT_EQ(script.boxes().last().text, QStringLiteral("辞書を更新しました。"));
    f->close();
  }
  EXPECT_EQ(index::ReadWordDictionary(1), expected);
  auto g = Open();
  Shown(*g);
  Click(Child(g.get(), "Bkanahen"));
  EXPECT_EQ(g->words(), expected);
  EXPECT_EQ(g->Lcount->text(), QStringLiteral("登録語数：3"));
}

TEST_F(DictionaryForm, AReadOnlyTerminalSavesNoDictionary) {
  Put(QStringLiteral("C:\\LX4LENV\\readonly.txt"), Crlf({QStringLiteral("1")}));
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\del_zisyo.txt"), Crlf({QStringLiteral("および")}));
  auto f = Open();
  Shown(*f);
  Click(Child(f.get(), "Bdelhen"));
  AddWord(*f, QStringLiteral("または"));
  Click(Child(f.get(), "Bsavezisyo"));
  EXPECT_EQ(script.boxes().last().text, QStringLiteral("この端末は読み取り専用です。辞書は更新できません。"));
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\LXI\\del_zisyo.txt")), Crlf({QStringLiteral("および")}));
  TIzitaiDialog& d = Shown(*f->IzitaiDialog);
  EXPECT_EQ(ui::ImeModeOf(Child(&d, "Eword")), ui::ImeMode::Hiragana);
  AddWord(d, QStringLiteral("崎埼"));
  Click(Child(&d, "Bsavezisyo"));
  EXPECT_EQ(script.boxes().last().text, QStringLiteral("この端末は読み取り専用です。辞書は更新できません。"));
}

TEST_F(DictionaryForm, VariantEntriesAreMadeCleanedAndSaved) {
  EXPECT_EQ(MakeVariantEntry(QStringLiteral("崎埼碕﨑")), QStringLiteral("崎,埼,碕,﨑"));
  EXPECT_EQ(MakeVariantEntry(QStringLiteral("辺邊*x")), QStringLiteral("辺,邊"));
  EXPECT_EQ(MakeVariantEntry(QStringLiteral("*辺")), QStringLiteral("*,辺"));
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\izitai_zisyo.txt"), Crlf({QStringLiteral("崎,埼,碕")}));
  auto f = Open();
  TIzitaiDialog& d = Shown(*f->IzitaiDialog);
  EXPECT_EQ(ui::ImeModeOf(Child(&d, "Eword")), ui::ImeMode::Hiragana);
  AddWord(d, QStringLiteral("崎埼"));
  EXPECT_EQ(d.entries(), QStringList{QStringLiteral("崎,埼,碕")});
  for (const char* word : {"崎埼碕﨑", "辺邊", "一"}) AddWord(d, QString::fromUtf8(word));
  EXPECT_TRUE(d.Bsavezisyo->isEnabled());
  Click(Child(&d, "Bsavezisyo"));
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\LXI\\izitai_zisyo.txt")),
            Crlf(d.entries()));
  EXPECT_EQ(d.entries().size(), 2);
  EXPECT_TRUE(d.entries().contains(QStringLiteral("崎,埼,碕,﨑")));
  // The list shows its entries whole, beside its scroll bar.
  const QRect shown = d.LBzisyo->visualItemRect(d.LBzisyo->item(d.entries().indexOf(QStringLiteral("崎,埼,碕,﨑"))));
  EXPECT_GE(d.LBzisyo->viewport()->width() - shown.left(),
            d.LBzisyo->fontMetrics().horizontalAdvance(QStringLiteral("崎,埼,碕,﨑,嵜,﨑")));
}

TEST_F(DictionaryForm, UnadoptedKanjiAreReviewedIntoTheSingleKanjiDictionary) {
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\tankanji_zisyo.txt"), Crlf({QStringLiteral("一,丁,七")}));
  Put(QDir(roots.base()).filePath(QStringLiteral("out_tankanzi.txt")), Crlf({QStringLiteral("猫")}));
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\OUTtankanzi.txt"), Crlf({QStringLiteral("犬"), QStringLiteral("鳥")}));
  auto f = Open(kModeTankanji);
  EXPECT_EQ(f->openKind(), 4);
  EXPECT_EQ(f->unadopted().size(), 2);  // the saved list replaces the index builder's
  Shown(*f);
  ClickCell(Child<QListWidget>(f.get(), "LBoutTANKAN"), int(f->unadopted().indexOf(QStringLiteral("犬"))));
  EXPECT_TRUE(f->Baddtankan->isEnabled());
  Click(Child(f.get(), "Baddtankan"));
  EXPECT_EQ(f->words().size(), 4);
  EXPECT_EQ(f->unadopted(), QStringList{QStringLiteral("鳥")});
  Click(Child(f.get(), "Bsavetankanzi"));
  EXPECT_EQ(script.boxes().last().text, QStringLiteral("単漢字辞書を更新しました。"));
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\LXI\\tankanji_zisyo.txt")), Crlf(f->words()));
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\LXI\\OUTtankanzi.txt")), QByteArray());
  EXPECT_FALSE(Read(QDir(roots.base()).filePath(QStringLiteral("out_tankanzi.txt"))).isEmpty());
  EXPECT_TRUE(Log().contains(QStringLiteral("408011")));
}

// Started for the variant-character dialog (7) or the synonym dialog (8) alone: closing the dialog ends the
// program through the close steps.
TEST_F(DictionaryForm, ModesSevenAndEightEndThroughTheCloseSteps) {
  for (const int mode : {kModeIzitai, kModeRuigo}) {
    QFile::remove(platform::MapPath(QStringLiteral("\\LXBASEGYO\\LXLGS\\20261227.log")));
    auto f = Open(mode);
    EXPECT_TRUE(platform::FromCp932(Read(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu2.txt")))
                    .contains(QStringLiteral("112,LXBASEV4・辞書編集")));
    QDialog* dialog = mode == kModeIzitai ? static_cast<QDialog*>(f->IzitaiDialog) : f->RuigoDialog;
    bool shown = false;
    bool modal = false;
    auto* timer = new QTimer(dialog);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, dialog, [dialog, timer, &shown, &modal] {
      if (!dialog->isVisible()) return;
      timer->stop();
      shown = true;
      modal = QApplication::activeModalWidget() == dialog;
      dialog->accept();
    });
    timer->start();
    ASSERT_TRUE(Started(*f));
    ASSERT_TRUE(Until([&shown] { return shown; })) << mode;
    // The variant-character dialog is modal, the synonym dialog not; the window stays hidden.
    EXPECT_EQ(modal, mode == kModeIzitai) << mode;
    EXPECT_FALSE(f->isVisible()) << mode;
    EXPECT_TRUE(Log().contains(QStringLiteral("112999"))) << mode;
    EXPECT_FALSE(platform::FromCp932(Read(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu2.txt")))
                     .contains(QStringLiteral("112,")));
  }
}

TEST_F(DictionaryForm, MissingFilesEndTheStartWithTheirMessage) {
  auto f = Open(kModeTankanji);
  EXPECT_EQ(program.startState, 1);
  ASSERT_TRUE(Started(*f));
  EXPECT_EQ(script.boxes().last().text, QStringLiteral("未採用単漢字ファイルが見つかりません！"));
  QFile::remove(platform::MapPath(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt")));
  auto g = Open();
  EXPECT_EQ(program.startState, 4);
  ASSERT_TRUE(Started(*g));
  EXPECT_EQ(script.boxes().last().text, QStringLiteral("システム設定ファイルが見つかりません！"));
  g->close();
  EXPECT_TRUE(Log().contains(QStringLiteral("112001")));
  EXPECT_FALSE(Log().contains(QStringLiteral("112999")));
}

TEST_F(DictionaryForm, AMissingTerminalFileIsMadeAsTheMainTerminals) {
  QFile::remove(platform::MapPath(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt")));
  auto f = Open();
  ASSERT_TRUE(Started(*f));
  ASSERT_FALSE(script.boxes().isEmpty());
  EXPECT_EQ(script.boxes().first().text, QStringLiteral("この端末の端末設定ファイルを、メイン端末として初期化しました。"));
  QStringList lines;
  platform::LoadTextLines(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), lines);
  // The file names no terminal number and keeps the login on; this run stays on the number it had.
  EXPECT_EQ(lines, frame::NewTerminalSet(index::MainTerminalDefaultSet()));
  EXPECT_TRUE(lines.contains(QStringLiteral("37,1,1,1")));
  EXPECT_EQ(program.session.terminalNumber, 0);
  // The launch record names terminal 0.
  EXPECT_TRUE(Read(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt")).startsWith("112,"));
}

// The real program on fresh roots, driven by an input script (LX_UI_INPUT), in `work` as its working folder.
class Lx4dictionaryProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({QStringLiteral("0,2")}));
    Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), Crlf({QStringLiteral("3,1,1,"), QStringLiteral("9,1,")}));
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU")));
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
    work = roots.base() + QStringLiteral("/work");
    QDir().mkpath(work);
  }
  // Runs the program with `args` and the input steps; false when it did not end within the time allowed.
  bool Run(const QStringList& args, const QString& steps, int timeoutMs = 30000) {
    QFile input(roots.base() + QStringLiteral("/input.txt"));
    if (!input.open(QIODevice::WriteOnly)) return false;
    input.write(steps.toUtf8());
    input.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("LX_UI_ANSWERS", roots.base() + "/answers.txt");
    env.insert("LX_UI_LOG", roots.base() + "/ui.log");
    env.insert("LX_UI_INPUT", input.fileName());
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(work);
    process.start(qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/lx4dictionary"), args);
    if (process.waitForFinished(timeoutMs)) return true;
    process.kill();
    process.waitForFinished();
    return false;
  }
  QByteArray UiLog() {
    QByteArray bytes;
    platform::ReadWholeFile(roots.base() + "/ui.log", bytes);
    return bytes;
  }

  platform::TestRoots roots;
  QString work;
  QProcess process;
};

// As the index builder starts it, unattended: in its working folder with the builder's out_tankanzi.txt, the
// review keeps the unadopted kanji and the window closes through its close steps.
TEST_F(Lx4dictionaryProgram, TheUnadoptedKanjiReviewRunsUnattended) {
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\tankanji_zisyo.txt"), Crlf({QStringLiteral("山")}));
  QFile out(work + QStringLiteral("/out_tankanzi.txt"));
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(platform::ToCp932(QStringLiteral("猫\r\n犬\r\n")));
  out.close();
  ASSERT_TRUE(Run({QStringLiteral("9")}, QStringLiteral("press 未採用の単漢字を保存して\nwait 300\npress 閉じる\n")));
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\LXI\\OUTtankanzi.txt")), Crlf({QStringLiteral("犬"), QStringLiteral("猫")}));
  const QString log = frame::test::OpLogSinceStart();
  EXPECT_TRUE(log.contains(QStringLiteral("112001"))) << log.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("408010")));
  EXPECT_TRUE(log.contains(QStringLiteral("112999")));
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu2.txt")), QByteArray());
  EXPECT_FALSE(UiLog().contains("[input]")) << "every step found its button";
}

// Started for the variant-character dialog (7) or the synonym dialog (8) alone, as the user program and the
// catalogue search start it and wait: closing the dialog ends the process, so that the caller goes on.
TEST_F(Lx4dictionaryProgram, ClosingTheDialogOfModeSevenOrEightEndsTheProgram) {
  for (const char* mode : {"7", "8"}) {
    QFile::remove(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu2.txt")));
    ASSERT_TRUE(Run({QString::fromLatin1(mode)}, QStringLiteral("wait 300\npress 閉じる\n"), 15000))
        << "mode " << mode << " did not end";
    EXPECT_EQ(process.exitCode(), 0) << mode;
    EXPECT_FALSE(UiLog().contains("[input]")) << mode << ": the dialog's close button was not there";
    EXPECT_FALSE(platform::FromCp932(Read(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu2.txt"))).contains(QStringLiteral("112,")))
        << mode;
  }
  EXPECT_EQ(frame::test::OpLogSinceStart().count(QStringLiteral("112999")), 2);
}

TEST_F(DictionaryForm, EnterInTheVariantDialogsFieldsPressesNoButton) {
  auto f = Open();
  const QStringList pressed = ui::testing::ButtonsPressedByFieldEnter(f->IzitaiDialog);
  EXPECT_TRUE(pressed.isEmpty()) << pressed.join(' ').toStdString();
}

}  // namespace
}  // namespace lx::dictionary
