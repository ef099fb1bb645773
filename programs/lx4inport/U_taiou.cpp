#include "U_taiou.h"

#include <QApplication>
#include <QEventLoop>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "U_inport.h"
#include "frame/OpLog.h"
#include "windows/frame/ProgramWindow.h"
#include "importing/ImportMapping.h"
#include "importing/ImportText.h"
#include "ui/CellWidth.h"
#include "ui/ClickLabel.h"
#include "ui/ColumnHeadings.h"
#include "ui/CutText.h"
#include "ui/FormEvents.h"
#include "ui/FormScaler.h"
#include "ui/GridPainter.h"
#include "ui/LongJob.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::inport {
namespace {

// The grid shows a protected blank as the full-width blank it stands for; the cell keeps the value read.
QString Shown(const QString& value) {
  QString s = value;
  s.replace(QChar(kBlankPlaceholder), QChar(0x3000));
  return s;
}

QFrame* Box(QWidget* parent) {
  auto* f = new QFrame(parent);
  f->setFrameShape(QFrame::StyledPanel);
  return f;
}

// The rows of a step panel close together, so that the three steps, the two grids and the numbers of the range
// fit the dialog's own height.
void Compact(QBoxLayout* l) {
  l->setContentsMargins(6, 3, 6, 3);
  l->setSpacing(2);
}

QLabel* Note(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setWordWrap(true);
  return l;
}

ui::ClickLabel* Link(const QString& text, QWidget* parent) {
  auto* l = new ui::ClickLabel(text, parent);
  l->setLinkStyle();
  return l;
}

}  // namespace

