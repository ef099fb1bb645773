#include "U_init.h"

#include "InitDialogs.h"
#include "U_kasi.h"
#include "U_syosi.h"

#include <QAction>
#include <QFrame>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "frame/KidouRecord.h"
#include "frame/OpLog.h"
#include "windows/frame/FloatingPanel.h"
#include "windows/frame/ProgramWindow.h"
#include "menus/Login.h"
#include "ui/ClickLabel.h"
#include "ui/FormEvents.h"
#include "ui/HistoryPanel.h"
#include "ui/LoginDialog.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/WindowChecks.h"

namespace lx::init {
namespace {

ui::ClickLabel* Entry(const QString& text, const QString& hint, QWidget* parent) {
  auto* l = new ui::ClickLabel(text, parent);
  l->setLinkStyle();
  l->setStatusTip(hint);
  return l;
}

}  // namespace

TMainForm::TMainForm(CInit& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kInitCaption);
  resize(820, 620);
  auto* central = new QWidget(this);
  auto* root = new QVBoxLayout(central);
  root->addWidget(new QLabel(QStringLiteral("※初期化は十分考えてから実行して下さい。"), central));
  root->addWidget(new QLabel(QStringLiteral("※初期化前にデータのバックアップを行うことを推奨します。"), central));
  Lnolock = new QLabel(kNoLockText, central);
  Lnolock->setStyleSheet(QStringLiteral("color: red"));
  Lnolock->hide();
  root->addWidget(Lnolock);

  Pkeikoku = new QFrame(central);
  Pkeikoku->setFrameShape(QFrame::Box);
  auto* warn = new QVBoxLayout(Pkeikoku);
  warn->addWidget(new QLabel(QStringLiteral("重要な注意"), Pkeikoku));
  warn->addWidget(new QLabel(QStringLiteral(
      "初期化の前に、まず作業を止めて、何が起きたのかを分析して下さい。\n"
      "バックアップせずに初期化すると、それまでのデータは二度と戻りません。\n"
      "今すぐ、データのバックアップを行うことをお勧めします。"), Pkeikoku));
  auto* link = ui::Named(Entry(QStringLiteral("イメージバックアップを実行"), QString(), Pkeikoku), "Limgbkup");
  warn->addWidget(link);
  auto* closeWarn = ui::Named(new QPushButton(QStringLiteral("このパネルを閉じる"), Pkeikoku), "Bclosekeikoku");
  warn->addWidget(closeWarn);

