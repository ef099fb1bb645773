/*
 * Shows the book record of program_.result in editable fields and offers further steps for it: a
 * fuller lookup, holdings of other schools, a borrow request, free e-text pages and the hand-over
 * to another program. A caller fills the record, then calls ShowWebResult and
 * FetchHoldingsBeforeShowing, then runs the dialog. Fetched holdings lie in TSweb->LBsyozou; while
 * it is not empty no new fetch is made, and holdingsOf_ tells which number was fetched last.
 * keepHoldings_ carries them through the first activation, which would otherwise clear them. The
 * own index count and the web holdings both write the label Lselfsyozou, so the later writer
 * decides what it shows.
 */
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

#include <QFileInfo>
#include <QTabBar>
#include <QTimer>

#include <utility>

#include "windows/frame/ProgramWindow.h"
#include "platform/Clock.h"
#include "platform/Launch.h"
#include "platform/Paths.h"
#include "platform/ShellOpen.h"
#include "ui/FormEvents.h"
#include "ui/Gestures.h"
#include "ui/ImeMode.h"
#include "ui/MessageBox.h"
#include "ui/WaitCursor.h"
#include "ui/NamedControls.h"

namespace lx::webkensaku {

namespace {


// Adds one captioned line to the form and returns the edit, which `page` owns as its Qt parent;
// `form` has to be the layout of that page.
QLineEdit* Field(QWidget* page, QFormLayout* form, const QString& caption, ui::ImeMode mode) {
  auto* e = new QLineEdit(page);
  ui::SetImeMode(e, mode);
  form->addRow(caption, e);
  return e;
}

constexpr int kHoldingRows = 1000;
const QString kGestureHint =
    QStringLiteral("Windows Touch&Gesture のスペースです。Gesture= →←　動作＝グリッドの水平スクロール／Gesture=チェック 動作=フォームを閉じる");
QPlainTextEdit* Memo(QWidget* page, QFormLayout* form, const QString& caption) {
  auto* m = new QPlainTextEdit(page);
  // Keeps the four memos low enough to share one page with the single-line fields.
  m->setMaximumHeight(70);
  form->addRow(caption, m);
  return m;
}

}  // namespace

// program_.school must be read before this runs: the school labels, the visibility of the holdings
// page and the region list are taken from it once, here.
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
  auto* kihon = ui::Named(new QWidget, "TSkihon");
  auto* kf = new QFormLayout(kihon);
  EbookN = Field(kihon, kf, QStringLiteral("書名："), ui::ImeMode::Hiragana);
  EbookY = Field(kihon, kf, QStringLiteral("書名ヨミ："), ui::ImeMode::Katakana);
  EsrN = Field(kihon, kf, QStringLiteral("シリーズ："), ui::ImeMode::Hiragana);
  EsrY = Field(kihon, kf, QStringLiteral("シリーズヨミ："), ui::ImeMode::Katakana);
  EwriterN = Field(kihon, kf, QStringLiteral("著者："), ui::ImeMode::Hiragana);
  EwriterY = Field(kihon, kf, QStringLiteral("著者ヨミ："), ui::ImeMode::Katakana);
  EpubN = Field(kihon, kf, QStringLiteral("出版者："), ui::ImeMode::Hiragana);
  EpubY = Field(kihon, kf, QStringLiteral("出版年："), ui::ImeMode::Off);
  Ebunrui = Field(kihon, kf, QStringLiteral("分類番号："), ui::ImeMode::Off);
  Ekanzi = Field(kihon, kf, QStringLiteral("巻次："), ui::ImeMode::Hiragana);
  Eteika = Field(kihon, kf, QStringLiteral("定価："), ui::ImeMode::Off);
  Epage = Field(kihon, kf, QStringLiteral("ページ数："), ui::ImeMode::Off);
  Esize = Field(kihon, kf, QStringLiteral("サイズ："), ui::ImeMode::Off);
  Ehanb = Field(kihon, kf, QStringLiteral("版別："), ui::ImeMode::Hiragana);
  Eisbn = Field(kihon, kf, QStringLiteral("ＩＳＢＮ："), ui::ImeMode::Off);
  Ezenkoku = Field(kihon, kf, QStringLiteral("全国書誌番号："), ui::ImeMode::Off);
  EsyosiID = Field(kihon, kf, QStringLiteral("NDL書誌ID："), ui::ImeMode::Off);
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
  // The free e-text choices stand on their own panel.
  Paozora = new QWidget(kihon);
  auto* aozora = new QHBoxLayout(Paozora);
  aozora->setContentsMargins(0, 0, 0, 0);
  CBaozora = new QComboBox(Paozora);
  CBaozora->setEnabled(false);
  aozora->addWidget(CBaozora);
  kf->addRow(QStringLiteral("青空文庫："), Paozora);
  // The pages are addressed by position elsewhere: 0 for this one, 1 for the detailed fields, 2
  // for the holdings. PCbaseChange, FormGesture and setTabVisible depend on this order.
  PCbase->addTab(kihon, QStringLiteral("基本書誌"));

