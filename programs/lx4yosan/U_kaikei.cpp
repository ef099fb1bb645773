#include "U_kaikei.h"

#include <algorithm>
#include <memory>

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "U_yosan.h"
#include "windows/frame/ProgramWindow.h"
#include "menus/MakerPages.h"
#include "platform/ShellOpen.h"
#include "ui/EnterKey.h"
#include "ui/CellWidth.h"
#include "ui/ClickLabel.h"
#include "ui/HistoryPanel.h"
#include "ui/FileDialog.h"
#include "ui/FormEvents.h"
#include "ui/CutText.h"
#include "ui/FormScaler.h"
#include "ui/Gestures.h"
#include "ui/GridPainter.h"
#include "ui/GridScroll.h"
#include "ui/LongJob.h"
#include "ui/MessageBox.h"
#include "ui/PanelDrag.h"
#include "ui/SpreadsheetPrint.h"
#include "ui/NamedControls.h"

namespace lx::yosan {
namespace {

constexpr int kIsbnColumn = 20;  // the last captioned column
constexpr int kDateColumn = 15;
const QString kWidestDate = QStringLiteral("0000/00/00");

const QColor kPale(237, 254, 253);

QLabel* Value(QWidget* parent, QHBoxLayout* row, const QString& caption) {
  row->addWidget(new QLabel(caption, parent));
  auto* l = new QLabel(parent);
  row->addWidget(l);
  return l;
}

}  // namespace

TKaikeiDialog::TKaikeiDialog(TMainForm& main) : QDialog(&main), main_(main) {
  setWindowTitle(kKaikeiCaption);
  resize(910, 555);
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  layout->setMenuBar(bar);
  QAction* close = ui::Named(bar->addAction(QStringLiteral("閉じる")), "N101");
  QAction* N2 = ui::Named(bar->addAction(QStringLiteral("抽出モード")), "N2");
  QMenu* sorts = ui::Named(bar->addMenu(QStringLiteral("ソートモード")), "N102");
  QMenu* help = ui::Named(bar->addMenu(QStringLiteral("ヘルプ")), "N6");
  QAction* WEB1 = ui::Named(help->addAction(QStringLiteral("WEBマニュアルを見る")), "WEB1");
  layout->addWidget(new QLabel(QStringLiteral("書店への支払いを行うための資料を作成します。\n"
                                              "書店を選択後、処理する資料を、「登録番号範囲」「受入年月日範囲で絞り込んで下さい。"),
                               this));
  auto* choice = new QHBoxLayout;
  CBnendo = new QComboBox(this);
  CBnendo->setToolTip(QStringLiteral("抽出する年度を再指定します。"));
  CBhimoku = new QComboBox(this);
  CBhimoku->setToolTip(QStringLiteral("抽出する費目を再指定します。"));
  CBmise = new QComboBox(this);
  CBmise->setToolTip(QStringLiteral("抽出する書店を再指定します。"));
  choice->addWidget(new QLabel(QStringLiteral("受入年度："), this));
  choice->addWidget(CBnendo);
  choice->addWidget(new QLabel(QStringLiteral("予算費目："), this));
  choice->addWidget(CBhimoku);
  choice->addWidget(new QLabel(QStringLiteral("購入書店："), this));
  choice->addWidget(CBmise);
  Llastzn = Value(this, choice, QStringLiteral("登録最終番号："));
  choice->addWidget(new QLabel(QStringLiteral("資料発行年月日："), this));
  Ehdate = new QLineEdit(this);
  Ehdate->setToolTip(QStringLiteral("資料の発行日を指定します。入力形式は YYYY/MM/DD です。 初期値は、今日の日付です。"));
  choice->addWidget(Ehdate);
  layout->addLayout(choice);
  auto* ranges = new QHBoxLayout;
  Pnum = new QFrame(this);
  {
    auto* p = new QHBoxLayout(Pnum);
    Estnum = new QLineEdit(Pnum);
    Eednum = new QLineEdit(Pnum);
    for (QLineEdit* e : {Estnum, Eednum})
      e->setToolTip(QStringLiteral("抽出する登録番号を範囲指定します。範囲指定しなければ、全ての資料を対象とします。"));
    p->addWidget(new QLabel(QStringLiteral("開始番号："), Pnum));
    p->addWidget(Estnum);
    p->addWidget(new QLabel(QStringLiteral("終了番号："), Pnum));
    p->addWidget(Eednum);
  }
  CBnum = new QCheckBox(QStringLiteral("番号指定しない"), this);
  CBnum->setToolTip(QStringLiteral("全蔵書を抽出対象とします。"));
  Pdate = new QFrame(this);
  {
    auto* p = new QHBoxLayout(Pdate);
    Estdate = new QLineEdit(Pdate);
    Eeddate = new QLineEdit(Pdate);
    for (QLineEdit* e : {Estdate, Eeddate}) {
      e->setToolTip(QStringLiteral("抽出範囲を、年月日で指定します。期間を指定すると、受入年度は無視されます。"));
      ui::KeepWidthFor(e, QStringLiteral("0000/00/00"), false);  // a whole date at the design size
    }
    Bsttoday = new QPushButton(QStringLiteral("今日"), Pdate);
    Bedtoday = new QPushButton(QStringLiteral("今日"), Pdate);
    p->addWidget(new QLabel(QStringLiteral("開始年月日："), Pdate));
    p->addWidget(Estdate);
    p->addWidget(Bsttoday);
    p->addWidget(new QLabel(QStringLiteral("終了年月日："), Pdate));
    p->addWidget(Eeddate);
    p->addWidget(Bedtoday);
  }
  CBdate = new QCheckBox(QStringLiteral("期日指定しない"), this);
  CBdate->setToolTip(QStringLiteral("受入期間を指定しません。年度指定の期間が適用されます。"));
  for (QWidget* w : std::initializer_list<QWidget*>{Pnum, CBnum, Pdate, CBdate}) ranges->addWidget(w);
  layout->addLayout(ranges);
  auto* run = new QHBoxLayout;
  CBagain = new QCheckBox(QStringLiteral("処理済みの資料も抽出"), this);
  CBagain->setToolTip(QStringLiteral("チェックを付けると、既に会計処理を終わっている資料も再抽出します。"));
  CBagainkiroku = new QCheckBox(QStringLiteral("処理済みを記録"), this);
  CBagainkiroku->setChecked(true);
  CBagainkiroku->setToolTip(QStringLiteral("通常はチェックを付けて下さい。　支出資料を出力したデータに、「出力済み」を記録します。"));
  Bselect = new QPushButton(QStringLiteral("抽出実行"), this);
  Bselect->setToolTip(QStringLiteral("設定し従って受入資料を抽出します。"));
  for (QWidget* w : std::initializer_list<QWidget*>{CBagain, CBagainkiroku, Bselect}) run->addWidget(w);
  Lhitnum = Value(this, run, QStringLiteral("抽出数："));
  Lselnum = Value(this, run, QStringLiteral("選択数："));
  Lselkakaku = Value(this, run, QStringLiteral("価格計："));
  Lsortmode = Value(this, run, QStringLiteral("ソートモード："));
  Lsortmode->setText(QStringLiteral("登録番号－昇順"));
  run->addStretch();
  Image1 = ui::GestureHintPicture(this, QStringLiteral(
      "Windows Touch&Gesture のスペースです。Gesture= ↑↓ 動作＝一覧の上下スクロール"));
  Image2 = ui::GestureHintPicture(this, QStringLiteral(
      "Windows Touch&Gesture のスペースです。Gesture= ← →　動作＝一覧の左右スクロール"));
  run->addWidget(Image1);
  run->addWidget(Image2);
  layout->addLayout(run);
  SGdata = new QTableWidget(0, kListColumns + 1, this);
  QStringList headers = ListCaptions();
  headers << QString();
  SGdata->setHorizontalHeaderLabels(headers);
  SGdata->verticalHeader()->hide();
  SGdata->verticalHeader()->setDefaultSectionSize(18);
  SGdata->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGdata->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);  // the scroll value is the first column
  SGdata->setToolTip(QStringLiteral("グリッドのデータをクリックする度に、「選択」「非選択」が交互に変わります。選択データのみ支出資料として出力します。"));
  const int widths[5] = {43, 72, 219, 145, 103};
  for (int c = 0; c <= kListColumns; ++c) SGdata->setColumnWidth(c, c < 5 ? widths[c] : 64);
  // The ISBN column is as wide as a thirteen-digit ISBN with the cell's margins (64 cut it).
  SGdata->setColumnWidth(kIsbnColumn, std::max(64, SGdata->fontMetrics().horizontalAdvance(QStringLiteral("9784000000000")) + 12));
  // Author, publisher and bookshop are free text of any length: a longer one shows cut.
  for (int c : {5, 6, 16}) ui::MarkFreeLength(SGdata, c);
  ui::KeepColumnFor(SGdata, kDateColumn, kWidestDate);
  layout->addWidget(SGdata, 1);
  PGkensaku = new QProgressBar(this);
  PGkensaku->hide();
  layout->addWidget(PGkensaku);
  auto* foot = new QHBoxLayout;
  Btop = new QPushButton(QStringLiteral("▲"), this);
  Bup = new QPushButton(QStringLiteral("↑"), this);
  Bdown = new QPushButton(QStringLiteral("↓"), this);
  Bbtm = new QPushButton(QStringLiteral("▼"), this);
  Lselall = ui::LinkLabel(QStringLiteral("全て選択"), this);
  Lselnon = ui::LinkLabel(QStringLiteral("全て非選択"), this);
  Bfile = new QPushButton(QStringLiteral("ファイル出力"), this);
  Bprint = new QPushButton(QStringLiteral("印刷"), this);
  CBpreview = new QCheckBox(QStringLiteral("プレビューを表示"), this);
  Lmacro = ui::LinkLabel(QStringLiteral("最新マクロのダウンロード"), this);
  Lmacro->setToolTip(QStringLiteral("印刷用マクロファイルをダウンロードします。"));
  BBclose = new QPushButton(QStringLiteral("閉じる"), this);
  for (QWidget* w : std::initializer_list<QWidget*>{Btop, Bup, Bdown, Bbtm, Lselall, Lselnon, Bfile, Bprint, CBpreview,
                                                    Lmacro, BBclose})
    foot->addWidget(w);
  layout->addLayout(foot);

