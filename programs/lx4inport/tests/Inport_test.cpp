// The import program: the main window's kinds and file, the mapping dialog's grid, start line, bindings and
// runs (bibliographic data by tag, orders by tag and by mapping), the per-library panel and its files, and the
// program started through the frame.
#include <gtest/gtest.h>

#include <QScrollBar>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QProgressBar>
#include <QTableWidget>
#include <QTimer>

#include "U_inport.h"
#include "U_taiou.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "platform/tests/ProgramProcess.h"
#include "platform/tests/SuiteFiles.h"
#include "store/collection/SyosiRecords.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/PlaceSlots.h"
#include "store/orders/OrderFiles.h"
#include "store/registration/KobetuDefaultsFile.h"
#include "ui/ClickLabel.h"
#include "ui/CutText.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"
#include "ui/tests/HeadingsPlaced.h"

extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.094 2016/08/04";

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }
QT_END_NAMESPACE

namespace lx::inport {
namespace {

using ui::testing::Choose;
using ui::testing::Click;
using ui::testing::JobEnded;
using ui::testing::Key;
using ui::testing::ClickCell;
using ui::testing::Retype;
using ui::testing::Until;

void Put(const QString& suitePath, const QString& text) {
  const QString path = platform::MapPath(suitePath);
  QDir().mkpath(QFileInfo(path).absolutePath());
  platform::WriteFileAtomic(path, platform::ToCp932(text));
}

QString Read(const QString& suitePath) {
  QByteArray b;
  platform::ReadWholeFile(platform::MapPath(suitePath), b);
  return platform::FromCp932(b);
}

void BaseSettings(int lockMode) {
  Put("\\LXBASEGYO\\LXI\\lsysenv.txt", QStringLiteral("3,%1,5,\r\n7,1,\r\n9,1,\r\n").arg(lockMode));
  Put("C:\\LX4LENV\\ltanmatu.txt", "0,0\r\n19,0\r\n49,1\r\n");
  Put("\\LXBASEGYO\\LXI\\MISE.csv", "1,中央書店,10,1,0\r\n2,駅前書店,0,0,0\r\n");
  Put("\\LXBASEGYO\\LXI\\HIMOKU.csv", "1,図書費\r\n");
  platform::MakeFolders(platform::MapPath("\\LXBASEGYO\\KIDOU"));
  platform::MakeFolders(platform::MapPath("\\LXBASEGYO\\HAITA"));
  platform::MakeFolders(platform::MapPath("\\LXBASEGYO\\LXLGS"));
}

class Inport : public ::testing::Test {
 protected:
  void SetUp() override {
    BaseSettings(0);
    Open();
  }
  void Open() {
    form = std::make_unique<TMainForm>(program);
    ASSERT_TRUE(ui::testing::ShowStarted(form.get()));
  }
  // The kind and the file `path` chosen as a person does, then the mapping dialog opened by "次へ"; `steps` run
  // in it once it is in front, and a dialog they leave open is closed by its "閉じる"/"中止".
  void InDialogOn(int kind, const QString& path, const std::function<void(TDataDialog&)>& steps) {
    Click(kind == 1 ? form->L1 : form->L2);
    Click(form->Bdatanext);
    Retype(form->Efilename, path);
    ASSERT_TRUE(form->Bfilenext->isVisibleTo(form.get()));
    TDataDialog& d = *form->DataDialog;
    bool ran = false;
    ui::testing::InDialog(&d, [this] { Click(form->Bfilenext); }, [&] {
      ran = true;
      steps(d);
      if (d.isVisible() && d.BBcan->isVisible()) Click(d.BBcan);
    });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(d.isVisible());
    // The main window is in front again, as the desktop puts it once the dialog closed.
    EXPECT_TRUE(ui::testing::Activate(form.get()));
  }
  // The same on a file holding `text`; `steps` run once the dialog has read it, past the per-library panel
  // that covers the dialog the first time it opens.
  void InMapping(int kind, const QString& text, const std::function<void(TDataDialog&)>& steps) {
    const QString path = roots.base() + "/import.csv";
    platform::WriteFileAtomic(path, platform::ToCp932(text));
    InDialogOn(kind, path, [&](TDataDialog& d) {
      EXPECT_TRUE(Until([&] { return d.step() == 1; }));
      if (d.Pkobetukan->isVisible()) Click(d.Bnext);
      ASSERT_TRUE(d.SGtopdata->isVisible());
      steps(d);
    });
  }
  QString Cell(int row, int column) const {
    const QTableWidgetItem* i = form->DataDialog->SGtopdata->item(row, column);
    return i ? i->text() : QString();
  }
  // Items bound to columns as a person does: the start line clicked (when asked for), "設定開始", each item's
  // name then a cell of its column, "設定終了".
  void Bind(TDataDialog& d, std::initializer_list<std::pair<int, int>> items) {
    if (d.pickMode()) ClickCell(d.SGtopdata, 1, 0);
    Click(d.Bsttaiou);
    for (const auto& [item, column] : items) {
      ClickCell(d.SGtaiou, 0, item);
      ClickCell(d.SGtopdata, 1, column);
    }
    Click(d.Bedtaiou);
  }
  QStringList BoxTexts() const { return script.boxTexts(); }

