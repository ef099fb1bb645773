// The main window: its controls, panels and menus, start, activation and close.
#include "U_zhaiki.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QVBoxLayout>

#include <utility>

#include "FormParts.h"
#include "HaikiFiles.h"
#include "U_help.h"
#include "U_kobetu.h"
#include "U_rireki.h"
#include "U_toukei.h"
#include "U_zyoseki.h"
#include "windows/frame/ProgramWindow.h"
#include "ui/ClickLabel.h"
#include "ui/FormEvents.h"
#include "ui/FormScaler.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/PanelDrag.h"

namespace lx::zhaiki {

// Keeps the flag and the visibility in step; the Update...Panel methods decide by the flag whether
// to open or close. The head stays visible, so a closed bar can still be clicked.
void StepBar::SetOpen(bool on) {
  open = on;
  body->setVisible(on);
}

namespace {

// StepBar is returned by value and carries plain pointers. The widgets belong to their Qt parents,
// so copying the bar copies no widget. The body gets no layout here; the BuildStep method for it
// adds one.
StepBar MakeBar(const QString& caption, const char* name, QVBoxLayout* into, QWidget* parent) {
  StepBar bar;
  bar.frame = new QFrame(parent);
  bar.frame->setObjectName(QLatin1String(name));
  bar.frame->setFrameShape(QFrame::StyledPanel);
  auto* v = new QVBoxLayout(bar.frame);
  v->setContentsMargins(4, 2, 4, 2);
  bar.head = new QPushButton(caption, bar.frame);
  // The frame has the bare name and the head the name with "Bar" added, such as Priyuu and
  // PriyuuBar.
  bar.head->setObjectName(QLatin1String(name) + QStringLiteral("Bar"));
  bar.head->setFlat(true);
  bar.head->setStyleSheet(QStringLiteral("text-align:left; font-weight:bold;"));
  v->addWidget(bar.head);
  bar.body = new QWidget(bar.frame);
  v->addWidget(bar.body);
  // Hidden without SetOpen, so a new StepBar must start with open false, or the first toggle would
  // close instead of open.
  bar.body->hide();
  into->addWidget(bar.frame);
  return bar;
}

QComboBox* Choices(const QStringList& items, const QString& prompt, const char* name, QWidget* parent) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QLatin1String(name));
  c->setEditable(true);
  c->addItems(items);
  // Adding items to an empty combo box selects the first one. Index -1 undoes that, so the prompt
  // shows and ReasonIndex and ProcessIndex report -1 until the user picks something.
  c->setCurrentIndex(-1);
  c->lineEdit()->setPlaceholderText(prompt);
  return c;
}

}  // namespace

