/*
 * Builds and runs the main window for registering library users: a table model over the program's
 * user grid, the panels and menus around it, and the handlers behind them. The handlers hand typed
 * text to routines that work on the shared program_ (grid, folder kind, user count, selected row,
 * settings) and turn the returned codes into messages and panel changes. The model sends no
 * signals of its own, so a handler that changes the grid calls RefreshGrid afterwards. The
 * folder's kind (2, 3 or anything else) picks the heading strip and entry panel throughout. The
 * constructor creates the controls first, then FormCreate fills them from the settings, then the
 * dialogs are made.
 */
#include "U_user.h"

#include <algorithm>

#include <QCheckBox>
#include <QEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

#include "U_file.h"
#include "U_kousin.h"
#include "U_mypage.h"
#include "U_usindex.h"
#include "U_help.h"
#include "ui/CellWidth.h"
#include "ui/HistoryPanel.h"
#include "platform/ShellOpen.h"
#include "V32NameFile.h"
#include "frame/OpLog.h"
#include "windows/frame/FloatingPanel.h"
#include "windows/frame/ProgramWindow.h"
#include "platform/Files.h"
#include "platform/Launch.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/users/NameRoutines.h"
#include "store/users/UserPaths.h"
#include "ui/ClickLabel.h"
#include "ui/ColumnHeadings.h"
#include "ui/FileDialog.h"
#include "ui/FormEvents.h"
#include "ui/FormScaler.h"
#include "ui/Gestures.h"
#include "ui/ImeMode.h"
#include "ui/MessageBox.h"
#include "ui/PanelDrag.h"
#include "windows/users/EntrySteps.h"
#include "ui/NamedControls.h"
#include "ui/SpreadsheetPrint.h"

namespace lx::luser {

namespace su = store::users;

// The size is fixed, whatever number of users is listed; rows without a user are rows of empty
// cells. A valid parent gives 0 because the cells of a flat table have no children.
int UserGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : su::UserGrid::kRows; }
int UserGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : su::UserGrid::kColumns;
}
// Cells are read from the grid at the moment the view asks, so nothing is cached here. The bold
// test looks at column 4 of the asked row, not at the asked cell, so a "*" there makes the whole
// row bold.
QVariant UserGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole) return grid_.cell(index.row(), index.column());
  if (role == Qt::FontRole && grid_.cell(index.row(), 4) == QLatin1String("*")) {
    QFont f;
    f.setBold(true);
    return f;
  }
  return {};
}
// The grid is changed outside the model, so a full reset tells the view to read everything again.
// A reset also drops the view's current cell and selection; a row needed afterwards has to be kept
// elsewhere, as program_.selectedRow does.
void UserGridModel::Refresh() {
  beginResetModel();
  endResetModel();
}

namespace {
QLineEdit* Edit(QWidget* parent) { return new QLineEdit(parent); }
}  // namespace

