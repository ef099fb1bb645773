#include "U_itiran.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "U_syousai.h"
#include "frame/ProgramWindow.h"
#include "ui/MessageBox.h"

namespace lx::webkensaku {

namespace {

constexpr int kGridRows = 3000;
constexpr int kScrollRows = 22;
constexpr int kLastTopRow = 2000;

class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

TItiranDialog::TItiranDialog(CWebkensaku& program, frame::ProgramFrame& frame, TSyousaiDialog& detail, QWidget* parent)
    : QDialog(parent), program_(program), frame_(frame), detail_(detail) {
  setWindowTitle(kListCaption);
  resize(898, 562);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("検索結果一覧"), this));
  Lkeyword = new QLabel(this);
  Lhitnum = new QLabel(this);
  Lreadsumi = new QLabel(this);
  for (QWidget* w : std::initializer_list<QWidget*>{Lkeyword, Lhitnum, Lreadsumi}) top->addWidget(w);
  top->addStretch();
  layout->addLayout(top);
  auto* captions = new QHBoxLayout;
  for (const char16_t* c : {u"番号：", u"タイトル：", u"シリーズ：", u"著者，出版者，出版年，版･巻次，ページ数"})
    captions->addWidget(new QLabel(QString::fromUtf16(c), this));
  layout->addLayout(captions);
  SGlist = new QTableWidget(kGridRows, 10, this);
  SGlist->horizontalHeader()->hide();
  SGlist->verticalHeader()->hide();
  SGlist->verticalHeader()->setDefaultSectionSize(18);
  SGlist->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGlist->setAlternatingRowColors(true);
  SGlist->setStyleSheet(QStringLiteral("QTableWidget { alternate-background-color: white; background-color: #EDFEFD; }"));
  const int widths[10] = {39, 320, 448, 116, 105, 80, 188, 24, 24, 24};
  for (int c = 0; c < 10; ++c) SGlist->setColumnWidth(c, widths[c]);
  SGlist->setToolTip(QStringLiteral("グリッドのデータをクリックすると、その本の詳細データを表示します。WEBから詳細情報を取得できない場合もあります。"));
  layout->addWidget(SGlist);
  auto* bottom = new QHBoxLayout;
  Bup = new QPushButton(QStringLiteral("↑"), this);
  Bdown = new QPushButton(QStringLiteral("↓"), this);
  Bdown->setToolTip(QStringLiteral("表示データをスクロールします。表示中の100冊を超えて↓をクリックすると、Wenからさらに１００データを読み込みます。"));
  Bragain = new QPushButton(QStringLiteral("再読み込み"), this);
  BBclose = new QPushButton(QStringLiteral("閉じる"), this);
  bottom->addWidget(Bup);
  bottom->addWidget(Bdown);
  bottom->addWidget(Bragain);
  bottom->addWidget(new QLabel(QStringLiteral("150件以上のデータがある場合は、再読み込みして下さい。"), this));
  bottom->addStretch();
  bottom->addWidget(BBclose);
  layout->addLayout(bottom);

  runModal = [](QDialog& d) { d.exec(); };
  connect(SGlist, &QTableWidget::cellClicked, this, [this](int row, int) { SGlistClick(row); });
  connect(Bup, &QPushButton::clicked, this, &TItiranDialog::BupClick);
  connect(Bdown, &QPushButton::clicked, this, &TItiranDialog::BdownClick);
  connect(Bragain, &QPushButton::clicked, this, &TItiranDialog::BragainClick);
  connect(BBclose, &QPushButton::clicked, this, &QDialog::reject);
  place_.Load(this, QStringLiteral("lxz_webken_2"));
}

void TItiranDialog::ShowRows() {
  // Every row of the list, and no row of a longer earlier list.
  SGlist->clearContents();
  const QList<weblookup::ListRow>& rows = program_.list.rows();
  for (int r = 0; r < rows.size() && r < kGridRows; ++r) {
    const weblookup::ListRow& row = rows[r];
    const std::pair<int, const QString*> cells[] = {
        {0, &row.number}, {1, &row.title}, {2, &row.description}, {3, &row.pages}, {6, &row.bookId}};
    for (const auto& [column, text] : cells) SGlist->setItem(r, column, new QTableWidgetItem(*text));
  }
  Lhitnum->setText(program_.list.hitCount());
  Lreadsumi->setText(program_.list.readText());
}

void TItiranDialog::FormActivate() {
  Lkeyword->setText(program_.searchKey);
  SGlist->scrollToTop();
  if (frame_.remembering()) place_.Apply();
}

void TItiranDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  ShowRows();
  FormActivate();
}

void TItiranDialog::done(int r) {
  if (frame_.remembering()) place_.Save(true);
  QDialog::done(r);
}

void TItiranDialog::SGlistClick(int row) {
  if (row < 0 || row >= program_.list.rows().size() || program_.list.rows()[row].bookId.isEmpty()) return;
  int found;
  {
    WaitCursor wait;
    detail_.ClearDetailFields();
    found = program_.OpenListRow(row);
  }
  if (found != 1) {
    ui::ShowMessage(this, kNoDetailText);
    FormActivate();
    return;
  }
  detail_.ShowWebResult();
  runModal(detail_);
  FormActivate();
}

void TItiranDialog::BupClick() {
  SGlist->verticalScrollBar()->setValue(std::max(0, SGlist->verticalScrollBar()->value() - kScrollRows));
}

void TItiranDialog::BdownClick() {
  SGlist->verticalScrollBar()->setValue(std::min(kLastTopRow, SGlist->verticalScrollBar()->value() + kScrollRows));
}

void TItiranDialog::BragainClick() {
  {
    WaitCursor wait;
    program_.list.LoadNextResultPage();
  }
  ShowRows();
}

}  // namespace lx::webkensaku
