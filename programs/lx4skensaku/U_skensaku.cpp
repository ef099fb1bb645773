/*
 * Runs the main search window: the constructor lays out and wires the controls, and the handlers
 * pass the typed keys to the search functions and show what comes back. Results live in
 * program_.state, with the hit lines in itiran and the search words in keyList; the list widgets
 * hold copies that have to be refilled after a change. Reading a hit line needs the sort order it
 * was written in, which Order() takes from the combo box. Options live in program_ too, and after
 * a change SyncOptionControls rewrites ticks, captions and labels from there.
 */
#include "U_skensaku.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "U_itiran.h"
#include "U_syousai.h"
#include "frame/HaitaLock.h"
#include "windows/frame/ProgramWindow.h"
#include "platform/CommaText.h"
#include "platform/Launch.h"
#include "ui/ImeMode.h"
#include "ui/NamedControls.h"
#include "ui/WindowPlace.h"
#include "search/HitRows.h"
#include "search/HitTitles.h"
#include "search/IndexSearch.h"
#include "search/SearchConditions.h"
#include "ui/FormEvents.h"
#include "ui/MessageBox.h"

namespace lx::skensaku {

// The order of the steps matters. The controls come first, then frame_, which BuildMenus needs,
// then the connections and the two dialogs, and FormCreate near the end because it fills and syncs
// nearly everything built before it.
TMainForm::TMainForm(CSkensaku& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kSkensakuCaption);
  resize(885, 541);
  auto* central = new QWidget;
  auto* top = new QHBoxLayout(central);