  platform::TestRoots roots;
  ui::TestScript script;
  CInport program;
  std::unique_ptr<TMainForm> form;
};

TEST_F(Inport, KindsAndTheFileOfTheMainWindow) {
  EXPECT_EQ(form->windowTitle(), "LXBASEV4・データインポート");
  EXPECT_FALSE(form->Lhaitaexp->isVisibleTo(form.get()));  // lock mode 0
  Click(form->L2);
  EXPECT_EQ(program.dataKind, 2);
  EXPECT_TRUE(form->Phat->isVisibleTo(form.get()));
  Click(form->L2);
  EXPECT_EQ(program.dataKind, 0);
  EXPECT_FALSE(form->Phat->isVisibleTo(form.get()));
  EXPECT_FALSE(form->Bdatanext->isVisibleTo(form.get()));
  Click(form->L2);
  Click(form->Label10);  // "戻る": the panel goes, the kind stays
  EXPECT_FALSE(form->Phat->isVisibleTo(form.get()));
  EXPECT_EQ(program.dataKind, 2);
  Retype(form->Efilename, "x.csv");
  EXPECT_TRUE(form->Bfilenext->isVisibleTo(form.get()));
  Retype(form->Efilename, "");
  EXPECT_FALSE(form->Bfilenext->isVisibleTo(form.get()));
  Click(form->L2);
  EXPECT_EQ(program.dataKind, 0);
  // The help menu: manual, download, the window submenu, a separator, version.
  QStringList help;
  for (QAction* menu : form->menuBar()->actions())
    if (menu->text() == "ヘルプ")
      for (QAction* a : menu->menu()->actions()) help << (a->isSeparator() ? QString("-") : a->text());
  EXPECT_EQ(help, QStringList({"Wenマニュアルを表示", "このメニューの最新版をダウンロード", "起動時のウィンドウ表示", "-",
                               "バージョン情報"}));
  EXPECT_EQ(ui::testing::Child<QAction>(form.get(), "N9")->text(), "オリジナルに戻す");
  EXPECT_EQ(ui::testing::Child<QAction>(form.get(), "N10")->text(), "終了時の状態を保存");
  // With locking asked for, the warning is shown.
  form.reset();
  BaseSettings(2);
  Open();
  EXPECT_TRUE(form->Lhaitaexp->isVisibleTo(form.get()));
}

TEST_F(Inport, TheStartGivesBackThePlacesOfAKilledImportRunAndLeavesARunningOnes) {
  form.reset();
  QProcess ended;
  ended.start(QStringLiteral("true"));
  ASSERT_TRUE(ended.waitForStarted(10000));
  const qint64 endedPid = ended.processId();
  ASSERT_TRUE(ended.waitForFinished(10000));
  frame::Session s;
  ASSERT_EQ(store::WriteSentorySlot(s, 0, 4, 77), 0);
  ASSERT_EQ(store::WriteSentorySlot(s, 0, 5, 78), 0);
  const QString endedNote = QStringLiteral("C:\\LX4LENV\\inport_places.%1.txt").arg(endedPid);
  const QString runningNote = QStringLiteral("C:\\LX4LENV\\inport_places.%1.txt").arg(QCoreApplication::applicationPid());
  Put(endedNote, "77,0,4\r\n");
  Put(runningNote, "78,0,5\r\n");
  Open();
  QList<qint32> places;
  ASSERT_EQ(store::ReadSentoryFile(0, places), 0);
  EXPECT_EQ(places[4], 0);
  EXPECT_EQ(places[5], 78);
  EXPECT_FALSE(QFile::exists(platform::MapPath(endedNote)));
  EXPECT_TRUE(QFile::exists(platform::MapPath(runningNote)));
}

TEST_F(Inport, GridStartLineAndBindings) {
  // Tagged lines gather the lines after them; a blank does not split a field and shows full-width.
  InMapping(1, "v;1,T1夏の庭\r\nA1湯本 香樹実\r\nb1913\r\nv;2,T1西の魔女\r\n", [&](TDataDialog& d) {
    EXPECT_EQ(d.Eednum->text(), "2");
    EXPECT_EQ(Cell(0, 3), "   3");
    EXPECT_EQ(Cell(1, 0), "v;1");
    // The lines after a tagged line join it, each followed by a comma.
    EXPECT_EQ(Cell(1, 1), "T1夏の庭A1湯本　香樹実");
    EXPECT_EQ(Cell(1, 2), "b1913");
    // Each row label beside its own 20-pixel row: "1行" beside the first record, where it is clicked.
    EXPECT_EQ(ui::testing::HeadingsPlaced(&d), (QStringList{"0行@r0", "1行@r1", "2行@r2"}));
    ClickCell(d.SGtopdata, 2, 5);
    EXPECT_EQ(d.Estnum->text(), "2");
    EXPECT_EQ(d.step(), 2);
    // A shorter file: nothing of the longer one stays in the grid.
    script.PushPath(roots.base() + "/short.csv");
    platform::WriteFileAtomic(roots.base() + "/short.csv", platform::ToCp932("a\r\n"));
    Click(d.BloadFile);
    EXPECT_EQ(BoxTexts().last(), kReloadedText);
    EXPECT_EQ(Cell(1, 0), "a");
    EXPECT_EQ(Cell(1, 1), "");
    EXPECT_EQ(d.SGtopdata->rowCount(), 2);
    EXPECT_EQ(d.Eednum->text(), "1");
    // Fifty bindings in a row: after item 49 the current item is 0 again.
    ClickCell(d.SGtopdata, 1, 0);  // a new file asks for the start line again
    Click(d.Bsttaiou);
    for (int i = 0; i < 50; ++i) ClickCell(d.SGtopdata, 1, i % 3);
    EXPECT_EQ(d.currentItem(), 0);
    EXPECT_EQ(d.MappingRow()[49], "   1");  // 49 % 3
    EXPECT_EQ(d.MappingRow()[1], "   1");
    Click(d.Bdeltag);
    EXPECT_TRUE(d.MappingRow().join("").isEmpty());
    // No binding in mapped mode: logged and refused.
    Click(d.Bedtaiou);
    script.Clear();
    Click(d.Binport);
    EXPECT_EQ(BoxTexts(), QStringList{kNoMappingText});
    EXPECT_TRUE(lx::testing::AllLogText(roots.base()).contains("503004"));
  });
  // A missing file: told when the dialog opens, nothing is read.
  script.Clear();
  InDialogOn(1, roots.base() + "/none.csv", [&](TDataDialog& d) {
    EXPECT_TRUE(Until([&] { return !BoxTexts().isEmpty(); }));
    EXPECT_EQ(BoxTexts(), QStringList{kNoFileText});
    EXPECT_EQ(d.step(), 0);
  });
}

// A large file: the grid shows a bounded preview, the count and the import take every line; a file past the
// import's bounds is refused before it is read into lines.
TEST_F(Inport, ALargeFileShowsABoundedPreviewAndImportsEveryLine) {
  QString text;
  for (int n = 1; n <= kImportPreviewRows + 500; ++n) text += QStringLiteral("%1,本%1\r\n").arg(n);
  InMapping(2, text, [&](TDataDialog& d) {
    EXPECT_EQ(d.SGtopdata->rowCount(), kImportPreviewRows + 1);
    // Scrolled down, the labels name the rows then at the top and stand beside them.
    const bool perItem = d.SGtopdata->verticalScrollMode() == QAbstractItemView::ScrollPerItem;
    d.SGtopdata->verticalScrollBar()->setValue(perItem ? 10 : 10 * d.SGtopdata->rowHeight(1));
    QCoreApplication::processEvents();
    EXPECT_EQ(ui::testing::HeadingsPlaced(&d),
              (QStringList{"10行@r10", "11行@r11", "12行@r12", "13行@r13", "14行@r14"}));
    EXPECT_EQ(d.Eednum->text(), QString::number(kImportPreviewRows + 500));
    const ImportRows records = d.GridRecords();
    ASSERT_EQ(records.count(), kImportPreviewRows + 500);
    EXPECT_EQ(records(kImportPreviewRows), (QStringList{QString::number(kImportPreviewRows),
                                                        QStringLiteral("本%1").arg(kImportPreviewRows)}));
    EXPECT_EQ(records(records.count()), (QStringList{QString::number(kImportPreviewRows + 500),
                                                     QStringLiteral("本%1").arg(kImportPreviewRows + 500)}));
  });
  // Only the rows shown are held as cells; the others stay lines of text until the run reads them (cells for
  // every line took about 2 KB a line).
  const QString large = roots.base() + "/large.csv";
  platform::WriteFileAtomic(large, platform::ToCp932(text));
  ImportFileData data;
  ASSERT_EQ(LoadImportFile(large, data), 0);
  EXPECT_EQ(data.records.size(), kImportPreviewRows + 500);
  EXPECT_EQ(data.cells.size(), kImportPreviewRows);
  script.Clear();
  const QString path = roots.base() + "/empty-lines.csv";
  platform::WriteFileAtomic(path, QByteArray(2 * (kMaxImportFileLines + 1), '\r').replace("\r\r", "\r\n"));
  InDialogOn(1, path, [&](TDataDialog& d) {
    EXPECT_TRUE(Until([&] { return !BoxTexts().isEmpty(); }));
    EXPECT_EQ(BoxTexts(), QStringList{kImportFileTooLargeText});
    EXPECT_EQ(d.step(), 0);
  });
}

TEST_F(Inport, BibliographicDataByTag) {
  InMapping(1, "v;1,T1夏の庭,b1913\r\nv;2,T1西の魔女\r\n", [&](TDataDialog& d) {
    EXPECT_EQ(d.BBcan->text(), "中止");
    Click(d.CBtaiou);
    ASSERT_TRUE(d.CBtaiou->isChecked());
    EXPECT_EQ(d.step(), 3);
    Retype(d.Estnum, "2");
    Retype(d.Eednum, "1");  // exchanged
    script.Clear();
    // A message posted once the run has started is handled while the run goes on (the window paints and
    // keeps its timers); nothing is handled after the run's end in its place.
    QList<bool> duringRun;
    bool posted = false;
    const QMetaObject::Connection c = QObject::connect(d.PGinport, &QProgressBar::valueChanged, [&] {
      if (posted) return;
      posted = true;
      QTimer::singleShot(0, [&] { duringRun << d.Pprog->isVisible(); });
    });
    Click(d.Binport);
    ASSERT_TRUE(JobEnded(&d));
    QObject::disconnect(c);
    EXPECT_EQ(duringRun, QList<bool>{true});
    EXPECT_EQ(BoxTexts(), QStringList{ImportResultText(2, 0)});
    EXPECT_EQ(d.BBcan->text(), "閉じる");
    EXPECT_EQ(d.CBlogs->count(), 2);
  });
  store::ZentorySlot slot;
  ASSERT_EQ(store::ReadZentorySlot(2, slot), 1);
  EXPECT_EQ(slot.state, 1);
  QString units;
  ASSERT_EQ(store::ReadBsyosiRecord(slot.placeFile, slot.placeRecord, units), 0);
  EXPECT_TRUE(units.contains(",$T1西の魔女")) << units.toStdString();
  EXPECT_TRUE(lx::testing::AllLogText(roots.base()).contains("503005"));
}

// The window takes a person's clicks and keys while the run goes on: a click on "インポート開始" or "中止",
// Escape or the window's close made during the run start no second run and leave the dialog open under
// the running one, and none of them waits to act after the run's end.
TEST_F(Inport, ClicksAndKeysDuringARunStartNoSecondRunAndCloseNothing) {
  InMapping(1, "v;1,T1夏の庭\r\nv;2,T1西の魔女\r\nv;3,T1冬の旅\r\n", [&](TDataDialog& d) {
    Click(d.CBtaiou);
    script.Clear();
    struct Seen {
      bool running = false, open = false, runningAfter = false;
    } seen;
    bool posted = false;
    const QMetaObject::Connection c = QObject::connect(d.PGinport, &QProgressBar::valueChanged, [&] {
      if (posted) return;
      posted = true;
      QTimer::singleShot(0, [&] {
        seen.running = d.Pprog->isVisible();
        Click(d.Binport);
        Click(d.BBcan);
        Key(&d, Qt::Key_Escape);
        d.close();
        seen.open = d.isVisible();
        seen.runningAfter = d.Pprog->isVisible();
      });
    });
    Click(d.Binport);
    ASSERT_TRUE(JobEnded(&d));
    QObject::disconnect(c);
    EXPECT_TRUE(seen.running);
    EXPECT_TRUE(seen.open);
    EXPECT_TRUE(seen.runningAfter);
    EXPECT_EQ(BoxTexts(), QStringList{ImportResultText(3, 0)});
    EXPECT_EQ(d.CBlogs->count(), 3);
    QCoreApplication::processEvents();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.BBcan->text(), "閉じる");
    EXPECT_TRUE(d.BBcan->isEnabled());
    EXPECT_TRUE(d.Binport->isEnabled());
  });
}

// A plain file's empty line stays a line of its own: the grid's line numbers are the file's, and the run
// passes the empty line over as a line without a title.
TEST_F(Inport, AnEmptyLineOfAPlainFileKeepsTheLineNumbers) {
  InMapping(1, "1,夏の庭\r\n\r\n3,西の魔女\r\n\r\n", [&](TDataDialog& d) {
    EXPECT_EQ(d.Eednum->text(), "4");
    EXPECT_EQ(Cell(2, 0), "");
    EXPECT_EQ(Cell(3, 0), "3");
    Bind(d, {{0, 0}, {1, 1}});
    script.Clear();
    Click(d.Binport);
    ASSERT_TRUE(JobEnded(&d));
    EXPECT_EQ(BoxTexts(), QStringList{ImportResultText(2, 0)});
    QStringList logs;
    for (int i = 0; i < d.CBlogs->count(); ++i) logs << d.CBlogs->itemText(i);
    EXPECT_EQ(logs, (QStringList{"1:登録成功", "0:空データ登録中止", "3:登録成功", "0:空データ登録中止"}));
    // Registered without a title and with a number offset, the empty line still has no number: it is refused,
    // and no record takes the offset as its number.
    Click(d.CBnotext);
    Click(d.CBaddnum);
    Retype(d.Eaddnum, "1000");
    Retype(d.Estnum, "2");
    Retype(d.Eednum, "2");
    script.Clear();
    Click(d.Binport);
    ASSERT_TRUE(JobEnded(&d));
    EXPECT_EQ(BoxTexts(), QStringList{ImportResultText(0, 1)});
    ASSERT_EQ(d.CBlogs->count(), 1);
    EXPECT_EQ(d.CBlogs->itemText(0), "0:登録失敗(-1)");
  });
  store::ZentorySlot none;
  store::ReadZentorySlot(1000, none);
  EXPECT_EQ(none.state, 0);
  store::ZentorySlot slot;
  ASSERT_EQ(store::ReadZentorySlot(3, slot), 1);
  QString units;
  ASSERT_EQ(store::ReadBsyosiRecord(slot.placeFile, slot.placeRecord, units), 0);
  EXPECT_TRUE(units.contains(",$T1西の魔女")) << units.toStdString();
}

TEST_F(Inport, OrdersByMappingAndByTag) {
  InMapping(2, "1,School Days,2024/4/1\r\n2,二の本,2024/4/2\r\n", [&](TDataDialog& d) {
    EXPECT_EQ(d.SGtaiou->item(0, 1)->text(), "b：状態");
    EXPECT_EQ(d.SGtaiou->item(0, 4)->text(), "e：タイトル");
    EXPECT_FALSE(d.CBuwagaki->isVisibleTo(&d));
    Bind(d, {{0, 0}, {4, 1}, {14, 2}});
    // A cell corrected in the grid (a slow second click opens it) is imported as corrected.
    ClickCell(d.SGtopdata, 2, 1);
    ClickCell(d.SGtopdata, 2, 1);
    ASSERT_TRUE(Until([&] { return ui::testing::CellEditor(d.SGtopdata) != nullptr; }));
    ASSERT_TRUE(ui::testing::TypeOnCell(d.SGtopdata, "続・二の本"));
    Retype(d.Estnum, "1");
    script.Clear();
    Click(d.Binport);
    ASSERT_TRUE(JobEnded(&d));
    EXPECT_EQ(BoxTexts(), QStringList{ImportResultText(2, 0)});
  });
  EXPECT_EQ(Read(store::kOrderDataPath), "1,,,,School　Days,,,,,,,,,,2024/4/1,,,\r\n2,,,,続・二の本,,,,,,,,,,2024/4/2,,,\r\n");
  EXPECT_EQ(Read(store::kOrderDatePath), "1,2024/4/1,\r\n2,2024/4/2,\r\n");
  // The dialog opened a second time reads the new file: the export's tagged lines come back into their own
  // columns, and only they are added.
  InMapping(2, "a;3,b;1:発注済み,c;1:中央書店,d;978,e;三の本,f;,g;,h;,i;,j;1200,\r\n", [&](TDataDialog& d) {
    EXPECT_EQ(d.Eednum->text(), "1");
    Click(d.CBtaiou);
    ASSERT_TRUE(d.CBtaiou->isChecked());
    Retype(d.Estnum, "1");
    Click(d.Binport);
    ASSERT_TRUE(JobEnded(&d));
  });
  store::OrderBook book;
  store::LoadOrderBook(book);
  ASSERT_EQ(book.rows.size(), 3);
  const QStringList& c = book.rows[2].cells;
  EXPECT_EQ(c[store::kOrderStatus], "1:発注済み");
  EXPECT_EQ(c[store::kOrderBookshop], "1:中央書店");
  EXPECT_EQ(c[store::kOrderTitle], "三の本");
  EXPECT_EQ(c[store::kOrderPrice], "1200");
}

// A run that fails gives every control back as it was: after the order file could not be written the first
// and last panels and "閉じる" take clicks again, the mapping panel stays off as its "設定終了" left it, and
// Escape closes the dialog.
TEST_F(Inport, ARunThatFailsLeavesNoControlHeld) {
  QDir().mkpath(platform::MapPath(store::kOrderDataPath));  // a folder where the order file goes
  InMapping(2, "1,School Days,2024/4/1\r\n", [&](TDataDialog& d) {
    Bind(d, {{0, 0}, {4, 1}});
    Retype(d.Estnum, "1");
    script.Clear();
    Click(d.Binport);
    ASSERT_TRUE(JobEnded(&d));
    EXPECT_EQ(BoxTexts().value(0), kOrdersNotWrittenText);
    for (QWidget* w : std::initializer_list<QWidget*>{d.Pset1, d.Pset3, d.Binport, d.Bback, d.Estnum, d.BBcan})
      EXPECT_TRUE(w->isEnabled()) << qPrintable(w->objectName());
    EXPECT_FALSE(d.Pset2->isEnabled());
    EXPECT_FALSE(d.running());
    Key(&d, Qt::Key_Escape);
    EXPECT_TRUE(Until([&] { return !d.isVisible(); }));
  });
}

TEST_F(Inport, PerLibraryPanelAndItsFiles) {
  Put(store::KobetuDefaultsPath(1), "$w,15\r\n$M,1:中央書店\r\n$R,0\r\n$K,他の値\r\n");
  Put(store::KobetuDefaultsPath(2), "$w,5\r\n");
  Put("\\LXBASEGYO\\LXI\\IPkobetu.txt", "0,1\r\n1,0\r\n2,\\LXBASEGYO\\LXI\\個別館1.csv\r\n");
  form.reset();
  Open();
  const QString path = roots.base() + "/import.csv";
  platform::WriteFileAtomic(path, platform::ToCp932("v;1,T1夏の庭\r\n"));
  InDialogOn(1, path, [&](TDataDialog& d) {
    // The per-library panel covers the dialog at its first opening, as the settings file left it.
    EXPECT_TRUE(Until([&] { return d.step() == 1; }));
    ASSERT_TRUE(d.Pkobetukan->isVisible());
    EXPECT_TRUE(d.RBkfile->isChecked());
    EXPECT_TRUE(d.Pkobetufile->isVisible());
    EXPECT_TRUE(d.kobetuAvailable());
    EXPECT_EQ(d.Ewari->text(), "15");
    EXPECT_EQ(d.UDwari->value(), 15);
    EXPECT_EQ(d.CBmise->currentText(), "1:中央書店");
    EXPECT_FALSE(d.CBsaikeisan->isChecked());
    EXPECT_EQ(d.CBkfile->count(), 2);
    EXPECT_EQ(d.codeLists()[0].value(1), "1:中央書店");
    EXPECT_EQ(MatchKobetuCode(d.codeLists(), 1, "中央書店"), "1:中央書店");
    EXPECT_EQ(MatchKobetuCode(d.codeLists(), 1, "x"), "");
    // "新規作成" twice: one entry for file 3.
    Click(d.BnewKDfile);
    Click(d.BnewKDfile);
    EXPECT_EQ(d.CBkfile->count(), 3);
    EXPECT_EQ(d.CBkfile->currentText(), store::KobetuDefaultsPath(3));
    // The values go to file 3, which takes only the import's tags.
    Retype(d.Eszei, "10");
    // "今日" gives the day it is clicked on, not the day the program started.
    platform::SetTestClock(QDateTime(QDate(2027, 1, 4), QTime(9, 0)));
    Click(d.Btoday);
    platform::ClearTestClock();
    EXPECT_EQ(d.Eukey->text(), "2027/01/04");
    script.Clear();
    Click(d.BkfileSave);
    EXPECT_EQ(BoxTexts(), QStringList{"保存しました。"});
    EXPECT_TRUE(Read(store::KobetuDefaultsPath(3)).contains("$E,10\r\n"));
    // Saving into file 1 keeps the other program's tag.
    Retype(d.CBkfile, store::KobetuDefaultsPath(1));
    EXPECT_EQ(d.CBkfile->currentText(), store::KobetuDefaultsPath(1));
    Click(d.BkfileSave);
    EXPECT_TRUE(Read(store::KobetuDefaultsPath(1)).contains("$K,他の値\r\n"));
    Click(d.RBkdata);
    EXPECT_FALSE(d.Pkobetufile->isVisible());
    Click(d.CBkoteiKobetu);
    EXPECT_TRUE(d.Pkobetufile->isVisible());
    Click(d.Bksave);
    EXPECT_EQ(BoxTexts().last(), "設定を保存しました。");
    EXPECT_EQ(Read("\\LXBASEGYO\\LXI\\IPkobetu.txt"), "0,0\r\n1,1\r\n2,\\LXBASEGYO\\LXI\\個別館1.csv\r\n");
    Click(d.Breset);
    EXPECT_EQ(d.CBmise->currentText(), "");
    EXPECT_EQ(d.CBkfile->currentText(), "");
    // A file of the list that is gone by the time it is chosen: told, the panel stays empty.
    ASSERT_TRUE(QFile::remove(platform::MapPath(store::KobetuDefaultsPath(2))));
    Choose(d.CBkfile, d.CBkfile->findText(store::KobetuDefaultsPath(2)));
    EXPECT_EQ(BoxTexts().last(), kNoKobetuFileText);
    EXPECT_EQ(d.BuildSettings().panel.fields[0], "");
    Click(d.Bbefour);  // "戻る" closes the dialog
  });
}

// The range and the number offset show their numbers whole, the dialog laid out at its own size and scaled
// up by half, and the dialog with its frame stays within a 1280x800 desktop.
TEST_F(Inport, TheRangeAndOffsetFieldsShowTheirNumbersWhole) {
  InMapping(1, "v;1,T1夏の庭\r\nv;2,T1西の魔女\r\n", [&](TDataDialog& d) {
    Click(d.CBtaiou);
    Click(d.CBaddnum);
    ASSERT_TRUE(d.Eaddnum->isVisible());
    Retype(d.Estnum, "1999");
    Retype(d.Eednum, "12010");
    Retype(d.Eaddnum, "-100000");
    for (const QSize size : {QSize(957, 612), QSize(1240, 740)}) {
      d.resize(size);
      QCoreApplication::processEvents();
      EXPECT_TRUE(Until([&] { return ui::CutLineEdits(d).isEmpty(); }))
          << size.width() << "x" << size.height() << "\n" << ui::CutLineEdits(d).join('\n').toStdString();
      EXPECT_LE(d.frameGeometry().width(), 1280);
      EXPECT_LE(d.frameGeometry().height(), 800);
    }
  });
}

TEST_F(Inport, TheFilesNumbersShowWholeInTheirColumns) {
  // Thirteen-digit ISBNs and eight-digit dates are wider than a column's design width: each column widens to
  // them, also after the dialog is rescaled; a long title is not widened past four design widths and shows what
  // fits of it. The mapping grid's item names ("分類番号（個別館）", "複本グループ番号") show whole too.
  const QString title(60, QChar(0x68EE));
  InMapping(1, "9784000000019,20250410," + title + "\r\n9784000000026,20250411,星\r\n", [&](TDataDialog& d) {
    const auto whole = [&] {
      for (int column : {0, 45, 48}) {
        d.SGtaiou->scrollToItem(d.SGtaiou->item(0, column));
        if (!Until([&] { return ui::CutCells(d).isEmpty(); })) return ui::CutCells(d).join('\n');
      }
      return QString();
    };
    EXPECT_EQ(whole().toStdString(), "");
    const int design = d.SGtopdata->horizontalHeader()->defaultSectionSize();
    EXPECT_EQ(d.SGtopdata->columnWidth(2), 4 * design);
    EXPECT_EQ(d.SGtopdata->columnWidth(3), design);
    d.resize(d.width() + 200, d.height());
    QCoreApplication::processEvents();
    EXPECT_EQ(whole().toStdString(), "");
  });
}

TEST(Lx4inportProgram, StartsUnattendedAndLogsItsStart) {
  platform::TestRoots roots;
  QTemporaryDir logs;
  const QString exe = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/lx4inport");
  ASSERT_TRUE(QFile::exists(exe));
  BaseSettings(0);
  QProcess p;
  ASSERT_TRUE(lx::testing::StartOffscreen(p, exe, roots.base(), logs.path()));
  const QString record = platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt"));
  ASSERT_TRUE(lx::testing::WaitForFileText(record, QStringLiteral("503,LXBASEV4・データインポート")));
  EXPECT_EQ(lx::testing::CloseProgramWindow(QStringLiteral("lx4inport503"), kInportCaption), platform::kCloseHandled);
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(p.exitCode(), 0);
  EXPECT_TRUE(lx::testing::AllLogText(roots.base()).contains("503001"));
}

}  // namespace
}  // namespace lx::inport
