#include "U_syousai.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QHeaderView>
#include <QVBoxLayout>

#include "frame/ProgramWindow.h"
#include <QFileInfo>

#include "platform/Clock.h"
#include "platform/Launch.h"
#include "platform/Paths.h"
#include "platform/ShellOpen.h"
#include "ui/MessageBox.h"

namespace lx::webkensaku {

namespace {

class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

QLineEdit* Field(QWidget* page, QFormLayout* form, const QString& caption) {
  auto* e = new QLineEdit(page);
  form->addRow(caption, e);
  return e;
}
QPlainTextEdit* Memo(QWidget* page, QFormLayout* form, const QString& caption) {
  auto* m = new QPlainTextEdit(page);
  m->setMaximumHeight(70);
  form->addRow(caption, m);
  return m;
}

}  // namespace

TSyousaiDialog::TSyousaiDialog(CWebkensaku& program, frame::ProgramFrame& frame, QWidget* parent)
    : QDialog(parent), program_(program), frame_(frame) {
  setWindowTitle(kDetailCaption);
  resize(760, 560);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("検索キー："), this));
  Lkeyword = new QLabel(this);
  top->addWidget(Lkeyword);
  top->addStretch();
  Lselfsyozou = new QLabel(QStringLiteral("所蔵あり"), this);
  Lselfsyozou->setStyleSheet(QStringLiteral("color: red"));
  Lselfsyozou->hide();
  top->addWidget(Lselfsyozou);
  layout->addLayout(top);

  PCbase = new QTabWidget(this);
  auto* kihon = new QWidget;
  auto* kf = new QFormLayout(kihon);
  EbookN = Field(kihon, kf, QStringLiteral("書名："));
  EbookY = Field(kihon, kf, QStringLiteral("書名ヨミ："));
  EsrN = Field(kihon, kf, QStringLiteral("シリーズ："));
  EsrY = Field(kihon, kf, QStringLiteral("シリーズヨミ："));
  EwriterN = Field(kihon, kf, QStringLiteral("著者："));
  EwriterY = Field(kihon, kf, QStringLiteral("著者ヨミ："));
  EpubN = Field(kihon, kf, QStringLiteral("出版者："));
  EpubY = Field(kihon, kf, QStringLiteral("出版年："));
  Ebunrui = Field(kihon, kf, QStringLiteral("分類番号："));
  Ekanzi = Field(kihon, kf, QStringLiteral("巻次："));
  Eteika = Field(kihon, kf, QStringLiteral("定価："));
  Epage = Field(kihon, kf, QStringLiteral("ページ数："));
  Esize = Field(kihon, kf, QStringLiteral("サイズ："));
  Ehanb = Field(kihon, kf, QStringLiteral("版別："));
  Eisbn = Field(kihon, kf, QStringLiteral("ＩＳＢＮ："));
  Ezenkoku = Field(kihon, kf, QStringLiteral("全国書誌番号："));
  EsyosiID = Field(kihon, kf, QStringLiteral("NDL書誌ID："));
  auto* buttons = new QHBoxLayout;
  Bmore = new QPushButton(QStringLiteral("詳細な書誌を取得する"), kihon);
  Bnii = new QPushButton(QStringLiteral("WebCatにアクセス"), kihon);
  Bnii->setEnabled(false);
  Bstouroku = new QPushButton(QStringLiteral("この書誌を登録する"), kihon);
  Bstouroku->setToolTip(QStringLiteral("この書誌を蔵書登録するために、｛書誌登録｝を起動します。"));
  Bhat = new QPushButton(QStringLiteral("発注帳簿に登録する"), kihon);
  Bhat->setToolTip(QStringLiteral("この書誌を発注帳簿に登録するために、｛発注帳簿管理｝を起動します。"));
  for (QPushButton* b : {Bmore, Bnii, Bstouroku, Bhat}) buttons->addWidget(b);
  kf->addRow(buttons);
  CBaozora = new QComboBox(kihon);
  CBaozora->setEnabled(false);
  kf->addRow(QStringLiteral("青空文庫："), CBaozora);
  PCbase->addTab(kihon, QStringLiteral("基本書誌"));

  auto* syousai = new QWidget;
  auto* sf = new QFormLayout(syousai);
  Ebook2N = Field(syousai, sf, QStringLiteral("書名２："));
  Ebook2Y = Field(syousai, sf, QStringLiteral("書名２ヨミ："));
  Ewriter2N = Field(syousai, sf, QStringLiteral("著者2："));
  Ewriter2Y = Field(syousai, sf, QStringLiteral("著者2ヨミ："));
  Egensyo = Field(syousai, sf, QStringLiteral("原書："));
  EkenmeiN = Field(syousai, sf, QStringLiteral("件名："));
  EkenmeiY = Field(syousai, sf, QStringLiteral("件名ヨミ："));
  Mtyuuki = Memo(syousai, sf, QStringLiteral("一般注記："));
  Mnaiyou = Memo(syousai, sf, QStringLiteral("内容注記："));
  Msyuuroku = Memo(syousai, sf, QStringLiteral("収録作品："));
  Mtyosya = Memo(syousai, sf, QStringLiteral("著者詳細："));
  Esankou = Field(syousai, sf, QStringLiteral("参考書誌："));
  PCbase->addTab(syousai, QStringLiteral("詳細基本書誌"));
  TSweb = new QWidget;
  auto* wl = new QVBoxLayout(TSweb);
  auto* wtop = new QHBoxLayout;
  wtop->addWidget(new QLabel(QStringLiteral("地域："), TSweb));
  CBtiiki = new QComboBox(TSweb);
  wtop->addWidget(CBtiiki);
  Lsiryou = new QLabel(TSweb);
  Lzenkoku = new QLabel(TSweb);
  wtop->addWidget(Lsiryou);
  wtop->addWidget(Lzenkoku);
  wtop->addStretch();
  wl->addLayout(wtop);
  SGdata = new QTableWidget(0, 5, TSweb);
  SGdata->setHorizontalHeaderLabels({QStringLiteral("番号"), QStringLiteral("学校名"), QStringLiteral("登録番号"),
                                     QStringLiteral("状態"), QStringLiteral("地域")});
  SGdata->verticalHeader()->hide();
  SGdata->setEditTriggers(QAbstractItemView::NoEditTriggers);
  wl->addWidget(SGdata);
  auto* irai = new QFormLayout;
  irai->addRow(new QLabel(QStringLiteral("この資料の借り受けを、Webから依頼しますか？"), TSweb));
  Lkariukekan = new QLabel(TSweb);
  Ltouroku = new QLabel(TSweb);
  Lkariukesnum = new QLabel(TSweb);
  Lkariukesnum->hide();
  Lsendurl = new QLabel(TSweb);
  Lsendurl->hide();
  irai->addRow(QStringLiteral("借受館："), Lkariukekan);
  irai->addRow(QStringLiteral("登録番号："), Ltouroku);
  Mirai = new QPlainTextEdit(TSweb);
  Mirai->setToolTip(QStringLiteral("文面は適当に編集・追加して下さい。"));
  Mirai->setMaximumHeight(100);
  irai->addRow(QStringLiteral("依頼文："), Mirai);
  auto* ib = new QHBoxLayout;
  Birai = new QPushButton(QStringLiteral("依頼する"), TSweb);
  Birai->setToolTip(QStringLiteral("上記内容のメッセージを、借り受け館宛に送信します。"));
  Birai->setEnabled(false);
  Bcan = new QPushButton(QStringLiteral("中止"), TSweb);
  Bcan->setToolTip(QStringLiteral("依頼の送信を中止します。"));
  ib->addWidget(Birai);
  ib->addWidget(Bcan);
  irai->addRow(ib);
  wl->addLayout(irai);
  PCbase->addTab(TSweb, QStringLiteral("他館所蔵状況"));
  layout->addWidget(PCbase);

  auto* bottom = new QHBoxLayout;
  Lniiurl = new QLabel(this);
  Lniiurl->hide();
  bottom->addWidget(Lniiurl);
  bottom->addStretch();
  BBclose = new QPushButton(QStringLiteral("閉じる"), this);
  bottom->addWidget(BBclose);
  layout->addLayout(bottom);

  startWaiting = [](const QString& name) {
    return platform::StartProgram(name, QStringLiteral("w"), platform::StartKind::Wait);
  };
  connect(Bmore, &QPushButton::clicked, this, &TSyousaiDialog::BmoreClick);
  connect(Bnii, &QPushButton::clicked, this, &TSyousaiDialog::BniiClick);
  connect(Bstouroku, &QPushButton::clicked, this, &TSyousaiDialog::BstourokuClick);
  connect(Bhat, &QPushButton::clicked, this, &TSyousaiDialog::BhatClick);
  connect(BBclose, &QPushButton::clicked, this, &QDialog::reject);
  connect(CBaozora, &QComboBox::activated, this, &TSyousaiDialog::CBaozoraClick);
  connect(CBtiiki, &QComboBox::activated, this, [this] { FillWebSyozouGrid(); });
  connect(PCbase, &QTabWidget::currentChanged, this, &TSyousaiDialog::PCbaseChange);
  connect(SGdata, &QTableWidget::cellClicked, this, [this](int row, int) { SGdataClick(row); });
  connect(Birai, &QPushButton::clicked, this, &TSyousaiDialog::BiraiClick);
  connect(Bcan, &QPushButton::clicked, Mirai, &QPlainTextEdit::clear);
  PCbase->setTabVisible(2, false);
  PrepareWebHoldings();
  program_.aozoraList = LoadAozoraList();
  place_.Load(this, QStringLiteral("lxz_webken_3"));
}

