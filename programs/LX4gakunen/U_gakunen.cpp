/*
 * Builds the main window in code and turns its buttons, menu items and grid clicks into calls on
 * the shared CGakunen state. The constructor lays out the widgets, connects the signals, runs
 * FormCreate to load settings and fill the two lists, and creates the dialogs last. Choosing a
 * folder sets the kind (1 pupils, 2 staff, 3 general users), and that kind decides which headings
 * and entry panel appear and which fields are read. Handlers change the grid in program_ first and
 * then call ShowGrid, which copies it to the table, so the table is only a view. A panel is filled
 * either from a clicked row or with a proposed free ID, and BaddClick saves both cases the same
 * way.
 */
#include "U_gakunen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "U_help.h"
#include "U_kousin.h"
#include "U_seiri.h"
#include "frame/HaitaLock.h"
#include "windows/frame/ProgramWindow.h"
#include "platform/CommaText.h"
#include "store/users/UserPaths.h"
#include "ui/CellWidth.h"
#include "ui/ColumnHeadings.h"
#include "ui/FileDialog.h"
#include "ui/FormEvents.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::gakunen {

namespace su = store::users;

namespace {
// Label and pattern alternate between the bars, so this makes two choices. The roster export and
// the list output share it, and both set csv as the default extension.
const QString kCsvFilter = QStringLiteral("CSVファイル|*.csv|テキストファイル|*.txt");
// The grid columns shown: number, ID, name, grade/affiliation, class, seat, address, contact.
constexpr int kShownColumns = 8;
}  // namespace

