/*
 * Builds two floating panels, one that registers a new user and one that searches users by name,
 * and ties their controls to rule functions working on the shared CCounter. The registration panel
 * follows program state: ShowState compares newUserMode with mkuser, opens or hides the panel and
 * fills its controls, and TakeFields carries the typed text back just before registration. The
 * register, cancel and result handlers change the state first, then have the main window show the
 * desk again, and set the focus last. The search panel has no such state: its own visibility
 * decides whether the menu item opens or closes it.
 */
#include "UserPanels.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>

#include "U_counter.h"
#include "platform/Launch.h"
#include "ui/ImeMode.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/HistoryPanel.h"
#include "ui/PanelDrag.h"

namespace lx::counter {

namespace circ = lx::circulation;

namespace {

// The flag picks the input method: Hiragana for names and the address, off for the school year,
// class, seat and contact fields.
QLineEdit* Field(QWidget* parent, bool japanese) {
  auto* e = new QLineEdit(parent);
  ui::SetImeMode(e, japanese ? ui::ImeMode::Hiragana : ui::ImeMode::Off);
  return e;
}

}  // namespace

// The main window's menu bar must already hold its actions, because N31 finds its place by
// searching them.
TUserPanels::TUserPanels(CCounter& program, TMainForm& main, QWidget* parent)
    : QObject(parent), program_(program), main_(main) {
  Pmkuser = new QWidget(parent);
  Pmkuser->setAutoFillBackground(true);
  auto* g = new QGridLayout(Pmkuser);
  // A first caption only; ShowFields replaces it with the text kept in mkuser each time the panel
  // opens.
  Lmkusermode = new QLabel(kNewPupilCaption.left(4), Pmkuser);
  g->addWidget(Lmkusermode, 0, 0, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("氏名："), Pmkuser), 1, 0);
  Ename = Field(Pmkuser, true);
  g->addWidget(Ename, 1, 1);

  // Pseito, Psyokuin and Pgaibu each take a grid row of their own, and ShowFields leaves at most
  // one of them visible, by the panel's part number 1, 2 or 3.
  Pseito = new QWidget(Pmkuser);
  auto* s = new QGridLayout(Pseito);
  s->addWidget(new QLabel(QStringLiteral("学年："), Pseito), 0, 0);
  Enen = Field(Pseito, false);
  s->addWidget(Enen, 0, 1);
  s->addWidget(new QLabel(QStringLiteral("組："), Pseito), 0, 2);
  Ekumi = Field(Pseito, false);
  s->addWidget(Ekumi, 0, 3);
  s->addWidget(new QLabel(QStringLiteral("席："), Pseito), 0, 4);
  Eseki = Field(Pseito, false);
  s->addWidget(Eseki, 0, 5);
  g->addWidget(Pseito, 2, 0, 1, 2);

  Psyokuin = new QWidget(Pmkuser);
  auto* t = new QGridLayout(Psyokuin);
  t->addWidget(new QLabel(QStringLiteral("所属："), Psyokuin), 0, 0);
  CBsyozoku = new QComboBox(Psyokuin);
  t->addWidget(CBsyozoku, 0, 1);
  Bsyozoku = new QPushButton(QStringLiteral("設定"), Psyokuin);
  t->addWidget(Bsyozoku, 0, 2);
  g->addWidget(Psyokuin, 3, 0, 1, 2);

  Pgaibu = new QWidget(Pmkuser);
  auto* e = new QGridLayout(Pgaibu);
  e->addWidget(new QLabel(QStringLiteral("住所："), Pgaibu), 0, 0);
  Eadrs = Field(Pgaibu, true);
  e->addWidget(Eadrs, 0, 1);
  e->addWidget(new QLabel(QStringLiteral("連絡先：（電話番号など）"), Pgaibu), 1, 0);
  Erenrakusaki = Field(Pgaibu, false);
  e->addWidget(Erenrakusaki, 1, 1);
  g->addWidget(Pgaibu, 4, 0, 1, 2);

  Buseradd = new QPushButton(QStringLiteral("登録"), Pmkuser);
  Busercan = new QPushButton(QStringLiteral("登録中止"), Pmkuser);
  g->addWidget(Buseradd, 5, 0);
  g->addWidget(Busercan, 5, 1);
  Pmkuser->setGeometry(250, 120, 420, 230);
  Pmkuser->hide();
  ui::DragWithMouse(Pmkuser);