  Pmode = new QFrame(this);
  Pmode->setFrameShape(QFrame::Panel);
  Pmode->setAutoFillBackground(true);
  {
    auto* p = new QVBoxLayout(Pmode);
    p->addWidget(new QLabel(QStringLiteral("抽出モードの設定"), Pmode));
    CBasiryou = new QCheckBox(QStringLiteral("全資料"), Pmode);
    CBtsiryou = new QCheckBox(QStringLiteral("図書資料"), Pmode);
    CBvsiryou = new QCheckBox(QStringLiteral("AV資料"), Pmode);
    CBzsiryou = new QCheckBox(QStringLiteral("雑誌資料"), Pmode);
    CBhumei = new QCheckBox(QStringLiteral("不明を抽出リストに加える"), Pmode);
    CBload = new QCheckBox(QStringLiteral("再抽出する"), Pmode);
    CBasiryou->setChecked(true);
    Bmodesave = new QPushButton(QStringLiteral("設定を保存"), Pmode);
    Lpmodeclose = ui::LinkLabel(QStringLiteral("このパネルを閉じる"), Pmode);
    for (QWidget* w : std::initializer_list<QWidget*>{CBasiryou, CBtsiryou, CBvsiryou, CBzsiryou, CBhumei, CBload,
                                                      Bmodesave, Lpmodeclose})
      p->addWidget(w);
  }
  Pmode->adjustSize();
  Pmode->hide();
  // It opens as a small window of its own in front of the dialog, over none of its fields and list, still
  // dragged by its body.
  ui::OpenAsWindow(Pmode, QStringLiteral("抽出モードの設定"));
  ui::DragWithMouse(Pmode);