// The order of the parts matters. The bars must exist before the steps fill their bodies, and the
// panels before they enter the layout. The frame must exist before the menus, which connect to it.
// FormCreate comes last because it fills lists from step 3 and the file panel and sets the check
// mark of N17.
TMainForm::TMainForm(CZhaiki& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kZhaikiCaption);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  setCentralWidget(scroll);
  auto* central = new QWidget(scroll);
  scroll->setWidget(central);
  auto* top = new QHBoxLayout(central);
  auto* left = new QVBoxLayout;
  // The steps have stretch 3 and each side panel 2. Hidden panels take no room, so with one panel
  // showing the steps get about three fifths of the width.
  top->addLayout(left, 3);
  left->addWidget(new QLabel(QStringLiteral("上から順に作業して廃棄リストファイルを作成して下さい。"), central));
  Priyuu = MakeBar(QStringLiteral("廃棄理由と期日："), "Priyuu", left, central);
  Psiryou = MakeBar(QStringLiteral("廃棄予定資料："), "Psiryou", left, central);
  Pfile = MakeBar(QStringLiteral("廃棄予定ファイル作成･読込･更新："), "Pfile", left, central);
  Psakusei = MakeBar(QStringLiteral("書類作成・廃棄実行："), "Psakusei", left, central);
  left->addStretch();
  BuildStep1(Priyuu.body);
  BuildStep2(Psiryou.body);
  BuildStep3(Pfile.body);
  BuildStep4(Psakusei.body);
  BuildPanels(central);
  top->addWidget(Psetumei, 2);
  top->addWidget(Pfileitiran, 2);
  top->addWidget(Prireki, 2);
  Lhaita = new QLabel(this);
  Lhaita->setObjectName(QStringLiteral("Lhaita"));
  Lhaita->setStatusTip(QStringLiteral("排他処理の状態を表示します。"));
  Lidhttp = new QLabel(QStringLiteral("◇"), this);
  Lidhttp->setObjectName(QStringLiteral("Lidhttp"));
  statusBar()->addPermanentWidget(Lhaita);
  statusBar()->addPermanentWidget(Lidhttp);

  frame_ = new frame::ProgramFrame(this, program_.session, ZhaikiProgramInfo());
  frame_->AttachLabels(Lhaita, nullptr, Lidhttp);
  // A reset made through the frame must also stop the dialogs from saving their places, which they
  // do while rememberWindows is true.
  connect(frame_, &frame::ProgramFrame::WindowStatesReset, this, [this] { program_.rememberWindows = false; });
  BuildMenus();

  connect(Priyuu.head, &QPushButton::clicked, this, &TMainForm::PriyuuClick);
  connect(Psiryou.head, &QPushButton::clicked, this, &TMainForm::PsiryouClick);
  resize(960, 700);
  // Takes the size just set as its base, so the resize has to come before it.
  new ui::FormScaler(this, size());
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  // A function rather than a signal, because the close question needs an answer back.
  events->closeQuery = [this] { return FormCloseQuery(); };
  FormCreate();
}

// Both combos accept typed text besides their entries. The date is a plain text field whose format
// appears only in the status tip.
void TMainForm::BuildStep1(QWidget* body) {
  auto* g = new QGridLayout(body);
  CBhaikiriyuu = Choices(kReasonTexts, kReasonPrompt, "CBhaikiriyuu", body);
  CBhaikisyori = Choices(kProcessTexts, kProcessPrompt, "CBhaikisyori", body);
  Ehaikidate = new QLineEdit(body);
  Ehaikidate->setObjectName(QStringLiteral("Ehaikidate"));
  Ehaikidate->setStatusTip(QStringLiteral("廃棄期日を、YYYY/MM/DD の形式で入力して下さい。"));
  Btoday = NamedButton(QStringLiteral("今日"), "Btoday", body);
  BriyuuOK = NamedButton(QStringLiteral("次へ"), "BriyuuOK", body);
  g->addWidget(new QLabel(QStringLiteral("廃棄の理由："), body), 0, 0);
  g->addWidget(CBhaikiriyuu, 0, 1, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("廃棄後の処理："), body), 1, 0);
  g->addWidget(CBhaikisyori, 1, 1, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("廃棄期日："), body), 2, 0);
  g->addWidget(Ehaikidate, 2, 1);
  g->addWidget(Btoday, 2, 2);
  g->addWidget(BriyuuOK, 3, 2);
  connect(Btoday, &QPushButton::clicked, this, &TMainForm::BtodayClick);
  connect(BriyuuOK, &QPushButton::clicked, this, &TMainForm::BriyuuOKClick);
}

