#pragma once
// The record pages of a registration window: its line edits, code lists and memos, each named after the
// form field it shows, and the copying between them and the plain form (store/registration/RegistrationForm.h).
// Each window keeps its own tables of fields with its own captions; the controls are made and copied here,
// and which form field a control's name stands for is stated here once.
#include <QHash>
#include <QString>

#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

#include "store/registration/RegistrationForm.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace lx::registrationwindow {

using Form = store::RegistrationForm;

// A field of a page as a window shows it: its control name (the form field it shows) and its caption.
struct FieldCaption {
  const char* name;
  const char* caption;
};

// The fields both registration windows caption alike: the head of the page "基本書誌" (title to price) and the
// second title, further authors, original title, subject and related fields of "詳細基本書誌". Each window
// adds its own fields after them.
extern const std::span<const FieldCaption> kSharedBasicFields;
extern const std::span<const FieldCaption> kSharedBasicDetailFields;

// Gives the focus to `w` after bringing its page, of whichever of the page controls `tabs` holds it, to the
// front (an Enter walking the fields onto another page).
void FocusOnItsPage(QWidget* w, std::initializer_list<QTabWidget*> tabs);

// A memo's text as the form keeps it (CR LF line ends, whatever the memo gave) and as the memo shows it.
QString ToCrlf(QString plain);
QString FromCrlf(QString crlf);

// The controls of the record pages. A control whose name is a field of the form (RegistrationForm names its
// members after them) is copied to and from that field, kind by kind in the order the controls were added.
class FieldControls {
 public:
  // A line edit, code list (editable, typed text not inserted) or memo on `page`, in a row of `layout`.
  QLineEdit* AddEdit(QWidget* page, QFormLayout* layout, const QString& name, const QString& caption);
  QComboBox* AddList(QWidget* page, QFormLayout* layout, const QString& name, const QString& caption);
  QPlainTextEdit* AddMemo(QWidget* page, QFormLayout* layout, const QString& name, const QString& caption);
  // The same for a field of a table.
  QLineEdit* AddEdit(QWidget* w, QFormLayout* l, const FieldCaption& f) { return AddEdit(w, l, Name(f), Caption(f)); }
  QComboBox* AddList(QWidget* w, QFormLayout* l, const FieldCaption& f) { return AddList(w, l, Name(f), Caption(f)); }
  QPlainTextEdit* AddMemo(QWidget* w, QFormLayout* l, const FieldCaption& f) { return AddMemo(w, l, Name(f), Caption(f)); }
  // "設定" under a list that has a code table (its editor is started by the window), named "B" and the list's
  // name without "CB"; nullptr for a list without one.
  QPushButton* AddCodeTableButton(QWidget* page, QFormLayout* layout, const QString& list);
  // "除籍資料" (CBzyoseki): the holding's withdrawn mark, 0 none, 1 withdrawn, 2 missing ("不明資料").
  QCheckBox* AddZyosekiBox(QWidget* page, QFormLayout* layout);
  // Shows the mark on the box without firing it.
  static void ShowZyoseki(QCheckBox* box, int mark);

  QLineEdit* edit(const QString& name) const { return edits_.value(name); }
  QComboBox* list(const QString& name) const { return lists_.value(name); }
  QPlainTextEdit* memo(const QString& name) const { return memos_.value(name); }
  const QHash<QString, QLineEdit*>& edits() const { return edits_; }
  const QHash<QString, QComboBox*>& lists() const { return lists_; }

  // The material-number field and the code field of the lookup, copied with the tables (Eznum, Ejan).
  void AttachNumberFields(QLineEdit* Eznum, QLineEdit* Ejan);

  // The controls into the form: texts as typed, memos with CR LF, a list's text with its item index only when
  // the list shows that item's text (typed text leaves it at -1).
  void ToForm(Form& f) const;
  // The form into the controls, without firing the lists' signals (a list's items are replaced only when they
  // changed), and into the record previews (Mbsyosi, Mlsyosi) and the withdrawn mark where they are.
  void ToControls(const Form& f) const;

 private:
  static QString Name(const FieldCaption& f) { return QLatin1String(f.name); }
  static QString Caption(const FieldCaption& f) { return QString::fromUtf8(f.caption); }

  std::vector<std::pair<QLineEdit*, QString Form::*>> editCopies_;
  std::vector<std::pair<QPlainTextEdit*, QString Form::*>> memoCopies_;
  std::vector<std::pair<QComboBox*, store::ListField Form::*>> listCopies_;
  QHash<QString, QLineEdit*> edits_;
  QHash<QString, QComboBox*> lists_;
  QHash<QString, QPlainTextEdit*> memos_;
  QCheckBox* zyoseki_ = nullptr;
  QLineEdit* Eznum_ = nullptr;
  QLineEdit* Ejan_ = nullptr;
};

}  // namespace lx::registrationwindow
