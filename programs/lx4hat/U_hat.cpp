// The order book window: its controls, start, activation, closing and the save.
#include "U_hat.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

#include "U_denpyou.h"
#include "U_toukei.h"
#include "U_zyuuhuku.h"
#include "frame/KidouRecord.h"
#include "frame/ProgramStart.h"
#include "windows/frame/ProgramWindow.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "ui/GridScroll.h"
#include "ui/ClickLabel.h"
#include "ui/FormEvents.h"
#include "ui/FormScaler.h"
#include "ui/Gestures.h"
#include "ui/Hints.h"
#include "ui/HistoryPanel.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::hat {

// ---- the list model --------------------------------------------------------------------------------------

int OrderGridModel::rowCount(const QModelIndex& parent) const {
  // A table model reports no rows under a valid parent, because its cells have no children. At the
  // top level a short book is padded with blank rows up to kOrderGridRows, and a longer one
  // stretches the table. The std::max<int> and the int() cast are there because rows.size() is a
  // qsizetype.
  return parent.isValid() ? 0 : std::max<int>(kOrderGridRows, int(book_.rows.size()));
}
int OrderGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 20; }

// Supplies display text only. Because rowCount and columnCount promise more cells than the book
// holds, padding rows and surplus columns reach this method in normal use. They must be answered
// with an empty value before the book is indexed.
QVariant OrderGridModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || index.row() >= book_.rows.size() || index.column() >= store::kOrderColumns) return {};
  return book_.rows[index.row()].cells[index.column()];
}

QVariant OrderGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  // The view asks for a heading for each of the 20 columns, but the heading list is shorter, so
  // the surplus columns get an empty string instead of an index past the end.
  return section < OrderColumnHeadings().size() ? OrderColumnHeadings()[section] : QString();
}

// The model keeps only a reference to the book and gets no word of single edits, so whoever
// changes the book must call this. A full reset also drops the view's selection and current cell.
// The picked order survives that because TMainForm remembers it by id, not by row.
void OrderGridModel::Refresh() {
  beginResetModel();
  endResetModel();
}

// ---- construction --------------------------------------------------------------------------------------

namespace {

QLineEdit* Edit(const char* name, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  return e;
}

// The combo accepts free text, but NoInsert keeps a typed entry from joining the drop-down list
// when Enter is pressed. The list therefore stays as it was loaded.
QComboBox* Combo(const char* name, QWidget* parent) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QLatin1String(name));
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  return c;
}

QPushButton* Button(const QString& caption, const char* name, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QLatin1String(name));
  return b;
}

QLabel* Required(QWidget* parent) {
  auto* l = new QLabel(QStringLiteral("＊"), parent);
  l->setStyleSheet(QStringLiteral("color:red;"));
  return l;
}

}  // namespace