TDataDialog::TDataDialog(TMainForm& main) : QDialog(&main), main_(main) {
  setWindowTitle(kTaiouCaption);
  resize(957, 612);
  auto* outer = new QVBoxLayout(this);
  auto* stack = new QStackedWidget(this);
  outer->addWidget(stack);
  BuildKobetuPanel();
  stack->addWidget(Pkobetukan);
  auto* page = new QWidget(stack);
  stack->addWidget(page);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);

  Pset1 = Box(page);
  {
    auto* p = new QVBoxLayout(Pset1);
    Compact(p);
    p->addWidget(new QLabel(QStringLiteral("指定したデータの先頭から５レコードを表示します。"), Pset1));
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("読み込んだファイル名："), Pset1));
    Lfilename = new QLabel(Pset1);
    head->addWidget(Lfilename, 1);
    p->addLayout(head);
    auto* start = new QHBoxLayout;
    Lpoint1 = new ui::ClickLabel(QStringLiteral("◆"), Pset1);
    start->addWidget(Lpoint1);
    start->addWidget(new QLabel(QStringLiteral("インポートを開始する有効な先頭データを指定します。"), Pset1));
    start->addWidget(new QLabel(QStringLiteral("開始行番号："), Pset1));
    Lstline = new QLabel(Pset1);
    start->addWidget(Lstline);
    start->addStretch();
    p->addLayout(start);
    p->addWidget(new QLabel(QStringLiteral("次のグリッドで、インポートを開始する最初のデータをクリックして下さい。（どのセルでもよい）"), Pset1));
    auto* grid = new QHBoxLayout;
    SGtopdata = new QTableWidget(1, kTopColumns, Pset1);
    SGtopdata->horizontalHeader()->hide();
    SGtopdata->verticalHeader()->hide();
    SGtopdata->verticalHeader()->setDefaultSectionSize(20);
    SGtopdata->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    // The five row labels beside the grid's top five rows, placed from the rows' heights.
    lineLabels_ = new ui::RowHeadings(SGtopdata, Pset1);
    for (int i = 0; i < 5; ++i) {
      Lline[i] = new QLabel(QString::number(i) + QStringLiteral("行"));
      Lline[i]->setObjectName(QStringLiteral("Lline%1").arg(i + 1));
      lineLabels_->Add(Lline[i], i);
    }
    grid->addWidget(lineLabels_);
    grid->addWidget(SGtopdata, 1);
    p->addLayout(grid, 1);
    auto* buttons = new QHBoxLayout;
    Btopdata = new QPushButton(QStringLiteral("再指定"), Pset1);
    Btopdata->setToolTip(QStringLiteral("インポートを開始するデータを再指定します。"));
    BloadFile = new QPushButton(QStringLiteral("ファイル再読込"), Pset1);
    BloadFile->setToolTip(QStringLiteral("インポートするファイルを再指定します。複数のファイルからインポートする場合、2つ目以降のファイルを読み込みます。"));
    buttons->addWidget(Btopdata);
    buttons->addWidget(BloadFile);
    auto* notes = new QVBoxLayout;
    notes->addWidget(Note(QStringLiteral("「先頭データ指定中」と「対応設定中」で無ければ。セルをゆっくり2回クリックすると、そのセルのデータを修正できます。"),
                          Pset1));
    notes->addWidget(Note(QStringLiteral("入力カーソルが見えなくても入力して下さい。"), Pset1));
    buttons->addLayout(notes, 1);
    p->addLayout(buttons);
  }
  layout->addWidget(Pset1, 3);

  Pset2 = Box(page);
  Pset2->setEnabled(false);
  {
    auto* p = new QVBoxLayout(Pset2);
    Compact(p);
    auto* head = new QHBoxLayout;
    Lpoint2 = new ui::ClickLabel(QStringLiteral("◆"), Pset2);
    head->addWidget(Lpoint2);
    head->addWidget(new QLabel(QStringLiteral("インポートするデータ項目の対応を指定します。"), Pset2));
    CBtaiou = new QCheckBox(QStringLiteral("データのタグを利用してインポートする"), Pset2);
    CBtaiou->setToolTip(QStringLiteral("使用するテキストデータに、LXBASEエクスポートタグが付加されている場合は、チェックを付けて下さい。（対応の設定は不要です。）"));
    head->addWidget(CBtaiou);
    head->addWidget(new QLabel(QStringLiteral("タグを利用する場合は、下の「対応の設定］は必要ありません。"), Pset2));
    head->addStretch();
    p->addLayout(head);
    p->addWidget(new QLabel(QStringLiteral("＜設定開始＞ボタンをクリックして、　　の赤表示のデータに対応する　①　のデータ列をクリックして下さい。"), Pset2));
    auto* buttons = new QHBoxLayout;
    Bsttaiou = new QPushButton(QStringLiteral("設定開始"), Pset2);
    Bedtaiou = new QPushButton(QStringLiteral("設定終了"), Pset2);
    Lloadtaiou = Link(QStringLiteral("　対応を読み込む　"), Pset2);
    Lsavetaiou = Link(QStringLiteral("　対応を保存する　"), Pset2);
    Ldellast = Link(QStringLiteral("選択した対応を解除"), Pset2);
    Ltaiouexp = new QLabel(QStringLiteral("対象のデータが表示されている列であれば、どの行でもOK"), Pset2);
    Ltaiouexp->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{Bsttaiou, Bedtaiou, Lloadtaiou, Lsavetaiou, Ldellast, Ltaiouexp})
      buttons->addWidget(w);
    buttons->addStretch();
    p->addLayout(buttons);
    SGtaiou = new QTableWidget(3, kTaiouColumns, Pset2);
    SGtaiou->horizontalHeader()->hide();
    SGtaiou->verticalHeader()->hide();
    SGtaiou->verticalHeader()->setDefaultSectionSize(20);
    SGtaiou->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGtaiou->setFixedHeight(80);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < kTaiouColumns; ++c) SGtaiou->setItem(r, c, new QTableWidgetItem);
    p->addWidget(SGtaiou);
    auto* foot = new QHBoxLayout;
    auto* notes = new QVBoxLayout;
    notes->addWidget(new QLabel(QStringLiteral("対応をセットした項目には、元データの番号が表示されます。"), Pset2));
    notes->addWidget(new QLabel(QStringLiteral("利用しないデータは、対応をセットしないで下さい。"), Pset2));
    foot->addLayout(notes);
    Bdeltag = new QPushButton(QStringLiteral("全対応解除"), Pset2);
    foot->addWidget(Bdeltag);
    LkobetukanData = new QLabel(QStringLiteral("個別館情報を「個別館データファイル」から取得"), Pset2);
    LkobetukanData->setStyleSheet(QStringLiteral("color: red;"));
    foot->addWidget(LkobetukanData);
    p->addLayout(foot);
  }
  layout->addWidget(Pset2, 1);

  Pset3 = Box(page);
  Pset3->setEnabled(false);
  {
    auto* p = new QVBoxLayout(Pset3);
    Compact(p);
    auto* head = new QHBoxLayout;
    Lpoint3 = new ui::ClickLabel(QStringLiteral("◆"), Pset3);
    head->addWidget(Lpoint3);
    head->addWidget(new QLabel(QStringLiteral("インポートするデータ範囲を指定します。"), Pset3));
    head->addSpacing(12);
    head->addWidget(new QLabel(QStringLiteral("開始行番号："), Pset3));
    Estnum = new QLineEdit(QStringLiteral("0"), Pset3);
    head->addWidget(Estnum);
    head->addWidget(new QLabel(QStringLiteral("終了行番号："), Pset3));
    Eednum = new QLineEdit(QStringLiteral("999"), Pset3);
    head->addWidget(Eednum);
    head->addStretch();
    p->addLayout(head);
    // The note on a line of its own, and the options in two rows, leave the number fields room for their
    // longest values (a line number, a signed offset of registration numbers) in every font the dialog is
    // scaled to, within the screen.
    for (QLineEdit* e : {Estnum, Eednum}) ui::KeepWidthFor(e, QStringLiteral("0000000"), true);
    p->addWidget(new QLabel(QStringLiteral("※ここで設定する番号は、①のグリッドの読み込むテキストデータの行番号です。"), Pset3));
    auto* options = new QHBoxLayout;
    auto* offset = new QHBoxLayout;
    CBuwagaki = new QCheckBox(QStringLiteral("既登録のデータは上書きする"), Pset3);
    CBindex = new QCheckBox(QStringLiteral("インデックスを作成する"), Pset3);
    CBaddnum = new QCheckBox(QStringLiteral("登録番号の編集"), Pset3);
    Eaddnum = new QLineEdit(QStringLiteral("0"), Pset3);
    ui::KeepWidthFor(Eaddnum, QStringLiteral("-0000000"), true);
    Eaddnum->hide();
    Laddnum = new QLabel(QStringLiteral("※加算・減算する数値を入力します。"), Pset3);
    Laddnum->hide();
    CBnotext = new QCheckBox(QStringLiteral("タイトルが未入力のデータも登録する"), Pset3);
    for (QWidget* w : std::initializer_list<QWidget*>{CBuwagaki, CBindex, CBnotext}) options->addWidget(w);
    for (QWidget* w : std::initializer_list<QWidget*>{CBaddnum, Eaddnum, Laddnum}) offset->addWidget(w);
    for (QWidget* w : std::initializer_list<QWidget*>{CBuwagaki, CBindex, CBaddnum, CBnotext}) w->hide();
    options->addStretch();
    offset->addStretch();
    p->addLayout(options);
    p->addLayout(offset);
    auto* run = new QHBoxLayout;
    Binport = new QPushButton(QStringLiteral("インポート開始"), Pset3);
    Bback = new QPushButton(QStringLiteral("データ対応設定に戻る"), Pset3);
    run->addWidget(Binport);
    run->addWidget(Bback);
    run->addWidget(new QLabel(QStringLiteral("結果ログ："), Pset3));
    CBlogs = new QComboBox(Pset3);
    run->addWidget(CBlogs, 1);
    p->addLayout(run);
  }
  layout->addWidget(Pset3);

  Pprog = Box(page);
  {
    auto* p = new QHBoxLayout(Pprog);
    p->addWidget(new QLabel(QStringLiteral("インポート実行中です・・・"), Pprog));
    p->addWidget(new QLabel(QStringLiteral("処理データ行："), Pprog));
    Lsyorinum = new QLabel(Pprog);
    p->addWidget(Lsyorinum);
    Ldatanumtl = new QLabel(QStringLiteral("蔵書番号"), Pprog);
    p->addWidget(Ldatanumtl);
    Ldatanum = new QLabel(Pprog);
    p->addWidget(Ldatanum);
    PGinport = new QProgressBar(Pprog);
    p->addWidget(PGinport, 1);
  }
  Pprog->hide();
  layout->addWidget(Pprog);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  BBcan = new QPushButton(QStringLiteral("中止"), page);
  bottom->addWidget(BBcan);
  layout->addLayout(bottom);

  Ttimer = new QTimer(this);
  Ttimer->setInterval(500);

  connect(SGtopdata, &QTableWidget::cellClicked, this, &TDataDialog::SGtopdataClick);
  connect(SGtaiou, &QTableWidget::cellClicked, this, [this](int, int c) { SGtaiouClick(c); });
  connect(SGtopdata->verticalScrollBar(), &QScrollBar::valueChanged, this, &TDataDialog::SGtopdataTopLeftChanged);
  connect(Btopdata, &QPushButton::clicked, this, &TDataDialog::BtopdataClick);
  connect(Lpoint1, &ui::ClickLabel::clicked, this, &TDataDialog::BtopdataClick);
  connect(Lpoint2, &ui::ClickLabel::clicked, this, &TDataDialog::Lpoint2Click);
  connect(Lpoint3, &ui::ClickLabel::clicked, this, &TDataDialog::Lpoint3Click);
  connect(Bsttaiou, &QPushButton::clicked, this, &TDataDialog::BsttaiouClick);
  connect(Bedtaiou, &QPushButton::clicked, this, &TDataDialog::BedtaiouClick);
  connect(CBtaiou, &QCheckBox::clicked, this, &TDataDialog::CBtaiouClick);
  connect(Ldellast, &ui::ClickLabel::clicked, this, &TDataDialog::LdellastClick);
  connect(Bdeltag, &QPushButton::clicked, this, &TDataDialog::BdeltagClick);
  connect(Lsavetaiou, &ui::ClickLabel::clicked, this, &TDataDialog::LsavetaiouClick);
  connect(Lloadtaiou, &ui::ClickLabel::clicked, this, &TDataDialog::LloadtaiouClick);
  connect(BloadFile, &QPushButton::clicked, this, &TDataDialog::BloadFileClick);
  connect(Bback, &QPushButton::clicked, this, &TDataDialog::BbackClick);
  connect(CBaddnum, &QCheckBox::clicked, this, &TDataDialog::CBaddnumClick);
  connect(Binport, &QPushButton::clicked, this, &TDataDialog::BinportClick);
  connect(BBcan, &QPushButton::clicked, this, &QDialog::accept);
  connect(Ttimer, &QTimer::timeout, this, &TDataDialog::TtimerTimer);
  connect(Bnext, &QPushButton::clicked, this, [this, stack] {
    kobetuShown_ = true;
    stack->setCurrentIndex(1);
  });
  connect(Bbefour, &QPushButton::clicked, this, &QDialog::reject);
  connect(this, &QDialog::finished, this, &TDataDialog::FormCloseQuery);
  connect(this, &QDialog::finished, this, [this, stack] { stack->setCurrentIndex(kobetuShown_ ? 1 : 0); });

  LoadKobetuAtCreation();
  main_.program().LoadDictionaries();
  for (int c = 0; c < kTopColumns; ++c) topWidths_ << SGtopdata->columnWidth(c);
  for (int c = 0; c < kTaiouColumns; ++c) taiouWidths_ << SGtaiou->columnWidth(c);
  topSize_ = SGtopdata->size();
  taiouSize_ = SGtaiou->size();
  auto* scaler = new ui::FormScaler(this, size());
  connect(scaler, &ui::FormScaler::ExitResize, this, &TDataDialog::ResizeKit1ExitResize);
  place_.Load(this, kDialogWindowState);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TDataDialog::FormActivate);
  LX_NAME_CONTROLS(Pset1, Lfilename, Lstline, Lpoint1, SGtopdata, Btopdata, BloadFile, Pset2, Lpoint2, CBtaiou,
                   Bsttaiou, Bedtaiou, Bdeltag, Lloadtaiou, Lsavetaiou, Ldellast, SGtaiou, Ltaiouexp, LkobetukanData,
                   Pset3, Lpoint3, Estnum, Eednum, Eaddnum, CBuwagaki, CBindex, CBaddnum, CBnotext, Laddnum, Binport,
                   Bback, CBlogs, Pprog, Lsyorinum, Ldatanumtl, Ldatanum, PGinport, BBcan, Pkobetukan, Pkobetufile,
                   RBkdata, RBkfile, CBkoteiKobetu, CBsaikeisan, Lexptext, Lexpfile, CBkfile, Bksave, BnewKDfile,
                   BkfileSave, Btoday, Breset, Bnext, Bbefour, Ewari, Eszei, Eukey, Egenbo, Etuika, UDwari, UDzei,
                   CBmise, CBwsiki, CBzsiki, CBbetu, CBkyouka, CBtana, CBkinka, CBhimoku, CBsiryou, CBsyubetu);
}

