/*
 * Builds, splits and edits the tagged text of basic and holding records. On the way in, a value is
 * cleaned so that it cannot open a field of its own, appended by RecordTextBuilder behind its mark
 * and tag, and closed by Finish. On the way out, SplitRecordFields cuts the text at the marks and
 * RecordItems::Parse turns the pieces into named items, with rules that depend on the record kind.
 * The state code is read and set directly in the text, without splitting it.
 */
#include "store/collection/RecordText.h"

#include "store/collection/CollectionLayout.h"
#include "store/collection/TextUnits.h"

namespace lx::store {
namespace {

const QString kFieldMark = QStringLiteral(",$");
constexpr char16_t kFullSpace = u'\u3000';

QString WithoutZeros(const QString& v) {
  if (!v.contains(QChar(u'\0'))) return v;
  QString out = v;
  out.remove(QChar(u'\0'));
  return out;
}

// The highest index digit of a family tag, 0 for a tag that is no family.
int FamilySize(QChar tag, RecordKind kind) {
  switch (tag.unicode()) {
    case u'A':
    case u'a': return 4;
    case u'T': return kind == RecordKind::Holding ? 0 : 2;
    case u't': return 2;
    default: return 0;
  }
}

}  // namespace

const QStringList kBasicFieldOrder = {
    "v", "U", "T1", "T2", "t1", "t2", "S", "s", "h", "A1", "A2", "A3", "A4", "a1", "a2", "a3", "a4", "J", "K", "k",
    "H", "P", "V", "p", "g", "z", "i", "j", "m", "n", "b", "C", "L", "Q", "D", "N", "I", "W", "x", "$"};
const QStringList kHoldingFieldOrder = {"v", "U", "q", "b", "M", "w", "E", "c", "d", "Y", "u", "y", "X", "e", "B", "Z",
                                        "F", "G", "f", "o", "R", "r", "O", "i", "L", "Q", "C", "p", "T", "z", "g", "$"};

int RecordTextCapacity(RecordKind kind) {
  return kind == RecordKind::Basic ? kBsyosiTextCapacity : kLsyosiTextCapacity;
}

// The size counts UTF-16 units, so a character outside the BMP takes two. A text of exactly the
// capacity still fits.
bool RecordTextFits(RecordKind kind, const QString& text) {
  return text.size() <= RecordTextCapacity(kind) && !text.contains(QChar(u'\0'));
}

QString CleanTextValue(const QString& value) {
  QString v = WithoutZeros(value);
  v.replace(QStringLiteral(" ; "), QStringLiteral("；"));
  v.replace(QStringLiteral(", "), QStringLiteral("；"));
  v.replace(QLatin1Char(','), QChar(u'，'));
  v.replace(QLatin1Char(' '), QChar(kFullSpace));
  return v;
}

QString CleanCodeValue(const QString& value) {
  QString v = WithoutZeros(value);
  v.remove(QLatin1Char(','));
  v.remove(QLatin1Char(' '));
  return v;
}

// Zero units go first, since removing one from between "," and "$" could otherwise form a new
// field mark after the replacement. A lone comma stays, so "1,図書費" is kept as it is.
QString CleanListItem(const QString& value) {
  QString v = WithoutZeros(value);
  v.replace(kFieldMark, QStringLiteral("，$"));
  return v;
}

void RecordTextBuilder::Append(QStringView tag, const QString& cleaned) {
  // Tested after cleaning, so a code value of only commas and spaces writes no field at all.
  if (cleaned.isEmpty()) return;
  text_ += kFieldMark;
  text_ += tag;
  text_ += cleaned;
}

void RecordTextBuilder::AddCleaned(QStringView tag, const QString& cleaned) {
  text_ += kFieldMark;
  text_ += tag;
  text_ += cleaned;
}

void RecordTextBuilder::AddNumber(int materialNumber) { Append(u"v", QString::number(materialNumber)); }

void RecordTextBuilder::AddState(int stateCode) {
  if (stateCode < 0 || stateCode > 9) return;
  Append(u"U", QString::number(stateCode));
}

void RecordTextBuilder::AddText(QStringView tag, const QString& value) { Append(tag, CleanTextValue(value)); }
void RecordTextBuilder::AddCode(QStringView tag, const QString& value) { Append(tag, CleanCodeValue(value)); }
void RecordTextBuilder::AddItem(QStringView tag, const QString& value) { Append(tag, CleanListItem(value)); }

// Works on a copy, so the builder can be added to and finished again. The space replacement
// matters for values from AddItem and AddCleaned, which can still hold half-width spaces; it swaps
// unit for unit and keeps the length.
QString RecordTextBuilder::Finish() const {
  QString out = text_ + QStringLiteral(",$$");
  out.replace(QLatin1Char(' '), QChar(kFullSpace));
  return out;
}

// Each field ends where the next mark begins. In ",$v5,$U1,$$" the marks stand at 0, 4 and 8: the
// first two give v with "5" and U with "1", and the last has no mark after it, which ends the
// loop.
QList<RecordField> SplitRecordFields(const QString& text) {
  QList<RecordField> out;
  qsizetype at = text.indexOf(kFieldMark);
  while (at >= 0) {
    const qsizetype tagPos = at + 2;
    if (tagPos >= text.size()) break;
    const qsizetype next = text.indexOf(kFieldMark, tagPos);
    if (next < 0) break;  // an unclosed field is not taken
    // A "$" tag is passed over without stopping, so closed fields behind an early terminator are
    // still taken.
    if (text[tagPos] != QLatin1Char('$')) {
      // With two marks in a row (",$,$") the next one begins at the tag position itself. Without
      // qMin the length would be -1, which mid() takes as the whole rest of the text.
      const qsizetype valuePos = qMin(tagPos + 1, next);
      out.append({text[tagPos], text.mid(valuePos, next - valuePos)});
    }
    at = next;
  }
  return out;
}

namespace {

// Item names made once: the single letters and the numbered family items.
struct ItemNames {
  QString letter[128];
  QString numbered[128][5];
  ItemNames() {
    for (int c = 0x21; c < 128; ++c) {
      letter[c] = QString(QChar(c));
      for (int i = 1; i <= 4; ++i) numbered[c][i] = letter[c] + QChar(u'0' + i);
    }
  }
};
// Built on the first call and shared afterwards; the language makes this initialization safe
// between threads.
const ItemNames& Names() {
  static const ItemNames names;
  return names;
}

}  // namespace

RecordItems RecordItems::Parse(const QString& text, RecordKind kind) {
  RecordItems r;
  const ItemNames& names = Names();
  r.items_.reserve(48);
  for (const RecordField& f : SplitRecordFields(text)) {
    const char16_t t = f.tag.unicode();
    if (t <= 0x20 || t >= 128) continue;  // a tag is one ASCII letter
    const QString& letter = names.letter[t];
    const int family = FamilySize(f.tag, kind);
    if (family > 0) {
      // An empty value gives a null character, which fails the digit test, so the field is treated
      // as unnumbered.
      const QChar d = f.value.isEmpty() ? QChar() : f.value[0];
      if (d >= QLatin1Char('1') && d.unicode() <= u'0' + family) {
        r.items_.insert(names.numbered[t][d.unicode() - u'0'], f.value.mid(1));
        continue;
      }
      // An item stored empty still counts as free. In a basic record the T value "3びき" comes here
      // because 3 is above the family size of 2, and fills T1 or T2 with its digit kept.
      for (int i = 1; i <= family; ++i) {
        const QString& item = names.numbered[t][i];
        const auto it = r.items_.constFind(item);
        if (it == r.items_.cend() || it->isEmpty()) {
          r.items_.insert(item, f.value);
          break;
        }
      }
      continue;
    }
    if ((t == u'K' || t == u'k') && r.items_.contains(letter)) {
      r.items_[letter] += QStringLiteral("／") + f.value;
      continue;
    }
    // The first b stays under its letter and the second goes to "b2"; a third would replace the
    // second.
    if (t == u'b' && kind == RecordKind::Basic && r.items_.contains(letter)) {
      r.items_.insert(QStringLiteral("b2"), f.value);
      continue;
    }
    r.items_.insert(letter, t == u'U' ? f.value.left(1) : f.value);
  }
  // Taken from the raw text, where the first U counts, while the item "U" holds the last one:
  // ",$U1,$U9,$$" gives state code 1 and item "9".
  r.stateCode_ = RecordStateCode(text);
  return r;
}

// A text that ends right after ",$U" has no unit to look at and gives -1, as does a unit that is
// no digit.
int RecordStateCode(const QString& text) {
  const qsizetype at = text.indexOf(QStringLiteral(",$U"));
  if (at < 0 || at + 3 >= text.size()) return -1;
  const QChar d = text[at + 3];
  return d >= QLatin1Char('0') && d <= QLatin1Char('9') ? d.unicode() - u'0' : -1;
}

int SetRecordStateCode(QString& text, int code, RecordKind kind) {
  if (code < 0 || code > 9) return -1;
  const QChar digit(u'0' + code);
  const qsizetype at = text.indexOf(QStringLiteral(",$U"));
  if (at >= 0 && at + 3 < text.size()) {
    // Swaps one unit for another, so the length stays the same and no capacity check is needed.
    text[at + 3] = digit;
    return 0;
  }
  const qsizetype first = text.indexOf(kFieldMark);
  if (first < 0) return -1;
  if (text.size() + 3 > RecordTextCapacity(kind)) return kRecordTextRefused;
  text.insert(first, QStringLiteral(",$U") + digit);
  return 0;
}

// Cuts in front of the first mark, which drops the place stamp, and takes off one CR LF at the
// very end. Breaks inside the notes stay, as they lie before the terminator.
QString RecordBody(const QString& recordUnits) {
  const qsizetype first = recordUnits.indexOf(kFieldMark);
  if (first < 0) return {};
  QString body = recordUnits.mid(first);
  if (body.endsWith(QStringLiteral("\r\n"))) body.chop(2);
  return body;
}

int ListItemCode(const QString& value) { return LeadingInt(value); }

}  // namespace lx::store
