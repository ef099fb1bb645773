/*
 * Builds the controls that both counter windows share and wires them to virtual handlers, which
 * the derived window supplies. The Make functions fill the public control pointers;
 * ConnectDeskControls then connects and names those controls, so it has to run after
 * MakeDeskPages, MakeLoansPanel and the making of Lckasinum. MakeSettingsDialogs likewise needs
 * the status labels first. At run time the handlers change the desk in counterState_, and ShowDesk
 * copies it back into the controls, so the desk and not the widgets holds the truth.
 */
#include "windows/counter/CounterMainForm.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "circulation/CounterSettings.h"
#include "circulation/ScanCode.h"
#include "windows/counter/DeskCheckList.h"
#include "windows/counter/DeskView.h"
#include "windows/counter/TKenvDialog.h"
#include "windows/counter/TKobetuDialog.h"
#include "ui/FormEvents.h"
#include "ui/Gestures.h"
#include "ui/ImeMode.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::counterwindow {

// Keeps only a reference, so the state must outlive the window. No control is made here: the
// pointers stay null until the Make functions run.
CounterMainForm::CounterMainForm(circulation::CounterState& state, QWidget* parent)
    : QMainWindow(parent), counterState_(state) {}

// The layout comes back without a parent, so the caller must add it to one of its own. The six
// date labels start empty; they are filled later with month, day and weekday, and the fixed
// characters between them are separate labels.
QHBoxLayout* CounterMainForm::MakeDateHead(QWidget* parent, const QString& title) {
  auto* head = new QHBoxLayout;
  head->addWidget(new QLabel(title, parent));
  head->addSpacing(24);
  head->addWidget(new QLabel(QStringLiteral("今日の日付："), parent));
  Ltmonth = new QLabel(parent);
  Ltday = new QLabel(parent);
  Ltweek = new QLabel(parent);
  const auto addDate = [&](QLabel* month, QLabel* day, QLabel* week) {
    head->addWidget(month);
    head->addWidget(new QLabel(QStringLiteral("月"), parent));
    head->addWidget(day);
    head->addWidget(new QLabel(QStringLiteral("日（"), parent));
    head->addWidget(week);
    head->addWidget(new QLabel(QStringLiteral("曜日）"), parent));
    head->addSpacing(16);
  };
  addDate(Ltmonth, Ltday, Ltweek);
  head->addWidget(new QLabel(QStringLiteral("返 却 期 限："), parent));
  Lhmonth = new QLabel(parent);
  Lhday = new QLabel(parent);
  Lhweek = new QLabel(parent);
  addDate(Lhmonth, Lhday, Lhweek);
  head->addStretch();
  LX_NAME_CONTROLS(Ltmonth, Ltday, Ltweek, Lhmonth, Lhday, Lhweek);
  return head;
}