// The order of the blocks matters: controls before the connections that name them, frame_ before
// the help menu and FormCreate, and the final window size before design_ is taken. Controls are
// created as children of their panel or of the central widget, so Qt deletes them with the window.
TMainForm::TMainForm(CUser& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kUserCaption);
  resize(878, 541);
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("利用者フォルダー："), central));
  CBuserfnm = new QComboBox(central);
  CBuserfnm->setObjectName(QStringLiteral("CBuserfnm"));
  top->addWidget(CBuserfnm);
  Bnewuser = new QPushButton(QStringLiteral("新規作成"), central);
  top->addWidget(Bnewuser);
  // The list of folders that can be created stays hidden until BnewuserClick toggles it.
  CBnewfile = new QComboBox(central);
  CBnewfile->hide();
  top->addWidget(CBnewfile);
  Lusernum = new QLabel(QStringLiteral("0 ﾕｰｻﾞｰ"), central);
  top->addWidget(Lusernum);
  top->addStretch(1);
  Lschoolnum = new QLabel(central);
  Lschoolname = new QLabel(central);
  Lhaita = new QLabel(central);
  Lhaitawait = new QLabel(central);
  Lidhttp = new QLabel(QStringLiteral("◇"), central);
  for (QLabel* l : {Lschoolnum, Lschoolname, Lhaita, Lhaitawait, Lidhttp}) top->addWidget(l);
  layout->addLayout(top);

  SGuserModel = new UserGridModel(program_.grid, this);
  SGuser = new QTableView(central);
  SGuser->setModel(SGuserModel);
  SGuser->horizontalHeader()->hide();
  SGuser->verticalHeader()->hide();
  SGuser->verticalHeader()->setDefaultSectionSize(18);
  // Sets the design widths and the row height at scale 1. It has to follow setModel, since a
  // header without columns ignores widths, and it has to come before the window width is worked
  // out from column 2 further down.
  ResizeKit1ExitResize(1.0, 1.0);
  // The grid takes no clicks until RefreshGrid finds listed users.
  SGuser->setEnabled(false);
  // The heading panels stand over the grid's columns: pupils, staff, general users.
  auto* heads = new QVBoxLayout;
  heads->setSpacing(0);
  Pkmmode1 = new ui::ColumnHeadings(SGuser, central);
  Pkmmode1->Add(new QLabel(QStringLiteral("学年：")), 3);
  Pkmmode1->Add(new QLabel(QStringLiteral("組：")), 4);
  Pkmmode1->Add(new QLabel(QStringLiteral("席：")), 5);
  Pkmmode1->Add(new QLabel(QStringLiteral("ﾏｲﾍﾟｰｼﾞ：")), 7);
  // The note on the not-updated marks stands in the pupils' list header, over the marks' column.
  Lmikousin = ui::LinkLabel(QStringLiteral("*未更新は、学年未更新／?未更新は、フラグ未更新"), central);
  Pkmmode1->Add(Lmikousin, 6);
  Pkmmode2 = new ui::ColumnHeadings(SGuser, central);
  Pkmmode2->Add(new QLabel(QStringLiteral("所属：")), 3);
  Pkmmode3 = new ui::ColumnHeadings(SGuser, central);
  Pkmmode3->Add(new QLabel(QStringLiteral("住所：")), 6);
  Pkmmode3->Add(new QLabel(QStringLiteral("連絡先：")), 7);
  // The three strips share one place above the grid; SetUserEntryMode hides all three and then
  // shows one.
  for (ui::ColumnHeadings* b : {Pkmmode1, Pkmmode2, Pkmmode3}) {
    b->hide();
    heads->addWidget(b);
  }
  layout->addLayout(heads);

  layout->addWidget(SGuser, 1);
  auto* below = new QHBoxLayout;
  below->addWidget(new QLabel(
      QStringLiteral("利用者バーコードの形式指定にかかわらず、このメニューでは標準10桁形式で処理します。"), central));
  Lizitaimode = new QLabel(QStringLiteral("<a href=\"#\">氏名を異字体で表示</a>"), central);
  Lizitaimode->setToolTip(QStringLiteral("異字体を標準字体に置換します。ここをクリックする度に、標準字体／異字体の表示を変更します。"));
  Lizitaimode->hide();
  below->addWidget(Lizitaimode);
  below->addStretch(1);
  Ltop = ui::LinkLabel(QStringLiteral("＝∧"), central);
  Lup = ui::LinkLabel(QStringLiteral("∧"), central);
  Ldown = ui::LinkLabel(QStringLiteral("∨"), central);
  Lbtm = ui::LinkLabel(QStringLiteral("∨＝"), central);
  int navigation = 0;
  for (ui::ClickLabel* b : {Ltop, Lup, Ldown, Lbtm}) {
    below->addSpacing(12);
    below->addWidget(b);
    // The number is captured by value, so each label keeps its own: 0 for the top, 1 up, 2 down, 3
    // for the bottom. Navigate passes it on, so the order of the labels in the loop is part of the
    // meaning.
    connect(b, &ui::ClickLabel::clicked, this, [this, navigation] { Navigate(navigation); });
    ++navigation;
  }
  layout->addLayout(below);

  // Registration panels.
  Ptouroku1 = new QGroupBox(central);
  auto* g1 = new QHBoxLayout(Ptouroku1);
  Eid = Edit(Ptouroku1);
  Eid->setToolTip(QStringLiteral("IDは末尾4桁（利用者番号）のみ変更して下さい。"));
  Enen = Edit(Ptouroku1);
  Ekumi = Edit(Ptouroku1);
  CBclname = new QComboBox(Ptouroku1);
  CBclname->hide();
  Eseki = Edit(Ptouroku1);
  Ename = Edit(Ptouroku1);
  Badd = new QPushButton(QStringLiteral("更新･登録"), Ptouroku1);
  g1->addWidget(new QLabel(QStringLiteral("ID"), Ptouroku1));
  g1->addWidget(Eid);
  g1->addWidget(new QLabel(QStringLiteral("学年"), Ptouroku1));
  g1->addWidget(Enen);
  g1->addWidget(new QLabel(QStringLiteral("組"), Ptouroku1));
  g1->addWidget(Ekumi);
  g1->addWidget(CBclname);
  Bsetclass = new QPushButton(QStringLiteral("設定"), Ptouroku1);
  g1->addWidget(Bsetclass);
  g1->addWidget(new QLabel(QStringLiteral("席"), Ptouroku1));
  g1->addWidget(Eseki);
  g1->addWidget(new QLabel(QStringLiteral("氏名"), Ptouroku1));
  g1->addWidget(Ename);
  g1->addWidget(Badd);
  Ptouroku2 = new QGroupBox(central);
  auto* g2 = new QHBoxLayout(Ptouroku2);
  Eid2 = Edit(Ptouroku2);
  CBkyouka = new QComboBox(Ptouroku2);
  Ename2 = Edit(Ptouroku2);
  Badd2 = new QPushButton(QStringLiteral("更新･登録"), Ptouroku2);
  for (QWidget* w : std::initializer_list<QWidget*>{Eid2, CBkyouka, Ename2, Badd2}) g2->addWidget(w);
  Ptouroku3 = new QGroupBox(central);
  auto* g3 = new QHBoxLayout(Ptouroku3);
  Eid3 = Edit(Ptouroku3);
  Ename3 = Edit(Ptouroku3);
  Eadrs = Edit(Ptouroku3);
  Etel = Edit(Ptouroku3);
  Badd3 = new QPushButton(QStringLiteral("更新･登録"), Ptouroku3);
  for (QWidget* w : std::initializer_list<QWidget*>{Eid3, Ename3, Eadrs, Etel, Badd3}) g3->addWidget(w);
  // Number fields have the input method off and name and address fields start in hiragana, so the
  // mode follows the focus while one user is typed in.
  for (QLineEdit* e : {Eid, Enen, Ekumi, Eseki, Eid2, Eid3, Etel}) ui::SetImeMode(e, ui::ImeMode::Off);
  for (QLineEdit* e : {Ename, Ename2, Ename3, Eadrs}) ui::SetImeMode(e, ui::ImeMode::Hiragana);
  for (QGroupBox* b : {Ptouroku1, Ptouroku2, Ptouroku3}) {
    b->hide();
    layout->addWidget(b);
  }
  auto* buttons = new QHBoxLayout;
  Badduser = new QPushButton(QStringLiteral("利用者の追加"), central);
  Bcan = new QPushButton(QStringLiteral("中止"), central);
  BdelU = new QPushButton(QStringLiteral("削除"), central);
  // Each of these has its own moment to come on: Badduser when an opened folder holds users, Bcan
  // when an entry panel is shown, BdelU when a row of the grid is clicked.
  for (QPushButton* b : {Badduser, Bcan, BdelU}) {
    b->setEnabled(false);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  CBdelall = new QCheckBox(QStringLiteral("卒業学年の削除を表示"), central);
  buttons->addWidget(CBdelall);
  auto* BBclose = new QPushButton(QStringLiteral("閉じる"), central);
  buttons->addWidget(BBclose);
  layout->addLayout(buttons);

  // Explanation panel.
  Psetumei = new QGroupBox(central);
  const userforms::ExplanationControls explanation = userforms::BuildExplanationPanel(Psetumei);
  Lbmode = explanation.Lbmode;
  CBexpnoagain = explanation.CBexpnoagain;
  Bcloseexp = explanation.Bcloseexp;
  layout->addWidget(Psetumei);

  Pusbarmode = new QGroupBox(QStringLiteral("現在のバーコードモード"), central);
  auto* pb = new QHBoxLayout(Pusbarmode);
  Lbmode2 = new QLabel(Pusbarmode);
  pb->addWidget(Lbmode2);
  pb->addWidget(new QLabel(QStringLiteral("利用者バーコードの形式を変更すると、発行済みのカードが読めなくなります。"), Pusbarmode));
  auto* Lpbmode = new QPushButton(QStringLiteral("閉じる"), Pusbarmode);
  pb->addWidget(Lpbmode);
  connect(Lpbmode, &QPushButton::clicked, Pusbarmode, &QWidget::hide);
  Pusbarmode->hide();
  // The barcode mode, the change history and the search panel open as small windows of their own in front of
  // the window, over none of its grid and panels.
  ui::OpenAsWindow(Pusbarmode, QStringLiteral("現在のバーコードモード"));
  Pkousinrireki = new QGroupBox(QStringLiteral("このメニューの更新情報"), central);
  auto* pk = new QVBoxLayout(Pkousinrireki);
  auto* Mrireki = new QLabel(QStringLiteral("Bld.144 2017/04/06　マイページアカウントの管理、利用者検索、異字体の置換に対応しました。"),
                             Pkousinrireki);
  Mrireki->setWordWrap(true);
  pk->addWidget(Mrireki);
  auto* LclosePrireki = new QPushButton(QStringLiteral("このパネルを閉じる"), Pkousinrireki);
  pk->addWidget(LclosePrireki);
  connect(LclosePrireki, &QPushButton::clicked, Pkousinrireki, &QWidget::hide);
  Pkousinrireki->hide();
  ui::OpenAsHistoryWindow(Pkousinrireki);

  // Search panel.
  Puskensaku = new QGroupBox(QStringLiteral("◇利用者の検索◇"), central);
  Puskensaku->setObjectName(QStringLiteral("Puskensaku"));
  auto* ps = new QGridLayout(Puskensaku);
  Eusname = Edit(Puskensaku);
  Eusname->setToolTip(QStringLiteral("利用者名(姓のみ・名のみ・姓＋名）で検索します。姓名を入力する時は、姓と名の間にスペースを入れて下さい。"));
  Eusid = Edit(Puskensaku);
  Eusid->setToolTip(QStringLiteral("りようしゃをＩＤ番号（10桁標準形式）で検索します。"));
  ui::SetImeMode(Eusid, ui::ImeMode::Off);
  ui::SetImeMode(Eusname, ui::ImeMode::Hiragana);
  CBken0 = new QCheckBox(QStringLiteral("生徒"), Puskensaku);
  CBken1 = new QCheckBox(QStringLiteral("職員"), Puskensaku);
  CBken2 = new QCheckBox(QStringLiteral("一般"), Puskensaku);
  for (QCheckBox* c : {CBken0, CBken1, CBken2}) {
    c->setChecked(true);
    c->setToolTip(QStringLiteral("検索対象の利用者にチェックを付けて下さい。"));
  }
  LBkensakudata = new QListWidget(Puskensaku);
  LBkensakudata->setToolTip(QStringLiteral("表示された利用者から、該当の利用者を選んで、クリックして下さい。"));
  // Each field is marked with the key that runs it.
  const auto withEnter = [this](QLineEdit* edit, const char* name) {
    auto* h = new QHBoxLayout;
    h->addWidget(edit, 1);
    h->addWidget(ui::NamedLabel(QStringLiteral("エンター"), name, Puskensaku));
    return h;
  };
  ps->addWidget(new QLabel(QStringLiteral("氏名"), Puskensaku), 0, 0);
  ps->addLayout(withEnter(Eusname, "Lusnameenter"), 0, 1);
  ps->addWidget(new QLabel(QStringLiteral("ＩＤ"), Puskensaku), 0, 2);
  ps->addLayout(withEnter(Eusid, "Lusidenter"), 0, 3);
  ps->addWidget(new QLabel(QStringLiteral("検索対象："), Puskensaku), 1, 0);
  ps->addWidget(CBken0, 1, 1);
  ps->addWidget(CBken1, 1, 2);
  ps->addWidget(CBken2, 1, 3);
  ps->addWidget(new QLabel(QStringLiteral("該当者一覧："), Puskensaku), 2, 0);
  // The list and the chosen user's details side by side, so that the panel fits the window's own size.
  ps->addWidget(LBkensakudata, 3, 0, 1, 2);
  auto* details = new QGridLayout;
  details->setVerticalSpacing(2);
  int r = 0;
  // The pairs hold the address of each member, so the loop can create the label and store it in
  // that member. The first pass, for example, sets Lusname and puts it in row 0 beside its
  // caption. The order here decides the order on the screen and nothing else.
  for (auto [label, caption] : std::initializer_list<std::pair<QLabel**, const char*>>{
           {&Lusname, "氏名："}, {&Lussyozoku, "所　属："}, {&Lussyubetu, "種別："}, {&Lusstate, "状態："},
           {&Lusid, "ＩＤ："}, {&Lusoldid, "旧 ID："}, {&Lusadrs, "住　所："}, {&Lusrenraku, "連絡先："},
           {&Lusname2, "氏名（異字体）："}, {&Lusinfo, "情　報："}}) {
    *label = new QLabel(Puskensaku);
    details->addWidget(new QLabel(QString::fromUtf8(caption), Puskensaku), r, 0);
    details->addWidget(*label, r, 1);
    ++r;
  }
  details->setColumnStretch(1, 1);
  ps->addLayout(details, 3, 2, 1, 2);
  // The counter is used again for the outer grid: the list and the details fill row 3, so the two
  // buttons go to row 4.
  r = 4;
  auto* Luskenagain = new QPushButton(QStringLiteral("再検索"), Puskensaku);
  auto* LclosePus = new QPushButton(QStringLiteral("このパネルを閉じる"), Puskensaku);
  Luskenagain->setObjectName(QStringLiteral("Luskenagain"));
  LclosePus->setObjectName(QStringLiteral("LclosePus"));
  ps->addWidget(Luskenagain, r, 0);
  ps->addWidget(LclosePus, r, 3);
  Puskensaku->hide();
  ui::OpenAsWindow(Puskensaku, QStringLiteral("利用者の検索"));
  ui::DragWithMouse(Puskensaku);
  // The filter lets eventFilter see the panel's show event and fit its size there.
  Puskensaku->installEventFilter(this);

  // Not-updated panel and folder deletion.
  Pmikousin = new QGroupBox(central);
  auto* pm = new QVBoxLayout(Pmikousin);
  pm->addWidget(new QLabel(QStringLiteral("未更新：学年進行されていない生徒です。この生徒は、通常の学年進行が必要です。\n"
                                          "*未更新：更新処理を済ませたのに、学年が進級前の状態の生徒です。\n"
                                          "?未更新：更新処理（学年進行）は行われていないが、正しい学年になっています。"),
                           Pmikousin));
  auto* pmb = new QHBoxLayout;
  Pmikousin->setObjectName(QStringLiteral("Pmikousin"));
  Pmikousin->setToolTip(QStringLiteral("ドラッグカーソルの状態で、このパネルをドラッグ移動できます。"));
  CBmikousin1 = new QComboBox(Pmikousin);
  Bmikousin1 = new QPushButton(QStringLiteral("正しい学年に修正"), Pmikousin);
  Bmikousin1->setToolTip(QStringLiteral("指定した学年に一括修正します。"));
  Bmikousin2 = new QPushButton(QStringLiteral("処理済みにする"), Pmikousin);
  Bmikousin2->setToolTip(QStringLiteral("対象の利用者を、一括して更新状態にします。"));
  auto* LclosePmikousin = new QPushButton(QStringLiteral("このパネルを閉じる"), Pmikousin);
  LclosePmikousin->setObjectName(QStringLiteral("LclosePmikousin"));
  for (QWidget* w : std::initializer_list<QWidget*>{CBmikousin1, Bmikousin1, Bmikousin2, LclosePmikousin}) pmb->addWidget(w);
  pm->addLayout(pmb);
  Pmikousin->hide();
  // Like the search panel, it opens as a small window of its own in front of the window, over none of the
  // grid's rows it mends, still dragged by its body.
  Pmikousin->setCursor(Qt::SizeAllCursor);
  ui::OpenAsWindow(Pmikousin, QStringLiteral("未更新の生徒"));
  ui::DragWithMouse(Pmikousin);
  Pmikousin->installEventFilter(this);
  Pdelall = new QGroupBox(QStringLiteral("＜卒業学年の一括削除＞"), central);
  // Two lines, so that the panel fits the window's width: the year and the instruction, then the folder and
  // the buttons.
  auto* pdLines = new QVBoxLayout(Pdelall);
  auto* pd = new QHBoxLayout;
  auto* pdFolder = new QHBoxLayout;
  pdLines->addLayout(pd);
  pdLines->addLayout(pdFolder);
  Lsotunendo = new QLabel(Pdelall);
  LdelNendo = new QLabel(Pdelall);
  Bdelall = new QPushButton(QStringLiteral("一括削除実行"), Pdelall);
  Bdelall->setToolTip(
      QStringLiteral("指定した年度の利用者を全て削除します。削除したデータは、復旧できないので注意して下さい。"));
  Bdelallcan = new QPushButton(QStringLiteral("中止"), Pdelall);
  pd->addWidget(Lsotunendo);
  pd->addWidget(new QLabel(QStringLiteral("要確認"), Pdelall));
  pd->addWidget(ui::NamedLabel(QStringLiteral("削除する年度の利用者フォルダーを一覧で選択してから、"
                                              "＜一括削除実行＞をクリックして下さい。"),
                               "Ldelsetumei", Pdelall));
  pd->addStretch(1);
  pdFolder->addWidget(LdelNendo);
  pdFolder->addStretch(1);
  pdFolder->addWidget(Bdelall);
  pdFolder->addWidget(Bdelallcan);
  Pdelall->hide();
  layout->addWidget(Pdelall);
  Pv32inport = new QGroupBox(QStringLiteral("VERIZED3.2の利用者データをインポート"), central);
  auto* pv = new QGridLayout(Pv32inport);
  Bv32nendo = new QPushButton(QStringLiteral("インポートファイルを指定"), Pv32inport);
  Ev32filename = new QLineEdit(Pv32inport);
  Ev32nendo = new QLineEdit(Pv32inport);
  CBv32us = new QComboBox(Pv32inport);
  CBv32us->addItems({QStringLiteral("生徒"), QStringLiteral("職員・年度88"), QStringLiteral("一般・年度89")});
  // Adding items to an empty combo box selects the first one. Index -1 takes that back, so no kind
  // of user is chosen before a file's year has been read. The index is later passed to the import,
  // so the order of the items must stay as it is.
  CBv32us->setCurrentIndex(-1);
  LBv32data = new QListWidget(Pv32inport);
  LBv4filename = new QListWidget(Pv32inport);
  Bsavev32 = new QPushButton(QStringLiteral("インポート実行"), Pv32inport);
  // Enabled by Bv32nendoClick once a file has been read and its lines are listed.
  Bsavev32->setEnabled(false);
  Bcanv32 = new QPushButton(QStringLiteral("中止"), Pv32inport);
  auto* LclosePv32 = new QPushButton(QStringLiteral("このパネルを閉じる"), Pv32inport);
  pv->addWidget(new QLabel(QStringLiteral("\\OLDBASEGYO\\貸出\\名前.??　（?? は、入学年度西暦末尾2桁／職員は88／一般は89）"), Pv32inport), 0, 0, 1, 4);
  pv->addWidget(Bv32nendo, 1, 0);
  pv->addWidget(Ev32filename, 1, 1, 1, 3);
  pv->addWidget(new QLabel(QStringLiteral("ファイルの年度"), Pv32inport), 2, 0);
  pv->addWidget(Ev32nendo, 2, 1);
  pv->addWidget(new QLabel(QStringLiteral("利用者種別"), Pv32inport), 2, 2);
  pv->addWidget(CBv32us, 2, 3);
  pv->addWidget(LBv32data, 3, 0, 1, 2);
  pv->addWidget(LBv4filename, 3, 2, 1, 2);
  pv->addWidget(Bsavev32, 4, 0);
  pv->addWidget(Bcanv32, 4, 1);
  pv->addWidget(LclosePv32, 4, 3);
  Pv32inport->hide();
  layout->addWidget(Pv32inport);
  connect(Bv32nendo, &QPushButton::clicked, this, &TMainForm::Bv32nendoClick);
  connect(Bsavev32, &QPushButton::clicked, this, &TMainForm::Bsavev32Click);
  connect(Bcanv32, &QPushButton::clicked, this, &TMainForm::Bcanv32Click);
  connect(LclosePv32, &QPushButton::clicked, Pv32inport, &QWidget::hide);
  setCentralWidget(central);
  // The first call creates the status bar, so it is called for that effect and its result is not
  // used.
  statusBar();

  // Menus.
  QMenu* N1 = ui::Named(menuBar()->addMenu(QStringLiteral("メニュー")), "N1");
  connect(ui::Named(N1->addAction(QStringLiteral("マイアカウントの管理")), "N12"), &QAction::triggered, this, &TMainForm::N12Click);
  connect(ui::Named(N1->addAction(QStringLiteral("利用者検索データ作成")), "N29"), &QAction::triggered, this, &TMainForm::N29Click);
  QMenu* N31 = ui::Named(N1->addMenu(QStringLiteral("異字体の使用")), "N31");
  // The two items are not tied together by an action group; N32Click and N33Click keep exactly one
  // of them checked.
  N32 = N31->addAction(QStringLiteral("使用しない"));
  N33 = N31->addAction(QStringLiteral("使用する"));
  N32->setCheckable(true);
  N33->setCheckable(true);
  N31->addSeparator();
  connect(ui::Named(N31->addAction(QStringLiteral("設定を保存する")), "N35"), &QAction::triggered, this, &TMainForm::N35Click);
  connect(N32, &QAction::triggered, this, &TMainForm::N32Click);
  connect(N33, &QAction::triggered, this, &TMainForm::N33Click);
  connect(ui::Named(N1->addAction(QStringLiteral("・異字体辞書の編集")), "N28"), &QAction::triggered, this, &TMainForm::N28Click);
  connect(ui::Named(N1->addAction(QStringLiteral("VERIZED3.2の利用者データをインポート")), "V321"), &QAction::triggered, this,
          &TMainForm::V321Click);
  connect(ui::Named(N1->addAction(QStringLiteral("このメニューを終了する")), "N2"), &QAction::triggered, this, &QWidget::close);
  connect(ui::Named(menuBar()->addAction(QStringLiteral("ファイルを利用して登録")), "N3"), &QAction::triggered, this, &TMainForm::N3Click);
  connect(ui::Named(menuBar()->addAction(QStringLiteral("ファイルを利用して更新")), "N9"), &QAction::triggered, this, &TMainForm::N9Click);
  QMenu* N13 = ui::Named(menuBar()->addMenu(QStringLiteral("一覧の出力")), "N13");
  connect(ui::Named(N13->addAction(QStringLiteral("ファイル出力")), "N14"), &QAction::triggered, this, &TMainForm::N14Click);
  QMenu* N15 = ui::Named(N13->addMenu(QStringLiteral("印刷")), "N15");
  // The number serves twice: as the object name N20 to N23 and as the argument that N20Click turns
  // into an output mode. The lambda copies it, so the increment below does not reach items already
  // connected.
  int item = 20;
  for (const char* s : {"印刷（バーコードなし）", "印刷プレビュー（バーコードなし）", "印刷（バーコードあり）",
                        "印刷プレビュー（バーコードあり）"}) {
    connect(ui::Named(N15->addAction(QString::fromUtf8(s)), QStringLiteral("N%1").arg(item).toLatin1().constData()),
            &QAction::triggered, this, [this, item] { N20Click(item); });
    ++item;
  }
  connect(ui::Named(N13->addAction(QStringLiteral("印刷用マクロ最新版をダウンロードする")), "N16"), &QAction::triggered, this, &TMainForm::N16Click);
  connect(ui::Named(menuBar()->addAction(QStringLiteral("利用者の検索")), "N27"), &QAction::triggered, this, &TMainForm::N27Click);

  frame_ = new frame::ProgramFrame(this, program_.session, UserProgramInfo());
  frame_->AttachLabels(Lhaita, Lhaitawait, Lidhttp);
  QMenu* N4 = ui::Named(menuBar()->addMenu(QStringLiteral("ヘルプ")), "N4");
  // Giving the action a parent settles who deletes it but does not put it in the menu; the four
  // actions are handed to AddHelpItems for that.
  const auto own = [N4](const QString& caption, const char* name) { return ui::Named(new QAction(caption, N4), name); };
  QAction* N5 = own(QStringLiteral("このメニューについて"), "N5");
  QAction* N10 = own(QStringLiteral("利用者バーコードについて"), "N10");
  QAction* N19 = own(QStringLiteral("現在のバーコードモード"), "N19");
  QAction* N30 = own(QStringLiteral("このメニューの更新情報"), "N30");
  connect(N5, &QAction::triggered, this, [this] { N5Click(0); });
  // The explanation panel and the import panel both take room in the window's layout, so one gives
  // way to the other.
  connect(N10, &QAction::triggered, this, [this] {
    Pv32inport->hide();
    Psetumei->show();
  });
  connect(N19, &QAction::triggered, Pusbarmode, &QWidget::show);
  connect(N30, &QAction::triggered, Pkousinrireki, &QWidget::show);
  frame_->AddHelpItems(N4, {N5, N10, N19, N30});

  // activated is sent for the user's own choice, not for changes made by code. FormCreate can
  // therefore fill the list and reset its index without opening a folder. The same holds for
  // CBnewfile, CBclname and CBkyouka below.
  connect(CBuserfnm, &QComboBox::activated, this, &TMainForm::CBuserfnmClick);
  connect(Bnewuser, &QPushButton::clicked, this, &TMainForm::BnewuserClick);
  connect(CBnewfile, &QComboBox::activated, this, &TMainForm::CBnewfileClick);
  connect(Badd, &QPushButton::clicked, this, &TMainForm::BaddClick);
  connect(Badd2, &QPushButton::clicked, this, &TMainForm::Badd2Click);
  connect(Badd3, &QPushButton::clicked, this, &TMainForm::Badd3Click);
  connect(Badduser, &QPushButton::clicked, this, &TMainForm::BadduserClick);
  connect(Bcan, &QPushButton::clicked, this, &TMainForm::BcanClick);
  connect(BdelU, &QPushButton::clicked, this, &TMainForm::BdelUClick);
  connect(SGuser, &QTableView::clicked, this, [this](const QModelIndex& i) { SGuserClick(i.row()); });
  connect(CBclname, &QComboBox::activated, this, &TMainForm::CBclnameClick);
  connect(Ekumi, &QLineEdit::editingFinished, this, &TMainForm::EkumiExit);
  connect(Bcloseexp, &QPushButton::clicked, this, &TMainForm::BcloseexpClick);
  connect(Bsetclass, &QPushButton::clicked, this, &TMainForm::BsetclassClick);
  // The Enter key moves through the fields of a panel to its button.
  const std::initializer_list<std::pair<QLineEdit*, QWidget*>> order{
      {Eid, Enen}, {Enen, Ekumi}, {Ekumi, Eseki}, {Eseki, Ename}, {Ename, Badd}, {Eid2, CBkyouka},
      {Ename2, Badd2}, {Eid3, Ename3}, {Ename3, Eadrs}, {Eadrs, Etel}, {Etel, Badd3}};
  // Enter moves the focus and nothing more: from Eid by way of Enen, Ekumi, Eseki and Ename to
  // Badd. Saving still needs the button itself. The target is also the context object, so the
  // connection ends with it.
  for (const auto& [from, to] : order) connect(from, &QLineEdit::returnPressed, to, [to] { to->setFocus(); });
  connect(CBkyouka, &QComboBox::activated, Ename2, [this] { Ename2->setFocus(); });
  connect(Eusname, &QLineEdit::returnPressed, this, &TMainForm::EusnameKeyPress);
  connect(Eusid, &QLineEdit::returnPressed, this, &TMainForm::EusidKeyPress);
  connect(LBkensakudata, &QListWidget::itemClicked, this, &TMainForm::LBkensakudataClick);
  connect(Luskenagain, &QPushButton::clicked, this, &TMainForm::LuskenagainClick);
  connect(LclosePus, &QPushButton::clicked, this, &TMainForm::LclosePusClick);
  // After a change of the search targets the cursor goes back to the name, ready for Enter to run
  // the search again.
  for (QCheckBox* c : {CBken0, CBken1, CBken2}) connect(c, &QCheckBox::clicked, Eusname, [this] { Eusname->setFocus(); });
  connect(Lizitaimode, &QLabel::linkActivated, this, &TMainForm::LizitaimodeClick);
  connect(Lmikousin, &ui::ClickLabel::clicked, this, &TMainForm::LmikousinClick);
  connect(LclosePmikousin, &QPushButton::clicked, Pmikousin, &QWidget::hide);
  connect(Bmikousin1, &QPushButton::clicked, this, &TMainForm::Bmikousin1Click);
  connect(Bmikousin2, &QPushButton::clicked, this, &TMainForm::Bmikousin2Click);
  connect(CBdelall, &QCheckBox::clicked, this, &TMainForm::CBdelallClick);
  connect(Bdelall, &QPushButton::clicked, this, &TMainForm::BdelallClick);
  // setChecked does not send clicked, so CBdelallClick does not run here and the panel has to be
  // hidden separately.
  connect(Bdelallcan, &QPushButton::clicked, this, [this] {
    CBdelall->setChecked(false);
    Pdelall->hide();
  });
  connect(BBclose, &QPushButton::clicked, this, &QWidget::close);

  // The window is wider than designed by what the name column gained, so that the headings over the columns
  // right of it stay in the window.
  resize(878 + SGuser->columnWidth(2) - 156, 541);
  // Taken after the last resize: the scaler and the zoom gesture both work from this size, so an
  // earlier one would make the scale wrong from the start.
  design_ = size();
  auto* ResizeKit1 = new ui::FormScaler(this, design_);
  connect(ResizeKit1, &ui::FormScaler::ExitResize, this, &TMainForm::ResizeKit1ExitResize);
  // The area covers the gestures handled by FormGesture; FormActivate switches it on or off by the
  // touch mode.
  gestures_ = new ui::GestureArea(this, {ui::sgiCheck, ui::sgiChevronDown, ui::sgiRight, ui::sgiLeft, ui::sgiDown,
                                         ui::sgiUp, ui::sgiSemiCircleRight, ui::sgiSemiCircleLeft});
  connect(gestures_, &ui::GestureArea::Gesture, this, &TMainForm::FormGesture);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  events->closeQuery = [this] { return FormCloseQuery(); };
  // Needs all the controls and frame_ in place, because it writes the settings into them.
  FormCreate();

  // The dialogs, created once after the main form, in the program's order: they take the lists the main
  // form has read.
  FileDialog = new TFileDialog(*this);
  HelpDialog = new THelpDialog(this);
  MypageDialog = new TMypageDialog(*this);
  KousinDialog = new TKousinDialog(*this);
  UindexDialog = new TUindexDialog(*this);
  LX_NAME_CONTROLS(Bnewuser, CBnewfile, Lusernum, Lschoolnum, Lschoolname, Lhaita, Lhaitawait, Lidhttp, SGuserModel,
                   SGuser, Pkmmode1, Lmikousin, Pkmmode2, Pkmmode3, Lizitaimode, Ltop, Lup, Ldown, Lbtm, Ptouroku1,
                   CBclname, Badd, Bsetclass, Ptouroku2, CBkyouka, Badd2, Ptouroku3, Badd3, Badduser, Bcan, BdelU,
                   CBdelall, BBclose, Psetumei, Pusbarmode, Lbmode2, Lpbmode, Pkousinrireki, Mrireki, LclosePrireki,
                   Puskensaku, CBken0, CBken1, CBken2, LBkensakudata, Luskenagain, LclosePus, Pmikousin, CBmikousin1,
                   Bmikousin1, Bmikousin2, LclosePmikousin, Pdelall, Lsotunendo, LdelNendo, Bdelall, Bdelallcan,
                   Pv32inport, Bv32nendo, Ev32filename, Ev32nendo, CBv32us, LBv32data, LBv4filename, Bsavev32,
                   Bcanv32, LclosePv32, ResizeKit1, FileDialog, HelpDialog, MypageDialog, KousinDialog, UindexDialog);
  LX_NAME_CONTROLS(N32, N33);
  LX_NAME_CONTROLS(Eid, Enen, Ekumi, Eseki, Ename, Eid2, Ename2, Eid3, Ename3, Eadrs, Etel, Eusname, Eusid);
  LX_NAME_CONTROLS(Lusname, Lussyozoku, Lussyubetu, Lusstate, Lusid, Lusoldid, Lusadrs, Lusrenraku, Lusname2, Lusinfo);
}

