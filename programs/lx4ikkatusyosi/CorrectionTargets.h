#pragma once
// The target list of the batch correction: the material numbers a run from the main window corrects and a
// backup copies. Entries are texts kept sorted (six digits with leading zeros, "000123", when typed or handed
// over; a number-list file's field as it stands), each ticked or not, and after a run marked "+" (corrected)
// or "-" (failed) in front. The window's check list only draws this list.
//
// The list holds at most 32767 entries and numbers 1..999999; an add that would pass either limit is refused
// whole, with a message, instead of being cut short unnoticed.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace lx::ikkatu {

inline constexpr int kMaxTargets = 32767;
inline const QString kHumeiSyosiHandoffPath = QStringLiteral("C:\\LX4TMP\\humeisyosi.txt");
// "修正対象資料の上限（32767件）を超えるため、追加できません！"
extern const QString kTargetLimitMessage;

// The number value of a text: its leading decimal digits after optional blanks and a sign, 0 when none.
int NumberValue(const QString& text);
// n as six digits with leading zeros.
QString SixDigits(int n);

struct TargetEntry {
  QString text;
  bool ticked = false;
};

class CorrectionTargets {
 public:
  const QList<TargetEntry>& entries() const { return entries_; }
  int size() const { return static_cast<int>(entries_.size()); }
  int tickedCount() const;
  // The entry's text without its processed mark.
  static QString Unmarked(const QString& text);
  // IsInTargetList: an entry has that number value.
  bool Contains(int number) const { return counts_.value(number) > 0; }

  // Enter in the start-number field: n mod 1000000 added ticked when above 0 and not listed. Returns the
  // six-digit text added or found ("" for 0), or sets `message` when the list is full.
  QString AddNumber(int typed, QString* message = nullptr);
  // The range add: every unlisted number from start to end (either order) added ticked. False with `message`
  // when it would pass the list's limit (nothing is added then).
  bool AddRange(int start, int end, QString* message = nullptr);
  // A number-list file's lines: the first comma field of every line whose number value is above 0, added
  // unticked as it stands. -1 missing file, -2 no lines, -3 the list would pass its limit, else the count.
  int AddNumberListLines(const QStringList& lines, QString* message = nullptr);
  // The hand-off file: six-digit forms of the first fields, each once, all ticked. -1 when missing.
  int LoadCorrectionTargets(const QString& path, QString* message = nullptr);

  void SetTicked(int i, bool on) { entries_[i].ticked = on; }
  // After a tick by the user: processed entries cannot be ticked by hand.
  void ClickCheck();
  void SelectAll();     // 全て選択
  void CancelAll();     // 全て解除: marks removed, all unticked
  void DeleteTicked();  // 選択した番号を一覧から除外
  // The processed mark: '+' or '-' in front of the unmarked text.
  void Mark(int i, QChar mark);

 private:
  void Append(const QString& text, bool ticked);
  void Sort();
  QList<TargetEntry> entries_;
  QHash<int, int> counts_;  // number value -> entries with it
};

}  // namespace lx::ikkatu