// Both number fields act on Return, not on each keystroke, so a half-typed number is not looked
// up. Bhani and Bdelsiryou start disabled: the number handlers enable the first, a click on a list
// row the second.
void TMainForm::BuildStep2(QWidget* body) {
  auto* g = new QGridLayout(body);
  Estznum = new QLineEdit(body);
  Estznum->setObjectName(QStringLiteral("Estznum"));
  Eedznum = new QLineEdit(body);
  Eedznum->setObjectName(QStringLiteral("Eedznum"));
  Lstznum = new QLabel(body);
  Lstznum->setObjectName(QStringLiteral("Lstznum"));
  Lstznum->setStyleSheet(QStringLiteral("color: grey;"));
  Ltitle = new QLabel(body);
  Ltitle->setObjectName(QStringLiteral("Ltitle"));
  LBsiryou = new QListWidget(body);
  LBsiryou->setObjectName(QStringLiteral("LBsiryou"));
  // Needed for more than looks: AddNumberRange and LoadYotei remove adjacent duplicates, and
  // sorting is what brings equal entries together. Items are ordered as text.
  LBsiryou->setSortingEnabled(true);
  Bhani = NamedButton(QStringLiteral("範囲追加"), "Bhani", body);
  Bhani->setEnabled(false);
  Bdelsiryou = NamedButton(QStringLiteral("削除"), "Bdelsiryou", body);
  Bdelsiryou->setEnabled(false);
  Bdelall = NamedButton(QStringLiteral("全消去"), "Bdelall", body);
  BsiryouOK = NamedButton(QStringLiteral("次へ"), "BsiryouOK", body);
  g->addWidget(new QLabel(QStringLiteral("開始番号："), body), 0, 0);
  g->addWidget(Estznum, 0, 1);
  g->addWidget(Lstznum, 0, 2);
  g->addWidget(new QLabel(QStringLiteral("終了番号："), body), 1, 0);
  g->addWidget(Eedznum, 1, 1);
  g->addWidget(Bhani, 1, 2);
  g->addWidget(Ltitle, 2, 0, 1, 3);
  g->addWidget(LBsiryou, 0, 3, 4, 1);
  g->addWidget(Bdelsiryou, 3, 0);
  g->addWidget(Bdelall, 3, 1);
  g->addWidget(BsiryouOK, 3, 2);
  connect(Estznum, &QLineEdit::returnPressed, this, &TMainForm::EstznumKeyPress);
  connect(Eedznum, &QLineEdit::returnPressed, this, &TMainForm::EedznumKeyPress);
  connect(Bhani, &QPushButton::clicked, this, &TMainForm::BhaniClick);
  // itemClicked comes from the user's click, not from rows added or selected by code.
  // BdelsiryouClick switches the button off again, so each removal needs a new click.
  connect(LBsiryou, &QListWidget::itemClicked, this, [this] { Bdelsiryou->setEnabled(true); });
  connect(Bdelsiryou, &QPushButton::clicked, this, &TMainForm::BdelsiryouClick);
  connect(Bdelall, &QPushButton::clicked, this, &TMainForm::BdelallClick);
  connect(BsiryouOK, &QPushButton::clicked, this, &TMainForm::BsiryouOKClick);
}

// The three file buttons start disabled and follow the choice of file. An accepted name enables
// Bcreate; a click on a listed file enables Bload and Bdelete and disables Bcreate until the file
// is loaded or a name is entered.
void TMainForm::BuildStep3(QWidget* body) {
  auto* g = new QGridLayout(body);
  Ehaikifile = new QLineEdit(body);
  Ehaikifile->setObjectName(QStringLiteral("Ehaikifile"));
  Bfilename = NamedButton(QStringLiteral("今日の日付をファイル名にする"), "Bfilename", body);
  LBhaikifile = new QListWidget(body);
  LBhaikifile->setObjectName(QStringLiteral("LBhaikifile"));
  Bcreate = NamedButton(QStringLiteral("作成･更新"), "Bcreate", body);
  Bcreate->setEnabled(false);
  Bload = NamedButton(QStringLiteral("読み込む"), "Bload", body);
  Bload->setEnabled(false);
  Bdelete = NamedButton(QStringLiteral("削除"), "Bdelete", body);
  Bdelete->setEnabled(false);
  BfileOK = NamedButton(QStringLiteral("次へ"), "BfileOK", body);
  g->addWidget(new QLabel(QStringLiteral("ファイル名："), body), 0, 0);
  g->addWidget(Ehaikifile, 0, 1);
  g->addWidget(Bfilename, 1, 1);
  g->addWidget(Bcreate, 2, 1);
  g->addWidget(LBhaikifile, 0, 2, 4, 1);
  g->addWidget(Bload, 0, 3);
  g->addWidget(Bdelete, 1, 3);
  g->addWidget(BfileOK, 3, 3);
  // Return checks the typed name. BfilenameClick calls the same handler, so the proposed name goes
  // through the same check.
  connect(Ehaikifile, &QLineEdit::returnPressed, this, &TMainForm::EhaikifileKeyPress);
  connect(Bfilename, &QPushButton::clicked, this, &TMainForm::BfilenameClick);
  connect(LBhaikifile, &QListWidget::itemClicked, this, &TMainForm::LBhaikifileClick);
  connect(Bcreate, &QPushButton::clicked, this, &TMainForm::BcreateClick);
  connect(Bload, &QPushButton::clicked, this, &TMainForm::BloadClick);
  connect(Bdelete, &QPushButton::clicked, this, &TMainForm::BdeleteClick);
  connect(BfileOK, &QPushButton::clicked, this, &TMainForm::BfileOKClick);
}