void TSyousaiDialog::ClearDetailFields() {
  PCbase->setCurrentIndex(0);
  for (QLineEdit* e : {EbookN, EbookY, EsrN, EsrY, EwriterN, EwriterY, EpubN, EpubY, Ebunrui, Ekanzi, Eteika, Epage,
                       Esize, Ehanb, Eisbn, Ezenkoku, EsyosiID, Ebook2N, Ebook2Y, Ewriter2N, Ewriter2Y, Egensyo,
                       EkenmeiN, EkenmeiY, Esankou})
    e->clear();
  for (QPlainTextEdit* m : {Mtyuuki, Mnaiyou, Msyuuroku, Mtyosya}) m->clear();
}

void TSyousaiDialog::ShowWebResult() {
  const weblookup::KensakuResult& r = program_.result;
  const std::pair<QLineEdit*, const QString*> fields[] = {
      {EbookN, &r.Title},     {EbookY, &r.TitleReading},     {Ebook2N, &r.Title2},       {Ebook2Y, &r.Title2Reading},
      {EsrN, &r.Series},      {EsrY, &r.SeriesReading},      {Egensyo, &r.OriginalTitle}, {EwriterN, &r.Author[0]},
      {EwriterY, &r.AuthorReading[0]}, {Ewriter2N, &r.Author[1]}, {Ewriter2Y, &r.AuthorReading[1]},
      {EkenmeiN, &r.Subjects}, {EkenmeiY, &r.SubjectReadings}, {EpubN, &r.Publisher}, {EpubY, &r.PubDate},
      {Ebunrui, &r.Ndc},      {Ekanzi, &r.Volume},           {Eteika, &r.Price},          {Epage, &r.Pages},
      {Esize, &r.Size},       {Ehanb, &r.Edition},           {Eisbn, &r.Isbn},            {Ezenkoku, &r.JpNumber},
      {EsyosiID, &r.RecordId}, {Esankou, &r.References}};
  for (const auto& [edit, value] : fields) edit->setText(*value);
  Mtyuuki->setPlainText(r.GeneralNote);
  Mnaiyou->setPlainText(r.ContentsNote);
  Msyuuroku->setPlainText(r.IncludedWorks);
  Mtyosya->setPlainText(r.AuthorDetails);
  ShowAozoraChoices(r.Title + r.Title2);
  const QString own = OwnHoldingsText(program_.OwnHoldingsOfResult());
  Lselfsyozou->setText(own);
  Lselfsyozou->setVisible(!own.isEmpty());
  Lniiurl->setText(program_.unionPageAddress);
  Bnii->setEnabled(!program_.unionPageAddress.isEmpty());
}