// The window keeps a reference to program, not a copy, so the caller's object has to outlive it.
// The order below matters: the labels exist before frame_ attaches them, and the lists exist
// before FormCreate fills them.
TMainForm::TMainForm(CGakunen& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kGakunenCaption);
  resize(820, 560);
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("利用者フォルダー："), central));
  CBuserfnm = new QComboBox(central);
  top->addWidget(CBuserfnm);
  Badduser = new QPushButton(QStringLiteral("利用者の追加"), central);
  SBdelU = new QPushButton(QStringLiteral("削除"), central);
  SBdelU->setToolTip(QStringLiteral("一度確認して削除します。元に戻すことはできません。"));
  Bexport = new QPushButton(QStringLiteral("名簿エクスポート"), central);
  for (QWidget* w : std::initializer_list<QWidget*>{Badduser, SBdelU, Bexport}) top->addWidget(w);
  top->addStretch(1);
  Lhaita = new QLabel(central);
  Lhaitawait = new QLabel(central);
  Lidhttp = new QLabel(QStringLiteral("◇"), central);
  for (QLabel* l : {Lhaita, Lhaitawait, Lidhttp}) top->addWidget(l);
  layout->addLayout(top);
  Lhaitaexp = new QLabel(kNoLockWarning, central);
  Lhaitaexp->setStyleSheet(QStringLiteral("color: red"));
  Lhaitaexp->hide();
  layout->addWidget(Lhaitaexp);

  // The table gets its full row count once and is not resized here. A shorter folder therefore
  // leaves spare rows, which ShowGrid blanks.
  SGuser = new QTableWidget(su::UserGrid::kUserRows, kShownColumns, central);
  SGuser->horizontalHeader()->hide();
  SGuser->verticalHeader()->hide();
  SGuser->verticalHeader()->setDefaultSectionSize(18);
  SGuser->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGuser->setSelectionBehavior(QAbstractItemView::SelectRows);
  SGuser->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);  // the scroll bar counts rows
  SGuser->setEnabled(false);
  // The built-in header is hidden and these heading strips replace it, each label tied to a grid
  // column. This first strip stays for every kind. The other three are swapped on folder choice,
  // because column 3 means grade for pupils but affiliation for staff.
  auto* fixed = new ui::ColumnHeadings(SGuser, central);
  fixed->Add(new QLabel(QStringLiteral("番号：")), 0);
  fixed->Add(new QLabel(QStringLiteral("ＩＤ：")), 1);
  fixed->Add(new QLabel(QStringLiteral("利用者名：")), 2);
  Pkmmode1 = new ui::ColumnHeadings(SGuser, central);
  Pkmmode1->Add(new QLabel(QStringLiteral("学年：")), 3);
  Pkmmode1->Add(new QLabel(QStringLiteral("組：")), 4);
  Pkmmode1->Add(new QLabel(QStringLiteral("席：")), 5);
  Pkmmode2 = new ui::ColumnHeadings(SGuser, central);
  Pkmmode2->Add(new QLabel(QStringLiteral("所属：")), 3);
  Pkmmode3 = new ui::ColumnHeadings(SGuser, central);
  Pkmmode3->Add(new QLabel(QStringLiteral("住所：")), 6);
  Pkmmode3->Add(new QLabel(QStringLiteral("連絡先：")), 7);
  for (ui::ColumnHeadings* h : {fixed, Pkmmode1, Pkmmode2, Pkmmode3}) layout->addWidget(h);
  Pkmmode2->hide();
  Pkmmode3->hide();
  auto* gridRow = new QHBoxLayout;
  gridRow->addWidget(SGuser, 1);
  auto* arrows = new QVBoxLayout;
  int arrow = 0;
  const char* const arrowNames[] = {"Ltop", "Lup", "Ldown", "Lbtm"};
  // The position in this list is the label number passed to NavigateClick: 0 top, 1 up, 2 down, 3
  // bottom. The lambda captures arrow by value, so each button keeps its own number while the loop
  // goes on counting. Texts and arrowNames must stay in the same order.
  for (const char* text : {"∧∧", "∧", "∨", "∨∨"}) {
    auto* b = ui::Named(new QPushButton(QString::fromUtf8(text), central), arrowNames[arrow]);
    connect(b, &QPushButton::clicked, this, [this, arrow] { NavigateClick(arrow); });
    arrows->addWidget(b);
    ++arrow;
  }
  arrows->addStretch(1);
  gridRow->addLayout(arrows);
  layout->addLayout(gridRow, 1);

  // Each panel starts hidden and takes its own place in the layout. ShowPanel makes one of the
  // three visible at a time.
  auto panel = [&](const QString& title) {
    auto* g = new QGroupBox(title, central);
    g->hide();
    layout->addWidget(g);
    return g;
  };
  Ptouroku1 = panel(QStringLiteral("生徒"));
  auto* p1 = new QHBoxLayout(Ptouroku1);
  Eid = new QLineEdit(Ptouroku1);
  Enen = new QLineEdit(Ptouroku1);
  Ekumi = new QLineEdit(Ptouroku1);
  Eseki = new QLineEdit(Ptouroku1);
  Ename = new QLineEdit(Ptouroku1);
  Badd = new QPushButton(QStringLiteral("更新･登録"), Ptouroku1);
  const std::initializer_list<std::pair<const char*, QWidget*>> f1{
      {"ID", Eid}, {"学年", Enen}, {"組", Ekumi}, {"席", Eseki}, {"氏名", Ename}};
  for (const auto& [label, w] : f1) {
    p1->addWidget(new QLabel(QString::fromUtf8(label), Ptouroku1));
    p1->addWidget(w);
  }
  p1->addWidget(Badd);
  Ptouroku2 = panel(QStringLiteral("職員"));
  auto* p2 = new QHBoxLayout(Ptouroku2);
  Eid2 = new QLineEdit(Ptouroku2);
  CBkyouka = new QComboBox(Ptouroku2);
  Ename2 = new QLineEdit(Ptouroku2);
  Badd2 = new QPushButton(QStringLiteral("更新･登録"), Ptouroku2);
  const std::initializer_list<std::pair<const char*, QWidget*>> f2{{"ID", Eid2}, {"所属", CBkyouka}, {"氏名", Ename2}};
  for (const auto& [label, w] : f2) {
    p2->addWidget(new QLabel(QString::fromUtf8(label), Ptouroku2));
    p2->addWidget(w);
  }
  p2->addWidget(Badd2);
  Ptouroku3 = panel(QStringLiteral("一般"));
  auto* p3 = new QHBoxLayout(Ptouroku3);
  Eid3 = new QLineEdit(Ptouroku3);
  Ename3 = new QLineEdit(Ptouroku3);
  Eadrs = new QLineEdit(Ptouroku3);
  Etel = new QLineEdit(Ptouroku3);
  Badd3 = new QPushButton(QStringLiteral("更新･登録"), Ptouroku3);
  const std::initializer_list<std::pair<const char*, QWidget*>> f3{
      {"ID", Eid3}, {"氏名", Ename3}, {"住所", Eadrs}, {"連絡先", Etel}};
  for (const auto& [label, w] : f3) {
    p3->addWidget(new QLabel(QString::fromUtf8(label), Ptouroku3));
    p3->addWidget(w);
  }
  p3->addWidget(Badd3);
  // One cancel button serves all three panels. It stays disabled until ShowPanel opens one of
  // them.
  Bcan = new QPushButton(QStringLiteral("中止"), central);
  Bcan->setEnabled(false);
  layout->addWidget(Bcan, 0, Qt::AlignRight);

  // The explanation is visible at start. Choosing a folder or starting the bulk update hides it,
  // and the menu item N10 brings it back.
  Psetumei = new QGroupBox(QStringLiteral("学年更新"), central);
  auto* pe = new QVBoxLayout(Psetumei);
  pe->addWidget(new QLabel(QStringLiteral("このメニューは、ID（又は氏名）・新学年・新組・新席のデータファイルを使って、"
                                          "在校生の学年を一括更新します。\n既に更新されている場合でも、ファイルのデータで上書きされます。\n"
                                          "利用者の新規作成や追加は、メニュー｛利用者管理｝から実行します。"),
                           Psetumei));
  auto* pb = new QHBoxLayout;
  Bkousinfile = new QPushButton(QStringLiteral("更新ファイルを指定"), Psetumei);
  auto* LfilePclose = new QPushButton(QStringLiteral("閉じる"), Psetumei);
  pb->addWidget(Bkousinfile);
  pb->addWidget(LfilePclose);
  pe->addLayout(pb);
  layout->addWidget(Psetumei);
  Lschoolname = new QLabel(central);
  layout->addWidget(Lschoolname, 0, Qt::AlignRight);
  setCentralWidget(central);
  // The first call creates the status bar, so the returned pointer is not needed here.
  statusBar();

  QMenu* N1 = ui::Named(menuBar()->addMenu(QStringLiteral("メニュー")), "N1");
  connect(ui::Named(N1->addAction(QStringLiteral("ファイルを利用して更新")), "N9"), &QAction::triggered, this, &TMainForm::N9Click);
  // The lambda reads SeiriDialog when the item is triggered, not now. The member is still null at
  // this point and is set at the end of the constructor. The help item further down relies on the
  // same thing.
  connect(ui::Named(N1->addAction(QStringLiteral("不要ファイルの整理")), "N3"), &QAction::triggered, this, [this] { SeiriDialog->Open(); });
  connect(ui::Named(N1->addAction(QStringLiteral("メッセージを表示")), "N10"), &QAction::triggered, Psetumei, &QWidget::show);
  connect(ui::Named(N1->addAction(QStringLiteral("このメニューを終了する")), "N2"), &QAction::triggered, this, &QWidget::close);
  QMenu* N13 = ui::Named(menuBar()->addMenu(QStringLiteral("一覧の出力")), "N13");
  connect(ui::Named(N13->addAction(QStringLiteral("ファイル出力")), "N14"), &QAction::triggered, this, [this] { N14Click(false); });
  connect(ui::Named(N13->addAction(QStringLiteral("印刷")), "N15"), &QAction::triggered, this, [this] { N14Click(true); });
  ui::Named(N13->addAction(QStringLiteral("印刷用マクロ最新版をダウンロードする")), "N16")->setEnabled(false);
  frame_ = new frame::ProgramFrame(this, program_.session, GakunenProgramInfo());
  frame_->AttachLabels(Lhaita, Lhaitawait, Lidhttp);
  QMenu* N4 = ui::Named(menuBar()->addMenu(QStringLiteral("ヘルプ")), "N4");
  QAction* N5 = ui::Named(new QAction(QStringLiteral("このメニューについて"), N4), "N5");
  connect(N5, &QAction::triggered, this, [this] { HelpDialog->ShowPage(0); });
  frame_->AddHelpItems(N4, {N5});

  // activated fires only on a choice by the operator, not on setCurrentIndex or addItems. Filling
  // the list in FormCreate thus opens no folder, while picking the same folder again reads it
  // afresh.
  connect(CBuserfnm, &QComboBox::activated, this, &TMainForm::CBuserfnmClick);
  connect(SGuser, &QTableWidget::cellClicked, this, [this](int row, int) { SGuserClick(row); });
  // Each button passes the kind of its own panel, so BaddClick reads the fields of the panel that
  // was pressed and does not consult program_.kind.
  connect(Badd, &QPushButton::clicked, this, [this] { BaddClick(1); });
  connect(Badd2, &QPushButton::clicked, this, [this] { BaddClick(2); });
  connect(Badd3, &QPushButton::clicked, this, [this] { BaddClick(3); });
  connect(Badduser, &QPushButton::clicked, this, &TMainForm::BadduserClick);
  connect(Bcan, &QPushButton::clicked, this, &TMainForm::BcanClick);
  connect(SBdelU, &QPushButton::clicked, this, &TMainForm::SBdelUClick);
  connect(Bexport, &QPushButton::clicked, this, &TMainForm::BexportClick);
  connect(Bkousinfile, &QPushButton::clicked, this, &TMainForm::N9Click);
  connect(LfilePclose, &QPushButton::clicked, Psetumei, &QWidget::hide);
  // Enter moves through the fields of a panel to its button.
  const std::initializer_list<std::pair<QLineEdit*, QWidget*>> order{
      {Eid, Enen},   {Enen, Ekumi},   {Ekumi, Eseki}, {Eseki, Ename}, {Ename, Badd}, {Eid2, CBkyouka},
      {Ename2, Badd2}, {Eid3, Ename3}, {Ename3, Eadrs}, {Eadrs, Etel},  {Etel, Badd3}};
  // The target widget is also the context object of the connection, so the link ends when that
  // widget is destroyed.
  for (const auto& [from, to] : order) connect(from, &QLineEdit::returnPressed, to, [to] { to->setFocus(); });
  // Picking an affiliation by hand moves on to the name. Setting it from SGuserClick does not emit
  // activated and leaves the focus alone.
  connect(CBkyouka, &QComboBox::activated, Ename2, [this] { Ename2->setFocus(); });
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  events->closeQuery = [this] { return FormCloseQuery(); };
  // This runs after the connections and before the dialogs are created, so nothing in FormCreate
  // may use KousinDialog, HelpDialog or SeiriDialog.
  FormCreate();

  KousinDialog = new TKousinDialog(*this);
  HelpDialog = new THelpDialog(this);
  SeiriDialog = new TSeiriDialog(*this);
  LX_NAME_CONTROLS(CBuserfnm, Badduser, SBdelU, Bexport, Lhaita, Lhaitawait, Lidhttp, Lhaitaexp, SGuser, Pkmmode1,
                   Pkmmode2, Pkmmode3, Eid, Enen, Ekumi, Eseki, Ename, Badd, Eid2, CBkyouka, Ename2, Badd2, Eid3,
                   Ename3, Eadrs, Etel, Badd3, Bcan, Psetumei, Bkousinfile, LfilePclose, Lschoolname, KousinDialog,
                   HelpDialog, SeiriDialog);
}