// The order of the steps matters. The controls come first, then the frame that is handed some of
// them, then the dialogs, and last FormCreate, which fills the controls and sets their enabled
// state. Qt parents own the widgets, so nothing is deleted by hand.
TMainForm::TMainForm(CHat& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kHatCaption);
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* v = new QVBoxLayout(central);
  auto* top = new QHBoxLayout;
  top->addWidget(Required(central));
  top->addWidget(new QLabel(QStringLiteral("必須入力項目"), central));
  top->addStretch();
  top->addWidget(new QLabel(QStringLiteral("現在の入力設定："), central));
  Linputmode = new QLabel(central);
  Linputmode->setObjectName(QStringLiteral("Linputmode"));
  top->addWidget(Linputmode);
  Lschool = new QLabel(QStringLiteral("学校名"), central);
  Lschool->setObjectName(QStringLiteral("Lschool"));
  top->addSpacing(20);
  top->addWidget(Lschool);
  v->addLayout(top);
  // Creates Pupdate, which the next line puts in the layout, so the two can't be swapped.
  BuildEntryPanel(central);
  v->addWidget(Pupdate);
  // Must run before BuildReceivePanel, which adds its panel to receiveRoom_. That pointer is still
  // null at this point.
  BuildList(central);
  BuildReceivePanel(central);

  Lhaita = new QLabel(this);
  Lhaita->setObjectName(QStringLiteral("Lhaita"));
  ui::SetHint(Lhaita, QStringLiteral("排他処理の状態を表示します。"));
  Lhaitawait = new QLabel(this);
  Lhaitawait->setStyleSheet(QStringLiteral("color:red;"));
  Lidhttp = new QLabel(QStringLiteral("◇"), this);
  Lidhttp->setObjectName(QStringLiteral("Lidhttp"));
  statusBar()->addPermanentWidget(Lhaitawait);
  statusBar()->addPermanentWidget(Lhaita);
  statusBar()->addPermanentWidget(Lidhttp);

  // The three lock and connection labels must exist by now, since AttachLabels hands them to the
  // frame.
  frame_ = new frame::ProgramFrame(this, program_.session, HatProgramInfo());
  frame_->AttachLabels(Lhaita, Lhaitawait, Lidhttp);
  // Once the window states have been reset, rememberWindows goes off for the rest of the run.
  // FormCreate set it from the frame at the start.
  connect(frame_, &frame::ProgramFrame::WindowStatesReset, this, [this] { program_.rememberWindows = false; });
  BuildMenus();

  resize(1040, 720);
  // Taken right after the resize, so that designSize_ and the scaler share one baseline of 1040 x
  // 720. Reading the size earlier would give both a different starting point for scaling.
  designSize_ = size();
  scaler_ = new ui::FormScaler(this, size());
  connect(scaler_, &ui::FormScaler::ExitResize, this, &TMainForm::ResizeKit1ExitResize);
  gestures_ = new ui::GestureArea(this, {ui::sgiDown, ui::sgiUp, ui::sgiRight, ui::sgiLeft, ui::sgiChevronDown,
                                         ui::sgiSemiCircleRight, ui::sgiSemiCircleLeft, ui::sgiCheck});
  connect(gestures_, &ui::GestureArea::Gesture, this, &TMainForm::FormGesture);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  // The return value decides whether the window may close: false keeps it open, as after a failed
  // save.
  events->closeQuery = [this] { return FormCloseQuery(); };

  // The dialogs, created once in the program's order.
  DenpyouDialog = new TDenpyouDialog(*this);
  ZyuuhukuDialog = new TZyuuhukuDialog(*this);
  ToukeiDialog = new TToukeiDialog(*this);
  // Runs inside the constructor, before the window is shown. If the frame refuses the start,
  // construction still completes, and ended_ makes the later handlers step aside.
  FormCreate();
  LX_NAME_CONTROLS(Pupdate, Ehnum, CBstate, CBmise, Eisbn, Etitle, Esr, Ewriter, Epubc, Epuby, Eteika, CBhimoku,
                   CBsiryou, Ebunrui, LsyosiID, Lzenkoku, Lhatdate, Lukedate, DTPhat, DTPuke, Badd, Bkousin, Bdel,
                   Bcan, Bisbnenter, Bukeire, Bsave, CBdeldel, CBdeluke, CBdelmode, BBclose, Breturn, Lschool,
                   Linputmode, Lhaita, Lhaitawait, Lidhttp, Lsortmode, SGdata, Ltoprow, Luprow, Ldownrow, Lbtmrow,
                   Lleft, Lright, Pukeire, LBukeire, Lukeirecount, Bsbclose, Bseldel, Bukeireall, Pkousinrireki,
                   N52, N53, N54, N40, N41, N42, N44, N45, N48, N10, N17, N32, N19, N20, N35,
                   N36, DenpyouDialog, ZyuuhukuDialog, ToukeiDialog);
}

TMainForm::~TMainForm() = default;

