/*
 * Builds the settings window, fills it from the program's settings table and writes the user's
 * choices back. The constructor creates and connects the controls and then calls FormCreate, which
 * creates a missing file, loads the table and shows it. Some handlers store a choice in the table
 * at once, others only set program_.changed or a session flag; CopyFormToTable reads the controls
 * again before a save, so the controls decide what is written. The barcode examples are worked out
 * from the mode buttons and layout boxes. FormCloseQuery offers to save pending changes and then
 * closes the program frame.
 */
#include "U_sysset.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "U_touroku.h"
#include "frame/LockFolder.h"
#include "store/collection/IndexWordFile.h"
#include "frame/OpLog.h"
#include "frame/ProgramStart.h"
#include "windows/frame/FloatingPanel.h"
#include "windows/frame/ProgramWindow.h"
#include "frame/SystemSettings.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "ui/FormEvents.h"
#include "ui/FormScaler.h"
#include "ui/MessageBox.h"
#include "ui/HistoryPanel.h"
#include "ui/NamedControls.h"

#include <QFileInfo>

namespace lx::sysset {
namespace {

const QString kSaveCaption = QStringLiteral("保存の確認");
const QString kSaveQuestion = QStringLiteral("設定が変更されています。\n変更を保存します、よろしいか？");
const QString kResetCaption = QStringLiteral("排他制御ファイル初期化の確認");
const QString kResetQuestion = QStringLiteral("全ての排他制御ファイルを削除します?");

// Without a colour the label keeps the normal text colour.
QLabel* Note(const QString& text, QWidget* parent, const char* colour = nullptr) {
  auto* l = new QLabel(text, parent);
  l->setWordWrap(true);
  if (colour) l->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
  return l;
}

QLineEdit* LayoutBox(QWidget* parent, const QString& name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  // The validator limits what is typed; setText passes it by, so a loaded value outside 0..99 is
  // shown as it stands.
  e->setValidator(new QIntValidator(0, 99, e));
  e->setMaximumWidth(48);
  return e;
}

// A custom layout panel's first row: its title, then the total digits and their box.
void CustomPanelHead(QGridLayout* grid, const QString& title, QLineEdit* total) {
  // The grid must have been created on its panel: the panel found here becomes the parent of the
  // labels.
  QWidget* panel = grid->parentWidget();
  grid->setContentsMargins(6, 2, 6, 2);
  grid->setVerticalSpacing(2);
  grid->addWidget(new QLabel(title, panel), 0, 0, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("合計桁数"), panel), 0, 3);
  grid->addWidget(total, 0, 4);
}

// A part of a custom layout (its caption, its start and its length), two parts to a row, so that the panel
// adds as few rows as it can to its group when it is shown and the window keeps within the screen.
void CustomPanelPart(QGridLayout* grid, int row, int half, const QString& caption, QLineEdit* start, QLineEdit* length) {
  // Half 0 takes columns 0..2 and half 1 columns 3..5, for the caption, the start and the length.
  grid->addWidget(new QLabel(caption, grid->parentWidget()), row, 3 * half);
  grid->addWidget(start, row, 3 * half + 1);
  grid->addWidget(length, row, 3 * half + 2);
}

}  // namespace