void TMainForm::FormCreate() {
  // Both callbacks are in place before the frame's FormCreate and the settings load run. They
  // capture this window, while the session belongs to program_, so they may be called only as long
  // as the window exists.
  program_.session.lockWaitIndicator = [this](bool on) { Lhaitawait->setText(on ? QStringLiteral("＊") : QString()); };
  program_.session.showMessage = [this](const QString& t) { ui::ShowMessage(this, t); };
  // On false the rest is skipped, and the folder and affiliation lists stay empty.
  if (!frame_->FormCreate()) return;
  QString message;
  // The result code is not used. Only a non-empty message is shown, and the start goes on with
  // whatever was loaded.
  LoadGakunenSettings(program_, message);
  if (!message.isEmpty()) ui::ShowMessage(this, message);
  Lschoolname->setText(program_.state.school3 + QLatin1Char(' ') + program_.state.schoolName);
  // With any lock mode the operator is asked to work on the main terminal alone.
  Lhaitaexp->setVisible(program_.session.lockMode > 0);
  CBkyouka->addItems(program_.affiliations);
  CBuserfnm->addItems(program_.folders);
  // Adding items to an empty combo box selects the first one. Clearing the selection keeps the box
  // from naming a folder that has not been opened.
  CBuserfnm->setCurrentIndex(-1);
  Bexport->hide();
  SBdelU->setEnabled(false);
  Badduser->setEnabled(false);
}