// Creates the entry controls, lays them out in a grid seven columns wide and connects them last,
// so the values given during construction don't set off any handler.
void TMainForm::BuildEntryPanel(QWidget* parent) {
  Pupdate = new QGroupBox(QStringLiteral("発注帳簿への入力"), parent);
  Pupdate->setObjectName(QStringLiteral("Pupdate"));
  auto* g = new QGridLayout(Pupdate);
  Ehnum = Edit("Ehnum", Pupdate);
  ui::SetHint(Ehnum, QStringLiteral("発注番号は、自動発番ですが、任意の番号に変更することもできます。（手入力する場合は、発注番号が重複しないように注意して下さい。）"));
  CBstate = Combo("CBstate", Pupdate);
  // The order of the entries matters: FormActivate selects index 0 for a new entry and relies on
  // that being the not-ordered state.
  CBstate->addItems({store::kOrderNotOrdered, store::kOrderOrdered, store::kOrderAccepted, store::kOrderDeleted});
  ui::SetHint(CBstate, QStringLiteral("「状態」は、通常は自動敵に設定されますが、意図的に変更したい時に変更して下さい。"));
  CBmise = Combo("CBmise", Pupdate);
  ui::SetHint(CBmise, QStringLiteral("注文する書店は、必ず必要です。"));
  Eisbn = Edit("Eisbn", Pupdate);
  ui::SetHint(Eisbn, QStringLiteral("インターネットが利用可能な場合、ISBN(JAN)コードを入力してエンターキーを対応すると、NDL からデータを検索します。"));
  Bisbnenter = Button(QStringLiteral("エンター"), "Bisbnenter", Pupdate);
  Etitle = Edit("Etitle", Pupdate);
  Esr = Edit("Esr", Pupdate);
  Ewriter = Edit("Ewriter", Pupdate);
  Epubc = Edit("Epubc", Pupdate);
  Epuby = Edit("Epuby", Pupdate);
  Eteika = Edit("Eteika", Pupdate);
  CBhimoku = Combo("CBhimoku", Pupdate);
  CBsiryou = Combo("CBsiryou", Pupdate);
  Ebunrui = Edit("Ebunrui", Pupdate);
  // This label and Lzenkoku serve as storage, not display. They carry values that belong to the
  // entry, stay hidden and are left out of the grid below.
  LsyosiID = new QLabel(Pupdate);
  LsyosiID->setObjectName(QStringLiteral("LsyosiID"));
  LsyosiID->hide();
  Lzenkoku = new QLabel(Pupdate);
  Lzenkoku->setObjectName(QStringLiteral("Lzenkoku"));
  Lzenkoku->hide();
  Lhatdate = new QLabel(Pupdate);
  Lhatdate->setObjectName(QStringLiteral("Lhatdate"));
  Lukedate = new QLabel(Pupdate);
  Lukedate->setObjectName(QStringLiteral("Lukedate"));
  // A QDateEdit can't be blank, so the label beside it, Lhatdate, carries the empty state.
  // FormActivate clears the label while the picker stays at its date. DTPuke and Lukedate work the
  // same way.
  DTPhat = new QDateEdit(platform::Today(), Pupdate);
  DTPhat->setObjectName(QStringLiteral("DTPhat"));
  DTPhat->setCalendarPopup(true);
  DTPhat->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
  ui::SetHint(DTPhat, QStringLiteral("発注年月日を変更する場合は、このボタンをクリックしてカレンダーから選んで下さい。"));
  DTPuke = new QDateEdit(platform::Today(), Pupdate);
  DTPuke->setObjectName(QStringLiteral("DTPuke"));
  DTPuke->setCalendarPopup(true);
  DTPuke->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
  ui::SetHint(DTPuke, QStringLiteral("受入年月日を変更する場合は、このボタンをクリックしてカレンダーから選んで下さい。"));
  Badd = Button(QStringLiteral("追加"), "Badd", Pupdate);
  ui::SetHint(Badd, QStringLiteral("入力したデータを、グリッドに追加します。（＜変更を保存＞ボタンをクリックしなければ、追加したデータは保存されません。）"));
  Bkousin = Button(QStringLiteral("更新"), "Bkousin", Pupdate);
  ui::SetHint(Bkousin, QStringLiteral("修正したデータを、グリッドのデータに反映します。"));
  Bdel = Button(QStringLiteral("削除"), "Bdel", Pupdate);
  ui::SetHint(Bdel, QStringLiteral("選択したデータを「削除」します。"));
  Bcan = Button(QStringLiteral("取り消し"), "Bcan", Pupdate);
  ui::SetHint(Bcan, QStringLiteral("上に呼び出したデータ表示を消去し、追加・更新を中止します。"));
  Bukeire = Button(QStringLiteral("受入登録"), "Bukeire", Pupdate);
  ui::SetHint(Bukeire, QStringLiteral("指定したデータを「受入登録」するために、｛蔵書登録修正｝を呼び出します。") + QStringLiteral("　") +
                           QStringLiteral("登録するのはこの本だけです。"));
  Bukeire->hide();

  // Captions are created with Pupdate as parent. When withMark adds one to its own row, the layout
  // moves it under the small wrapper widget, so the mark and its caption stay together in one grid
  // cell.
  auto label = [this](const QString& text) { return new QLabel(text, Pupdate); };
  auto withMark = [this, &label](const QString& text) {
    auto* w = new QWidget(Pupdate);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(Required(w));
    h->addWidget(label(text));
    return w;
  };
  g->addWidget(label(QStringLiteral("発注番号：")), 0, 0);
  g->addWidget(Ehnum, 0, 1);
  g->addWidget(label(QStringLiteral("状態：")), 0, 2);
  g->addWidget(CBstate, 0, 3);
  g->addWidget(withMark(QStringLiteral("注文書店:")), 0, 4);
  g->addWidget(CBmise, 0, 5, 1, 2);
  g->addWidget(label(QStringLiteral("ＩＳＢＮコード：")), 1, 0);
  g->addWidget(Eisbn, 1, 1, 1, 2);
  g->addWidget(Bisbnenter, 1, 3);
  g->addWidget(withMark(QStringLiteral("タイトル:")), 2, 0);
  g->addWidget(Etitle, 2, 1, 1, 6);
  g->addWidget(label(QStringLiteral("シリーズ：")), 3, 0);
  g->addWidget(Esr, 3, 1, 1, 3);
  g->addWidget(label(QStringLiteral("著者：")), 3, 4);
  g->addWidget(Ewriter, 3, 5, 1, 2);
  g->addWidget(withMark(QStringLiteral("出版者：")), 4, 0);
  g->addWidget(Epubc, 4, 1, 1, 3);
  g->addWidget(label(QStringLiteral("出版年：")), 4, 4);
  g->addWidget(Epuby, 4, 5);
  g->addWidget(label(QStringLiteral("定価：")), 5, 0);
  g->addWidget(Eteika, 5, 1);
  g->addWidget(label(QStringLiteral("支出費目：")), 5, 2);
  g->addWidget(CBhimoku, 5, 3);
  g->addWidget(label(QStringLiteral("資料種別：")), 5, 4);
  g->addWidget(CBsiryou, 5, 5);
  g->addWidget(label(QStringLiteral("分類：")), 6, 0);
  g->addWidget(Ebunrui, 6, 1);
  // The date captions carry their picker's hint.
  QLabel* hatCaption = label(QStringLiteral("発注年月日："));
  // Reads the hint back from the picker, so it has to come after the SetHint calls on DTPhat and
  // DTPuke. Before them the status tip would still be empty.
  ui::SetHint(hatCaption, DTPhat->statusTip());
  QLabel* ukeCaption = label(QStringLiteral("受入年月日："));
  ui::SetHint(ukeCaption, DTPuke->statusTip());
  g->addWidget(hatCaption, 6, 2);
  g->addWidget(Lhatdate, 6, 3);
  g->addWidget(DTPhat, 6, 4);
  g->addWidget(ukeCaption, 7, 2);
  g->addWidget(Lukedate, 7, 3);
  g->addWidget(DTPuke, 7, 4);
  auto* note = label(QStringLiteral("発注年月日や受入年月日は、自動敵に設定されます。意図的に変更する場合だけ、▼をクリックして、日付を設定して下さい。"));
  note->setWordWrap(true);
  g->addWidget(note, 8, 0, 1, 7);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Badd, Bkousin, Bdel, Bcan, Bukeire}) buttons->addWidget(b);
  g->addLayout(buttons, 9, 0, 1, 7);

  connect(Badd, &QPushButton::clicked, this, &TMainForm::BaddClick);
  connect(Bkousin, &QPushButton::clicked, this, &TMainForm::BkousinClick);
  connect(Bdel, &QPushButton::clicked, this, &TMainForm::BdelClick);
  connect(Bcan, &QPushButton::clicked, this, &TMainForm::BcanClick);
  connect(Bisbnenter, &QPushButton::clicked, this, &TMainForm::BisbnenterClick);
  // The panel's own receive button shares its handler with Bukeireall on the receive panel, so a
  // change to BukeireallClick affects both.
  connect(Bukeire, &QPushButton::clicked, this, &TMainForm::BukeireallClick);
  // textChanged also fires when code sets the title, so filling or clearing the panel runs
  // EtitleChange just as typing does.
  connect(Etitle, &QLineEdit::textChanged, this, &TMainForm::EtitleChange);
  // activated fires on the user's choice only. Filling the list and setting the index in
  // FormCreate therefore don't run CBmiseChange.
  connect(CBmise, &QComboBox::activated, this, &TMainForm::CBmiseChange);
  connect(DTPhat, &QDateEdit::userDateChanged, this, &TMainForm::DTPhatChange);
  connect(DTPuke, &QDateEdit::userDateChanged, this, &TMainForm::DTPukeChange);
  // Enter in these fields is caught by eventFilter and passed to EnterIn. For the editable combo
  // the filter goes on its line edit, because that is the widget that receives the keys.
  for (QWidget* w : std::initializer_list<QWidget*>{Eisbn, Etitle, Esr, Ewriter, Epubc, Epuby, Ebunrui, Eteika,
                                                   CBhimoku->lineEdit()})
    w->installEventFilter(this);
}

