// The index program: its command line and the restart of its caller, its start and close headless on fresh
// roots, a rebuild from the window over a hand-built collection, the range delete, the item settings and
// the single-kanji list.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

#include "C_mkindex.h"
#include "U_mkindex.h"
#include "store/collection/IndexRecordItems.h"
#include "frame/Session.h"
#include "frame/TanmatuSettings.h"
#include "index/RebuildMark.h"
#include "platform/tests/ProgramProcess.h"
#include "platform/tests/SuiteFiles.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/SingleInstance.h"
#include "platform/TestRoots.h"
#include "store/collection/IndexWordFile.h"
#include "store/registration/IndexSettings.h"
#include "ui/InputScript.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"
#include "ui/WindowChecks.h"

extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.046 2016/08/18";

namespace lx::mkindex {
namespace {

using lx::testing::Put;
using ui::testing::ChooseMenu;
using ui::testing::Click;
using ui::testing::Enter;
using ui::testing::JobEnded;
using ui::testing::Retype;
using lx::testing::Crlf;
using lx::testing::Read;

void Le16(QByteArray& b, int at, int v) {
  b[at] = char(v & 0xFF);
  b[at + 1] = char((v >> 8) & 0xFF);
}

// Entry file 0: material 1 at place (0, 0), the rest without place. Basic record file 0: record 0 holds the
// text; holding record file 0 blank records.
void SmallCollection(const QString& text, int lastNumber) {
  QByteArray z;
  for (int s = 0; s < 1000; ++s) {
    QByteArray slot(8, '\0');
    Le16(slot, 0, s == 0 ? 0 : -1);
    Le16(slot, 2, s == 0 ? 0 : -1);
    slot[4] = char(s == 0 ? 1 : 0);
    z += slot;
  }
  Put(QStringLiteral("\\LXBASEDAT\\ZENTORY\\Zentory0"), z);
  const auto records = [](int units, const QString& first) {
    QByteArray b;
    for (int r = 0; r < 1000; ++r) {
      QString u = QStringLiteral("0000/%1").arg(r, 4, 10, QLatin1Char('0'));
      if (r == 0 && !first.isEmpty()) u += first + QStringLiteral("\r\n");
      QByteArray rec(units * 2, '\0');
      for (int i = 0; i < u.size(); ++i) Le16(rec, i * 2, u.at(i).unicode());
      b += rec;
    }
    return b;
  };
  Put(QStringLiteral("\\LXBASEDAT\\ZBDATA\\BSYOSI0"), records(2048, text));
  Put(QStringLiteral("\\LXBASEDAT\\ZLDATA\\LSYOSI0"), records(512, QString()));
  QByteArray ebase(128, '\0');
  Le16(ebase, 0, lastNumber);
  Put(QStringLiteral("\\LXBASEDAT\\Ebase"), ebase);
}

struct Started {
  QString file, argument;
  platform::StartKind kind = platform::StartKind::Wait;
};

class MkindexForm : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTestClock(QDateTime(QDate(2026, 12, 21), QTime(10, 0, 0)));
    Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({QStringLiteral("0,2")}));
    Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), Crlf({QStringLiteral("3,1,1,"), QStringLiteral("9,1,")}));
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU")));
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
    program.startFolder = roots.base();
    program.startProgram = [this](const QString& f, const QString& a, platform::StartKind k) {
      started.push_back({f, a, k});
      return 0;
    };
  }
  void TearDown() override { platform::ClearTestClock(); }
  std::unique_ptr<TMainForm> Open(const QStringList& args = {QStringLiteral("lx4mkindex")}) {
    const QString folder = program.startFolder;
    program.ReadCommandLine(args);
    program.startFolder = folder;
    auto form = std::make_unique<TMainForm>(program);
    if (form->started()) {
      form->show();
      ui::testing::Activate(form.get());
    }
    return form;
  }
  static QAction* Item(QWidget& window, const char* name) { return window.findChild<QAction*>(QLatin1String(name)); }
  QString Log() { return platform::FromCp932(Read(QStringLiteral("\\LXBASEGYO\\LXLGS\\20261221.log"))); }

  platform::TestRoots roots;
  ui::TestScript script;
  CMkindex program;
  std::vector<Started> started;
};

