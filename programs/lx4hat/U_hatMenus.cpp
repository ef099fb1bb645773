// The menus of the order book window: renumbering, code tables, input settings, the order book output, the
// statistics, the sorts, order sheets, receiving, and the help items (window state, downloads, history).
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "OrderBookOutput.h"
#include "OrderSheets.h"
#include "U_denpyou.h"
#include "U_hat.h"
#include "U_toukei.h"
#include "U_zyuuhuku.h"
#include "windows/frame/ProgramWindow.h"
#include "menus/MakerPages.h"
#include "platform/Files.h"
#include "platform/Launch.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/ShellOpen.h"
#include "ui/FileDialog.h"
#include "ui/Hints.h"
#include "ui/MessageBox.h"
#include "ui/SpreadsheetPrint.h"
#include "ui/WindowPlace.h"
#include "ui/NamedControls.h"

namespace lx::hat {

namespace {

QAction* Item(QMenu* menu, const QString& caption, bool checkable = false) {
  QAction* a = menu->addAction(caption);
  a->setCheckable(checkable);
  return a;
}

}  // namespace

void TMainForm::BuildMenus() {
  QMenu* m = ui::Named(menuBar()->addMenu(QStringLiteral("メニュー")), "Mmenu");
  QMenu* renumber = ui::Named(m->addMenu(QStringLiteral("発注番号を付け直す")), "N101");
  renumber->menuAction()->setStatusTip(
      QStringLiteral("発注データを整理して発注番号を付け直します。同時に削除データや受入済みデータの消去を行うことができます。"));
  N52 = Item(renumber, QStringLiteral("発注番号の付け直しのみ実行"));
  N53 = Item(renumber, QStringLiteral("削除データを消去して発注番号を付け直す"));
  N54 = Item(renumber, QStringLiteral("削除データと受入済みデータを消去して付け直す"));
  m->addSeparator();
  N40 = Item(m, QStringLiteral("購入書店設定"));
  N41 = Item(m, QStringLiteral("支出費目設定"));
  N42 = Item(m, QStringLiteral("資料種別設定"));
  m->addSeparator();
  QAction* closeItem = ui::Named(Item(m, QStringLiteral("このメニューを閉じる")), "N2");

  QMenu* env = ui::Named(menuBar()->addMenu(QStringLiteral("環境設定")), "N102");
  QMenu* ndl = ui::Named(env->addMenu(QStringLiteral("NDL検索")), "N103");
  N44 = Item(ndl, QStringLiteral("利用しない"), true);
  N45 = Item(ndl, QStringLiteral("利用する"), true);
  QMenu* modes = ui::Named(env->addMenu(QStringLiteral("項目移動")), "N104");
  KN[0] = Item(modes, QStringLiteral("0,標準（タイトル→著者→出版社→出版年）"), true);
  KN[1] = Item(modes, QStringLiteral("1,簡易（タイトル→出版社）"), true);
  KN[2] = Item(modes, QStringLiteral("2,詳細（全項目順次）"), true);
  KN[3] = Item(modes, QStringLiteral("3,NDL検索（ISBN→タイトル→出版社）"), true);
  for (int k = 0; k < 4; ++k) KN[k]->setObjectName(QStringLiteral("KN%1").arg(k));
  env->addSeparator();
  N48 = Item(env, QStringLiteral("設定を保存"));

  QMenu* book = ui::Named(menuBar()->addMenu(QStringLiteral("発注帳簿出力")), "N105");
  auto* destination = new QActionGroup(this);
  N10 = Item(book, QStringLiteral("印刷"), true);
  N10->setStatusTip(QStringLiteral("出力先をプリンターにセットします。実際の印刷は、＊＊＊一覧出力をクリックして下さい。"));
  N17 = Item(book, QStringLiteral("ファイル出力"), true);
  N17->setStatusTip(QStringLiteral("出力先をファイルにセットします。実際の出力は、＊＊＊一覧出力をクリックして下さい。"));
  destination->addAction(N10);
  destination->addAction(N17);
  N10->setChecked(true);
  book->addSeparator();
  const char16_t* const lists[] = {u"全帳簿一覧出力", u"未発注一覧出力", u"発注済一覧出力", u"未受入一覧出力", u"受入済一覧出力"};
  for (int k = 0; k < 5; ++k) {
    N14[k] = Item(book, QString::fromUtf16(lists[k]));
    N14[k]->setObjectName(QStringLiteral("N14_%1").arg(k + 1));
    connect(N14[k], &QAction::triggered, this, [this, k] { N14Click(k); });
  }
  book->addSeparator();
  N32 = Item(book, QStringLiteral("プレビューを表示"), true);
  QAction* macro = ui::Named(Item(book, QStringLiteral("書式印刷マクロダウンロード")), "N39");

  QAction* stats = ui::Named(menuBar()->addAction(QStringLiteral("発注統計")), "N106");
  QMenu* sort = ui::Named(menuBar()->addMenu(QStringLiteral("ソート")), "N107");
  const char16_t* const sorts[] = {u"発注番号順・昇順", u"　　　・降順",         u"書店順",     u"発注年月日順・昇順",
                                   u"　　　　・降順",   u"受入年月日順・昇順", u"　　　　・降順", u"旧発注番号順"};
  for (int s = 0; s < 8; ++s) {
    Sort[s] = Item(sort, QString::fromUtf16(sorts[s]), true);
    Sort[s]->setObjectName(QStringLiteral("Sort%1").arg(s + 1));
    connect(Sort[s], &QAction::triggered, this, [this, s] { N23Click(s); });
  }
  Sort[0]->setChecked(true);
  QMenu* order = ui::Named(menuBar()->addMenu(QStringLiteral("発注処理")), "N108");
  N19 = Item(order, QStringLiteral("未発注を一括発注する"));
  N20 = Item(order, QStringLiteral("個別に指定して発注する"));
  QMenu* receive = ui::Named(menuBar()->addMenu(QStringLiteral("受入処理")), "N109");
  N35 = Item(receive, QStringLiteral("現在の選択データを受入"));
  N35->setStatusTip(QStringLiteral("現在選択中の発注データのみを「受入登録」します。"));
  N35->setEnabled(false);
  N36 = Item(receive, QStringLiteral("データを選択して受入"));
  N36->setStatusTip(QStringLiteral("複数の発注データを指定して、一括して「受入登録」します。"));

  QMenu* help = ui::Named(menuBar()->addMenu(QStringLiteral("ヘルプ")), "Mhelp");
  QAction* macroNew = ui::Named(new QAction(QStringLiteral("印刷マクロの最新版をダウンロード"), this), "N39help");
  QAction* history = ui::Named(new QAction(QStringLiteral("このメニューの更新情報"), this), "N55");
  frame_->AddHelpItems(help, {macroNew, history});

  connect(N52, &QAction::triggered, this, &TMainForm::N52Click);
  connect(N53, &QAction::triggered, this, &TMainForm::N53Click);
  connect(N54, &QAction::triggered, this, &TMainForm::N54Click);
  connect(N40, &QAction::triggered, this, [this] { CodeTableClick(1); });
  connect(N41, &QAction::triggered, this, [this] { CodeTableClick(3); });
  connect(N42, &QAction::triggered, this, [this] { CodeTableClick(8); });
  connect(closeItem, &QAction::triggered, this, &TMainForm::N2Click);
  connect(N44, &QAction::triggered, this, &TMainForm::N44Click);
  connect(N45, &QAction::triggered, this, &TMainForm::N45Click);
  for (int k = 0; k < 4; ++k) connect(KN[k], &QAction::triggered, this, [this, k] { KNClick(k); });
  connect(N48, &QAction::triggered, this, &TMainForm::N48Click);
  connect(N10, &QAction::triggered, this, &TMainForm::N10Click);
  connect(N17, &QAction::triggered, this, &TMainForm::N17Click);
  connect(macro, &QAction::triggered, this, &TMainForm::N39Click);
  connect(macroNew, &QAction::triggered, this, &TMainForm::N39Click);
  connect(stats, &QAction::triggered, this, &TMainForm::N34Click);
  connect(N19, &QAction::triggered, this, &TMainForm::N19Click);
  connect(N20, &QAction::triggered, this, &TMainForm::N20Click);
  connect(N35, &QAction::triggered, this, &TMainForm::BukeireallClick);
  connect(N36, &QAction::triggered, this, &TMainForm::N36Click);
  connect(history, &QAction::triggered, this, &TMainForm::N55Click);
  if (QAction* remember = frame_->rememberItem())
    connect(remember, &QAction::triggered, this, [this] { program_.rememberWindows = true; });
  connect(frame_, &frame::ProgramFrame::WindowStatesReset, this, &TMainForm::N50Click);
}

// ---- code tables and input settings ----------------------------------------------------------------------

void TMainForm::CodeTableClick(int table) {
  CHat& p = program_;
  platform::WaitHooks hooks;
  hooks.beforeWait = [this] { showMinimized(); };
  hooks.afterWait = [this] {
    showNormal();
    raise();
    activateWindow();
  };
  // A missing settings program is not reported: the list is read again as it stands.
  platform::StartProgram(QStringLiteral("lx4kobetuenv"), QString::number(table), platform::StartKind::Wait, hooks);
  auto reload = [](QComboBox* box, QStringList& list, int (*loader)(QStringList&)) {
    const QString current = box->currentText();
    loader(list);
    box->clear();
    box->addItems(list);
    box->setEditText(current);
  };
  if (table == 1) reload(CBmise, p.miseList, &LoadMiseList);
  else if (table == 3) reload(CBhimoku, p.himokuList, &LoadHimokuList);
  else if (table == 8) reload(CBsiryou, p.siryouList, &LoadSiryouList);
}

void TMainForm::ApplySettingsChecks() {
  const OrderSettings& s = program_.settings;
  N44->setChecked(!s.lookupOn);
  N45->setChecked(s.lookupOn);
  for (int k = 0; k < 4; ++k) KN[k]->setChecked(k == s.inputMode);
  Linputmode->setText(InputModeLabel(s));
}

void TMainForm::N44Click() {
  program_.settings = {false, 0};
  ApplySettingsChecks();
}

void TMainForm::N45Click() {
  program_.settings = {true, 3};
  ApplySettingsChecks();
}

void TMainForm::KNClick(int mode) {
  program_.settings = {mode == 3, mode};
  ApplySettingsChecks();
}

void TMainForm::N48Click() {
  const int rc = SaveOrderSettings(program_.session, program_.settings);
  if (rc == 0) ui::ShowMessage(this, QStringLiteral("設定を保存しました。"));
  else if (rc == -999) ui::ShowMessage(this, kLockRefusedText);
  else ui::ShowMessage(this, QStringLiteral("設定を保存できませんでした！"));
}

// ---- the order book output -------------------------------------------------------------------------------

void TMainForm::N10Click() { N10->setChecked(true); }
void TMainForm::N17Click() { N17->setChecked(true); }
void TMainForm::N32Click() {}
void TMainForm::N14Click(int kind) { WriteOrderBook(kind, OutputDestination()); }

int TMainForm::OutputDestination() const {
  if (N17->isChecked()) return 2;
  return N32->isChecked() ? 1 : 0;
}

int TMainForm::WriteOrderBook(int kind, int destination) {
  CHat& p = program_;
  HatLog(p.session, 0, 9, QStringLiteral("発注帳簿出力"), QString::number(kind) + QLatin1Char('/') + QString::number(destination));
  int orders = 0;
  const QStringList lines = OrderBookLines(p.book, kind, destination, p.schoolLabel, p.today.slashed, &orders);
  if (destination == 2) {
    ui::FileDialogOptions o;
    o.defaultExt = QStringLiteral("csv");
    o.filter = QStringLiteral("CSVファイル|*.csv|テキストファイル|*.txt|すべてのファイル|*.*");
    const ui::FileChoice c = ui::SaveFileDialog(this, o);
    if (!c.ok) {
      ui::ShowMessage(this, QStringLiteral("ファイル出力できませんでした！"));
      return -1;
    }
    if (platform::SaveTextLines(c.path, lines) != 0) {
      ui::ShowMessage(this, QStringLiteral("ファイル出力できませんでした！"));
      return -1;
    }
    ui::ShowMessage(this, c.path + QStringLiteral(" に出力しました。"));
    return 0;
  }
  if (orders == 0) return 0;  // nothing to print
  const QString path = platform::MapPath(kHatPrintDataPath);
  platform::MakeFolders(QFileInfo(path).absolutePath());
  QFile::remove(path);
  if (platform::SaveTextLines(kHatPrintDataPath, lines) != 0 || !QFileInfo::exists(path)) {
    ui::ShowMessage(this, QStringLiteral("仮ﾌｧｲﾙを作成できませんでした！ ercode=-1"));
    return 0;
  }
  ui::OpenPrintWorkbookAfterNote(this, kHatWorkbook, p.spreadsheetKind());
  return 0;
}

// ---- order sheets ----------------------------------------------------------------------------------------

int TMainForm::WriteOrderSheets(bool print, bool preview) {
  CHat& p = program_;
  HatLog(p.session, 0, 8, QStringLiteral("発注伝票出力"), print ? QStringLiteral("1") : QStringLiteral("0"));
  const QVector<SheetOutput> outputs =
      TakeSheetOutputs(DenpyouDialog->sheetList, DenpyouDialog->checks, print, preview, p.schoolLabel, p.today);
  QStringList failed;
  for (const SheetOutput& out : outputs) {
    if (!WriteSheetOutput(out)) {
      failed << out.entry;  // not written: its orders stay unordered
      continue;
    }
    if (print && ui::OpenPrintWorkbook(this, kHatWorkbook, p.spreadsheetKind()) != ui::kWorkbookOpened) {
      failed << out.entry;  // the workbook did not open: nothing was printed
      continue;
    }
    if (MarkOrdered(p.book, out.numbers, p.today.slashed) > 0) {
      MarkChanged();
      RefreshGrid();
    }
  }
  if (!failed.isEmpty())
    ui::ShowMessage(this, QStringLiteral("次の書店の発注伝票を出力できませんでした！\n") + failed.join(QLatin1Char('\n')) +
                              QStringLiteral("\nこの書店の発注データは未発注のままです。"));
  return 0;
}

void TMainForm::N19Click() {
  DenpyouDialog->BclearClick();
  sheetPick_ = false;
  if (CollectUnorderedSheetLines(program_.book, DenpyouDialog->sheetList) < 1) {
    ui::ShowMessage(this, QStringLiteral("未発注のデータはありません！"));
    return;
  }
  DenpyouDialog->FillGrid();
  DenpyouDialog->exec();
}

void TMainForm::N20Click() {
  DenpyouDialog->BclearClick();
  DenpyouDialog->sheetList.clear();
  sheetPick_ = true;
  Breturn->show();
  DenpyouDialog->show();
  ui::ShowMessage(this, QStringLiteral("発注帳簿一覧から発注するデータをクリックして選択して下さい。"));
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  show();
}

void TMainForm::BreturnClick() {
  DenpyouDialog->show();
  DenpyouDialog->raise();
}

// Called by the sheet dialog when it closes.
void TMainForm::N34Click() {
  ui::CenterOnScreen(ToukeiDialog);
  ToukeiDialog->exec();
}

// ---- help -----------------------------------------------------------------------------------------------

void TMainForm::N39Click() {
  const QString file = program_.spreadsheetKind() == 1 ? QStringLiteral("lx4fphat.ods") : QStringLiteral("lx4fphat.xls");
  platform::OpenAddress(menus::MakerFileAddress(file));
}

void TMainForm::N50Click() {
  // The frame deleted the window-state files and put the main window back; the dialogs forget theirs.
  program_.rememberWindows = false;
  DenpyouDialog->place.Reset();
  ZyuuhukuDialog->place.Reset();
  ToukeiDialog->place.Reset();
}

void TMainForm::N51Click() {
  frame_->N34Click();
  program_.rememberWindows = true;
}

void TMainForm::N55Click() { Pkousinrireki->show(); }

}  // namespace lx::hat

namespace lx::hat {

void TMainForm::EndSheetPick() {
  Breturn->hide();
  sheetPick_ = false;
}

}  // namespace lx::hat