// Builds the panel hidden, so the order list has the full row until receiving starts. Bseldel
// starts disabled because nothing in the new, empty list is selected.
void TMainForm::BuildReceivePanel(QWidget* parent) {
  Pukeire = new QGroupBox(parent);
  Pukeire->setObjectName(QStringLiteral("Pukeire"));
  Pukeire->setAutoFillBackground(true);
  auto* v = new QVBoxLayout(Pukeire);
  auto* text = new QLabel(
      QStringLiteral("受入登録を行う発注データをクリックして選択してから、＜受入登録＞ボタンをクリックして下さい。"), Pukeire);
  text->setWordWrap(true);
  v->addWidget(text);
  LBukeire = new QListWidget(Pukeire);
  LBukeire->setObjectName(QStringLiteral("LBukeire"));
  v->addWidget(LBukeire);
  auto* h = new QHBoxLayout;
  Lukeirecount = new QLabel(QStringLiteral("0"), Pukeire);
  Lukeirecount->setObjectName(QStringLiteral("Lukeirecount"));
  Bsbclose = Button(QStringLiteral("中止"), "Bsbclose", Pukeire);
  Bseldel = Button(QStringLiteral("選択データを除去"), "Bseldel", Pukeire);
  Bseldel->setEnabled(false);
  Bukeireall = Button(QStringLiteral("受入登録"), "Bukeireall", Pukeire);
  h->addWidget(Lukeirecount);
  h->addStretch();
  h->addWidget(Bsbclose);
  h->addWidget(Bseldel);
  h->addWidget(Bukeireall);
  v->addLayout(h);
  // Shown, the panel takes a room at the list's right, so that the list's rows stay in reach while orders
  // are picked from it.
  Pukeire->setFixedWidth(440);
  Pukeire->hide();
  receiveRoom_->addWidget(Pukeire);
  connect(Bsbclose, &QPushButton::clicked, this, &TMainForm::BsbcloseClick);
  connect(Bseldel, &QPushButton::clicked, this, &TMainForm::BseldelClick);
  connect(Bukeireall, &QPushButton::clicked, this, &TMainForm::BukeireallClick);
  connect(LBukeire, &QListWidget::itemClicked, this, &TMainForm::LBukeireClick);

  Pkousinrireki = ui::UpdateHistoryPanel(this, QStringLiteral("（１２０）ISBNでNDL検索を行うとき、サーバーからのリターンが遅い\n"
                                                              "とき、何度も検索要求を送信することを防ぐため、反復時に警告表\n示を追加しました。"));
}