TEST(MkindexCommandLine, CallerCodeAndTheProgramStartedAtClose) {
  struct Case {
    QStringList args;
    QString file;
    QString argument;
  } cases[] = {
      {{"lx4mkindex"}, "lx4start.exe", "0"},
      {{"lx4mkindex", "102"}, "lx4skensaku.exe", "1"},
      {{"lx4mkindex", "101"}, "lx4ztouroku.exe", "1"},
      {{"lx4mkindex", "107"}, "lx4ikkatusyosi.exe", "1"},
      {{"lx4mkindex", "601"}, "lx4kztou.exe", "1"},
      {{"lx4mkindex", "5"}, "lx4start.exe", "5"},
      {{"lx4mkindex", "408"}, "lx4start.exe", "408"},
      {{"lx4mkindex", "402"}, "", ""},
      {{"lx4mkindex", "abc"}, "lx4start.exe", "0"},
      {{"lx4mkindex", "12x", "7"}, "lx4start.exe", "12"},
  };
  for (const Case& c : cases) {
    const RestartTarget t = RestartTargetFor(CallerCodeOf(c.args));
    EXPECT_EQ(t.file, c.file) << c.args.join(u' ').toStdString();
    EXPECT_EQ(t.argument, c.argument) << c.args.join(u' ').toStdString();
  }
}

// A rebuild cut off (its builder no longer runs) is told at the next start, until a rebuild finishes.
TEST_F(MkindexForm, ARebuildCutOffIsToldAtTheNextStartUntilARebuildFinishes) {
  SmallCollection(QStringLiteral(",$v1,$T1日本の歴史,$$"), 1);
  QProcess ended;
  ended.start(QStringLiteral("true"), {});
  ASSERT_TRUE(ended.waitForStarted(5000));
  const qint64 process = ended.processId();
  ended.waitForFinished(5000);
  ASSERT_EQ(index::MarkRebuildStarted(1, 1000), 0);
  QStringList mark;
  ASSERT_EQ(platform::LoadTextLines(index::kRebuildMarkPath, mark), 0);
  mark[1] = QString::number(process);
  ASSERT_EQ(platform::SaveTextLines(index::kRebuildMarkPath, mark), 0);
  {
    auto form = Open();
    ASSERT_TRUE(form->started());
    EXPECT_EQ(script.boxTexts(), QStringList{index::kRebuildUnfinishedText});
    EXPECT_TRUE(Log().contains(QStringLiteral("インデックス作成未完了,408019,1/1000"))) << Log().toStdString();
    Enter(form->Estnum);
    Enter(form->Eednum);
    Click(form->Bstart);
    ASSERT_TRUE(JobEnded(form.get()));
    EXPECT_EQ(form->Ltaskmsg->text(), QStringLiteral("インデックス再構築を終了しました。"));
  }
  script.Clear();
  auto again = Open();
  EXPECT_TRUE(script.boxTexts().isEmpty()) << script.boxTexts().join(' ').toStdString();
}

// The range fields open filled ("1" and the last material number); each takes the focus with its text
// selected, at start and as Enter hands the focus on, so that a range typed in full replaces what they held.
TEST_F(MkindexForm, ARangeTypedInFullReplacesWhatTheFieldsHeld) {
  SmallCollection(QStringLiteral(",$v1,$T1日本の歴史,$$"), 1);
  auto form = Open();
  ASSERT_TRUE(form->started());
  ASSERT_EQ(form->Eednum->text(), QStringLiteral("1"));
  ASSERT_EQ(QApplication::focusWidget(), form->Estnum);
  for (int round = 0; round < 2; ++round) {
    ui::testing::Type(QApplication::focusWidget(), QStringLiteral("1"));
    Enter(QApplication::focusWidget());
    ui::testing::Type(QApplication::focusWidget(), QStringLiteral("1"));
    Enter(QApplication::focusWidget());
    EXPECT_EQ(form->Estnum->text(), QStringLiteral("1")) << round;
    EXPECT_EQ(form->Eednum->text(), QStringLiteral("1")) << round;
  }
  EXPECT_TRUE(form->Bstart->isEnabled());
}