  // The provisional list.
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("書誌検索")));
  auto* count = new QHBoxLayout;
  count->addWidget(new QLabel(QStringLiteral("現在ヒットしている資料：")));
  count->addWidget(Lhitnum = new QLabel(QStringLiteral("0")));
  Lhitnum->setToolTip(QStringLiteral("現在のヒットデータ数です。（）付きの数字が表示される場合は、一致度制限無しの場合のヒットデータ数を示します。"));
  count->addWidget(new QLabel(QStringLiteral("件")));
  count->addWidget(CBsort = new QComboBox);
  CBsort->addItems({QStringLiteral("一致率順"), QStringLiteral("登録番号順"), QStringLiteral("タイトル順")});
  count->addWidget(Bitiran = new QPushButton(QStringLiteral("一覧の表示")));
  left->addLayout(count);
  left->addWidget(LBitiran = new QListWidget);
  LBitiran->setToolTip(QStringLiteral("仮一覧：　クリックすると、その資料の詳細を表示します。"));
  auto* scroll = new QHBoxLayout;
  scroll->addWidget(Bup = new QPushButton(QStringLiteral("▲")));
  scroll->addWidget(Bdown = new QPushButton(QStringLiteral("▼")));
  scroll->addWidget(new QLabel(QStringLiteral("最終登録番号：")));
  scroll->addWidget(Llastzn = new QLabel(QStringLiteral("0")));
  scroll->addStretch();
  scroll->addWidget(BBclose = new QPushButton(QStringLiteral("閉じる")));
  left->addLayout(scroll);
  top->addLayout(left, 1);

  // The keyword panel, the word list and the narrowing.
  auto* right = new QVBoxLayout;
  Pkey = new QFrame;
  Pkey->setObjectName(QStringLiteral("Pkey"));
  auto* pk = new QGridLayout(Pkey);
  pk->addWidget(new QLabel(QStringLiteral("基本検索モード：")), 0, 0);
  pk->addWidget(RBauto = new QRadioButton(QStringLiteral("インデックス検索")), 0, 1);
  pk->addWidget(RBzenbun = new QRadioButton(QStringLiteral("全文検索")), 0, 2);
  // Checked before toggled is connected, so RBautoClick does not run on a half-built window.
  RBauto->setChecked(true);
  pk->addWidget(new QLabel(QStringLiteral("検索キー：")), 1, 0);
  pk->addWidget(Ekeyword = ui::Named(new QLineEdit, "Ekeyword"), 1, 1, 1, 2);
  Ekeyword->setObjectName(QStringLiteral("Ekeyword"));
  Ekeyword->setToolTip(QStringLiteral("基本検索キーを入力します。　スペースや／で区切ると、キーワードを意図的に分割させることができます。"));
  pk->addWidget(Bkeywordenter = new QPushButton(QStringLiteral("エンター･検索")), 2, 1);
  pk->addWidget(Bagain = new QPushButton(QStringLiteral("再入力")), 2, 2);
  pk->addWidget(Bimemode = new QPushButton(QStringLiteral("日本語モード変更・現在はＯＮ")), 3, 1, 1, 2);
  right->addWidget(Pkey);

  // Takes the place of Pkey while searching by classification number; N40Click swaps the two, so
  // one of them is hidden at a time.
  Pbunrui = new QFrame;
  auto* pbun = new QGridLayout(Pbunrui);
  pbun->addWidget(new QLabel(QStringLiteral("資料の分類番号を指定して書誌を検索します。")), 0, 0, 1, 3);
  pbun->addWidget(new QLabel(QStringLiteral("分類番号：")), 1, 0);
  pbun->addWidget(Ebunrui = ui::Named(new QLineEdit, "Ebunrui"), 1, 1);
  Ebunrui->setToolTip(QStringLiteral("分類番号を入力します。分類番号の先頭に、Ｅ または Ｋ を付けて検索する事もできます。"));
  pbun->addWidget(Bbunruienter = new QPushButton(QStringLiteral("エンター･検索")), 1, 2);
  auto* bunClose = new QPushButton(QStringLiteral("このモードを終了"));
  bunClose->setObjectName(QStringLiteral("BBbangouclose"));
  pbun->addWidget(bunClose, 2, 2);
  Pbunrui->hide();
  right->addWidget(Pbunrui);

  // The explanation, the search words and the narrowing.
  Psiborikomi = new QFrame;
  Psiborikomi->setObjectName(QStringLiteral("Psiborikomi"));
  auto* sb = new QVBoxLayout(Psiborikomi);
  sb->setContentsMargins(0, 0, 0, 0);
  sb->addWidget(Lsetumei1 = new QLabel(QStringLiteral("検索モードの設定を変更すると、ヒットするデータ範囲を変えることができます。")));
  Lsetumei1->setObjectName(QStringLiteral("Lsetumei1"));
  Lsetumei1->setWordWrap(true);
  // The second explanation and the classification mode's share one place, as high as the longer of the two,
  // so that the window keeps its size when the one replaces the other; a long explanation wraps.
  auto* explanation = new QWidget;
  auto* el = new QStackedLayout(explanation);
  // With StackAll the layout does not hide the pages behind the current one, so N40Click chooses
  // the text by showing one label and hiding the other.
  el->setStackingMode(QStackedLayout::StackAll);
  el->addWidget(Lsetumei2 = new QLabel);
  el->addWidget(Lsetumei3 = new QLabel(
                    QStringLiteral("「分類番号検索」は、全ての資料の基本書誌の「分類番号」部分のみを検索対象にします。全検索なので時間は"
                                   "かかりますが、確実に指定した分類番号を抽出します。　この検索には、インデックスは必要ありません。")));
  Lsetumei2->setWordWrap(true);
  Lsetumei2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Lsetumei3->setWordWrap(true);
  Lsetumei3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Lsetumei3->hide();
  sb->addWidget(explanation);
  // Each explanation keeps the three lines the longest of its texts takes at the window's least width: a
  // window's least height counts no wrapped line, and a longer text would squeeze the fields below.
  for (QLabel* l : {Lsetumei1, Lsetumei2, Lsetumei3}) l->setMinimumHeight(3 * l->fontMetrics().lineSpacing());
  sb->addWidget(new QLabel(QStringLiteral("検索キーワード：")));
  sb->addWidget(LBkeylist = new QListWidget);
  LBkeylist->setObjectName(QStringLiteral("LBkeylist"));
  LBkeylist->setToolTip(QStringLiteral(
      "「検索キー」に入力した文から、自動敵に取り出した検索キーワードを表示します。不用なキーワードを除外することもできます。"));
  auto* keyButtons = new QHBoxLayout;
  keyButtons->addWidget(Bkeydel = new QPushButton(QStringLiteral("除外")));
  keyButtons->addWidget(Bsaikensaku = new QPushButton(QStringLiteral("再検索")));
  // Bkeydel waits for a selected word, and Bsaikensaku appears once a word has been removed.
  Bkeydel->setEnabled(false);
  Bsaikensaku->hide();
  sb->addLayout(keyButtons);
  auto* narrow = new QGridLayout;
  narrow->addWidget(new QLabel(QStringLiteral("絞り込み検索：")), 0, 0);
  narrow->addWidget(new QLabel(QStringLiteral("出版者：")), 1, 0);
  narrow->addWidget(EpubN = ui::Named(new QLineEdit, "EpubN"), 1, 1, 1, 2);
  narrow->addWidget(Bpubncan = new QPushButton(QStringLiteral("リセット")), 1, 3);
  narrow->addWidget(new QLabel(QStringLiteral("出版年：")), 2, 0);
  narrow->addWidget(EpubY = ui::Named(new QLineEdit, "EpubY"), 2, 1);
  ui::SetImeMode(EpubY, ui::ImeMode::Off);
  narrow->addWidget(Bpubycan = new QPushButton(QStringLiteral("リセット")), 2, 3);
  Bpubncan->setEnabled(false);
  Bpubycan->setEnabled(false);
  // Kept in years_ because BpubycanClick has to lift the group's exclusivity to clear all three
  // buttons.
  auto* years = years_ = new QButtonGroup(this);
  narrow->addWidget(RBizen = new QRadioButton(QStringLiteral("以前")), 3, 1);
  narrow->addWidget(RBitti = new QRadioButton(QStringLiteral("一致")), 3, 2);
  narrow->addWidget(RBikou = new QRadioButton(QStringLiteral("以降")), 3, 3);
  years->addButton(RBizen);
  years->addButton(RBitti);
  years->addButton(RBikou);
  RBikou->setChecked(true);
  narrow->addWidget(Bkensaku2 = new QPushButton(QStringLiteral("再検索")), 4, 3);
  Bkensaku2->setObjectName(QStringLiteral("Bkensaku2"));
  Bkensaku2->setToolTip(QStringLiteral(
      "基本検索を実行後に条件を変更した場合は絞り込み条件は反映されません。＜再検索＞ボタンをクリックして下さい。"));
  sb->addLayout(narrow);
  right->addWidget(Psiborikomi);
  right->addWidget(PBzenbun = new QProgressBar);
  PBzenbun->hide();

  Psecond = new QFrame;
  auto* ps = new QGridLayout(Psecond);
  ps->addWidget(new QLabel(QStringLiteral("現在ヒット中の資料に対して、さらに絞り込んで検索します。")), 0, 0, 1, 3);
  ps->addWidget(new QLabel(QStringLiteral("二次検索キー：")), 1, 0);
  ps->addWidget(Ekeyword2 = ui::Named(new QLineEdit, "Ekeyword2"), 1, 1, 1, 2);
  Ekeyword2->setToolTip(QStringLiteral("二次検索は、基本検索モードにかかわらず「全文検索」です。"));
  ps->addWidget(Bsecondcan = new QPushButton(QStringLiteral("中止")), 2, 1);
  ps->addWidget(Bkeywordenter2 = new QPushButton(QStringLiteral("エンター･検索")), 2, 2);
  Psecond->hide();
  right->addWidget(Psecond);

  auto* status = new QHBoxLayout;
  status->addWidget(new QLabel(QStringLiteral("最大検索数：")));
  status->addWidget(Lmaxhit = new QLabel(QStringLiteral("999")));
  status->addWidget(new QLabel(QStringLiteral("一致度制限：")));
  status->addWidget(Littido = new QLabel(QStringLiteral("100")));
  status->addWidget(new QLabel(QStringLiteral("％")));
  status->addWidget(new QLabel(QStringLiteral("検索モード：")));
  status->addWidget(Lkenmode = new QLabel);
  status->addWidget(Lhaita = new QLabel(QStringLiteral("排他有効")));
  Lhaita->setToolTip(QStringLiteral("排他処理の状態を表示します。"));
  status->addWidget(Lhaitawait = new QLabel(QStringLiteral("＊")));
  status->addWidget(Lidhttp = new QLabel(QStringLiteral("◇")));
  Lhaitawait->hide();
  right->addLayout(status);
  top->addLayout(right, 1);
  setCentralWidget(central);
  BuildDetailModePanel(right);
  BuildGestures();
  statusBar();

  frame_ = new frame::ProgramFrame(this, program_.session, SkensakuProgramInfo());
  // The read-only terminals' lock routine shows no waiting mark.
  frame_->AttachLabels(nullptr, nullptr, Lidhttp);
  BuildMenus();
  connect(frame_, &frame::ProgramFrame::WindowStatesReset, this, [this] { program_.rememberWindows = false; });

  // Enter, the search button and Bkensaku2 share one handler, so searching again after a change of
  // publisher or year is a whole new search that reads those fields afresh.
  connect(Ekeyword, &QLineEdit::returnPressed, this, &TMainForm::BkeywordenterClick);
  connect(Bkeywordenter, &QPushButton::clicked, this, &TMainForm::BkeywordenterClick);
  connect(Bkensaku2, &QPushButton::clicked, this, &TMainForm::BkeywordenterClick);
  connect(Bsaikensaku, &QPushButton::clicked, this, &TMainForm::BsaikensakuClick);
  // Clearing the list reports row -1, which disables Bkeydel without further code.
  connect(LBkeylist, &QListWidget::currentRowChanged, this, [this](int r) { Bkeydel->setEnabled(r >= 0); });
  connect(Bkeydel, &QPushButton::clicked, this, &TMainForm::BkeydelClick);
  connect(Ekeyword2, &QLineEdit::returnPressed, this, &TMainForm::Bkeywordenter2Click);
  connect(Bkeywordenter2, &QPushButton::clicked, this, &TMainForm::Bkeywordenter2Click);
  connect(Bsecondcan, &QPushButton::clicked, this, &TMainForm::BsecondcanClick);
  connect(LBitiran, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { LBitiranClick(LBitiran->row(it)); });
  // Titles are written just for the lines in view, so both scrolling and a change of the scroll
  // range, as after a resize, must fill in the newly visible ones.
  connect(LBitiran->verticalScrollBar(), &QScrollBar::valueChanged, this, &TMainForm::ShowTitlesInView);
  connect(LBitiran->verticalScrollBar(), &QScrollBar::rangeChanged, this, &TMainForm::ShowTitlesInView);
  // The activated signal comes from a user's choice and not from setCurrentIndex, so resetting the
  // box in FormCreate or BbunruienterClick starts no sort.
  connect(CBsort, &QComboBox::activated, this, &TMainForm::CBsortChange);
  connect(Bitiran, &QPushButton::clicked, this, &TMainForm::BitiranClick);
  connect(Ebunrui, &QLineEdit::returnPressed, this, &TMainForm::BbunruienterClick);
  connect(Bbunruienter, &QPushButton::clicked, this, &TMainForm::BbunruienterClick);
  // N40Click is a toggle, so the same handler that opened the classification panel closes it.
  connect(bunClose, &QPushButton::clicked, this, &TMainForm::N40Click);
  connect(Bagain, &QPushButton::clicked, this, &TMainForm::BagainClick);
  connect(Bup, &QPushButton::clicked, this, &TMainForm::BupClick);
  // textEdited reports typing but not clear(), so the reset handlers do not enable these buttons
  // again.
  connect(EpubN, &QLineEdit::textEdited, this, [this] {
    Bkensaku2->setEnabled(true);
    Bpubncan->setEnabled(true);
  });
  connect(EpubY, &QLineEdit::textEdited, this, [this] {
    Bkensaku2->setEnabled(true);
    Bpubycan->setEnabled(true);
  });
  connect(Bpubncan, &QPushButton::clicked, this, &TMainForm::BpubncanClick);
  connect(Bpubycan, &QPushButton::clicked, this, &TMainForm::BpubycanClick);
  connect(Bimemode, &QPushButton::clicked, this, &TMainForm::BimemodeClick);
  connect(Bdown, &QPushButton::clicked, this, &TMainForm::BdownClick);
  connect(BBclose, &QPushButton::clicked, this, &QWidget::close);
  // toggled fires for the button going off as well as the one going on; the test lets just the
  // newly chosen mode act.
  connect(RBauto, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RBautoClick();
  });
  connect(RBzenbun, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RBzenbunClick();
  });

  // Made before the list dialog, which is given the pointer and opens its records in this same
  // dialog.
  syousai_ = new TSyousaiDialog(program_, this);
  itiran_ = new TItiranDialog(program_, syousai_, this);

  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  events->closeQuery = [this] { return FormCloseQuery(); };
  FormCreate();
  LX_NAME_CONTROLS(Lhitnum, CBsort, Bitiran, LBitiran, Bup, Bdown, Llastzn, BBclose, RBauto, RBzenbun, Bkeywordenter,
                   Bagain, Bimemode, Pbunrui, Bbunruienter, Lsetumei2, Lsetumei3, LBkeylist, Bkeydel, Bsaikensaku,
                   Bpubncan, Bpubycan, RBizen, RBitti, RBikou, Bkensaku2, PBzenbun, Psecond, Ekeyword2, Bsecondcan,
                   Bkeywordenter2, Lmaxhit, Littido, Lkenmode, Lhaita, Lhaitawait, Lidhttp);
}