  auto* syousai = ui::Named(new QWidget, "TSsyousai");
  auto* sf = new QFormLayout(syousai);
  Ebook2N = Field(syousai, sf, QStringLiteral("書名２："), ui::ImeMode::Hiragana);
  Ebook2Y = Field(syousai, sf, QStringLiteral("書名２ヨミ："), ui::ImeMode::Katakana);
  Ewriter2N = Field(syousai, sf, QStringLiteral("著者2："), ui::ImeMode::Hiragana);
  Ewriter2Y = Field(syousai, sf, QStringLiteral("著者2ヨミ："), ui::ImeMode::Katakana);
  Egensyo = Field(syousai, sf, QStringLiteral("原書："), ui::ImeMode::Hiragana);
  EkenmeiN = Field(syousai, sf, QStringLiteral("件名："), ui::ImeMode::Hiragana);
  EkenmeiY = Field(syousai, sf, QStringLiteral("件名ヨミ："), ui::ImeMode::Katakana);
  Mtyuuki = Memo(syousai, sf, QStringLiteral("一般注記："));
  Mnaiyou = Memo(syousai, sf, QStringLiteral("内容注記："));
  Msyuuroku = Memo(syousai, sf, QStringLiteral("収録作品："));
  Mtyosya = Memo(syousai, sf, QStringLiteral("著者詳細："));
  Esankou = Field(syousai, sf, QStringLiteral("参考書誌："), ui::ImeMode::Hiragana);
  PCbase->addTab(syousai, QStringLiteral("詳細基本書誌"));
  webholdingsview::WebSyozouPageTexts texts;
  texts.ownRowMessage = QStringLiteral("自館資料です！");
  texts.ownRowAfter = ui::AfterBox::Reactivate;
  texts.requestHint = QStringLiteral("文面は適当に編集・追加して下さい。");
  texts.sendHint = QStringLiteral("上記内容のメッセージを、借り受け館宛に送信します。");
  texts.cancelCaption = QStringLiteral("中止");
  texts.cancelHint = QStringLiteral("依頼の送信を中止します。");
  TSweb = new webholdingsview::TWebSyozouPage(texts, kHoldingRows);
  TSweb->Lsendurl->hide();
  TSweb->EnableSendOnEnter();
  // The labels and fields are read when the text is asked for, not now, so it carries the lender
  // shown at that moment and any edits made to Ebunrui and Ezenkoku.
  TSweb->requestLines = [this] {
    return BorrowRequestLines(program_.school.Lsname, TSweb->Lkariukekan->text(), TSweb->Lsiryou->text(),
                              TSweb->Ltouroku->text(), Ebunrui->text(), Ezenkoku->text(),
                              weblookup::TodayText(platform::Today()));
  };
  PCbase->addTab(TSweb, QStringLiteral("他館所蔵状況"));
  layout->addWidget(PCbase);

  auto* bottom = new QHBoxLayout;
  Image1 = new QLabel(QStringLiteral("→←"), this);
  Image1->setToolTip(kGestureHint);
  Image1->setStatusTip(kGestureHint);
  Image1->hide();
  bottom->addWidget(Image1);
  bottom->addStretch();
  BBclose = new QPushButton(QStringLiteral("閉じる"), this);
  bottom->addWidget(BBclose);
  layout->addLayout(bottom);

