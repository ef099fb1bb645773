#include "windows/registration/FieldControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "store/registration/RegistrationDesk.h"

namespace lx::registrationwindow {

namespace {

const TextField kBasicHead[] = {
    {"EbookN", "書名：", &Form::EbookN},
    {"EbookY", "書名ヨミ：", &Form::EbookY},
    {"EsrN", "シリーズ：", &Form::EsrN},
    {"EsrY", "シリーズヨミ：", &Form::EsrY},
    {"EwriterN", "著者：", &Form::EwriterN},
    {"EwriterY", "著者ヨミ：", &Form::EwriterY},
    {"EpubN", "出版者：", &Form::EpubN},
    {"EpubYomi", "出版者ヨミ：", &Form::EpubYomi},
    {"EpubY", "出版年：", &Form::EpubY},
    {"Eteika", "定価：", &Form::Eteika},
};
const TextField kBasicDetailHead[] = {
    {"Ebook2N", "書名２：", &Form::Ebook2N},
    {"Ebook2Y", "書名２ヨミ：", &Form::Ebook2Y},
    {"Ewriter2N", "著者２：", &Form::Ewriter2N},
    {"Ewriter2Y", "著者２ヨミ：", &Form::Ewriter2Y},
    {"Ewriter3N", "著者３：", &Form::Ewriter3N},
    {"Ewriter3Y", "著者３ヨミ：", &Form::Ewriter3Y},
    {"Ewriter4N", "著者４：", &Form::Ewriter4N},
    {"Ewriter4Y", "著者４ヨミ：", &Form::Ewriter4Y},
    {"Egensyo", "原書名：", &Form::Egensyo},
    {"EkenmeiN", "件名：", &Form::EkenmeiN},
    {"EkenmeiY", "件名ヨミ：", &Form::EkenmeiY},
    {"Ekanren", "関連：", &Form::Ekanren},
    {"Etokki", "特記：", &Form::Etokki},
};

}  // namespace

const std::span<const TextField> kSharedBasicFields{kBasicHead};
const std::span<const TextField> kSharedBasicDetailFields{kBasicDetailHead};

QString ToCrlf(QString t) {
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QString FromCrlf(QString t) { return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

FieldControls::FieldControls(std::initializer_list<std::span<const TextField>> texts, std::span<const TextField> memos,
                             std::initializer_list<std::span<const ListFieldInfo>> lists)
    : texts_(texts), memoFields_(memos), listFields_(lists) {}

QLineEdit* FieldControls::AddEdit(QWidget* page, QFormLayout* layout, const QString& name, const QString& caption) {
  auto* e = new QLineEdit(page);
  e->setObjectName(name);
  layout->addRow(caption, e);
  edits_.insert(name, e);
  return e;
}

QLineEdit* FieldControls::AddEdit(QWidget* page, QFormLayout* layout, const TextField& f) {
  return AddEdit(page, layout, QLatin1String(f.name), QString::fromUtf8(f.caption));
}

QComboBox* FieldControls::AddList(QWidget* page, QFormLayout* layout, const QString& name, const QString& caption) {
  auto* c = new QComboBox(page);
  c->setObjectName(name);
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  c->lineEdit()->setObjectName(name);
  layout->addRow(caption, c);
  lists_.insert(name, c);
  return c;
}

QComboBox* FieldControls::AddList(QWidget* page, QFormLayout* layout, const ListFieldInfo& l) {
  return AddList(page, layout, QLatin1String(l.name), QString::fromUtf8(l.caption));
}

QPushButton* FieldControls::AddCodeTableButton(QWidget* page, QFormLayout* layout, const QString& list) {
  if (!store::CodeTableButtonOf(list)) return nullptr;
  auto* b = new QPushButton(QStringLiteral("設定"), page);
  b->setObjectName(QStringLiteral("B") + list.mid(2));
  layout->addRow(QString(), b);
  return b;
}

QCheckBox* FieldControls::AddZyosekiBox(QWidget* page, QFormLayout* layout) {
  zyoseki_ = new QCheckBox(QStringLiteral("除籍資料"), page);
  zyoseki_->setObjectName(QStringLiteral("CBzyoseki"));
  zyoseki_->setToolTip(QStringLiteral(
      "チェックするたびに、除籍（チェック無し）・除籍（チェック）・不明（チェック）の順に状態が変わります。状態が変わるだけで、データはそのまま残ります。"));
  layout->addRow(QString(), zyoseki_);
  return zyoseki_;
}

void FieldControls::ShowZyoseki(QCheckBox* box, int mark) {
  const QSignalBlocker block(box);
  box->setChecked(mark != 0);
  box->setText(mark == 2 ? QStringLiteral("不明資料") : QStringLiteral("除籍資料"));
}

QPlainTextEdit* FieldControls::AddMemo(QWidget* page, QFormLayout* layout, const QString& name, const QString& caption) {
  auto* m = new QPlainTextEdit(page);
  m->setObjectName(name);
  layout->addRow(caption, m);
  memos_.insert(name, m);
  return m;
}

void FieldControls::AttachNumberFields(QLineEdit* Eznum, QLineEdit* Ejan) {
  Eznum_ = Eznum;
  Ejan_ = Ejan;
}

void FieldControls::ToForm(Form& f) const {
  if (Eznum_) f.Eznum = Eznum_->text();
  if (Ejan_) f.Ejan = Ejan_->text();
  for (const auto& table : texts_)
    for (const TextField& t : table) f.*(t.member) = edit(QLatin1String(t.name))->text();
  for (const TextField& t : memoFields_) f.*(t.member) = ToCrlf(memo(QLatin1String(t.name))->toPlainText());
  for (const auto& table : listFields_)
    for (const ListFieldInfo& l : table) {
      const QComboBox* c = list(QLatin1String(l.name));
      store::ListField& lf = f.*(l.member);
      lf.text = c->currentText();
      const int i = c->currentIndex();
      lf.itemIndex = i >= 0 && c->itemText(i) == lf.text ? i : -1;
    }
}

void FieldControls::ToControls(const Form& f) const {
  if (Eznum_) Eznum_->setText(f.Eznum);
  if (Ejan_) Ejan_->setText(f.Ejan);
  for (const auto& table : texts_)
    for (const TextField& t : table) edit(QLatin1String(t.name))->setText(f.*(t.member));
  for (const TextField& t : memoFields_) memo(QLatin1String(t.name))->setPlainText(FromCrlf(f.*(t.member)));
  for (const auto& table : listFields_)
    for (const ListFieldInfo& l : table) {
      QComboBox* c = list(QLatin1String(l.name));
      const store::ListField& lf = f.*(l.member);
      const QSignalBlocker block(c);
      QStringList now;
      for (int i = 0; i < c->count(); ++i) now << c->itemText(i);
      if (now != lf.items) {
        c->clear();
        c->addItems(lf.items);
      }
      c->setCurrentIndex(lf.itemIndex);
      if (lf.itemIndex < 0) c->setEditText(lf.text);
    }
  if (QPlainTextEdit* m = memo(QStringLiteral("Mbsyosi"))) m->setPlainText(f.Mbsyosi);
  if (QPlainTextEdit* m = memo(QStringLiteral("Mlsyosi"))) m->setPlainText(f.Mlsyosi);
  if (zyoseki_) ShowZyoseki(zyoseki_, f.CBzyoseki);
}

}  // namespace lx::registrationwindow