void TMainForm::FormActivate() { frame_->FormActivate(); }

// The close is never refused: the frame does its closing work and the answer is true.
bool TMainForm::FormCloseQuery() {
  frame_->FormClose();
  return true;
}

// Copies the program's grid to the table and must be called after every change to it. Text left
// from a longer list is cleared in the same pass.
void TMainForm::ShowGrid() {
  // At least 1, so the first two rows are read from the grid even when nobody is listed.
  const int listed = std::max(program_.grid.CountListed(), 1);
  // Each column as wide as its widest value, so that long names and addresses read whole.
  const QFontMetrics metrics(SGuser->font());
  QList<QString> widest(kShownColumns);
  for (int r = 0; r < SGuser->rowCount(); ++r)
    for (int c = 0; c < kShownColumns; ++c) {
      // Rows up to one past the last listed user come from the grid, and the others count as
      // empty. With 3 users, rows 0 to 3 are read and row 4 onward is blank.
      const QString text = r < listed + 1 ? program_.grid.cell(r, c) : QString();
      QTableWidgetItem* item = SGuser->item(r, c);
      // A cell that never held text gets no item. One that has an item goes on to setText even
      // when the text is empty, which erases what the previous folder showed there.
      if (!item && text.isEmpty()) continue;
      if (!item) SGuser->setItem(r, c, item = new QTableWidgetItem);
      item->setText(text);
      if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widest[c])) widest[c] = text;
    }
  // A column without any text keeps its present width.
  for (int c = 0; c < kShownColumns; ++c)
    if (!widest[c].isEmpty()) ui::KeepColumnFor(SGuser, c, widest[c]);
  SGuser->setEnabled(program_.grid.CountListed() > 0);
}

