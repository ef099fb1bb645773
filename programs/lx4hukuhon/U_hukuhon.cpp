/*
 * Builds the editor window and carries one group from its files to the widgets and back. Picking a
 * list entry reads the base and member files into baseLoaded_ and loaded_, the state as read, and
 * copies the rows into rows_, the state being edited. The grid is redrawn from rows_, and row_ is
 * the index under edit, -1 for none. Applying or deleting a copy changes rows_ in memory; a save
 * hands the store the differences between the two states, and after a success the as-read state is
 * renewed so that the next save starts from it.
 */
#include "U_hukuhon.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "windows/frame/ProgramWindow.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "ui/ClickLabel.h"
#include "ui/FormEvents.h"
#include "ui/MessageBox.h"
#include "ui/PanelDrag.h"
#include "ui/WindowPlace.h"
#include "ui/NamedControls.h"
#include "ui/WindowChecks.h"

namespace lx::hukuhon {

namespace {
// The parent owns the control, so callers keep a plain pointer and never delete it. Names go
// through QLatin1String and must be Latin-1; Field and Choice work the same way.
QPushButton* NamedButton(const QString& text, const char* name, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QLatin1String(name));
  return b;
}
QLineEdit* Field(const char* name, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  return e;
}
// Item order matters for the three group choices: index 0 is the "no" state and index 1 the "yes"
// state, and the code reads and sets them by index. An editable box can also show and return text
// that is not in its list, which a copy's state typed by hand needs.
QComboBox* Choice(const char* name, const QStringList& items, bool editable, QWidget* parent) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QLatin1String(name));
  c->setEditable(editable);
  c->addItems(items);
  return c;
}
// A movable panel showing a file, with "このパネルを閉じる".
QFrame* FilePanel(const char* name, QLabel** fileName, QPlainTextEdit** lines, const QString& legend, QWidget* parent) {
  // Both out-pointers receive children of the panel, so they stay valid as long as the panel does.
  auto* p = new QFrame(parent);
  p->setObjectName(QLatin1String(name));
  p->setFrameShape(QFrame::Box);
  // A child widget paints no background by itself; without this the controls under the floating
  // panel would show through.
  p->setAutoFillBackground(true);
  auto* v = new QVBoxLayout(p);
  *fileName = new QLabel(p);
  *lines = new QPlainTextEdit(p);
  (*lines)->setReadOnly(true);
  auto* l = new QLabel(legend, p);
  l->setWordWrap(true);
  auto* close = new ui::ClickLabel(QStringLiteral("このパネルを閉じる"), p);
  // Built from the panel's name, which must already be set: Pkiso gives LclosePkiso, so the three
  // close labels stay distinct.
  close->setObjectName(QStringLiteral("Lclose") + p->objectName());
  close->setLinkStyle();
  v->addWidget(*fileName);
  v->addWidget(*lines);
  v->addWidget(l);
  v->addWidget(close);
  QObject::connect(close, &ui::ClickLabel::clicked, p, &QWidget::hide);
  new ui::PanelDrag(p);
  // A child hidden explicitly stays hidden when the window is shown, so the panel waits for
  // ToggleFilePanel.
  p->hide();
  return p;
}
// The edit box's word for a usable copy. A row may carry the shorter "利用可", which SGhukuhonClick
// translates.
const QString kUsable = QStringLiteral("利用可能");
}  // namespace

