/*
 * Compares entry slots with the place files and basic record files they point to. RunEntryCheck
 * surveys a block of ten entry files and only counts, testing whether a basic file exists without
 * opening it. AnalyseEntryFile goes through one entry file slot by slot, reads the records
 * themselves and uses the two text helpers to pull number and title out of them. Both keep
 * per-call caches keyed by file number, since many slots can point to the same file.
 */
#include "EntryAnalysis.h"

#include <QFileInfo>
#include <QHash>

#include "platform/Paths.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/SyosiRecords.h"

namespace lx::datamente {
namespace {

bool BasicFileThere(int placeFile, QHash<int, bool>& cache) {
  // Numbers outside the valid range count as absent and never reach the path builder or the cache.
  if (placeFile < 0 || placeFile > store::kMaxFileNumber) return false;
  auto it = cache.find(placeFile);
  if (it == cache.end()) it = cache.insert(placeFile, QFileInfo(platform::MapPath(store::BsyosiPath(placeFile))).isFile());
  return *it;
}

}  // namespace

SurveyResult RunEntryCheck(int range) {
  SurveyResult out;
  QHash<int, bool> basics;
  // Range 3 covers files 30 to 39; the last block stops early at kMaxFileNumber.
  for (int k = range * 10; k <= range * 10 + 9 && k <= store::kMaxFileNumber; ++k) {
    QList<store::ZentorySlot> entries_;
    const int rc = store::ReadZentoryFile(k, entries_);
    // Results 0 and -2 are both surveyed; after any other result the file appears in neither the
    // lists nor the totals.
    if (rc != 0 && rc != -2) continue;
    SurveyCounts c{};
    for (const store::ZentorySlot& s : entries_) {
      const bool f = s.placeFile >= 0, r = s.placeRecord >= 0;
      // The counters overlap for slots in use: state 1, provisional 0 and an existing basic file
      // raise kRegistered, kFull and kRegisteredOk together. A slot with state 0 raises exactly
      // one counter, chosen by which of its two place numbers are set.
      if (s.state != 0) {
        if (s.state == 1) ++c[kRegistered];
        if (s.state == 2 || s.state == 3) ++c[kWithdrawn];
        ++c[s.provisional == 0 ? kFull : kProvisional];
        if (s.state == 1 && f && r) ++c[BasicFileThere(s.placeFile, basics) ? kRegisteredOk : kMismatch5];
      } else if (!f && !r) {
        ++c[kUnusedOk];
      } else if (f && !r) {
        ++c[kMismatch1];
      } else if (!f && r) {
        ++c[kMismatch2];
      } else {
        ++c[BasicFileThere(s.placeFile, basics) ? kMismatch4 : kMismatch3];
      }
    }
    for (int i = 0; i < kSurveyCounts; ++i) out.totals[i] += c[i];
    // Both lists grow together, so perFile[i] always belongs to files[i].
    out.files.append(k);
    out.perFile.append(c);
  }
  return out;
}

QString AnalysisNumberText(const QString& text) {
  const int at = text.indexOf(QStringLiteral(",$v"));
  if (at < 0) return {};
  // The closing comma must lie within these 20 characters, otherwise the result is empty:
  // ",$v12005,$T" gives "12005".
  const QString piece = text.mid(at + 3, 20);
  const int comma = piece.indexOf(QLatin1Char(','));
  return comma >= 0 ? piece.left(comma) : QString();
}

QString AnalysisTitle(const QString& text) {
  const int at = text.indexOf(QStringLiteral(",$T"));
  if (at < 0) return {};
  QString piece = text.mid(at + 3, 50);
  const int comma = piece.indexOf(QLatin1Char(','));
  // Unlike the number, a title without a comma is kept, cut at 50 characters.
  if (comma >= 0) piece.truncate(comma);
  // Drops one leading 1 or 2, so ",$T1abc," gives "abc".
  if (!piece.isEmpty() && (piece[0] == u'1' || piece[0] == u'2')) piece.remove(0, 1);
  return piece;
}

int AnalyseEntryFile(int entryFile, QList<QStringList>& rows) {
  // Always 1000 rows of ten cells, also on an error return; the result tells how many are filled.
  // Slots index the rows directly, so an entry file must not hold more than 1000.
  rows = QList<QStringList>(1000, QStringList(10));
  QList<store::ZentorySlot> entries_;
  const int rc = store::ReadZentoryFile(entryFile, entries_);
  if (rc == -1) return -1;
  if (rc != 0 && rc != -2) return -2;
  QHash<int, QByteArray> basics;
  QHash<int, int> basicCounts;
  QHash<int, QList<qint32>> places;
  QHash<int, bool> placeRead;
  QString copy;
  for (int s = 0; s < entries_.size(); ++s) {
    const store::ZentorySlot& z = entries_[s];
    QStringList& row = rows[s];
    row[0] = QString::number(s + 1);
    // Entry numbers start at 1: index 4 of file 12 gives 12 * 1000 + 4 + 1 = 12005.
    row[1] = QString::number(entryFile * 1000 + s + 1);
    row[4] = QString::number(z.placeFile);
    row[5] = QString::number(z.placeRecord);
    row[6] = QString::number(z.state);
    row[7] = QString::number(z.provisional);
    const int f = z.placeFile, r = z.placeRecord;
    if (f >= 0 && f <= store::kMaxFileNumber) {
      if (!basics.contains(f)) {
        int status = 0;
        QByteArray buffer;
        const int count = store::ReadSyosiFileBytes(store::RecordKind::Basic, f, buffer, &status);
        // A count of -1 remembers a failed read, so the file is not tried again and cells 3 and 9
        // stay empty for its slots.
        basicCounts.insert(f, status == 0 || status == -2 ? count : -1);
        basics.insert(f, buffer);
      }
      const int count = basicCounts.value(f);
      if (count >= 0) {
        const QString text =
            r >= 0 && r < count ? store::RecordUnitsAt(store::RecordKind::Basic, basics[f], r, copy).toString() : QString();
        row[3] = AnalysisNumberText(text);
        row[9] = AnalysisTitle(text);
      }
    }
    // The SENTORY entry of the place.
    bool fileOk = false;
    QList<qint32> entries;
    if (f >= 0 && f <= store::kMaxFileNumber) {
      if (!placeRead.contains(f)) {
        const int prc = store::ReadSentoryFile(f, entries);
        // The outcome is cached beside the entries because an empty list alone would not tell a
        // failed read from an empty file.
        placeRead.insert(f, prc == 0 || prc == -2);
        places.insert(f, entries);
      }
      fileOk = placeRead.value(f);
      entries = places.value(f);
    }
    if (!fileOk) {
      row[2] = QStringLiteral("no file");
      row[8] = kVerdictNoPlaceEntry;
    } else if (r < 0 || r >= entries.size()) {
      row[2] = QStringLiteral("no data");
      row[8] = kVerdictNoPlaceEntry;
    } else {
      row[2] = QString::number(entries[r]);
      // The slot's own number, the one in the place file and the one in the basic record must
      // agree as text; "012005" differs from "12005". Cell 8 stays empty when all three match.
      if (row[1] != row[2] || row[1] != row[3]) row[8] = kVerdictMismatch;
    }
  }
  return static_cast<int>(entries_.size());
}

}  // namespace lx::datamente