// Connects the session to this window, starts the frame, loads the settings and fills the controls
// from program_. The two session callbacks come first so that what is reported through the session
// during the start reaches the window. They hold a pointer to the window and are good only while
// it exists.
void TMainForm::FormCreate() {
  program_.session.lockWaitIndicator = [this](bool on) { Lhaitawait->setText(on ? QStringLiteral("＊") : QString()); };
  program_.session.showMessage = [this](const QString& t) { ui::ShowMessage(this, t); };
  // When the frame refuses to start, the settings are not loaded and the lists stay empty.
  if (!frame_->FormCreate()) return;
  QString message;
  LoadUserSettings(program_, message);
  // A message from loading is shown but does not stop the start; the state is used as
  // LoadUserSettings left it.
  if (!message.isEmpty()) ui::ShowMessage(this, message);
  const su::UserProgramState& s = program_.state;
  Lschoolnum->setText(s.school3);
  Lschoolname->setText(s.schoolName);
  Lbmode->setText(su::UserBarcodeModeLabel(s.idFormat.mode));
  Lbmode2->setText(su::UserBarcodeModeLabel(s.idFormat.mode));
  (s.variantMode ? N33 : N32)->setChecked(true);
  // The switch between the two forms of a name is offered only while variant characters are in
  // use.
  Lizitaimode->setVisible(s.variantMode);
  CBkyouka->addItems(s.affiliations);
  CBclname->addItems(s.classNames);
  // With no class names there is nothing to choose, so the list is hidden and the class is typed
  // into Ekumi.
  CBclname->setVisible(!s.classNames.isEmpty());
  CBnewfile->addItems(program_.folderChoices);
  CBuserfnm->addItems(program_.folders);
  // Adding the items selected the first folder. Without this reset BdelallClick would take that
  // folder as the user's choice although nobody picked it.
  CBuserfnm->setCurrentIndex(-1);
  CBmikousin1->addItems(s.gradeChoices);
  Lsotunendo->setText(QString::number(s.graduationYear));
  userforms::ApplyExplanationSwitch(Psetumei, CBexpnoagain);
}

