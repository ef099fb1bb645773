/*
 * Shows the reservation files in a column at the left of the reservation page, and lets the
 * operator check, remove and save entries of that page's list. Handlers pass the work to rule
 * functions on CCounter and then refresh the controls, most of them through Show, which redraws
 * the desk before the rule's messages appear. ShowState copies the panel's state into the controls
 * and opens or closes the column. The flag checking_ keeps ticks set by code from being taken for
 * the operator's, and column_ keeps the page margin from being changed twice.
 */
#include "YoyakuPanels.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "U_counter.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/PanelDrag.h"

namespace lx::counter {

namespace {

QLabel* HintPanel(QWidget* parent) {
  auto* l = new QLabel(QStringLiteral("予約ファイルをクリックすると予約データを表示します。"), parent);
  l->setAutoFillBackground(true);
  l->setWordWrap(true);
  l->setStyleSheet(QStringLiteral("color: blue"));
  l->hide();
  return l;
}

}  // namespace

// The reservation page, its list and the menu bar of the main window must exist before this runs,
// as buttons, signals and the menu item are attached to them here.
TYoyakuPanels::TYoyakuPanels(CCounter& program, TMainForm& main, QWidget* parent)
    : QObject(parent), program_(program), main_(main) {
  Pyoyakukakunin = new QWidget(parent);
  Pyoyakukakunin->setAutoFillBackground(true);
  auto* v = new QVBoxLayout(Pyoyakukakunin);
  v->addWidget(new QLabel(QStringLiteral("予約ファイル一覧："), Pyoyakukakunin));
  LByoyakufile = new QListWidget(Pyoyakukakunin);
  LByoyakufile->setToolTip(QStringLiteral("ファイルをクリックすると、予約内容が表示されます。"));
  v->addWidget(LByoyakufile);
  Bcloseykaku = new QPushButton(QStringLiteral("閉じる"), Pyoyakukakunin);
  v->addWidget(Bcloseykaku);
  Pyoyakukakunin->hide();
  ui::DragWithMouse(Pyoyakukakunin);
  Padd1 = HintPanel(parent);
  Padd2 = HintPanel(parent);

  // The edit buttons sit under the reservation page's list.
  QWidget* page = main.TSyoyaku;
  Bremoveyoyakusiryou2 = new QPushButton(QStringLiteral("チェックした予約を取り消す"), page);
  Byoyakuallcheck2 = new QPushButton(QStringLiteral("全て選択"), page);
  Bhozon2 = new QPushButton(QStringLiteral("変更を保存"), page);
  Lhukuhoninfo = new QLabel(page);
  if (auto* grid = qobject_cast<QGridLayout*>(page->layout())) {
    // rowCount() is the first free row: with rows 0 to 4 in use the buttons go to row 5 and the
    // label to row 6.
    const int row = grid->rowCount();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Bremoveyoyakusiryou2);
    buttons->addWidget(Byoyakuallcheck2);
    buttons->addWidget(Bhozon2);
    grid->addLayout(buttons, row, 0, 1, 2);
    grid->addWidget(Lhukuhoninfo, row + 1, 0, 1, 2);
  }
  for (QPushButton* b : {Bremoveyoyakusiryou2, Byoyakuallcheck2, Bhozon2}) b->setEnabled(false);
  // The page's own left margin is remembered, so that KeepFileColumn can set the margin from this
  // base and repeated opening adds nothing up.
  if (page->layout()) pageLeft_ = page->layout()->contentsMargins().left();
  // The column's widgets are placed by hand in page coordinates, so no layout moves them; the
  // filter makes them follow the page.
  page->installEventFilter(this);

  // "予約確認・f4" stands before "処理確定" on the menu bar.
  f41 = new QAction(QStringLiteral("予約確認・f4"), &main);
  f41->setShortcut(Qt::Key_F4);
  // The first matching action wins. Without a match the pointer stays null and insertAction
  // appends the item at the end.
  QAction* before = nullptr;
  for (QAction* a : main.menuBar()->actions())
    if (!before && a->text().startsWith(QStringLiteral("処理確定"))) before = a;
  main.menuBar()->insertAction(before, f41);

