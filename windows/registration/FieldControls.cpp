/*
 * Builds the registration form's input controls and carries values between them and a Form. Each
 * Add function names its control after a form field and, when the name is in a member table,
 * stores the control together with the pointer to that member. ToForm and ToControls then walk
 * these pairs, so only controls added beforehand take part. The form holds CRLF line ends and the
 * memos plain LF, and the texts are converted on the way.
 */
#include "windows/registration/FieldControls.h"

#include <QTabWidget>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <cstddef>

#include "store/registration/RegistrationDesk.h"
#include "ui/ImeMode.h"

namespace lx::registrationwindow {

// Turns each given tab widget to the page that contains the control at any depth, so nested tabs
// are opened as well. The focus is set last, when the page is in front; a control on none of the
// pages just gets the focus.
void FocusOnItsPage(QWidget* w, std::initializer_list<QTabWidget*> tabs) {
  for (QTabWidget* t : tabs)
    for (int i = 0; i < t->count(); ++i)
      if (t->widget(i)->isAncestorOf(w)) t->setCurrentIndex(i);
  w->setFocus();
}

namespace {

const FieldCaption kBasicHead[] = {
    {"EbookN", "書名："}, {"EbookY", "書名ヨミ："}, {"EsrN", "シリーズ："}, {"EsrY", "シリーズヨミ："}, {"EwriterN", "著者："},
    {"EwriterY", "著者ヨミ："}, {"EpubN", "出版者："}, {"EpubYomi", "出版者ヨミ："}, {"EpubY", "出版年："}, {"Eteika", "定価："},
};
const FieldCaption kBasicDetailHead[] = {
    {"Ebook2N", "書名２："}, {"Ebook2Y", "書名２ヨミ："}, {"Ewriter2N", "著者２："}, {"Ewriter2Y", "著者２ヨミ："}, {"Ewriter3N", "著者３："},
    {"Ewriter3Y", "著者３ヨミ："}, {"Ewriter4N", "著者４："}, {"Ewriter4Y", "著者４ヨミ："}, {"Egensyo", "原書名："}, {"EkenmeiN", "件名："},
    {"EkenmeiY", "件名ヨミ："}, {"Ekanren", "関連："}, {"Etokki", "特記："},
};

// The form's fields by the names of the controls that show them: the texts of the line edits and memos, and
// the code lists. The record previews (Mbsyosi, Mlsyosi) are shown, never copied back.
const std::pair<const char*, QString Form::*> kTextMembers[] = {
    {"EbookN", &Form::EbookN},       {"EbookY", &Form::EbookY},       {"EsrN", &Form::EsrN},
    {"EsrY", &Form::EsrY},           {"EwriterN", &Form::EwriterN},   {"EwriterY", &Form::EwriterY},
    {"EpubN", &Form::EpubN},         {"EpubYomi", &Form::EpubYomi},   {"Eteika", &Form::Eteika},
    {"Eisbn", &Form::Eisbn},         {"EpubY", &Form::EpubY},         {"Ezenkoku", &Form::Ezenkoku},
    {"Ebunrui", &Form::Ebunrui},     {"EsyosiID", &Form::EsyosiID},   {"Epage", &Form::Epage},
    {"Esize", &Form::Esize},         {"Ebook2N", &Form::Ebook2N},     {"Ebook2Y", &Form::Ebook2Y},
    {"Ewriter2N", &Form::Ewriter2N}, {"Ewriter2Y", &Form::Ewriter2Y}, {"Ewriter3N", &Form::Ewriter3N},
    {"Ewriter3Y", &Form::Ewriter3Y}, {"Ewriter4N", &Form::Ewriter4N}, {"Ewriter4Y", &Form::Ewriter4Y},
    {"Egensyo", &Form::Egensyo},     {"EkenmeiN", &Form::EkenmeiN},   {"EkenmeiY", &Form::EkenmeiY},
    {"Ekanren", &Form::Ekanren},     {"Etokki", &Form::Etokki},       {"Ehanb", &Form::Ehanb},
    {"Ekanzi", &Form::Ekanzi},       {"Mtyuuki", &Form::Mtyuuki},     {"Mnaiyou", &Form::Mnaiyou},
    {"Msyuuroku", &Form::Msyuuroku}, {"Mtyosya", &Form::Mtyosya},     {"Msankou", &Form::Msankou},
    {"Eukey", &Form::Eukey},         {"Ekprice", &Form::Ekprice},     {"Eszei", &Form::Eszei},
    {"Ezprice", &Form::Ezprice},     {"Ewari", &Form::Ewari},         {"Ebunrui2", &Form::Ebunrui2},
    {"Etosyo", &Form::Etosyo},       {"Etuika", &Form::Etuika},       {"Ehukuref", &Form::Ehukuref},
    {"Egenbo", &Form::Egenbo},       {"Ehukuhon", &Form::Ehukuhon},
};
// A table of its own, because these members hold a text, an index and the list's items rather than
// a plain string. CBzyoseki is not among them: it is a check box and goes through ShowZyoseki.
const std::pair<const char*, store::ListField Form::*> kListMembers[] = {
    {"CBsyubetu", &Form::CBsyubetu}, {"CBsiryou", &Form::CBsiryou}, {"CBhimoku", &Form::CBhimoku},
    {"CBmise", &Form::CBmise},       {"CBzsiki", &Form::CBzsiki},   {"CBwsiki", &Form::CBwsiki},
    {"CBbetu", &Form::CBbetu},       {"CBtana", &Form::CBtana},     {"CBkyouka", &Form::CBkyouka},
    {"CBkinka", &Form::CBkinka},     {"CBsyozou", &Form::CBsyozou},
};

// The member of `name` in `table`; null for a name that is no field of the form.
template <typename Member, std::size_t N>
Member MemberOf(const std::pair<const char*, Member> (&table)[N], const QString& name) {
  for (const auto& [n, member] : table)
    if (name == QLatin1String(n)) return member;
  // The null member pointer makes the test in the Add functions fail, so such a control is created
  // and can be found by name but is not copied.
  return nullptr;
}

}  // namespace

// The spans only view the arrays above, which last as long as the program; their length follows
// when a row is added.
const std::span<const FieldCaption> kSharedBasicFields{kBasicHead};
const std::span<const FieldCaption> kSharedBasicDetailFields{kBasicDetailHead};

QString ToCrlf(QString t) {
  // Existing CRLF pairs are reduced first, or the second step would turn them into CR CR LF.
  // "a\r\nb\nc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// Only CRLF pairs are changed; a CR standing alone stays in the text.
QString FromCrlf(QString t) { return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

namespace {

// A control named `name` in a new row of `layout` with `caption`, kept by its name.
template <typename Control>
Control* NewRow(QWidget* page, QFormLayout* layout, const QString& name, const QString& caption,
                QHash<QString, Control*>& byName) {
  auto* c = new Control(page);
  c->setObjectName(name);
  layout->addRow(caption, c);
  // A name added twice leaves the later control in the hash, so names have to be unique within a
  // kind of control.
  byName.insert(name, c);
  return c;
}

// Each field opens the input method in its mode: hiragana, katakana, or off (codes, numbers).
void SetInputMode(QWidget* field, const QString& name) {
  // A mode of 0 leaves the field's input method untouched. 'c' switches it off, 'k' gives
  // katakana, and any other letter gives hiragana.
  if (const char mode = store::InputModeOf(name))
    ui::SetImeMode(field, mode == 'c' ? ui::ImeMode::Off : mode == 'k' ? ui::ImeMode::Katakana : ui::ImeMode::Hiragana);
}

}  // namespace

QLineEdit* FieldControls::AddEdit(QWidget* page, QFormLayout* layout, const QString& name, const QString& caption) {
  auto* e = NewRow(page, layout, name, caption, edits_);
  SetInputMode(e, name);
  if (QString Form::*member = MemberOf(kTextMembers, name)) editCopies_.emplace_back(e, member);
  return e;
}

QComboBox* FieldControls::AddList(QWidget* page, QFormLayout* layout, const QString& name, const QString& caption) {
  auto* c = NewRow(page, layout, name, caption, lists_);
  c->setEditable(true);
  // Text typed by the user must not become an item, as ToControls compares the items with those of
  // the form.
  c->setInsertPolicy(QComboBox::NoInsert);
  // The inner line edit exists only once the box is editable, so this has to come after
  // setEditable.
  c->lineEdit()->setObjectName(name);
  SetInputMode(c, name);
  if (store::ListField Form::*member = MemberOf(kListMembers, name)) listCopies_.emplace_back(c, member);
  return c;
}

QPlainTextEdit* FieldControls::AddMemo(QWidget* page, QFormLayout* layout, const QString& name, const QString& caption) {
  auto* m = NewRow(page, layout, name, caption, memos_);
  // The previews Mbsyosi and Mlsyosi find no member here, which is what keeps ToForm from reading
  // them.
  if (QString Form::*member = MemberOf(kTextMembers, name)) memoCopies_.emplace_back(m, member);
  return m;
}

QPushButton* FieldControls::AddCodeTableButton(QWidget* page, QFormLayout* layout, const QString& list) {
  // Null for a list without a code table button, so the caller has to test the result.
  if (!store::CodeTableButtonOf(list)) return nullptr;
  auto* b = new QPushButton(QStringLiteral("設定"), page);
  // Drops the first two letters of the list's name: "CBtana" would give "Btana".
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

// Mark 0 shows the box unchecked, 2 checked with the caption for unknown items, and any other
// value checked with the caption for removed ones. Signals are blocked so that showing a mark does
// not run handlers of the box's toggled signal.
void FieldControls::ShowZyoseki(QCheckBox* box, int mark) {
  const QSignalBlocker block(box);
  box->setChecked(mark != 0);
  box->setText(mark == 2 ? QStringLiteral("不明資料") : QStringLiteral("除籍資料"));
}

// These two edits are made outside this class and only their pointers are kept. Either may be null
// and is then skipped in both directions.
void FieldControls::AttachNumberFields(QLineEdit* Eznum, QLineEdit* Ejan) {
  Eznum_ = Eznum;
  Ejan_ = Ejan;
}

// Fields without a control keep the value the form already had. The check box is not read here,
// since its check alone cannot tell mark 1 from mark 2.
void FieldControls::ToForm(Form& f) const {
  if (Eznum_) f.Eznum = Eznum_->text();
  if (Ejan_) f.Ejan = Ejan_->text();
  for (const auto& [e, member] : editCopies_) f.*member = e->text();
  for (const auto& [m, member] : memoCopies_) f.*member = ToCrlf(m->toPlainText());
  for (const auto& [c, member] : listCopies_) {
    store::ListField& lf = f.*member;
    lf.text = c->currentText();
    const int i = c->currentIndex();
    // Typing in an editable box can leave the index on the item chosen before. If item 2 is "A"
    // and the user makes it "AB", the index is still 2 but the texts differ, so -1 is stored and
    // the text alone counts.
    lf.itemIndex = i >= 0 && c->itemText(i) == lf.text ? i : -1;
  }
}

void FieldControls::ToControls(const Form& f) const {
  if (Eznum_) Eznum_->setText(f.Eznum);
  if (Ejan_) Ejan_->setText(f.Ejan);
  // Only the lists and the check box are silenced in this function; edits and memos still emit
  // textChanged when their text changes.
  for (const auto& [e, member] : editCopies_) e->setText(f.*member);
  for (const auto& [m, member] : memoCopies_) m->setPlainText(FromCrlf(f.*member));
  for (const auto& [c, member] : listCopies_) {
    const store::ListField& lf = f.*member;
    // Clearing and refilling would otherwise report passing selections to the handlers of the box.
    const QSignalBlocker block(c);
    QStringList now;
    for (int i = 0; i < c->count(); ++i) now << c->itemText(i);
    // The items are replaced only when they differ, which spares the refill when the same lists
    // are shown again.
    if (now != lf.items) {
      c->clear();
      c->addItems(lf.items);
    }
    c->setCurrentIndex(lf.itemIndex);
    // Has to follow setCurrentIndex, because an index of -1 empties the edit field; the free text
    // is put back afterwards.
    if (lf.itemIndex < 0) c->setEditText(lf.text);
  }
  // The previews have no stored pair, so they are looked up by name and skipped where the window
  // did not add them.
  if (QPlainTextEdit* m = memo(QStringLiteral("Mbsyosi"))) m->setPlainText(f.Mbsyosi);
  if (QPlainTextEdit* m = memo(QStringLiteral("Mlsyosi"))) m->setPlainText(f.Mlsyosi);
  if (zyoseki_) ShowZyoseki(zyoseki_, f.CBzyoseki);
}

}  // namespace lx::registrationwindow