// Start-up, run at the end of the constructor. The start folder is noted first because later
// handlers return to it. started_ is set last: if the frame refuses to start, it stays false,
// FormActivate does nothing and FormCloseQuery does not call the frame's FormClose.
void TMainForm::FormCreate() {
  program_.startFolder = QDir::currentPath();
  // The search's own terminal settings first: the frame's start order puts the terminal number into the
  // launch record.
  ReadSkensakuSettings(program_);
  if (!frame_->FormCreate()) {
    // quit() has no effect before the event loop runs, and this may still be inside the
    // constructor, so the call is put off to the loop's first turn.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return;
  }
  PrepareSkensaku(program_);
  syousai_->PrepareWebHoldings();
  ActivateGestures();
  syousai_->ActivateGestures();
  itiran_->ActivateGestures();
  Lweb->setText(syousai_->webPermission() ? QStringLiteral("Web運用する") : QStringLiteral("Web運用しない"));
  if (frame_->mainWindowState().remember) program_.rememberWindows = true;
  Llastzn->setText(QString::number(program_.lastMaterialNumber));
  // A limit of 0 means none and is shown as "--"; 500 is shown as "500".
  Lmaxhit->setText(program_.options.maxHits == 0 ? QStringLiteral("--") : QString::number(program_.options.maxHits));
  Littido->setText(program_.options.threshold == 0 ? QStringLiteral("--") : QString::number(program_.options.threshold));
  SyncOptionControls();
  CBsort->setCurrentIndex(0);
  started_ = true;
}

