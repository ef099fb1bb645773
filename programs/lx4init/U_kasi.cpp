#include "U_kasi.h"

#include <QCheckBox>
#include <QFrame>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>

#include "InitDialogs.h"
#include "LendingInit.h"
#include "frame/OpLog.h"
#include "platform/Clock.h"
#include "ui/ClickLabel.h"
#include "ui/PanelDrag.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::init {
namespace {

ui::ClickLabel* Link(const QString& text, QWidget* parent) {
  auto* l = new ui::ClickLabel(text, parent);
  l->setLinkStyle();
  return l;
}

// A list with its items, showing what it offers before one is chosen.
void Fill(QComboBox* list, const QStringList& items) {
  list->clear();
  list->addItems(items);
  list->setCurrentIndex(-1);
  list->setPlaceholderText(items.isEmpty() ? QStringLiteral("見つかりません！") : QStringLiteral("選んで下さい。"));
}

QStringList YearTexts() {
  QStringList years;
  for (const int y : ListLendingYears()) years << QString::number(y);
  return years;
}

// The grid column that holds the grade panel.
inline constexpr int kPanelColumn = 3;

}  // namespace

TKasiDialog::TKasiDialog(CInit& program, QWidget* parent, std::function<bool()> remembering)
    : QDialog(parent), program_(program), remembering_(std::move(remembering)) {
  setWindowTitle(QStringLiteral("初期化・貸出データ"));
  auto* grid = new QGridLayout(this);
  int row = 0;
  LbkKasoToukei = Link(QStringLiteral("バックアップを実行"), this);
  LbkKasoToukei->setStatusTip(QStringLiteral(
      "KASIDASI と KASITOUKEI フォルダーを指定した場所にコピーします。イメージバックアップを実行した後は必要ありません。"));
  LbkKasoToukei->setToolTip(LbkKasoToukei->statusTip());
  LexpSG = Link(QStringLiteral("所属と学年を表示"), this);
  grid->addWidget(LbkKasoToukei, row, 0);
  grid->addWidget(LexpSG, row++, 2);
  CBnendo = new QComboBox(this);
  CBnendo->setEditable(true);
  grid->addWidget(new QLabel(QStringLiteral("年度："), this), row, 0);
  grid->addWidget(CBnendo, row++, 1);
  const QString captions[4] = {QStringLiteral("貸出状況データ："), QStringLiteral("毎日の貸出統計データ："),
                               QStringLiteral("資料別貸出統計データ："), QStringLiteral("生徒別貸出統計データ：")};
  const QString patterns[4] = {QStringLiteral("\\LXBASEGYO\\KASIDASI\\kasiinfo.****"),
                               QStringLiteral("\\LXBASEGYO\\KASITOUKEI\\****\\Ktoukei"),
                               QStringLiteral("\\LXBASEGYO\\KASITOUKEI\\****\\ttkロ"),
                               QStringLiteral("\\LXBASEGYO\\KASIDASI\\ロ**\\userkasi.lxi")};
  CBkasiinfo = new QComboBox(this);
  CBktoukei = new QComboBox(this);
  CBttkDir = new QComboBox(this);
  CBttk = new QComboBox(this);
  CBuserkasi = new QComboBox(this);
  CBruikei = new QCheckBox(QStringLiteral("累計データも初期化"), this);
  for (int kind = 0; kind < 4; ++kind) {
    grid->addWidget(new QLabel(captions[kind], this), row, 0);
    grid->addWidget(new QLabel(patterns[kind], this), row++, 1, 1, 2);
    if (kind == 2) {
      grid->addWidget(CBttkDir, row, 0);
      grid->addWidget(CBttk, row, 1);
    } else {
      grid->addWidget(List(kind), row, 1);
    }
    static const char* const initNames[4] = {"BkasiinfoInit", "BktoukeiInit", "BttkInit", "BuserkasiInit"};
    initButtons[kind] = new QPushButton(QStringLiteral("初期化"), this);
    initButtons[kind]->setObjectName(QLatin1String(initNames[kind]));
    initButtons[kind]->setEnabled(false);
    grid->addWidget(initButtons[kind], row++, 2);
    if (kind == 0) grid->addWidget(CBruikei, row++, 1);
    connect(initButtons[kind], &QPushButton::clicked, this, [this, kind] { BuserkasiInitClick(kind); });
    connect(List(kind), &QComboBox::activated, this, [this, kind] { initButtons[kind]->setEnabled(true); });
  }
  grid->addWidget(new QLabel(QStringLiteral("****は西暦年度　ロ は書誌ファイル番号　ロ** は利用者フォルダー"), this), row++, 0, 1, 3);
  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  close->setObjectName(QStringLiteral("Bclose"));
  grid->addWidget(close, row++, 2);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  // The grade panel lies over the dialog and is dragged by the mouse.
  PexpSG = new QFrame(this);
  PexpSG->setFrameShape(QFrame::Box);
  PexpSG->setAutoFillBackground(true);
  auto* sg = new QGridLayout(PexpSG);
  sg->addWidget(new QLabel(QStringLiteral("一般 ="), PexpSG), 0, 0);
  sg->addWidget(new QLabel(QStringLiteral("E00"), PexpSG), 0, 1);
  sg->addWidget(new QLabel(QStringLiteral("職員 ="), PexpSG), 1, 0);
  sg->addWidget(new QLabel(QStringLiteral("T00"), PexpSG), 1, 1);
  sg->addWidget(new QLabel(QStringLiteral("生徒"), PexpSG), 2, 0);
  LBexpSG = new QListWidget(PexpSG);
  sg->addWidget(LBexpSG, 3, 0, 1, 2);
  LexpSGcl = Link(QStringLiteral("非表示"), PexpSG);
  sg->addWidget(LexpSGcl, 4, 1);
  PexpSG->resize(170, 240);
  PexpSG->hide();
  ui::DragWithMouse(PexpSG);
  connect(LbkKasoToukei, &ui::ClickLabel::clicked, this, &TKasiDialog::LbkKasoToukeiClick);
  connect(LexpSG, &ui::ClickLabel::clicked, this, &TKasiDialog::LexpSGClick);
  connect(LexpSGcl, &ui::ClickLabel::clicked, PexpSG, &QWidget::hide);
  connect(this, &QDialog::finished, this, &TKasiDialog::FormClose);

  // The panel's own column, right of the 初期化 buttons: shown at every activation, it lies over none of them.
  grid->setColumnMinimumWidth(kPanelColumn, PexpSG->width());
  resize(sizeHint().expandedTo(QSize(640, 420)));
  PlacePanel();
  place.Load(this, QStringLiteral("lxz_init_3"));
  connect(CBttkDir, &QComboBox::currentTextChanged, this, [this] { CBttkDirChange(); });
  connect(CBnendo, &QComboBox::activated, this, [this] { SelectLendingYear(CBnendo->currentText()); });
  connect(CBnendo->lineEdit(), &QLineEdit::returnPressed, this, [this] { SelectLendingYear(CBnendo->currentText()); });
  LX_NAME_CONTROLS(CBkasiinfo, CBktoukei, CBttkDir, CBttk, CBuserkasi, CBnendo, CBruikei, LbkKasoToukei, LexpSG,
                   PexpSG, LBexpSG, LexpSGcl);
}

