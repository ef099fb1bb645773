/*
 * Builds the basic and holding record texts of one import line. Builder walks the cells once, by
 * their own tags or through the column map, and looks each value up in kItems, whose row gives the
 * target texts, the cleaning and the special treatment in Apply. With the per-library panel in
 * use, per-library values are held back and written by the completion steps. Fields that depend on
 * several cells, such as recalculated prices, come last. A refusal sets a flag and the pass goes
 * on, so a refused line can carry partial texts.
 */
#include "importing/ImportRecordBuilder.h"

#include <climits>
#include <cmath>

#include "importing/ImportText.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/RecordText.h"

namespace lx::importing {
namespace {

enum Clean { kText, kCode, kItem };

// What Apply does with an item beyond appending its fields; kPlain items are just appended.
enum Special {
  kPlain,
  kNumber,
  kTitle1,
  kTitle2,
  kPagesSize,   // holding only when tagged
  kIsbn,
  kZenkoku,
  kNdlId,
  kBunrui1,
  kListPrice,
  kPurchase,
  kAccept,
  kKobetu,      // per-library (index into kKobetuTags in kobetu)
  kBunrui2,     // mapped: holding ",$b" at once; tagged: kept for the classification step
};

// A null basic or holding tag keeps the item out of that text. kobetu is set for the kKobetu rows
// alone and indexes value_, source_ and kKobetuTags, whose order differs from this table's.
struct ItemRow {
  const char16_t* tag;    // tag of a tagged cell ("T1", or one letter)
  const char16_t* basic;  // field tag in the basic text, or nullptr
  const char16_t* holding;
  Special special;
  Clean clean;
  int kobetu = -1;
};

// clang-format off
const ItemRow kItems[58] = {
  {u"v",  u"v",  u"v",  kNumber,   kCode},
  {u"T1", u"T1", u"T",  kTitle1,   kText},
  {u"t1", u"t1", nullptr, kPlain,  kText},
  {u"T2", u"T2", nullptr, kTitle2, kText},
  {u"t2", u"t2", nullptr, kPlain,  kText},
  {u"S",  u"S",  nullptr, kPlain,  kText},
  {u"s",  u"s",  nullptr, kPlain,  kText},
  {u"J",  u"J",  nullptr, kPlain,  kText},
  {u"A1", u"A1", nullptr, kPlain,  kText},
  {u"a1", u"a1", nullptr, kPlain,  kText},
  {u"A2", u"A2", nullptr, kPlain,  kText},
  {u"a2", u"a2", nullptr, kPlain,  kText},
  {u"A3", u"A3", nullptr, kPlain,  kText},
  {u"a3", u"a3", nullptr, kPlain,  kText},
  {u"A4", u"A4", nullptr, kPlain,  kText},
  {u"a4", u"a4", nullptr, kPlain,  kText},
  {u"h",  u"h",  nullptr, kPlain,  kText},
  {u"K",  u"K",  nullptr, kPlain,  kText},
  {u"k",  u"k",  nullptr, kPlain,  kText},
  {u"P",  u"P",  nullptr, kPlain,  kText},
  {u"V",  u"V",  nullptr, kPlain,  kText},
  {u"p",  u"p",  u"p",  kPlain,    kText},
  {u"g",  u"g",  u"g",  kPagesSize, kText},
  {u"z",  u"z",  u"z",  kPagesSize, kText},
  {u"H",  u"H",  nullptr, kPlain,  kText},
  {u"i",  u"i",  u"i",  kIsbn,     kCode},
  {u"L",  u"L",  u"L",  kZenkoku,  kCode},
  {u"Q",  u"Q",  u"Q",  kNdlId,    kCode},
  {u"b1", nullptr, nullptr, kBunrui1, kCode},
  {u"C",  u"C",  u"C",  kListPrice, kCode},
  {u"c",  nullptr, u"c", kPurchase, kCode},
  {u"d",  nullptr, u"d", kAccept,   kCode},
  {u"M",  nullptr, u"M", kKobetu,   kItem, 0},
  {u"w",  nullptr, u"w", kKobetu,   kCode, 11},
  {u"X",  nullptr, u"X", kKobetu,   kItem, 12},
  {u"E",  nullptr, u"E", kKobetu,   kCode, 13},
  {u"e",  nullptr, u"e", kKobetu,   kItem, 14},
  {u"Y",  nullptr, u"Y", kKobetu,   kItem, 1},
  {u"u",  nullptr, u"u", kKobetu,   kCode, 7},
  {u"y",  nullptr, u"y", kKobetu,   kItem, 2},
  {u"q",  nullptr, u"q", kKobetu,   kItem, 3},
  {u"F",  nullptr, u"F", kKobetu,   kItem, 4},
  {u"B",  nullptr, u"B", kKobetu,   kItem, 5},
  {u"Z",  nullptr, u"Z", kKobetu,   kItem, 6},
  {u"f",  nullptr, u"f", kPlain,    kText},
  {u"b2", nullptr, u"b", kBunrui2,  kCode},
  {u"G",  nullptr, u"G", kKobetu,   kText, 8},
  {u"o",  nullptr, u"o", kKobetu,   kItem, 10},
  {u"R",  nullptr, u"R", kPlain,    kCode},
  {u"r",  nullptr, u"r", kPlain,    kCode},
  {u"I",  u"I",  nullptr, kPlain,  kText},
  {u"N",  u"N",  nullptr, kPlain,  kText},
  {u"W",  u"W",  nullptr, kPlain,  kText},
  {u"D",  u"D",  nullptr, kPlain,  kText},
  {u"O",  nullptr, u"O", kKobetu,   kText, 9},
  {u"x",  u"x",  nullptr, kPlain,  kText},
  {u"m",  u"m",  nullptr, kPlain,  kText},
  {u"n",  u"n",  nullptr, kPlain,  kText},
};
// clang-format on

// The item kinds of the per-library values as the holding text takes them.
const Clean kKobetuClean[kKobetuItemCount] = {kItem, kItem, kItem, kItem, kItem, kItem, kItem, kCode,
                                              kText, kText, kItem, kCode, kItem, kCode, kItem};

QString Cleaned(const QString& value, Clean clean) {
  switch (clean) {
    case kText: return store::CleanTextValue(value);
    case kCode: return store::CleanCodeValue(value);
    case kItem: return store::CleanListItem(value);
  }
  return value;
}

// Emptiness is tested after the cleaning, so a code made of nothing but commas leaves no bare tag
// behind. A code "12,34" under tag Q becomes ",$Q1234".
void AppendField(QString& text, QStringView tag, const QString& value, Clean clean) {
  const QString v = Cleaned(value, clean);
  if (v.isEmpty()) return;
  text += QStringLiteral(",$");
  text += tag;
  text += v;
}

// Looks at the first four units alone: "2024/04/01" gives 2024 and fits, while a date of 1950 or
// 2050 does not.
bool AcceptanceYearFits(const QString& v) {
  const int year = ImportLeadingInt(v.left(4));
  return year >= 1951 && year <= 2049;
}

// The row of the item table a tagged cell names, -1 for none.
int TaggedRow(QChar letter, QChar second) {
  // Numbered tags are computed from their table positions, so moving rows of kItems breaks them:
  // "A3" gives 8 + 2 * 2 = 12, "t2" gives 2 + 2 = 4. digit means something only where d12 or d14
  // holds.
  const char16_t l = letter.unicode();
  const bool d12 = second == QLatin1Char('1') || second == QLatin1Char('2');
  const bool d14 = second >= QLatin1Char('1') && second <= QLatin1Char('4');
  const int digit = second.unicode() - u'0';
  switch (l) {
    case u'A': return d14 ? 8 + (digit - 1) * 2 : -1;
    case u'a': return d14 ? 9 + (digit - 1) * 2 : -1;
    case u'T': return d12 ? 1 + (digit - 1) * 2 : -1;
    case u't': return d12 ? 2 + (digit - 1) * 2 : -1;
    case u'b': return d12 ? (digit == 1 ? 28 : 45) : -1;
    default: break;
  }
  // For a one-letter tag the second unit of the cell is a separator and is not checked. Rows with
  // two-letter tags are passed over here.
  for (int k = 0; k < 58; ++k) {
    const ItemRow& r = kItems[k];
    if (r.tag[0] == l && r.tag[1] == 0) return k;
  }
  return -1;
}

// Gives the position in completion order, not the row of kItems: "w" is 11 here and row 33 there.
int KobetuIndexOfLetter(QChar letter) {
  for (int i = 0; i < kKobetuItemCount; ++i)
    if (kKobetuTags[i] == letter.unicode()) return i;
  return -1;
}

// Works on one line and is used once: the state below is not reset between runs. Settings and
// result are held by reference and must outlive it.
class Builder {
 public:
  Builder(const ImportBuildSettings& s, ImportBuiltLine& out) : s_(s), out_(out) {}