// LBselsiryou is filled from the saved file by FillExecutionList, and Lselfname names that file.
// Neither follows changes made in step 2 until the file is saved or loaded again.
void TMainForm::BuildStep4(QWidget* body) {
  auto* g = new QGridLayout(body);
  Lselfname = new QLabel(body);
  Lselfname->setObjectName(QStringLiteral("Lselfname"));
  LBselsiryou = new QListWidget(body);
  LBselsiryou->setObjectName(QStringLiteral("LBselsiryou"));
  // Short entries run from left to right and wrap in cells of 80 by 20 pixels, so a list 400
  // pixels wide holds about five in a row. Adjust lays them out again when the width changes.
  LBselsiryou->setFlow(QListView::LeftToRight);
  LBselsiryou->setWrapping(true);
  LBselsiryou->setResizeMode(QListView::Adjust);
  LBselsiryou->setGridSize(QSize(80, 20));
  Bdatadelete = NamedButton(QStringLiteral("削除"), "Bdatadelete", body);
  Bdatadelete->setEnabled(false);
  RBprint = new QRadioButton(QStringLiteral("印刷"), body);
  RBprint->setObjectName(QStringLiteral("RBprint"));
  // Printing is the default. Both radio buttons have the same parent, which makes them exclusive
  // without a button group.
  RBprint->setChecked(true);
  RBfile = new QRadioButton(QStringLiteral("ファイル"), body);
  RBfile->setObjectName(QStringLiteral("RBfile"));
  CBpre = new QCheckBox(QStringLiteral("プレビューを表示"), body);
  CBpre->setObjectName(QStringLiteral("CBpre"));
  Bukagai = NamedButton(QStringLiteral("廃棄書類の出力"), "Bukagai", body);
  Bhaiki = NamedButton(QStringLiteral("廃棄実行"), "Bhaiki", body);
  Bfinish = NamedButton(QStringLiteral("作業完了"), "Bfinish", body);
  BhaikiCan = NamedButton(QStringLiteral("中止"), "BhaikiCan", body);
  g->addWidget(new QLabel(QStringLiteral("廃棄予定ファイル："), body), 0, 0);
  g->addWidget(Lselfname, 0, 1, 1, 2);
  g->addWidget(LBselsiryou, 1, 0, 1, 4);
  g->addWidget(Bdatadelete, 2, 0);
  g->addWidget(RBprint, 3, 0);
  g->addWidget(RBfile, 3, 1);
  g->addWidget(CBpre, 3, 2);
  g->addWidget(Bukagai, 3, 3);
  g->addWidget(Bhaiki, 4, 3);
  g->addWidget(Bfinish, 5, 2);
  g->addWidget(BhaikiCan, 5, 3);
  connect(LBselsiryou, &QListWidget::itemClicked, this, [this] { Bdatadelete->setEnabled(true); });
  connect(Bdatadelete, &QPushButton::clicked, this, &TMainForm::BdatadeleteClick);
  connect(RBprint, &QRadioButton::clicked, this, &TMainForm::RBprintClick);
  connect(RBfile, &QRadioButton::clicked, this, &TMainForm::RBfileClick);
  connect(Bukagai, &QPushButton::clicked, this, &TMainForm::BukagaiClick);
  connect(Bhaiki, &QPushButton::clicked, this, &TMainForm::BhaikiClick);
  connect(Bfinish, &QPushButton::clicked, this, &TMainForm::BfinishClick);
  // Cancel and finish run the same handler, so a change to BfinishClick affects both buttons.
  connect(BhaikiCan, &QPushButton::clicked, this, &TMainForm::BfinishClick);
}