// The touch mode is read again at each activation, so a change made in the meantime takes effect
// when the window becomes active.
void TMainForm::FormActivate() {
  frame_->FormActivate();
  gestures_->setActive(program_.session.touchMode == 1);
}

// Each time one of the two floating panels is shown, it is fitted to its contents and brought to
// the front, whichever handler showed it. The event is passed on to the base class and not
// consumed.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && (watched == Pmikousin || watched == Puskensaku)) {
    auto* panel = static_cast<QWidget*>(watched);
    panel->adjustSize();
    panel->raise();
  }
  return QMainWindow::eventFilter(watched, event);
}

void TMainForm::FormGesture(int gesture) {
  QScrollBar* columns = SGuser->horizontalScrollBar();
  switch (gesture) {
    case ui::sgiCheck:
    case ui::sgiChevronDown:
      close();
      return;
    case ui::sgiRight:
    case ui::sgiLeft:
      // Moves six on or back and stays within 0 to 9. From 0, two gestures to the right give 6 and
      // then 9 (12 is cut back); from 9, two to the left give 3 and then 0.
      columns->setValue(std::clamp(columns->value() + (gesture == ui::sgiRight ? 6 : -6), 0, 9));
      return;
    default:
      // 15 rows on or back (the top row from 0 to 4995), and the zoom.
      ui::ZoomOrRowGesture(this, gesture, design_, SGuser->verticalScrollBar(), 15, 4995);
  }
}