  struct Sort {
    const char16_t* parent;
    const char16_t* item;
    int column;
    bool descending;
    const char16_t* text;
  };
  static const Sort kSorts[] = {
      {nullptr, u"番号順（元の順番）", 0, false, u"番号順－元順"},
      {u"登録番号", u"昇順", 1, false, u"登録番号－昇順"},    {u"登録番号", u"降順", 1, true, u"登録番号－降順"},
      {u"受入年月日", u"昇順", 15, false, u"受入年月日－昇順"}, {u"受入年月日", u"降順", 15, true, u"受入年月日－降順"},
      {u"出版年", u"昇順", 7, false, u"出版年－昇順"},        {u"出版年", u"降順", 7, true, u"出版年－降順"},
      {u"分類番号", u"昇順", 8, false, u"分類番号－昇順"},    {u"分類番号", u"降順", 8, true, u"分類番号－降順"},
      {u"原簿番号", u"昇順", 19, false, u"原簿番号－昇順"},    {u"原簿番号", u"降順", 19, true, u"原簿番号－降順"}};
  auto* group = new QActionGroup(this);
  QHash<QString, QMenu*> parents;
  for (const Sort& s : kSorts) {
    QMenu* m = sorts;
    if (s.parent) {
      const QString name = QString::fromUtf16(s.parent);
      if (!parents.contains(name)) {
        parents.insert(name, sorts->addMenu(name));
        parents.value(name)->setObjectName(QStringLiteral("Nsort%1").arg(s.column));
      }
      m = parents.value(name);
    }
    // Named after the column and the direction: "Nsort15a", "Nsort15d"; the extraction order "Nsort0a".
    QAction* a = m->addAction(QString::fromUtf16(s.item));
    a->setObjectName(QStringLiteral("Nsort%1%2").arg(s.column).arg(s.descending ? QLatin1Char('d') : QLatin1Char('a')));
    a->setCheckable(true);
    group->addAction(a);
    const int column = s.column;
    const bool descending = s.descending;
    const QString text = QString::fromUtf16(s.text);
    connect(a, &QAction::triggered, this, [this, column, descending, text] { SortClick(column, descending, text); });
  }