// The window keeps a reference to the program object, which must outlive it. The order of
// construction counts: widgets, then the frame, then connections, then FormCreate, which uses
// them.
TMainForm::TMainForm(CHukuhon& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kHukuhonCaption);
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* top = new QHBoxLayout(central);
  auto* left = new QVBoxLayout;
  top->addLayout(left, 1);
  left->addWidget(new QLabel(QStringLiteral("現在登録されている複本の一覧を表示します。"), central));
  left->addWidget(new QLabel(QStringLiteral("複本ファイルリスト："), central));
  LBhukufile = new QListWidget(central);
  LBhukufile->setObjectName(QStringLiteral("LBhukufile"));
  LBhukufile->setStatusTip(QStringLiteral("現在の複本ファイルを表示します。ファイル名をクリックすると、その複本データが表示されます。"));
  left->addWidget(LBhukufile);
  left->addWidget(new QLabel(QStringLiteral("複本ファイルリストから、対象の複本を選んで下さい。"), central));
  auto* close = NamedButton(QStringLiteral("閉じる"), "Bclose", central);
  left->addWidget(close);

  auto* right = new QVBoxLayout;
  top->addLayout(right, 3);
  right->addWidget(new QLabel(QStringLiteral("複本基礎データ："), central));
  auto* base = new QGridLayout;
  Lhukunum = new QLabel(central);
  Lhukunum->setObjectName(QStringLiteral("Lhukunum"));
  Eisbn = Field("Eisbn", central);
  Ezenkoku = Field("Ezenkoku", central);
  Etitle = Field("Etitle", central);
  Ebunrui = Field("Ebunrui", central);
  const std::pair<const char*, QWidget*> baseRows[] = {{"複本ファイル番号：", Lhukunum}, {"ISBN：", Eisbn},
                                                       {"全国書誌番号：", Ezenkoku},    {"タイトル：", Etitle},
                                                       {"分類番号：", Ebunrui}};
  int r = 0;
  // One grid row per pair; r moves on in the second call. It ends at 5, so the note below takes
  // row 5 and the save button and link row 6.
  for (const auto& [caption, w] : baseRows) {
    base->addWidget(new QLabel(QString::fromUtf8(caption), central), r, 0);
    base->addWidget(w, r++, 1);
  }
  Bsavekiso = NamedButton(QStringLiteral("基礎データ更新"), "Bsavekiso", central);
  Bsavekiso->setStatusTip(QStringLiteral("複本基礎データを、上記内容で再構成し、保存します。"));
  // Off until LBhukufileClick has read a member file.
  Bsavekiso->setEnabled(false);
  auto* kisoLink = new ui::ClickLabel(QStringLiteral("複本基礎データを表示"), central);
  kisoLink->setObjectName(QStringLiteral("Lkisoshow"));
  kisoLink->setLinkStyle();
  kisoLink->setEnabled(false);
  // The member is a plain QLabel pointer; the local one keeps the ClickLabel type that the clicked
  // connection below needs.
  Lkisoshow = kisoLink;
  base->addWidget(new QLabel(QStringLiteral("変更は、複本基礎データが、実際の書誌データと異なる場合のみ行って下さい。"), central), r++, 0, 1, 2);
  base->addWidget(Bsavekiso, r, 0);
  base->addWidget(kisoLink, r, 1);
  right->addLayout(base);

  right->addWidget(new QLabel(QStringLiteral("複本データ："), central));
  auto* flags = new QHBoxLayout;
  CBkasidasi = Choice("CBkasidasi", {QStringLiteral("未貸出"), QStringLiteral("貸出あり")}, false, central);
  CByoyaku = Choice("CByoyaku", {QStringLiteral("予約無し"), QStringLiteral("予約あり")}, false, central);
  CBhikiate = Choice("CBhikiate", {QStringLiteral("引当無し"), QStringLiteral("引当あり")}, false, central);
  Bchyoyaku = NamedButton(QStringLiteral("予約検査"), "Bchyoyaku", central);
  flags->addWidget(new QLabel(QStringLiteral("◆複本全体の状態　貸出："), central));
  flags->addWidget(CBkasidasi);
  flags->addWidget(new QLabel(QStringLiteral("予約："), central));
  flags->addWidget(CByoyaku);
  flags->addWidget(Bchyoyaku);
  flags->addWidget(new QLabel(QStringLiteral("引当："), central));
  flags->addWidget(CBhikiate);
  right->addLayout(flags);
  right->addWidget(new QLabel(QStringLiteral("◆個別の資料の状態"), central));
  SGhukuhon = new QTableWidget(0, 8, central);
  SGhukuhon->setObjectName(QStringLiteral("SGhukuhon"));
  SGhukuhon->setHorizontalHeaderLabels({QString(), QStringLiteral("複本番号："), QStringLiteral("登録番号："),
                                        QStringLiteral("ﾌｧｲﾙ番号："), QStringLiteral("ﾃﾞｰﾀ番号："), QStringLiteral("状態："),
                                        QStringLiteral("貸出フラグ："), QStringLiteral("引当フラグ：")});
  // Cells cannot be typed into, so rows_ and the grid cannot drift apart; changes go through the
  // edit box.
  SGhukuhon->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGhukuhon->setSelectionBehavior(QAbstractItemView::SelectRows);
  SGhukuhon->verticalHeader()->hide();
  const int widths[] = {31, 79, 93, 76, 78, 90, 99, 99};
  for (int c = 0; c < 8; ++c) SGhukuhon->setColumnWidth(c, widths[c]);
  SGhukuhon->setStatusTip(QStringLiteral("データ行をクリックすると、そのデータを「編集」「削除」できます。"));
  right->addWidget(SGhukuhon);
  auto* warn = new QLabel(QStringLiteral("複本の削除や複本番号の変更は、書誌データの複本データには反映されません。従って、ここでの複本データの変更は、実際の書誌データとのデータ不整合の原因になる危険があるので注意して下さい。"), central);
  warn->setWordWrap(true);
  right->addWidget(warn);
  auto* hukuLink = new ui::ClickLabel(QStringLiteral("複本基礎データを表示"), central);
  hukuLink->setObjectName(QStringLiteral("Lhukushow"));
  hukuLink->setLinkStyle();
  hukuLink->setEnabled(false);
  Bsavehuku = NamedButton(QStringLiteral("複本データ更新"), "Bsavehuku", central);
  Bsavehuku->setStatusTip(QStringLiteral("グリッドのデータで、複本データを再構成し、保存します。"));
  Bsavehuku->setEnabled(false);
  auto* save = new QHBoxLayout;
  save->addWidget(hukuLink);
  save->addStretch();
  save->addWidget(Bsavehuku);
  right->addLayout(save);

  Pedit = new QFrame(central);
  Pedit->setObjectName(QStringLiteral("Pedit"));
  Pedit->setFrameShape(QFrame::StyledPanel);
  auto* e = new QGridLayout(Pedit);
  Ehukunum = Field("Ehukunum", Pedit);
  Eznum = Field("Eznum", Pedit);
  Ezfn = Field("Ezfn", Pedit);
  Ezdn = Field("Ezdn", Pedit);
  CBhstate = Choice("CBhstate", {kUsable, QStringLiteral("利用不可")}, true, Pedit);
  CBhkasi = Choice("CBhkasi", {QStringLiteral("未貸出"), QStringLiteral("貸出中")}, true, Pedit);
  CBhhikiate = Choice("CBhhikiate", {QStringLiteral("未引当"), QStringLiteral("引当中")}, true, Pedit);
  Bhanei = NamedButton(QStringLiteral("反映"), "Bhanei", Pedit);
  Bdelhuku = NamedButton(QStringLiteral("グリッドから選択データを削除"), "Bdelhuku", Pedit);
  Beditcan = NamedButton(QStringLiteral("中止"), "Beditcan", Pedit);
  const std::pair<const char*, QWidget*> editRows[] = {{"複本番号：", Ehukunum}, {"登録番号：", Eznum}, {"ﾌｧｲﾙ番号：", Ezfn},
                                                       {"ﾃﾞｰﾀ番号：", Ezdn},     {"状態：", CBhstate},  {"貸出：", CBhkasi},
                                                       {"引当：", CBhhikiate}};
  r = 0;
  // Four fields to a band, each caption above its field. Index 5 (貸出) gives 5 / 4 * 2 = 2 and 5 %
  // 4 = 1: caption in row 2, box in row 3, column 1. Seven fields fill rows 0 to 3, so the buttons
  // start at row 4.
  for (const auto& [caption, w] : editRows) {
    e->addWidget(new QLabel(QString::fromUtf8(caption), Pedit), r / 4 * 2, r % 4);
    e->addWidget(w, r / 4 * 2 + 1, r % 4);
    ++r;
  }
  e->addWidget(Bhanei, 4, 0);
  e->addWidget(new QLabel(QStringLiteral("選択した複本を削除"), Pedit), 4, 1);
  e->addWidget(Bdelhuku, 4, 2);
  e->addWidget(Beditcan, 4, 3);
  auto* note = new QLabel(QStringLiteral("データを修正後、＜反映＞ボタンをクリックすると、グリッドのデータに反映されます。（反映だけでは、まだ保存されません。）"), Pedit);
  note->setWordWrap(true);
  e->addWidget(note, 5, 0, 1, 4);
  Pedit->hide();
  right->addWidget(Pedit);

  Pkiso = FilePanel("Pkiso", &Lkisofnm, &Mkiso,
                    QStringLiteral("0:複本ファイル番号 1:ISBN 2:全国書誌番号 3:タイトル 4:分類番号\n複本基礎データは、同じ書誌を持つ複本グループの書誌情報を保持するデータです。"),
                    central);
  Phuku = FilePanel("Phuku", &Lhukufnm, &Mhuku,
                    QStringLiteral("a:複本番号 b:状態フラグ c:貸出フラグ d:予約フラグ e:引当フラグ\n以下に個別の複本データが続く\n複本データは、１つの複本グループに所属する複本資料とその貸出状態を記録する為のデータです。"),
                    central);
  Pyoyaku = FilePanel("Pyoyaku", &Lyoyakufnm, &Myoyaku,
                      QStringLiteral("0:状態フラグ 1:予約数 2:引当利用者ＩＤ 3:引当有効期限 4:複本番号 5:タイトル 6:蔵書ファイル番号 7:蔵書データ番号 8:資料登録番号\n"
                                     "複本に対する予約を記録したふぁおいる。ファイル名は H から始まり、データの一部が、通常資料の予約と異なります。"),
                      central);
  // The file panels float over the window, side by side along its top until they are dragged, so that
  // opening them does not widen the window past the screen.
  const int panelWidth = 324, panelHeight = 430;
  int x = 8;
  // The panels belong to no layout, so these positions hold. Their left edges come to 8, 338 and
  // 668.
  for (QFrame* p : {Pkiso, Phuku, Pyoyaku}) {
    p->setGeometry(x, 8, panelWidth, panelHeight);
    x += panelWidth + 6;
  }

  Lhaitaexp = new QLabel(QStringLiteral("このメニューは効率化のために排他制御を行いません。他の端末を停止させてメイン端末で作業して下さい。"), this);
  // Hidden until FormCreate knows the session's lock mode.
  Lhaitaexp->hide();
  Lidhttp = new QLabel(QStringLiteral("◇"), this);
  statusBar()->addWidget(Lhaitaexp);
  statusBar()->addPermanentWidget(Lidhttp);

  frame_ = new frame::ProgramFrame(this, program_.session, HukuhonProgramInfo());
  frame_->AttachLabels(nullptr, nullptr, Lidhttp);
  QMenu* menu = ui::Named(menuBar()->addMenu(QStringLiteral("メニュー")), "Mmenu");
  connect(ui::Named(menu->addAction(QStringLiteral("このメニューを終了する")), "N101"), &QAction::triggered, this, &QWidget::close);
  ui::Named(menuBar()->addAction(QStringLiteral("整合性検査")), "N102")->setEnabled(false);
  QMenu* help = ui::Named(menuBar()->addMenu(QStringLiteral("ヘルプ")), "Mhelp");
  frame_->AddHelpItems(help, {ui::Named(new QAction(QStringLiteral("複本の扱いについて"), help), "N103")});

  connect(close, &QPushButton::clicked, this, &QWidget::close);
  connect(LBhukufile, &QListWidget::itemClicked, this, &TMainForm::LBhukufileClick);
  // The column is dropped: a click on any cell of a row selects that copy.
  connect(SGhukuhon, &QTableWidget::cellClicked, this, [this](int row) { SGhukuhonClick(row); });
  connect(Bhanei, &QPushButton::clicked, this, &TMainForm::BhaneiClick);
  connect(Bdelhuku, &QPushButton::clicked, this, &TMainForm::BdelhukuClick);
  connect(Beditcan, &QPushButton::clicked, this, &TMainForm::BeditcanClick);
  connect(Bsavehuku, &QPushButton::clicked, this, &TMainForm::BsavehukuClick);
  connect(Bsavekiso, &QPushButton::clicked, this, &TMainForm::BsavekisoClick);
  connect(Bchyoyaku, &QPushButton::clicked, this, &TMainForm::BchyoyakuClick);
  // activated fires on the user's choice, even of the item already shown, but not on
  // setCurrentIndex. Loading a group therefore does not open the edit box or offer a save.
  connect(CBkasidasi, &QComboBox::activated, this, &TMainForm::GroupChoiceClick);
  connect(CByoyaku, &QComboBox::activated, this, &TMainForm::GroupChoiceClick);
  connect(CBhikiate, &QComboBox::activated, this, &TMainForm::GroupChoiceClick);
  // textEdited fires on typing and not on setText, so filling the fields from a clicked row leaves
  // "反映" as it was.
  for (QLineEdit* f : {Ehukunum, Eznum, Ezfn, Ezdn}) {
    connect(f, &QLineEdit::textEdited, this, [this] { Bhanei->setEnabled(true); });
  }
  connect(CBhstate, &QComboBox::activated, this, [this] { Bhanei->setEnabled(true); });
  connect(kisoLink, &ui::ClickLabel::clicked, this, [this] { ToggleFilePanel(Pkiso); });
  connect(hukuLink, &ui::ClickLabel::clicked, this, [this] { ToggleFilePanel(Phuku); });
  resize(1000, 640);
  ui::CenterOnScreen(this);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, frame_, &frame::ProgramFrame::FormActivate);
  // The frame's closing work runs here, and the fixed true means this handler does not refuse a
  // close.
  events->closeQuery = [this] {
    frame_->FormClose();
    return true;
  };
  FormCreate();
  LX_NAME_CONTROLS(LBhukufile, Lhukunum, Eisbn, Ezenkoku, Etitle, Ebunrui, Bsavekiso, Lkisoshow, CBkasidasi, CByoyaku,
                   CBhikiate, Bchyoyaku, SGhukuhon, Bsavehuku, Pedit, Ehukunum, Eznum, Ezfn, Ezdn, CBhstate, CBhkasi,
                   CBhhikiate, Bhanei, Bdelhuku, Beditcan, Pkiso, Phuku, Pyoyaku, Lkisofnm, Lhukufnm, Lyoyakufnm,
                   Mkiso, Mhuku, Myoyaku, Lhaitaexp, Lidhttp);
  // The file panels are movable and float over the window and one another, the one clicked in front.
  QStringList window;
  // The list takes in the panels themselves, so each panel is also marked as lying over the other
  // two. Widgets without a name are left out.
  for (const QWidget* w : centralWidget()->findChildren<QWidget*>())
    if (!w->objectName().isEmpty()) window << w->objectName();
  for (QFrame* p : {Pkiso, Phuku, Pyoyaku}) ui::MarkLiesOver(p, window);
}

