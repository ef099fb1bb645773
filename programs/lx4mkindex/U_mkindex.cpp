/*
 * Builds the main window of the index program and turns its clicks and Enter keys into calls of
 * the rules in C_mkindex. The constructor creates and connects the controls, then FormCreate loads
 * the settings, dictionaries and last number into them. From then on the controls are the working
 * copy: the item boxes and the kanji list are read back when a rebuild or a save starts. A rebuild
 * runs in a LongJob while the window is disabled and rebuilding_ refuses to close it, whereas the
 * range delete runs directly in its click handler. FormCloseQuery does the close steps once and
 * sets restartPending for the start of the caller.
 */
#include "U_mkindex.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

#include <memory>

#include "U_zisyo.h"
#include "frame/OpLog.h"
#include "index/RebuildMark.h"
#include "windows/frame/ProgramWindow.h"
#include "frame/WindowState.h"
#include "index/IndexRangeDelete.h"
#include "store/collection/ControlRecord.h"
#include "ui/FormEvents.h"
#include "ui/LongJob.h"
#include "ui/MessageBox.h"
#include "ui/PanelDrag.h"
#include "ui/NamedControls.h"

namespace lx::mkindex {
namespace {

// A panel starts hidden and takes no room in the layout until it is shown, the four of the column
// by ShowInColumn and Ptankanzi by the end of a rebuild.
QFrame* Panel(QWidget* parent) {
  auto* p = new QFrame(parent);
  p->setFrameShape(QFrame::Panel);
  p->setFrameShadow(QFrame::Raised);
  p->hide();
  return p;
}

QPushButton* Link(const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setFlat(true);
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

}  // namespace

// The order matters: the controls come first, then frame_, whose slots the help menu connects to,
// then the connections, and FormCreate only when all the controls it fills exist.
TMainForm::TMainForm(CMkindex& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kMkindexCaption);
  resize(902, 637);
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* main = new QVBoxLayout(central);

  auto* about = new QLabel(QStringLiteral(
      "このメニューは、書誌データの削除や変更を繰り返すことにより生じる、不要インデックスを削除し、正しいインデックスに"
      "再構成する為のものです。蔵書数やシステムの能力により、作業が長時間に及ぶ場合があります。またこの作業は、必ず"
      "「サブ端末を停止させた状態」で、「メイン端末」から実行して下さい。"), central);
  about->setWordWrap(true);
  main->addWidget(about);
  Lhaitaexp = new QLabel(kHaitaNotice, central);
  Lhaitaexp->setStyleSheet(QStringLiteral("color: red"));
  Lhaitaexp->hide();
  main->addWidget(Lhaitaexp);

  auto* range = new QGridLayout;
  Estnum = new QLineEdit(QStringLiteral("1"), central);
  Eednum = new QLineEdit(central);
  Llastznum = new QLabel(QStringLiteral("0"), central);
  range->addWidget(new QLabel(QStringLiteral("開始番号："), central), 0, 0);
  range->addWidget(Estnum, 0, 1);
  range->addWidget(new QLabel(QStringLiteral("終了番号："), central), 0, 2);
  range->addWidget(Eednum, 0, 3);
  range->addWidget(new QLabel(QStringLiteral("登録最終番号："), central), 0, 4);
  range->addWidget(Llastznum, 0, 5);
  range->addWidget(new QLabel(QStringLiteral("＜再構築開始＞ボタンを有効にするにはエンターキーを押して下さい。"), central),
                   1, 0, 1, 6);
  main->addLayout(range);

  CBinitial = new QCheckBox(QStringLiteral("現在の書誌インデックスを初期化する"), central);
  CBinitial->setChecked(true);
  CBselect = new QCheckBox(QStringLiteral("インデックス作成範囲を指定する"), central);
  CBtankanzi = new QCheckBox(QStringLiteral("単漢字のインデックスを作成する"), central);
  CBtankanzi->setChecked(true);
  CBshutdown = new QCheckBox(QStringLiteral("終了後コンピュータをシャットダウンする"), central);
  CBnoMSG = new QCheckBox(QStringLiteral("作成情報の表示を抑制する"), central);
  const QStringList notes = {
      QStringLiteral("再構築の場合は必ずチェックを付けて下さい。現在のインデックスに追加する場合は、チェックを外します。"),
      QStringLiteral("指定しない場合は、標準設定（書名・書名ヨミ・シリーズ・シリーズヨミ・著者・著者ヨミ・件名・件名ヨミ・"
                     "分類番号・ISBNJAN・全国書誌番号・内容詳細）でインデックスを作成します。"),
      QString(),
      QStringLiteral("Windowsのバージョンやコンピュータの設定によっては、シャットダウンできない場合があります。"),
      QStringLiteral("登録番号以外の作成中資料のタイトルやインデックスなどの情報を表示せずに作業を行います。"
                     "（若干作業時間が短くなります。）")};
  const QList<QCheckBox*> boxes = {CBinitial, CBselect, CBtankanzi, CBshutdown, CBnoMSG};
  // The two lists run in parallel: notes[i] belongs to boxes[i], and an empty note gets no label.
  // A box added to one list needs an entry at the same place in the other.
  for (qsizetype i = 0; i < boxes.size(); ++i) {
    main->addWidget(boxes[i]);
    if (!notes[i].isEmpty()) {
      auto* n = new QLabel(notes[i], central);
      n->setWordWrap(true);
      main->addWidget(n);
    }
  }
  Ledittankanji = new QLabel(QStringLiteral("<a href=\"#\">単漢字辞書を編集</a>"), central);
  main->addWidget(Ledittankanji);