// ---- start and activation --------------------------------------------------------------------------------

void TMainForm::FormCreate() {
  // Loads everything the window needs. A school label, expense item or bookshop list that can't be
  // read is logged with its negative result and the start goes on. An unreadable order book is
  // reported to the user, and the window still opens.
  CHat& p = program_;
  // A web start needs the handoff file. Without it the window is only marked here; the rest of the
  // start still runs, and FormActivate does the closing.
  if (p.webStart && !QFileInfo::exists(platform::MapPath(kWebKensakuHandoffPath))) endAtActivation_ = true;
  // Recorded before the frame starts, because EndProgram returns the process to this folder.
  p.startFolder = QDir::currentPath();
  // After a refused start ended_ is true, so FormActivate does nothing, FormCloseQuery lets the
  // window go at once, and EndProgram writes no end entry.
  if (!frame_->FormCreate()) {
    ended_ = true;
    return;
  }
  p.rememberWindows = frame_->remembering();
  p.today = SetToday(platform::Today());
  int rc = ReadSchoolLabel(p.schoolLabel);
  Lschool->setText(p.schoolLabel);
  if (rc < 0) HatLog(p.session, 1, 10, QStringLiteral("学校設定取得失敗"), QString::number(rc));
  rc = LoadHimokuList(p.himokuList);
  CBhimoku->addItems(p.himokuList);
  if (rc < 0) HatLog(p.session, 1, 11, QStringLiteral("費目取得失敗"), QString::number(rc));
  rc = LoadMiseList(p.miseList);
  CBmise->addItems(p.miseList);
  // Adding items to an empty combo selects the first one. Going back to -1 leaves the bookshop
  // blank, so that it has to be chosen, and FormActivate tests for that blank when it places the
  // focus.
  CBmise->setCurrentIndex(-1);
  if (rc < 0) HatLog(p.session, 1, 12, QStringLiteral("書店設定取得失敗"), QString::number(rc));
  // The settings must be read before ApplySettingsChecks, which carries them over to the controls.
  ReadOrderSettings(p.settings);
  ApplySettingsChecks();
  LoadSiryouList(p.siryouList);
  CBsiryou->addItems(p.siryouList);
  p.words = LoadDuplicateWords();
  if (p.LoadOrders() < 0)
    ui::ShowMessage(this, QStringLiteral("発注データを読み込めませんでした！\n発注データファイルを確認して下さい。"));
  RefreshGrid();
  // Starting state: no order is picked, there is nothing to add and nothing to save. MarkChanged
  // turns Bsave on with the first change.
  SetEditButtons(false);
  Badd->setEnabled(false);
  Bsave->setEnabled(false);
  CBstate->setEnabled(false);
}