TEST_F(MkindexForm, StartsRebuildsAndRestartsItsCallerAtClose) {
  SmallCollection(QStringLiteral(",$v1,$T1日本の歴史,$$"), 1);
  auto form = Open({QStringLiteral("lx4mkindex"), QStringLiteral("5")});
  ASSERT_TRUE(form->started());
  EXPECT_EQ(program.session.terminalNumber, 2);
  EXPECT_EQ(form->Llastznum->text(), QStringLiteral("1"));
  EXPECT_EQ(form->Eednum->text(), QStringLiteral("1"));
  EXPECT_FALSE(form->Lhaitaexp->isHidden());  // lock mode 1: the no-lock notice
  EXPECT_EQ(platform::FromCp932(Read(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu2.txt"))),
            QStringLiteral("408,LXBASEV4・インデックス再構築\r\n"));

  EXPECT_FALSE(form->Bstart->isEnabled());
  Enter(form->Estnum);
  EXPECT_FALSE(form->Bstart->isEnabled());
  EXPECT_TRUE(form->Eednum->hasFocus());
  Retype(form->Eednum, QStringLiteral("1000"));
  Enter(form->Eednum);
  ASSERT_TRUE(form->Bstart->isEnabled());
  Click(form->Bstart);
  ASSERT_TRUE(JobEnded(form.get()));
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEIDX\\101\\78\\44")), platform::ToCp932(QStringLiteral("1,日本の歴史,1\r\n")));
  EXPECT_EQ(form->Ltaskmsg->text(), QStringLiteral("インデックス再構築を終了しました。"));
  EXPECT_EQ(form->Lindexnum->text(), QStringLiteral("2"));  // 日本の歴史, 歴史
  EXPECT_EQ(form->Lsyoricount->text(), QStringLiteral("1"));
  EXPECT_EQ(form->CBlog->count(), 999);                      // 2..1000 have no place
  EXPECT_EQ(form->CBlog->itemText(0), QStringLiteral("基本書誌リードエラー：-1/-1"));
  EXPECT_FALSE(form->Bstart->isEnabled());
  EXPECT_TRUE(platform::FromCp932(Read(QStringLiteral("\\LXBASEGYO\\LXLGS\\make_indexs.txt")))
                  .contains(QStringLiteral("インデックス構築・ログ数//999")));

  // Start below the end: the edits are exchanged. Quiet and without clearing: the title label keeps its
  // text, the counts change once at the end, the lines of number 1 are refreshed, not repeated; the error
  // list and its count in the summary grow over both rebuilds.
  Retype(form->Estnum, QStringLiteral("5"));
  Retype(form->Eednum, QStringLiteral("1"));
  ASSERT_TRUE(form->CBinitial->isChecked());
  Click(form->CBinitial);  // off, which offers the start again
  Click(form->CBnoMSG);
  ASSERT_TRUE(form->CBnoMSG->isChecked());
  form->Lerrmsg->setText(QStringLiteral("x"));
  Click(form->Bstart);
  ASSERT_TRUE(JobEnded(form.get()));
  EXPECT_EQ(form->Estnum->text(), QStringLiteral("1"));
  EXPECT_EQ(form->Eednum->text(), QStringLiteral("5"));
  EXPECT_EQ(form->Lerrmsg->text(), QStringLiteral("x"));
  EXPECT_EQ(form->Lindexnum->text(), QStringLiteral("2"));
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEIDX\\101\\78\\44")), platform::ToCp932(QStringLiteral("1,日本の歴史,1\r\n")));
  EXPECT_EQ(form->CBlog->count(), 1003);
  EXPECT_TRUE(platform::FromCp932(Read(QStringLiteral("\\LXBASEGYO\\LXLGS\\make_indexs.txt")))
                  .contains(QStringLiteral("インデックス構築・初期化実行//無効\r\n")));
  EXPECT_TRUE(platform::FromCp932(Read(QStringLiteral("\\LXBASEGYO\\LXLGS\\make_indexs.txt")))
                  .contains(QStringLiteral("インデックス構築・ログ数//1003")));
  // Start "abc": nothing runs.
  Retype(form->Estnum, QStringLiteral("abc"));
  Click(form->CBinitial);
  Click(form->Bstart);
  ASSERT_TRUE(JobEnded(form.get()));
  EXPECT_TRUE(form->Estnum->text().isEmpty());

  ASSERT_TRUE(form->close());
  EXPECT_TRUE(program.restartPending);
  EXPECT_TRUE(started.empty());  // the caller starts once the message loop has ended
  RestartCaller(program);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].file, QStringLiteral("lx4start.exe"));
  EXPECT_EQ(started[0].argument, QStringLiteral("5"));
  EXPECT_EQ(started[0].kind, platform::StartKind::InPlace);
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu2.txt")), QByteArray());
  EXPECT_TRUE(Log().contains(QStringLiteral("インデックス構築・起動,408001,"))) << Log().toStdString();
  EXPECT_TRUE(Log().contains(QStringLiteral("インデックス構築・終了,408003,")));
  EXPECT_TRUE(Log().contains(QStringLiteral("インデックス再構築,408004,1/1000")));
}