  auto* buttons = new QHBoxLayout;
  Bstart = new QPushButton(QStringLiteral("再構築開始"), central);
  // Stays disabled until Enter has confirmed a number above 0 in both range fields, or until
  // CBinitial or CBshutdown is clicked.
  Bstart->setEnabled(false);
  Bkobetu = new QPushButton(QStringLiteral("個別に消去"), central);
  BBclose = new QPushButton(QStringLiteral("メニューの終了"), central);
  Lidhttp = new QLabel(QStringLiteral("◆"), central);
  for (QWidget* w : {static_cast<QWidget*>(Bstart), static_cast<QWidget*>(Bkobetu), static_cast<QWidget*>(BBclose),
                     static_cast<QWidget*>(Lidhttp)})
    buttons->addWidget(w);
  main->addLayout(buttons);

  // Run panel.
  Prun = Panel(central);
  auto* run = new QGridLayout(Prun);
  Ltaskmsg = new QLabel(Prun);
  Lcznum = new QLabel(QStringLiteral("--"), Prun);
  Lindexnum = new QLabel(QStringLiteral("--"), Prun);
  Lsyoricount = new QLabel(QStringLiteral("--"), Prun);
  Lerrmsg = new QLabel(QStringLiteral("ここに処理情報を表示します。"), Prun);
  CBlog = new QComboBox(Prun);
  Ltpclose = Link(QStringLiteral("このパネルを閉じる"), Prun);
  run->addWidget(Ltaskmsg, 0, 0, 1, 4);
  run->addWidget(new QLabel(QStringLiteral("登録番号："), Prun), 1, 0);
  run->addWidget(Lcznum, 1, 1);
  run->addWidget(new QLabel(QStringLiteral("インデックス数:"), Prun), 2, 0);
  run->addWidget(Lindexnum, 2, 1);
  run->addWidget(new QLabel(QStringLiteral("処理資料数:"), Prun), 3, 0);
  run->addWidget(Lsyoricount, 3, 1);
  run->addWidget(Lerrmsg, 4, 0, 1, 4);
  run->addWidget(new QLabel(QStringLiteral("結果ログ："), Prun), 5, 0);
  run->addWidget(CBlog, 5, 1, 1, 3);
  // A child of Prun, not of the column: it can be seen only while the run panel is open, and
  // ShowInColumn does not deal with it.
  Ptankanzi = Panel(Prun);
  auto* tan = new QHBoxLayout(Ptankanzi);
  CBoutTAN = new QComboBox(Ptankanzi);
  Btankan = new QPushButton(QStringLiteral("編集"), Ptankanzi);
  Btankan->setToolTip(QStringLiteral("単漢字辞書を編集します。"));
  tan->addWidget(new QLabel(QStringLiteral("不採用単漢字："), Ptankanzi));
  tan->addWidget(CBoutTAN);
  tan->addWidget(Btankan);
  run->addWidget(Ptankanzi, 6, 0, 1, 4);
  run->addWidget(Ltpclose, 7, 3);
  main->addWidget(Prun);

  // Range-delete panel.
  Pkobetu = Panel(central);
  auto* kob = new QGridLayout(Pkobetu);
  EstDnum = new QLineEdit(Pkobetu);
  EedDnum = new QLineEdit(Pkobetu);
  Lkobetumsg = new QLabel(QStringLiteral("実行中のタスク名を表示"), Pkobetu);
  Lkobetuznum = new QLabel(QStringLiteral("0"), Pkobetu);
  Lkobetuinum = new QLabel(QStringLiteral("0"), Pkobetu);
  Bkobetuok = new QPushButton(QStringLiteral("削除実行"), Pkobetu);
  // Enabled by Enter in the two number fields of this panel, which keep their confirmed values
  // apart from those of the rebuild range.
  Bkobetuok->setEnabled(false);
  Bkobetucan = new QPushButton(QStringLiteral("中止"), Pkobetu);
  Label109 = Link(QStringLiteral("このパネルを閉じる"), Pkobetu);
  kob->addWidget(new QLabel(QStringLiteral("指定範囲の登録番号のインデックスを削除します。"), Pkobetu), 0, 0, 1, 4);
  kob->addWidget(new QLabel(QStringLiteral("作業を開始すると、途中で中断することはできません。"), Pkobetu), 1, 0, 1, 4);
  kob->addWidget(new QLabel(QStringLiteral("開始番号："), Pkobetu), 2, 0);
  kob->addWidget(EstDnum, 2, 1);
  kob->addWidget(new QLabel(QStringLiteral("エンター"), Pkobetu), 2, 2);
  kob->addWidget(new QLabel(QStringLiteral("終了番号："), Pkobetu), 3, 0);
  kob->addWidget(EedDnum, 3, 1);
  kob->addWidget(new QLabel(QStringLiteral("エンター"), Pkobetu), 3, 2);
  kob->addWidget(Lkobetumsg, 4, 0, 1, 4);
  kob->addWidget(new QLabel(QStringLiteral("登録番号："), Pkobetu), 5, 0);
  kob->addWidget(Lkobetuznum, 5, 1);
  kob->addWidget(new QLabel(QStringLiteral("削除インデックス数:"), Pkobetu), 6, 0);
  kob->addWidget(Lkobetuinum, 6, 1);
  kob->addWidget(Bkobetuok, 7, 0);
  kob->addWidget(Bkobetucan, 7, 1);
  kob->addWidget(Label109, 7, 3);
  main->addWidget(Pkobetu);

