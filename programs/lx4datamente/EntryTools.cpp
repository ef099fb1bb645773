/*
 * Lists collection files and entry slots for display, names the fields a record text lacks, and
 * frees material numbers together with the places listed for them. The listing and checking
 * functions only read; UnregisterNumbers is the one that changes the store. It takes CheckedLine
 * values, which ParseCheckedLine fills from text lines, and goes over them twice: first to copy
 * the files concerned, then to write. A copy that fails therefore ends the run before the first
 * write.
 */
#include "EntryTools.h"

#include <QFileInfo>
#include <QSet>

#include "RepairRuns.h"
#include "SyosiChecks.h"
#include "platform/Paths.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/RecordFile.h"
#include "store/collection/RecordUpdates.h"

namespace lx::datamente {

QList<int> ListBsyosiFiles() {
  return store::PresentFileNumbers(platform::MapPath(store::BsyosiFolder()), QStringLiteral("BSYOSI"));
}

QList<int> ListZentoryFiles() {
  return store::PresentFileNumbers(platform::MapPath(store::ZentoryFolder()), QStringLiteral("Zentory"));
}

int ShowZentoryFile(int entryFile, QStringList& lines, int& used, int& unused) {
  lines.clear();
  used = unused = 0;
  if (!QFileInfo(platform::MapPath(store::kCollectionRoot)).isDir() ||
      !QFileInfo(platform::MapPath(store::ZentoryFolder())).isDir())
    return -1;
  QList<store::ZentorySlot> entries;
  const int rc = store::ReadZentoryFile(entryFile, entries);
  // A -2 from ReadZentoryFile is not treated as a failure: the slots it delivered are listed, and
  // if it delivered none the result is -9.
  if (rc != 0 && rc != -2) return -2;
  for (int j = 0; j < entries.size(); ++j) {
    const store::ZentorySlot& s = entries[j];
    // Slot index j of file k belongs to material number k × 1000 + j + 1, so index 4 of file 12
    // gives 12005.
    lines.append(QString::number(entryFile * 1000 + j + 1) + QLatin1Char(',') + QString::number(s.placeFile) +
                 QLatin1Char(',') + QString::number(s.placeRecord));
    // One non-negative value is enough to count as used, so a half-filled slot does not show up as
    // unused.
    if (s.placeFile < 0 && s.placeRecord < 0) ++unused;
    else ++used;
  }
  return used == 0 ? -9 : static_cast<int>(entries.size());
}

namespace {
QString Missing(const QString& text, std::initializer_list<std::pair<const char*, const char*>> tags) {
  if (!text.contains(QStringLiteral(",$"))) return QStringLiteral("書誌が未登録");
  QString out;
  // Only the presence of the tag counts, so a tag with an empty value passes. The search is
  // case-sensitive.
  for (const auto& [tag, absent] : tags)
    if (!text.contains(QString::fromLatin1(tag))) out += QString::fromUtf8(absent);
  return out;
}
}  // namespace

QString ListMissingBsyosiItems(const QString& text) {
  return Missing(text, {{",$v", "登録番号なし/"}, {",$T", "タイトルなし/"}, {",$b", "分類なし/"}, {",$C", "定価なし/"}});
}

QString ListMissingLsyosiItems(const QString& text) {
  return Missing(text, {{",$v", "登録番号なし/"},
                        {",$T", "タイトルなし/"},
                        {",$Y", "予算費目なし/"},
                        {",$M", "購入書店なし/"},
                        {",$u", "受入年月日なし/"},
                        {",$d", "購入価格なし/"},
                        {",$b", "分類なし/"}});
}

bool ParseCheckedLine(const QString& line, CheckedLine& out) {
  const QStringList f = line.split(QLatin1Char(','));
  // Fields after the third are ignored, and out keeps its old values when the line is too short.
  if (f.size() < 3) return false;
  out.materialNumber = DecimalValue(f[0]);
  out.placeFile = DecimalValue(f[1]);
  out.placeRecord = DecimalValue(f[2]);
  return true;
}

UnregisterOutcome UnregisterNumbers(frame::Session& session, const QList<CheckedLine>& lines) {
  UnregisterOutcome out;
  RunBackup backup;
  QSet<QString> copied;
  for (const CheckedLine& l : lines) {
    QStringList files;
    if (store::ValidPlace(l.placeFile, l.placeRecord))
      files << store::BsyosiPath(l.placeFile) << store::LsyosiPath(l.placeFile) << store::SentoryPath(l.placeFile);
    if (store::ValidMaterialNumber(l.materialNumber)) files << store::ZentoryPath(store::EntryFileOf(l.materialNumber));
    for (const QString& f : files) {
      // Several lines can share a file; it is copied once.
      if (copied.contains(f)) continue;
      copied.insert(f);
      if (!backup.Copy(f)) {
        out.code = -1;
        out.failedCopy = backup.failed();
        return out;
      }
    }
  }
  out.backupFolder = backup.folder();
  for (const CheckedLine& l : lines) {
    const QString who = QString::number(l.materialNumber) + QStringLiteral(": ");
    if (!store::ValidMaterialNumber(l.materialNumber) || !store::ValidPlace(l.placeFile, l.placeRecord)) {
      out.failed.append(who + QStringLiteral("登録番号または書誌の場所が不正です"));
      continue;
    }
    int rc = 0;
    // Without an entry file there is no slot to blank: rc stays 0, and the place entry and the
    // records are still handled.
    if (QFileInfo(platform::MapPath(store::ZentoryPath(store::EntryFileOf(l.materialNumber)))).isFile()) {
      rc = store::UpdateZentorySlot(session, l.materialNumber, [&](store::ZentorySlot& s) {
        if (s.placeFile >= 0 && s.placeRecord >= 0 && (s.placeFile != l.placeFile || s.placeRecord != l.placeRecord))
          return;  // registered at another place: that registration stays
        s = store::ZentorySlot();
      });
    }
    const int place = store::ReleaseSentorySlot(session, l.placeFile, l.placeRecord, l.materialNumber);
    // Replaces the whole text by the stamp of the listed place; the 0 tells the store to write it.
    auto clear = [&](QString& units) {
      units = store::PlaceStamp(l.placeFile, l.placeRecord);
      return 0;
    };
    const int basic = store::UpdateSyosiRecordUnits(session, store::RecordKind::Basic, l.placeFile, l.placeRecord, clear);
    const int holding =
        store::UpdateSyosiRecordUnits(session, store::RecordKind::Holding, l.placeFile, l.placeRecord, clear);
    // A record file that does not exist (-1) has nothing to clear and counts as success. The
    // message gives the codes in the order entry slot, place entry, basic record, holding record.
    // A failed line does not stop the lines after it.
    if (rc != 0 || place < 0 || (basic != 0 && basic != -1) || (holding != 0 && holding != -1))
      out.failed.append(who + QStringLiteral("書き込めませんでした（") + QString::number(rc) + QLatin1Char('/') +
                        QString::number(place) + QLatin1Char('/') + QString::number(basic) + QLatin1Char('/') +
                        QString::number(holding) + QStringLiteral("）"));
    else ++out.freed;
  }
  return out;
}

}  // namespace lx::datamente