// Sets activated_ before choosing the mode, so that a mode handler run from here may move the
// focus. A button that is already checked emits no toggled, so its handler does not run in that
// case.
void TMainForm::FormActivate() {
  if (!started_) return;
  activated_ = true;
  FocusSearchKey();
  (program_.options.fullTextStart ? RBzenbun : RBauto)->setChecked(true);
  Lidhttp->setText(program_.session.makerWebDisabled ? QStringLiteral("◇") : QStringLiteral("◆"));
  const QString lock = frame::LockStatusText(program_.session.lockMode);
  Lhaita->setText(lock);
  Lhaita->setVisible(!lock.isEmpty());
  Lsetumei2->setText(QStringLiteral("検索動作の詳細を調整する場合は、＜検索詳細モード設定＞をクリックして下さい。"));
  frame_->FormActivate();
}

// Clearing started_ keeps a second close request from calling the frame's FormClose again. The
// answer is always true, so this window does not hold up closing.
bool TMainForm::FormCloseQuery() {
  if (started_) frame_->FormClose();
  started_ = false;
  return true;
}

// 0 is by match rate, 1 by registration number, 2 by title; a box with no selection gives -1,
// which becomes 0.
int TMainForm::Order() const { return std::max(0, CBsort->currentIndex()); }

// Loads the lines as they stand in itiran. The call at the end is needed for a list whose scroll
// range does not change, since no scroll bar signal would then fill in its titles.
void TMainForm::ShowHitLines() {
  LBitiran->clear();
  LBitiran->addItems(program_.state.itiran);
  ShowTitlesInView();
}