  // Item panel.
  Pselect = Panel(central);
  Pselect->setToolTip(QStringLiteral("インデックスを作成する書誌項目にチェックを付けて下さい。"));
  auto* sel = new QGridLayout(Pselect);
  for (int code = 0; code < index::kBuildItemCount; ++code) {
    // The standard items are the codes from 0 up to and including kItemContents; they get the star
    // and start checked. FormCreate later replaces the checks with the loaded settings.
    const bool standard = code <= index::kItemContents;
    auto* box = new QCheckBox(index::BuildItemCaption(code) + (standard ? QStringLiteral(" *") : QString()), Pselect);
    box->setObjectName(index::BuildItemBoxName(code));
    box->setChecked(standard);
    // The place in items is the item code, which ItemSwitches and SetItemSwitches rely on when
    // they copy by index.
    items[static_cast<size_t>(code)] = box;
    // Fills the grid column by column with four boxes each: code 6 goes to row 2, column 1. The
    // notes and buttons therefore start at row 4, and a fifth row of boxes would run into them.
    sel->addWidget(box, code % 4, code / 4);
  }
  auto* itemNotes = new QHBoxLayout;
  itemNotes->addWidget(new QLabel(QStringLiteral("*が付いた項目は標準設定です。"), Pselect));
  itemNotes->addWidget(new QLabel(QStringLiteral("インデックスを詳細にとると、検索対象は広がりますが、ゴミデータも多くなります。"), Pselect));
  itemNotes->addStretch();
  sel->addLayout(itemNotes, 4, 0, 1, 5);
  Bsetdef = new QPushButton(QStringLiteral("標準設定に戻す"), Pselect);
  Bsaveindexset = new QPushButton(QStringLiteral("設定保存"), Pselect);
  Bsaveindexset->setObjectName(QStringLiteral("Bsaveindexset"));
  Lclose = Link(QStringLiteral("非表示"), Pselect);
  Lclose->setToolTip(QStringLiteral("このパネルを非標示にします。変更したチェック項目は有効です。"));
  sel->addWidget(Bsetdef, 5, 0);
  sel->addWidget(Bsaveindexset, 5, 1);
  sel->addWidget(Lclose, 5, 4);
  // In the column of panels below the buttons, in five columns of boxes: low enough to keep the window on the
  // screen, as it replaces the other panels of the column.
  main->addWidget(Pselect);

  // Single-kanji panel.
  Ptankanji = Panel(central);
  auto* tk = new QGridLayout(Ptankanji);
  LBchtankanzi = new QListWidget(Ptankanji);
  LBchtankanzi->setToolTip(QStringLiteral("不要な漢字は、クリックして削除して下さい。"));
  BdelTankanji = new QPushButton(QStringLiteral("選択した漢字を削除"), Ptankanji);
  // Enabled by a click on a list entry and disabled again after each deletion, so every deletion
  // needs a new choice.
  BdelTankanji->setEnabled(false);
  Etankanji = new QLineEdit(Ptankanji);
  Etankanji->setToolTip(QStringLiteral("一覧に追加する単漢字を入力して下さい。辞書の更新はまだです。"));
  BsaveTankanji = new QPushButton(QStringLiteral("重複を除去して登録"), Ptankanji);
  BsaveTankanji->setToolTip(QStringLiteral("表示中の単漢字一覧を、新しい単漢字辞書として保存します。"));
  BsaveTankanji->setEnabled(false);
  LclosePtankan = Link(QStringLiteral("このパネルを閉じる"), Ptankanji);
  tk->addWidget(new QLabel(QStringLiteral("単漢字辞書の編集"), Ptankanji), 0, 0, 1, 2);
  tk->addWidget(new QLabel(QStringLiteral("登録漢字一覧"), Ptankanji), 1, 0);
  tk->addWidget(LBchtankanzi, 2, 0, 4, 1);
  tk->addWidget(BdelTankanji, 2, 1);
  tk->addWidget(Etankanji, 3, 1);
  tk->addWidget(BsaveTankanji, 4, 1);
  tk->addWidget(new QLabel(QStringLiteral("変更した一覧を登録しないでこのパネルを閉じると、辞書の変更は，今回の作業のみに"
                                          "有効となります。"), Ptankanji), 6, 0, 1, 2);
  tk->addWidget(LclosePtankan, 7, 1);
  main->addWidget(Ptankanji);
  main->addStretch();
  new ui::PanelDrag(Pselect);
  new ui::PanelDrag(Pkobetu);