// When the frame's own FormCreate returns false, nothing more is set up and the group list stays
// empty. Otherwise the shared session's lock wait is capped for the saves that use it: 30 becomes
// 10, while 5 stays 5.
void TMainForm::FormCreate() {
  if (!frame_->FormCreate()) return;
  // The group editor waits at most ten seconds for a lock.
  program_.session.lockWait = std::min(program_.session.lockWait, 10);
  Lhaitaexp->setVisible(program_.session.lockMode > 0);
  ListFiles();
}

// Clearing first makes a repeated call relist the files instead of appending them. It also drops
// the current item, so no group is selected afterwards.
int TMainForm::ListFiles() {
  LBhukufile->clear();
  LBhukufile->addItems(ListHukubaseFiles());
  return LBhukufile->count();
}

// Empties the base fields, the rows and the grid, but not group_, loaded_ or baseLoaded_;
// LBhukufileClick resets those itself.
void TMainForm::ClearHukuhonView() {
  Lhukunum->clear();
  for (QLineEdit* f : {Eisbn, Ezenkoku, Etitle, Ebunrui}) f->clear();
  rows_.clear();
  ShowRows(rows_);
}

// Rebuilds the grid and ticks the row whose index equals row_, so callers that move or drop the
// mark set row_ first. setItem deletes the item it replaces, so repeated redraws do not pile up
// items.
void TMainForm::ShowRows(const QList<CopyRow>& rows) {
  SGhukuhon->setRowCount(static_cast<int>(rows.size()));
  for (int i = 0; i < rows.size(); ++i) {
    const CopyRow& c = rows[i];
    // Same order as the column headers; the first cell is the tick.
    const QString cells[] = {i == row_ ? QStringLiteral("ﾚ") : QString(), c.copy, c.number, c.file, c.record, c.state, c.lend, c.hold};
    for (int k = 0; k < 8; ++k) SGhukuhon->setItem(i, k, new QTableWidgetItem(cells[k]));
  }
}