// Only makes and places the controls; their signals are connected in ConnectDeskControls.
void CounterMainForm::MakeDeskPages(QWidget* parent, bool captions) {
  PCcounter = new QTabWidget(parent);
  TSkasi = new QWidget(PCcounter);
  TShen = new QWidget(PCcounter);
  PCcounter->addTab(TSkasi, QStringLiteral("貸出"));
  PCcounter->addTab(TShen, QStringLiteral("返却"));

  // The lending page.
  auto* kasi = new QGridLayout(TSkasi);
  kasi->addWidget(new QLabel(QStringLiteral("利用者ID："), TSkasi), 0, 0);
  Ekasiuserbar = new QLineEdit(TSkasi);
  ui::SetImeMode(Ekasiuserbar, ui::ImeMode::Off);
  kasi->addWidget(Ekasiuserbar, 0, 1);
  if (captions)
    kasi->addWidget(new QLabel(QStringLiteral("利用者IDのかわりに資料バーコードを入力すると、返却処理になります。"), TSkasi), 0, 2);
  kasi->addWidget(new QLabel(QStringLiteral("利用者情報："), TSkasi), 1, 0);
  Lkasiuserinfo = new QLabel(TSkasi);
  kasi->addWidget(Lkasiuserinfo, 1, 1, 1, 2);
  kasi->addWidget(new QLabel(QStringLiteral("資料番号："), TSkasi), 2, 0);
  Ekasisiryoubar = new QLineEdit(TSkasi);
  ui::SetImeMode(Ekasisiryoubar, ui::ImeMode::Off);
  kasi->addWidget(Ekasisiryoubar, 2, 1);
  // With captions the lists and buttons stand right of the caption column, else across the page.
  const int first = captions ? 1 : 0;
  if (captions) kasi->addWidget(new QLabel(QStringLiteral("未処理の資料一覧："), TSkasi), 3, 0);
  CLBkasisiryou = CheckList(TSkasi);
  // The list reaches to the last of three columns either way: with captions it starts at column 1
  // and spans 2, without them it starts at column 0 and spans 3.
  kasi->addWidget(CLBkasisiryou, 3, first, 1, 3 - first);
  kasi->addWidget(new QLabel(QStringLiteral("貸出残数："), TSkasi), 4, 0);
  Luszan = new QLabel(TSkasi);
  kasi->addWidget(Luszan, 4, 1);
  Pkasiover = new QLabel(QStringLiteral("貸出限度です！"), TSkasi);
  // Hidden until the desk's own Pkasiover flag is shown through ShowDeskPages.
  Pkasiover->hide();
  kasi->addWidget(Pkasiover, 4, 2);
  auto* kasiButtons = new QHBoxLayout;
  Bkasisyori = new QPushButton(QStringLiteral("処理確定"), TSkasi);
  Bremovekasisiryou = new QPushButton(QStringLiteral("チェック資料の貸出を取り消す"), TSkasi);
  Bkasiallcheck = new QPushButton(QStringLiteral("全て選択"), TSkasi);
  Buskakunin = new QPushButton(QStringLiteral("確認"), TSkasi);
  if (captions) Buskakunin->setToolTip(QStringLiteral("この利用者の貸出状況を再チェックして、残数を再計算します。"));
  // Starts hidden. Its pointer goes to the shared dialogs through links, so they can change it.
  Buskakunin->hide();
  for (QPushButton* b : {Bkasisyori, Bremovekasisiryou, Bkasiallcheck, Buskakunin}) kasiButtons->addWidget(b);
  kasi->addLayout(kasiButtons, 5, first, 1, 3 - first);

  // The return page.
  auto* hen = new QGridLayout(TShen);
  hen->addWidget(new QLabel(QStringLiteral("資料番号："), TShen), 0, 0);
  Ehensiryoubar = new QLineEdit(TShen);
  ui::SetImeMode(Ehensiryoubar, ui::ImeMode::Off);
  hen->addWidget(Ehensiryoubar, 0, 1);
  Lhenuserinfo = new QLabel(TShen);
  hen->addWidget(Lhenuserinfo, 1, 0, 1, 2);
  CLBhensiryou = CheckList(TShen);
  hen->addWidget(CLBhensiryou, 2, 0, 1, 2);
  auto* henButtons = new QHBoxLayout;
  Bhensiryou = new QPushButton(QStringLiteral("処理確定"), TShen);
  Bremovehensiryou = new QPushButton(QStringLiteral("チェック資料の返却を取り消す"), TShen);
  Bhenallcheck = new QPushButton(QStringLiteral("全て選択"), TShen);
  for (QPushButton* b : {Bhensiryou, Bremovehensiryou, Bhenallcheck}) henButtons->addWidget(b);
  hen->addLayout(henButtons, 3, 0, 1, 2);
  // The remaining controls of the two pages get their object names from the table in
  // ConnectDeskControls.
  LX_NAME_CONTROLS(TSkasi, TShen, Pkasiover, Bremovekasisiryou, Bkasiallcheck, Bremovehensiryou, Bhenallcheck);
}

void CounterMainForm::MakeLoansPanel(QWidget* parent) {
  Pkozinkasi = new QWidget(parent);
  auto* kozin = new QVBoxLayout(Pkozinkasi);
  kozin->addWidget(new QLabel(QStringLiteral("貸出中資料一覧："), Pkozinkasi));
  LBkozinkasi = new QListWidget(Pkozinkasi);
  kozin->addWidget(LBkozinkasi);
  Label103 = new QPushButton(QStringLiteral("このパネルを閉じる"), Pkozinkasi);
  kozin->addWidget(Label103);
  Pkozinkasi->hide();
  LX_NAME_CONTROLS(Pkozinkasi, Label103);
}