// Another terminal registers while the rebuild runs (its clearing done, its files not yet written): the
// lines it writes stay: in a file the clearing removed and the rebuild writes again, in one the rebuild writes
// none for, and in a new one the rebuild writes too.
TEST_F(MkindexForm, LinesRegisteredDuringARebuildAreKept) {
  SmallCollection(QStringLiteral(",$v1,$T1日本の歴史,$$"), 1);
  const auto path = [](const QString& word) {
    index::IndexFileKey key;
    index::IndexFileKeyOf(word, &key);
    return index::IndexWordFilePath(key);
  };
  Put(path(QStringLiteral("古い")), platform::ToCp932(QStringLiteral("1,古い本,1\r\n")));
  Put(path(QStringLiteral("日本")), platform::ToCp932(QStringLiteral("1,日本の歴史,1\r\n3,日本海,1\r\n")));
  frame::Session other;
  other.lockMode = 2;
  other.terminalNumber = 7;
  RebuildRequest request;
  request.start = request.end = 1;
  RebuildView view;
  view.task = [&](const QString& task) {
    if (task != QStringLiteral("インデックスを作成中です・・・")) return;
    for (const QString& word : {QStringLiteral("日本語"), QStringLiteral("古い地図"), QStringLiteral("歴史地図")}) {
      index::IndexFileKey key;
      index::IndexFileKeyOf(word, &key);
      EXPECT_EQ(index::WriteIndexFileWordsLocked(other, key, QStringLiteral("2"), {word}, index::IndexWrite::NewNumber),
                index::kIndexWritten);
    }
  };
  RunRebuild(program, request, view);
  EXPECT_EQ(platform::FromCp932(Read(path(QStringLiteral("日本")))), QStringLiteral("2,日本語,1\r\n1,日本の歴史,1\r\n"));
  EXPECT_EQ(platform::FromCp932(Read(path(QStringLiteral("古い")))), QStringLiteral("2,古い地図,1\r\n"));
  EXPECT_EQ(platform::FromCp932(Read(path(QStringLiteral("歴史")))), QStringLiteral("2,歴史地図,1\r\n1,歴史,1\r\n"));
}