  // Menus.
  QMenu* N1 = ui::Named(menuBar()->addMenu(QStringLiteral("メニュー")), "N1");
  connect(ui::Named(N1->addAction(QStringLiteral("インデックス設定")), "N8"), &QAction::triggered, this, &TMainForm::N8Click);
  connect(ui::Named(N1->addAction(QStringLiteral("･インデックス構築辞書の編集")), "N5"), &QAction::triggered, this, &TMainForm::N5Click);
  connect(ui::Named(N1->addAction(QStringLiteral("･未採用単漢字の編集")), "N9"), &QAction::triggered, this, &TMainForm::N9Click);
  QMenu* Web2 = ui::Named(N1->addMenu(QStringLiteral("Web運用インデックス")), "Web2");
  QAction* N3 = ui::Named(Web2->addAction(QStringLiteral("利用しない")), "N3");
  N3->setCheckable(true);
  N3->setChecked(true);
  ui::Named(Web2->addAction(QStringLiteral("利用する")), "N101")->setCheckable(true);
  // With the submenu disabled, neither of its two entries can be chosen; they have no handler
  // connected.
  Web2->setEnabled(false);
  connect(ui::Named(N1->addAction(QStringLiteral("このメニューを終了する")), "N2"), &QAction::triggered, this, &QWidget::close);

  frame_ = new frame::ProgramFrame(this, program_.session, MkindexProgramInfo());
  frame_->AttachLabels(nullptr, nullptr, Lidhttp);
  QMenu* N6 = ui::Named(menuBar()->addMenu(QStringLiteral("ヘルプ")), "N6");
  connect(ui::Named(N6->addAction(QStringLiteral("Webマニュアルを見る")), "Web1"), &QAction::triggered, frame_, &frame::ProgramFrame::Web1Click);
  QMenu* N10 = ui::Named(N6->addMenu(QStringLiteral("起動時のウィンドウ表示")), "N10");
  connect(ui::Named(N10->addAction(QStringLiteral("オリジナルに戻す")), "N11"), &QAction::triggered, this, &TMainForm::N11Click);
  N12 = N10->addAction(QStringLiteral("終了時の状態を保存"));
  N12->setCheckable(true);
  connect(N12, &QAction::triggered, this, &TMainForm::N12Click);
  connect(ui::Named(N6->addAction(QStringLiteral("このメニューの最新版をダウンロード")), "N29"), &QAction::triggered, frame_,
          &frame::ProgramFrame::N29Click);
  connect(ui::Named(N6->addAction(QStringLiteral("バージョン情報")), "N7"), &QAction::triggered, frame_, &frame::ProgramFrame::N7Click);
  statusBar()->showMessage(QString());