  connect(close, &QAction::triggered, this, &QDialog::accept);
  connect(BBclose, &QPushButton::clicked, this, &QDialog::accept);
  connect(N2, &QAction::triggered, Pmode, [this] {
    Pmode->show();
    Pmode->raise();
  });
  connect(WEB1, &QAction::triggered, this, [this] { main_.programFrame()->Web1Click(); });
  connect(Lpmodeclose, &ui::ClickLabel::clicked, Pmode, &QWidget::hide);
  connect(Bmodesave, &QPushButton::clicked, this, &TKaikeiDialog::BmodesaveClick);
  for (QCheckBox* c : {CBasiryou, CBtsiryou, CBvsiryou, CBzsiryou})
    connect(c, &QCheckBox::clicked, this, [this, c] { KindClick(c); });
  connect(CBnendo, &QComboBox::activated, this, &TKaikeiDialog::CBnendoChange);
  connect(CBnum, &QCheckBox::clicked, this, &TKaikeiDialog::CBnumClick);
  connect(CBdate, &QCheckBox::clicked, this, &TKaikeiDialog::CBdateClick);
  connect(Bsttoday, &QPushButton::clicked, this, [this] { BsttodayClick(Bsttoday); });
  connect(Bedtoday, &QPushButton::clicked, this, [this] { BsttodayClick(Bedtoday); });
  connect(Ehdate, &QLineEdit::textEdited, this, [this](const QString& t) { main_.program().printDate = t; });
  connect(Bselect, &QPushButton::clicked, this, &TKaikeiDialog::BselectClick);
  connect(SGdata, &QTableWidget::cellClicked, this, [this](int r, int) { SGdataClick(r); });
  connect(Lselall, &ui::ClickLabel::clicked, this, &TKaikeiDialog::LselallClick);
  connect(Lselnon, &ui::ClickLabel::clicked, this, &TKaikeiDialog::LselnonClick);
  QPushButton* scroll[4] = {Btop, Bup, Bdown, Bbtm};
  for (int i = 0; i < 4; ++i) connect(scroll[i], &QPushButton::clicked, this, [this, i] { ScrollClick(i); });
  connect(Bfile, &QPushButton::clicked, this, &TKaikeiDialog::BfileClick);
  connect(Bprint, &QPushButton::clicked, this, &TKaikeiDialog::BprintClick);
  connect(Lmacro, &ui::ClickLabel::clicked, this, [this] {
    const QString kind = main_.program().session.spreadsheet == 1 ? QStringLiteral("ods") : QStringLiteral("xls");
    platform::OpenAddress(menus::MakerFileAddress(QStringLiteral("lx4fpkaikei.") + kind));
  });
  connect(this, &QDialog::finished, this, &TKaikeiDialog::FormCloseQuery);