// Closing is never refused here; the frame's own closing work runs before the answer is given.
bool TMainForm::FormCloseQuery() {
  frame_->FormClose();
  return true;
}

// To be called after a change to program_.grid. It makes the view read the grid again and lets it
// take clicks only if at least one user is listed.
void TMainForm::RefreshGrid() {
  SGuserModel->Refresh();
  SGuser->setEnabled(program_.grid.CountListed() > 0);
}

// Puts the window into the state for one kind of folder: entry panels closed, buttons off and the
// matching heading strip shown. Kind 2 gets Pkmmode2, kind 3 gets Pkmmode3 and any other value
// Pkmmode1. The grid is left disabled, so a call of RefreshGrid has to follow, as it does in all
// callers.
void TMainForm::SetUserEntryMode(int kind) {
  SGuser->setEnabled(false);
  Badduser->setEnabled(false);
  Bcan->setEnabled(false);
  for (QWidget* b : std::initializer_list<QWidget*>{Pkmmode1, Pkmmode2, Pkmmode3, Ptouroku1, Ptouroku2, Ptouroku3})
    b->hide();
  (kind == 2 ? Pkmmode2 : kind == 3 ? Pkmmode3 : Pkmmode1)->show();
  Lmikousin->setVisible(kind != 2 && kind != 3);
}

// Shows the panel for the kind without hiding the other two; it relies on SetUserEntryMode having
// closed them when the folder was opened.
void TMainForm::ShowEntryPanel(int kind) {
  (kind == 2 ? Ptouroku2 : kind == 3 ? Ptouroku3 : Ptouroku1)->show();
  Bcan->setEnabled(true);
}

// Brings the window in line with a folder just opened. A positive next is the number from which an
// ID is proposed, and the entry panel opens with it; other values open no panel, and
// kScanOverCapacity also gives a message. SetUserEntryMode goes first because it switches off the
// grid and the button that the next lines switch on again.
void TMainForm::OpenFolderResult(int next) {
  SetUserEntryMode(program_.kind);
  RefreshGrid();
  // In a folder without users the button stays off; there the entry panel is opened through a
  // positive next instead.
  Badduser->setEnabled(program_.userCount > 0);
  if (next == su::kScanOverCapacity)
    ui::ShowMessage(this, QStringLiteral("このフォルダーの利用者は %1 件を超えているため、表示できません！").arg(su::UserGrid::kUserRows));
  if (next > 0) {
    // The proposed ID goes into the ID field of the panel about to be shown, and the focus then
    // moves past it to the first field the user has to fill.
    const QString id = ProposedId(program_, next);
    (program_.kind == 2 ? Eid2 : program_.kind == 3 ? Eid3 : Eid)->setText(id);
    ShowEntryPanel(program_.kind);
    (program_.kind == 2 ? static_cast<QWidget*>(CBkyouka) : program_.kind == 3 ? Ename3 : Enen)->setFocus();
  }
  Lusernum->setText(QString::number(program_.userCount) + QStringLiteral(" ﾕｰｻﾞｰ"));
}

// Opens the chosen folder. Everything that belonged to the previous folder is switched off first,
// because EnableNotUpdatedRepairs can only switch on: a repair button left on would stay on for a
// folder that does not call for it.
void TMainForm::CBuserfnmClick() {
  const QString folder = CBuserfnm->currentText();
  // Shows the folder that the deletion of a whole year would act on.
  LdelNendo->setText(folder);
  BdelU->setEnabled(false);
  Psetumei->hide();
  CBmikousin1->setEnabled(false);
  Bmikousin1->setEnabled(false);
  Bmikousin2->setEnabled(false);
  // The repairs are looked up after this line because they depend on the rows it lists.
  OpenFolderResult(OpenUserFolder(program_, folder));
  EnableNotUpdatedRepairs();
}