QComboBox* TKasiDialog::List(int kind) const {
  switch (kind) {
    case 0: return CBkasiinfo;
    case 1: return CBktoukei;
    case 2: return CBttk;
    default: return CBuserkasi;
  }
}

void TKasiDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TKasiDialog::PlacePanel() {
  const auto* grid = static_cast<QGridLayout*>(layout());
  const QRect column = grid->cellRect(0, kPanelColumn);
  const int left = column.isValid() ? column.left() : width() - PexpSG->width() - grid->contentsMargins().right();
  PexpSG->move(left, grid->contentsMargins().top());
}

void TKasiDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  PlacePanel();
}

void TKasiDialog::FormActivate() {
  if (remembering_ && remembering_()) ui::ApplyLabelDialogWindowState(place);
  FillGradeFolderList();  // the school year of today, also in a dialog left open past March
  PexpSG->show();
  PexpSG->raise();
  const QSignalBlocker block(CBttkDir);
  Fill(CBkasiinfo, ListKasiinfoItems());
  Fill(CBktoukei, ListKtoukeiItems());
  Fill(CBttkDir, YearTexts());
  Fill(CBttk, {});
  CBttk->setPlaceholderText(QString());
  Fill(CBuserkasi, ListUserkasiItems());
  CBnendo->clear();
  CBnendo->addItems(YearTexts());
  CBnendo->setCurrentIndex(-1);
}