// The form keeps a reference to `program`, which has to outlive it. The order below matters:
// controls first, then frame_, then the connections that need both, and FormCreate last, because
// it sets nearly all of these controls.
TMainForm::TMainForm(CSysset& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kSyssetCaption);
  resize(900, 720);
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->addWidget(new QLabel(QStringLiteral("システム設定"), central));
  auto* grid = new QGridLayout;
  layout->addLayout(grid, 1);

  // １．メニュー起動時の認証
  auto* g1 = new QGroupBox(QStringLiteral("１．メニュー起動時の認証"), central);
  auto* l1 = new QHBoxLayout(g1);
  RBnoninsyou = new QRadioButton(QStringLiteral("認証無効"), g1);
  RBnoninsyou->setToolTip(QStringLiteral("全てのメニュー認証を無効にします。\nシステムの安全性が低下しますので、運用に注意が必要です。"));
  RByesninsyou = new QRadioButton(QStringLiteral("認証有効"), g1);
  l1->addWidget(RBnoninsyou);
  l1->addWidget(RByesninsyou);
  grid->addWidget(g1, 0, 0);

  // ２．メニューの重複起動
  auto* g2 = new QGroupBox(QStringLiteral("２．メニューの重複起動"), central);
  auto* l2 = new QHBoxLayout(g2);
  CBzyuuhuku = new QComboBox(g2);
  // The position of an item is the value stored in field 0 of record 2, so reordering the list
  // would change the meaning of files already saved. The same holds for CBhaita in record 3 and
  // CBsyozou in record 6.
  CBzyuuhuku->addItems({QStringLiteral("すべて許可"), QStringLiteral("すべて禁止"), QStringLiteral("排他制御メニューのみ許可"),
                        QStringLiteral("排他制御メニューのみ禁止")});
  l2->addWidget(CBzyuuhuku);
  grid->addWidget(g2, 0, 1);

  // ３．排他制御・多端末運用
  auto* g3 = new QGroupBox(QStringLiteral("３．排他制御・多端末運用"), central);
  auto* l3 = new QGridLayout(g3);
  CBhaita = new QComboBox(g3);
  CBhaita->addItems({QStringLiteral("単端末運用"), QStringLiteral("排他制御しない・多端末運用"),
                     QStringLiteral("自動排他制御・多端末運用"), QStringLiteral("排他制御する・多端末運用")});
  CBhaita->setToolTip(QStringLiteral("単端末運用の場合は、排他制御しません。多端末運用でも、複数の端末で同種の作業を頻繁にする場合に制御を有効にして下さい。"));
  CBmatizikan = new QComboBox(g3);
  // Editable, so the wait time can be a number that is not in the list. Record 3 stores the text
  // and not the position.
  CBmatizikan->setEditable(true);
  for (int n = 1; n <= 10; ++n) CBmatizikan->addItem(QString::number(n));
  CBmatizikan->addItems({QStringLiteral("20"), QStringLiteral("30")});
  CBmatizikan->setToolTip(QStringLiteral("待ち時間を秒数で指定しますが、ご使用のコンピュータにより、多少の時間のずれが生じます。"));
  Bhaita = new QPushButton(QStringLiteral("排他ロックを全て解除"), g3);
  Bhaita->setToolTip(QStringLiteral("排他制御に問題が起こり、他の端末のアクセスがないのにロック状態が解除できない場合に実行します。"));
  l3->addWidget(CBhaita, 0, 0, 1, 2);
  l3->addWidget(new QLabel(QStringLiteral("待ち時間："), g3), 1, 0);
  l3->addWidget(CBmatizikan, 1, 1);
  l3->addWidget(Bhaita, 2, 0, 1, 2);
  l3->addWidget(Note(QStringLiteral("排他制御は、他端末運用しており、複数の端末から「書誌登録」や「貸出返却」などの同種の業務を頻繁に行う場合に設定します。"), g3),
                3, 0, 1, 2);
  grid->addWidget(g3, 1, 0);

  // ６．書誌データWeb検索
  auto* g6 = new QGroupBox(QStringLiteral("６．書誌データWeb検索"), central);
  auto* l6 = new QVBoxLayout(g6);
  CBsyozou = new QComboBox(g6);
  CBsyozou->addItems({QStringLiteral("０,NDLサーチ（軽データ）"), QStringLiteral("１,WebCat（内容データ）"),
                      QStringLiteral("２,NDL-OPAC(詳細データ）"), QStringLiteral("３,可能な全てのデータ")});
  CBsyozou->setToolTip(QStringLiteral("諸データをWebから取得する時の検索先を指定します。詳細なデータほど、アクセスに時間がかかります。"));
  l6->addWidget(CBsyozou);
  l6->addWidget(Note(QStringLiteral("Web で検索できなかった資料は、キーボード入力になります。"), g6));
  grid->addWidget(g6, 1, 1);

  // ４．蔵書登録番号の設定
  auto* g4 = new QGroupBox(QStringLiteral("４．蔵書登録番号の設定"), central);
  auto* l4 = new QGridLayout(g4);
  Panel2 = new QFrame(g4);
  Panel2->setToolTip(QStringLiteral("既にバーコードを使用しており、標準以外の形式の場合は、カスタム設定して下さい。"));
  auto* p2 = new QVBoxLayout(Panel2);
  const char* bkCaptions[5] = {"標準１０桁", "標準７桁", "V3互換１０桁", "V3互換６桁", "カスタム設定"};
  const char* bkHints[5] = {"館番号付きの標準バーコードです。", "館番号無しの標準バーコードです。",
                            "VERIZED3.2以前の学校番号付きバーコードです。", "VERIZED3.2以前の学校番号無しバーコードです。", ""};
  const char* bkNames[5] = {"RBbkstd10", "RBbkstd7", "RBbkv310", "RBbkv36", "RBbkcustum"};
  auto* bkGroup = new QButtonGroup(this);
  // The button's index, its id in the group and the mode number in field 0 of record 4 are one and
  // the same number; RegistrationModeClick receives it as `mode`.
  for (int m = 0; m < 5; ++m) {
    auto* rb = new QRadioButton(QString::fromUtf8(bkCaptions[m]), Panel2);
    rb->setObjectName(QLatin1String(bkNames[m]));
    rb->setToolTip(QString::fromUtf8(bkHints[m]));
    bkGroup->addButton(rb, m);
    p2->addWidget(rb);
    RBbk[static_cast<size_t>(m)] = rb;
  }
  l4->addWidget(Panel2, 0, 0, 4, 1);
  Lbarexp1 = new QLabel(g4);
  Lbarz = new QLabel(g4);
  Ebktotal = new QLineEdit(g4);
  // Read-only because it shows the length of the example. The total that a user can edit is Lbk[0]
  // in the custom panel.
  Ebktotal->setReadOnly(true);
  Ebktotal->setMaximumWidth(48);
  l4->addWidget(new QLabel(QStringLiteral("蔵書番号例："), g4), 0, 1);
  l4->addWidget(Lbarexp1, 0, 2);
  l4->addWidget(Lbarz, 1, 2);
  auto* bkTotal = new QHBoxLayout;
  bkTotal->addWidget(new QLabel(QStringLiteral("合計桁数：合計"), g4));
  bkTotal->addWidget(Ebktotal);
  bkTotal->addWidget(new QLabel(QStringLiteral("桁"), g4));
  bkTotal->addStretch();
  l4->addLayout(bkTotal, 2, 1, 1, 2);
  l4->addWidget(Note(QStringLiteral("A=識別番号　　s=学校番号　　z=蔵書番号　　*=未使用"), g4), 3, 1, 1, 2);
  l4->addWidget(Note(QStringLiteral("標準では先頭に識別番号１桁(0)が付加されます。"), g4, "red"), 4, 0, 1, 3);
  Pbkcustum = new QFrame(g4);
  Pbkcustum->setFrameShape(QFrame::Panel);
  auto* c4 = new QGridLayout(Pbkcustum);
  const char* bkLayoutNames[7] = {"Lbkzenketa", "Lbksyust", "Lbksyulen", "Lbkkanst", "Lbkkanlen", "Lbkbanst", "Lbkbanlen"};
  // Box i holds field i + 1 of record 4, as field 0 is the mode. The boxes carry the layout of the
  // fixed modes as well, while their panel is hidden, and a save reads them in every mode.
  for (int i = 0; i < 7; ++i) Lbk[static_cast<size_t>(i)] = LayoutBox(Pbkcustum, QLatin1String(bkLayoutNames[i]));
  CustomPanelHead(c4, QStringLiteral("蔵書番号バーコードカスタム設定"), Lbk[0]);
  const char* bkParts[3] = {"A=識別番号", "s=学校番号", "z=蔵書番号"};
  // Part p has its start in box 1 + 2p and its length in box 2 + 2p. For p = 2 these are boxes 5
  // and 6, placed in row 2, left half.
  for (int p = 0; p < 3; ++p)
    CustomPanelPart(c4, 1 + p / 2, p % 2, QString::fromUtf8(bkParts[p]), Lbk[static_cast<size_t>(1 + 2 * p)],
                    Lbk[static_cast<size_t>(2 + 2 * p)]);
  Pbkcustum->hide();
  l4->addWidget(Pbkcustum, 5, 0, 1, 3);
  grid->addWidget(g4, 2, 0);

  // ５．利用者登録番号の設定
  auto* g5 = new QGroupBox(QStringLiteral("５．利用者登録番号の設定"), central);
  auto* l5 = new QGridLayout(g5);
  Panel3 = new QFrame(g5);
  auto* p3 = new QVBoxLayout(Panel3);
  const char* usCaptions[4] = {"標準１０桁", "標準７桁", "V3互換６桁", "カスタム設定"};
  const char* usHints[4] = {"館番号付きの標準バーコードです。", "館番号無しの標準バーコードです。",
                            "VERIZED3.2以前の学校番号無しバーコードです。", ""};
  const char* usNames[4] = {"RBusstd10", "RBusstd7", "RBusv36", "RBuscustum"};
  auto* usGroup = new QButtonGroup(this);
  // As with the registration number, index, id and the mode in field 0 of record 5 agree.
  for (int m = 0; m < 4; ++m) {
    auto* rb = new QRadioButton(QString::fromUtf8(usCaptions[m]), Panel3);
    rb->setObjectName(QLatin1String(usNames[m]));
    rb->setToolTip(QString::fromUtf8(usHints[m]));
    usGroup->addButton(rb, m);
    p3->addWidget(rb);
    RBus[static_cast<size_t>(m)] = rb;
  }
  l5->addWidget(Panel3, 0, 0, 4, 1);
  Lbarexp2 = new QLabel(g5);
  Lbaru = new QLabel(g5);
  Eustotal = new QLineEdit(g5);
  Eustotal->setReadOnly(true);
  Eustotal->setMaximumWidth(48);
  l5->addWidget(new QLabel(QStringLiteral("利用者番号例："), g5), 0, 1);
  l5->addWidget(Lbarexp2, 0, 2);
  l5->addWidget(Lbaru, 1, 2);
  auto* usTotal = new QHBoxLayout;
  usTotal->addWidget(new QLabel(QStringLiteral("合計桁数：合計"), g5));
  usTotal->addWidget(Eustotal);
  usTotal->addWidget(new QLabel(QStringLiteral("桁"), g5));
  usTotal->addStretch();
  l5->addLayout(usTotal, 2, 1, 1, 2);
  l5->addWidget(Note(QStringLiteral("A=識別番号　　y=入学年度　　u=利用者番号　　s=学校番号　　*=未使用\n"
                                    "※識別番号は、利用者種別　1=生徒，2=職員，3=一般"),
                     g5),
                3, 1, 1, 2);
  l5->addWidget(Note(QStringLiteral("標準では先頭に識別番号１桁が付加されます。"), g5, "red"), 4, 0, 1, 3);
  Puscustum = new QFrame(g5);
  Puscustum->setFrameShape(QFrame::Panel);
  auto* c5 = new QGridLayout(Puscustum);
  const char* usLayoutNames[11] = {"Luszenketa", "Lussyust", "Lussyulen", "Lussikist", "Lussikilen", "Luskanst",
                                   "Luskanlen",  "Lusnenst", "Lusnenlen", "Lusbanst",  "Lusbanlen"};
  // Box i holds field i + 1 of record 5.
  for (int i = 0; i < 11; ++i) Lus[static_cast<size_t>(i)] = LayoutBox(Puscustum, QLatin1String(usLayoutNames[i]));
  CustomPanelHead(c5, QStringLiteral("利用者バーコードカスタム設定"), Lus[0]);
  // The kind's long caption has a row of its own, the other parts stand two to a row.
  const char* usParts[5] = {"A=利用者種別（1=生徒，2=職員，3=一般）", "識別番号", "s=学校番号", "y=入学年度", "u=利用者番号"};
  auto* kind = new QLabel(QString::fromUtf8(usParts[0]), Puscustum);
  c5->addWidget(kind, 1, 0, 1, 4);
  c5->addWidget(Lus[1], 1, 4);
  c5->addWidget(Lus[2], 1, 5);
  // Part 0 is already placed, so the rows count from p - 1: p = 3, the entry year, uses boxes 7
  // and 8 in row 3, left half.
  for (int p = 1; p < 5; ++p)
    CustomPanelPart(c5, 2 + (p - 1) / 2, (p - 1) % 2, QString::fromUtf8(usParts[p]), Lus[static_cast<size_t>(1 + 2 * p)],
                    Lus[static_cast<size_t>(2 + 2 * p)]);
  // These labels are never shown. They carry fields 13..16 of record 5 from ShowFormats to
  // CopyFormToTable.
  for (size_t i = 0; i < LusKinds.size(); ++i) {
    LusKinds[i] = new QLabel(Puscustum);
    LusKinds[i]->hide();
  }
  Puscustum->hide();
  l5->addWidget(Puscustum, 5, 0, 1, 3);
  grid->addWidget(g5, 2, 1);

  // ７．QVN-WEBとの通信 and ９．メニュー更新の自動確認
  auto* g7 = new QGroupBox(QStringLiteral("７．QVN-WEBとの通信"), central);
  auto* l7 = new QGridLayout(g7);
  RBqvnwebok = new QRadioButton(QStringLiteral("通信する"), g7);
  RBqvnwebno = new QRadioButton(QStringLiteral("通信しない"), g7);
  Btest = new QPushButton(QStringLiteral("通信テスト"), g7);
  Btest->setToolTip(QStringLiteral("QVN-WEBとの通信テストを実行します。"));
  Lwebtest = new QLabel(g7);
  l7->addWidget(RBqvnwebok, 0, 0);
  l7->addWidget(RBqvnwebno, 0, 1);
  l7->addWidget(Btest, 1, 0);
  l7->addWidget(Lwebtest, 1, 1);
  l7->addWidget(Note(QStringLiteral("できる限り、通信を許可して運用して下さい。"), g7), 2, 0, 1, 2);
  grid->addWidget(g7, 3, 0);
  auto* g9 = new QGroupBox(QStringLiteral("９．メニュー更新の自動確認"), central);
  auto* l9 = new QHBoxLayout(g9);
  RBautomenuY = new QRadioButton(QStringLiteral("確認する"), g9);
  RBautomenuN = new QRadioButton(QStringLiteral("確認しない"), g9);
  l9->addWidget(RBautomenuY);
  l9->addWidget(RBautomenuN);
  grid->addWidget(g9, 3, 1);

  Pkousinrireki = ui::Named(ui::UpdateHistoryPanel(this, QString()), "Pkousinrireki");

  auto* bottom = new QHBoxLayout;
  Lidhttp = new QLabel(QStringLiteral("◇"), central);
  bottom->addWidget(Lidhttp);
  bottom->addStretch();
  Bsave = new QPushButton(QStringLiteral("設定更新"), central);
  Bsave->setToolTip(QStringLiteral("変更した設定情報を保存します。"));
  BBclose = new QPushButton(QStringLiteral("閉じる"), central);
  bottom->addWidget(Bsave);
  bottom->addWidget(BBclose);
  layout->addLayout(bottom);
  setCentralWidget(central);
  SBhelp = statusBar();

  // One dialog serves both explanations; N3Click and N4Click choose its face before showing it.
  TourokuDialog = new TTourokuDialog(this);

  // Created before the menu, because several of the actions below connect straight to its slots.
  frame_ = new frame::ProgramFrame(this, program_.session, program_.info);
  frame_->AttachLabels(nullptr, nullptr, Lidhttp);
  QMenu* N1 = ui::Named(menuBar()->addMenu(QStringLiteral("メニュー")), "N1");
  connect(ui::Named(N1->addAction(QStringLiteral("このメニューを終了する")), "N2"), &QAction::triggered, this, &QWidget::close);
  connect(ui::Named(N1->addAction(QStringLiteral("排他制御について")), "N3"), &QAction::triggered, this, &TMainForm::N3Click);
  connect(ui::Named(N1->addAction(QStringLiteral("登録番号について")), "N4"), &QAction::triggered, this, &TMainForm::N4Click);
  QMenu* N5 = ui::Named(menuBar()->addMenu(QStringLiteral("ヘルプ")), "N5");
  connect(ui::Named(N5->addAction(QStringLiteral("WEBマニュアルを見る")), "WEB1"), &QAction::triggered, frame_, &frame::ProgramFrame::Web1Click);
  connect(ui::Named(N5->addAction(QStringLiteral("このメニューの最新版をダウンロード")), "N6"), &QAction::triggered, frame_,
          &frame::ProgramFrame::N29Click);
  QMenu* N7 = ui::Named(N5->addMenu(QStringLiteral("起動時のウィンドウ表示")), "N7");
  // An action group is exclusive by default, so checking one of the two items unchecks the other.
  auto* windowItems = new QActionGroup(this);
  N8 = N7->addAction(QStringLiteral("オリジナルに戻す"));
  N9 = N7->addAction(QStringLiteral("終了時の状態を保存"));
  for (QAction* a : {N8, N9}) {
    a->setCheckable(true);
    windowItems->addAction(a);
  }
  N8->setChecked(true);
  connect(N8, &QAction::triggered, frame_, &frame::ProgramFrame::N33Click);
  connect(N9, &QAction::triggered, frame_, &frame::ProgramFrame::N34Click);
  N5->addSeparator();
  connect(ui::Named(N5->addAction(QStringLiteral("このメニューの更新情報")), "kono1"), &QAction::triggered, this, &TMainForm::Kono1Click);
  connect(ui::Named(N5->addAction(QStringLiteral("バージョン情報")), "N11"), &QAction::triggered, frame_, &frame::ProgramFrame::N7Click);

  // The signals `clicked`, `activated`, `idClicked` and `textEdited` come from the user's actions
  // and not from setChecked, setCurrentIndex or setText. Filling the form from the table therefore
  // runs none of the handlers connected to them.
  connect(RBnoninsyou, &QRadioButton::clicked, this, &TMainForm::RBninsyouClick);
  connect(RByesninsyou, &QRadioButton::clicked, this, &TMainForm::RBninsyouClick);
  connect(CBzyuuhuku, &QComboBox::activated, this, &TMainForm::CBzyuuhukuClick);
  // Both slots run for one choice, in this order: CBhaitaClick stores the value but does not set
  // the changed mark, which SettingChange does.
  connect(CBhaita, &QComboBox::activated, this, &TMainForm::CBhaitaClick);
  connect(CBhaita, &QComboBox::activated, this, &TMainForm::SettingChange);
  connect(CBmatizikan, &QComboBox::activated, this, &TMainForm::CBmatizikanClick);
  // Unlike `activated`, this signal also reports typed text. It fires for setEditText too, which
  // is why ShowValues blocks the box while filling it.
  connect(CBmatizikan, &QComboBox::editTextChanged, this, &TMainForm::SettingChange);
  connect(Bhaita, &QPushButton::clicked, this, &TMainForm::BhaitaClick);
  connect(CBsyozou, &QComboBox::activated, this, &TMainForm::SettingChange);
  connect(RBqvnwebok, &QRadioButton::clicked, this, &TMainForm::RBqvnwebokClick);
  connect(RBqvnwebno, &QRadioButton::clicked, this, &TMainForm::RBqvnwebnoClick);
  connect(Btest, &QPushButton::clicked, this, &TMainForm::BtestClick);
  connect(RBautomenuY, &QRadioButton::clicked, this, &TMainForm::RBautomenuClick);
  connect(RBautomenuN, &QRadioButton::clicked, this, &TMainForm::RBautomenuClick);
  connect(Bsave, &QPushButton::clicked, this, &TMainForm::BsaveClick);
  connect(BBclose, &QPushButton::clicked, this, &QWidget::close);
  connect(bkGroup, &QButtonGroup::idClicked, this, &TMainForm::RegistrationModeClick);
  connect(usGroup, &QButtonGroup::idClicked, this, &TMainForm::UserIdModeClick);
  for (QLineEdit* e : Lbk) connect(e, &QLineEdit::textEdited, this, &TMainForm::LayoutEdited);
  for (QLineEdit* e : Lus) connect(e, &QLineEdit::textEdited, this, &TMainForm::LayoutEdited);

  // The hints go to the status bar while the mouse is over their control.
  for (QWidget* w : findChildren<QWidget*>())
    if (!w->toolTip().isEmpty() && w->statusTip().isEmpty()) w->setStatusTip(w->toolTip());
  new ui::FormScaler(this, size());

  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  // Closing the window is routed through FormCloseQuery, whose result says whether it may close.
  events->closeQuery = [this] { return FormCloseQuery(); };
  FormCreate();
  LX_NAME_CONTROLS(RBnoninsyou, RByesninsyou, CBzyuuhuku, CBhaita, CBmatizikan, Bhaita, CBsyozou, RBqvnwebok,
                   RBqvnwebno, Btest, Lwebtest, RBautomenuY, RBautomenuN, Bsave, BBclose, Lidhttp, SBhelp, Panel2,
                   Pbkcustum, Lbarexp1, Lbarz, Ebktotal, Panel3, Puscustum, Lbarexp2, Lbaru, Eustotal, Pkousinrireki,
                   N8, N9, TourokuDialog);
}

