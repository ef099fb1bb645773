#include "circulation/ItemLookup.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Wildcard.h"
#include "store/collection/ControlRecord.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/PlaceSlots.h"
#include "store/lending/KasiRecordFormat.h"
#include "store/lending/LendingPaths.h"
#include "store/reservations/ItemAtCounter.h"

namespace lx::circulation {

int ReadZentorySlotAtCounter(CirculationDesk& desk, int m) {
  desk.provisional = 0;
  desk.placeFile = desk.placeRecord = desk.placeNumber = -1;
  if (m < 1) return 0;
  store::ZentorySlot slot;
  const int r = store::ReadZentorySlot(m, slot);
  if (r <= 0) return r;
  if (slot.state == store::kStateDestroyed) return 0;
  desk.provisional = slot.provisional;
  desk.placeFile = slot.placeFile;
  desk.placeRecord = slot.placeRecord;
  desk.placeNumber = slot.place();
  return 1;
}

int ReadEbaseAtCounter(EbaseAtCounter& ebase) {
  const int r = store::ReadEbase(ebase.record);
  if (r != 0) return r;
  ebase.lastPlaceFile = ebase.record.lastPlaceFile;
  ebase.lastPlaceRecord = ebase.record.lastPlaceRecord;
  ebase.Llastzn = QString::number(ebase.record.lastMaterialNumber);
  return 0;
}

int WriteEbaseAtCounter(CirculationDesk& desk, EbaseAtCounter& ebase, int materialNumber) {
  const int r = store::WriteEbase(*desk.session, materialNumber, ebase.lastPlaceFile, ebase.lastPlaceRecord, false,
                                  ebase.record);
  if (r == 0) ebase.Llastzn = QString::number(ebase.record.lastMaterialNumber);
  return r;
}

int FindFreeSentorySlotAtCounter(CirculationDesk& desk, EbaseAtCounter& ebase, int startFile, int materialNumber,
                                 const store::BeforePlacesWritten& before) {
  int file = -1, record = -1;
  const int r =
      store::AllocateSentorySlot(*desk.session, startFile < 0 ? 0 : startFile, materialNumber, file, record, before);
  if (r == -999) return -3;
  if (r < 0) return r;
  desk.placeFile = file;
  desk.placeRecord = record;
  desk.placeNumber = file * 1000 + record;
  ebase.lastPlaceFile = file;
  ebase.lastPlaceRecord = record;
  return record;
}

UserLoanList ListUserLoans(CirculationDesk& desk, const QString& userId) {
  namespace lending = store::lending;
  UserLoanList out;
  const qint64 id = userId.toLongLong();
  if (userId.isEmpty() || id == 0) return out;
  const QString folder = lending::KasidasiFolder(desk.lending->rootMoved);
  // One listing of the lending folder; each lending file is read once, whole.
  QList<int> files;
  for (const QString& name : platform::ListNames(folder + QStringLiteral("\\KASI_*"))) {
    bool ok = false;
    const int n = name.mid(5).toInt(&ok);
    if (ok && n >= 0 && n <= 999 && QString::number(n) == name.mid(5)) files << n;
  }
  std::sort(files.begin(), files.end());
  for (const int n : files) {
    QByteArray bytes;
    if (!platform::ReadWholeFile(platform::MapPath(lending::KasiFilePath(desk.lending->rootMoved, n)), bytes)) continue;
    const int records = qMin<int>(lending::kKasiRecordsUsed, static_cast<int>(bytes.size() / lending::kKasiRecordSize));
    for (int r = 0; r < records; ++r) {
      const lending::KasiRecord rec = lending::DecodeKasiRecord(bytes, r * lending::kKasiRecordSize);
      if (rec.lent == 0 || rec.userId != id) continue;
      ++out.count;
      const QString place = QString::number(n * 1000 + r);
      const int d = store::reservations::ReadSentorySlotAtCounter(n, r);
      QString line = d >= 1 ? QString::number(d) + QStringLiteral("//") : QStringLiteral("---//");
      if (d < 1)
        desk.OpLog(1, QStringLiteral("201141"), QStringLiteral("Sriyou()書誌エントリー不在"),
                   place + QLatin1Char('/') + QString::number(d));
      store::reservations::HoldingAtCounter holding;
      const int t = store::reservations::ReadLsyosiTitleAtCounter(n, r, desk.counter->hideTitles, holding);
      QString suffix;
      if (t != 0) {
        line += QStringLiteral("---");
        desk.OpLog(1, QStringLiteral("201142"), QStringLiteral("Sriyou()書誌不在"),
                   place + QLatin1Char('/') + QString::number(t));
      } else if (d < 1) {
        line = QString::number(holding.materialNumber) + QStringLiteral("//") + holding.title;
        desk.OpLog(9, QStringLiteral("201143"), QStringLiteral("書誌から登録番号を取得"),
                   place + QLatin1Char('/') + QString::number(holding.materialNumber));
        suffix = QStringLiteral("//") + QString::number(holding.materialNumber);
      } else {
        line += holding.title;
      }
      line += QStringLiteral(",%1,%2,%3").arg(userId).arg(n).arg(r);
      out.LBkozinkasi << line;
      if (d < 1 || t != 0)
        out.LBsrerr << place + QLatin1Char('/') + QString::number(d) + QLatin1Char('/') + QString::number(t) + suffix;
    }
  }
  out.Pkozinkasi = !out.LBkozinkasi.isEmpty();
  out.Psrerr = !out.LBsrerr.isEmpty();
  return out;
}

}  // namespace lx::circulation