  // HandOff treats a negative result as a failed start; a replacement has to keep to that.
  startWaiting = [](const QString& name) {
    return platform::StartProgram(name, QStringLiteral("w"), platform::StartKind::Wait);
  };
  connect(Bmore, &QPushButton::clicked, this, &TSyousaiDialog::BmoreClick);
  connect(Bnii, &QPushButton::clicked, this, &TSyousaiDialog::BniiClick);
  connect(Bstouroku, &QPushButton::clicked, this, &TSyousaiDialog::BstourokuClick);
  connect(Bhat, &QPushButton::clicked, this, &TSyousaiDialog::BhatClick);
  connect(BBclose, &QPushButton::clicked, this, &QDialog::reject);
  // activated comes from a choice by the user and not from setCurrentIndex, so filling the box in
  // ShowAozoraChoices opens no page.
  connect(CBaozora, &QComboBox::activated, this, &TSyousaiDialog::CBaozoraClick);
  // Goes straight to the grid and past ShowWebSyozou, so another region is shown from the lines
  // already held.
  connect(TSweb->CBtiiki, &QComboBox::activated, this, [this] { FillWebSyozouGrid(); });
  // A click on a tab; the page changes first.
  connect(PCbase->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
    // tabBarClicked comes before the page changes; the zero timer puts the call off until control
    // is back in the event loop. With `this` as context the call is dropped if the dialog is gone.
    // A click beside the tabs gives index -1, which PCbaseChange ignores.
    QTimer::singleShot(0, this, [this, index] { PCbaseChange(index); });
  });
  connect(TSweb->Birai, &QPushButton::clicked, this, &TSyousaiDialog::BiraiClick);
  gestures = new ui::GestureArea(this, {ui::sgiCheck, ui::sgiChevronDown, ui::sgiLeft, ui::sgiRight,
                                        ui::sgiSemiCircleRight, ui::sgiSemiCircleLeft});
  connect(gestures, &ui::GestureArea::Gesture, this, &TSyousaiDialog::FormGesture);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TSyousaiDialog::FormActivate);

  // FormCreate.
  creationSize = size();
  const WebSchoolLabels& school = program_.school;
  Lschnum = school.Lsnum;
  Luserid = school.Luserid;
  Lurlbase = school.Lurlbase;
  Lgroupname = school.Lgroupname;
  // HoldingsPageShown tests Lurlbase, so the labels must have been copied by now.
  PCbase->setTabVisible(2, HoldingsPageShown());
  if (school.webUse) {
    Lselfsyozou->show();
    // A result other than 0 only brings up the message; the regions are loaded all the same.
    if (TSweb->LoadMembers(Lgroupname) != 0)
      ui::ShowMessage(this, QStringLiteral("所蔵データの共有館が設定されていません！\nWeb共有の設定が必要と思われます。"));
    TSweb->LoadRegions(WebBase(), Lgroupname, Lschnum);
  }
  program_.aozoraList = LoadAozoraList();
  place_.Load(this, QStringLiteral("lxz_webken_3"));
  // Needs the listed controls to exist, so it comes after their creation.
  LX_NAME_CONTROLS(PCbase, EbookN, EbookY, EsrN, EsrY, EwriterN, EwriterY, EpubN, EpubY, Ebunrui, Ekanzi, Eteika,
                   Epage, Esize, Ehanb, Eisbn, Ezenkoku, EsyosiID, Ebook2N, Ebook2Y, Ewriter2N, Ewriter2Y, Egensyo,
                   EkenmeiN, EkenmeiY, Esankou, Mtyuuki, Mnaiyou, Msyuuroku, Mtyosya, Bmore, Bnii, Bstouroku, Bhat,
                   BBclose, Lkeyword, Lselfsyozou, Image1, Paozora, CBaozora, TSweb, gestures);
}

void TSyousaiDialog::ClearDetailFields() {
  PCbase->setCurrentIndex(0);
  for (QLineEdit* e : {EbookN, EbookY, EsrN, EsrY, EwriterN, EwriterY, EpubN, EpubY, Ebunrui, Ekanzi, Eteika, Epage,
                       Esize, Ehanb, Eisbn, Ezenkoku, EsyosiID, Ebook2N, Ebook2Y, Ewriter2N, Ewriter2Y, Egensyo,
                       EkenmeiN, EkenmeiY, Esankou})
    e->clear();
  for (QPlainTextEdit* m : {Mtyuuki, Mnaiyou, Msyuuroku, Mtyosya}) m->clear();
}