// Runs once, at the end of the constructor. Whether the file exists is noted first, because the
// default set is written further down and the later steps still need the earlier answer.
void TMainForm::FormCreate() {
  CSysset& p = program_;
  const bool existed = QFileInfo::exists(platform::MapPath(frame::kSystemSettingsPath));
  // A run that creates the file asks nothing about updates and loads no window state.
  if (!existed) p.info.checksBuildAtStart = false;
  // The terminal number, the log settings and the start line, the lock mode, the build check with its update
  // offer, and the program's line in the launch record.
  if (!frame_->FormCreate()) return;
  if (!existed) {
    p.createdFile = WriteDefaultSystemFile() == 0;
    frame::AppendOpLog(p.session, 1, frame::EventCode(5, 2), kInitialisedText, frame::kNoDetail);
    ui::ShowMessage(this, kInitialisedText);
    // With lock mode 0 a save in this run takes no lock. Nothing later in the form sets the mode
    // from the new file; ShowValues takes over only the wait count.
    p.session.lockMode = 0;  // the lock mode of this run is the one read at start
    p.session.lockWait = 5;
  }
  if (LoadSystemTable(p.table) != 0) {
    // Not readable (or not written): the form shows the default set; a save writes it.
    ParseSystemLines(frame::SystemSettingsDefaultSet(), p.table);
    // With an empty `loaded`, every default record counts as different at the first save.
    p.loaded.Clear();
  } else {
    // Copied before ShowValues, which may rewrite field 0 of record 6. That rewrite then stands as
    // a difference and goes out with the next save.
    p.loaded = p.table;
  }
  ShowValues();
  ShowFormats();
  // The remembered state is read from frame_, so these lines have to follow frame_->FormCreate().
  N9->setChecked(frame_->mainWindowState().remember);
  N8->setChecked(!frame_->mainWindowState().remember);
  // Set last: from here on, closing goes through the save question and frame_->FormClose().
  started_ = true;
}