void TDataDialog::ResizeKit1ExitResize(double horizontal, double vertical) {
  ui::RescaleGrid(SGtopdata, topSize_, topWidths_, 20, horizontal, vertical, ui::ScaleRounding::Nearest);
  ui::RescaleGrid(SGtaiou, taiouSize_, taiouWidths_, 20, horizontal, vertical, ui::ScaleRounding::Nearest);
  FitItemNames();
  lineLabels_->FitColumnsToHeadings();
}

void TDataDialog::Open() {
  pending_ = true;
  exec();
}

void TDataDialog::SetStep(int step) {
  step_ = step;
  blink_ = 0;
  for (QLabel* l : std::initializer_list<QLabel*>{Lpoint1, Lpoint2, Lpoint3})
    l->setStyleSheet(QString());
  if (step == 0) Ttimer->stop();
  else Ttimer->start();
}

void TDataDialog::TtimerTimer() {
  if (step_ == 0) return;
  QLabel* points[3] = {Lpoint1, Lpoint2, Lpoint3};
  ++blink_;
  for (int i = 0; i < 3; ++i)
    points[i]->setStyleSheet(i == step_ - 1 && blink_ % 2 ? QStringLiteral("color: transparent;") : QString());
}

void TDataDialog::EnableMapping(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{SGtaiou, Bsttaiou, Bedtaiou, Lloadtaiou, Lsavetaiou}) w->setEnabled(on);
}