// Hides all three panels before showing one, so two are never open together. Any kind other than 2
// or 3 opens the pupil panel.
void TMainForm::ShowPanel(int kind) {
  for (QGroupBox* p : {Ptouroku1, Ptouroku2, Ptouroku3}) p->hide();
  (kind == 2 ? Ptouroku2 : kind == 3 ? Ptouroku3 : Ptouroku1)->show();
  Bcan->setEnabled(true);
}

// Opens the chosen folder and resets the window for its kind. Delete and export are switched off
// first, since they referred to the previous folder; export returns only for pupils, and delete
// only after a row is clicked.
void TMainForm::CBuserfnmClick() {
  Bexport->hide();
  SBdelU->setEnabled(false);
  Psetumei->hide();
  const int next = OpenGakunenFolder(program_, CBuserfnm->currentText());
  // Read after the folder is opened, because the kind follows from the folder's name.
  const int kind = program_.kind;
  for (QGroupBox* p : {Ptouroku1, Ptouroku2, Ptouroku3}) p->hide();
  Pkmmode1->setVisible(kind == 1);
  Pkmmode2->setVisible(kind == 2);
  Pkmmode3->setVisible(kind == 3);
  ShowGrid();
  // Adding by button counts on from the last listed ID, so it needs at least one listed user.
  Badduser->setEnabled(program_.grid.CountListed() > 0);
  // Both 0 (no free number) and -1 (no folder) leave the panels hidden. Otherwise the panel opens
  // with the new ID already filled in.
  if (next > 0) {
    // The form of the ID depends on the settings. With form 2, a pupil folder whose year text is
    // 16 and next number 25 give 916025.
    const QString id = MakeGakunenUserId(program_, next);
    (kind == 2 ? Eid2 : kind == 3 ? Eid3 : Eid)->setText(id);
    ShowPanel(kind);
    (kind == 2 ? static_cast<QWidget*>(CBkyouka) : kind == 3 ? Ename3 : Enen)->setFocus();
  }
  if (kind == 1) {
    Bexport->show();
    // The first listed pupil's grade is proposed for the new one, since column 3 holds the grade
    // in a pupil folder. The focus then skips to the class.
    if (!program_.grid.cell(0, 3).isEmpty()) {
      Enen->setText(program_.grid.cell(0, 3));
      Ekumi->setFocus();
    }
  }
}

