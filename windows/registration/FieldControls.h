#pragma once
// The record pages of a registration window: its line edits, code lists and memos, each named after the
// form field it shows, and the copying between them and the plain form (store/registration/RegistrationForm.h).
// Each window keeps its own tables of fields with its own captions; the controls are made and copied here.
#include <QHash>
#include <QString>

#include <initializer_list>
#include <span>
#include <vector>

#include "store/registration/RegistrationForm.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace lx::registrationwindow {

using Form = store::RegistrationForm;

// A line edit or memo of a page: its control name, its caption, the form field it shows.
struct TextField {
  const char* name;
  const char* caption;
  QString Form::*member;
};
// A code list of a page.
struct ListFieldInfo {
  const char* name;
  const char* caption;
  store::ListField Form::*member;
};

// The fields both registration windows caption alike: the head of the page "基本書誌" (title to price) and the
// second title, further authors, original title, subject and related fields of "詳細基本書誌". Each window
// adds its own fields after them.
extern const std::span<const TextField> kSharedBasicFields;
extern const std::span<const TextField> kSharedBasicDetailFields;

// A memo's text as the form keeps it (CR LF line ends, whatever the memo gave) and as the memo shows it.
QString ToCrlf(QString plain);
QString FromCrlf(QString crlf);

class FieldControls {
 public:
  // The tables the copying goes through: the line edits, the memos and the code lists of every page.
  FieldControls(std::initializer_list<std::span<const TextField>> texts, std::span<const TextField> memos,
                std::initializer_list<std::span<const ListFieldInfo>> lists);

  // A line edit, code list (editable, typed text not inserted) or memo on `page`, in a row of `layout`.
  QLineEdit* AddEdit(QWidget* page, QFormLayout* layout, const QString& name, const QString& caption);
  QComboBox* AddList(QWidget* page, QFormLayout* layout, const QString& name, const QString& caption);
  QPlainTextEdit* AddMemo(QWidget* page, QFormLayout* layout, const QString& name, const QString& caption);
  QLineEdit* AddEdit(QWidget* page, QFormLayout* layout, const TextField& f);
  QComboBox* AddList(QWidget* page, QFormLayout* layout, const ListFieldInfo& l);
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

  // The tables' controls into the form: texts as typed, memos with CR LF, a list's text with its item index
  // only when the list shows that item's text (typed text leaves it at -1).
  void ToForm(Form& f) const;
  // The form into the tables' controls, without firing their signals (a list's items are replaced only when
  // they changed), and into the record previews (Mbsyosi, Mlsyosi) and the withdrawn mark where they are.
  void ToControls(const Form& f) const;

 private:
  std::vector<std::span<const TextField>> texts_;
  std::span<const TextField> memoFields_;
  std::vector<std::span<const ListFieldInfo>> listFields_;
  QHash<QString, QLineEdit*> edits_;
  QHash<QString, QComboBox*> lists_;
  QHash<QString, QPlainTextEdit*> memos_;
  QCheckBox* zyoseki_ = nullptr;
  QLineEdit* Eznum_ = nullptr;
  QLineEdit* Ejan_ = nullptr;
};

}  // namespace lx::registrationwindow