// Creates the three side panels, which the constructor then places beside the steps. Psetumei
// starts visible; clicks on the heads of steps 1 and 2 hide it and N4Click brings it back. The
// other two stay hidden until their menu items show them.
void TMainForm::BuildPanels(QWidget* central) {
  Psetumei = new QFrame(central);
  Psetumei->setObjectName(QStringLiteral("Psetumei"));
  Psetumei->setFrameShape(QFrame::Box);
  Psetumei->setStatusTip(QStringLiteral("このパネルは、マウスドラッグで移動できます。"));
  auto* sv = new QVBoxLayout(Psetumei);
  for (const char* line :
       {"◇廃棄を行うには、最初に廃棄予定ファイルを作成する必要があります。", "※廃棄資料が１冊でも、廃棄予定ファイルを作成して下さい。",
        "◇廃棄予定ファイルには、理由・処理・期日と廃棄する資料の登録番号を記録します。",
        "◇廃棄予定ファイルは、「廃棄実行」を行うまでは、内容を変更することができます。",
        "◇「一括廃棄」は、廃棄予定ファイルを指定して実行します。",
        "◇廃棄を実行すると、「廃棄統計」・「廃棄履歴」・「廃棄データ」が記録されます。",
        "※新しい廃棄予定ファイルを作成する場合は、上から順に作業項目バーをクリックして作業して下さい。",
        "※すでに作成した廃棄予定ファイルを編集する場合は、「廃棄予定ファイル作成・更新」バーをクリックして、対象のファイルを選択後、変更内容の作業項目バーをクリックして下さい。",
        "※既存の廃棄予定ファイルに資料を追加する場合は、\nファイルを読み込んだ後、「廃棄予定資料」バーで資料を追加し、\n「廃棄予定ファイル作成・更新」で保存し直して下さい。"}) {
    // The lines are narrow literals, so they are decoded as UTF-8 here; the source text must stay
    // in that encoding.
    auto* l = new QLabel(QString::fromUtf8(line), Psetumei);
    l->setWordWrap(true);
    sv->addWidget(l);
  }
  auto* close = new ui::ClickLabel(QStringLiteral("このパネルを閉じる"), Psetumei);
  close->setObjectName(QStringLiteral("Lpclose"));
  close->setLinkStyle();
  sv->addWidget(close);
  connect(close, &ui::ClickLabel::clicked, Psetumei, &QWidget::hide);
  new ui::PanelDrag(Psetumei);
  // The two step guides.
  const auto guide = [&](const QString& caption, const char* name, const QStringList& lines, QWidget** body) {
    // Puts a link label into the panel with its hidden text below. The label is returned for its
    // click connection, while the text goes out through the body pointer so that the Lsetumei
    // handlers can show and hide it.
    auto* head = new ui::ClickLabel(caption, Psetumei);
    head->setObjectName(QLatin1String(name));
    head->setLinkStyle();
    head->setStatusTip(QStringLiteral("クリックする度に、説明パネルの表示･非表示が切り替わります。"));
    sv->addWidget(head);
    auto* b = new QLabel(lines.join(QLatin1Char('\n')), Psetumei);
    b->setWordWrap(true);
    b->hide();
    sv->addWidget(b);
    *body = b;
    return head;
  };
  auto* g1 = guide(QStringLiteral("廃棄ファイルの新規作成手順"), "Lsetumei1",
                   {QStringLiteral("①廃棄理由と期日を入力"), QStringLiteral("②廃棄予定資料を指定"),
                    QStringLiteral("③廃棄予定ファイルを作成"), QStringLiteral("④書類を作成して廃棄実行"),
                    QStringLiteral("基本的には、上から順に作業を行います。③で廃棄予定ファイルを作成した後で、①②を変更した場合は、再度③でファイルを保存して下さい。")},
                   &Psetumei1);
  auto* g2 = guide(QStringLiteral("既存廃棄ファイルの更新手順"), "Lsetumei2",
                   {QStringLiteral("①廃棄予定ファイルを読込　既存の廃棄予定ファイルを選んで読み込みます。"),
                    QStringLiteral("②廃棄理由と期日を変更　理由・期日を変更する場合は"),
                    QStringLiteral("③廃棄予定資料を指定　廃棄予定資料を変更する場合は"),
                    QStringLiteral("　廃棄資料の追加や削除を行います。"),
                    QStringLiteral("④廃棄予定ファイルを更新　変更した廃棄予定ファイルを保存し直します。 "),
                    QStringLiteral("⑤書類を作成して廃棄実行")},
                   &Psetumei2);
  Lsetumei1 = g1;
  Lsetumei2 = g2;
  connect(g1, &ui::ClickLabel::clicked, this, &TMainForm::Lsetumei1Click);
  connect(g2, &ui::ClickLabel::clicked, this, &TMainForm::Lsetumei2Click);
  sv->addStretch();

  Pfileitiran = new QFrame(central);
  Pfileitiran->setObjectName(QStringLiteral("Pfileitiran"));
  Pfileitiran->setFrameShape(QFrame::Box);
  auto* fv = new QVBoxLayout(Pfileitiran);
  fv->addWidget(new QLabel(QStringLiteral("廃棄ファイル一覧"), Pfileitiran));
  LBfileitiran = new QListWidget(Pfileitiran);
  LBfileitiran->setObjectName(QStringLiteral("LBfileitiran"));
  fv->addWidget(LBfileitiran);
  Bidelfile = NamedButton(QStringLiteral("削除"), "Bidelfile", Pfileitiran);
  Bidelfile->setEnabled(false);
  Biclose = NamedButton(QStringLiteral("閉じる"), "Biclose", Pfileitiran);
  fv->addWidget(Bidelfile);
  fv->addWidget(Biclose);
  Pfileitiran->hide();
  connect(LBfileitiran, &QListWidget::itemClicked, this, [this] { Bidelfile->setEnabled(true); });
  connect(Bidelfile, &QPushButton::clicked, this, &TMainForm::BidelfileClick);
  // Closing also disables the delete button, so after reopening a row must be clicked again before
  // anything can be deleted.
  connect(Biclose, &QPushButton::clicked, this, [this] {
    Bidelfile->setEnabled(false);
    Pfileitiran->hide();
  });

  Prireki = new QFrame(central);
  Prireki->setObjectName(QStringLiteral("Prireki"));
  Prireki->setFrameShape(QFrame::Box);
  auto* rv = new QVBoxLayout(Prireki);
  rv->addWidget(new QLabel(QStringLiteral("このメニューの更新履歴"), Prireki));
  rv->addWidget(new QLabel(QStringLiteral("各BLDでの主な変更点を説明します。"), Prireki));
  auto* text = new QLabel(QStringLiteral("（Bld 068)\n　10桁登録番号をスキャンした時、正しく蔵書番号（下6桁）を処理でき"
                                         "るように修正しました。"),
                          Prireki);
  text->setWordWrap(true);
  rv->addWidget(text);
  auto* rclose = new ui::ClickLabel(QStringLiteral("このパネルを閉じる"), Prireki);
  rclose->setObjectName(QStringLiteral("LclosePrireki"));
  rclose->setLinkStyle();
  rv->addWidget(rclose);
  rv->addStretch();
  connect(rclose, &ui::ClickLabel::clicked, Prireki, &QWidget::hide);
  Prireki->hide();
}