// Copies the record into the fields one way: edits do not flow back into program_.result, and
// another call overwrites them.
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
  // The e-text choices are sought with both titles joined, without a separator.
  ShowAozoraChoices(r.Title + r.Title2);
  ShowOwnHoldings();
  Lniiurl = program_.unionPageAddress;
  // The button follows the address just copied, so a book without a union catalogue page cannot
  // open the page of the book before it.
  Bnii->setEnabled(!Lniiurl.isEmpty());
}

// A count of 2 gives a text and shows the label; 0 or -1 gives an empty text and hides it, which
// also removes a web holdings text left there.
void TSyousaiDialog::ShowOwnHoldings() {
  const QString own = OwnHoldingsText(program_.OwnHoldingsOfResult());
  Lselfsyozou->setText(own);
  Lselfsyozou->setVisible(!own.isEmpty());
}

// Called after ShowWebResult and before the dialog runs. Holdings of the earlier book are dropped
// first, because ShowWebSyozou makes no fetch while lines are held.
void TSyousaiDialog::FetchHoldingsBeforeShowing() {
  TSweb->LBsyozou.clear();
  ClearHoldingsGrid();
  keepHoldings_ = false;
  // Only the national bibliography number is used here; PCbaseChange falls back on the NDL record
  // id when the page is clicked.
  if (Ezenkoku->text().isEmpty() || !program_.school.webUse) return;
  // A result of 0 means that a fetch was tried, whether or not it brought lines; -1 means that
  // none was made.
  keepHoldings_ = ShowWebSyozou(Ezenkoku->text()) == 0;
  // ShowWebSyozou has written its own text into Lselfsyozou, so the own index count is put back
  // for the first page.
  ShowOwnHoldings();
}

// Runs at each activation, not just the first: it returns to page 0, and without keepHoldings_ it
// drops the holdings.
void TSyousaiDialog::FormActivate() {
  const bool touch = program_.session.touchMode == 1;
  Image1->setVisible(touch);
  gestures->setActive(touch);
  // Search mode 3 works without the more-detail lookup, so its button is hidden.
  Bmore->setVisible(program_.searchMode != 3);
  Lkeyword->setText(program_.searchKey);
  PCbase->setCurrentIndex(0);
  Bnii->setEnabled(!Lniiurl.isEmpty());
  // The holdings are fetched again when the page is chosen again; those fetched for this showing stay.
  if (!std::exchange(keepHoldings_, false)) {
    // The exchange has set the flag back to false, so it protects a single activation; the next
    // one comes through here and clears lines and grid.
    TSweb->LBsyozou.clear();
    ClearHoldingsGrid();
  }
  if (frame_.remembering()) place_.Apply();
}

// Does the closing work and has no way to refuse. Clearing keepHoldings_ stops a fetch meant for
// this showing from surviving into the next.
bool TSyousaiDialog::FormCloseQuery() {
  ClearHoldingsGrid();
  keepHoldings_ = false;
  if (frame_.remembering()) place_.Save(true);
  return true;
}

// Buttons, gestures and HandOff all close through reject and so arrive here; the place is saved
// while the window is still visible.
void TSyousaiDialog::done(int r) {
  FormCloseQuery();
  QDialog::done(r);
}

// The lookup works on program_.result, and its messages are collected and shown after the wait
// cursor is gone.
void TSyousaiDialog::BmoreClick() {
  QStringList messages;
  {
    ui::WaitCursor wait;
    program_.LookupMoreDetail(messages);
  }
  for (const QString& m : messages) ui::ShowMessage(this, m, ui::AfterBox::Reactivate);
  // Runs whether or not there were messages, so whatever the lookup did fill in appears; text
  // typed into the fields is replaced by the record.
  ShowWebResult();
}

// Three things must be present: the web-use mark, a base address, and the school pair, which is
// empty when the settings have no code 12 line.
bool TSyousaiDialog::HoldingsPageShown() const {
  return program_.school.webUse && !Lurlbase.isEmpty() && !program_.school.schoolPair.isEmpty();
}

// Makes the address end in exactly the slash it needs: one is added when missing and an existing
// one is kept. An empty address stays empty, so ShowWebSyozou can still see that there is none.
QString TSyousaiDialog::WebBase() const {
  QString base = Lurlbase;
  if (!base.isEmpty() && !base.endsWith(u'/')) base += u'/';
  return base;
}