// The window is closed (as by its frame's close button) while it clears and rebuilds: it stays, the rebuild
// ends and its summary is written before the program ends; closed afterwards, it ends and its caller comes back.
TEST_F(MkindexForm, AWindowClosedWhileItRebuildsStaysUntilTheRebuildEnds) {
  SmallCollection(QStringLiteral(",$v1,$T1日本の歴史,$$"), 1);
  Put(QStringLiteral("\\LXBASEIDX\\1\\2\\3"), QByteArray("9,古い,1\r\n"));
  auto form = Open({QStringLiteral("lx4mkindex"), QStringLiteral("5")});
  ASSERT_TRUE(form->started());
  Enter(form->Estnum);
  Retype(form->Eednum, QStringLiteral("1000"));
  Enter(form->Eednum);
  ASSERT_TRUE(form->Bstart->isEnabled());
  QStringList closedDuring;
  bool closed = true;
  QTimer::singleShot(0, form.get(), [&] {
    closedDuring << form->Ltaskmsg->text();
    closed = form->close();
  });
  Click(form->Bstart);
  ASSERT_TRUE(JobEnded(form.get()));
  ASSERT_EQ(closedDuring, QStringList{QStringLiteral("インデックスを初期化中です・・・")});
  EXPECT_FALSE(closed);
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(program.restartPending);
  EXPECT_EQ(form->Ltaskmsg->text(), QStringLiteral("インデックス再構築を終了しました。"));
  EXPECT_FALSE(QFile::exists(platform::MapPath(QStringLiteral("\\LXBASEIDX\\1\\2\\3"))));
  EXPECT_TRUE(Log().contains(QStringLiteral("インデックス構築・終了,408016,")));
  EXPECT_FALSE(Log().contains(QStringLiteral("インデックス構築・終了,408003,")));
  ASSERT_TRUE(form->close());
  EXPECT_TRUE(program.restartPending);
  EXPECT_TRUE(Log().contains(QStringLiteral("インデックス構築・終了,408003,")));
}

TEST_F(MkindexForm, FailureCasesMissingCollectionMissingTerminalFileAndAHeldLaunchRecordLock) {
  QFile::remove(platform::MapPath(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt")));
  // Another terminal holds the launch-record lock: the line is not written and the program goes on.
  Put(QStringLiteral("\\LXBASEGYO\\HAITA\\kidoumenu_H.txt"), Crlf({QStringLiteral("7")}));
  auto form = Open({QStringLiteral("lx4mkindex"), QStringLiteral("102")});
  ASSERT_TRUE(form->started());
  ASSERT_FALSE(script.boxes().isEmpty());
  EXPECT_EQ(script.boxes().first().text, kTanmatuInitialisedText);
  QStringList lines;
  platform::LoadTextLines(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), lines);
  EXPECT_EQ(lines, frame::NewTerminalSet(index::MainTerminalDefaultSet()));  // no "0,0", the login on
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt")), QByteArray());
  // No collection: the control record is created with zeros, the rebuild refuses the end number 0.
  EXPECT_EQ(form->Eednum->text(), QStringLiteral("0"));
  Click(form->CBinitial);  // off: the start is offered although the end is not confirmed
  Click(form->Bstart);
  ASSERT_TRUE(JobEnded(form.get()));
  EXPECT_TRUE(form->Eednum->text().isEmpty());
  EXPECT_TRUE(form->Prun->isHidden());
  Retype(form->Eednum, QStringLiteral("1500"));
  Click(form->CBinitial);  // on again
  Click(form->Bstart);
  ASSERT_TRUE(JobEnded(form.get()));
  ASSERT_EQ(form->CBlog->count(), 2);
  EXPECT_EQ(form->CBlog->itemText(0), QStringLiteral("書誌不在（未登録）：1"));
  EXPECT_EQ(form->CBlog->itemText(1), QStringLiteral("書誌不在（未登録）：1001"));
  EXPECT_EQ(form->Lindexnum->text(), QStringLiteral("--"));
  form->close();
  ASSERT_TRUE(program.restartPending);
  RestartCaller(program);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].file, QStringLiteral("lx4skensaku.exe"));
  EXPECT_EQ(started[0].argument, QStringLiteral("1"));
}