// Call once, after the controls exist: a second call would connect the handlers twice, and the
// naming loop at the end dereferences each pointer in its table, including Lckasinum, which the
// derived window makes.
void CounterMainForm::ConnectDeskControls() {
  Tchecker = new QTimer(this);
  // Five ticks a second once running. The timer is only prepared here and not started;
  // RunPrivacyTimer can switch it on and off.
  Tchecker->setInterval(200);
  connect(Tchecker, &QTimer::timeout, this, &CounterMainForm::TcheckerTimer);
  connect(Bkasisyori, &QPushButton::clicked, this, &CounterMainForm::BkasisyoriClick);
  connect(Bremovekasisiryou, &QPushButton::clicked, this, &CounterMainForm::BremovekasisiryouClick);
  connect(Bkasiallcheck, &QPushButton::clicked, this, &CounterMainForm::BkasiallcheckClick);
  connect(Buskakunin, &QPushButton::clicked, this, &CounterMainForm::BuskakuninClick);
  connect(Bhensiryou, &QPushButton::clicked, this, &CounterMainForm::BhensiryouClick);
  connect(Bremovehensiryou, &QPushButton::clicked, this, &CounterMainForm::BremovehensiryouClick);
  connect(Bhenallcheck, &QPushButton::clicked, this, &CounterMainForm::BhenallcheckClick);
  // The handler takes a row number, so the clicked item is turned into its row, which is also its
  // index in the desk's batch.
  connect(CLBhensiryou, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { CLBhensiryouClick(CLBhensiryou->row(item)); });
  connect(Label103, &QPushButton::clicked, this, &CounterMainForm::Label103Click);
  // Only a click on another tab is a page change of the operator's.
  connect(PCcounter, &QTabWidget::tabBarClicked, this, [this](int index) {
    // A click beside the tabs gives -1, and a click on the current tab changes nothing. From page
    // 0, a click on tab 1 first makes page 1 current and then calls PCcounterChange(1), so the
    // handler finds the new page in place. Page changes made by code do not emit tabBarClicked and
    // never come through here.
    if (index < 0 || index == PCcounter->currentIndex()) return;
    PCcounter->setCurrentIndex(index);
    PCcounterChange(index);
  });

  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &CounterMainForm::FormActivate);
  events->closeQuery = [this] { return FormCloseQuery(); };
  // The controls carry their names, so an input script (and a test) can find them.
  const std::pair<QWidget*, const char*> named[] = {
      {PCcounter, "PCcounter"},         {Ekasiuserbar, "Ekasiuserbar"},   {Ekasisiryoubar, "Ekasisiryoubar"},
      {CLBkasisiryou, "CLBkasisiryou"}, {Bkasisyori, "Bkasisyori"},       {Ehensiryoubar, "Ehensiryoubar"},
      {CLBhensiryou, "CLBhensiryou"},   {Bhensiryou, "Bhensiryou"},       {Buskakunin, "Buskakunin"},
      {LBkozinkasi, "LBkozinkasi"},     {Lkasiuserinfo, "Lkasiuserinfo"}, {Lhenuserinfo, "Lhenuserinfo"},
      {Lckasinum, "Lckasinum"},         {Luszan, "Luszan"},
  };
  for (const auto& [widget, name] : named) widget->setObjectName(QString::fromLatin1(name));
}

// Check, chevron and the two semicircles are what CloseOrZoomByGesture handles; left and right are
// left to the derived window's FormGesture.
void CounterMainForm::MakeGestureArea(bool active) {
  GMtouch1 = new ui::GestureArea(this, {ui::sgiLeft, ui::sgiRight, ui::sgiCheck, ui::sgiSemiCircleLeft,
                                        ui::sgiSemiCircleRight, ui::sgiChevronDown});
  GMtouch1->setActive(active);
  connect(GMtouch1, &ui::GestureArea::Gesture, this, &CounterMainForm::FormGesture);
  LX_NAME_CONTROLS(GMtouch1);
}