// Besides the controls it sets three session values, the wait count and the two switches for the
// maker's web service and the build check, so that the running program follows the loaded file.
void TMainForm::ShowValues() {
  SettingsTable& t = program_.table;
  // Needed above all for CBmatizikan: setEditText would otherwise reach SettingChange and mark the
  // settings as changed.
  const QSignalBlocker b1(CBzyuuhuku), b2(CBhaita), b3(CBmatizikan), b4(CBsyozou);
  (t.At(1, 0) == QLatin1String("1") ? RByesninsyou : RBnoninsyou)->setChecked(true);
  // A value without an item in the list gives -1, which leaves the box without a selection: "3"
  // selects the last of four items, "4" none.
  const auto item = [](const QString& field, int count) {
    const int i = platform::FieldInt(field);
    return i >= 0 && i < count ? i : -1;
  };
  CBzyuuhuku->setCurrentIndex(item(t.At(2, 0), CBzyuuhuku->count()));
  CBhaita->setCurrentIndex(item(t.At(3, 0), CBhaita->count()));
  CBmatizikan->setEditText(t.At(3, 1));
  program_.session.lockWait = platform::FieldInt(t.At(3, 1));
  const int depth = LookupDepthItem(t.At(6, 0));
  // The old value "4" is shown as item 0, and the table is brought into line with what the box
  // shows.
  if (t.At(6, 0) == QLatin1String("4")) t.At(6, 0) = QStringLiteral("0");
  CBsyozou->setCurrentIndex(depth);
  // Records 7 and 9 store the refusal: "1" means no communication and no update check, while any
  // other text leaves them on.
  const bool disabled = t.At(7, 0) == QLatin1String("1");
  (disabled ? RBqvnwebno : RBqvnwebok)->setChecked(true);
  program_.session.makerWebDisabled = disabled;
  (t.At(9, 0) == QLatin1String("1") ? RBautomenuN : RBautomenuY)->setChecked(true);
  program_.session.buildCheckDisabled = t.At(9, 0) == QLatin1String("1");
  // Comes after the update check buttons have their state, as it only enables or disables them and
  // does not change which one is checked.
  SetCommunication(!disabled);
}

