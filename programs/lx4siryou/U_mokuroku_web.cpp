// The catalogue window's publishing menus: the publishing window, the page builder, and the V3 data files
// tosyo.txt and index.txt.
#include <QBoxLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>

#include <memory>

#include "U_mkpage.h"
#include "U_mokuroku.h"
#include "U_nbook.h"
#include "U_web4.h"
#include "windows/frame/ProgramWindow.h"
#include "holdinglists/ListReaders.h"
#include "holdinglists/PublicCatalogueFiles.h"
#include "ui/FileDialog.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/LongJob.h"
#include "ui/WaitCursor.h"

namespace lx::siryou {

using namespace holdinglists;

namespace {

QAction* Item(QMenu* menu, const QString& caption, const QString& hint = QString()) {
  QAction* a = menu->addAction(caption);
  if (!hint.isEmpty()) a->setStatusTip(hint);
  return a;
}

ui::FileDialogOptions TextFileOptions(const QString& name) {
  ui::FileDialogOptions o;
  o.filter = QStringLiteral("テキストファイル|*.txt");
  o.filterIndex = 1;
  o.defaultExt = QStringLiteral("txt");
  o.fileName = name;
  return o;
}

}  // namespace

// Needs frame_, a menu bar whose last entry is the help menu, and a box layout on the central
// widget that already holds SGdata, so those parts of the window must be built first.
void TMokurokuDialog::BuildPublishing() {
  NbookDialog = new TNbookDialog(program_, *this);
  Web4Dialog = new TWeb4Dialog(program_, *this);
  MKwebDialog = new TMKwebDialog(program_, *this);
  connect(frame_, &frame::ProgramFrame::WindowStatesReset, this, [this] {
    NbookDialog->place().Reset();
    MKwebDialog->place().Reset();
  });

  QAction* help = menuBar()->actions().last();
  help->setObjectName(QStringLiteral("Mhelp"));
  if (help->menu()) help->menu()->setObjectName(QStringLiteral("Mhelp"));
  // The menu bar does not take ownership of inserted menus, so both top menus are children of the
  // window. Each is put before the help entry in turn, which gives the order V4, V3, help.
  auto* v4 = ui::Named(new QMenu(QStringLiteral("公開データ作成（V4形式）"), this), "Mweb4");
  N35 = Item(v4, QStringLiteral("公開データファイル作成"), QStringLiteral("V4形式での公開用データ作成ウィンドウを開きます。"));
  N36 = Item(v4, QStringLiteral("公開用WEBページファイル作成"),
             QStringLiteral("V4形式の公開用WEBページ編集ウィンドウを開きます。"));
  N39 = Item(v4, QStringLiteral("公開手順の説明"));
  auto* v3 = ui::Named(new QMenu(QStringLiteral("公開データ作成（V3形式）"), this), "Mweb3");
  auto* nbooks = ui::Named(v3->addMenu(QStringLiteral("新着データ公開")), "Mnbooks");
  auto* counts = ui::Named(nbooks->addMenu(QStringLiteral("公開用新着データ作成")), "N32");
  counts->menuAction()->setStatusTip(QStringLiteral("件数を指定して、公開用新着データファイルを作成します。"));
  N31 = Item(counts, QStringLiteral("５０冊"));
  N33 = Item(counts, QStringLiteral("１００冊"));
  N37 = Item(counts, QStringLiteral("２００冊"));
  N38 = Item(counts, QStringLiteral("すべて"));
  WEB5 = Item(nbooks, QStringLiteral("公開用WEB新着ページ作成"),
              QStringLiteral("新着図書公開用WEBページの編集ウィンドウを表示します。"));
  auto* search = ui::Named(v3->addMenu(QStringLiteral("資料検索公開")), "Msearch");
  N34 = Item(search, QStringLiteral("公開用検索データ作成"), QStringLiteral("登録データの末尾から１万件までの検索用データを作成します。"));
  WEB8 = Item(search, QStringLiteral("公開用WEB検索ページ作成"), QStringLiteral("検索用WEBページの編集ウィンドウを開きます。"));
  N40 = Item(v3, QStringLiteral("公開手順の説明"));
  menuBar()->insertMenu(help, v4);
  menuBar()->insertMenu(help, v3);

  connect(N35, &QAction::triggered, this, &TMokurokuDialog::N35Click);
  connect(N36, &QAction::triggered, this, [this] { N36Click(0); });
  connect(WEB5, &QAction::triggered, this, [this] { N36Click(1); });
  connect(WEB8, &QAction::triggered, this, [this] { N36Click(2); });
  connect(N39, &QAction::triggered, this, &TMokurokuDialog::N39Click);
  connect(N40, &QAction::triggered, this, &TMokurokuDialog::N40Click);
  connect(N31, &QAction::triggered, this, [this] { N31Click(50); });
  connect(N33, &QAction::triggered, this, [this] { N31Click(100); });
  connect(N37, &QAction::triggered, this, [this] { N31Click(200); });
  connect(N38, &QAction::triggered, this, [this] { N31Click(0); });
  connect(N34, &QAction::triggered, this, &TMokurokuDialog::N34Click);

  Pindex = new QFrame(centralWidget());
  Pindex->setFrameShape(QFrame::Panel);
  Pindex->setAutoFillBackground(true);
  auto* h = new QHBoxLayout(Pindex);
  Lindexexp = new QLabel(kBuildingText, Pindex);
  PBindex = new QProgressBar(Pindex);
  Ldtcount = new QLabel(Pindex);
  h->addWidget(Lindexexp);
  h->addWidget(PBindex);
  h->addWidget(Ldtcount);
  // The progress stands in a row of its own under the list while the data is made, over none of the controls.
  auto* rows = static_cast<QBoxLayout*>(centralWidget()->layout());
  // The panel goes in right below the grid: with SGdata at index 2 it gets index 3. The cast holds
  // only while the central layout is a QBoxLayout, and SGdata must sit directly in that layout for
  // indexOf to find it.
  rows->insertWidget(rows->indexOf(SGdata) + 1, Pindex);
  Pindex->hide();
  LX_NAME_CONTROLS(NbookDialog, MKwebDialog, Pindex, Lindexexp, PBindex, Ldtcount);
  LX_NAME_CONTROLS(N31, N33, N34, N35, N36, N37, N38, N39, N40, WEB5, WEB8);
}

// rc comes from SavePublishedList: -1 means the chosen file was not saved, -2 that it was saved
// but the one at WebInfoPath(fixedName) was not, so that case shows both lines. Other values
// report plain success.
void TMokurokuDialog::ReportPublishedSave(QWidget* owner, int rc, const QString& path, const QString& fixedName) {
  if (rc == -1) {
    ui::ShowMessage(owner, QStringLiteral("保存できませんでした！"));
    return;
  }
  QString text = path + QStringLiteral(" に保存しました。");
  if (rc == -2) text += u'\n' + WebInfoPath(fixedName) + QStringLiteral(" に保存できませんでした！");
  ui::ShowMessage(owner, text);
}

// Works on the window's thread, unlike N34Click, and does not start while a build is running,
// since both results end up in LBnbook. A count of 0 belongs to the menu entry for the whole list.
void TMokurokuDialog::N31Click(int count) {
  if (publishing) return;
  // LoadList leaves the dialog's count label alone, so the dialog still loads and shows the list
  // by itself when it is first opened.
  if (NbookDialog->LBnbook().isEmpty()) {
    ui::WaitCursor wait;
    NbookDialog->LoadList();
  }
  if (WriteNbookWebList(count, NbookDialog->LBnbook(), LBnbook) < 0) {
    ui::ShowMessage(this, QStringLiteral("新着データが見つかりません！"));
    return;
  }
  const ui::FileDialogOptions o = TextFileOptions(kTosyoName);
  ui::ShowMessage(this, QStringLiteral("ファイル名は tosyo.txt で固定です。\n変更してはいけません！"));
  const ui::FileChoice choice = ui::SaveFileDialog(this, o);
  if (!choice.ok) return;
  ReportPublishedSave(this, SavePublishedList(LBnbook, choice.path, kTosyoName), choice.path, kTosyoName);
}

void TMokurokuDialog::N34Click() {
  if (publishing) return;
  QList<int> files;
  const int used = CountUsedPlaces(&files);
  if (used < 0) {
    ui::ShowMessage(this, QStringLiteral("蔵書エントリーファイルが見つかりません！ err=") + QString::number(used));
    return;
  }
  // Caps the build at 10000 places: 9999 used places stay 9999, while 10000 and 10001 both give
  // 10000.
  const int count = used > 9999 ? 10000 : used;
  // The flag must be raised before BuildPublished, which only lowers it. The menu bar is locked
  // for the same span and given back through the last callback below.
  publishing = true;
  menuBar()->setEnabled(false);
  // An earlier run leaves its end message in this label, so the text is set anew for each build.
  Lindexexp->setText(kBuildingText);
  // With a count of 0 the range is 0 to 0, which QProgressBar shows as a busy bar.
  PBindex->setRange(0, count);
  PBindex->setValue(0);
  Pindex->show();
  Pindex->raise();
  Pindex->repaint();
  BuildPublished({this, Pindex, Lindexexp, Ldtcount, PBindex}, kIndexListName, TextFileOptions(kIndexListName),
                 [count, files](QStringList& lines, const PublishProgress& progress) {
                   return WriteWebCatalogue(count, files, lines, progress);
                 },
                 [this] { menuBar()->setEnabled(true); });
}

void TMokurokuDialog::BuildPublished(const PublishedPanel& at, const QString& fixedName,
                                     const ui::FileDialogOptions& options,
                                     std::function<int(QStringList&, const PublishProgress&)> build,
                                     std::function<void()> ended) {
  // The list reads the whole collection (seconds on a share) off the window's thread: the bar moves and the
  // window paints, and takes no command until the list is made (ui/LongJob.h).
  struct Run {
    int rc = -1;
    QStringList lines;
  };
  // Both callbacks hold the same Run, so the result outlives this call, and the lines reach
  // LBnbook only in the second callback, on the window's thread.
  auto run = std::make_shared<Run>();
  ui::LongJob::Of(at.window).Run(
      [at, run, build = std::move(build)](ui::LongJob& job) {
        // Widgets may be touched only on the window's thread, so the build hands each count over
        // as a closure through job.Show. The closure takes `at` and n by value, so it does not
        // depend on the progress call still being active. job is held by reference, so build must
        // not keep the progress function beyond its own run.
        run->rc = build(run->lines, [at, &job](int n) {
          job.Show(0, [at, n] {
            at.bar->setValue(n);
            at.count->setText(QString::number(n));
          });
        });
      },
      [this, at, run, fixedName, options, ended = std::move(ended)] {
        // The list, the controls and the flag are settled before the first message box, whose
        // nested event loop lets the program handle events again. This is done ahead of the rc
        // check, so a failed build gives the menus back too.
        LBnbook = std::move(run->lines);
        ended();
        publishing = false;
        if (run->rc < 0) {
          ui::ShowMessage(at.window, QStringLiteral("資料データが見つかりません！"));
          at.panel->hide();
          return;
        }
        at.note->setText(QStringLiteral("終了しました。"));
        ui::ShowMessage(at.window, QStringLiteral("ファイル名は %1 で固定です。\n変更してはいけません！").arg(fixedName));
        const ui::FileChoice choice = ui::SaveFileDialog(at.window, options);
        if (choice.ok)
          ReportPublishedSave(at.window, SavePublishedList(LBnbook, choice.path, fixedName), choice.path, fixedName);
        at.panel->hide();
      },
      ui::LongJob::Cursor::Normal);
}

// Web4Dialog serves three menu entries, told apart by this number: 0 for making the V4 data, 4 for
// the V4 instructions and 3 for the V3 ones.
void TMokurokuDialog::N35Click() { Web4Dialog->ShowFor(0); }

void TMokurokuDialog::N36Click(int kind) { MKwebDialog->ShowFor(kind); }

void TMokurokuDialog::N39Click() { Web4Dialog->ShowFor(4); }

void TMokurokuDialog::N40Click() { Web4Dialog->ShowFor(3); }

}  // namespace lx::siryou