void TKasiDialog::CBttkDirChange() {
  const int year = CBttkDir->currentText().toInt();
  Fill(CBttk, ListTtkFiles(year));
  if (year < 2000) CBttk->setPlaceholderText(QString());
}

void TKasiDialog::SelectLendingYear(const QString& yearText) {
  for (QPushButton* b : initButtons) b->setEnabled(false);
  const int year = yearText.trimmed().toInt();
  const QString y = QString::number(year);
  auto only = [&](QComboBox* list, int kind, const QString& item, bool present) {
    Fill(list, present ? QStringList{item} : QStringList{});
    if (present) list->setCurrentIndex(0);
    initButtons[kind]->setEnabled(present);
  };
  const QStringList summaries = ListKasiinfoItems();
  only(CBkasiinfo, 0, QStringLiteral("kasiinfo.") + y, summaries.contains(QStringLiteral("kasiinfo.") + y));
  only(CBktoukei, 1, y + QStringLiteral("\\Ktoukei"), ListKtoukeiItems().contains(y + QStringLiteral("\\Ktoukei")));
  {
    const QSignalBlocker block(CBttkDir);
    const bool folder = ListLendingYears().contains(year);
    Fill(CBttkDir, folder ? QStringList{y} : QStringList{});
    if (folder) {
      CBttkDir->setCurrentIndex(0);
      CBttkDirChange();
    } else {
      CBttk->setCurrentIndex(-1);
      CBttk->setPlaceholderText(QStringLiteral("見つかりません！"));
    }
  }
  Fill(CBuserkasi, ListUserkasiItems());
}

void TKasiDialog::BuserkasiInitClick(int kind) {
  const QString item = List(kind)->currentText();
  initButtons[kind]->setEnabled(false);
  if (ui::AskYesNo(this, kLendingInitCaption, kLendingInitQuestion) != ui::Answer::Yes) return;
  // Initialising loses the year's figures for good: the login of this menu's line again.
  if (!PassInitLogin(this, program_)) return;
  int r = kInitItemRefused;
  switch (kind) {
    case 0: r = InitKasiinfoFile(program_.session, item, CBruikei->isChecked()); break;
    case 1: r = InitKtoukeiFile(program_.session, item); break;
    case 2: r = InitTtkFile(program_.session, item); break;
    default: r = InitUserkasiFile(program_.session, item); break;
  }
  const QString event = frame::EventCode(kInitCode, 888);
  if (r < 0) {
    frame::AppendOpLog(program_.session, 1, event, QStringLiteral("データ初期化失敗"),
                       frame::LogDetail(QStringLiteral("(") + QString::number(r) + QStringLiteral(")") + item));
    ui::ShowMessage(this, kLendingInitFailedText + QString::number(r));
    return;
  }
  frame::AppendOpLog(program_.session, 0, event, QStringLiteral("データ初期化実行"), frame::LogDetail(item));
  ui::ShowMessage(this, kLendingInitDoneText);
}

void TKasiDialog::FormClose() {
  if (remembering_ && remembering_()) place.Save(true);
}

void TKasiDialog::ResetWindowState() { place.Reset(); }

void TKasiDialog::FillGradeFolderList() {
  LBexpSG->clear();
  LBexpSG->addItems(GradeFolderLines(program_.session.school.grades, platform::Today()));
}

void TKasiDialog::LexpSGClick() {
  PexpSG->setVisible(PexpSG->isHidden());
  PexpSG->raise();
}

void TKasiDialog::LbkKasoToukeiClick() {
  QString path;
  if (!ChooseBackupList(this, path)) return;
  setCursor(Qt::WaitCursor);
  QString message;
  RunInitFolderBackup(program_, path, 9, LendingBackupFolders(), message);
  unsetCursor();
  ui::ShowMessage(this, message);
}

}  // namespace lx::init