  connect(f41, &QAction::triggered, this, &TYoyakuPanels::f41Click);
  connect(LByoyakufile, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { LByoyakufileClick(item->text()); });
  connect(Bcloseykaku, &QPushButton::clicked, this, &TYoyakuPanels::BcloseykakuClick);
  connect(Byoyakuallcheck2, &QPushButton::clicked, this, &TYoyakuPanels::Byoyakuallcheck2Click);
  connect(Bremoveyoyakusiryou2, &QPushButton::clicked, this, &TYoyakuPanels::Bremoveyoyakusiryou2Click);
  connect(Bhozon2, &QPushButton::clicked, this, &TYoyakuPanels::Bhozon2Click);
  // itemChanged also fires when code sets a check mark, hence the test of checking_.
  connect(main.CLByoyakudata, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (!checking_) CLByoyakudataClickCheck(main_.CLByoyakudata->row(item));
  });
  LX_NAME_CONTROLS(Pyoyakukakunin, LByoyakufile, Bcloseykaku, Bremoveyoyakusiryou2, Byoyakuallcheck2, Bhozon2,
                   Lhukuhoninfo);
  LX_NAME_CONTROLS(Padd1, Padd2);
  LX_NAME_CONTROLS(f41);
}

void TYoyakuPanels::ShowState() {
  const YoyakuFilePanel& f = program_.yoyakuFiles;
  const QStringList& files = program_.counter.LByoyakufile;
  QStringList shown;
  for (int i = 0; i < LByoyakufile->count(); ++i) shown << LByoyakufile->item(i)->text();
  // Refilled only when the names differ, so that a redraw does not drop the list's selection and
  // scroll position.
  if (shown != files) {
    LByoyakufile->clear();
    LByoyakufile->addItems(files);
  }
  // Runs before the widgets are made visible, so they already have their place when they appear.
  KeepFileColumn(f.shown);
  Pyoyakukakunin->setVisible(f.shown);
  Padd1->setVisible(f.shown);
  Padd2->setVisible(f.shown);
  if (f.shown) {
    Pyoyakukakunin->raise();
    Padd1->raise();
    Padd2->raise();
  }
  Bremoveyoyakusiryou2->setEnabled(f.removeEnabled);
  Byoyakuallcheck2->setEnabled(f.allCheckEnabled);
  Bhozon2->setEnabled(f.saveEnabled);
  Lhukuhoninfo->setText(f.Lhukuhoninfo);
}

namespace {
constexpr int kFileColumnWidth = 200, kHintHeight = 40, kColumnGap = 4;
}  // namespace

// Acts only on a change of state. Opening widens the left margin by the column's width, for
// example from 9 to 209, and closing puts 9 back.
void TYoyakuPanels::KeepFileColumn(bool shown) {
  if (shown == column_) return;
  column_ = shown;
  QWidget* page = main_.TSyoyaku;
  if (QLayout* l = page->layout()) {
    QMargins m = l->contentsMargins();
    m.setLeft(pageLeft_ + (shown ? kFileColumnWidth : 0));
    l->setContentsMargins(m);
    l->activate();
  }
  if (shown) PlaceFileColumn();
}

void TYoyakuPanels::PlaceFileColumn() {
  // The column: the first hint at its top, the second at its foot, the file panel between them.
  const QWidget* page = main_.TSyoyaku;
  // mapTo needs an ancestor of the page, so the panels' parent must contain it.
  const QRect r(page->mapTo(Pyoyakukakunin->parentWidget(), QPoint(0, 0)), page->size());
  const int x = r.left() + kColumnGap, width = kFileColumnWidth - 2 * kColumnGap;
  Padd1->setGeometry(x, r.top() + kColumnGap, width, kHintHeight);
  // QRect::bottom() is top + height - 1, hence the + 1. For a page at y 0 with height 600 the
  // first hint covers 4 to 43, this one starts at 556, and the file panel gets top 48 and height
  // 504, with gaps of 4 between them.
  Padd2->setGeometry(x, r.bottom() + 1 - kColumnGap - kHintHeight, width, kHintHeight);
  const int top = Padd1->geometry().bottom() + 1 + kColumnGap;
  Pyoyakukakunin->setGeometry(x, top, width, Padd2->geometry().top() - kColumnGap - top);
}