  // The order matters: the line's stored values are written before the panel may fill gaps, and
  // the prices wait for both because a rate or formula may come from either.
  void Run(const QStringList& cells) {
    // k counts cells in the tagged reading and items in the mapped one, so a tagged line is read
    // up to its 60th cell.
    for (int k = 0; k < kImportItemCount; ++k) s_.tagged ? TaggedPass(cells, k) : MappedPass(cells, k);
    FirstCompletion();
    if (s_.panelFallback) SecondCompletion();
    Classification();
    if (s_.recalcPrices &&
        !FixPriceTags(out_.listPrice, value_[11], value_[12], value_[13], value_[14], price_, out_.holdingText))
      out_.refused = true;
  }

 private:
  void TaggedPass(const QStringList& cells, int k) {
    if (k >= cells.size() || cells[k].isEmpty()) return;
    const QString cell = RemoveWideBlanks(cells[k]);
    // Two units of tag and separator and at least one of value; "v;" alone is skipped.
    if (cell.size() < 3) return;
    const QString value = cell.mid(2);
    // Caught before the table lookup, so that the value is held for the completion and not written
    // at once.
    if (s_.kobetuPanel) {
      const int ki = KobetuIndexOfLetter(cell[0]);
      if (ki >= 0) {
        Store(ki, value);
        return;
      }
    }
    const int row = TaggedRow(cell[0], cell[1]);
    if (row >= 0) Apply(row, value);
  }

