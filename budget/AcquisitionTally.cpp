/*
 * Counts acquired materials and adds up their amounts by budget item, class and shop for one
 * fiscal year or for all of them. TallyAcquisitions walks the basic files from ListBsyosiFiles
 * together with their holding files, pairs records by position, drops those that do not qualify
 * and cuts tagged values out of the rest. AcquisitionFiscalYear, ClassCodeOf and CodeOfValue turn
 * these values into a year and row numbers. What cannot be identified is still counted, in a row
 * of its own, and listed with its material number. ReadLastMaterialNumber stands apart and reads a
 * single control record.
 */
#include "budget/AcquisitionTally.h"

#include <QFileInfo>

#include "budget/AmountText.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/RecordText.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/ControlRecord.h"
#include "store/collection/RecordFile.h"
#include "store/collection/SyosiFilesRead.h"
#include "store/collection/SyosiRecords.h"

namespace lx::budget {

// Returns the fiscal year, which runs from April to March, or 0 when the date gives none.
// "2021/3/31" belongs to 2020 and "2021.4.1" to 2021. With `completeDates`, a date without a day
// and a plain eight-digit date are accepted too.
int AcquisitionFiscalYear(const QString& text, bool completeDates) {
  QString t = text;
  t.replace(QLatin1Char('/'), QLatin1Char(','));
  t.replace(QLatin1Char('.'), QLatin1Char(','));
  const QStringList f = platform::SplitCommaText(t);
  int y = 0, m = 0, d = 0;
  if (f.size() >= 3) {
    y = int(LeadingInteger(f[0]));
    m = int(LeadingInteger(f[1]));
    d = int(LeadingInteger(f[2]));
  } else if (!completeDates) {
    return 0;
  } else if (f.size() == 2) {
    y = int(LeadingInteger(f[0]));
    m = int(LeadingInteger(f[1]));
    // Any day from 1 to 31 would do: it only has to pass the check below, so that "2021/3" falls
    // into 2020.
    d = 31;
  } else if (f.size() == 1 && f[0].size() == 8) {
    y = int(LeadingInteger(f[0].left(4)));
    m = int(LeadingInteger(f[0].mid(4, 2)));
    d = int(LeadingInteger(f[0].mid(6, 2)));
  }
  const int fiscal = m >= 1 && m <= 3 && d >= 1 && d <= 31 ? y - 1 : y;
  // Also catches years written with two digits, such as 98, and texts from which no year was
  // taken, where y is still 0.
  return fiscal < 1950 || fiscal > 2050 ? 0 : fiscal;
}

// Returns a row of the class table, within 0 to 10: the hundreds digit, 7 for numbers starting
// with E or C, and 10 for unidentified. "913.6" gives 9; "K12" is read as "012" and gives 0;
// "1234" gives 12 and so 10.
int ClassCodeOf(const QString& classNumber) {
  if (classNumber.isEmpty()) return 10;
  const QChar c = classNumber[0].toUpper();
  if (c == QLatin1Char('E') || c == QLatin1Char('C')) return 7;
  QString t = classNumber;
  if (c == QLatin1Char('K')) t[0] = QLatin1Char('0');
  const qint64 n = LeadingInteger(t) / 100;
  return n < 0 || n > 9 ? 10 : int(n);
}

// A code carried by the value itself wins. Otherwise the text after the first colon, or the whole
// value without one, is looked up in the list. The caller checks the range of the result.
int CodeOfValue(const QString& value, const QStringList& list) {
  const int code = store::ListItemCode(value);
  if (code != 0) return code;
  const qsizetype colon = value.indexOf(QLatin1Char(':'));
  return LookupCode(list, colon < 0 ? value : value.mid(colon + 1));
}

namespace {

// A basic file of 4 MB and its holding file of 1 MB: 8 such pairs held at once on a share.
constexpr int kFilePairsTogether = 8;

// The value after ",$<tag>": up to `length` units, cut at the next "," when `cut`; empty when none. A
// class number is cut at the next field (",$"), which no value holds.
QString ValueOf(QStringView text, QChar tag, int length, bool cut) {
  const QString marker = QStringLiteral(",$") + tag;
  const qsizetype at = text.indexOf(marker);
  if (at < 0) return QString();
  // The length limit applies before the cut. From ",$d1500,$u2021/4/1" the tag d with length 20
  // first takes "1500,$u2021/4/1" and then keeps "1500".
  QStringView v = text.mid(at + 3, length);
  const qsizetype end = cut ? v.indexOf(QLatin1Char(',')) : v.indexOf(QStringLiteral(",$"));
  if (end >= 0) v = v.left(end);
  return v.toString();
}

bool Discarded(QStringView t) { return t.contains(QStringLiteral(",$U9")) || t.contains(QStringLiteral(",$U4")); }

}  // namespace

int TallyAcquisitions(int year, const QStringList& items, const QStringList& shops, const TallyOptions& options,
                      TallyResult& result, const std::function<void(int, int)>& progress) {
  // The highest number outlives the reset, so it keeps growing over several calls with the same
  // result object.
  const int highest = result.highestNumber;
  result = {};
  result.highestNumber = highest;
  // Row 0 holds the unidentified ones and codes start at 1, hence one row more than the list has.
  // The classes use 0 to 9, with 10 for unidentified.
  result.items.resize(items.size() + 1);
  result.classes.resize(11);
  result.shops.resize(shops.size() + 1);
  const QList<int> files = ListBsyosiFiles();
  // Each basic file with its holding file, a round of pairs side by side on a share.
  QList<store::SyosiFileRef> pairs;
  for (const int k : files)
    pairs << store::SyosiFileRef{store::RecordKind::Basic, k} << store::SyosiFileRef{store::RecordKind::Holding, k};
  store::SyosiFilesRead reader(pairs, 2 * kFilePairsTogether);
  QByteArray basicBytes, holdingBytes;
  QString basicCopy, holdingCopy;
  int done = 0;
  for (qsizetype i = 0; i < files.size(); ++i) {
    if (progress) progress(done * 1000, int(files.size()) * 1000);
    ++done;
    int basicStatus = 0, holdingStatus = 0;
    // The pairs were queued basic first, so file i has its basic file at 2 * i and its holding
    // file at 2 * i + 1.
    const int basics = reader.Take(2 * i, basicBytes, &basicStatus);
    const int holdings = reader.Take(2 * i + 1, holdingBytes, &holdingStatus);
    if (basicStatus == -1 || basicStatus == -3) continue;
    for (int l = 0; l < basics; ++l) {
      QString basic = store::RecordUnitsAt(store::RecordKind::Basic, basicBytes, l, basicCopy).toString();
      if (!basic.contains(QStringLiteral(",$")) || Discarded(basic)) continue;
      if (options.needNumber && !basic.contains(QStringLiteral(",$v"))) continue;
      if (options.needTitle && !basic.contains(QStringLiteral(",$T"))) continue;
      // The two records of a material share the same position in their files, so a basic record
      // beyond the end of the holding file has no partner and is not counted.
      if (l >= holdings) continue;
      QString holding = store::RecordUnitsAt(store::RecordKind::Holding, holdingBytes, l, holdingCopy).toString();
      if (!holding.contains(QStringLiteral(",$")) || Discarded(holding)) continue;
      // From here on the values carry "_" for each blank; they are looked up and listed in that
      // form.
      basic.replace(QLatin1Char(' '), QLatin1Char('_'));
      holding.replace(QLatin1Char(' '), QLatin1Char('_'));
      QString classNumber = ValueOf(holding, QLatin1Char('b'), 20, false);
      // The holding's own class number goes first; the basic record's is used only when the
      // holding has none.
      if (classNumber.isEmpty()) classNumber = ValueOf(basic, QLatin1Char('b'), 10, false);
      const QString itemValue = ValueOf(holding, QLatin1Char('Y'), 100, true);
      const QString dateValue = ValueOf(holding, QLatin1Char('u'), 20, true);
      const QString shopValue = ValueOf(holding, QLatin1Char('M'), 100, true);
      const QString number = ValueOf(holding, QLatin1Char('v'), 10, true);
      const qint64 amount = LeadingInteger(ValueOf(holding, QLatin1Char('d'), 20, true));
      const int fiscal = dateValue.isEmpty() ? 0 : AcquisitionFiscalYear(dateValue, options.completeDates);
      // Year 0 takes every record. With a given year, a record without a usable date has fiscal 0
      // and drops out here, so unknownDates fills only in a tally over all years.
      if (year != 0 && fiscal != year) continue;
      const int cls = ClassCodeOf(classNumber);
      int item = CodeOfValue(itemValue, items);
      int shop = CodeOfValue(shopValue, shops);
      if (fiscal == 0) result.unknownDates << number + QStringLiteral(",//") + dateValue;
      result.numbers << number;
      ++result.counted;
      result.highestNumber = qMax<qint64>(result.highestNumber, LeadingInteger(number));
      // Codes beyond the rows of the code table cannot be shown: they count as unidentified.
      if (item < 1 || item > items.size()) {
        result.unknownItems << number + QStringLiteral(",//") + itemValue;
        item = 0;
      }
      if (shop < 1 || shop > shops.size()) {
        result.unknownShops << number + QStringLiteral(",//") + shopValue;
        shop = 0;
      }
      if (cls == 10) result.unknownClasses << number + QStringLiteral(",//") + classNumber;
      // Each counted record goes into exactly one row of each table, so the three tables add up to
      // the same count and amount. `cls` needs no range check, as ClassCodeOf stays within 0 to
      // 10.
      for (TallyCell* c : {&result.items[item], &result.classes[cls], &result.shops[shop]}) {
        ++c->count;
        c->amount += amount;
      }
    }
  }
  if (progress) progress(int(files.size()) * 1000, int(files.size()) * 1000);
  return 0;
}

// Returns -1 without the collection folder, -2 without the control file and -3 when it cannot be
// read or is too short. `number` is set only on success.
int ReadLastMaterialNumber(int& number) {
  if (!QFileInfo(platform::MapPath(store::kCollectionRoot)).isDir()) return -1;
  const QString path = platform::MapPath(store::EbasePath());
  if (!QFileInfo(path).isFile()) return -2;
  QByteArray bytes;
  // DecodeEbase gets a bare pointer and no length, so the size has to be checked before the call.
  if (store::ReadWhole(path, bytes) != 0 || bytes.size() < 128) return -3;
  number = store::DecodeEbase(bytes.constData()).lastMaterialNumber;
  return 0;
}

QList<int> ListBsyosiFiles() {
  return store::PresentFileNumbers(platform::MapPath(store::BsyosiFolder()), QStringLiteral("BSYOSI"));
}

}  // namespace lx::budget