// Items are connected either to this window or to frame_, which handles those common to the frame,
// such as the manual and the version. frame_ must therefore exist before this runs.
void TMainForm::BuildMenus() {
  QMenu* menu = menuBar()->addMenu(QStringLiteral("メニュー"));
  menu->setObjectName(QStringLiteral("Mmenu"));
  connect(ui::Named(menu->addAction(QStringLiteral("除籍不明資料一覧")), "N14"), &QAction::triggered, this, &TMainForm::N14Click);
  QAction* files = ui::Named(menu->addAction(QStringLiteral("廃棄ファイル一覧")), "N7");
  files->setStatusTip(QStringLiteral("保存されている廃棄ファイルの一覧を表示します。"));
  connect(files, &QAction::triggered, this, &TMainForm::N7Click);
  connect(ui::Named(menu->addAction(QStringLiteral("廃棄統計")), "N9"), &QAction::triggered, this, &TMainForm::N9Click);
  connect(ui::Named(menu->addAction(QStringLiteral("廃棄履歴")), "N10"), &QAction::triggered, this, &TMainForm::N10Click);
  menu->addSeparator();
  // Goes through close(), the same way as the window's own close button, so the close handling is
  // not bypassed.
  connect(ui::Named(menu->addAction(QStringLiteral("このメニューを終了する")), "N2"), &QAction::triggered, this, &QWidget::close);
  // This and the next two sit directly on the menu bar without a submenu, so one click opens the
  // dialog.
  connect(ui::Named(menuBar()->addAction(QStringLiteral("簡易廃棄")), "N11"), &QAction::triggered, this, &TMainForm::N11Click);
  connect(ui::Named(menuBar()->addAction(QStringLiteral("蔵書破棄")), "N8"), &QAction::triggered, this, &TMainForm::N8Click);
  connect(ui::Named(menuBar()->addAction(QStringLiteral("蔵書除籍")), "N12"), &QAction::triggered, this, &TMainForm::N12Click);
  QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ"));
  help->setObjectName(QStringLiteral("Mhelp"));
  connect(ui::Named(help->addAction(QStringLiteral("このメニューについて")), "N4"), &QAction::triggered, this, &TMainForm::N4Click);
  connect(ui::Named(help->addAction(QStringLiteral("Webマニュアルを見る")), "Web1"), &QAction::triggered, frame_,
          &frame::ProgramFrame::Web1Click);
  connect(ui::Named(help->addAction(QStringLiteral("このメニューの最新版をダウンロードする")), "N13"), &QAction::triggered, frame_,
          &frame::ProgramFrame::N29Click);
  QMenu* window = help->addMenu(QStringLiteral("起動時のウィンドウ表示"));
  window->setObjectName(QStringLiteral("Mwindow"));
  // A local is enough here, whereas N17 is a member because FormCreate, N16Click and N17Click set
  // its check mark later.
  QAction* N16 = ui::Named(window->addAction(QStringLiteral("オリジナルに戻す")), "N16");
  connect(N16, &QAction::triggered, this, &TMainForm::N16Click);
  N17 = window->addAction(QStringLiteral("終了時の状態を保存"));
  N17->setCheckable(true);
  // The window items' hints show as tips and in the status bar.
  window->setToolTipsVisible(true);
  for (const auto& [a, hint] : {std::pair{N16, QStringLiteral("ウィンドウサイズを規定値に戻します。")},
                                std::pair{N17, QStringLiteral("変更したウィンドウサイズと位置を記憶し、次回起動時に復元します。")}}) {
    a->setToolTip(hint);
    a->setStatusTip(hint);
  }
  connect(N17, &QAction::triggered, this, &TMainForm::N17Click);
  connect(ui::Named(help->addAction(QStringLiteral("このメニューの更新情報")), "N18"), &QAction::triggered, this, &TMainForm::N18Click);
  // The frame's slots have their own numbering: its N7Click is not this window's N7Click, which
  // opens the file list.
  connect(ui::Named(help->addAction(QStringLiteral("バージョン情報")), "N6"), &QAction::triggered, frame_, &frame::ProgramFrame::N7Click);
  LX_NAME_CONTROLS(N17);
}

