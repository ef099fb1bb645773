// The main window's hidden basic-record pager STPbase: the record fields of the line in work (filled by each
// run with the last line handled), their basic record text on demand, and the clicks that show and hide it.
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "U_opacauto.h"

#include "FormParts.h"

namespace lx::opacauto {
namespace {

// Builds a hidden tab pager from one table of fields, copies values between its widgets and an
// OpacautoFields, and turns them into the basic record text on a click. The table's order ties the
// parts together: BuildBasePages appends one widget per row to recordFields, and ShowRecordFields
// and ReadRecordFields then pair widget i with row i. The confirm click reads the widgets over a
// copy of record_, so edits on the pager reach the preview text but not record_ itself.
struct RecordField {
  const char16_t* name;
  const char16_t* caption;
  // A pointer to member, so the same table serves whichever OpacautoFields object the caller
  // passes.
  QString OpacautoFields::*value;
  int page;  // 0 "基本", 1 "内容" (memos)
};
const RecordField kRecordFields[] = {
    {u"EbookN", u"タイトル：", &OpacautoFields::EbookN, 0},
    {u"EbookY", u"タイトルヨミ：", &OpacautoFields::EbookY, 0},
    {u"Ebook2N", u"タイトル２：", &OpacautoFields::Ebook2N, 0},
    {u"Ebook2Y", u"タイトル２ヨミ：", &OpacautoFields::Ebook2Y, 0},
    {u"EsrN", u"シリーズ：", &OpacautoFields::EsrN, 0},
    {u"EsrY", u"シリーズヨミ：", &OpacautoFields::EsrY, 0},
    {u"Egensyo", u"原書名：", &OpacautoFields::Egensyo, 0},
    {u"EwriterN", u"著者：", &OpacautoFields::EwriterN, 0},
    {u"EwriterY", u"著者ヨミ：", &OpacautoFields::EwriterY, 0},
    {u"Ewriter2N", u"著者２：", &OpacautoFields::Ewriter2N, 0},
    {u"Ewriter2Y", u"著者２ヨミ：", &OpacautoFields::Ewriter2Y, 0},
    {u"EpubN", u"出版者：", &OpacautoFields::EpubN, 0},
    {u"EpubYO", u"出版者ヨミ：", &OpacautoFields::EpubYO, 0},
    {u"Ehanb", u"版別：", &OpacautoFields::Ehanb, 0},
    {u"EpubY", u"出版年：", &OpacautoFields::EpubY, 0},
    {u"Epage", u"ページ：", &OpacautoFields::Epage, 0},
    {u"Esize", u"サイズ：", &OpacautoFields::Esize, 0},
    {u"Eisbn", u"ISBN：", &OpacautoFields::Eisbn, 0},
    {u"Ejan", u"JAN：", &OpacautoFields::Ejan, 0},
    {u"Ebunrui", u"分類番号：", &OpacautoFields::Ebunrui, 0},
    {u"Eteika", u"定価：", &OpacautoFields::Eteika, 0},
    {u"Ezenkoku", u"全国書誌番号：", &OpacautoFields::Ezenkoku, 0},
    {u"EsyosiID", u"書誌番号：", &OpacautoFields::EsyosiID, 0},
    {u"EkenmeiN", u"件名：", &OpacautoFields::EkenmeiN, 1},
    {u"EkenmeiY", u"件名ヨミ：", &OpacautoFields::EkenmeiY, 1},
    {u"Msyuuroku", u"収録作品：", &OpacautoFields::Msyuuroku, 1},
    {u"Mnaiyou", u"内容詳細：", &OpacautoFields::Mnaiyou, 1},
    {u"Mtyosya", u"著者詳細：", &OpacautoFields::Mtyosya, 1},
    {u"Mtyuuki", u"注記：", &OpacautoFields::Mtyuuki, 1},
};

}  // namespace

QTabWidget* TMainForm::BuildBasePages() {
  STPbase = Named(new QTabWidget, QStringLiteral("STPbase"));
  // "基本": the fields two to a row; "内容": subjects and the memos.
  auto* basic = new QWidget;
  auto* grid = new QGridLayout(basic);
  // addTab makes the pager the owner of the page and of the widgets its layout holds.
  STPbase->addTab(basic, QStringLiteral("基本"));
  auto* content = new QWidget;
  auto* form = new QFormLayout(content);
  STPbase->addTab(content, QStringLiteral("内容"));
  int cell = 0;
  for (const RecordField& r : kRecordFields) {
    const QString name = QString::fromUtf16(r.name);
    QWidget* w = nullptr;
    // The first letter of the name picks the widget, not the page number: EkenmeiN and EkenmeiY
    // stand on page 1 but are single-line fields.
    if (name.startsWith(QLatin1Char('M'))) {
      auto* m = new QPlainTextEdit;
      m->setMaximumHeight(60);
      w = m;
    } else {
      w = new QLineEdit;
    }
    w->setObjectName(name);
    // Appended for each row, whatever its page; skipping one would shift the later widgets onto
    // the wrong fields.
    recordFields.append(w);
    if (r.page == 1) {
      form->addRow(QString::fromUtf16(r.caption), w);
    } else {
      // Two caption and field pairs share a grid row: cell 5 puts its caption at row 2, column 2
      // and its field at column 3.
      grid->addWidget(new QLabel(QString::fromUtf16(r.caption)), cell / 2, (cell % 2) * 2);
      grid->addWidget(w, cell / 2, (cell % 2) * 2 + 1);
      ++cell;
    }
  }
  auto* page = new QWidget;
  auto* l = new QVBoxLayout(page);
  Mbsyosi = Named(new QPlainTextEdit, QStringLiteral("Mbsyosi"));
  Mbsyosi->setReadOnly(true);
  l->addWidget(Mbsyosi, 1);
  SBkihonset = Named(new QPushButton(QStringLiteral("確認")), QStringLiteral("SBkihonset"));
  l->addWidget(SBkihonset);
  STPbase->addTab(page, QStringLiteral("登録"));
  // An explicit hide keeps the pager out of sight when the window is shown, until Label21Click.
  STPbase->hide();
  connect(SBkihonset, &QPushButton::clicked, this, &TMainForm::SBkihonsetClick);
  return STPbase;
}

void TMainForm::ShowRecordFields(const OpacautoFields& f) {
  for (qsizetype i = 0; i < recordFields.size(); ++i) {
    const QString& v = f.*(kRecordFields[i].value);
    if (auto* e = qobject_cast<QLineEdit*>(recordFields[i])) e->setText(v);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(recordFields[i])) m->setPlainText(v);
  }
}

// Overwrites just the members named in the table; the per-library values already in f stay as the
// caller set them.
void TMainForm::ReadRecordFields(OpacautoFields& f) const {
  for (qsizetype i = 0; i < recordFields.size(); ++i) {
    QString& v = f.*(kRecordFields[i].value);
    if (auto* e = qobject_cast<QLineEdit*>(recordFields[i])) v = e->text();
    else if (auto* m = qobject_cast<QPlainTextEdit*>(recordFields[i])) v = m->toPlainText();
  }
}

void TMainForm::SBkihonsetClick() {
  // BuildRecordTexts writes the prices it works out back into its argument, so it gets a copy.
  OpacautoFields f = record_;
  ReadRecordFields(f);
  // The two shop roundings apply where the record has no rounding method of its own.
  Mbsyosi->setPlainText(BuildRecordTexts(f, run_.classFixed, run_.shopDiscountRounding, run_.shopTaxRounding).basic);
}

void TMainForm::Label21Click() { STPbase->show(); }
void TMainForm::Label46Click() { STPbase->hide(); }

}  // namespace lx::opacauto