// The event is only observed and still goes on to the page.
bool TYoyakuPanels::eventFilter(QObject* watched, QEvent* event) {
  if (column_ && watched == main_.TSyoyaku && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
    PlaceFileColumn();
  return QObject::eventFilter(watched, event);
}

// The desk is redrawn first, so that the new state stands behind the messages while the operator
// reads them.
void TYoyakuPanels::Show(const PageAction& action) {
  main_.ShowDeskAgain();
  for (const QString& m : action.messages) ui::ShowMessage(&main_, m);
}

QList<int> TYoyakuPanels::CheckedRows() const {
  QList<int> rows;
  for (int i = 0; i < main_.CLByoyakudata->count(); ++i)
    if (main_.CLByoyakudata->item(i)->checkState() == Qt::Checked) rows << i;
  return rows;
}

void TYoyakuPanels::f41Click() {
  PageAction a;
  // Asked before the toggle, while shown still tells that this click opens the panel; closing it
  // need not disturb other panels.
  if (!program_.yoyakuFiles.shown) main_.ShowingPanel(Pyoyakukakunin);
  ToggleYoyakuFilePanel(program_, a);
  Show(a);
}

void TYoyakuPanels::LByoyakufileClick(const QString& entry) {
  PageAction a;
  OpenListedYoyakuFile(program_, entry, a);
  Show(a);
}

void TYoyakuPanels::BcloseykakuClick() {
  CloseYoyakuFilePanel(program_);
  Show({});
  main_.Ekasiuserbar->setFocus();
}

void TYoyakuPanels::Byoyakuallcheck2Click() {
  const QList<int> rows = CheckAllYoyakuEntries(program_);
  // Each setCheckState fires itemChanged, which would otherwise send every row through
  // CheckYoyakuEntry again.
  checking_ = true;
  for (int row : rows)
    if (row < main_.CLByoyakudata->count()) main_.CLByoyakudata->item(row)->setCheckState(Qt::Checked);
  checking_ = false;
  ShowState();
}

void TYoyakuPanels::CLByoyakudataClickCheck(int row) {
  // QListWidget::row gives -1 for an item that is not in the list.
  if (row < 0 || row >= main_.CLByoyakudata->count()) return;
  QListWidgetItem* item = main_.CLByoyakudata->item(row);
  PageAction a;
  // When the rule refuses the entry, its mark is taken off again under checking_, so that this
  // correction does not call the handler a second time.
  if (!CheckYoyakuEntry(program_, row, item->checkState() == Qt::Checked, a)) {
    checking_ = true;
    item->setCheckState(Qt::Unchecked);
    checking_ = false;
  }
  ShowState();
  for (const QString& m : a.messages) ui::ShowMessage(&main_, m);
}

void TYoyakuPanels::Bremoveyoyakusiryou2Click() {
  // The checked rows are collected before the rule changes the entries, while row numbers still
  // match the list on screen.
  RemoveCheckedYoyakuEntries(program_, CheckedRows());
  Show({});
}

void TYoyakuPanels::Bhozon2Click() {
  // Comes before the question, so that the privacy countdown does not run on while the dialog
  // waits for an answer.
  StopPrivacy(program_, 4);
  const bool yes = ui::AskYesNo(&main_, kSaveYoyakuCaption, kSaveYoyakuQuestion) == ui::Answer::Yes;
  PageAction a;
  // Both answers go to the rule, which may ask further questions through the callback without
  // knowing the window.
  Bhozon2Answered(program_, yes, [this](const QString& caption, const QString& question) {
    return ui::AskYesNo(&main_, caption, question) == ui::Answer::Yes;
  }, a);
  Show(a);
}

}  // namespace lx::counter