// Rewrites the visible rows with the text from ShownLines; rows not yet scrolled into view keep
// their plain line from itiran.
void TMainForm::ShowTitlesInView() {
  const int count = LBitiran->count();
  // While the widget and itiran differ in length, as during a refill, a row number does not point
  // to the same hit in both.
  if (count == 0 || count != program_.state.itiran.size()) return;
  const int top = std::max(0, LBitiran->indexAt(QPoint(1, 1)).row());
  const int bottom = LBitiran->indexAt(QPoint(1, LBitiran->viewport()->height() - 2)).row();
  // bottom is -1 when the list ends above the lower edge, and then kTitlesPage decides alone. With
  // top 40 and bottom 59, 20 rows are in view, and the larger of 20 and kTitlesPage is asked for.
  const qsizetype rows = std::max<qsizetype>(search::kTitlesPage, bottom < 0 ? 0 : bottom - top + 1);
  const QStringList lines = search::ShownLines(program_.state.hits, program_.state.itiran, Order(), top, rows);
  // Goes by the lines received, not by the number asked for, which may reach past the end of the
  // list.
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QListWidgetItem* item = LBitiran->item(top + static_cast<int>(i));
    // Rows that already show the right text are left alone, which spares the list needless updates
    // while scrolling.
    if (item->text() != lines[i]) item->setText(lines[i]);
  }
}

// LBkeylist and keyList end up with the same rows in the same order, which BkeydelClick relies on
// when it removes by row number.
void TMainForm::ShowList() {
  ShowHitLines();
  LBkeylist->clear();
  LBkeylist->addItems(program_.state.keyList);
}

// Has to run before a search so that it sees the current fields. The mode is 1 for up to the year,
// 2 for the year itself, 3 for from the year on, and 0 when no button is checked, as after
// BpubycanClick.
void TMainForm::ReadConditions() {
  const int mode = RBizen->isChecked() ? 1 : RBitti->isChecked() ? 2 : RBikou->isChecked() ? 3 : 0;
  program_.state.conditions = search::ReadSearchConditions(EpubN->text(), EpubY->text(), mode);
}

// The list is filled first, so that it is up to date behind any dialog that follows. A message
// ends the display; otherwise a single hit opens at once, and since OpenHit returns after its
// dialog is closed, the panel for the second search appears after that.
void TMainForm::ShowOutcome(const SearchOutcome& o) {
  ShowList();
  if (!o.hitCountText.isEmpty()) Lhitnum->setText(o.hitCountText);
  if (!o.message.isEmpty()) {
    ui::ShowMessage(this, o.message);
    return;
  }
  if (o.singleHit > 0) OpenHit(o.singleHit);
  if (o.offerSecond) {
    Psecond->show();
    Ekeyword2->clear();
    Ekeyword2->setFocus();
  }
}

// Starts over from the typed key: the second search is put away, sorting is unlocked again and the
// old words are cleared before the search fills in new ones.
void TMainForm::BkeywordenterClick() {
  // Something may have changed the current folder since the start; relative paths resolve against
  // the start folder again.
  QDir::setCurrent(program_.startFolder);
  Psecond->hide();
  CBsort->setEnabled(true);
  LBkeylist->clear();
  Bsaikensaku->hide();
  ReadConditions();
  const bool full = RBzenbun->isChecked();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (full) {
    PBzenbun->setValue(0);
    PBzenbun->show();
  }
  // The callback receives the work done and the total, and drives the progress bar, which is shown
  // for a full-text search alone.
  const SearchOutcome o = RunKeywordSearch(program_, Ekeyword->text(), full, Order(), false, [this](int done, int total) {
    PBzenbun->setMaximum(total);
    PBzenbun->setValue(done);
  });
  PBzenbun->hide();
  // Override cursors are stacked, so each set needs its restore; doing it here also keeps the wait
  // cursor off the message box below.
  QApplication::restoreOverrideCursor();
  // A negative count means the search failed: its message is shown and ShowOutcome is skipped, so
  // the hit list is not refilled.
  if (o.found < 0) {
    ui::ShowMessage(this, o.message);
    return;
  }
  ShowOutcome(o);
}