  // Creation: the lists of the budget window, the captions, the saved extraction mode, the window state.
  CYosan& p = main_.program();
  Llastzn->setText(QString::number(p.lastMaterialNumber));
  CBhimoku->addItems(p.tables.items);
  CBhimoku->setCurrentIndex(p.tables.items.isEmpty() ? -1 : 0);
  CBnendo->addItems(p.yearEntries);
  for (int r = 1; r < 100 && !p.tables.mise[r][0].isEmpty(); ++r) CBmise->addItem(p.tables.mise[r][0]);
  KaikeiSettings s;
  if (LoadKaikeiSettings(s) == 0) {
    CBasiryou->setChecked(s.all);
    CBtsiryou->setChecked(s.books);
    CBvsiryou->setChecked(s.av);
    CBzsiryou->setChecked(s.magazines);
    CBload->setChecked(s.reextract);
    CBhumei->setChecked(s.unknownKinds);
  }
  for (QWidget* w : findChildren<QWidget*>())
    if (!w->toolTip().isEmpty() && w->statusTip().isEmpty()) w->setStatusTip(w->toolTip());
  for (QLineEdit* e : {Estnum, Eednum, Estdate, Eeddate}) ui::OnEnter(e, [this, e] { RangeKeyPress(e); });
  startSize_ = size();
  for (int c = 0; c <= kListColumns; ++c) designWidths_ << SGdata->columnWidth(c);
  auto* scaler = new ui::FormScaler(this, size());
  connect(scaler, &ui::FormScaler::ExitResize, this, &TKaikeiDialog::ResizeKit1ExitResize);
  auto* gestures = new ui::GestureArea(this, {ui::sgiCheck, ui::sgiChevronDown, ui::sgiLeft, ui::sgiRight, ui::sgiUp,
                                              ui::sgiDown, ui::sgiSemiCircleLeft, ui::sgiSemiCircleRight});
  connect(gestures, &ui::GestureArea::Gesture, this, &TKaikeiDialog::FormGesture);
  gestures->setActive(main_.program().session.touchMode == 1);
  Image1->setVisible(main_.program().session.touchMode == 1);
  Image2->setVisible(main_.program().session.touchMode == 1);
  place_.Load(this, kKaikeiWindowState);
  auto* events = new ui::FormEvents(this);
  Q_UNUSED(events);
  LX_NAME_CONTROLS(CBnendo, CBhimoku, CBmise, Image1, Image2, Llastzn, Lhitnum, Lselnum, Lselkakaku, Lsortmode,
                   Ehdate, Estnum, Eednum, Estdate, Eeddate, CBagain, CBagainkiroku, CBnum, CBdate, CBpreview, Pnum,
                   Pdate, Pmode, Bsttoday, Bedtoday, Bselect, Bfile, Bprint, BBclose, Bmodesave, Btop, Bup, Bdown,
                   Bbtm, Lselall, Lselnon, Lmacro, Lpmodeclose, SGdata, PGkensaku, CBasiryou, CBtsiryou, CBvsiryou,
                   CBzsiryou, CBhumei, CBload);
}

void TKaikeiDialog::RangeKeyPress(QLineEdit* field) {
  if (field == Estnum) {
    Eednum->setFocus();
  } else if (field == Eednum) {
    if (!CBdate->isChecked()) Estdate->setFocus();
  } else if (ParseListDate(field->text()) < 0) {
    field->clear();
  } else if (field == Estdate) {
    Eeddate->setFocus();
  }
}