// The connection test and the automatic update check depend on communication, so their controls
// follow it. The mark at the bottom is filled while communication is allowed.
void TMainForm::SetCommunication(bool allowed) {
  Btest->setEnabled(allowed);
  RBautomenuY->setEnabled(allowed);
  RBautomenuN->setEnabled(allowed);
  Lidhttp->setText(allowed ? QStringLiteral("◆") : QStringLiteral("◇"));
}

// Buttons and boxes are set before the examples are drawn, because the example methods read the
// mode and layout back from the controls. Setting a button here does not run RegistrationModeClick
// or UserIdModeClick, so the loaded layout is not replaced by the mode's standard one.
void TMainForm::ShowFormats() {
  const SettingsTable& t = program_.table;
  const int bk = RegistrationModeOf(t.At(4, 0));
  RBbk[static_cast<size_t>(bk)]->setChecked(true);
  Pbkcustum->setVisible(bk == 4);
  for (int i = 0; i < 7; ++i) Lbk[static_cast<size_t>(i)]->setText(t.At(4, i + 1));
  const int us = UserIdModeOf(t.At(5, 0));
  RBus[static_cast<size_t>(us)]->setChecked(true);
  Puscustum->setVisible(us == 3);
  for (int i = 0; i < 11; ++i) Lus[static_cast<size_t>(i)]->setText(t.At(5, i + 1));
  // The kinds start at field 13. Field 12 has no control, and the form leaves it as loaded.
  for (int i = 0; i < 4; ++i) LusKinds[static_cast<size_t>(i)]->setText(t.At(5, 13 + i));
  ShowRegistrationNumberExample();
  ShowUserIdExample();
}