TEST_F(MkindexForm, RangeDeleteFromThePanel) {
  Put(QStringLiteral("\\LXBASEIDX\\97\\0\\98"), QByteArray("250,ab,1\r\n150,ab,1\r\n"));
  auto form = Open();
  // The range fields confirmed with Enter offer the single deletion.
  Retype(form->Estnum, QStringLiteral("1"));
  Enter(form->Estnum);
  Retype(form->Eednum, QStringLiteral("300"));
  Enter(form->Eednum);
  ASSERT_TRUE(form->Bkobetu->isEnabled());
  Click(form->Bkobetu);
  EXPECT_FALSE(form->Pkobetu->isHidden());
  EXPECT_TRUE(form->EstDnum->hasFocus());
  ui::testing::Type(form->EstDnum, QStringLiteral("300"));
  Enter(form->EstDnum);
  EXPECT_FALSE(form->Bkobetuok->isEnabled());
  Retype(form->EedDnum, QStringLiteral("200"));
  Enter(form->EedDnum);
  ASSERT_TRUE(form->Bkobetuok->isEnabled());
  Click(form->Bkobetuok);
  EXPECT_EQ(form->EstDnum->text(), QStringLiteral("200"));
  EXPECT_EQ(form->EedDnum->text(), QStringLiteral("300"));
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEIDX\\97\\0\\98")), QByteArray("150,ab,1\r\n"));
  EXPECT_EQ(form->Lkobetuinum->text(), QStringLiteral("1"));
  EXPECT_EQ(form->Lkobetumsg->text(), QStringLiteral("インデックス個別削除を終了しました。"));
  EXPECT_FALSE(form->Bkobetuok->isEnabled());
  EXPECT_TRUE(Log().contains(QStringLiteral("インデックス個別削除,408005,200/300")));
}

// One settings file for both programs: the registration's standard set shows as the builder's standard set,
// and what the builder saves reads back in the registration as the same items by caption.
// The item panel opens in the column below the buttons, over none of the window's controls, and leaves the
// window's size alone (two panels of the column at once made the window 904x779, past the screen's foot): it and
// the range-delete panel replace each other there.
TEST_F(MkindexForm, TheItemPanelOpensBelowTheButtonsWithoutGrowingTheWindow) {
  auto form = Open();
  QCoreApplication::processEvents();
  const QSize before = form->size();
  ChooseMenu(Item(*form, "N8"));
  QCoreApplication::processEvents();
  ASSERT_TRUE(form->Pselect->isVisible());
  EXPECT_EQ(form->size(), before);
  EXPECT_LE(form->minimumSizeHint().height(), before.height());
  const QRect inside(form->Pselect->mapTo(form.get(), QPoint(0, 0)), form->Pselect->size());
  EXPECT_TRUE(form->rect().contains(inside)) << inside.x() << "," << inside.y() << " " << inside.width() << "x" << inside.height();
  EXPECT_GE(form->Pselect->width(), form->Pselect->sizeHint().width());
  EXPECT_GE(form->Pselect->height(), form->Pselect->sizeHint().height());
  EXPECT_EQ(ui::PanelsOver(*form), QStringList());
  script.Push(ui::Answer::OK);
  Click(form->Bkobetu);
  QCoreApplication::processEvents();
  EXPECT_TRUE(form->Pkobetu->isVisible());
  EXPECT_FALSE(form->Pselect->isVisible());
  ChooseMenu(Item(*form, "N8"));
  QCoreApplication::processEvents();
  EXPECT_FALSE(form->Pkobetu->isVisible());
  EXPECT_EQ(form->size(), before);
  EXPECT_EQ(ui::PanelsOver(*form), QStringList());
}