  Pdata = new QFrame(central);
  auto* map = new QGridLayout(Pdata);
  int row = 0;
  auto heading = [&](const QString& text) { map->addWidget(new QLabel(text, Pdata), row++, 0, 1, 2); };
  auto plain = [&](const QString& text, const QString& hint) {
    auto* l = new QLabel(text, Pdata);
    l->setStatusTip(hint);
    map->addWidget(l, row++, 1);
  };
  auto handOver = [&](const QString& text, int index) {
    auto* l = Entry(text, QStringLiteral("このデータは、｛") + HandOvers()[index].menuName + QStringLiteral("｝メニューで操作します。"), Pdata);
    map->addWidget(l, row++, 1);
    l->setObjectName(QStringLiteral("Lhandover%1").arg(index + 1));
    handOverLabels << l;
    connect(l, &ui::ClickLabel::clicked, this, [this, index] { HandOverClick(index); });
  };
  heading(QStringLiteral("＜蔵書の管理に関するデータ＞"));
  Lsyosi = Entry(QStringLiteral("蔵書書誌データ："), QStringLiteral("蔵書書誌データを、資料番号の範囲を指定して初期化します。"), Pdata);
  map->addWidget(Lsyosi, row++, 1);
  plain(QStringLiteral("WEB所蔵データ："), QStringLiteral("蔵書書誌データを初期化すると、全ての資料が非公開になります。"));
  Label7 = Entry(QStringLiteral("新着図書データ："), QStringLiteral("新着図書のリストを削除します。"), Pdata);
  map->addWidget(Label7, row++, 1);
  Label21 = Entry(QStringLiteral("*蔵書統計データ："), QStringLiteral("蔵書統計データは「再集計」のみ実行できます。"), Pdata);
  map->addWidget(Label21, row++, 1);
  handOver(QStringLiteral("**廃棄データ："), 0);
  heading(QStringLiteral("＜貸出の管理に関するデータ＞"));
  handOver(QStringLiteral("*利用者データ："), 3);
  handOver(QStringLiteral("*資料貸出データ："), 4);
  handOver(QStringLiteral("*利用者貸出データ"), 4);
  Lkasitoukei = Entry(QStringLiteral("貸出統計データ"), QStringLiteral("貸出統計データを初期化します。"), Pdata);
  map->addWidget(Lkasitoukei, row++, 1);
  KasiDialog = new TKasiDialog(program_, this, [this] { return frame_ && frame_->remembering(); });
  connect(Lkasitoukei, &ui::ClickLabel::clicked, this, [this] { KasiDialog->exec(); });
  heading(QStringLiteral("＜事務管理に関するデータ＞"));
  handOver(QStringLiteral("*発注帳簿："), 1);
  handOver(QStringLiteral("*発注・受入の記録データ："), 1);
  handOver(QStringLiteral("*受入統計データ："), 1);
  handOver(QStringLiteral("*年度会計処理データ："), 2);
  heading(QStringLiteral("＜環境設定に関するデータ＞"));
  handOver(QStringLiteral("**システム環境データ："), 5);
  handOver(QStringLiteral("**端末毎の環境データ："), 5);
  handOver(QStringLiteral("**書店などの個別館設定データ："), 5);
  heading(QStringLiteral("＜蔵書の検索に関するデータ＞"));
  handOver(QStringLiteral("*蔵書インデックスデータ："), 6);
  root->addWidget(Pdata, 1);
  // The warning lies over the map, covering it until it is closed.
  Pkeikoku->setParent(Pdata);
  Pkeikoku->setAutoFillBackground(true);
  Pdata->installEventFilter(this);
  root->addWidget(new QLabel(QStringLiteral("注意1： * 表示のデータは、それぞれの専用メニューで操作して下さい。"), central));
  root->addWidget(new QLabel(QStringLiteral("注意2： ** 表示のデータは、それぞれの専用メニューで更新のみ可能です。"), central));
  root->addWidget(new QLabel(QStringLiteral("作業を行うには、初期化するデータをクリックして下さい。初期化ダイアログが開きます。"), central));
  Prireki = ui::UpdateHistoryPanel(this, QString());
  Lidhttp = new QLabel(central);
  root->addWidget(Lidhttp);
  setCentralWidget(central);
  statusBar();

  QMenu* menu = ui::Named(menuBar()->addMenu(QStringLiteral("メニュー")), "N1");
  QAction* quit = ui::Named(menu->addAction(QStringLiteral("このメニューを終了する")), "N2");
  QAction* backupItem = ui::Named(menuBar()->addAction(QStringLiteral("イメージバックアップを実行")), "N101");
  Mhelp = menuBar()->addMenu(QStringLiteral("ヘルプ"));

  frame_ = new frame::ProgramFrame(this, program_.session, InitProgramInfo());
  frame_->AttachLabels(nullptr, nullptr, Lidhttp);
  auto* historyItem = ui::Named(new QAction(QStringLiteral("このメニューの更新情報"), Mhelp), "N102");
  connect(historyItem, &QAction::triggered, Prireki, &QWidget::show);
  frame_->AddHelpItems(Mhelp, {historyItem});
  SyosiDialog = new TSyosiDialog(program_, this, [this] { return frame_->remembering(); });
  connect(Lsyosi, &ui::ClickLabel::clicked, this, [this] { SyosiDialog->exec(); });
  connect(frame_, &frame::ProgramFrame::WindowStatesReset, SyosiDialog, &TSyosiDialog::ResetWindowState);
  connect(frame_, &frame::ProgramFrame::WindowStatesReset, KasiDialog, &TKasiDialog::ResetWindowState);