  void MappedPass(const QStringList& cells, int k) {
    const int c = s_.columnMap[k];
    if (c < 0 || c >= cells.size() || cells[c].isEmpty()) return;
    const QString value = RemoveWideBlanks(cells[c]);
    // The map has 60 slots but kItems 58 rows, so the last two must stop here, before the table is
    // indexed.
    if (value.isEmpty() || k >= 58) return;
    if (s_.kobetuPanel && kItems[k].special == kKobetu) {
      Store(kItems[k].kobetu, value);
      return;
    }
    Apply(k, value);
  }

  void Apply(int k, const QString& value) {
    const ItemRow& r = kItems[k];
    // Checked on the text before cleaning: "1,200" refuses the line although the cleaning would
    // have dropped its comma.
    if ((r.special == kListPrice || r.special == kPurchase || r.special == kAccept) && !PriceTextFits(value)) {
      out_.refused = true;
      return;
    }
    const auto both = [&](const QString& v) {
      if (r.basic) AppendField(out_.basicText, r.basic, v, r.clean);
      if (r.holding) AppendField(out_.holdingText, r.holding, v, r.clean);
    };
    switch (r.special) {
      case kPlain: both(value); return;
      case kNumber: {
        // One number field per record: every reader of the record takes its first.
        if (numberSeen_) {
          out_.refused = true;
          return;
        }
        numberSeen_ = true;
        // Added in 64 bits, since a large number in the file plus the offset can pass the int
        // range.
        const qint64 n = qint64(ImportLeadingInt(value)) + s_.numberOffset;
        if (n < 1 || n > store::kMaxMaterialNumber) {
          out_.refused = true;
          out_.materialNumber = n >= INT_MIN && n <= INT_MAX ? static_cast<int>(n) : 0;  // shown in the log
          return;
        }
        out_.materialNumber = static_cast<int>(n);
        // The record carries the number after the offset, not the text of the cell: 123 with an
        // offset of 1000 is written as 1123.
        both(QString::number(out_.materialNumber));
        return;
      }
      // The title read last decides the flag. The import run treats 0 as a line without a title.
      case kTitle1: out_.titleFlag = 1; both(value); return;
      case kTitle2: out_.titleFlag = 2; both(value); return;
      case kPagesSize:
        AppendField(out_.basicText, r.basic, value, r.clean);
        if (s_.tagged) AppendField(out_.holdingText, r.holding, value, r.clean);
        return;
      case kIsbn:
        if (ImportLeadingInt(value) == 0) {
          out_.isbn.clear();
          return;
        }
        out_.isbn = value;
        both(value);
        return;
      case kZenkoku: out_.zenkokuNo = value; both(value); return;
      case kNdlId: out_.ndlId = value; both(value); return;
      // Only kept here; Classification writes it once the whole line is read.
      case kBunrui1: out_.bunrui1 = value; return;
      case kListPrice: out_.listPrice = ImportLeadingInt(value); both(value); return;
      case kPurchase:
        // Held for FixPriceTags, which appends the field itself; writing it here too would give
        // the record two purchase prices.
        if (s_.recalcPrices) {
          price_.purchaseText = value;
          return;
        }
        both(value);
        price_.purchaseWritten = true;
        return;
      case kAccept:
        if (s_.recalcPrices) {
          price_.acceptText = value;
          return;
        }
        both(value);
        price_.acceptWritten = true;
        return;
      case kKobetu: {
        const int ki = r.kobetu;
        // A date outside the years is dropped without refusing the line. source_ stays 0, so the
        // panel's date can still take its place.
        if (kKobetuTags[ki] == u'u' && !AcceptanceYearFits(value)) return;
        if (RateRefused(ki, value)) return;
        both(value);
        // Keeps both completion steps from writing this tag a second time.
        source_[ki] = 1;
        // From index 11 on stand the discount and tax rates and formulas, which FixPriceTags reads
        // after the loop.
        if (ki >= 11) value_[ki] = value;
        return;
      }
      case kBunrui2:
        if (s_.tagged) out_.bunrui2 = value;
        else both(value);
        return;
    }
  }