// Loads the clicked user into the panel of the current kind, where BaddClick can save the changes.
// Delete is enabled even for a blank row, because SBdelUClick checks the row again itself.
void TMainForm::SGuserClick(int row) {
  SBdelU->setEnabled(true);
  if (row < 0 || program_.grid.cell(row, 0).isEmpty()) {
    program_.selectedRow = -1;
    Ptouroku1->hide();
    return;
  }
  program_.selectedRow = row;
  const su::UserGrid::Row& g = program_.grid.row(row);
  if (program_.kind == 2) {
    Eid2->setText(g[1]);
    Ename2->setText(g[2]);
    // The list starts with entry 0, so the number in front of an entry equals its position and can
    // serve as the index. The clamp keeps a number beyond the list inside it: 12 with 10 entries
    // selects position 9. It needs at least one entry.
    CBkyouka->setCurrentIndex(std::clamp(platform::FieldInt(g[3]), 0, CBkyouka->count() - 1));
  } else if (program_.kind == 3) {
    Eid3->setText(g[1]);
    Ename3->setText(g[2]);
    Eadrs->setText(g[6]);
    Etel->setText(g[7]);
  } else {
    Eid->setText(g[1]);
    Ename->setText(g[2]);
    Enen->setText(g[3]);
    Ekumi->setText(g[4]);
    Eseki->setText(g[5]);
  }
  ShowPanel(program_.kind);
}

// Saves the panel of the given kind. Whether this was an update or a new user is known only from
// s.added afterwards: an update closes the panel, while a new user keeps it open with the next ID
// so that several can be entered in a row.
void TMainForm::BaddClick(int kind) {
  SBdelU->setEnabled(false);
  GakunenEntry e;
  if (kind == 2) {
    // GakunenEntry is filled by position: ID, grade, class, seat, name, address, contact. For
    // staff the affiliation text travels in the grade field.
    e = GakunenEntry{Eid2->text(), CBkyouka->currentText(), {}, {}, Ename2->text(), {}, {}};
  } else if (kind == 3) {
    e = GakunenEntry{Eid3->text(), {}, {}, {}, Ename3->text(), Eadrs->text(), Etel->text()};
  } else {
    e = GakunenEntry{Eid->text(), Enen->text(), Ekumi->text(), Eseki->text(), Ename->text(), {}, {}};
  }
  const GakunenSaved s = SaveGakunenUser(program_, e);
  // After a failure the panel and its fields stay as typed, so the operator can correct them and
  // press the button again.
  if (s.result != 0) {
    ui::ShowMessage(this, s.message);
    return;
  }
  ShowGrid();
  if (!s.added) {
    // An update: the panel is put back.
    if (kind == 2) {
      Eid2->setText("0");
      CBkyouka->setCurrentIndex(-1);
      Ename2->clear();
    } else if (kind == 3) {
      Eid3->setText("0");
      for (QLineEdit* l : {Ename3, Eadrs, Etel}) l->clear();
    } else {
      for (QLineEdit* l : {Eid, Enen, Ekumi, Eseki, Ename}) l->setText(QStringLiteral("0"));
    }
    (kind == 2 ? Ptouroku2 : kind == 3 ? Ptouroku3 : Ptouroku1)->hide();
    return;
  }
  // A new user: the next free ID is proposed (grade and class stay for the next pupil).
  if (s.nextId.isEmpty()) {
    // The user has been saved by now; only the proposal for a following one failed. The panel is
    // therefore closed instead of being prepared again.
    ui::ShowMessage(this, kNoFreeIdMessage);
    if (kind == 2) {
      Eid2->clear();
      CBkyouka->setCurrentIndex(0);
      Ename2->clear();
    } else if (kind == 3) {
      for (QLineEdit* l : {Eid3, Ename3, Eadrs, Etel}) l->clear();
    } else {
      for (QLineEdit* l : {Eid, Enen, Ekumi, Eseki}) l->setText(QStringLiteral("0"));
    }
    (kind == 2 ? Ptouroku2 : kind == 3 ? Ptouroku3 : Ptouroku1)->hide();
    return;
  }
  // The chosen affiliation stays for the next staff member, and only the name has to be typed.
  if (kind == 2) {
    Eid2->setText(s.nextId);
    Ename2->clear();
    Ename2->setFocus();
  } else if (kind == 3) {
    Eid3->setText(s.nextId);
    for (QLineEdit* l : {Ename3, Eadrs, Etel}) l->clear();
    Ename3->setFocus();
  } else {
    Eid->setText(s.nextId);
    Eseki->clear();
    Ename->clear();
    Eseki->setFocus();
  }
}