// Starts from loaded_ so that the head and file lines stay as read, then puts the choices and
// edited rows over them. The rows still carry the member line they were read from.
GroupView TMainForm::CurrentView() const {
  GroupView v = loaded_;
  v.lent = CBkasidasi->currentIndex() == 1;
  v.reserved = CByoyaku->currentIndex() == 1;
  v.held = CBhikiate->currentIndex() == 1;
  v.rows = rows_;
  return v;
}

// State of the previous group is dropped before any reading, so a file that cannot be read leaves
// blanks and not the last group's values. An entry without a number leaves group_ at 0, which the
// save handlers refuse.
void TMainForm::LBhukufileClick() {
  if (!LBhukufile->currentItem()) return;
  ClearHukuhonView();
  row_ = -1;
  const int group = GroupOfEntry(LBhukufile->currentItem()->text());
  group_ = group;
  loaded_ = GroupView{};
  baseLoaded_.clear();
  if (group <= 0) return;
  QStringList lines;
  // LoadTextLines returns 0 on success. The two files are read independently, so one may fill its
  // part of the window without the other.
  if (platform::LoadTextLines(store::HukubasePath(group), lines) == 0) {
    Lkisofnm->setText(store::HukubasePath(group));
    Mkiso->setPlainText(lines.join(QLatin1Char('\n')));
    baseLoaded_ = ParseHukubase(lines);
    // Without a code 0 value the number from the file name is shown. baseLoaded_ keeps the empty
    // value, so the next base save sends the number as a change.
    Lhukunum->setText(baseLoaded_[0].isEmpty() ? QString::number(group) : baseLoaded_[0]);
    Eisbn->setText(baseLoaded_[1]);
    Ezenkoku->setText(baseLoaded_[2]);
    Etitle->setText(baseLoaded_[3]);
    Ebunrui->setText(baseLoaded_[4]);
  }
  lines.clear();
  if (platform::LoadTextLines(store::HukuhonPath(group), lines) == 0) {
    Lhukufnm->setText(store::HukuhonPath(group));
    Mhuku->setPlainText(lines.join(QLatin1Char('\n')));
    loaded_ = ParseHukuhonGroup(lines);
    rows_ = loaded_.rows;
    ShowRows(rows_);
    CBkasidasi->setCurrentIndex(loaded_.lent ? 1 : 0);
    CByoyaku->setCurrentIndex(loaded_.reserved ? 1 : 0);
    CBhikiate->setCurrentIndex(loaded_.held ? 1 : 0);
    // Reaches both "show" links, one of which has no member pointer. The panels' close labels are
    // found too, and are already enabled.
    for (auto* link : findChildren<ui::ClickLabel*>()) link->setEnabled(true);
    Bsavekiso->setEnabled(true);
  }
}