  // A rate outside 0..100 refuses the line, whether or not the prices are recalculated from it.
  bool RateRefused(int ki, const QString& v) {
    if ((kKobetuTags[ki] != u'w' && kKobetuTags[ki] != u'E') || RateTextFits(v)) return false;
    out_.refused = true;
    return true;
  }

  // The per-library step: the value is stored, written later.
  void Store(int ki, const QString& v) {
    if (RateRefused(ki, v)) return;
    // The first seven indexes are the coded items, whose table kinds count from 1. An empty answer
    // leaves the item open to the panel fallback.
    if (ki <= 6) value_[ki] = ChooseKobetuForLine(s_.panel, ki + 1, v);
    else if (kKobetuTags[ki] == u'u') {
      if (AcceptanceYearFits(v)) value_[ki] = v;
    } else value_[ki] = v;
  }

  // Writes what Store kept, in the order of kKobetuTags whatever the order of the cells. Values
  // Apply wrote already have a source and are passed over.
  void FirstCompletion() {
    for (int i = 0; i < kKobetuItemCount; ++i) {
      if (source_[i] != 0 || value_[i].isEmpty()) continue;
      AppendField(out_.holdingText, QStringView(&kKobetuTags[i], 1), value_[i], kKobetuClean[i]);
      source_[i] = 2;
    }
  }

  // Fills the items still without a source from the panel's fields. An item whose stored value was
  // empty counts as missing too.
  void SecondCompletion() {
    for (int i = 0; i < kKobetuItemCount; ++i) {
      if (source_[i] != 0) continue;
      const QString& text = s_.panel.fields[i];
      if (text.isEmpty() || RateRefused(i, text)) continue;
      AppendField(out_.holdingText, QStringView(&kKobetuTags[i], 1), text, kKobetuClean[i]);
      // The panel's rates and formulas must reach value_ as well, or the prices would be computed
      // without them.
      if (i >= 11) value_[i] = text;
    }
  }

  // A tagged line with one classification number gets it in both texts, whichever of b1 and b2 it
  // was; with both, b1 goes to the basic text and b2 to the holding text. In a mapped reading
  // bunrui2 is empty here, so just the basic field is written.
  void Classification() {
    if (out_.bunrui1.isEmpty() && !out_.bunrui2.isEmpty()) out_.bunrui1 = out_.bunrui2;
    const bool basic = !out_.bunrui1.isEmpty();
    if (basic) AppendField(out_.basicText, u"b", out_.bunrui1, kCode);
    const bool holding = !out_.bunrui2.isEmpty();
    if (holding) AppendField(out_.holdingText, u"b", out_.bunrui2, kCode);
    if (s_.tagged && basic && !holding) AppendField(out_.holdingText, u"b", out_.bunrui1, kCode);
  }