  Puskensaku = new QWidget(parent);
  Puskensaku->setAutoFillBackground(true);
  auto* k = new QGridLayout(Puskensaku);
  k->addWidget(new QLabel(QStringLiteral("検索対象："), Puskensaku), 0, 0);
  CBken0 = new QCheckBox(QStringLiteral("生徒"), Puskensaku);
  CBken1 = new QCheckBox(QStringLiteral("職員"), Puskensaku);
  CBken2 = new QCheckBox(QStringLiteral("一般"), Puskensaku);
  for (QCheckBox* c : {CBken0, CBken1, CBken2}) c->setChecked(true);
  k->addWidget(CBken0, 0, 1);
  k->addWidget(CBken1, 0, 2);
  k->addWidget(CBken2, 0, 3);
  k->addWidget(new QLabel(QStringLiteral("利用者名："), Puskensaku), 1, 0);
  Eusname = Field(Puskensaku, true);
  Eusname->setToolTip(QStringLiteral(
      "利用者名(姓のみ・名のみ・姓＋名）で検索します。姓名を入力する時は、姓と名の間にスペースを入れて下さい。"));
  k->addWidget(Eusname, 1, 1, 1, 3);
  k->addWidget(new QLabel(QStringLiteral("該当者一覧："), Puskensaku), 2, 0);
  LBkensakudata = new QListWidget(Puskensaku);
  LBkensakudata->setToolTip(QStringLiteral("表示された利用者から、該当の利用者を選んで、クリックして下さい。"));
  k->addWidget(LBkensakudata, 3, 0, 1, 4);
  k->addWidget(new QLabel(QStringLiteral("処理対象の利用者をクリックして下さい。"), Puskensaku), 4, 0, 1, 3);
  LclosePus = new QPushButton(QStringLiteral("このパネルを閉じる"), Puskensaku);
  LclosePus->setFlat(true);
  k->addWidget(LclosePus, 4, 3);
  Puskensaku->resize(400, 300);
  Puskensaku->hide();
  // The search opens as a small window of its own in front of the counter, over none of its pages and panels
  // (the registration panel of an unregistered book among them), and is still dragged by its face.
  ui::OpenAsWindow(Puskensaku, QStringLiteral("利用者検索"));
  ui::DragWithMouse(Puskensaku);

  // "利用者検索" follows "処理確定" on the menu bar.
  N31 = new QAction(QStringLiteral("利用者検索"), &main);
  // The new item goes before the action that follows "処理確定". With the bar A, 処理確定, B the loop
  // stores B, and N31 lands between the two. If "処理確定" is last or absent, the pointer stays null
  // and insertAction appends N31 at the end.
  QAction* after = nullptr;
  const QList<QAction*> bar = main.menuBar()->actions();
  for (qsizetype i = 0; i + 1 < bar.size(); ++i)
    if (bar[i]->text().startsWith(QStringLiteral("処理確定"))) after = bar[i + 1];
  main.menuBar()->insertAction(after, N31);

  FillAffiliations();
  for (QLineEdit* f : {Enen, Ekumi, Eseki, Ename, Eadrs, Erenrakusaki, Eusname}) f->installEventFilter(this);
  connect(Buseradd, &QPushButton::clicked, this, &TUserPanels::BuseraddClick);
  connect(Busercan, &QPushButton::clicked, this, &TUserPanels::BusercanClick);
  // The activated signal comes from the operator's choice only, so the setCurrentIndex calls in
  // FillAffiliations and ShowFields do not run CBsyozokuClick and pull the focus to the name
  // field.
  connect(CBsyozoku, &QComboBox::activated, this, &TUserPanels::CBsyozokuClick);
  connect(Bsyozoku, &QPushButton::clicked, this, &TUserPanels::BsyozokuClick);
  connect(N31, &QAction::triggered, this, &TUserPanels::N31Click);
  connect(LclosePus, &QPushButton::clicked, this, &TUserPanels::LclosePusClick);
  for (QCheckBox* c : {CBken0, CBken1, CBken2}) connect(c, &QCheckBox::clicked, this, &TUserPanels::CBken0Click);
  connect(LBkensakudata, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { LBkensakudataClick(item->text()); });
  LX_NAME_CONTROLS(Ename, Enen, Ekumi, Eseki, Eadrs, Erenrakusaki, Eusname);
  LX_NAME_CONTROLS(Pmkuser, Lmkusermode, Pseito, Psyokuin, CBsyozoku, Bsyozoku, Pgaibu, Buseradd, Busercan,
                   Puskensaku, CBken0, CBken1, CBken2, LBkensakudata, LclosePus, N31);
}