void TKaikeiDialog::FormGesture(int gesture) {
  QScrollBar* columns = SGdata->horizontalScrollBar();
  const int top = ui::TopRow(SGdata);
  switch (gesture) {
    case ui::sgiCheck:
    case ui::sgiChevronDown: accept(); break;
    case ui::sgiLeft: columns->setValue(qMax(0, columns->value() - 8)); break;
    case ui::sgiRight: columns->setValue(qMin(15, columns->value() + 8)); break;
    case ui::sgiDown: ui::SetTopRow(SGdata, qMin(2990, top + 13)); break;
    case ui::sgiUp: ui::SetTopRow(SGdata, qMax(0, top - 13)); break;
    case ui::sgiSemiCircleRight: ui::ZoomWindowIn(this); break;
    case ui::sgiSemiCircleLeft: ui::ZoomWindowOut(this, startSize_); break;
    default: break;
  }
}

void TKaikeiDialog::ResizeKit1ExitResize(double horizontal, double vertical) {
  ui::RescaleGrid(SGdata, QSize(832, 287), designWidths_, 18, horizontal, vertical, ui::ScaleRounding::Nearest);
  ui::KeepColumnFor(SGdata, kDateColumn, kWidestDate);
}

void TKaikeiDialog::Open() {
  FormActivate();
  exec();
}

void TKaikeiDialog::FormActivate() {
  CYosan& p = main_.program();
  const int entry = main_.CBnendo->currentIndex();
  CBnendo->setCurrentIndex(entry);
  if (entry > 0) {
    const int y = p.YearOfEntry(entry);
    Estdate->setText(QStringLiteral("%1/04/01").arg(y));
    Eeddate->setText(QStringLiteral("%1/03/31").arg(y + 1));
  } else {
    Estdate->clear();
    Eeddate->clear();
  }
  Estnum->setText(QStringLiteral("1"));
  Eednum->setText(QString::number(p.lastMaterialNumber));
  const int shop = main_.currentShopRow();
  CBmise->setCurrentIndex(shop >= 1 ? shop - 1 : -1);
  const int item = main_.currentItemRow();
  CBhimoku->setCurrentIndex(item >= 0 ? item : (CBhimoku->count() ? 0 : -1));
  Ehdate->setText(p.printDate);
  if (main_.programFrame()->remembering()) ui::ApplyLabelDialogWindowState(place_);
  ShowList();
}

void TKaikeiDialog::FormCloseQuery() {
  main_.N3->setEnabled(false);
  if (main_.programFrame()->remembering()) place_.Save(true);
}

void TKaikeiDialog::CBnendoChange(int index) {
  if (index > 0) {
    const int y = main_.program().YearOfEntry(index);
    CBdate->setChecked(false);
    Pdate->setEnabled(true);
    Estdate->setText(QStringLiteral("%1/04/01").arg(y));
    Eeddate->setText(QStringLiteral("%1/03/31").arg(y + 1));
  } else {
    CBdate->setChecked(true);
    CBdateClick();
  }
}

void TKaikeiDialog::CBnumClick() {
  if (CBnum->isChecked()) {
    Estnum->setText(QStringLiteral("1"));
    Eednum->setText(QString::number(main_.program().lastMaterialNumber));
    Pnum->setEnabled(false);
  } else {
    Pnum->setEnabled(true);
    Estnum->clear();
    Eednum->clear();
    Estnum->setFocus();
  }
}

void TKaikeiDialog::CBdateClick() {
  if (CBdate->isChecked()) {
    Pdate->setEnabled(false);
    Estdate->setText(QStringLiteral("0"));
    Eeddate->setText(QStringLiteral("0"));
  } else {
    Pdate->setEnabled(true);
    Estdate->clear();
    Eeddate->clear();
    Estdate->setFocus();
  }
}