// Takes the number from the listed rows and does not read the folder again. With 0, nobody listed,
// nothing happens.
void TMainForm::BadduserClick() {
  const int n = NextNumberFromGrid(program_);
  if (n <= 0) return;
  const QString id = MakeGakunenUserId(program_, n);
  (program_.kind == 2 ? Eid2 : program_.kind == 3 ? Eid3 : Eid)->setText(id);
  ShowPanel(program_.kind);
  (program_.kind == 2 ? static_cast<QWidget*>(CBkyouka) : program_.kind == 3 ? Ename3 : Enen)->setFocus();
}

// Closes the entry without saving. The grid is not touched.
void TMainForm::BcanClick() {
  for (QLineEdit* l : {Eid, Enen, Ekumi, Eseki, Ename}) l->setText(QStringLiteral("0"));
  SBdelU->setEnabled(false);
  Bcan->setEnabled(false);
  for (QGroupBox* p : {Ptouroku1, Ptouroku2, Ptouroku3}) p->hide();
}

// Works on the table's current row, not on program_.selectedRow. The button is disabled before any
// return, so each removal needs a fresh click on a row, also after a "no".
void TMainForm::SBdelUClick() {
  const int row = SGuser->currentRow();
  SBdelU->setEnabled(false);
  if (row < 0 || program_.grid.cell(row, 1).isEmpty()) return;
  if (ui::AskYesNo(this, QStringLiteral("削除の確認"), QStringLiteral("選択した利用者データを削除します。\n本当によろしいか？")) !=
      ui::Answer::Yes)
    return;
  // The path is built before the removal. RemoveListedUser closes the gap, after which the same
  // row number holds the next user.
  ui::ShowMessage(this, su::UserFilePathIn(program_.folderName, program_.grid.cell(row, 1)));
  RemoveListedUser(program_, row);
  ShowGrid();
}

// Reachable only in a pupil folder, as CBuserfnmClick shows the button for kind 1 alone. Here a
// cancelled dialog is reported, while N14Click ends silently.
void TMainForm::BexportClick() {
  ui::FileDialogOptions o;
  o.defaultExt = QStringLiteral("csv");
  o.filter = kCsvFilter;
  const ui::FileChoice c = ui::SaveFileDialog(this, o);
  if (!c.ok) {
    ui::ShowMessage(this, QStringLiteral("エクスポートを中止しました!"));
    return;
  }
  if (ExportRoster(program_, c.path) != 0) {
    ui::ShowMessage(this, QStringLiteral("ファイルに書き込めませんでした！"));
    return;
  }
  ui::ShowMessage(this, c.path + QStringLiteral(" に保存しました。"));
}

void TMainForm::NavigateClick(int label) {
  // rowAt(0) is the row at the upper edge of the visible area, or -1 when there is none, which max
  // turns into row 0. The result can go straight to the scroll bar because the table scrolls by
  // whole rows.
  const int top = su::NavigatedTopRow(label, std::max(0, SGuser->rowAt(0)), program_.grid);
  SGuser->verticalScrollBar()->setValue(top);
}

// Serves both the menu item and the button in the explanation panel. exec blocks the main window
// until the roster dialog is closed.
void TMainForm::N9Click() {
  Psetumei->hide();
  KousinDialog->exec();
}

void TMainForm::N14Click(bool print) {
  ui::FileDialogOptions o;
  o.defaultExt = QStringLiteral("csv");
  o.filter = kCsvFilter;
  const ui::FileChoice c = ui::SaveFileDialog(this, o);
  if (!c.ok) return;
  // Of the two outputs, only the print data begins with the date line.
  const int r = print ? WriteUserListFile(program_, true, kPrintDataPath) : WriteUserListFile(program_, false, c.path);
  if (r != 0) ui::ShowMessage(this, QStringLiteral("ファイルに書き込めませんでした！"));
}

}  // namespace lx::gakunen