void TSyousaiDialog::FormActivate() {
  // The holdings are fetched again when the page is chosen again.
  holdingsAnswer_.clear();
  ClearHoldingsGrid();
  Bmore->setVisible(program_.searchMode != 3);
  Lkeyword->setText(program_.searchKey);
  PCbase->setCurrentIndex(0);
  Bnii->setEnabled(!Lniiurl->text().isEmpty());
  if (frame_.remembering()) place_.Apply();
}

void TSyousaiDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormActivate();
}

void TSyousaiDialog::done(int r) {
  ClearHoldingsGrid();
  if (frame_.remembering()) place_.Save(true);
  QDialog::done(r);
}

void TSyousaiDialog::BmoreClick() {
  QStringList messages;
  {
    WaitCursor wait;
    program_.LookupMoreDetail(messages);
  }
  for (const QString& m : messages) ui::ShowMessage(this, m);
  ShowWebResult();
}

bool TSyousaiDialog::UsesWebService() const {
  const frame::SchoolValues& s = program_.session.school;
  return !s.webMode.isEmpty() && s.webMode != QStringLiteral("0") && !s.webAddress.isEmpty() && !s.webId.isEmpty();
}

namespace {
QString WebBase(const frame::SchoolValues& s) {
  QString base = s.webAddress;
  if (!base.isEmpty() && !base.endsWith(u'/')) base += u'/';
  return base;
}
}  // namespace