void TKaikeiDialog::BsttodayClick(QPushButton* sender) {
  QLineEdit* field = sender == Bsttoday ? Estdate : Eeddate;
  field->setText(main_.program().todayText);
  if (ParseListDate(field->text()) < 0) {
    field->clear();
    field->setFocus();
  } else if (sender == Bsttoday) {
    Eeddate->setFocus();
  }
}

ExtractRequest TKaikeiDialog::Request() const {
  const CYosan& p = main_.program();
  ExtractRequest q;
  q.year = int(LeadingInteger(CBnendo->currentText()));
  q.startDate = qMax(0, ParseListDate(Estdate->text()));
  q.endDate = ParseListDate(Eeddate->text());
  q.start = int(LeadingInteger(Estnum->text()));
  q.end = int(LeadingInteger(Eednum->text()));
  q.shopCode = CBmise->currentIndex() + 1;
  q.itemCode = CBhimoku->currentIndex() + 1;
  q.itemName = EntryName(CBhimoku->currentText());
  q.shopName = EntryName(CBmise->currentText());
  q.books = CBasiryou->isChecked() || CBtsiryou->isChecked();
  q.av = CBasiryou->isChecked() || CBvsiryou->isChecked();
  q.magazines = CBasiryou->isChecked() || CBzsiryou->isChecked();
  q.unknownKinds = CBhumei->isChecked();
  q.includeProcessed = CBagain->isChecked();
  q.highestBsyosiFile = p.HighestBsyosiFile();
  return q;
}

void TKaikeiDialog::BselectClick() {
  CYosan& p = main_.program();
  const ExtractRequest q = Request();
  p.tables.selectedYear = q.year;
  PGkensaku->setMaximum(qMax(1, q.end - q.start));
  PGkensaku->show();
  // The extraction reads the records of the whole number range, seconds on a share: it runs off the window's
  // thread, which paints and moves the bar meanwhile under the wait cursor (ui/LongJob.h).
  auto capped = std::make_shared<bool>(false);
  ui::LongJob::Of(this).Run(
      [this, &p, q, capped](ui::LongJob& job) {
        ExtractExpenditureList(q, p.list, capped.get(), [this, &job](int position) {
          job.Show(0, [this, position] { PGkensaku->setValue(position); });
        });
      },
      [this, &p, capped] {
        PGkensaku->hide();
        if (p.list.numberOutOfRange) ui::ShowMessage(this, QStringLiteral("蔵書番号が許容範囲外です！"));
        if (*capped) ui::ShowMessage(this, kListCapText);
        Lhitnum->setText(QString::number(p.list.rows.size()));
        ShowList();
      });
}

void TKaikeiDialog::ShowList() {
  const ExpenditureList& list = main_.program().list;
  SGdata->setRowCount(static_cast<int>(list.rows.size()));
  for (int r = 0; r < list.rows.size(); ++r) {
    const ListRow& row = list.rows[r];
    for (int c = 0; c <= kListColumns; ++c) {
      QTableWidgetItem* item = SGdata->item(r, c);
      if (!item) SGdata->setItem(r, c, item = new QTableWidgetItem);
      item->setText(c < kListColumns ? row.cells.value(c) : (row.selected ? QStringLiteral("*") : QString()));
      item->setForeground(row.selected ? Qt::red : Qt::black);
      item->setBackground(r % 2 == 1 ? QBrush(kPale) : QBrush());
    }
  }
  UpdateSelectionTotals();
}

void TKaikeiDialog::UpdateSelectionTotals() {
  int count = 0;
  qint64 price = 0;
  SelectionTotals(main_.program().list, count, price);
  Lselnum->setText(QString::number(count));
  Lselkakaku->setText(QString::number(price));
}

void TKaikeiDialog::SGdataClick(int row) {
  ExpenditureList& list = main_.program().list;
  if (row < 0 || row >= list.rows.size()) return;
  list.rows[row].selected = !list.rows[row].selected;
  ShowList();
}

void TKaikeiDialog::LselallClick() {
  for (ListRow& r : main_.program().list.rows) r.selected = true;
  ShowList();
}

void TKaikeiDialog::LselnonClick() {
  for (ListRow& r : main_.program().list.rows) r.selected = false;
  ShowList();
}

