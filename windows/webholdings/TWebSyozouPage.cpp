/*
 * Shows which libraries of a group hold a title and prepares a loan request to one of them.
 * LoadMembers comes first, because LoadRegions selects the region with the help of LBusers and
 * FillGrid passes members_ to the row builder. FetchHoldings then fills LBsyozou, which FillGrid
 * turns into rows for the chosen region. Choosing a usable row copies it into the request panel
 * and enables Birai. The page does not handle Birai's click itself, so its user has to connect the
 * sending.
 */
#include "windows/webholdings/TWebSyozouPage.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::webholdingsview {

namespace {

// Enter in the request text enables "依頼する" again (the key still reaches the text).
class EnterEnablesSend : public QObject {
 public:
  // The memo is the parent, so the filter lives as long as the text it watches and the caller need
  // not keep it.
  EnterEnablesSend(QPlainTextEdit* memo, QPushButton* send) : QObject(memo), send_(send) { memo->installEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) send_->setEnabled(true);
    }
    return QObject::eventFilter(o, e);
  }

 private:
  QPushButton* send_;
};

}  // namespace

TWebSyozouPage::TWebSyozouPage(const WebSyozouPageTexts& texts, int gridRows, QWidget* parent)
    : QWidget(parent), texts_(texts) {
  auto* v = new QVBoxLayout(this);
  head = new QHBoxLayout;
  head->addWidget(new QLabel(QStringLiteral("検索地域："), this));
  CBtiiki = new QComboBox(this);
  CBtiiki->addItem(weblookup::kAllRegions);
  CBtiiki->setToolTip(QStringLiteral("所蔵検査を行う、対象地域を指定します。指定しない場合は、全地域から検索します。"));
  head->addWidget(CBtiiki);
  head->addStretch();
  v->addLayout(head);
  v->addWidget(new QLabel(QStringLiteral("所蔵館一覧："), this));
  SGdata = new QTableWidget(gridRows, kHoldingColumns, this);
  SGdata->setHorizontalHeaderLabels({QStringLiteral("学校番号："), QStringLiteral("館　名："), QStringLiteral("登録番号："),
                                     QStringLiteral("参照："), QStringLiteral("地域：")});
  SGdata->verticalHeader()->hide();
  SGdata->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGdata->setSelectionBehavior(QAbstractItemView::SelectRows);
  SGdata->setToolTip(QStringLiteral("他校の所蔵状況を表示します。"));
  // Every cell gets an item now, because ClearGrid and FillGrid call setText on item(r, c)
  // unchecked and Qt returns null for a cell without one.
  for (int r = 0; r < gridRows; ++r)
    for (int c = 0; c < kHoldingColumns; ++c) SGdata->setItem(r, c, new QTableWidgetItem);
  const int widths[kHoldingColumns] = {47, 151, 69, 53, 40};
  for (int c = 0; c < kHoldingColumns; ++c) SGdata->setColumnWidth(c, widths[c] * 3 / 2);
  v->addWidget(SGdata, 1);
  v->addWidget(Lsendurl = new QLabel(this));
  Lsendurl->setTextInteractionFlags(Qt::TextSelectableByMouse);

  Pirai = new QFrame(this);
  Pirai->setFrameShape(QFrame::Box);
  auto* g = new QGridLayout(Pirai);
  g->addWidget(new QLabel(QStringLiteral("借受館：")), 0, 0);
  g->addWidget(Lkariukekan = new QLabel, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("資料名：")), 1, 0);
  g->addWidget(Lsiryou = new QLabel, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("登録番号：")), 2, 0);
  g->addWidget(Ltouroku = new QLabel, 2, 1);
  g->addWidget(new QLabel(QStringLiteral("全国書誌番号：")), 3, 0);
  g->addWidget(Lzenkoku = new QLabel, 3, 1);
  g->addWidget(new QLabel(QStringLiteral("依頼文：")), 4, 0);
  Mirai = new QPlainTextEdit;
  Mirai->setToolTip(texts_.requestHint);
  g->addWidget(Mirai, 4, 1);
  g->addWidget(new QLabel(QStringLiteral("この資料の借り受けを、Webから依頼しますか？")), 5, 1);
  auto* b = new QHBoxLayout;
  Birai = new QPushButton(QStringLiteral("依頼する"));
  Birai->setToolTip(texts_.sendHint);
  Birai->setEnabled(false);
  Bcan = new QPushButton(texts_.cancelCaption);
  Bcan->setToolTip(texts_.cancelHint);
  b->addWidget(Birai);
  b->addWidget(Bcan);
  g->addLayout(b, 6, 1);
  v->addWidget(Pirai);

  connect(SGdata, &QTableWidget::cellClicked, this, [this](int row, int) { ChooseRow(row); });
  connect(Bcan, &QPushButton::clicked, Mirai, &QPlainTextEdit::clear);
  LX_NAME_CONTROLS(CBtiiki, SGdata, Lsendurl, Pirai, Lkariukekan, Lsiryou, Ltouroku, Lzenkoku, Mirai, Birai, Bcan);
}

