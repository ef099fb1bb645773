#pragma once
// Record text: the body of every basic (BsyosiRecord) and holding (LsyosiRecord) record.
//
//   ,$v123,$U1,$T1はらぺこあおむし,$A1エリック・カール,$b933,$$
//
// A field is ",$" (U+002C U+0024), a tag and a value running up to the next ",$". The tag is one ASCII
// letter, case-sensitive (S series, s series reading). The families A/a (authors 1-4 and readings) and
// T/t (titles 1-2 and readings) may carry an index digit right after the letter ("T1"); the state tag U is
// always followed by one digit and no value. Every text ends with the field ",$$"; a field is read only when
// another ",$" follows it, so a text without the terminator loses its last field. The place stamp and
// anything before the first ",$" belong to no field, everything after the last ",$" (the CR LF) is ignored.
//
// Capacity: a basic text holds at most 2035 units, a holding text 499 (see CollectionLayout.h); the record
// writers refuse a longer text, nothing is ever cut.
//
// Values never hold ",$". Typed values are cleaned before they enter a text:
//   text mode  " ; " and ", " become "；", any other "," becomes "，", a half-width space becomes "　"
//   code mode  every "," and every half-width space is removed
//   list items (code-table lines such as "0:書店未設定") are stored as shown; only a ",$" in them becomes
//              "，$", so that no item can add a field
// Zero units are dropped from every value (a zero unit ends the text on reading). After the last field every
// half-width space left in the whole text becomes "　". The notes D, N, I, W, x keep their CR LF breaks.
//
// State codes of U: 0 present again, 1 withdrawn (除籍), 2 missing (不明), 4 counted as discarded, 9 discarded.
// A reader looks for ",$U" anywhere in the text and takes the unit after it as the code.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace lx::store {

enum class RecordKind { Basic, Holding };

int RecordTextCapacity(RecordKind kind);  // 2035 or 499
bool RecordTextFits(RecordKind kind, const QString& text);

// Result of the record writers for a text that does not fit its record (over capacity or holding a zero
// unit); the file is left untouched.
inline constexpr int kRecordTextRefused = -5;

// The field orders the registration program writes ("U" only when set, "$" the terminator).
extern const QStringList kBasicFieldOrder;
extern const QStringList kHoldingFieldOrder;

// ---- value cleaning ------------------------------------------------------------------------------------
QString CleanTextValue(const QString& value);
QString CleanCodeValue(const QString& value);
QString CleanListItem(const QString& value);
// The code of a list-item value: "1:図書費" (as registration writes it), "1" or "1,図書費" of older records
// are all code 1, the value's leading decimal number; 0 when it starts with none. Every reader of such a
// value (the expense item Y, material kind q, acceptance kind y, bookshop M, separate shelving B) takes it so.
int ListItemCode(const QString& value);

// ---- writing -------------------------------------------------------------------------------------------
// Builds a text field by field in the caller's order; empty values are not written.
//   RecordTextBuilder b(RecordKind::Basic);
//   b.AddNumber(123); b.AddState(1); b.AddText(u"T1", title); b.AddCode(u"p", year); ...
//   QString text = b.Finish();   // ",$v123,$U1,$T1…,$$"
class RecordTextBuilder {
 public:
  explicit RecordTextBuilder(RecordKind kind) : kind_(kind) {}
  // ",$v" and the material number in decimal (the first field).
  void AddNumber(int materialNumber);
  // ",$U" and the state digit (0-9); nothing for other values.
  void AddState(int stateCode);
  void AddText(QStringView tag, const QString& value);  // cleaned in text mode
  void AddCode(QStringView tag, const QString& value);  // cleaned in code mode
  void AddItem(QStringView tag, const QString& value);  // a list item
  // A value already cleaned, written also when it is empty: a typed value that cleaned to nothing is
  // stored as an empty field, where the three above write none.
  void AddCleaned(QStringView tag, const QString& cleaned);
  // The whole text with ",$$" and the half-width spaces turned full-width. Never cut: check it with
  // RecordTextFits (the writers refuse a text that does not fit).
  QString Finish() const;
  RecordKind kind() const { return kind_; }

 private:
  void Append(QStringView tag, const QString& cleaned);
  RecordKind kind_;
  QString text_;
};

// ---- reading -------------------------------------------------------------------------------------------
struct RecordField {
  QChar tag;      // the tag letter
  QString value;  // the value as stored (an index or state digit included)
};
// The complete fields of a text in order (the terminator not included).
QList<RecordField> SplitRecordFields(const QString& text);

// The items of a text, by item name: "v", "T1", "T2", "t1", "t2", "A1".."A4", "a1".."a4", "U" (the state
// digit), the single-letter tags, and "b2" for a second classification in a basic record.
// Unnumbered family fields fill the first empty item of their family in index order and are dropped when all
// are filled; a value beginning with a family index digit is that numbered item. In a holding record "T" is
// the plain title copy (no index digit), so a title beginning with a digit is read whole. Repeated K and k
// are joined with "／"; for any other tag a later field replaces an earlier one.
class RecordItems {
 public:
  static RecordItems Parse(const QString& text, RecordKind kind);
  QString value(const QString& item) const { return items_.value(item); }
  bool contains(const QString& item) const { return items_.contains(item); }
  // The state code of the text (RecordStateCode), -1 when none.
  int stateCode() const { return stateCode_; }
  const QHash<QString, QString>& items() const { return items_; }

 private:
  QHash<QString, QString> items_;
  int stateCode_ = -1;
};

// The digit after the first ",$U" anywhere in the text, -1 when there is none (or it is no digit).
int RecordStateCode(const QString& text);
// Sets the digit of the first existing U field, or puts ",$U<code>" in front of the first field (a text
// without fields is left alone and gives -1). Returns 0, or kRecordTextRefused when the text would no longer
// fit its record (the text is then unchanged).
int SetRecordStateCode(QString& text, int code, RecordKind kind);

// The record text inside the units of a record (as the record readers return them): without the place
// stamp and without the CR LF after the terminator; empty for a blank record (no ",$").
QString RecordBody(const QString& recordUnits);

}  // namespace lx::store