void TKaikeiDialog::ScrollClick(int button) {
  const int rows = static_cast<int>(main_.program().list.rows.size());
  const int top = ui::TopRow(SGdata);
  int row = 0;
  if (button == 1) row = qMax(0, top - 13);
  else if (button == 2) row = qMin(2994, top + 13);
  else if (button == 3) {
    if (rows >= kListCap) return;
    row = qMax(0, rows - 5);
  }
  ui::SetTopRow(SGdata, row);
}

void TKaikeiDialog::KindClick(QCheckBox* sender) {
  if (!sender->isChecked()) return;
  if (sender == CBasiryou) {
    for (QCheckBox* c : {CBtsiryou, CBvsiryou, CBzsiryou}) c->setChecked(false);
  } else {
    CBasiryou->setChecked(false);
  }
}

void TKaikeiDialog::BmodesaveClick() {
  KaikeiSettings s;
  s.all = CBasiryou->isChecked();
  s.books = CBtsiryou->isChecked();
  s.av = CBvsiryou->isChecked();
  s.magazines = CBzsiryou->isChecked();
  s.reextract = CBload->isChecked();
  s.unknownKinds = CBhumei->isChecked();
  ui::ShowMessage(this, SaveKaikeiSettings(s) == 0 ? QStringLiteral("会計処理抽出設定を保存しました。")
                                                   : QStringLiteral("会計処理抽出設定を保存できませんでした！"));
  Pmode->hide();
}

void TKaikeiDialog::SortClick(int column, bool descending, const QString& text) {
  Lsortmode->setText(text);
  SortExpenditureList(main_.program().list, column, descending);
  ShowList();
}

int TKaikeiDialog::WriteOutput(int mode, const QString& path) {
  CYosan& p = main_.program();
  const QStringList lines =
      ExpenditureOutputLines(p.list, CBhimoku->currentText(), CBmise->currentText(), p.printDate, mode == 1,
                             CBpreview->isChecked());
  if (lines.size() <= 5) return -2;  // nothing selected: nothing written, nothing recorded
  return WriteLines(mode, path, lines);
}

bool TKaikeiDialog::RecordItems() {
  const int rc = RecordListedItems(main_.program().session, main_.program().list, main_.program().lastMaterialNumber);
  if (rc == -999) ui::ShowMessage(this, kLockRefusedText);
  else if (rc != 0) ui::ShowMessage(this, QStringLiteral("処理済みを記録できませんでした！"));
  return rc == 0;
}

void TKaikeiDialog::BfileClick() {
  ui::FileDialogOptions o;
  o.filter = QStringLiteral("CSVファイル|*.csv|テキストファイル|*.txt");
  o.defaultExt = QStringLiteral("csv");
  o.mustExist = false;
  const ui::FileChoice c = ui::OpenFileDialog(this, o);
  if (!c.ok) return;
  const int rc = WriteOutput(0, c.path);
  if (rc == -2) {
    ui::ShowMessage(this, kNothingSelectedText);
    return;
  }
  if (rc != 0) {
    ui::ShowMessage(this, QStringLiteral("ファイルを作成できませんでした！ ercode=%1").arg(rc));
    return;
  }
  if (CBagainkiroku->isChecked() && !RecordItems()) return;
  ui::ShowMessage(this, c.path + QStringLiteral(" に出力しました。"));
}

void TKaikeiDialog::BprintClick() {
  const int rc = WriteOutput(1, QString());
  if (rc == -2) {
    ui::ShowMessage(this, kNothingSelectedText);
    return;
  }
  if (rc != 0) {
    ui::ShowMessage(this, QStringLiteral("仮ﾌｧｲﾙを作成できませんでした！ ercode=%1").arg(rc));
    return;
  }
  // The items count as listed only when the workbook that prints them was opened.
  if (ui::OpenPrintWorkbook(this, QStringLiteral("lx4fpkaikei"), main_.program().session.spreadsheet) !=
      ui::kWorkbookOpened)
    return;
  if (CBagainkiroku->isChecked()) RecordItems();
}

}  // namespace lx::yosan