// The grid has one row per entry of rows_, so the clicked row is also the index into it.
void TMainForm::SGhukuhonClick(int row) {
  if (row < 0 || row >= rows_.size()) return;
  row_ = row;
  ShowRows(rows_);
  const CopyRow& c = rows_[row];
  Ehukunum->setText(c.copy);
  Eznum->setText(c.number);
  Ezfn->setText(c.file);
  Ezdn->setText(c.record);
  CBhstate->setCurrentText(c.state == QStringLiteral("利用可") ? kUsable : c.state);
  CBhkasi->setCurrentText(c.lend);
  // An empty hold is shown as "未引当"; BhaneiClick turns it back into an empty string.
  CBhhikiate->setCurrentText(c.hold.isEmpty() ? QStringLiteral("未引当") : c.hold);
  Pedit->show();
  Bdelhuku->setEnabled(true);
  Beditcan->setEnabled(true);
  Ehukunum->setFocus();
}

// Writes the edit box into rows_ only; the file changes when BsavehukuClick runs.
void TMainForm::BhaneiClick() {
  if (row_ < 0 || row_ >= rows_.size()) return;
  // A reference into the list, so the assignments change the row itself. Its loaded field is left
  // alone and still tells which member line the row came from.
  CopyRow& c = rows_[row_];
  c.copy = Ehukunum->text();
  c.number = Eznum->text();
  c.file = Ezfn->text();
  c.record = Ezdn->text();
  c.state = CBhstate->currentText();
  c.lend = CBhkasi->currentText();
  // Whatever else the editable box holds counts as not held.
  c.hold = CBhhikiate->currentText() == QStringLiteral("引当中") ? QStringLiteral("引当中") : QString();
  row_ = -1;
  ShowRows(rows_);
  for (QLineEdit* f : {Ehukunum, Eznum, Ezfn, Ezdn}) f->clear();
  Pedit->hide();
  Bsavehuku->setEnabled(true);
  // The lend and hold choices follow the rows: with copy 1 lent and copy 2 not, setting copy 1 to
  // "未貸出" leaves lent false and the choice at index 0. Reservations are not part of a row, so
  // CByoyaku is not derived here.
  bool lent = false, held = false;
  for (const CopyRow& r : rows_) {
    lent = lent || r.lend == QStringLiteral("貸出中");
    held = held || r.hold == QStringLiteral("引当中");
  }
  // setCurrentIndex does not raise activated, so GroupChoiceClick does not reopen the edit box
  // just hidden.
  CBkasidasi->setCurrentIndex(lent ? 1 : 0);
  CBhikiate->setCurrentIndex(held ? 1 : 0);
}