void TSyousaiDialog::ClearHoldingsGrid() { TSweb->ClearGrid(); }

// Prepares the holdings page after a tab click; other pages and schools without web use are left
// alone. The lender and registration labels are emptied first, since they belong to the earlier
// choice.
void TSyousaiDialog::PCbaseChange(int page) {
  if (page != 2 || !program_.school.webUse) return;
  TSweb->Lkariukekan->clear();
  TSweb->Ltouroku->clear();
  TSweb->Lsiryou->setText(EbookN->text());
  // The NDL record id stands in when the book has no national bibliography number. The chosen
  // number is read back from the label below, so what is shown and what is fetched are the same.
  TSweb->Lzenkoku->setText(Ezenkoku->text().isEmpty() ? EsyosiID->text() : Ezenkoku->text());
  const QString id = TSweb->Lzenkoku->text();
  if (id != holdingsOf_) TSweb->LBsyozou.clear();  // the holdings of another number are fetched anew
  if (id.isEmpty()) return;
  // -1 with lines still held means they belong to this same number, as the test above would have
  // cleared them otherwise; they are shown again without a fetch.
  if (ShowWebSyozou(id) < 0 && !TSweb->LBsyozou.isEmpty()) {
    // The holdings fetched when the book was opened, shown as a fetch now would show them.
    ShowNoWebRecord();
    FillWebSyozouGrid();
  }
}

// Written before the grid is filled: FillWebSyozouGrid replaces the text when the school's own
// registration turns up and leaves it standing when not.
void TSyousaiDialog::ShowNoWebRecord() {
  Lselfsyozou->setText(QStringLiteral("WEBへの所蔵記録なし"));
  Lselfsyozou->show();
}

// Returns -1 when no fetch was made and 0 when one was tried, including one that failed. Callers
// therefore cannot tell from 0 that holdings exist; they look at LBsyozou for that.
int TSyousaiDialog::ShowWebSyozou(const QString& id) {
  const QString base = WebBase();
  // An address of nine characters or fewer, its closing slash counted, is taken as none. Lines
  // already held also end the call, before any label is changed.
  if (base.size() <= 9 || !TSweb->LBsyozou.isEmpty()) return -1;
  ShowNoWebRecord();
  if (TSweb->FetchHoldings(base, id) != 0) return 0;
  // Set only after a successful fetch; PCbaseChange compares it with the number shown to decide
  // whether held lines may be reused.
  holdingsOf_ = id;
  FillWebSyozouGrid();
  return 0;
}

void TSyousaiDialog::FillWebSyozouGrid() {
  // A school that has no line in the group's member file is not listed.
  const QString own = TSweb->FillGrid(program_.session.school.schoolNumber, false);
  // An empty result means no own registration number came back from the grid, and both labels keep
  // what they had.
  if (!own.isEmpty()) {
    Lselfsyozou->setText(QStringLiteral("WEB所蔵 登録済み　登録番号：") + own);
    TSweb->Ltouroku->setText(own);
  }
}

// Writes the request text to a file, then opens the address that sends it. The text is taken from
// the memo, so the user's changes to the proposed lines are included.
void TSyousaiDialog::BiraiClick() {
  const QString own3 = SchoolNumber3(program_.session.school.schoolNumber);
  // The stamp is part of the file name and of the address, so it is made once and used for both.
  // On 14 March at 10:05 the day index is 3*31+14-31 = 76 and the minute 605, giving "760605Q";
  // school 5 then writes 005msg760605Q.txt.
  const QString stamp = MakeRequestStamp(platform::Now(), 1);
  const int written = WriteWebMessageFile(own3, stamp, TSweb->Mirai->toPlainText());
  // The stamp changes once a minute, so a second request within the same minute meets the first
  // one's file, which is kept.
  if (written == -2) {
    ui::ShowMessage(this, QStringLiteral("この時刻の依頼は既に作成されています。\n1分ほど待ってから、もう一度依頼して下さい。"),
                    ui::AfterBox::Reactivate);
    return;
  }
  if (written != 0) {
    ui::ShowMessage(this, QStringLiteral("仮ファイルを作成できませんでした！"), ui::AfterBox::Reactivate);
    return;
  }
  // Built only after the file is written, from the same own number and stamp, so that the address
  // names that file.
  Lsendurl = weblookup::BorrowRequestAddress(WebBase(), TSweb->Lkariukesnum, own3, stamp);
  TSweb->Lsendurl->setText(Lsendurl);
  if (QFileInfo::exists(platform::MapPath(WebMessageFilePath(own3, stamp))))
    platform::OpenAddress(Lsendurl);
  else
    ui::ShowMessage(this, QStringLiteral("転送するデータはありません！"), ui::AfterBox::Reactivate);
  // Reached after both branches above, while the two early returns leave the button enabled for
  // another try.
  TSweb->Birai->setEnabled(false);
}