// The not-updated panel's repairs that the listed rows call for are enabled (a folder opened, a grade typed
// below the folder's).
void TMainForm::EnableNotUpdatedRepairs() {
  // The first row with an empty ID ends the search, so users must stand in the grid without gaps
  // from row 0. The two marks are independent: a folder with both kinds of rows gets all three
  // controls.
  for (int r = 0; r < su::UserGrid::kUserRows && !program_.grid.cell(r, 1).isEmpty(); ++r) {
    if (program_.grid.cell(r, 6) == su::kMarkUpdatedNotAdvanced) {
      CBmikousin1->setEnabled(true);
      Bmikousin1->setEnabled(true);
    }
    if (program_.grid.cell(r, 6) == su::kMarkGradeAlreadyRight) Bmikousin2->setEnabled(true);
  }
}

// Called once at scale 1 by the constructor and then by the scaler after each resize.
void TMainForm::ResizeKit1ExitResize(double horizontal, double vertical) {
  // Columns 2 and 3 are wider than designed (122, 50), so that long staff names and the longest affiliation
  // item of the subject list ("7,図画工作,") are shown whole.
  static const int kWidths[] = {54, 119, 156, 76, 48, 46, 204, 259, 64, 64, 64, 64, 64, 64, 64};
  // Widths come from the design table and not from the present width, so repeated resizing adds up
  // no rounding errors. At 1.5, for example, column 0 becomes 81. The table has 15 entries, so
  // kColumns must not grow beyond that without new ones.
  for (int c = 0; c < su::UserGrid::kColumns; ++c) SGuser->setColumnWidth(c, qRound(kWidths[c] * horizontal));
  // The name column and the two that keep the names take the longest name the user index keeps: ten
  // full-width characters each side of the blank (bold in a not-updated row).
  const QString widest = QString(10, QChar(0x9577)) + QChar(0x3000) + QString(10, QChar(0x9577));
  // Has to follow the loop, which would otherwise set the three columns back to their plain scaled
  // widths. The sample text is 21 full-width characters long: ten, the blank and ten more.
  for (int c : {2, 12, 13}) ui::KeepColumnFor(SGuser, c, widest, true);
  // Rows scale with the height alone: 18 becomes 27 at 1.5.
  SGuser->verticalHeader()->setDefaultSectionSize(qRound(18 * vertical));
}

// The row at the upper edge of the visible area, or -1 if no row is there.
int TMainForm::topRow() const { return SGuser->rowAt(0); }

// Asks NavigatedTopRow for the new top row, given the present one. The -1 that topRow can return
// is raised to 0 first.
void TMainForm::Navigate(int label) {
  const int top = NavigatedTopRow(label, qMax(0, topRow()), program_.grid);
  // PositionAtTop is needed because the default scrolls no further than necessary and would not
  // move at all for a row already in view.
  SGuser->scrollTo(SGuserModel->index(top, 0), QAbstractItemView::PositionAtTop);
}

void TMainForm::BnewuserClick() {
  Psetumei->hide();
  CBnewfile->setVisible(!CBnewfile->isVisible());
}

// Starts entry into a newly chosen folder. The heading and the grid are brought up to date even
// when no number comes back; then the method ends with no entry panel open. With a number of 1 or
// more, OpenFolderResult repeats these two steps and goes on to propose the ID.
void TMainForm::CBnewfileClick() {
  CBmikousin1->setEnabled(false);
  Bmikousin1->setEnabled(false);
  Bmikousin2->setEnabled(false);
  const int next = OpenNewFolderEntry(program_, CBnewfile->currentText());
  SetUserEntryMode(program_.kind);
  RefreshGrid();
  if (next < 1) return;
  OpenFolderResult(next);
}

namespace {
void SetZero(std::initializer_list<QLineEdit*> edits) {
  for (QLineEdit* e : edits) e->setText(QStringLiteral("0"));
}
}  // namespace

// Sorts the outcome of a save by hand. -999 and -2 end without a message, -1 reports a write
// failure and -4 an ID already registered; any other value counts as saved. On false the callers
// return at once, so the typed text stays in the fields and can be corrected. On true the grid has
// already been refreshed.
bool TMainForm::Saved(const HandResult& r) {
  if (r.result == -999 || r.result == -2) return false;
  if (r.result == -1) {
    ui::ShowMessage(this, QStringLiteral("利用者ファイルを書き込めませんでした！"));
    return false;
  }
  if (r.result == -4) {
    ui::ShowMessage(this, AlreadyRegisteredMessage(r.id));
    return false;
  }
  BdelU->setEnabled(false);
  RefreshGrid();
  return true;
}

// Saves the pupil typed in. The values go in the order ID, grade, class, seat, name, address,
// contact, with the last two left empty for this kind. If the save was not a registration the
// panel closes; after a registration it stays open for the next ID.
void TMainForm::BaddClick() {
  const HandResult r = SaveUserByHand(program_, {Eid->text(), Enen->text(), Ekumi->text(), Eseki->text(), Ename->text(), {}, {}});
  if (!Saved(r)) return;
  // A changed grade can put a mark on a row, so the repairs are looked up again from the grid.
  EnableNotUpdatedRepairs();
  if (!r.registered) {
    SetZero({Eid, Enen, Ekumi, Eseki, Ename});
    Ptouroku1->hide();
    return;
  }
  // The grade and the class keep their text, so for the next pupil of the same class only the seat
  // and the name are typed.
  Eseki->clear();
  Ename->clear();
  if (!r.nextId.isEmpty()) {
    Eid->setText(r.nextId);
    Eseki->setFocus();
    return;
  }
  // The user was saved, but no ID is left to propose, so entry ends here.
  ui::ShowMessage(this, kNoFreeIdMessage);
  SetZero({Eid, Enen, Ekumi, Eseki});
  Ptouroku1->hide();
}

// The same course for kind 2, with the affiliation from the list passed in the place of the grade.
// After a registration the affiliation stays selected for the next person, and the focus goes
// straight to the name.
void TMainForm::Badd2Click() {
  const HandResult r = SaveUserByHand(program_, {Eid2->text(), CBkyouka->currentText(), {}, {}, Ename2->text(), {}, {}});
  if (!Saved(r)) return;
  if (!r.registered) {
    Eid2->setText(QStringLiteral("0"));
    Ename2->clear();
    Ptouroku2->hide();
    return;
  }
  Ename2->clear();
  if (!r.nextId.isEmpty()) {
    Eid2->setText(r.nextId);
    Ename2->setFocus();
    return;
  }
  ui::ShowMessage(this, kNoFreeIdMessage);
  Eid2->clear();
  CBkyouka->setCurrentIndex(0);
  Ptouroku2->hide();
}

// The same course for kind 3. Name, address and contact are cleared whichever way it goes on, as
// none of them carries over to the next user.
void TMainForm::Badd3Click() {
  const HandResult r =
      SaveUserByHand(program_, {Eid3->text(), {}, {}, {}, Ename3->text(), Eadrs->text(), Etel->text()});
  if (!Saved(r)) return;
  Ename3->clear();
  Eadrs->clear();
  Etel->clear();
  if (!r.registered) {
    Eid3->setText(QStringLiteral("0"));
    Ptouroku3->hide();
    return;
  }
  if (!r.nextId.isEmpty()) {
    Eid3->setText(r.nextId);
    Ename3->setFocus();
    return;
  }
  ui::ShowMessage(this, kNoFreeIdMessage);
  Eid3->clear();
  Ptouroku3->hide();
}

// Reopens entry in the folder already listed. The number of the prepared row gives the proposed
// ID; 0 or less means there is no row to offer, and nothing changes.
void TMainForm::BadduserClick() {
  const int n = su::PrepareNewUserRow(program_.grid, program_.kind, su::kBarcode10);
  if (n <= 0) return;
  (program_.kind == 2 ? Eid2 : program_.kind == 3 ? Eid3 : Eid)->setText(ProposedId(program_, n));
  ShowEntryPanel(program_.kind);
  (program_.kind == 2 ? Ename2 : program_.kind == 3 ? Ename3 : Enen)->setFocus();
}

// Drops the entry without touching the grid or the file. Badduser is left as it is, so entry can
// be started again at once.
void TMainForm::BcanClick() {
  SetZero({Eid, Enen, Ekumi, Eseki, Ename, Ename2, Ename3, Eadrs});
  BdelU->setEnabled(false);
  Bcan->setEnabled(false);
  for (QGroupBox* b : {Ptouroku1, Ptouroku2, Ptouroku3}) b->hide();
}

