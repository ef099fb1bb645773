/*
 * Works out purchase and taxed prices from text fields, derives label text and class codes from
 * bibliographic fields, and loads a queued item's records for editing. The two price functions
 * share the discount and rounding helpers, and the one that starts from the purchase price hands
 * over to the list-price one when no purchase price was entered.
 */
#include "store/collection/Prices.h"

#include "platform/Clock.h"
#include "platform/CommaText.h"
#include "store/collection/SyosiRecords.h"
#include "store/collection/TextUnits.h"

namespace lx::store {
namespace {

// Cut toward zero, or rounded half up (all prices are non-negative).
int Cut(float v) { return static_cast<int>(v); }
int RoundHalfUp(float v) { return static_cast<int>(v + 0.5f); }

// The discounted price, held in single precision as the window always has.
float Discounted(int listPrice, int discount) { return static_cast<float>(listPrice * (100 - discount) * 0.01); }

}  // namespace

// An empty list price gives two empty texts, while one that is zero or negative gives "0" for
// both.
Prices ComputePricesFromTeika(const PriceFields& f) {
  if (f.listPrice.isEmpty()) return {};
  const int p = LeadingInt(f.listPrice);
  const int d = LeadingInt(f.discountRate);
  const int t = LeadingInt(f.taxRate);
  if (p <= 0) return {QStringLiteral("0"), QStringLiteral("0")};
  const float c = Discounted(p, d);
  const int k = f.discountFormula == 1 ? Cut(c) : RoundHalfUp(c);
  // Formula 0 taxes the unrounded discounted price, the others the whole-number one. List price
  // 995 with 10% discount and 10% tax is 895.5 discounted: formula 0 taxes that to 985.05, formula
  // 1 taxes 895 to 984.5.
  const float e = f.discountFormula == 0 ? static_cast<float>((t + 100) * static_cast<double>(c) * 0.01)
                                         : static_cast<float>(static_cast<double>(k) * (t + 100) * 0.01);
  const int z = f.taxRounding == 0 ? Cut(e) : RoundHalfUp(e);
  return {QString::number(k), QString::number(z)};
}

// An entered purchase price is returned as typed; only the taxed price is computed.
Prices ComputePricesFromKprice(const PriceFields& f) {
  if (f.purchasePrice.isEmpty()) return ComputePricesFromTeika(f);
  Prices out{f.purchasePrice, QString()};
  if (f.purchasePrice == QLatin1String("0")) {
    out.taxedPrice = QStringLiteral("0");
    return out;
  }
  const int d = LeadingInt(f.discountRate);
  const int t = LeadingInt(f.taxRate);
  int taken = 0;
  float e = 0;
  if (f.discountFormula != 0) {
    taken = LeadingInt(f.purchasePrice);
    e = static_cast<float>(static_cast<double>(taken) * (t + 100) * 0.01);
  } else {
    // Here the tax base is the discounted list price, not the entered one: with 900 entered, list
    // price 1000, discount 20 and tax 10, this gives 880, where the other branch gives 990.
    taken = LeadingInt(f.listPrice);
    const float c = Discounted(taken, d);
    e = static_cast<float>((t + 100) * static_cast<double>(c) * 0.01);
  }
  if (taken <= 0) out.taxedPrice = QStringLiteral("0");
  else out.taxedPrice = QString::number(f.taxRounding == 0 ? Cut(e) : RoundHalfUp(e));
  return out;
}

QString MakeTosyoKigou(int mode, const QString& authorReading, const QString& titleReading) {
  static const int kCounts[5][2] = {{0, 0}, {1, 0}, {2, 0}, {1, 1}, {2, 2}};
  if (mode < 0 || mode > 4) mode = 0;
  const int a = kCounts[mode][0];
  const int b = kCounts[mode][1];
  QString author = a > 0 ? LeftCharacters(authorReading, a) : QString();
  const QString title = b > 0 ? LeftCharacters(titleReading, b) : QString();
  // Dots stand in for a missing author only when title characters follow, as many as the mode
  // takes from the author.
  if (author.isEmpty() && !title.isEmpty()) author = a == 2 ? QStringLiteral("・・") : QStringLiteral("・");
  return author + title;
}

int BunruiClassCode(const QString& classification) {
  if (classification.isEmpty()) return 0;
  switch (classification[0].unicode()) {
    case u'E': return 1;
    case u'K': return 2;
    case u'C': return 3;
    default: return 0;
  }
}

int SizeClassCode(const QString& size) {
  if (size.isEmpty()) return 0;
  // Tested before the number, so "21×15" gives 4 and not the 0 that 21 alone would.
  if (size.contains(QChar(u'×')) || size.contains(QLatin1Char('x')) || size.contains(QLatin1Char('*'))) return 4;
  if (size.contains(QStringLiteral("なし"))) return 5;
  const qint64 n = LeadingNumber(size);
  if (n >= 26) return 3;
  if (n >= 18) return 0;
  if (n >= 16) return 2;
  if (n >= 14) return 1;
  return 5;
}

int ParseTwoDigitCode(const QString& text) {
  const qint64 n = LeadingNumber(text);
  return n >= 1 && n <= 99 ? static_cast<int>(n) : 0;
}

QString MakeTodayText() {
  const QDate d = platform::Today();
  return QStringLiteral("%1/%2/%3").arg(d.year()).arg(d.month()).arg(d.day());
}

int OpenMaterialForEdit(QStringList& handOverList, EntryState& state) {
  if (handOverList.isEmpty()) return -9;
  // The entry leaves the list before it is checked, so a failing one is not met again on the next
  // call.
  const QString line = handOverList.takeFirst();
  const int number = LeadingInt(line.trimmed());
  if (number <= 0) return -1;
  state.materialNumber = number;
  state.searchNumber = number;
  if (ReadZentorySlot(state, number) != 1) return -2;
  if (state.place < 0) return -3;
  QString basic;
  QString holding;
  if (ReadBsyosiRecord(state.placeFile, state.placeRecord, basic) != 0
      || ReadLsyosiRecord(state.placeFile, state.placeRecord, holding) != 0)
    return -4;
  // Stored only once both reads have succeeded, so a failed read never pairs one item's basic
  // record with another's holding record.
  state.basicRecord = basic;
  state.holdingRecord = holding;
  return 0;
}

// Uses a different scale from SizeClassCode: a size of 21 is 4 here but 0 there. Each upper bound
// belongs to its own class, so 22 is still 4 and 23 is 5.
int SizeCategory(const QString& sizeText) {
  for (QChar c : {QChar(u'*'), QChar(u'X'), QChar(u'x'), QChar(u'×')})
    if (sizeText.contains(c)) return 7;
  const int s = platform::FieldInt(sizeText);
  return s == 0 ? 0 : s <= 13 ? 1 : s <= 16 ? 2 : s <= 18 ? 3 : s <= 22 ? 4 : s <= 25 ? 5 : 6;
}

}  // namespace lx::store