void TSyousaiDialog::FormGesture(int gesture) {
  // The holdings page takes part in the page cycle only while its tab can be seen and used.
  const bool web = PCbase->isTabVisible(2) && PCbase->isTabEnabled(2);
  const int page = PCbase->currentIndex();
  switch (gesture) {
    case ui::sgiCheck:
    case ui::sgiChevronDown: reject(); break;
    // Changing the page by a gesture fetches nothing (PCbaseChange follows a tab click only).
    case ui::sgiLeft: PCbase->setCurrentIndex(page == 1 ? 0 : page == 0 ? (web ? 2 : 1) : 1); break;
    // Right goes 0, 1, 2, 0 and left goes 0, 2, 1, 0. Without the holdings page both switch
    // between 0 and 1.
    case ui::sgiRight: PCbase->setCurrentIndex(page == 0 ? 1 : page == 1 ? (web ? 2 : 0) : 0); break;
    case ui::sgiSemiCircleRight: ui::ZoomWindowIn(this); break;
    case ui::sgiSemiCircleLeft: ui::ZoomWindowOut(this, creationSize); break;
    default: break;
  }
}

// Offers the index lines that match the book's titles. The box is cleared first, so no line of the
// earlier book can be chosen.
void TSyousaiDialog::ShowAozoraChoices(const QString& bookText) {
  CBaozora->clear();
  if (bookText.isEmpty()) return;
  const QStringList offered = AozoraChoices(program_.aozoraList, bookText);
  CBaozora->addItems(offered);
  CBaozora->setEnabled(!offered.isEmpty());
  if (!offered.isEmpty()) {
    Paozora->setEnabled(true);
    CBaozora->setPlaceholderText(QStringLiteral("選択して下さい。"));
    // Leaves nothing selected, so the prompt text shows instead of the first line.
    CBaozora->setCurrentIndex(-1);
  }
}

// A line without exactly four fields, or with numbers that are not digits, gives an empty address
// and opens nothing.
void TSyousaiDialog::CBaozoraClick(int index) {
  const QString address = AozoraCardAddress(program_.fetcher.hosts().aozora, CBaozora->itemText(index));
  if (!address.isEmpty()) platform::OpenAddress(address);
}

void TSyousaiDialog::BniiClick() {
  // Only a web address of the catalogue's page is opened, through the desktop's opener.
  if (!Lniiurl.isEmpty()) platform::OpenAddress(Lniiurl);
}

// Hands the book to another program: the record is written first, then this dialog closes, then
// the program starts. Returns 0 when started, otherwise a negative value.
int TSyousaiDialog::HandOff(const QString& name) {
  QString message;
  // The hand-over is made from program_.result and not from the edit fields. If it fails the
  // dialog stays open, and no program is started.
  if (weblookup::WriteRegistrationHandoff(program_.result, message) != 0) {
    ui::ShowMessage(this, message);
    return -1;
  }
  // Set before the start, because a started program takes over the current folder.
  if (!program_.startFolder.isEmpty()) QDir::setCurrent(program_.startFolder);
  // Closes the dialog before the start, so it does not stay on screen while the other program
  // runs.
  reject();
  const int started = startWaiting(name);
  // This dialog is already hidden, so the message belongs to its parent.
  if (started < 0)
    ui::ShowMessage(parentWidget(), QStringLiteral("%1 を起動できませんでした！").arg(name));
  return started < 0 ? started : 0;
}

// The result is not needed here, as HandOff has already told the user of a failure.
void TSyousaiDialog::BstourokuClick() { HandOff(QStringLiteral("lx4ztouroku")); }
void TSyousaiDialog::BhatClick() { HandOff(QStringLiteral("lx4hat")); }

}  // namespace lx::webkensaku