void TSyousaiDialog::PrepareWebHoldings() {
  if (!UsesWebService()) return;
  PCbase->setTabVisible(2, true);
  const frame::SchoolValues& s = program_.session.school;
  QStringList memberLines;
  if (weblookup::LoadGroupMembers(s.groupName, members_, memberLines) != 0)
    ui::ShowMessage(this, QStringLiteral("所蔵データの共有館が設定されていません！\nWeb共有の設定が必要と思われます。"));
  QString answer;
  regions_ = {weblookup::Region{QString(), weblookup::kAllRegions}};
  if (weblookup::FetchWebSyozouText(weblookup::RegionListAddress(WebBase(s), s.groupName), answer) == 0)
    regions_ = weblookup::RegionsOfAnswer(answer);
  CBtiiki->clear();
  for (const weblookup::Region& r : regions_) CBtiiki->addItem(r.name);
  int index = 0;
  if (weblookup::SelectRegion(memberLines, s.schoolNumberText, regions_, index) == 0) CBtiiki->setCurrentIndex(index);
}

void TSyousaiDialog::ClearHoldingsGrid() {
  SGdata->clearContents();
  SGdata->setRowCount(0);
}

void TSyousaiDialog::PCbaseChange(int page) {
  if (page != 2 || !UsesWebService()) return;
  Lkariukekan->clear();
  Ltouroku->clear();
  Lsiryou->setText(EbookN->text());
  Lzenkoku->setText(Ezenkoku->text().isEmpty() ? EsyosiID->text() : Ezenkoku->text());
  if (!Lzenkoku->text().isEmpty()) ShowWebSyozou(Lzenkoku->text());
}

int TSyousaiDialog::ShowWebSyozou(const QString& id) {
  const QString base = WebBase(program_.session.school);
  if (base.size() <= 9 || !holdingsAnswer_.isEmpty()) return -1;
  Lselfsyozou->setText(QStringLiteral("WEBへの所蔵記録なし"));
  Lselfsyozou->show();
  if (weblookup::FetchWebSyozouText(weblookup::HoldingsAddress(base, id), holdingsAnswer_) != 0) return 0;
  FillWebSyozouGrid();
  return 0;
}

void TSyousaiDialog::FillWebSyozouGrid() {
  ClearHoldingsGrid();
  const int index = CBtiiki->currentIndex();
  const weblookup::Region* region = index >= 0 && index < regions_.size() ? &regions_[index] : nullptr;
  QString own;
  QList<weblookup::HoldingRow> rows;
  // A school that has no line in the group's member file is not listed.
  for (const weblookup::HoldingRow& h :
       weblookup::HoldingRows(holdingsAnswer_, members_, program_.session.school.schoolNumber, region, own))
    if (h.school != QStringLiteral("*") && !h.school.isEmpty()) rows << h;
  if (!own.isEmpty()) Lselfsyozou->setText(QStringLiteral("WEB所蔵 登録済み　登録番号：") + own);
  SGdata->setRowCount(int(rows.size()));
  for (int k = 0; k < rows.size(); ++k) {
    const weblookup::HoldingRow& h = rows[k];
    const QString cells[5] = {h.school, h.name, h.materialNumber, h.status, h.region};
    for (int c = 0; c < 5; ++c) SGdata->setItem(k, c, new QTableWidgetItem(cells[c]));
  }
}