  const ImportBuildSettings& s_;
  ImportBuiltLine& out_;
  std::array<QString, kKobetuItemCount> value_;
  // 0 not written, 1 written by Apply, 2 written by FirstCompletion.
  std::array<int, kKobetuItemCount> source_{};
  PriceRecalcState price_;
  bool numberSeen_ = false;
};

}  // namespace

// The caller must look at refused before using the texts or the number.
ImportBuiltLine BuildImportSyosiTexts(const QStringList& cells, const ImportBuildSettings& settings) {
  ImportBuiltLine out;
  Builder(settings, out).Run(cells);
  return out;
}

QString ChooseKobetuForLine(const ImportKobetuPanel& panel, int kind, const QString& value) {
  // The bounds on kind also guard the index into the seven lists below.
  if (kind < 1 || kind > 7 || value.size() < 2) return {};
  for (const QString& entry : panel.lists[kind - 1]) {
    if (entry == value) return entry;
    const qsizetype colon = entry.indexOf(QLatin1Char(':'));
    // With an entry "12:文学", the value "文学" gives "12:文学", while "12" matches nothing and comes
    // back as it is. The first matching entry wins.
    if (colon >= 0 && entry.mid(colon + 1, 100) == value) return entry;
  }
  return value;
}

bool PriceTextFits(const QString& value) {
  // Ten digits are enough for 2147483647 and keep toLongLong from overflowing; "9999999999" gets
  // through here and fails the range.
  if (value.isEmpty() || value.size() > 10) return false;
  for (const QChar c : value)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return PriceInRange(value.toLongLong());
}

bool RateTextFits(const QString& value) {
  const QString carried = store::CleanCodeValue(value);  // as AppendField writes it: a leading comma goes
  return carried.isEmpty() || RateInRange(ImportLeadingInt(carried));
}

// Formula 1 cuts the purchase price, others round it. Discount formula 0 taxes the unrounded
// amount, others the purchase price. Tax formula 0 cuts the accept price, others round it. List
// price 1235, discount 10, tax 10: the discounted amount is 1111.5. Formulas 0 and 0 give purchase
// 1112 and accept 1222 (from 1222.65); discount formula 2 taxes 1112 and gives 1223.
bool FixPriceTags(int listPrice, const QString& discountRate, const QString& discountFormula,
                  const QString& taxRate, const QString& taxFormula, const PriceRecalcState& state,
                  QString& holdingText) {
  // Appends without cleaning, which holds because the values passed in are digits alone.
  const auto append = [&](QStringView tag, const QString& v) {
    holdingText += QStringLiteral(",$");
    holdingText += tag;
    holdingText += v;
  };
  if (listPrice >= 1) {
    const int a = ImportLeadingInt(discountRate), f = ImportLeadingInt(discountFormula);
    const int t = ImportLeadingInt(taxRate), m = ImportLeadingInt(taxFormula);
    if (!PriceRatesInRange(a, t)) return false;
    const float discounted = static_cast<float>(double(listPrice) * (100 - a) * 0.01);
    const qint64 purchase =
        f == 1 ? static_cast<qint64>(std::trunc(discounted)) : static_cast<qint64>(std::trunc(discounted + 0.5));
    const float taxed = f == 0 ? static_cast<float>((100 + t) * double(discounted) * 0.01)
                               : static_cast<float>((100 + t) * double(purchase) * 0.01);
    const qint64 accept =
        m == 0 ? static_cast<qint64>(std::trunc(taxed)) : static_cast<qint64>(std::trunc(taxed + 0.5));
    // Both prices are tested before either is appended, so a refusal leaves the text untouched. A
    // list price near the limit can pass as purchase and fail once taxed.
    if (!PriceInRange(purchase) || !PriceInRange(accept)) return false;
    // For a line from Builder both flags are false here, since Apply sets them with the
    // recalculation off.
    if (!state.purchaseWritten) append(u"c", QString::number(purchase));
    if (!state.acceptWritten) append(u"d", QString::number(accept));
    return true;
  }
  // Below a list price of 1 the line's own prices stand, when they are prices at all.
  const auto own = [](const QString& text) { return text.isEmpty() ? QStringLiteral("0") : text; };
  // An empty text is let through, as it is written as 0 below.
  if ((!state.purchaseText.isEmpty() && !PriceTextFits(state.purchaseText)) ||
      (!state.acceptText.isEmpty() && !PriceTextFits(state.acceptText)))
    return false;
  if (!state.purchaseWritten) append(u"c", own(state.purchaseText));
  if (!state.acceptWritten) append(u"d", own(state.acceptText));
  return true;
}

}  // namespace lx::importing