// Enter on the main keys or the keypad is handled here and swallowed by returning true, so the
// line edit does not process it as well. Other keys return false and reach the field as usual.
bool TUserPanels::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  if (watched == Eusname) EusnameKeyPress();
  else if (watched == Enen) FieldEnter(kEnen);
  else if (watched == Ekumi) FieldEnter(kEkumi);
  else if (watched == Eseki) FieldEnter(kEseki);
  else if (watched == Ename) FieldEnter(kEname);
  else if (watched == Eadrs) FieldEnter(kEadrs);
  else if (watched == Erenrakusaki) FieldEnter(kErenrakusaki);
  else return false;
  return true;
}

// Rebuilds the list and keeps the choice by position. The index is read first because clear()
// resets it. If position 5 was chosen and only 3 entries remain, the box ends with no choice (-1).
void TUserPanels::FillAffiliations() {
  const int chosen = CBsyozoku->currentIndex();
  CBsyozoku->clear();
  CBsyozoku->addItems(program_.affiliations);
  CBsyozoku->setCurrentIndex(chosen < CBsyozoku->count() ? chosen : -1);
}

// Brings the panel in line with the program's state and may be called repeatedly: a panel already
// open for the same mode and user is left alone.
void TUserPanels::ShowState() {
  CCounter& p = program_;
  if (p.newUserMode == 0) {
    // Leftover panel data is dropped once the mode is 0, so that the next opening does not start
    // from the previous user's entries.
    if (p.mkuser.mode != 0) p.mkuser = NewUserPanel{};
    if (shown_) {
      Pmkuser->hide();
      shown_ = false;
    }
    DisablePages(false);
    return;
  }
  // A different mode or user code also means a new scan while the panel is open. Clearing shown_
  // then makes the code below fill the controls afresh.
  if (p.mkuser.mode != p.newUserMode || p.mkuser.userId != p.desk.scan.userCode) {
    // The page routine asked for the panel without opening it: open it for the scan in hand.
    const int page = p.desk.page;
    OpenNewUserPanel(p, page, p.newUserMode, page == circ::kPageReservation ? p.reservationUserKind : p.desk.userKind);
    shown_ = false;
  }
  // Stands before the early return so that the page control follows pagesDisabled even while the
  // panel stays open.
  DisablePages(p.mkuser.pagesDisabled);
  // Going on would run ShowFields, which overwrites the controls from mkuser and would lose typed
  // text that TakeFields has not yet stored.
  if (shown_) return;
  ShowFields();
  Pmkuser->show();
  Pmkuser->raise();
  shown_ = true;
  const int part = NewUserPanelPart(p.mkuser);
  // The first input depends on the visible group: the affiliation box for part 2, the name for
  // part 3, otherwise the school year.
  if (part == 2) CBsyozoku->setFocus();
  else FocusField(part == 3 ? kEname : kEnen);
}

void TUserPanels::DisablePages(bool off) {
  // Only what this panel disabled is enabled again.
  if (off == pagesOff_) return;
  pagesOff_ = off;
  main_.PCcounter->setEnabled(!off);
}

void TUserPanels::ShowFields() {
  const NewUserPanel& p = program_.mkuser;
  Lmkusermode->setText(p.Lmkusermode);
  const int part = NewUserPanelPart(p);
  Pseito->setVisible(part == 1);
  Psyokuin->setVisible(part == 2);
  Pgaibu->setVisible(part == 3);
  Enen->setText(p.Enen);
  Ekumi->setText(p.Ekumi);
  Eseki->setText(p.Eseki);
  Ename->setText(p.Ename);
  Eadrs->setText(p.Eadrs);
  Erenrakusaki->setText(p.Erenrakusaki);
  // The list is rebuilt before the index is set, since FillAffiliations would otherwise put back
  // the box's earlier choice over the one in mkuser.
  FillAffiliations();
  CBsyozoku->setCurrentIndex(p.CBsyozoku);
}

