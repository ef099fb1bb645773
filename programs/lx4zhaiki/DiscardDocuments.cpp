/*
 * Turns the planned-discard list into a per-item list and a summary of counts, either as two print
 * data files or as one output file. BuildDiscardDocuments reads each item's records afresh and
 * adds to the list and the three tallies in the same pass, then writes the summary from the
 * tallies. WriteDiscardDocuments builds everything in memory before it touches a file, so a bad
 * acceptance date leaves earlier output as it was.
 */
#include "DiscardDocuments.h"

#include <array>

#include <QFile>

#include "HaikiEngine.h"
#include "HaikiYotei.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/collection/SyosiRecords.h"

namespace lx::zhaiki {

namespace {
const char* const kClassNames[] = {"0:総記", "1:哲学", "2:歴史", "3:社会", "4:自然", "5:技術",
                                   "6:産業", "7:芸術", "8:言語", "9:文学", "分類不明"};
}

int BuildDiscardDocuments(const DocumentInput& in, bool print, Documents& out, QString* badEntry) {
  out = Documents{};
  const QString first = QStringLiteral("0,%1,%2").arg(in.preview ? 1 : 0).arg(in.todayText);
  out.list << (print ? first : QStringLiteral("＜廃棄資料　一覧＞,") + in.todayText);
  std::array<int, 11> classes{};
  std::array<int, 101> himoku{};
  std::array<int, 101> years{};
  int count = 0;
  for (qsizetype i = 0; i < in.entries.size(); ++i) {
    const QString& entry = in.entries[i];
    // Passed over before the count, so a list of nothing but marked entries ends in -1. The
    // position i still advances: if entry 0 is marked, the first line written starts with 1.
    if (entry.startsWith(QLatin1Char('*'))) continue;  // discarded by an earlier run
    const int n = WholeNumber(entry);
    DiscardItem item;
    QString line = QString::number(i) + QLatin1Char(',') + QString::number(n) + QLatin1Char(',');
    const bool placed = ReadZentoryEntry(n, item) == 0;
    bool holding = false;
    if (placed && store::ReadLsyosiRecord(item.placeFile, item.placeRecord, item.holdingUnits) == 0 &&
        ParseHoldingForDiscard(item.holdingUnits, item) == 0) {
      holding = true;
      line += item.accession;
    }
    line += QLatin1Char(',');
    if (placed && store::ReadBsyosiRecord(item.placeFile, item.placeRecord, item.basicUnits) == 0) {
      ParseBasicForDiscard(item.basicUnits, item);
      line += item.title;
    }
    line += QLatin1Char(',');
    const QString cls = item.classNumber();
    // The empty pieces keep the column count the same when the holding record cannot be read.
    if (holding) line += cls + QLatin1Char(',') + item.himoku + QLatin1Char(',') + item.acceptText;
    else line += QStringLiteral(",,");
    bool ok = true;
    const int year = holding && !item.acceptText.isEmpty() ? SchoolYearIndexOfDate(item.acceptText, &ok) : 0;
    if (!ok) {
      if (badEntry) *badEntry = entry;
      // Leaves `out` with the list lines built so far and no summary, so a caller must not use it
      // after -4.
      return -4;
    }
    out.list << line;
    ++count;
    const int h = holding ? WholeNumber(item.himoku) : 0;
    // A code outside 0 to 100 is counted under 0, the "unknown" choice, and so is an item without
    // a readable holding record.
    ++himoku[h < 0 || h > 100 ? 0 : h];
    const QChar c = cls.isEmpty() ? QChar() : cls.at(0);
    // Only the first character decides: "913" counts in class 9, while an empty class or one
    // starting with a letter goes to slot 10, the last name.
    ++classes[c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : 10];
    ++years[year];
  }
  if (count == 0) return -1;
  out.summary << (print ? first : QStringLiteral("＜廃棄資料　統計＞　　") + in.todayText);
  out.summary << QStringLiteral("%1,%2,%3,%4").arg(in.dateText, in.reasonText, in.processText).arg(count);
  QString line;
  for (int c = 0; c < 11; ++c) {
    if (classes[c] > 0) line += QString::fromUtf8(kClassNames[c]) + QLatin1Char(',') + QString::number(classes[c]) + QLatin1Char(',');
  }
  out.summary << line;
  line.clear();
  for (int i = 0; i < in.himokuChoices.size() && i <= 100; ++i) {
    // The count for code i is printed beside the choice at position i, so the choices must stand
    // in code order without gaps.
    if (himoku[i] > 0) line += in.himokuChoices[i] + QLatin1Char(',') + QString::number(himoku[i]) + QLatin1Char(',');
  }
  out.summary << line;
  line.clear();
  for (int y = 0; y <= 100; ++y) {
    // Index 76 prints as 2026. Index 0, printed as 1950, also collects the items with no
    // acceptance date.
    if (years[y] > 0) line += QString::number(1950 + y) + QLatin1Char(',') + QString::number(years[y]) + QLatin1Char(',');
  }
  out.summary << line;
  return 0;
}

int WriteDiscardDocuments(const DocumentInput& in, int mode, const QString& outputPath, QString* badEntry) {
  Documents docs;
  const int rc = BuildDiscardDocuments(in, mode == 1, docs, badEntry);
  if (rc == -4) return rc;
  // The print data of an earlier print never outlive an output.
  QFile::remove(platform::MapPath(kDocListPath));
  if (rc != 0) return rc;
  QFile::remove(platform::MapPath(kDocSummaryPath));
  if (mode == 1) {
    platform::MakeFolders(platform::MapPath(QStringLiteral("C:\\LX4FPTMP")));
    if (platform::SaveTextLines(platform::MapPath(kDocListPath), docs.list) != 0) return -2;
    if (platform::SaveTextLines(platform::MapPath(kDocSummaryPath), docs.summary) != 0) return -3;
    return 0;
  }
  // A single file takes the summary first, then the list.
  return platform::SaveTextLines(outputPath, docs.summary + docs.list) == 0 ? 0 : -3;
}

}  // namespace lx::zhaiki