// Takes the word out of the state and the widget together, keeping their row numbers in step. The
// search itself waits for Bsaikensaku, so several words can be removed first.
void TMainForm::BkeydelClick() {
  const int r = LBkeylist->currentRow();
  if (r < 0 || r >= program_.state.keyList.size()) return;
  program_.state.keyList.removeAt(r);
  // takeItem hands the item over to the caller, so it has to be deleted here.
  delete LBkeylist->takeItem(r);
  // Must follow takeItem: removing a row can move the current row to a neighbour, and that signal
  // would enable the button again.
  Bkeydel->setEnabled(false);
  Bsaikensaku->show();
}

void TMainForm::BsaikensakuClick() {
  QDir::setCurrent(program_.startFolder);
  ReadConditions();
  const bool full = RBzenbun->isChecked();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Passes true where BkeywordenterClick passes false, because this search follows an edit of
  // keyList by BkeydelClick.
  const SearchOutcome o = RunKeywordSearch(program_, Ekeyword->text(), full, Order(), true);
  QApplication::restoreOverrideCursor();
  if (o.found < 0) {
    ui::ShowMessage(this, o.message);
    return;
  }
  // Hidden after a successful search, so that a failed one can be tried again with the same words.
  Bsaikensaku->hide();
  ShowOutcome(o);
}

// Narrows the present hits. The count comes from itiran itself, and sorting is locked when
// RunSecondSearch returns true; BsecondcanClick or a new search unlocks it.
void TMainForm::Bkeywordenter2Click() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool kept = RunSecondSearch(program_, Ekeyword2->text(), Order());
  QApplication::restoreOverrideCursor();
  ShowHitLines();
  Lhitnum->setText(QString::number(program_.state.itiran.size()));
  CBsort->setEnabled(!kept);
}

// Puts the list held in program_.memo back as the result, recounts it and allows sorting again.
void TMainForm::BsecondcanClick() {
  program_.state.itiran = program_.memo;
  ShowHitLines();
  Lhitnum->setText(QString::number(program_.state.itiran.size()));
  CBsort->setEnabled(true);
  Psecond->hide();
}

// ShowItem loads the record and returns 0 on success; otherwise the dialog is not opened and a
// message is shown instead. exec blocks until the dialog is closed.
void TMainForm::OpenHit(int materialNumber) {
  if (syousai_->ShowItem(materialNumber, Ekeyword->text()) != 0) {
    ui::ShowMessage(this, search::kNoEntryText);
    return;
  }
  syousai_->exec();
}

void TMainForm::LBitiranClick(int row) {
  syousai_->ClearDetailFields();
  if (row < 0 || row >= program_.state.itiran.size()) return;
  // Taken from the state and not from the widget, whose text ShowTitlesInView may have replaced.
  const QString line = program_.state.itiran[row];
  // A usable hit line has at least three fields, that is two commas.
  if (line.count(QLatin1Char(',')) < 2) {
    ui::ShowMessage(this, QStringLiteral("選択したデータは無効です！"));
    return;
  }
  // The order is passed along because it decides how the number is read from the line; 0 means no
  // usable number.
  const int n = search::HitListNumber(line, Order());
  if (n == 0) {
    ui::ShowMessage(this, QStringLiteral("蔵書登録番号の不正です！"));
    return;
  }
  OpenHit(n);
}

// The combo box already holds the new choice when activated arrives, so Order() gives the order to
// sort into.
void TMainForm::CBsortChange() {
  search::SortSearchResults(program_.state, Order());
  ShowHitLines();
}

// The dialog is filled from the current lines and order before exec, which does not return until
// it is closed; the count is copied from the label so that both windows show the same text.
void TMainForm::BitiranClick() {
  QList<QStringList> rows;
  search::FillResultList(program_.state.itiran, Order(), 0, rows);
  itiran_->SetRows(rows);
  itiran_->Lkeyword->setText(Ekeyword->text());
  itiran_->Lhitnum->setText(Lhitnum->text());
  itiran_->exec();
}

void TMainForm::N2Click() {
  syousai_->ClearDetailFields();
  // Set before exec, since anything after that call would run once the dialog is closed.
  syousai_->modeTag = 1;
  syousai_->exec();
}

void TMainForm::N40Click() {
  // isHidden tells whether the panel itself was hidden, whatever the state of its window, so the
  // toggle also works while the window is not on screen.
  if (Pbunrui->isHidden()) {
    Lsetumei3->show();
    Lsetumei2->hide();
    Pkey->hide();
    Pbunrui->show();
    Ebunrui->clear();
    Ebunrui->setFocus();
    return;
  }
  Lsetumei2->show();
  Lsetumei3->hide();
  Pbunrui->hide();
  Pkey->show();
  // Leaving the mode empties the results and moves the focus to Ekeyword, so Pkey has to be shown
  // first.
  BagainClick();
}