  // returnPressed comes only with Enter, so a number that was typed but not confirmed does not
  // enable the start button.
  connect(Estnum, &QLineEdit::returnPressed, this, &TMainForm::EstnumKeyPress);
  connect(Eednum, &QLineEdit::returnPressed, this, &TMainForm::EednumKeyPress);
  connect(CBinitial, &QCheckBox::clicked, this, &TMainForm::CBinitialClick);
  connect(CBshutdown, &QCheckBox::clicked, this, &TMainForm::CBshutdownClick);
  connect(CBselect, &QCheckBox::clicked, this, &TMainForm::CBselectClick);
  connect(CBtankanzi, &QCheckBox::clicked, this, &TMainForm::CBselectClick);
  connect(Bstart, &QPushButton::clicked, this, &TMainForm::BstartClick);
  connect(Ltpclose, &QPushButton::clicked, this, &TMainForm::LtpcloseClick);
  connect(Bkobetu, &QPushButton::clicked, this, &TMainForm::BkobetuClick);
  connect(EstDnum, &QLineEdit::returnPressed, this, &TMainForm::EstDnumKeyPress);
  connect(EedDnum, &QLineEdit::returnPressed, this, &TMainForm::EedDnumKeyPress);
  connect(Bkobetuok, &QPushButton::clicked, this, &TMainForm::BkobetuokClick);
  connect(Bkobetucan, &QPushButton::clicked, this, &TMainForm::BkobetucanClick);
  connect(Label109, &QPushButton::clicked, this, &TMainForm::BkobetucanClick);
  connect(Bsetdef, &QPushButton::clicked, this, &TMainForm::SetStandardIndexItems);
  connect(Bsaveindexset, &QPushButton::clicked, this, &TMainForm::BsaveindexsetClick);
  connect(Lclose, &QPushButton::clicked, this, &TMainForm::LcloseClick);
  connect(Ledittankanji, &QLabel::linkActivated, this, &TMainForm::LedittankanjiClick);
  // The close link of the panel shares the handler of the edit link, which hides the panel when it
  // is visible and shows it otherwise.
  connect(LclosePtankan, &QPushButton::clicked, this, &TMainForm::LedittankanjiClick);
  connect(LBchtankanzi, &QListWidget::itemClicked, this, &TMainForm::LBchtankanziClick);
  connect(BdelTankanji, &QPushButton::clicked, this, &TMainForm::BdelTankanjiClick);
  connect(Etankanji, &QLineEdit::returnPressed, this, &TMainForm::EtankanjiKeyPress);
  connect(BsaveTankanji, &QPushButton::clicked, this, &TMainForm::BsaveTankanjiClick);
  connect(Btankan, &QPushButton::clicked, this, &TMainForm::BtankanClick);
  connect(BBclose, &QPushButton::clicked, this, &QWidget::close);

  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  // The result decides whether the window may close; the close button and the menu entry both go
  // through QWidget::close and so reach this question too.
  events->closeQuery = [this] { return FormCloseQuery(); };
  FormCreate();
  ZisyoDialog = new TZisyoDialog(program_, this);
  // Comes last because the list includes ZisyoDialog and N12, so every pointer in it must be set
  // by now.
  LX_NAME_CONTROLS(Estnum, Eednum, Llastznum, CBinitial, CBselect, CBtankanzi, CBshutdown, CBnoMSG, Bstart, Bkobetu,
                   BBclose, Lhaitaexp, Lidhttp, Ledittankanji, Prun, Ltaskmsg, Lcznum, Lindexnum, Lsyoricount,
                   Lerrmsg, CBlog, Ptankanzi, CBoutTAN, Btankan, Ltpclose, Pkobetu, EstDnum, EedDnum, Lkobetumsg,
                   Lkobetuznum, Lkobetuinum, Bkobetuok, Bkobetucan, Label109, Pselect, Bsetdef, Bsaveindexset, Lclose,
                   Ptankanji, LBchtankanzi, BdelTankanji, Etankanji, BsaveTankanji, LclosePtankan, N12, ZisyoDialog);
}

void TMainForm::FormCreate() {
  CMkindex& p = program_;
  Lsyspath = p.startFolder;
  QString created;
  index::ReadTanmatuMainDefaults(p.session, created);
  if (!created.isEmpty()) ui::ShowMessage(this, created);
  // On false the rest is skipped and started_ is not set, so FormCloseQuery lets the window go
  // without the close steps and without asking for the caller's restart.
  if (!frame_->FormCreate()) return;
  started_ = true;
  Lhaitaexp->setVisible(p.session.lockMode > 0);
  store::EbaseRecord ebase;
  // An unreadable control record counts as 0. The end field then shows "0", which CheckRange
  // answers with BadEnd, so no rebuild can start until a number is entered.
  p.lastMaterialNumber = store::ReadEbase(ebase) == 0 ? ebase.lastMaterialNumber : 0;
  Llastznum->setText(QString::number(p.lastMaterialNumber));
  index::LoadIndexDictionaries(p.dictionaries);
  FillTankanjiList(p.dictionaries.tankanzi);
  // savedItems_ receives the switches as read from the file; BsaveindexsetClick later compares
  // against them to find what the panel has changed.
  SetItemSwitches(LoadItemSwitches(&savedItems_));
  Eednum->setText(Llastznum->text());
  p.rememberWindow = frame_->mainWindowState().remember;
  N12->setChecked(p.rememberWindow);
  QString range;
  // The mark that RunRebuild sets at its start is still there when a rebuild was cut off. The
  // range it covered goes to the log, and the person is told once the window's data has been
  // loaded.
  if (index::RebuildLeftUnfinished(&range)) {
    frame::AppendOpLog(p.session, 1, frame::EventCode(408, 19), QStringLiteral("インデックス作成未完了"), range);
    ui::ShowMessage(this, index::kRebuildUnfinishedText);
  }
}

void TMainForm::FormActivate() {
  // The saved bounds are applied once, at the first activation (ProgramFrame): applied again at each, they put
  // back a window the person has moved since, or, when only the dictionary dialog's state was saved, the
  // place it had before it was shown.
  frame_->FormActivate();
  // Each range field takes the focus with its text selected, so that a number typed replaces the one it holds.
  Estnum->setFocus();
  Estnum->selectAll();
}

bool TMainForm::FormCloseQuery() {
  // A rebuild is using program_ and the window from another thread, so the close is refused until
  // the job's end handler has cleared the flag.
  if (rebuilding_) return false;
  if (!started_) return true;
  // Cleared before the steps run, so a second close request returns at the check above and neither
  // saves the window state nor calls frame_->FormClose again.
  started_ = false;
  if (program_.rememberWindow) {
    const QRect g = geometry();
    // The bounds go in as width, height, x, y, not in the order of QRect. geometry() leaves out
    // the window's title bar and border.
    frame::SaveWindowState(frame_->mainWindowState(), {g.width(), g.height(), g.x(), g.y()}, true);
  }
  frame_->FormClose();
  // The caller is not started here, since the message loop is still running; the flag leaves that
  // for after its end.
  program_.restartPending = true;
  return true;
}

// Enter stores the number, enables the buttons once both fields hold a confirmed number above 0,
// and moves on to the other field. With "5" here and nothing confirmed in Eednum, only the focus
// moves. A later 0 does not disable the buttons again.
void TMainForm::EstnumKeyPress() {
  estConfirmed_ = LeadingNumberText(Estnum->text());
  if (estConfirmed_ > 0 && eedConfirmed_ > 0) {
    Bstart->setEnabled(true);
    Bkobetu->setEnabled(true);
  }
  Eednum->setFocus();
  Eednum->selectAll();
}

void TMainForm::EednumKeyPress() {
  eedConfirmed_ = LeadingNumberText(Eednum->text());
  if (estConfirmed_ > 0 && eedConfirmed_ > 0) {
    Bstart->setEnabled(true);
    Bkobetu->setEnabled(true);
  }
  Estnum->setFocus();
  Estnum->selectAll();
}

// Enables the start without a confirmed range; BstartClick checks the texts of both fields itself,
// so a bad number is still caught there.
void TMainForm::CBinitialClick() { Bstart->setEnabled(true); }
void TMainForm::CBshutdownClick() { Bstart->setEnabled(true); }

// Reads the range from the texts as they are now, not from the confirmed values, as they may have
// been edited since. On a bad number the field is emptied and the start button stays disabled
// until Enter or one of the boxes enables it again.
void TMainForm::BstartClick() {
  Bstart->setEnabled(false);
  RebuildRequest r;
  switch (CheckRange(Estnum->text(), Eednum->text(), &r.start, &r.end)) {
    case RangeCheck::BadStart:
      Estnum->clear();
      Estnum->setFocus();
      return;
    case RangeCheck::BadEnd:
      Eednum->clear();
      Eednum->setFocus();
      return;
    case RangeCheck::Swapped:
      // The exchanged numbers go back into the fields first, because startText and endText are
      // read from them below and end up in the summary.
      Estnum->setText(QString::number(r.start));
      Eednum->setText(QString::number(r.end));
      break;
    case RangeCheck::Ok: break;
  }
  r.startText = Estnum->text();
  r.endText = Eednum->text();
  r.initial = CBinitial->isChecked();
  r.select = CBselect->isChecked();
  r.singleKanji = CBtankanzi->isChecked();
  r.quiet = CBnoMSG->isChecked();
  r.shutdown = CBshutdown->isChecked();
  r.items = ItemSwitches();
  // Takes the list as shown, saved or not, so unsaved changes count for this run. It must be set
  // before the job starts, as the rebuild reads dictionaries from its own thread.
  program_.dictionaries.tankanzi = TankanjiList();
  ShowInColumn(Prun);
  // Every way out from here has to enable the window again; the job's end handler does it.
  setEnabled(false);
  // The rebuild goes off the window's thread: the window, disabled, paints its run panel as the counts move,
  // and is not closed before the rebuild ends (ui/LongJob.h).
  struct Run {
    RebuildRequest request;
    RebuildView view;
    RebuildResult result;
  };
  // Shared by both lambdas given to job.Run, so the request, view and result outlive this method.
  // The view reference below points into this object and not to a local.
  auto run = std::make_shared<Run>();
  run->request = r;
  RebuildView& view = run->view;
  // Start values for the summary: when no counts are reported, RunRebuild writes these texts, so
  // they have to match what the labels show.
  view.indexCountText = Lindexnum->text();
  view.processedText = Lsyoricount->text();
  Ltaskmsg->setText(r.initial ? QStringLiteral("インデックスを初期化中です・・・") : QStringLiteral("インデックスを作成中です・・・"));
  ui::LongJob& job = ui::LongJob::Of(this);
  // The callbacks run on the rebuild's thread, where Qt widgets must not be touched. Each one
  // captures its values by copy and leaves the setText to the function given to Show. The folder
  // and title callbacks pass the same number, 1, as both write to Lerrmsg.
  view.task = [this, &job](const QString& t) { job.Show(0, [this, t] { Ltaskmsg->setText(t); }); };
  view.progress.folder = [this, &job](const QString& f) { job.Show(1, [this, f] { Lerrmsg->setText(f); }); };
  view.progress.number = [this, &job](int n) { job.Show(2, [this, n] { Lcznum->setText(QString::number(n)); }); };
  view.progress.title = [this, &job](const QString& t) { job.Show(1, [this, t] { Lerrmsg->setText(t); }); };
  view.progress.counts = [this, &job](qint64 indexCount, int processed) {
    job.Show(3, [this, indexCount, processed] {
      Lindexnum->setText(QString::number(indexCount));
      Lsyoricount->setText(QString::number(processed));
    });
  };
  // Set before Run, so that there is no moment in which the job is going and a close request would
  // be accepted.
  rebuilding_ = true;
  job.Run([this, run](ui::LongJob&) { run->result = RunRebuild(program_, run->request, run->view); },
          [this, run] {
            rebuilding_ = false;
            setEnabled(true);
            // The lists in program_ belong to the whole run of the program, so the boxes are
            // emptied and filled anew; adding to them would show earlier lines twice.
            CBlog->clear();
            CBlog->addItems(program_.errorLog);
            Ptankanzi->setVisible(run->result.unadoptedShown);
            CBoutTAN->clear();
            CBoutTAN->addItems(program_.unadopted);
            Lmsg = run->result.shutdownMessage;
          });
}

void TMainForm::LtpcloseClick() { Prun->hide(); }

void TMainForm::BkobetuClick() {
  ui::ShowMessage(this, QStringLiteral("インデックスを個別に削除すると、\nインデックスデータが不連続に分断されます。\n"
                                       "削除対象が多い場合は、\n「インデックスの再構築」をお勧めします。"));
  // The rebuild start is taken back while this panel is in use; Enter in a range field or a click
  // on CBinitial or CBshutdown enables it again.
  Bstart->setEnabled(false);
  ShowInColumn(Pkobetu);
  EstDnum->setFocus();
}

// Works like EstnumKeyPress for the range to delete: both numbers must have been confirmed above 0
// before the delete button is enabled.
void TMainForm::EstDnumKeyPress() {
  estDConfirmed_ = LeadingNumberText(EstDnum->text());
  if (estDConfirmed_ > 0 && eedDConfirmed_ > 0) Bkobetuok->setEnabled(true);
  EedDnum->setFocus();
}

void TMainForm::EedDnumKeyPress() {
  eedDConfirmed_ = LeadingNumberText(EedDnum->text());
  if (estDConfirmed_ > 0 && eedDConfirmed_ > 0) Bkobetuok->setEnabled(true);
  EstDnum->setFocus();
}

// Deletes on the window's own thread, so the window handles no input until DeleteIndexRange
// returns. The button is disabled first, and it takes another Enter in one of the fields to start
// a second delete.
void TMainForm::BkobetuokClick() {
  Bkobetuok->setEnabled(false);
  int start = 0, end = 0;
  switch (CheckRange(EstDnum->text(), EedDnum->text(), &start, &end)) {
    case RangeCheck::BadStart:
      EstDnum->clear();
      EstDnum->setFocus();
      return;
    case RangeCheck::BadEnd:
      EedDnum->clear();
      EedDnum->setFocus();
      return;
    case RangeCheck::Swapped:
      EstDnum->setText(QString::number(start));
      EedDnum->setText(QString::number(end));
      break;
    case RangeCheck::Ok: break;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  index::RangeDeleteProgress progress;
  progress.folder = [this](const QString& f) {
    Lkobetumsg->setText(f);
    // setText alone would wait for the event loop, which does not run during the delete; repaint
    // draws the label at once.
    Lkobetumsg->repaint();
  };
  progress.removed = [this](int number, int count) {
    Lkobetuznum->setText(QString::number(number));
    Lkobetuinum->setText(QString::number(count));
  };
  int removed = 0;
  const int rc = index::DeleteIndexRange(program_.session, start, end, progress, &removed);
  // The final count replaces the last one reported, and is shown on failure too, as entries may
  // have been removed before the error.
  Lkobetuinum->setText(QString::number(removed));
  // Override cursors are stacked, so the one set above has to be taken off on both ways out, and
  // before the message box opens.
  QApplication::restoreOverrideCursor();
  if (rc < 0) {
    ui::ShowMessage(this, QStringLiteral("インデックスファイルを読み書きできませんでした！"));
    return;
  }
  Lkobetumsg->setText(QStringLiteral("インデックス個別削除を終了しました。"));
}

void TMainForm::BkobetucanClick() { Pkobetu->hide(); }

void TMainForm::N8Click() { ShowItemPanel(); }

void TMainForm::ShowItemPanel() { ShowInColumn(Pselect); }

// Keeps at most one of the four panels open in the column below the buttons. The panel asked for
// is skipped in the loop, so a call while it is already open changes nothing. A new panel of the
// column has to be added to this list.
void TMainForm::ShowInColumn(QWidget* panel) {
  for (QWidget* p : {Prun, Pkobetu, Ptankanji, Pselect})
    if (p != panel) p->hide();
  panel->show();
}

void TMainForm::CBselectClick() {
  if (CBselect->isChecked()) {
    ShowItemPanel();
  } else {
    // Dropping the selection also puts the standard boxes back, because BstartClick reads them
    // whether the panel is visible or not.
    SetStandardIndexItems();
    Pselect->hide();
  }
}

// Changes only the boxes; the settings file keeps its content until BsaveindexsetClick.
void TMainForm::SetStandardIndexItems() { SetItemSwitches(index::StandardBuildItems()); }

void TMainForm::BsaveindexsetClick() {
  // Any result but 0 counts as not saved, a lock that was not obtained (-999) as well as a failed
  // write (-1). The panel then stays open with its checks, so the save can be tried again.
  if (SaveItemSwitches(program_.session, savedItems_, ItemSwitches()) != 0) {
    ui::ShowMessage(this, QStringLiteral("インデックス設定ファイルを書き込めませんでした！"));
    return;
  }
  ui::ShowMessage(this, QStringLiteral("更新しました。"));
  Pselect->hide();
}

void TMainForm::LcloseClick() { Pselect->hide(); }

// Hiding the panel leaves the list as edited, and the next rebuild uses it even when it was never
// saved.
void TMainForm::LedittankanjiClick() {
  if (Ptankanji->isVisible()) {
    Ptankanji->hide();
    return;
  }
  ShowInColumn(Ptankanji);
  Etankanji->setFocus();
}

void TMainForm::LBchtankanziClick() { BdelTankanji->setEnabled(true); }

void TMainForm::BdelTankanjiClick() {
  // takeItem hands the entry over to the caller, so it has to be deleted here. Without a current
  // row it returns null, and the delete does nothing.
  delete LBchtankanzi->takeItem(LBchtankanzi->currentRow());
  BsaveTankanji->setEnabled(true);
  BdelTankanji->setEnabled(false);
  Etankanji->clear();
  Etankanji->setFocus();
}

// Adds to a copy of the shown list and fills the list again from it, which keeps it sorted. A
// kanji that is already there appears twice until BsaveTankanjiClick removes duplicates. The field
// is emptied in both cases, so a refused text has to be typed anew.
void TMainForm::EtankanjiKeyPress() {
  QStringList list = TankanjiList();
  const QString text = Etankanji->text();
  if (!AddTankanji(list, text)) {
    ui::ShowMessage(this, QStringLiteral("単漢字を入力して下さい！"));
  } else {
    FillTankanjiList(list);
    // FillTankanjiList keeps the order, so the place in the list is also the row. With duplicates
    // this is the first of them.
    const qsizetype at = list.indexOf(text);
    if (at >= 0) LBchtankanzi->scrollToItem(LBchtankanzi->item(static_cast<int>(at)), QAbstractItemView::PositionAtTop);
    BsaveTankanji->setEnabled(true);
  }
  Etankanji->clear();
  Etankanji->setFocus();
}

void TMainForm::BsaveTankanjiClick() {
  QStringList list = TankanjiList();
  const int rc = SaveTankanjiList(list);
  // Filled again before the result is looked at, so the sorted list without duplicates is shown
  // even after a failed write. The save button is disabled only on success and so stays ready for
  // another try.
  FillTankanjiList(list);
  if (rc != 0) {
    ui::ShowMessage(this, QStringLiteral("単漢字辞書を書き込めませんでした！"));
    return;
  }
  ui::ShowMessage(this, QStringLiteral("単漢字辞書を更新しました。"));
  BsaveTankanji->setEnabled(false);
}

// Goes back to the start folder first, then stops with a message if the unadopted-kanji file is
// needed and missing. The call is logged before the program is started, so a log entry does not
// prove that the start succeeded.
void TMainForm::StartDictionary(const QString& argument, int serial, bool needsUnadoptedFile) {
  QDir::setCurrent(program_.startFolder);
  if (needsUnadoptedFile && !UnadoptedKanjiFileExists(program_)) {
    ui::ShowMessage(this, QStringLiteral("未採用単漢字ファイルが見つかりません！"));
    return;
  }
  frame::AppendOpLog(program_.session, 0, frame::EventCode(408, serial), QStringLiteral("辞書編集コール"), QString());
  program_.startProgram(QStringLiteral("lx4dictionary.exe"), argument, platform::StartKind::Wait);
}

void TMainForm::N5Click() { StartDictionary(QString(), 18, false); }
// This and N9Click make the same call and differ only in the event number that is logged.
void TMainForm::BtankanClick() { StartDictionary(QStringLiteral("9"), 19, true); }
void TMainForm::N9Click() { StartDictionary(QStringLiteral("9"), 20, true); }

void TMainForm::N11Click() {
  frame_->N33Click();
  // Without this, FormCloseQuery would save the window state again at the end and undo the reset.
  program_.rememberWindow = false;
  N12->setChecked(false);
}

void TMainForm::N12Click() {
  frame_->N34Click();
  program_.rememberWindow = true;
  // A click toggles a checkable action, so choosing the entry a second time would remove its
  // check; it is set again because remembering stays on until N11Click.
  N12->setChecked(true);
}

index::BuildItemSwitches TMainForm::ItemSwitches() const {
  index::BuildItemSwitches on{};
  for (int i = 0; i < index::kBuildItemCount; ++i) on[static_cast<size_t>(i)] = items[static_cast<size_t>(i)]->isChecked();
  return on;
}

// Needs the boxes made in the constructor. The settings, the standard button and unchecking
// CBselect all set the boxes through here.
void TMainForm::SetItemSwitches(const index::BuildItemSwitches& on) {
  for (int i = 0; i < index::kBuildItemCount; ++i) items[static_cast<size_t>(i)]->setChecked(on[static_cast<size_t>(i)]);
}

// The list widget itself is the working copy of the dictionary; adding, saving and starting a
// rebuild each read it anew through this method.
QStringList TMainForm::TankanjiList() const {
  QStringList out;
  for (int i = 0; i < LBchtankanzi->count(); ++i) out << LBchtankanzi->item(i)->text();
  return out;
}

void TMainForm::FillTankanjiList(const QStringList& list) {
  LBchtankanzi->clear();
  LBchtankanzi->addItems(list);
}

}  // namespace lx::mkindex