// Runs at each activation of the window, not only the first. The part above the firstActivation_
// test is repeated each time; the part below it prepares the first new entry and must run once, or
// it would overwrite what the user has typed.
void TMainForm::FormActivate() {
  if (ended_) return;
  // Started from the web book search, the window stays where it opened: no remembered state is applied.
  if (program_.webStart) frame_->mainWindowState().applyPending = false;
  frame_->FormActivate();
  // This window shows the lock state only where it locks automatically or fully.
  if (program_.session.lockMode != 2 && program_.session.lockMode != 3) Lhaita->hide();
  // The flag is cleared before close(), so another activation during closing doesn't start a
  // second close. No save question appears, because this case arises only in a web start.
  if (endAtActivation_) {
    endAtActivation_ = false;
    close();
    return;
  }
  // Read again at each activation, so a changed touch mode takes effect the next time the window
  // becomes active.
  gestures_->setActive(program_.session.touchMode > 0);
  if (!firstActivation_) return;
  firstActivation_ = false;
  Ehnum->setText(QString::number(program_.nextOrderNumber));
  // Scrolls towards the end of the book while leaving some earlier orders in view. With next
  // number 25 the top row is set to 19, with 11 it is 5; up to 10 the list stays where it is.
  if (program_.nextOrderNumber > 10) ui::SetTopRow(SGdata, program_.nextOrderNumber - 6);
  // Preselects the second entry. The count test leaves a list of one or no entries untouched.
  if (CBhimoku->count() > 1) CBhimoku->setCurrentIndex(1);
  if (CBsiryou->count() > 1) CBsiryou->setCurrentIndex(1);
  CBstate->setCurrentIndex(0);
  Lhatdate->clear();
  Lukedate->clear();
  if (program_.webStart) {
    // In a web start the close button is off. A successful BsaveClick closes the window instead.
    BBclose->setEnabled(false);
    CBmise->setFocus();
  } else if (CBmise->currentText().isEmpty()) {
    CBmise->setFocus();
  } else {
    Eisbn->setFocus();
  }
}

// ---- close and save --------------------------------------------------------------------------------------