void TDataDialog::SetItemNames() {
  const QStringList& names = dataKind_ == 2 ? OrderImportItemNames() : SyosiItemNames();
  for (int c = 0; c < kTaiouColumns; ++c) SGtaiou->item(0, c)->setText(names.value(c));
  FitItemNames();
}

// Each item column is as wide as its item's name ("分類番号（個別館）" is wider than a column's design width).
void TDataDialog::FitItemNames() {
  for (int c = 0; c < kTaiouColumns; ++c) ui::KeepColumnFor(SGtaiou, c, SGtaiou->item(0, c)->text());
}

void TDataDialog::MarkCurrent(int column) {
  current_ = column;
  for (int c = 0; c < kTaiouColumns; ++c) {
    SGtaiou->item(2, c)->setText(c == column ? QStringLiteral("*") : QString());
    SGtaiou->item(0, c)->setForeground(c == column ? Qt::red : Qt::black);
  }
  skipItemClick_ = true;
  SGtaiou->setCurrentCell(0, column);
  SGtaiou->scrollToItem(SGtaiou->item(0, column));
  skipItemClick_ = false;
}

void TDataDialog::FillTopGrid(const ImportFileData& file) {
  // The grid is built anew for every file: no cell of an earlier, longer file stays.
  SGtopdata->setUpdatesEnabled(false);
  SGtopdata->clearContents();
  // A bounded preview: the grid holds the first rows only, whatever the file's size; Eednum counts them all.
  const int shown = static_cast<int>(std::min<qsizetype>(file.records.size(), kImportPreviewRows));
  SGtopdata->setRowCount(shown + 1);
  for (int c = 0; c < kTopColumns; ++c) {
    auto* item = new QTableWidgetItem(TaiouCellText(c));
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    SGtopdata->setItem(0, c, item);
  }
  for (int r = 0; r < shown; ++r) {
    const QStringList& cells = file.cells[r];
    for (int c = 0; c < cells.size() && c < kTopColumns; ++c) {
      if (cells[c].isEmpty()) continue;
      auto* item = new QTableWidgetItem(Shown(cells[c]));
      item->setData(Qt::UserRole, cells[c]);
      SGtopdata->setItem(r + 1, c, item);
    }
  }
  // Each column as wide as its widest text in view (an ISBN or a date cut at its edge misreads), at least its
  // design width and at most four times it; the dialog's rescaling starts from these widths. A column whose text
  // needs more holds free text (a title, a note), no bounded value, and shows what fits of it.
  const int design = SGtopdata->horizontalHeader()->defaultSectionSize();
  const QAbstractItemView* view = SGtopdata;
  SGtopdata->setProperty(ui::kFreeLengthColumnsProperty, QVariant());
  for (int c = 0; c < kTopColumns && c < topWidths_.size(); ++c) {
    const int needed = view->sizeHintForColumn(c);
    topWidths_[c] = std::clamp(needed, design, 4 * design);
    SGtopdata->setColumnWidth(c, topWidths_[c]);
    if (needed > 4 * design) ui::MarkFreeLength(SGtopdata, c);
  }
  SGtopdata->setUpdatesEnabled(true);
  Eednum->setText(QString::number(file.records.size()));
}