TEST_F(MkindexForm, TheItemPanelReadsAndWritesTheRegistrationsCodes) {
  frame::Session session;
  store::IndexSettings saved;
  ASSERT_EQ(store::SaveIndexSettings(session, saved, store::IndexSettings::Standard()), 0);
  auto form = Open();
  for (int b = 0; b < index::kBuildItemCount; ++b)
    EXPECT_EQ(form->items[b]->isChecked(), index::StandardBuildItems()[b]) << index::BuildItemCaption(b).toStdString();
  ChooseMenu(Item(*form, "N8"));
  // 分類番号 off, 出版者 and 著者詳細 on, saved with the button.
  EXPECT_EQ(ui::RunInputStep(QStringLiteral("click CB09")), 0);
  EXPECT_EQ(ui::RunInputStep(QStringLiteral("click CB21")), 0);
  EXPECT_EQ(ui::RunInputStep(QStringLiteral("click CB24")), 0);
  script.Push(ui::Answer::OK);
  EXPECT_EQ(ui::RunInputStep(QStringLiteral("click Bsaveindexset")), 0);
  store::IndexSettings read;
  ASSERT_EQ(store::ReadIndexSettings(read), 0);
  store::IndexSettings expected = store::IndexSettings::Standard();
  expected.on[store::kIndexClass] = false;
  expected.on[store::kIndexPublisher] = true;
  expected.on[store::kIndexAuthorDetails] = true;
  EXPECT_EQ(read, expected);
}

TEST_F(MkindexForm, ItemSettingsAreSavedAndTheSingleKanjiListEdited) {
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\indexset.txt"), Crlf({QStringLiteral("0,1"), QStringLiteral("12,1")}));
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\tankanji_zisyo.txt"), Crlf({QStringLiteral("犬")}));
  auto form = Open();
  // The file replaces the standard set: only codes 0 (タイトル) and 12 (原書名, the panel's CB22) are on.
  EXPECT_TRUE(form->items[0]->isChecked());
  EXPECT_FALSE(form->items[1]->isChecked());
  EXPECT_FALSE(form->items[12]->isChecked());
  EXPECT_TRUE(form->items[13]->isChecked());
  EXPECT_EQ(form->items[13]->objectName(), QStringLiteral("CB22"));
  ChooseMenu(Item(*form, "N8"));
  Click(form->items[19]);  // CB28 追加データ
  Click(form->Bsaveindexset);
  QStringList expected;
  for (int code = 0; code < 20; ++code)
    expected << QStringLiteral("%1,%2").arg(code).arg(code == 0 || code == 12 || code == 19 ? 1 : 0);
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\LXI\\indexset.txt")), Crlf(expected));
  EXPECT_EQ(script.boxes().last().text, QStringLiteral("更新しました。"));
  // Unchecking CBselect returns to the standard set without touching the file.
  ASSERT_FALSE(form->CBselect->isChecked());
  Click(form->CBselect);
  EXPECT_TRUE(form->Pselect->isVisible());
  EXPECT_TRUE(form->items[19]->isChecked());
  Click(form->CBselect);
  EXPECT_FALSE(form->Pselect->isVisible());
  EXPECT_TRUE(form->items[11]->isChecked());
  EXPECT_FALSE(form->items[12]->isChecked());
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\LXI\\indexset.txt")), Crlf(expected));

  // The single-kanji panel opened by its link; each kanji typed with Enter.
  Click(form->Ledittankanji, QPoint(8, form->Ledittankanji->height() / 2));
  ASSERT_TRUE(form->Etankanji->isVisible());
  for (const QString& typed : {QStringLiteral("猫"), QStringLiteral("猫"), QStringLiteral("猫犬")}) {
    Retype(form->Etankanji, typed);
    Enter(form->Etankanji);
  }
  EXPECT_EQ(script.boxes().last().text, QStringLiteral("単漢字を入力して下さい！"));
  EXPECT_EQ(form->TankanjiList(), QStringList({QStringLiteral("犬"), QStringLiteral("猫"), QStringLiteral("猫")}));
  Click(form->BsaveTankanji);
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\LXI\\chtankan.txt")), Crlf({QStringLiteral("犬"), QStringLiteral("猫")}));
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\LXI\\tankanji_zisyo.txt")), Crlf({QStringLiteral("犬")}));

  // The unadopted-kanji editing needs out_tankanzi.txt in the start folder.
  ChooseMenu(Item(*form, "N9"));
  EXPECT_EQ(script.boxes().last().text, QStringLiteral("未採用単漢字ファイルが見つかりません！"));
  EXPECT_TRUE(started.empty());
  Put(QDir(roots.base()).filePath(QStringLiteral("out_tankanzi.txt")), Crlf({QStringLiteral("猫")}));
  ChooseMenu(Item(*form, "N9"));
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].file, QStringLiteral("lx4dictionary.exe"));
  EXPECT_EQ(started[0].argument, QStringLiteral("9"));
  EXPECT_EQ(started[0].kind, platform::StartKind::Wait);
}