// Takes the copy out of rows_ while loaded_ still has it, and that difference is what marks it as
// removed at the save.
void TMainForm::BdelhukuClick() {
  if (row_ < 0 || row_ >= rows_.size()) return;
  rows_.removeAt(row_);
  // The index now belongs to another copy: after row 0 of three is removed, the former row 1 sits
  // at 0. Keeping it would tick and edit the wrong one.
  row_ = -1;
  ShowRows(rows_);
  for (QLineEdit* f : {Ehukunum, Eznum, Ezfn, Ezdn}) f->clear();
  Pedit->hide();
  Bsavehuku->setEnabled(true);
}

void TMainForm::BeditcanClick() {
  for (QLineEdit* f : {Ehukunum, Eznum, Ezfn, Ezdn}) f->clear();
  // With no row chosen, BhaneiClick and BdelhukuClick return at their first check until a row is
  // clicked again.
  row_ = -1;
  ShowRows(rows_);
  CBkasidasi->setCurrentIndex(loaded_.lent ? 1 : 0);
  CByoyaku->setCurrentIndex(loaded_.reserved ? 1 : 0);
  for (QPushButton* b : {Beditcan, Bsavehuku, Bhanei, Bdelhuku}) b->setEnabled(false);
}

// Shared by the three group choices. The new value is not stored here, since CurrentView reads the
// boxes when the save runs.
void TMainForm::GroupChoiceClick() {
  Pedit->show();
  Bsavehuku->setEnabled(true);
  Beditcan->setEnabled(true);
}