ImportRows TDataDialog::GridRecords() const {
  QList<QStringList> records;
  for (int r = 1; r < SGtopdata->rowCount(); ++r) {
    QStringList cells;
    int last = -1;
    for (int c = 0; c < kTopColumns; ++c) {
      const QTableWidgetItem* item = SGtopdata->item(r, c);
      QString v;
      if (item) {
        const QString raw = item->data(Qt::UserRole).toString();
        v = item->text() == Shown(raw) ? raw : item->text();
      }
      cells << v;
      if (!v.isEmpty()) last = c;
    }
    records << cells.mid(0, last + 1);
  }
  // The rows past the preview as the file holds them.
  const QStringList& file = file_.records;
  const qsizetype count = std::max(file.size(), records.size());
  return ImportRows(count, [grid = std::move(records), &file](qsizetype r) {
    return r <= grid.size() ? grid[r - 1] : SplitImportRecord(file[r - 1]).mid(0, kTopColumns);
  });
}

QStringList TDataDialog::MappingRow() const {
  QStringList row;
  for (int c = 0; c < kTaiouColumns; ++c) row << SGtaiou->item(1, c)->text();
  return row;
}

void TDataDialog::SetMappingRow(const QStringList& row) {
  for (int c = 0; c < kTaiouColumns; ++c) SGtaiou->item(1, c)->setText(row.value(c));
}