void TSyousaiDialog::SGdataClick(int row) {
  const QTableWidgetItem* school = SGdata->item(row, 0);
  if (!school || school->text().isEmpty()) return;
  if (school->text().startsWith(u'*')) {
    ui::ShowMessage(this, QStringLiteral("自館資料です！"));
    return;
  }
  Lkariukekan->setText(SGdata->item(row, 1)->text());
  Ltouroku->setText(SGdata->item(row, 2)->text());
  const frame::SchoolValues& s = program_.session.school;
  Mirai->setPlainText(BorrowRequestLines(s.schoolName, Lkariukekan->text(), Lsiryou->text(), Ltouroku->text(),
                                         Ebunrui->text(), Ezenkoku->text(), weblookup::TodayText(platform::Today()))
                          .join(u'\n'));
  Lkariukesnum->setText(school->text());
  Birai->setEnabled(true);
  Mirai->setFocus();
}

void TSyousaiDialog::BiraiClick() {
  const frame::SchoolValues& s = program_.session.school;
  const QString own3 = SchoolNumber3(s.schoolNumber);
  const QString stamp = MakeRequestStamp(platform::Now(), 1);
  const int written = WriteWebMessageFile(own3, stamp, Mirai->toPlainText());
  if (written == -2) {
    ui::ShowMessage(this, QStringLiteral("この時刻の依頼は既に作成されています。\n1分ほど待ってから、もう一度依頼して下さい。"));
    return;
  }
  if (written != 0) {
    ui::ShowMessage(this, QStringLiteral("仮ファイルを作成できませんでした！"));
    return;
  }
  const QString address =
      weblookup::BorrowRequestAddress(WebBase(s), Lkariukesnum->text(), own3, stamp);
  Lsendurl->setText(address);
  if (QFileInfo::exists(platform::MapPath(WebMessageFilePath(own3, stamp))))
    platform::OpenAddress(address);
  else
    ui::ShowMessage(this, QStringLiteral("転送するデータはありません！"));
  Birai->setEnabled(false);
}

void TSyousaiDialog::ShowAozoraChoices(const QString& bookText) {
  CBaozora->clear();
  if (bookText.isEmpty()) return;
  const QStringList offered = AozoraChoices(program_.aozoraList, bookText);
  CBaozora->addItems(offered);
  CBaozora->setEnabled(!offered.isEmpty());
  if (!offered.isEmpty()) {
    CBaozora->setPlaceholderText(QStringLiteral("選択して下さい。"));
    CBaozora->setCurrentIndex(-1);
  }
}

void TSyousaiDialog::CBaozoraClick(int index) {
  const QString address = AozoraCardAddress(program_.fetcher.hosts().aozora, CBaozora->itemText(index));
  if (!address.isEmpty()) platform::OpenAddress(address);
}

void TSyousaiDialog::BniiClick() {
  // Only a web address of the catalogue's page is opened, through the desktop's opener.
  if (!Lniiurl->text().isEmpty()) platform::OpenAddress(Lniiurl->text());
}

int TSyousaiDialog::HandOff(const QString& name) {
  QString message;
  if (weblookup::WriteRegistrationHandoff(program_.result, message) != 0) {
    ui::ShowMessage(this, message);
    return -1;
  }
  if (!program_.startFolder.isEmpty()) QDir::setCurrent(program_.startFolder);
  reject();
  const int started = startWaiting(name);
  if (started < 0)
    ui::ShowMessage(parentWidget(), QStringLiteral("%1 を起動できませんでした！").arg(name));
  return started < 0 ? started : 0;
}

void TSyousaiDialog::BstourokuClick() { HandOff(QStringLiteral("lx4ztouroku")); }
void TSyousaiDialog::BhatClick() { HandOff(QStringLiteral("lx4hat")); }

}  // namespace lx::webkensaku