// Reads the buttons rather than the table, whose row 4 is brought up to date only at a save.
// Without a checked button it gives the standard 10 digits.
int TMainForm::RegistrationMode() const {
  for (int m = 0; m < 5; ++m)
    if (RBbk[static_cast<size_t>(m)]->isChecked()) return m;
  return 0;
}

// The counterpart for record 5, where mode 3 is the custom one.
int TMainForm::UserIdMode() const {
  for (int m = 0; m < 4; ++m)
    if (RBus[static_cast<size_t>(m)]->isChecked()) return m;
  return 0;
}

QStringList TMainForm::RegistrationLayout() const {
  QStringList l;
  for (QLineEdit* e : Lbk) l << e->text();
  return l;
}

QStringList TMainForm::UserIdLayout() const {
  QStringList l;
  for (QLineEdit* e : Lus) l << e->text();
  return l;
}

void TMainForm::ShowRegistrationNumberExample() {
  const int mode = RegistrationMode();
  FormatExample ex = RegistrationModeExample(mode);
  // RegistrationModeExample gives nothing for mode 4, so the custom example has to fill `ex`.
  // While the total is below 5, for instance while "10" is being typed and the box holds "1", the
  // labels keep the last example.
  if (mode == 4 && !RegistrationCustomExample(RegistrationLayout(), ex)) return;
  Lbarexp1->setText(ex.pattern);
  Lbarz->setText(ex.sample);
  // The total shown is the length of the pattern: "Azzzzzz" gives 7.
  Ebktotal->setText(QString::number(ex.pattern.size()));
}