bool TDataDialog::PrepareFile(const QString& path, bool reload) {
  ImportFileData loaded;
  const int rc = LoadImportFile(path, loaded);
  if (rc != 0) {
    ui::ShowMessage(this, rc == -1 ? kNoFileText : rc == -3 ? kImportFileTooLargeText : kNoDataText);
    return false;
  }
  FillTopGrid(loaded);
  file_ = std::move(loaded);
  if (!reload) SetItemNames();
  MarkCurrent(0);
  LkobetukanData->setVisible(kobetuAvailable_);
  SetStep(1);
  pick_ = true;
  Pset2->setEnabled(true);
  return true;
}

void TDataDialog::FormActivate() {
  if (!pending_) return;
  pending_ = false;
  pick_ = false;
  mapping_ = false;
  EnableMapping(true);
  CBtaiou->setChecked(false);
  dataKind_ = main_.program().dataKind;
  Lfilename->setText(main_.Efilename->text());
  const bool syosi = dataKind_ != 2;
  for (QWidget* w : std::initializer_list<QWidget*>{CBindex, CBaddnum, CBnotext}) w->setVisible(syosi);
  CBuwagaki->setVisible(syosi);
  Ldatanumtl->setText(syosi ? QStringLiteral("蔵書番号") : QStringLiteral("発注番号"));
  if (!PrepareFile(main_.Efilename->text(), false)) return;
  SGtopdataTopLeftChanged();
  if (main_.programFrame()->remembering()) ui::ApplyLabelDialogWindowState(place_);
}

void TDataDialog::FormCloseQuery() {
  if (main_.programFrame()->remembering()) place_.Save(false);
  SetStep(0);
}