void TMainForm::BbunruienterClick() {
  Psecond->hide();
  CBsort->setEnabled(true);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const SearchOutcome o = RunBunruiSearch(program_, Ebunrui->text());
  // RunBunruiSearch takes no order, so the box goes back to 0 before ShowOutcome reads Order() to
  // write the lines.
  CBsort->setCurrentIndex(0);
  QApplication::restoreOverrideCursor();
  ShowOutcome(o);
}

// Clears both the state and the widgets, so that a click or a sort finds no old lines. The
// publisher and year fields keep their contents.
void TMainForm::BagainClick() {
  program_.state.itiran.clear();
  program_.state.keyList.clear();
  LBitiran->clear();
  Lhitnum->setText(QStringLiteral("0"));
  Psecond->hide();
  LBkeylist->clear();
  Ekeyword->clear();
  Ekeyword->setFocus();
}

// Picks the input box of whichever panel is in use.
void TMainForm::FocusSearchKey() { (Pbunrui->isHidden() ? Ekeyword : Ebunrui)->setFocus(); }

void TMainForm::BpubncanClick() { EpubN->clear(); }

void TMainForm::BpubycanClick() {
  EpubY->clear();
  // No year relation is chosen afterwards.
  years_->setExclusive(false);
  // An exclusive group refuses to uncheck its checked button, which is why exclusivity is lifted
  // around this loop. ReadConditions then finds mode 0.
  for (QRadioButton* b : {RBizen, RBitti, RBikou}) b->setChecked(false);
  years_->setExclusive(true);
}

// Tag 0 stands for Japanese input on. The first click makes it 1, shows OFF and turns the input
// method off for Ekeyword; the next one selects Hiragana again.
void TMainForm::BimemodeClick() {
  bimemodeTag = bimemodeTag == 0 ? 1 : 0;
  Bimemode->setText(bimemodeTag == 1 ? QStringLiteral("日本語モード変更・現在はOFF") : QStringLiteral("日本語モード変更・現在はON"));
  ui::SetImeMode(Ekeyword, bimemodeTag == 0 ? ui::ImeMode::Hiragana : ui::ImeMode::Off);
  Ekeyword->setFocus();
}

void TMainForm::BupClick() {
  const int top = LBitiran->indexAt(QPoint(1, 1)).row();
  const int row = std::max(0, (top < 0 ? 0 : top) - 30);
  if (LBitiran->count() > 0) LBitiran->scrollToItem(LBitiran->item(row), QAbstractItemView::PositionAtTop);
}

void TMainForm::BdownClick() {
  const int count = LBitiran->count();
  if (count == 0) return;
  const int top = std::max(0, LBitiran->indexAt(QPoint(1, 1)).row());
  int row = top + 30;
  // Past the end, the target is 10 lines before the last. With 60 lines and top 40, row 70 becomes
  // 49; with 5 lines the result is 0.
  if (row > count - 1) row = std::max(0, count - 1 - 10);
  LBitiran->scrollToItem(LBitiran->item(row), QAbstractItemView::PositionAtTop);
}

}  // namespace lx::skensaku