void TMainForm::ShowUserIdExample() {
  const int mode = UserIdMode();
  FormatExample ex = UserIdModeExample(mode);
  // Right after a switch to the custom mode the total is 0, so the example of the former mode
  // stays until a total of at least 5 is typed.
  if (mode == 3 && !UserIdCustomExample(UserIdLayout(), ex)) return;
  Lbarexp2->setText(ex.pattern);
  Lbaru->setText(ex.sample);
  Eustotal->setText(QString::number(ex.pattern.size()));
}

// Switching from mode 0 to mode 4 keeps the total 10 and sets the other six boxes to 0, so the
// example becomes ten '*'. Typing start 1 and length 1 for A then turns it into "A*********". The
// boxes are filled before the example is drawn, since it reads them.
void TMainForm::RegistrationModeClick(int mode) {
  const QStringList layout = RegistrationModeLayout(mode);
  for (int i = 0; i < 7; ++i) {
    if (mode == 4 && i == 0) continue;  // the custom layout keeps the total
    Lbk[static_cast<size_t>(i)]->setText(layout[i]);
  }
  Pbkcustum->setVisible(mode == 4);
  program_.changed = true;
  ShowRegistrationNumberExample();
}

// Unlike the registration number, the custom mode here resets the total as well, and sets the four
// hidden kinds to "0". The fixed modes leave the kinds as they are.
void TMainForm::UserIdModeClick(int mode) {
  const QStringList layout = UserIdModeLayout(mode);
  for (int i = 0; i < 11; ++i) Lus[static_cast<size_t>(i)]->setText(layout[i]);
  if (mode == 3)
    for (QLabel* l : LusKinds) l->setText(QStringLiteral("0"));
  Puscustum->setVisible(mode == 3);
  program_.changed = true;
  ShowUserIdExample();
}

// One slot serves the boxes of both formats, so both examples are refreshed. For the format that
// was not edited this shows the same text again.
void TMainForm::LayoutEdited() {
  program_.changed = true;
  ShowRegistrationNumberExample();
  ShowUserIdExample();
}

void TMainForm::FormActivate() {
  // The mark is cleared once, after the controls were set at start; later activations (after the explanation
  // dialog) keep the edits made before.
  if (!activatedOnce_) program_.changed = false;
  activatedOnce_ = true;
  frame_->FormActivate();
}