void TDataDialog::SGtopdataClick(int row, int column) {
  if (pick_) {
    Estnum->setText(QString::number(row));
    Lstline->setText(QString::number(row));
    pick_ = false;
    SetStep(2);
    return;
  }
  if (!mapping_) return;
  const QTableWidgetItem* head = SGtopdata->item(0, column);
  SGtaiou->item(1, current_)->setText(head ? head->text() : TaiouCellText(column));
  MarkCurrent((current_ + 1) % kTaiouLineCount);
}

void TDataDialog::SGtaiouClick(int column) {
  if (skipItemClick_) {
    skipItemClick_ = false;
    return;
  }
  MarkCurrent(column);
}

void TDataDialog::SGtopdataTopLeftChanged() {
  const int top = SGtopdata->rowAt(0) < 0 ? 0 : SGtopdata->rowAt(0);
  PlaceLineLabels(top);
}

void TDataDialog::PlaceLineLabels(int top) {
  // The five labels name the rows top .. top + 4 and stand beside them.
  for (int i = 0; i < 5; ++i) {
    Lline[i]->setText(QString::number(top + i) + QStringLiteral("行"));
    lineLabels_->SetLine(Lline[i], top + i);
  }
  lineLabels_->updateGeometry();  // as wide as the widest number shown
}

void TDataDialog::BtopdataClick() {
  SetStep(1);
  pick_ = true;
  Pset2->setEnabled(true);
}

void TDataDialog::Lpoint2Click() {
  SetStep(2);
  pick_ = true;
  Pset2->setEnabled(true);
}

void TDataDialog::Lpoint3Click() { SetStep(3); }

void TDataDialog::BsttaiouClick() {
  mapping_ = true;
  SGtopdata->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Ltaiouexp->show();
}

void TDataDialog::BedtaiouClick() {
  mapping_ = false;
  SGtopdata->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
  Ltaiouexp->hide();
  SetStep(3);
  Pset2->setEnabled(false);
  Pset3->setEnabled(true);
}

void TDataDialog::CBtaiouClick() {
  if (CBtaiou->isChecked()) {
    EnableMapping(false);
    BedtaiouClick();
  } else {
    EnableMapping(true);
    mapping_ = false;
  }
}

void TDataDialog::LdellastClick() { SGtaiou->item(1, current_)->setText(QString()); }

void TDataDialog::BdeltagClick() {
  for (int c = 0; c < kTaiouColumns; ++c) SGtaiou->item(1, c)->setText(QString());
  SGtaiou->horizontalScrollBar()->setValue(0);
  MarkCurrent(0);
}

void TDataDialog::LsavetaiouClick() {
  const QString path = main_.RunFileDialog();
  if (path.isEmpty()) return;
  if (f_SaveTaiou(main_.program().session, path, MappingRow()) == 0)
    ui::ShowMessage(this, path + QStringLiteral(" に保存しました。"));
}

void TDataDialog::LloadtaiouClick() {
  const QString path = main_.RunFileDialog();
  if (path.isEmpty()) return;
  QStringList row = MappingRow();
  if (f_LoadTaiou(main_.program().session, path, row) == 0) SetMappingRow(row);
}

void TDataDialog::BloadFileClick() {
  const QString path = main_.RunFileDialog();
  if (path.isEmpty()) return;
  Lfilename->setText(path);
  pick_ = false;
  EnableMapping(true);
  CBtaiou->setChecked(false);
  mapping_ = false;
  if (PrepareFile(path, true)) ui::ShowMessage(this, kReloadedText);
}

void TDataDialog::BbackClick() {
  SetStep(2);
  Pset2->setEnabled(true);
  Pset3->setEnabled(false);
}

void TDataDialog::CBaddnumClick() {
  const bool on = CBaddnum->isChecked();
  if (!on) Eaddnum->setText(QStringLiteral("0"));
  Eaddnum->setVisible(on);
  Laddnum->setVisible(on);
  if (on) Eaddnum->setFocus();
}