// Copies a clicked user into the entry panel of the folder's kind for changing, and notes the row
// in program_.selectedRow, where BdelUClick looks for it. A row whose column 0 is empty has no
// user; it sets the selection to -1.
void TMainForm::SGuserClick(int row) {
  const su::UserGrid& g = program_.grid;
  if (row >= 0 && row < su::UserGrid::kRows && !g.cell(row, 0).isEmpty()) {
    program_.selectedRow = row;
    if (program_.kind == 2) {
      Eid2->setText(g.cell(row, 1));
      Ename2->setText(g.cell(row, 2));
      // The affiliation cell is read in two forms. A plain "3" is converted here and selects item
      // 3. A cell such as "3:ABC" is no number as a whole, so this line gives 0, and the part
      // before the colon then selects item 3. qBound keeps the index within the list.
      CBkyouka->setCurrentIndex(qBound(0, g.cell(row, 3).toInt(), CBkyouka->count() - 1));
      const int colon = g.cell(row, 3).indexOf(QLatin1Char(':'));
      if (colon > 0) CBkyouka->setCurrentIndex(qBound(0, g.cell(row, 3).left(colon).toInt(), CBkyouka->count() - 1));
    } else if (program_.kind == 3) {
      Eid3->setText(g.cell(row, 1));
      Ename3->setText(g.cell(row, 2));
      Eadrs->setText(g.cell(row, 6));
      Etel->setText(g.cell(row, 7));
    } else {
      Eid->setText(g.cell(row, 1));
      Ename->setText(g.cell(row, 2));
      Enen->setText(g.cell(row, 3));
      Ekumi->setText(g.cell(row, 4));
      Eseki->setText(g.cell(row, 5));
    }
    ShowEntryPanel(program_.kind);
  } else {
    program_.selectedRow = -1;
    Ptouroku1->hide();
  }
  BdelU->setEnabled(true);
}

void TMainForm::BdelUClick() {
  // The row noted by the last click comes first; the view's current cell is used when that click
  // was on an empty row.
  const int row = program_.selectedRow >= 0 ? program_.selectedRow : SGuser->currentIndex().row();
  if (ui::AskYesNo(this, QStringLiteral("削除の確認"), QStringLiteral("選択した利用者データを削除します。\n本当によろしいか？")) ==
      ui::Answer::Yes) {
    if (DeleteListedUser(program_, row) == -1) ui::ShowMessage(this, QStringLiteral("利用者ファイルを書き込めませんでした！"));
    RefreshGrid();
    // The fields are emptied after a confirmed deletion, so the deleted user's data is not left
    // there to be saved again. A refused deletion leaves them as they were.
    for (QLineEdit* e : {Eid, Eid2, Eid3, Ename, Ename2, Ename3, Enen, Ekumi, Eseki, Eadrs, Etel}) e->clear();
  }
  BdelU->setEnabled(false);
}

void TMainForm::CBclnameClick() {
  Ekumi->setText(CBclname->currentText());
  Eseki->setFocus();
}

void TMainForm::EkumiExit() { userforms::CheckClassField(Ekumi); }

void TMainForm::BsetclassClick() {
  // The return value decides whether the list beside the class field is shown, so it can appear or
  // vanish with the edit.
  CBclname->setVisible(userforms::EditClassNames(program_.state, CBclname));
}

void TMainForm::BcloseexpClick() { userforms::CloseExplanationPanel(Psetumei, CBexpnoagain); }

void TMainForm::N3Click() { userforms::ShowDialogOverPanel(Psetumei, FileDialog); }

void TMainForm::N9Click() { userforms::ShowDialogOverPanel(Psetumei, KousinDialog); }

void TMainForm::N12Click() { MypageDialog->exec(); }

void TMainForm::N29Click() {
  Psetumei->hide();
  UindexDialog->exec();
}

// Writes the listed users to a file of the user's choice, with mode 0. A cancelled dialog ends it
// without a message, and a negative result is reported and logged.
void TMainForm::N14Click() {
  ui::FileDialogOptions o;
  o.defaultExt = QStringLiteral("csv");
  o.filter = QStringLiteral("CSVファイル|*.csv|テキストファイル|*.txt");
  const ui::FileChoice c = ui::SaveFileDialog(this, o);
  if (!c.ok) return;
  if (OutputUserList(program_, 0, c.path) < 0) {
    ui::ShowMessage(this, QStringLiteral("保存できませんでした！"));
    frame::AppendOpLog(program_.session, 1, QStringLiteral("204007"), QStringLiteral("ファイル出力失敗！"),
                       frame::LogDetail(c.path));
    return;
  }
  ui::ShowMessage(this, c.path + QStringLiteral(" に保存しました。"));
}

void TMainForm::N16Click() { platform::OpenAddress(MacroDownloadAddress(program_.session.spreadsheet)); }

void TMainForm::N5Click(int page) {
  HelpDialog->ShowPage(page);
}

void TMainForm::N20Click(int item) {
  // The menu numbers 20 to 23 become the modes 1 to 4, with anything unexpected treated as 1. Mode
  // 0 is kept for the plain file output in N14Click.
  const int mode = item == 21 ? 2 : item == 22 ? 3 : item == 23 ? 4 : 1;
  const int result = OutputUserList(program_, mode, kPrintDataPath);
  // The workbook is opened only after the data file has been written; any result but 0 stops here
  // with the code in the message and in the log.
  if (result != 0) {
    ui::ShowMessage(this, QStringLiteral("仮ﾌｧｲﾙを作成できませんでした！ ercode=") + QString::number(result));
    frame::AppendOpLog(program_.session, 1, QStringLiteral("204009"), QStringLiteral("書式印刷仮ファイル作成失敗！"),
                       QString::number(result));
    return;
  }
  ui::OpenPrintWorkbookAfterNote(this, kPrintWorkbook, program_.session.spreadsheet);
}

void TMainForm::ClearDetails() {
  for (QLabel* l : {Lusname, Lussyozoku, Lussyubetu, Lusstate, Lusid, Lusoldid, Lusadrs, Lusrenraku, Lusname2, Lusinfo})
    l->clear();
}

// Empties the results and both search fields. The ticks for pupils, staff and general users are
// not touched, so the next search covers the same groups.
void TMainForm::ClearUserSearchPanel() {
  LBkensakudata->clear();
  ClearDetails();
  Eusname->clear();
  Eusid->clear();
}

// The menu item opens the panel, or closes it if it is open. The fields are emptied either way, so
// the panel starts without the previous search text.
void TMainForm::N27Click() {
  Psetumei->hide();
  Eusid->clear();
  Eusname->clear();
  Lussyozoku->clear();
  if (Puskensaku->isVisible()) {
    ClearUserSearchPanel();
    Puskensaku->hide();
  } else {
    Puskensaku->show();
    Eusname->setFocus();
  }
}

void TMainForm::LclosePusClick() {
  ClearUserSearchPanel();
  Puskensaku->hide();
}

void TMainForm::EusnameKeyPress() {
  // One character for each group, in the order pupils, staff, general: with the first and third
  // ticked the filter is "101".
  QString filter = QStringLiteral("000");
  if (CBken0->isChecked()) filter[0] = QLatin1Char('1');
  if (CBken1->isChecked()) filter[1] = QLatin1Char('1');
  if (CBken2->isChecked()) filter[2] = QLatin1Char('1');
  QStringList lines;
  const int n = SearchUsersByName(program_, Eusname->text(), filter, lines);
  // -1 means there is no index to search, so the panel is closed along with the message. Other
  // negative values leave the present list alone. From 0 up the list is replaced, so a search
  // without a match empties it.
  if (n == -1) {
    ui::ShowMessage(this, kNoIndexMessage);
    Puskensaku->hide();
    return;
  }
  if (n < 0) return;
  LBkensakudata->clear();
  LBkensakudata->addItems(lines);
}

void TMainForm::ShowDetails(const UserDetails& d) {
  Lusname->setText(d.name);
  Lussyozoku->setText(d.affiliation);
  Lussyubetu->setText(d.kind);
  Lusstate->setText(d.state);
  Lusid->setText(d.id);
  Lusoldid->setText(d.oldId);
  Lusadrs->setText(d.address);
  Lusrenraku->setText(d.contact);
  Lusname2->setText(d.nameAsTyped);
}

void TMainForm::EusidKeyPress() {
  // The old results go first, so an ID that is not found leaves an empty panel and not the details
  // of somebody else.
  LBkensakudata->clear();
  ClearDetails();
  UserDetails d;
  if (ShowUserDetails(program_, Eusid->text(), d) == 1) ShowDetails(d);
}

void TMainForm::LBkensakudataClick() {
  ClearDetails();
  // The details are looked up from the text of the line itself, so lines must stay in the list
  // exactly as the search returned them.
  if (LBkensakudata->currentItem()) ShowDetails(DetailsOfSearchLine(program_, LBkensakudata->currentItem()->text()));
}

void TMainForm::LuskenagainClick() {
  ClearUserSearchPanel();
  Eusname->setFocus();
}

