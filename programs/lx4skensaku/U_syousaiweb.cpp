// The record detail dialog's tab "他館所蔵状況": which schools of the group hold the title on show in the
// shared web holdings, and the borrowing request to one of them.
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "U_syousai.h"
#include "frame/OpLog.h"
#include "platform/Clock.h"
#include "platform/ShellOpen.h"
#include "ui/MessageBox.h"

namespace lx::skensaku {
namespace {
constexpr int kHoldingRows = 100;
}  // namespace

void TSyousaiDialog::BuildWebTab() {
  TSweb = new QWidget;
  auto* v = new QVBoxLayout(TSweb);
  auto* head = new QHBoxLayout;
  head->addWidget(new QLabel(QStringLiteral("検索地域：")));
  CBtiiki = new QComboBox;
  CBtiiki->addItem(weblookup::kAllRegions);
  CBtiiki->setToolTip(QStringLiteral("所蔵検査を行う、対象地域を指定します。指定しない場合は、全地域から検索します。"));
  head->addWidget(CBtiiki);
  head->addStretch();
  head->addWidget(Lselfsyozou = new QLabel);
  v->addLayout(head);
  v->addWidget(new QLabel(QStringLiteral("所蔵館一覧：")));
  SGdata = new QTableWidget(kHoldingRows, 5);
  SGdata->setHorizontalHeaderLabels({QStringLiteral("学校番号："), QStringLiteral("館　名："), QStringLiteral("登録番号："),
                                     QStringLiteral("参照："), QStringLiteral("地域：")});
  SGdata->verticalHeader()->hide();
  SGdata->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGdata->setSelectionBehavior(QAbstractItemView::SelectRows);
  SGdata->setToolTip(QStringLiteral("他校の所蔵状況を表示します。"));
  for (int r = 0; r < kHoldingRows; ++r)
    for (int c = 0; c < 5; ++c) SGdata->setItem(r, c, new QTableWidgetItem);
  const int widths[] = {47, 151, 69, 53, 40};
  for (int c = 0; c < 5; ++c) SGdata->setColumnWidth(c, widths[c] * 3 / 2);
  v->addWidget(SGdata, 1);
  v->addWidget(Lsendurl = new QLabel);
  Lsendurl->setTextInteractionFlags(Qt::TextSelectableByMouse);

  Pirai = new QFrame;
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
  Mirai->setToolTip(QStringLiteral("依頼の文面を編集して下さい。"));
  g->addWidget(Mirai, 4, 1);
  g->addWidget(new QLabel(QStringLiteral("この資料の借り受けを、Webから依頼しますか？")), 5, 1);
  auto* b = new QHBoxLayout;
  Birai = new QPushButton(QStringLiteral("依頼する"));
  Birai->setToolTip(QStringLiteral("依頼校に対して、借受の為のメッセージを送信します。"));
  Birai->setEnabled(false);
  Bcan = new QPushButton(QStringLiteral("取り消し"));
  Bcan->setToolTip(QStringLiteral("メッセージ送信を中止します。"));
  b->addWidget(Birai);
  b->addWidget(Bcan);
  g->addLayout(b, 6, 1);
  v->addWidget(Pirai);
  PCbase->addTab(TSweb, QStringLiteral("他館所蔵状況"));

  connect(PCbase, &QTabWidget::currentChanged, this, &TSyousaiDialog::PCbaseChange);
  connect(SGdata, &QTableWidget::cellClicked, this, &TSyousaiDialog::SGdataClick);
  connect(Birai, &QPushButton::clicked, this, &TSyousaiDialog::BiraiClick);
  connect(Bcan, &QPushButton::clicked, this, &TSyousaiDialog::BcanClick);
}

QString TSyousaiDialog::WebBase() const {
  QString base = program_.session.school.webAddress;
  if (!base.isEmpty() && !base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
  return base;
}

void TSyousaiDialog::PrepareWebHoldings() {
  const frame::SchoolValues& s = program_.session.school;
  webPermission_ = !s.webMode.isEmpty() && s.webMode != QStringLiteral("0") && !program_.session.makerWebDisabled;
  if (!webPermission_) return;
  QStringList memberLines;
  if (weblookup::LoadGroupMembers(s.groupName, members_, memberLines) != 0) {
    ui::ShowMessage(this, QStringLiteral("所蔵データの共有館が設定されていません！\nWeb共有の設定が必要と思われます。"));
    return;
  }
  const QString address = weblookup::RegionListAddress(WebBase(), s.groupName);
  Lsendurl->setText(address);
  QString answer;
  if (weblookup::FetchWebSyozouText(address, answer) == 0) {
    regions_ = weblookup::RegionsOfAnswer(answer);
    CBtiiki->clear();
    for (const weblookup::Region& r : regions_) CBtiiki->addItem(r.name);
    frame::AppendOpLog(program_.session, 0, QStringLiteral("102005"), QStringLiteral("地域データダウンロード"), QStringLiteral("-"));
  }
  int index = 0;
  if (weblookup::SelectRegion(memberLines, s.schoolNumberText, regions_, index) == 0) CBtiiki->setCurrentIndex(index);
}

void TSyousaiDialog::PCbaseChange(int page) {
  if (PCbase->widget(page) != TSweb) return;
  for (int r = 0; r < kHoldingRows; ++r)
    for (int c = 0; c < 5; ++c) SGdata->item(r, c)->setText(QString());
  Lsiryou->setText(Field(QStringLiteral("EbookN")));
  Lzenkoku->setText(Field(QStringLiteral("Ezenkoku")).isEmpty() ? Field(QStringLiteral("EsyosiID"))
                                                                  : Field(QStringLiteral("Ezenkoku")));
  const int r = Lzenkoku->text().isEmpty() ? -1 : ShowWebSyozou(Lzenkoku->text());
  if (r == 9) {
    ui::ShowMessage(this, QStringLiteral("Webとの通信が禁止されています！"));
    PCbase->setCurrentIndex(0);
  } else if (r < 0) {
    ui::ShowMessage(this, QStringLiteral("Webに所蔵データはありません！"));
    PCbase->setCurrentIndex(0);
  }
}

int TSyousaiDialog::ShowWebSyozou(const QString& id) {
  if (program_.session.makerWebDisabled || !webPermission_) return 9;
  const QString address = weblookup::HoldingsAddress(WebBase(), id);
  Lsendurl->setText(address);
  Lselfsyozou->setText(QStringLiteral("WEBへの所蔵記録なし"));
  Ltouroku->clear();
  QString answer;
  if (weblookup::FetchWebSyozouText(address, answer) != 0) return 9;
  const int index = CBtiiki->currentIndex();
  const weblookup::Region* region = index >= 0 && index < regions_.size() ? &regions_[index] : nullptr;
  QString own;
  const QList<weblookup::HoldingRow> rows =
      weblookup::HoldingRows(answer, members_, program_.session.school.schoolNumber, region, own);
  if (!own.isEmpty()) {
    Lselfsyozou->setText(QStringLiteral("WEB所蔵 登録済み　登録番号：") + own);
    Ltouroku->setText(own);
  }
  for (int k = 0; k < rows.size() && k < kHoldingRows; ++k) {
    const weblookup::HoldingRow& h = rows[k];
    const QString cells[5] = {h.school, h.name, h.materialNumber, h.status, h.region};
    for (int c = 0; c < 5; ++c) SGdata->item(k, c)->setText(cells[c]);
  }
  return 0;
}

void TSyousaiDialog::SGdataClick(int row, int /*column*/) {
  const QString school = SGdata->item(row, 0)->text();
  if (school.isEmpty()) return;
  if (school.startsWith(QLatin1Char('*'))) {
    ui::ShowMessage(this, QStringLiteral("自館です"));
    return;
  }
  Lkariukekan->setText(SGdata->item(row, 1)->text());
  Ltouroku->setText(SGdata->item(row, 2)->text());
  kariukeSnum = school;
  Mirai->setPlainText(weblookup::BorrowRequestText(program_.session.school.schoolName, Lkariukekan->text(),
                                                   Lsiryou->text(), Ltouroku->text(),
                                                   weblookup::TodayText(platform::Today()))
                          .join(QLatin1Char('\n')));
  Birai->setEnabled(true);
  Mirai->setFocus();
}

void TSyousaiDialog::BiraiClick() {
  const int own = program_.session.school.schoolNumber;
  const QString sender = own >= 1000 ? QString::number(own) : QStringLiteral("%1").arg(own, 3, 10, QLatin1Char('0'));
  const QString stamp = weblookup::RequestStamp(platform::Now(), true);
  const QStringList lines = Mirai->toPlainText().split(QLatin1Char('\n'));
  if (weblookup::WriteWebMessageFile(sender, stamp, lines) != 0) {
    ui::ShowMessage(this, QStringLiteral("仮ファイルを作成できませんでした！"));
    return;
  }
  const QString address = weblookup::BorrowRequestAddress(WebBase(), kariukeSnum, sender, stamp);
  Lsendurl->setText(address);
  OpenLink(address);
  weblookup::KeepSentRequest(program_.session.school.schoolNumberText, stamp, lines);
  Mirai->clear();
  Lkariukekan->clear();
  Birai->setEnabled(false);
}

void TSyousaiDialog::BcanClick() { Mirai->clear(); }

}  // namespace lx::skensaku