// Closes an edit after a save attempt, whether it was written, refused or declined. rows_ is kept,
// so after a refusal the edits are still in the grid and applying a row offers the save again.
void TMainForm::EndEdit() {
  row_ = -1;
  ShowRows(rows_);
  for (QPushButton* b : {Bsavehuku, Bhanei, Bdelhuku, Beditcan}) b->setEnabled(false);
  Pedit->hide();
}

void TMainForm::BsavehukuClick() {
  // The group check comes first, so without a group no question is asked.
  if (group_ > 0 && ui::AskYesNo(this, QStringLiteral("複本データ変更の確認"),
                                 QStringLiteral("複本データを更新します。（書誌データの複本情報は変更されません。）よろしいか?")) ==
                        ui::Answer::Yes) {
    int passedOver = 0;
    const auto edits = GroupEdits(loaded_, CurrentView());
    const int rc = store::SaveHukuhonEdits(program_.session, group_, edits, &passedOver);
    // This code gets the message about exclusive locking; other nonzero codes get the general
    // failure message.
    if (rc == -999) {
      ui::ShowMessage(this, QStringLiteral("排他抑制の為、複本データファイルを更新できなせん！"));
    } else if (rc != 0) {
      ui::ShowMessage(this, QStringLiteral("複本データファイルを更新できませんでした！"));
    } else {
      // Copies passed over because another terminal changed them do not make the save a failure;
      // they are only counted in the message.
      ui::ShowMessage(this, passedOver == 0 ? QStringLiteral("複本データファイルを更新しました。")
                                            : QStringLiteral("複本データファイルを更新しました。\n他の端末で変更された複本 %1 件は更新しませんでした。").arg(passedOver));
      // The group as it stands now becomes the one being edited.
      QStringList lines;
      // Read back instead of kept from the grid, because the file may hold other terminals'
      // changes: a copy lent at the counter meanwhile appears as lent. If the reading fails,
      // loaded_ and rows_ stay as they were.
      if (platform::LoadTextLines(store::HukuhonPath(group_), lines) == 0) {
        loaded_ = ParseHukuhonGroup(lines);
        rows_ = loaded_.rows;
        Mhuku->setPlainText(lines.join(QLatin1Char('\n')));
      }
    }
  }
  // Must come after the reload, as its ShowRows call is what puts the new rows_ into the grid.
  EndEdit();
}