ImportBuildSettings TDataDialog::BuildSettings() const {
  ImportBuildSettings s;
  s.tagged = CBtaiou->isChecked();
  s.kobetuPanel = KobetuPanelInUse();
  s.panelFallback = CBkoteiKobetu->isChecked();
  s.recalcPrices = CBsaikeisan->isChecked();
  s.numberOffset = CBaddnum->isChecked() ? ImportLeadingInt(Eaddnum->text()) : 0;
  if (!s.tagged) ReadTaiouGrid(MappingRow(), s.columnMap);
  s.panel.lists = lists_;
  s.panel.fields = PanelFields(PanelValues());
  return s;
}

void TDataDialog::done(int result) {
  if (running_) return;
  QDialog::done(result);
}

void TDataDialog::BinportClick() {
  if (running_) return;
  CInport& p = main_.program();
  CBlogs->clear();
  int start = ImportLeadingInt(Estnum->text()), end = ImportLeadingInt(Eednum->text());
  if (end < start) std::swap(start, end);
  const ImportBuildSettings settings = BuildSettings();
  if (!settings.tagged) {
    std::array<int, kImportItemCount> map;
    if (ReadTaiouGrid(MappingRow(), map) == -1) {
      frame::AppendOpLog(p.session, 1, QStringLiteral("503004"), QStringLiteral("データ対応なし"),
                         QStringLiteral("f_gettaiou()"));
      ui::ShowMessage(this, kNoMappingText);
      return;
    }
  }
  start = qMax(start, 1);
  PGinport->setMaximum(qMax(0, end - start));
  PGinport->setValue(1);
  Pprog->show();
  running_ = true;
  // The run goes off the window's thread: the window paints, moves and keeps its timers while the progress
  // panel moves, and takes no click, key or close until the run has ended (ui/LongJob.h).
  struct Run {
    int success = 0, errors = 0;
    QStringList log;
    QString failure;
  };
  auto run = std::make_shared<Run>();
  ImportRunOptions options;
  options.overwrite = CBuwagaki->isChecked();
  options.allowNoTitle = CBnotext->isChecked();
  options.makeIndex = CBindex->isChecked();
  const int kind = dataKind_;
  ui::LongJob::Of(this).Run(
      [this, &p, run, records = GridRecords(), kind, start, end, settings, options](ui::LongJob& job) {
        if (kind == 2) {
          OrderImportResult r;
          const int rc = ImportHatData(p.session, records, start, end, settings.tagged, settings.columnMap, r,
                                       [this, &job](int row, int handled, const QString& number) {
                                         job.Show(0, [this, row, handled, number] {
                                           PGinport->setValue(handled);
                                           Lsyorinum->setText(QString::number(row));
                                           Ldatanum->setText(number);
                                         });
                                       });
          run->success = r.added;
          run->errors = r.errors;
          run->log = r.log;
          if (rc == -999) run->failure = kLockRefusedText;
          else if (rc != 0) run->failure = kOrdersNotWrittenText;
        } else if (kind == 1) {
          ImportRunProgress progress;
          progress.row = [this, &job](int row) {
            job.Show(0, [this, row] { Lsyorinum->setText(QString::number(row)); });
          };
          progress.material = [this, &job](int number) {
            job.Show(1, [this, number] { Ldatanum->setText(QString::number(number)); });
          };
          progress.bar = [this, &job](int position) { job.Show(2, [this, position] { PGinport->setValue(position); }); };
          ImportRunResult r;
          if (start <= end)
            ImportSyosiData(p.session, records, start, end, settings, options, p.dictionaries, r, progress);
          run->success = r.imported;
          run->errors = r.errors;
          run->log = r.log;
        }
      },
      [this, run] { ImportEnded(run->success, run->errors, run->log, run->failure); });
}

void TDataDialog::ImportEnded(int success, int errors, const QStringList& log, const QString& failure) {
  CInport& p = main_.program();
  CBlogs->addItems(log);
  running_ = false;
  SetStep(0);
  PGinport->setValue(PGinport->maximum());
  Pprog->hide();
  main_.Psyosi->hide();
  main_.Phat->hide();
  if (!failure.isEmpty()) ui::ShowMessage(this, failure);
  ui::ShowMessage(this, ImportResultText(success, errors));
  frame::AppendOpLog(p.session, 0, QStringLiteral("503005"), QStringLiteral("インポート処理完了"), QStringLiteral("－"));
  BBcan->setText(QStringLiteral("閉じる"));
}

}  // namespace lx::inport