TEST_F(MkindexForm, TheDictionaryDialogsWindowFileMakesTheMainWindowStateSavedAtClose) {
  Put(QStringLiteral("C:\\LX4LENV\\LXZ\\lxz_mkindex_2.txt"), Crlf({"600", "400", "10", "10"}));
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\OUTtankanzi.txt"), Crlf({QStringLiteral("猫"), QStringLiteral("犬"), QStringLiteral("鳥")}));
  SmallCollection(QStringLiteral(",$v1,$T1猫,$$"), 1);
  auto form = Open();
  EXPECT_TRUE(program.rememberWindow);
  EXPECT_FALSE(form->N12->isChecked());
  // The shutdown path writes the dialog's list back, sorted.
  bool shutdownAsked = false;
  program.shutdown = [&] {
    shutdownAsked = true;
    return QStringLiteral("Error ExitWindowEx");
  };
  Click(form->CBshutdown);
  ASSERT_TRUE(form->CBshutdown->isChecked());
  Click(form->Bstart);
  ASSERT_TRUE(JobEnded(form.get()));
  EXPECT_TRUE(shutdownAsked);
  EXPECT_EQ(form->Lmsg, QStringLiteral("Error ExitWindowEx"));
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\LXI\\OUTtankanzi.txt")),
            Crlf({QStringLiteral("犬"), QStringLiteral("猫"), QStringLiteral("鳥")}));
  EXPECT_TRUE(Log().contains(QStringLiteral("インデックス構築・強制シャットダウン,408017")));
  form->close();
  EXPECT_TRUE(QFile::exists(platform::MapPath(QStringLiteral("C:\\LX4LENV\\LXZ\\lxz_mkindex_1.txt"))));
}

// The real executable, started by the start menu with its page "5": closed by its caption, it starts the
// start menu in its place with "5" (a stand-in lx4start in \LX4\Bin writes down its arguments).
TEST(Lx4mkindexProgram, ClosingStartsTheCallerInItsPlace) {
  platform::TestRoots roots;
  const QString exe = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/lx4mkindex");
  ASSERT_TRUE(QFile::exists(exe));
  platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU")));
  platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
  Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), Crlf({"3,0,5,", "7,1,"}));
  Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), Crlf({"0,3"}));
  const QString fake = platform::MapPath(QStringLiteral("\\LX4\\Bin")) + QStringLiteral("/lx4start");
  Put(QStringLiteral("\\LX4\\Bin\\lx4start"), "#!/bin/sh\necho \"$@\" > \"$LX_DATA_ROOT/restarted.txt\"\n");
  QFile::setPermissions(fake, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("LX_UI_ANSWERS", roots.base() + "/answers.txt");
  QProcess p;
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(roots.base());
  p.start(exe, {QStringLiteral("5")});
  ASSERT_TRUE(p.waitForStarted(10000));
  const QString record = platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu3.txt"));
  ASSERT_TRUE(lx::testing::WaitForFileText(record, QStringLiteral("408,") + kMkindexCaption));
  EXPECT_EQ(lx::testing::CloseProgramWindow(QStringLiteral("lx4mkindex408"), kMkindexCaption), platform::kCloseHandled);
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(p.exitCode(), 0);
  EXPECT_EQ(Read(QStringLiteral("\\restarted.txt")), QByteArray("5\n"));
  EXPECT_EQ(Read(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu3.txt")), QByteArray());
}

}  // namespace
}  // namespace lx::mkindex