  connect(quit, &QAction::triggered, this, &QWidget::close);
  connect(backupItem, &QAction::triggered, this, &TMainForm::LimgbkupClick);
  connect(link, &ui::ClickLabel::clicked, this, &TMainForm::LimgbkupClick);
  connect(closeWarn, &QPushButton::clicked, Pkeikoku, &QWidget::hide);
  connect(Label7, &ui::ClickLabel::clicked, this, &TMainForm::Label7Click);
  connect(Label21, &ui::ClickLabel::clicked, this, &TMainForm::Label21Click);

  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  events->closeQuery = [this] { return FormCloseQuery(); };
  FormCreate();
  LX_NAME_CONTROLS(Pkeikoku, Pdata, Lnolock, Lidhttp, Label7, Label21, Lsyosi, Lkasitoukei, KasiDialog, SyosiDialog,
                   Mhelp, Prireki);
  // The warning lies over the map's entries by design until it is closed.
  QStringList entries;
  for (const QWidget* w : Pdata->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (w != Pkeikoku && !w->objectName().isEmpty()) entries << w->objectName();
  ui::MarkLiesOver(Pkeikoku, entries);
}

void TMainForm::FormCreate() {
  // Initialising loses data for good: the login of this menu's line first.
  const menus::ToolStart gate = menus::CheckToolStart(
      program_.session, kInitCode, false,
      ui::StartLoginAsker(this, QStringLiteral("初期化"), menus::LoginChecker(program_.session, kInitCode),
                          program_.askLogin));
  if (gate != menus::ToolStart::Passed) {
    if (gate == menus::ToolStart::LoginUnavailable) ui::ShowMessage(this, menus::kLoginFilesUnreadableText);
    closed_ = true;
    ui::TerminateApplication();
    return;
  }
  if (!frame_->FormCreate()) {
    closed_ = true;
    return;
  }
  Lnolock->setVisible(program_.session.lockMode > 0);
  started_ = true;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Pdata && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
    Pkeikoku->setGeometry(Pdata->rect());
    Pkeikoku->raise();
  }
  return QMainWindow::eventFilter(watched, event);
}

void TMainForm::FormActivate() {
  if (started_ && !closed_) frame_->FormActivate();
}

bool TMainForm::FormCloseQuery() {
  if (!closed_) {
    closed_ = true;
    frame_->FormClose();
  }
  return true;
}

void TMainForm::LimgbkupClick() {
  ui::ShowMessage(this, kBackupCautionText);
  QString listPath;
  if (!ChooseBackupList(this, listPath)) return;
  setCursor(Qt::WaitCursor);
  QString message;
  RunInitImageBackup(program_, listPath, message);
  unsetCursor();
  ui::ShowMessage(this, message);
}

void TMainForm::Label7Click() {
  if (ui::AskYesNo(this, kSintyakuCaption, kSintyakuQuestion) != ui::Answer::Yes) return;
  if (DeleteSintyakuList(program_) != 0) {
    ui::ShowMessage(this, QStringLiteral("新着データファイルを削除できませんでした！"));
    return;
  }
  ui::ShowMessage(this, kSintyakuDoneText);
}

void TMainForm::Label21Click() {
  if (ui::AskYesNo(this, QStringLiteral("再集計の確認"), kRecountQuestion) != ui::Answer::Yes) return;
  frame::AppendOpLog(program_.session, 0, frame::EventCode(kInitCode, 3), QStringLiteral("蔵書統計集計コール"), QString());
  const QString file = QStringLiteral("lx4ztksyuukei");
  const int r = program_.start ? program_.start(file, platform::StartKind::Wait)
                               : platform::StartProgram(file, QString(), platform::StartKind::Wait);
  ui::ShowMessage(this, r < 0 ? file + QStringLiteral(" を起動できませんでした！") : kRecountDoneText);
}

void TMainForm::HandOverClick(int index) {
  const HandOver h = HandOvers().value(index);
  if (ui::AskYesNo(this, QStringLiteral("メニュー呼び出しの確認"), HandOverQuestion(h)) != ui::Answer::Yes) return;
  frame::AppendOpLog(program_.session, 0, frame::EventCode(kInitCode, 999), QStringLiteral("メニュー終了"), QString());
  const int r = frame::HandOverInPlace(program_.session, kInitCode, kInitCaption, [&] {
    return program_.start ? program_.start(h.program, platform::StartKind::InPlace)
                          : platform::StartProgram(h.program, QString(), platform::StartKind::InPlace);
  });
  if (r < 0) {
    ui::ShowMessage(this, h.program + QStringLiteral(" を起動できませんでした！"));
  } else if (program_.start) {
    closed_ = true;  // a stand-in start: this program ends as the real start ends it
    close();
  }
}

}  // namespace lx::init