bool TMainForm::FormCloseQuery() {
  if (ended_) return true;
  CHat& p = program_;
  if (!closing_ && !p.webStart && p.changed) {
    // SaveOrders runs only after a Yes, and only its failure stops the close. After a No the save
    // is skipped, the changed flag is cleared below and the edits are given up.
    if (ui::AskYesNo(this, kSaveAskCaption, kSaveAskText) == ui::Answer::Yes && SaveOrders() != 0) {
      // A failed save keeps the window and its edits: closing now would lose them.
      return false;
    }
    p.changed = false;
  }
  closing_ = true;
  EndProgram();
  return true;
}

// ended_ is set before anything else, so a second call, or an activation while the dialog closes,
// finds the work already claimed. The current folder is restored last.
void TMainForm::EndProgram() {
  if (ended_) return;
  ended_ = true;
  CHat& p = program_;
  HatLog(p.session, 0, 999, QStringLiteral("終了"),
         p.webStart ? QStringLiteral("WEB検索から起動") : frame::kNoDetail);
  // Window state and the launch record (in web-start mode too, so no line stays behind).
  frame_->FormClose();
  DenpyouDialog->close();
  if (!p.startFolder.isEmpty()) QDir::setCurrent(p.startFolder);
}

// Saves the book and brings the window in line with the result. Only success clears the changed
// flag and turns Bsave off. After a failure both stay as they were, so the user can try again or
// is asked at closing.
int TMainForm::SaveOrders() {
  CHat& p = program_;
  store::OrderSaveOptions options;
  options.removeDeleted = CBdeldel->isChecked();
  options.removeAccepted = CBdeluke->isChecked();
  const int rc = store::SaveOrderData(p.session, p.book, options);
  if (rc == 0) {
    // Worked out again from the book, since a save may remove deleted or accepted orders. If the
    // last number left is 41, the next order gets 42.
    p.nextOrderNumber = store::LastOrderNumber(p.book) + 1;
    ui::ShowMessage(this, kSavedText);
    HatLog(p.session, 0, 7, QStringLiteral("発注データ保存"), frame::kNoDetail);
    p.changed = false;
    Bsave->setEnabled(false);
  } else {
    // The result -999 means the lock was refused, which gets its own message. Any other nonzero
    // result is reported as a failed save.
    ui::ShowMessage(this, rc == -999 ? kLockRefusedText : kSaveFailedText);
    HatLog(p.session, 1, 7, QStringLiteral("発注データ保存失敗"), QString::number(rc));
  }
  // The book was reloaded from the files, or keeps its edits: either way the list shows it.
  pickedId_ = 0;
  // Goes with the cleared pickedId_: row removal may have taken the picked order away, so the
  // buttons that act on a picked order must not stay on.
  SetEditButtons(false);
  RefreshGrid();
  return rc;
}

void TMainForm::BsaveClick() {
  CHat& p = program_;
  const int rc = SaveOrders();
  if (rc != 0) return;  // the edits stay in the table and the save button stays on
  if (p.webStart) {
    // SaveOrders has already cleared the changed flag, so this close goes through without the save
    // question.
    close();
    return;
  }
  Ehnum->setText(QString::number(p.nextOrderNumber));
  p.webStart = false;
  BBclose->setEnabled(true);
  BBclose->setFocus();
}

void TMainForm::N2Click() { close(); }

void TMainForm::RefreshGrid() { SGmodel->Refresh(); }

// Finds the row by searching for the id on each call, so the result is good only until the book is
// next sorted or changed. If the picked order moves from row 3 to row 0, the next call returns 0.
// Id 0 means nothing is picked; -1 also comes back when the order is no longer in the book, so
// callers must test for it before indexing.
int TMainForm::pickedRow() const {
  if (pickedId_ == 0) return -1;
  for (qsizetype i = 0; i < program_.book.rows.size(); ++i)
    if (program_.book.rows[i].id == pickedId_) return int(i);
  return -1;
}

// To be called after each edit of the book. The flag brings up the save question at closing and
// the button makes saving possible; a successful SaveOrders takes both back.
void TMainForm::MarkChanged() {
  program_.changed = true;
  Bsave->setEnabled(true);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Accepts the main Enter key and the one on the number pad. The widget test must come before
    // the cast below. Returning true consumes the key, so the field doesn't handle it a second
    // time; other keys go on as usual.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && watched->isWidgetType()) {
      EnterIn(static_cast<QWidget*>(watched));
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace lx::hat