void TWebSyozouPage::EnableSendOnEnter() { new EnterEnablesSend(Mirai, Birai); }

int TWebSyozouPage::LoadMembers(const QString& group) {
  LBusers.clear();
  return weblookup::LoadGroupMembers(group, members_, LBusers) == 0 ? 0 : -1;
}

int TWebSyozouPage::LoadRegions(const QString& base, const QString& group, const QString& ownSchoolNumber) {
  const QString address = weblookup::RegionListAddress(base, group);
  Lsendurl->setText(address);
  QString answer;
  const int fetched = weblookup::FetchWebSyozouText(address, answer);
  // A failed fetch keeps the former regions and box items, and the selection below still works
  // from them. Box and regions_ are filled in the same order, so one index serves both.
  if (fetched == 0) {
    regions_ = weblookup::RegionsOfAnswer(answer);
    CBtiiki->clear();
    for (const weblookup::Region& r : regions_) CBtiiki->addItem(r.name);
  }
  int index = 0;
  if (weblookup::SelectRegion(LBusers, ownSchoolNumber, regions_, index) == 0) CBtiiki->setCurrentIndex(index);
  return fetched == 0 ? 0 : -1;
}

// Null when no region is loaded, as while the box holds only its initial entry: index 0 is not
// below size 0. The pointer goes into regions_, so it is valid only until LoadRegions replaces the
// list.
const weblookup::Region* TWebSyozouPage::ChosenRegion() const {
  const int index = CBtiiki->currentIndex();
  return index >= 0 && index < regions_.size() ? &regions_[index] : nullptr;
}

int TWebSyozouPage::FetchHoldings(const QString& base, const QString& id) {
  const QString address = weblookup::HoldingsAddress(base, id);
  Lsendurl->setText(address);
  LBsyozou.clear();
  return weblookup::FetchWebSyozouText(address, LBsyozou) == 0 ? 0 : -1;
}

void TWebSyozouPage::ClearGrid() {
  // Empties the texts but keeps the items; clearContents would delete them, and the next setText
  // would meet null.
  for (int r = 0; r < SGdata->rowCount(); ++r)
    for (int c = 0; c < kHoldingColumns; ++c) SGdata->item(r, c)->setText(QString());
}

QString TWebSyozouPage::FillGrid(int ownSchool, bool nonMembers) {
  ClearGrid();
  QString own;
  int k = 0;
  // HoldingRows runs once, before the first row is written, so a full grid does not affect own.
  // With 20 grid rows and 25 holdings, the last 5 are not shown.
  for (const weblookup::HoldingRow& h :
       weblookup::HoldingRows(LBsyozou, members_, ownSchool, ChosenRegion(), own, nonMembers)) {
    if (k >= SGdata->rowCount()) break;
    // ChooseRow reads columns 0 to 2 back by number, so their order must stay.
    const QString cells[kHoldingColumns] = {h.school, h.name, h.materialNumber, h.status, h.region};
    for (int c = 0; c < kHoldingColumns; ++c) SGdata->item(k, c)->setText(cells[c]);
    ++k;
  }
  return own;
}

// Returns -1 for a row outside the grid or left empty, 1 for a row marked with an asterisk, which
// gets only a message, and 0 when the request panel was filled.
int TWebSyozouPage::ChooseRow(int row) {
  const QTableWidgetItem* school = SGdata->item(row, 0);
  if (!school || school->text().isEmpty()) return -1;
  if (school->text().startsWith(u'*')) {
    ui::ShowMessage(this, texts_.ownRowMessage, texts_.ownRowAfter);
    return 1;
  }
  Lkariukekan->setText(SGdata->item(row, 1)->text());
  Ltouroku->setText(SGdata->item(row, 2)->text());
  Lkariukesnum = school->text();
  // Called after the labels and Lkariukesnum are set, so that requestLines can use the new choice.
  // Without the callback the text starts empty.
  Mirai->setPlainText(requestLines ? requestLines().join(u'\n') : QString());
  Birai->setEnabled(true);
  Mirai->setFocus();
  return 0;
}

}  // namespace lx::webholdingsview