// Runs at the end of the constructor. If the frame refuses the start, or the user declines to go
// on without the statistics file, it returns before the dialogs are created. FormActivate and
// FormCloseQuery therefore test HelpDialog before using it.
void TMainForm::FormCreate() {
  if (!frame_->FormCreate()) return;
  program_.Start();
  ListFiles();
  // The question is asked only if the file cannot be ensured. Yes carries on without it; any other
  // answer logs the stop, closes the frame and ends the program.
  if (EnsureHaikiToukeiFile() != 0 &&
      ui::AskYesNo(this, QStringLiteral("廃棄統計ファイル不在"),
                   QStringLiteral("廃棄統計ファイルを作成できません！\n作業を継続してよろしいか？")) != ui::Answer::Yes) {
    ZhaikiLog(program_.session, 1, 3, QStringLiteral("中断終了"), QStringLiteral("廃棄統計ファイル作成失敗"));
    frame_->FormClose();
    ui::TerminateApplication();
    return;
  }
  // Must precede the dialogs: the TToukeiDialog constructor can set rememberWindows to true, and a
  // later assignment would overwrite that.
  program_.rememberWindows = frame_->mainWindowState().remember;
  N17->setChecked(program_.rememberWindows);
  // The dialogs, in their fixed order.
  HelpDialog = new THelpDialog(this);
  ToukeiDialog = new TToukeiDialog(program_, this);
  RirekiDialog = new TRirekiDialog(program_, this);
  KobetuDialog = new TKobetuDialog(*this, this);
  ZyosekiDialog = new TZyosekiDialog(*this, this);
  LX_NAME_CONTROLS(HelpDialog);
}