// The pointers are copied as they stand, so a label made after this call would remain null in
// links.
void CounterMainForm::MakeSettingsDialogs() {
  links.Buskakunin = Buskakunin;
  links.LmitourokuOK = LmitourokuOK;
  links.LopacOK = LopacOK;
  links.Lopacmode = Lopacmode;
  links.Ltimer = Ltimer;
  links.LsintyakuOK = LsintyakuOK;
  KenvDialog = new TKenvDialog(counterState_, links, this);
  // Set between the two constructions, so that the per-library dialog is given links that already
  // name the lending-conditions dialog.
  links.KenvDialog = KenvDialog;
  KobetuDialog = new TKobetuDialog(counterState_, links, this);
  LX_NAME_CONTROLS(KenvDialog);
}

// Removes lines from the desk's batch, not from the widget; ShowDesk then rebuilds the list from
// the batch. RemoveCheckedLines pairs list rows with batch indexes, so the list must still show
// the batch line for line when this runs. The focus returns to the scan field for the next item.
void CounterMainForm::BremovehensiryouClick() {
  RemoveCheckedLines(CLBhensiryou, counterState_.desk.CLBhensiryou);
  ShowDesk();
  Ehensiryoubar->setFocus();
}

// All three labels must have been made by the derived window before the first call.
void CounterMainForm::ShowTotals() { ShowLendingTotals(counterState_.lending, Lckasinum, Ltkasinum, Lcyoyakunum); }

QAction* CounterMainForm::AddKeyItem(const QString& caption, const char* name, Qt::Key key) {
  QAction* a = menuBar()->addAction(caption);
  a->setObjectName(QLatin1String(name));
  // The key belongs to the action, so disabling the menu item silences its key too.
  a->setShortcut(key);
  return a;
}

CounterMainForm::HelpMenuHead CounterMainForm::AddHelpMenuHead() {
  QMenu* help = ui::Named(menuBar()->addMenu(QStringLiteral("ヘルプ")), "Mhelp");
  // Braced initialisers are evaluated from left to right, so N5 is added above N21.
  return {help, ui::Named(help->addAction(QStringLiteral("WEBマニュアル")), "N5"),
          ui::Named(help->addAction(QStringLiteral("このメニューの最新版をダウンロード")), "N21")};
}

// The desk is refreshed first, so the controls already show the new state when the messages come
// up.
void CounterMainForm::ShowDeskAndMessages(const QStringList& messages) {
  ShowDesk();
  if (!counterState_.desk.notice.isEmpty()) {
    statusBar()->showMessage(counterState_.desk.notice, 5000);
    // Cleared once shown; otherwise the next call would put the same notice up again.
    counterState_.desk.notice.clear();
  }
  for (const QString& m : messages) ui::ShowMessage(this, m);
}

// A derived window with more scan fields overrides this and can fall back on it for these three.
// HandOver goes through the virtual call, so it reaches the added fields as well.
QLineEdit* CounterMainForm::FieldOf(int field) const {
  switch (field) {
    case circulation::kFieldLendUser: return Ekasiuserbar;
    case circulation::kFieldLendItem: return Ekasisiryoubar;
    case circulation::kFieldReturnItem: return Ehensiryoubar;
    default: return nullptr;
  }
}

// An unknown field gives nullptr, which HandOverEnter ignores, so nothing happens.
void CounterMainForm::HandOver(int field) { HandOverEnter(FieldOf(field)); }

// True means the gesture was one of these four, not that the window has closed: close() can be
// refused by the close event, and the result is still true. designSize matters only for zooming
// out.
bool CounterMainForm::CloseOrZoomByGesture(int id, QSize designSize) {
  if (id == ui::sgiCheck || id == ui::sgiChevronDown) {
    close();
    return true;
  }
  if (id == ui::sgiSemiCircleRight) {
    ui::ZoomWindowIn(this);
    return true;
  }
  if (id == ui::sgiSemiCircleLeft) {
    ui::ZoomWindowOut(this, designSize);
    return true;
  }
  return false;
}

}  // namespace lx::counterwindow