namespace lx::skensaku {

// Refreshes the controls from program_ in one direction. setChecked emits no triggered, so the
// menu handlers, which end by calling this, are not started again from here.
void TMainForm::SyncOptionControls() {
  const search::SearchOptions& o = program_.options;
  for (auto it = switchItems_.cbegin(); it != switchItems_.cend(); ++it) {
    const auto which = static_cast<SearchSwitch>(it.key());
    const bool on = SearchSwitchOn(program_, which);
    it.value()->setChecked(on);
    const SwitchCell c = CellOfSwitch(which);
    // A switch without an on caption keeps the text its menu item was built with.
    if (!c.onCaption.isEmpty()) it.value()->setText(on ? c.onCaption : c.offCaption);
  }
  const bool wordSplit = SearchSwitchOn(program_, SearchSwitch::WordSplit);
  // Comes after the loop, which has just written the plain caption; the override, if still valid,
  // goes over it.
  SwitchItem(SearchSwitch::WordSplit)->setText(WordSplitCaption(wordSplitItemOver_, wordSplit));
  // Word splitting can be chosen only while automatic splitting is on.
  SwitchItem(SearchSwitch::WordSplit)->setEnabled(o.autoSplit);
  for (QAction* a : maxHitItems) a->setChecked(a->data().toInt() == o.maxHits);
  for (QAction* a : ittidoItems) a->setChecked(a->data().toInt() == o.threshold);
  (o.fullTextStart ? N32 : N30)->setChecked(true);
  Lmaxhit->setText(LimitLabelText(o.maxHits));
  Littido->setText(LimitLabelText(o.threshold));
  Lkenmode->setText(search::ShowSearchModes(program_.settings));
  SyncDetailModePanel();
}

// The defaults for the mode are stored first, so that the sync shows them. Before the first
// activation the focus is left alone.
void TMainForm::RBautoClick() {
  SetSearchModeDefaults(program_, false);
  Lsetumei1->setText(QStringLiteral(
      "探したい資料の「タイトル、著者、内容などの一部」を入力して下さい。自動的に検索の為の「文節」を抽出して検索します。この検索にはインデックスが必要です。"));
  Lsetumei2->setText(QStringLiteral("検索動作の詳細を調整する場合は、＜検索詳細モード設定＞をクリックして下さい。"));
  SyncOptionControls();
  if (activated_) FocusSearchKey();
}

// The same steps as RBautoClick, with the defaults and the explanation of the full-text search.
void TMainForm::RBzenbunClick() {
  SetSearchModeDefaults(program_, true);
  Lsetumei1->setText(QStringLiteral(
      "この検索では、検索のためのインデックスは不要ですが、全書誌データを対象とするので、検索時間は、書誌数に依存します。"));
  Lsetumei2->setText(QStringLiteral("検索動作の詳細を調整する場合は、＜検索詳細モード設定＞をクリックして下さい。"));
  SyncOptionControls();
  if (activated_) FocusSearchKey();
}

void TMainForm::SwitchClick(SearchSwitch which, bool on) {
  SetSearchSwitch(program_, which, on);
  SyncOptionControls();
  if (activated_) FocusSearchKey();
}

// The captions are settled before SwitchClick, because the sync it runs reads them. Turning
// automatic splitting on while word splitting is on makes the item read "単語で検索 有効" until word
// splitting changes.
void TMainForm::MenuSwitchClick(SearchSwitch which, bool on) {
  const auto wordSearch = [](bool state) {
    return state ? QStringLiteral("単語で検索 有効") : QStringLiteral("単語で検索 無効");
  };
  const bool wordSplit = SearchSwitchOn(program_, SearchSwitch::WordSplit);
  if (which == SearchSwitch::AutoSplit && on) wordSplitItemOver_ = {wordSearch(wordSplit), wordSplit};
  if (which == SearchSwitch::WordSplit) {
    wordSplitItemOver_ = {};  // the box's own captions go to the item
    wordSplitBoxOver_ = {wordSearch(on), on};
  }
  SwitchClick(which, on);
}

// `over`'s text while word splitting is still in the state it was written for; otherwise the switch's own
// caption, and `over` is dropped.
QString TMainForm::WordSplitCaption(CaptionOver& over, bool on) {
  if (!over.text.isEmpty() && over.forOn == on) return over.text;
  // Once dropped, the text does not return: setting the switch back to its earlier state shows the
  // switch's own caption.
  over = {};
  const SwitchCell c = CellOfSwitch(SearchSwitch::WordSplit);
  return on ? c.onCaption : c.offCaption;
}

// A value of 0 removes the limit; the sync then moves the tick and rewrites the label.
void TMainForm::MaxHitClick(int value) {
  SetMaxHits(program_, value);
  SyncOptionControls();
}

void TMainForm::IttidoClick(int value) {
  SetThreshold(program_, value);
  SyncOptionControls();
}

// Three outcomes are told apart: refused because the terminal is read-only, 0 for saved, and any
// other value for a failed save.
void TMainForm::N21Click() {
  const int r = SaveSearchSettings(program_);
  if (r == kRefusedReadOnly) ui::ShowMessage(this, kReadOnlyRefusal);
  else if (r == 0) ui::ShowMessage(this, QStringLiteral("更新しました。"));
  else ui::ShowMessage(this, QStringLiteral("端末環境設定を保存できませんでした！"));
}

// Starts a program and waits for it, with this window minimized through the hooks. The start
// folder is made current first, as N8Click passes a bare file name.
void TMainForm::RunAndWait(const QString& file, const QString& argument) {
  QDir::setCurrent(program_.startFolder);
  platform::WaitHooks hooks = ui::MinimizedWhileWaiting(this);
  platform::StartProgram(file, argument, platform::StartKind::Wait, hooks);
}

void TMainForm::N10Click() {
  if (CallIndexRebuild(program_) == kRefusedReadOnly) {
    ui::ShowMessage(this, kReadOnlyRefusal);
    return;
  }
}

// Differs from N35Click in the flag: false opens the editor for the index dictionary, true for the
// synonym dictionary. Both pass the hooks that minimize this window during the wait.
void TMainForm::N46Click() {
  const platform::WaitHooks hooks = ui::MinimizedWhileWaiting(this);
  if (CallDictionaryEditor(program_, false, hooks.beforeWait, hooks.afterWait) == kRefusedReadOnly)
    ui::ShowMessage(this, kReadOnlyRefusal);
}

void TMainForm::N35Click() {
  const platform::WaitHooks hooks = ui::MinimizedWhileWaiting(this);
  if (CallDictionaryEditor(program_, true, hooks.beforeWait, hooks.afterWait) == kRefusedReadOnly)
    ui::ShowMessage(this, kReadOnlyRefusal);
}

void TMainForm::N8Click() { RunAndWait(QStringLiteral("lx4webkensaku.exe"), QStringLiteral("0")); }

}  // namespace lx::skensaku