// Needed before a save because several controls never write to the table themselves: the layouts,
// the search target, the two web switches and a wait time that was typed. Rows and cells not named
// here, such as row 8 or cell 12 of row 5, keep their loaded values and so survive the save.
void TMainForm::CopyFormToTable() {
  SettingsTable& t = program_.table;
  // Only a checked "off" button stores "0"; in any other state the login stays on.
  t.At(1, 0) = RBnoninsyou->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
  t.At(2, 0) = QString::number(CBzyuuhuku->currentIndex());
  t.At(3, 0) = QString::number(CBhaita->currentIndex());
  t.At(3, 1) = CBmatizikan->currentText();
  t.At(4, 0) = QString::number(RegistrationMode());
  for (int i = 0; i < 7; ++i) t.At(4, i + 1) = Lbk[static_cast<size_t>(i)]->text();
  t.At(5, 0) = QString::number(UserIdMode());
  for (int i = 0; i < 11; ++i) t.At(5, i + 1) = Lus[static_cast<size_t>(i)]->text();
  for (int i = 0; i < 4; ++i) t.At(5, 13 + i) = LusKinds[static_cast<size_t>(i)]->text();
  t.At(6, 0) = QString::number(CBsyozou->currentIndex());
  t.At(7, 0) = RBqvnwebno->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
  t.At(9, 0) = RBautomenuN->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

// The changed mark is cleared only after a successful write, so after a refused lock or a failed
// write closing the form asks again.
int TMainForm::SaveSystemSettings() {
  CopyFormToTable();
  const int rc = SaveSystemTable(program_);
  if (rc == 0) {
    ui::ShowMessage(this, kSavedText);
    program_.changed = false;
  } else {
    ui::ShowMessage(this, rc == -999 ? kLockRefusedText : kSaveFailedText);
  }
  return rc;
}

// Every path returns true, so the window closes whatever the answer; Cancel merely closes without
// saving. The question appears only when something was changed.
bool TMainForm::FormCloseQuery() {
  if (!started_) return true;
  if (program_.changed && ui::AskOkCancel(this, kSaveCaption, kSaveQuestion) == ui::Answer::OK) SaveSystemSettings();
  frame_->FormClose();
  // A second close request then returns at once, and frame_->FormClose() is not run twice.
  started_ = false;
  return true;
}

// Serves both buttons. By the time `clicked` arrives the pair has settled, so looking at one of
// them is enough.
void TMainForm::RBninsyouClick() {
  program_.table.At(1, 0) = RByesninsyou->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
  program_.changed = true;
}

void TMainForm::CBzyuuhukuClick() {
  program_.table.At(2, 0) = QString::number(CBzyuuhuku->currentIndex());
  program_.changed = true;
}

// The session's lock mode is left alone: this run goes on with the mode it started with.
void TMainForm::CBhaitaClick() { program_.table.At(3, 0) = QString::number(CBhaita->currentIndex()); }

void TMainForm::CBmatizikanClick() {
  program_.table.At(3, 1) = CBmatizikan->currentText();
  // The new wait count applies to this run at once, before any save. The table keeps the text as
  // chosen, while the session gets the limited number.
  program_.session.lockWait = ChosenWaitCount(CBmatizikan->currentText());
}

// Takes no arguments, so it can be connected to signals that carry an index or a text.
void TMainForm::SettingChange() { program_.changed = true; }

// Works on the lock files at once and belongs to no setting, so it does not set the changed mark.
// The repair function for the index locks is handed over as a callback.
void TMainForm::BhaitaClick() {
  if (ui::AskYesNo(this, kResetCaption, kResetQuestion) != ui::Answer::Yes) return;
  // Only the locks nobody holds any more: a live lock stays (the lock manager releases one singly).
  const QString undone = frame::LockFolderReleaseText(
      frame::ResetLockFolder(program_.session.terminalNumber, program_.info.code, index::RepairIndexLockFolders));
  if (!undone.isEmpty()) ui::ShowMessage(this, undone);
}

// The session follows the switch immediately, while record 7 changes only at a save. The former
// test result is cleared because it was obtained under the other setting or before this choice.
void TMainForm::RBqvnwebokClick() {
  program_.session.makerWebDisabled = false;
  program_.changed = true;
  Lwebtest->clear();
  SetCommunication(true);
}

void TMainForm::RBqvnwebnoClick() {
  program_.session.makerWebDisabled = true;
  program_.changed = true;
  Lwebtest->clear();
  SetCommunication(false);
}

void TMainForm::BtestClick() {
  if (!RBqvnwebok->isChecked()) return;
  // The call waits for the reply. Any result other than 0 counts as a failure, an error status as
  // much as a missing connection.
  if (RunConnectionTest(program_.get) == 0) {
    Lwebtest->setText(QStringLiteral("通信OK"));
    return;
  }
  ui::ShowMessage(this, kReceiveFailedText);
  Lwebtest->setText(QStringLiteral("通信失敗"));
}

// Sets the session's switch at once; record 9 follows when CopyFormToTable runs.
void TMainForm::RBautomenuClick() {
  program_.session.buildCheckDisabled = RBautomenuN->isChecked();
  program_.changed = true;
}

void TMainForm::BsaveClick() { SaveSystemSettings(); }

void TMainForm::N3Click() {
  // The face is chosen before the dialog is prepared and shown, since the same object may still
  // have the other one from its last use. exec() returns only when the dialog is closed.
  TourokuDialog->SetLockFace(true);
  TourokuDialog->FormActivate();
  TourokuDialog->exec();
}

void TMainForm::N4Click() {
  TourokuDialog->SetLockFace(false);
  TourokuDialog->FormActivate();
  TourokuDialog->exec();
}

// The panel was built in the constructor and is only made visible here.
void TMainForm::Kono1Click() { Pkousinrireki->show(); }

}  // namespace lx::sysset