// The reverse of ShowFields. Typed text exists only in the controls until this runs, so it must
// come before a rule reads mkuser; the affiliation index may be -1 for no choice.
void TUserPanels::TakeFields() {
  NewUserPanel& p = program_.mkuser;
  p.Enen = Enen->text();
  p.Ekumi = Ekumi->text();
  p.Eseki = Eseki->text();
  p.Ename = Ename->text();
  p.Eadrs = Eadrs->text();
  p.Erenrakusaki = Erenrakusaki->text();
  p.CBsyozoku = CBsyozoku->currentIndex();
}

QWidget* TUserPanels::FieldWidget(int field) const {
  switch (field) {
    case kEnen: return Enen;
    case kEkumi: return Ekumi;
    case kEseki: return Eseki;
    case kEname: return Ename;
    case kEadrs: return Eadrs;
    case kErenrakusaki: return Erenrakusaki;
    // A value that names no input field leads to the register button, which gives the Enter chain
    // an end.
    default: return Buseradd;
  }
}

void TUserPanels::FocusField(int field) { FieldWidget(field)->setFocus(); }

// The next field depends on the user kind in mkuser, because the kinds fill in different groups.
void TUserPanels::FieldEnter(int field) { FocusField(NextNewUserField(field, program_.mkuser.kind)); }

void TUserPanels::CBsyozokuClick() {
  program_.mkuser.CBsyozoku = CBsyozoku->currentIndex();
  Ename->setFocus();
}

void TUserPanels::BsyozokuClick() {
  // Started with the Wait kind because the reload below has to come after the table was edited.
  platform::StartProgram(kCodeTableProgram, kAffiliationTableArgument, platform::StartKind::Wait);
  ReloadAffiliations(program_);
  FillAffiliations();
}

void TUserPanels::BuseraddClick() {
  TakeFields();
  // The page is read before registration, as the panel's state may be reset by the time the focus
  // is chosen.
  const int page = program_.mkuser.page;
  const PageAction a = RegisterNewUser(program_);
  main_.ShowDeskAgain();
  for (const QString& m : a.messages) ui::ShowMessage(&main_, m);
  // A mode still set means the registration did not finish: the panel stays in use and the focus
  // is left where it is. Otherwise the focus moves to the item field of the page the user was
  // scanned on.
  if (program_.newUserMode != 0) return;
  (page == circ::kPageReservation ? main_.Eyoyakusiryoubar : main_.Ekasisiryoubar)->setFocus();
}

// Unlike a registration, this returns to the user field, so that another user can be scanned.
void TUserPanels::BusercanClick() {
  const int page = program_.mkuser.page;
  CancelNewUser(program_);
  main_.ShowDeskAgain();
  (page == circ::kPageReservation ? main_.Eyoyakuuserbar : main_.Ekasiuserbar)->setFocus();
}

// Works as a toggle. Name and results are cleared either way, so a reopened panel starts empty.
void TUserPanels::N31Click() {
  Eusname->clear();
  LBkensakudata->clear();
  if (!Puskensaku->isHidden()) {
    Puskensaku->hide();
    return;
  }
  main_.ShowingPanel(Puskensaku);
  Puskensaku->show();
  Puskensaku->raise();
  Puskensaku->activateWindow();
  Eusname->setFocus();
}

void TUserPanels::LclosePusClick() {
  Eusname->clear();
  LBkensakudata->clear();
  Puskensaku->hide();
}

void TUserPanels::CBken0Click() { Eusname->setFocus(); }

void TUserPanels::EusnameKeyPress() {
  QStringList lines;
  const QString mask = UserSearchMask(CBken0->isChecked(), CBken1->isChecked(), CBken2->isChecked());
  // A negative result leaves the previous list standing; a search that returns no lines empties
  // it.
  if (SearchCounterUsers(program_, Eusname->text(), mask, lines) < 0) return;
  LBkensakudata->clear();
  LBkensakudata->addItems(lines);
}

void TUserPanels::LBkensakudataClick(const QString& line) {
  const int field = TakeUserSearchResult(program_, line);
  Puskensaku->hide();
  // The search is a window of its own, so the main window must become active again before a scan
  // field there can take the keyboard.
  main_.activateWindow();
  main_.ShowDeskAgain();
  // The rule reports which page's user field took the user; for other values the focus is not
  // moved.
  if (field == circ::kFieldLendUser) main_.Ekasiuserbar->setFocus();
  else if (field == circ::kFieldReservationUser) main_.Eyoyakuuserbar->setFocus();
}

}  // namespace lx::counter