void TMainForm::BsavekisoClick() {
  if (group_ > 0 && ui::AskYesNo(this, QStringLiteral("複本基礎データ変更の確認"), QStringLiteral("複本基礎データを更新します。よろしいか?")) ==
                        ui::Answer::Yes) {
    // The position in this list is the line code, so the order must stay 0 to 4.
    const QStringList now{Lhukunum->text(), Eisbn->text(), Ezenkoku->text(), Etitle->text(), Ebunrui->text()};
    QList<QPair<int, QString>> changed;
    for (int code = 0; code < 5; ++code) {
      // value() gives an empty string past the end, so after an unreadable base file each filled
      // field counts as changed. Both sides hold titles with "_" for blanks, so an untouched title
      // is not sent. Retyping only the ISBN gives the single pair of code 1 and the new text.
      if (baseLoaded_.value(code) != now[code]) changed << qMakePair(code, now[code]);
    }
    const int rc = store::SaveHukubaseEdits(program_.session, group_, changed);
    if (rc == -999) {
      ui::ShowMessage(this, QStringLiteral("排他抑制の為、複本基礎データファイルを更新できなせん！"));
    } else if (rc != 0) {
      ui::ShowMessage(this, QStringLiteral("複本基礎データファイルを更新できませんでした！"));
    } else {
      // Done on success only; after a failure the differences against the old values remain.
      baseLoaded_ = now;
      ui::ShowMessage(this, QStringLiteral("複本基礎データファイルを更新しました。"));
    }
  }
  // Off after one attempt, whatever its result; LBhukufileClick turns it on again.
  Bsavekiso->setEnabled(false);
}

// Sets the reservation choice by what the reservation file holds. With two full "9" lines and a
// short "9,x" the count is 2, so the choice becomes "予約あり". A count of 0 clears it and still shows
// the file; -1 clears it and shows a message instead of the panel.
void TMainForm::BchyoyakuClick() {
  QStringList lines;
  QString path;
  Lyoyakufnm->clear();
  Myoyaku->clear();
  const int n = CountGroupReservations(group_, &lines, &path);
  if (n >= 0) {
    Lyoyakufnm->setText(path);
    Myoyaku->setPlainText(lines.join(QLatin1Char('\n')));
  }
  if (n <= 0) {
    if (n < 0) ui::ShowMessage(this, QStringLiteral("この複本の予約ファイルはありません。"));
    // The save is offered only when the choice really changes. It has to be enabled by hand, as
    // setCurrentIndex does not reach GroupChoiceClick.
    if (CByoyaku->currentIndex() != 0) {
      CByoyaku->setCurrentIndex(0);
      Bsavehuku->setEnabled(true);
    }
    if (n == 0) ToggleFilePanel(Pyoyaku, true);
    return;
  }
  if (CByoyaku->currentIndex() != 1) {
    CByoyaku->setCurrentIndex(1);
    Bsavehuku->setEnabled(true);
  }
  ToggleFilePanel(Pyoyaku, true);
}

void TMainForm::ToggleFilePanel(QWidget* panel, bool show) {
  // With show set the panel is never hidden, so repeating the reservation check keeps it open.
  panel->setVisible(show || !panel->isVisible());
  // The panels can overlap, so the one just opened has to be brought to the front.
  if (panel->isVisible()) panel->raise();
}

}  // namespace lx::hukuhon