void TMainForm::FormActivate() {
  frame_->FormActivate();
  // The help of the start is shown once the main window is, so that it stands in front of it.
  if (!activated_ && HelpDialog) HelpDialog->ShowAtStart();
  // Set on the first activation, so returning to the window later does not bring up the start help
  // again.
  activated_ = true;
}

// Closing is never refused. HelpDialog is opened with show() and not exec(), so it can still be
// open at this point and is closed here.
bool TMainForm::FormCloseQuery() {
  frame_->FormClose();
  if (HelpDialog) HelpDialog->close();
  return true;
}

void TMainForm::N4Click() {
  Psetumei->show();
  HelpDialog->show();
  // If the help is already open behind the main window, show() changes nothing; raise() brings it
  // to the front.
  HelpDialog->raise();
}

void TMainForm::N16Click() {
  frame_->N33Click();
  program_.rememberWindows = false;
  // The handler for WindowStatesReset clears rememberWindows but not the check mark, which is
  // cleared here.
  N17->setChecked(false);
}

void TMainForm::N17Click() {
  frame_->N34Click();
  program_.rememberWindows = true;
  // A click on a checkable action flips its mark, so a second click would clear it. Setting it
  // again keeps the mark in line with rememberWindows; N16Click is the way to switch it off.
  // setChecked does not emit triggered, so the slot is not entered again.
  N17->setChecked(true);
}

void TMainForm::N18Click() { Prireki->show(); }

void TMainForm::Lsetumei1Click() {
  // The other guide is hidden first, so at most one is open. A second click on the same heading
  // closes its text.
  Psetumei2->hide();
  Psetumei1->setVisible(!Psetumei1->isVisible());
}

void TMainForm::Lsetumei2Click() {
  Psetumei1->hide();
  Psetumei2->setVisible(!Psetumei2->isVisible());
}

// One dialog serves discard, destroy and withdraw. The mode has to be set before exec(), which
// does not return until the dialog is closed.
void TMainForm::OpenKobetu(int mode) {
  KobetuDialog->SetMode(mode);
  KobetuDialog->exec();
}

void TMainForm::N14Click() { ZyosekiDialog->exec(); }
// The dialog object is reused, so it reopens with the mode chosen last, while FormActivate reads
// the figures again.
void TMainForm::N9Click() { ToukeiDialog->exec(); }
void TMainForm::N10Click() { RirekiDialog->exec(); }

void TMainForm::N11Click() { OpenKobetu(TKobetuDialog::kModeDiscard); }
void TMainForm::N8Click() { OpenKobetu(TKobetuDialog::kModeDestroy); }
void TMainForm::N12Click() { OpenKobetu(TKobetuDialog::kModeWithdraw); }

}  // namespace lx::zhaiki