// Switches the name column between two stored forms. Columns 12 and 13 each hold one and are not
// changed, so the switch can go back and forth without loss. With izitaiTag_ at 0 the names come
// from column 13, with 1 from column 12; a row with no stored form keeps the name it shows.
void TMainForm::LizitaimodeClick() {
  const int from = izitaiTag_ == 0 ? 13 : 12;
  for (int r = 0; r < su::UserGrid::kRows && !program_.grid.cell(r, 1).isEmpty(); ++r)
    if (!program_.grid.cell(r, from).isEmpty()) program_.grid.row(r)[2] = program_.grid.cell(r, from);
  izitaiTag_ = 1 - izitaiTag_;
  // The link names the form the next click will bring, not the one now shown.
  Lizitaimode->setText(izitaiTag_ == 1 ? QStringLiteral("<a href=\"#\">氏名を標準字体で表示</a>")
                                       : QStringLiteral("<a href=\"#\">氏名を異字体で表示</a>"));
  RefreshGrid();
}

void TMainForm::N28Click() {
  Psetumei->hide();
  // Checked before the log entry and the start, so on a write-protected drive the dictionary
  // program is not started at all.
  if (program_.session.readOnly) {
    ui::ShowMessage(this, QStringLiteral("LXBASEデータドライブが書き込み禁止の為\nこの機能を実行することはできません！"));
    return;
  }
  frame::AppendOpLog(program_.session, 0, QStringLiteral("204999"), QStringLiteral("辞書編集コール"), QString());
  platform::StartProgram(QStringLiteral("lx4dictionary.exe"), QStringLiteral("7"), platform::StartKind::Wait);
}

// A click on a checkable item flips its own mark, so choosing the item already in force would
// clear it; setting both marks restores the pair. setChecked does not send triggered, so N33Click
// is not called in turn. The choice lasts for this run unless N35Click saves it.
void TMainForm::N32Click() {
  N32->setChecked(true);
  N33->setChecked(false);
  Lizitaimode->hide();
  program_.state.variantMode = false;
}

void TMainForm::N33Click() {
  N33->setChecked(true);
  N32->setChecked(false);
  Lizitaimode->show();
  program_.state.variantMode = true;
}

void TMainForm::N35Click() {
  // The mark on N33 is what gets saved, and 0 means success.
  ui::ShowMessage(this, su::SaveIzitaiMode(program_.session, N33->isChecked()) == 0 ? QStringLiteral("設定を保存しました。")
                                                                                    : QStringLiteral("保存できませんでした！"));
}

void TMainForm::LmikousinClick() { Pmikousin->setVisible(!Pmikousin->isVisible()); }

void TMainForm::Bmikousin1Click() {
  // Works on the rows in the grid and takes the target grade as the text shown in the list. The
  // refresh afterwards brings the corrected rows into view.
  CorrectNotUpdatedGrades(program_, CBmikousin1->currentText());
  RefreshGrid();
}

void TMainForm::Bmikousin2Click() {
  MarkNotUpdatedProcessed(program_);
  RefreshGrid();
}

// The import panel and the panels under the grid open one at a time, so that the window keeps its size on the
// screen.
void TMainForm::CBdelallClick() {
  // The import panel gives way when the deletion panel opens; clearing the tick does not bring it
  // back.
  if (CBdelall->isChecked()) Pv32inport->hide();
  Pdelall->setVisible(CBdelall->isChecked());
}

// Deletes all users of the chosen folder and then the folder itself. The order is fixed: name
// checked, user asked, files removed, grid and lists cleared, and the directory last, since it can
// be removed only when it is empty.
void TMainForm::BdelallClick() {
  const QString folder = CBuserfnm->currentIndex() >= 0 ? CBuserfnm->currentText() : QString();
  // The name must have the form of a user folder before a path is built from it, so an empty or
  // foreign name never reaches the deletion.
  if (folder.isEmpty() || !su::IsUserFolderName(folder)) {
    ui::ShowMessage(this, QStringLiteral("削除する利用者フォルダーを選択してください。"));
    return;
  }
  if (ui::AskYesNo(this, QStringLiteral("一括削除の確認"),
                   QStringLiteral("表示されている全利用者の\n「利用者情報とﾏｲﾍﾟｰｼﾞ・ｱｶｳﾝﾄ」を\n削除します。よろしいか?")) !=
      ui::Answer::Yes)
    return;
  const QString folderPath = su::UserFolderPath(folder);
  // This file is removed by a call of its own, besides the files DeleteUserFolderFiles takes; one
  // left behind would keep the directory from being removed.
  QFile::remove(platform::MapPath(su::UserFilePathIn(folder, su::kUserkasiFileName)));
  int errors = 0;
  const int n = DeleteUserFolderFiles(folder, &errors);
  // The number of deleted users and the number of failures are reported separately, so a partly
  // failed deletion gives two messages.
  ui::ShowMessage(this, n > 0 ? QString::number(n) + QStringLiteral(" 件のユーザーを削除しました。") : QStringLiteral("ユーザーデータはありません。"));
  if (errors > 0) ui::ShowMessage(this, QStringLiteral("マーページ %1 件\n削除できませんでした！").arg(errors));
  // The emptied grid makes RefreshGrid disable the view, and SetUserEntryMode closes an entry
  // panel that may still show a deleted user.
  program_.grid.Clear();
  SetUserEntryMode(program_.kind);
  RefreshGrid();
  // Goes by the current index and so must come before the reset to -1. The reset is needed because
  // the combo box moves on to a neighbouring folder after a removal. The folder list in program_
  // loses the same name, which keeps the two in step.
  CBuserfnm->removeItem(CBuserfnm->currentIndex());
  CBuserfnm->setCurrentIndex(-1);
  program_.folders.removeAll(folder);
  // rmdir removes an empty directory and nothing else. A file that could not be deleted makes it
  // fail, and the user is then asked to remove the folder by hand.
  if (QDir().rmdir(platform::MapPath(folderPath))) {
    frame::AppendOpLog(program_.session, 0, QStringLiteral("204013"), QStringLiteral("ユーザーフォルダー削除：成功"), folderPath);
  } else {
    ui::ShowMessage(this, QStringLiteral("フォルダー ") + folderPath + QStringLiteral(" を削除できませんでした。手動で削除してください。"));
    frame::AppendOpLog(program_.session, 1, QStringLiteral("204012"), QStringLiteral("ユーザーフォルダー削除：失敗"), folderPath);
  }
  Pdelall->hide();
}

void TMainForm::V321Click() {
  if (Pv32inport->isVisible()) {
    Pv32inport->hide();
    return;
  }
  Psetumei->hide();
  // Clearing the tick from code does not run CBdelallClick, so the deletion panel is hidden by the
  // next line.
  CBdelall->setChecked(false);
  Pdelall->hide();
  Pv32inport->show();
}

// Brings the import panel back to its starting state. Bv32nendoClick uses it too, before a new
// file is chosen.
void TMainForm::Bcanv32Click() {
  LBv32data->clear();
  LBv4filename->clear();
  Ev32filename->clear();
  Ev32nendo->clear();
  CBv32us->setCurrentIndex(-1);
  Bsavev32->setEnabled(false);
}

// Reads a file into the list for viewing; the lines go on to WriteV3Import only in Bsavev32Click.
// The panel is reset first, so a cancelled choice, an unknown year or a failed read leaves the
// import button off and no lines of an earlier file behind.
void TMainForm::Bv32nendoClick() {
  Bcanv32Click();
  const ui::FileChoice c = ui::OpenFileDialog(this, ui::FileDialogOptions{});
  if (!c.ok) return;
  Ev32filename->setText(c.path);
  // The year is taken from the file's name without its folder, so digits in a folder name cannot
  // be mistaken for it. A negative value means no year was found; the focus then goes to the year
  // field.
  const int year = V32YearOfPath(QFileInfo(c.path).fileName());
  if (year < 0) {
    ui::ShowMessage(this, QStringLiteral("ファイルの年度を取得できませんでした！"));
    Ev32nendo->setFocus();
    return;
  }
  Ev32nendo->setText(V32YearText(year));
  // The kind follows from the year, and its number is used as the index into the list, so both
  // must keep the same order. It is set before the file is read because the read needs it.
  CBv32us->setCurrentIndex(V32KindOfYear(year));
  QStringList lines;
  if (ImportV3Users(c.path, CBv32us->currentIndex(), Ev32nendo->text(), lines) != 0) return;
  LBv32data->addItems(lines);
  Bsavev32->setEnabled(true);
}

void TMainForm::Bsavev32Click() {
  if (ui::AskYesNo(this, QStringLiteral("インポート実行の確認"),
                   QStringLiteral("指定年度のV3.2利用者データをインポートします。\nインポートを実行すると、既登録のIDは上書きされます。\nよろしいか？")) !=
      ui::Answer::Yes)
    return;
  QStringList lines;
  // The lines are collected from the list on the screen, and the kind and the year are read from
  // their controls at this moment, so a change the user made after loading counts.
  for (int i = 0; i < LBv32data->count(); ++i) lines << LBv32data->item(i)->text();
  LBv4filename->addItems(WriteV3Import(program_.session, lines, CBv32us->currentIndex(), Ev32nendo->text()));
  // Switched off after the run, so the same list cannot be imported a second time without choosing
  // the file again.
  Bsavev32->setEnabled(false);
}

}  // namespace lx::luser
