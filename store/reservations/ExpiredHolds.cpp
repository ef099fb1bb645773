/*
 * Decides what the panel for expired holds does, releases the checked entries and writes a text
 * report of both lists. ExpiredHoldPanelFor turns the mode and the two counts into flags;
 * StartExpiredHolds and CloseExpiredHoldPanel both lead into ReleaseExpiredHikiate, which shortens
 * the caller's own expired list as it goes. The release trusts the scan only for finding the
 * record: it reads the record again under two locks before writing. The report changes no record
 * and shares EntryFields and ItemAt with the release, so both skip an entry that does not split
 * into four fields.
 */
#include "store/reservations/ExpiredHolds.h"

#include <QFile>

#include "platform/Files.h"
#include "frame/HaitaLock.h"
#include "platform/CommaText.h"
#include "platform/SettingsText.h"
#include "store/lending/KasiRecord.h"
#include "store/lending/LendingDate.h"
#include "store/lending/LendingPaths.h"
#include "store/reservations/CounterHukuhon.h"
#include "store/reservations/CounterUserFile.h"
#include "store/reservations/ItemAtCounter.h"
#include "store/reservations/ReservationFiles.h"

namespace lx::store::reservations {
namespace {

// The four fields of a hold entry, or an empty list.
QStringList EntryFields(const QString& entry) {
  if (entry.isEmpty()) return {};
  const QStringList f = platform::SplitCommaText(entry);
  // A wrong field count gives the same empty list as an empty entry, so callers need only test
  // isEmpty before they index f[0] to f[3].
  return f.size() == 4 ? f : QStringList();
}

// The holding record's title and material number (the place's material number when the record has none).
HoldingAtCounter ItemAt(int placeFile, int placeRecord, bool hideTitles) {
  HoldingAtCounter h;
  if (ReadLsyosiTitleAtCounter(placeFile, placeRecord, hideTitles, h) != 0) {
    // A failed read leaves the placeholder title in h; the reset drops it along with the numbers,
    // and the slot file then supplies the material number.
    h = HoldingAtCounter{};
  }
  if (h.materialNumber <= 0) h.materialNumber = ReadSentorySlotAtCounter(placeFile, placeRecord);
  return h;
}

QString UserPart(const CounterContext& ctx, const QString& userId) {
  const QChar kind = userId.isEmpty() ? QChar() : userId[0];
  if (kind != QLatin1Char('1') && kind != QLatin1Char('2') && kind != QLatin1Char('3'))
    return QStringLiteral("利用者不明");
  CounterUser user;
  // The test above admits only '1' to '3', so the subtraction passes 1, 2 or 3 ('2' gives 2).
  ReadCounterUserInto(user, ctx.classes, ctx.hideNames, kind.unicode() - u'0', userId);
  if (kind == QLatin1Char('2')) return userId + QStringLiteral(",職員：") + user.name;
  if (kind == QLatin1Char('3')) return userId + QStringLiteral(",一般：") + user.name;
  return userId + QLatin1Char(',') + user.grade + QStringLiteral("年") + user.className + QStringLiteral("組") +
         user.seat + QStringLiteral("席･") + user.name;
}

QString ReportLine(const CounterContext& ctx, const QString& entry) {
  const QStringList f = EntryFields(entry);
  if (f.isEmpty()) return {};
  const HoldingAtCounter item = ItemAt(platform::FieldInt(f[0]), platform::FieldInt(f[1]), ctx.hideTitles);
  // The deadline is cut by position and keeps its zeros: "20240405" becomes 2024年04月05日.
  const QString& d = f[3];
  return QString::number(item.materialNumber) + QLatin1Char(',') + item.title + QLatin1Char(',') +
         UserPart(ctx, f[2]) + QLatin1Char(',') + d.mid(0, 4) + QStringLiteral("年") + d.mid(4, 2) +
         QStringLiteral("月") + d.mid(6, 2) + QStringLiteral("日");
}

}  // namespace

ExpiredHoldPanel ExpiredHoldPanelFor(int mode, int dueTodayCount, int expiredCount) {
  // Any mode other than 1 and 2 is handled as mode 0. Example: mode 1 with two entries due today
  // and none expired sets showPanel and showNotice but not releaseOnClose.
  ExpiredHoldPanel p;
  const bool any = dueTodayCount > 0 || expiredCount > 0;
  if (mode == 2) {
    p.releaseNow = expiredCount > 0;
    p.releaseOnClose = expiredCount > 0;
    return p;
  }
  p.showPanel = any;
  if (mode == 1) {
    p.showNotice = true;
    p.releaseOnClose = expiredCount > 0;
  } else {
    p.showReleaseButton = true;
  }
  return p;
}

int StartExpiredHolds(CounterContext& ctx, int mode, const QStringList& dueToday, QList<HoldEntry>& expired,
                      ExpiredHoldPanel* panel, QString* message) {
  const ExpiredHoldPanel p =
      ExpiredHoldPanelFor(mode, static_cast<int>(dueToday.size()), static_cast<int>(expired.size()));
  if (panel) *panel = p;
  return p.releaseNow ? ReleaseExpiredHikiate(ctx, expired, message) : 0;
}

int CloseExpiredHoldPanel(CounterContext& ctx, int mode, QList<HoldEntry>& expired, QString* message) {
  // The list itself is tested, not the flags computed at the start. In mode 2, entries that the
  // release at the start skipped are therefore tried again here.
  if ((mode != 1 && mode != 2) || expired.isEmpty()) return -1;
  return ReleaseExpiredHikiate(ctx, expired, message);
}

int ReleaseExpiredHikiate(CounterContext& ctx, QList<HoldEntry>& expired, QString* message) {
  lending::LendingContext& lc = *ctx.lending;
  int released = 0;
  // Going backwards keeps the indexes of the entries still to be visited valid when removeAt(i)
  // shortens the list.
  for (qsizetype i = expired.size() - 1; i >= 0; --i) {
    if (!expired[i].checked) continue;
    const QStringList f = EntryFields(expired[i].text);
    if (f.isEmpty()) continue;
    const int placeFile = platform::FieldInt(f[0]);
    const int placeRecord = platform::FieldInt(f[1]);
    if (placeFile < 0 || placeRecord < 0 || placeRecord > 999) continue;
    const HoldingAtCounter item = ItemAt(placeFile, placeRecord, ctx.hideTitles);
    const QString& holder = f[2];

    // The lending record under its file's lock, the list under its own.
    const bool group = item.copyGroup > 0;
    // A copy that belongs to a group looks at the group's reservation list, any other item at the
    // list under its own material number.
    const int listNumber = group ? item.copyGroup : item.materialNumber;
    const int listKind = group ? kYoyakuGroupKind : kYoyakuItemKind;
    // The lock name carries the file number, so entries in the same file compete for one lock.
    // Both locks belong to this pass of the loop and are given up at its end, also on every
    // continue.
    frame::ScopedHaitaLock lock(*lc.session, QStringLiteral("counter") + QString::number(placeFile), frame::kLockFull);
    if (!lock.held()) continue;
    frame::ScopedHaitaLock listLock(*lc.session, YoyakuLockName(listKind, listNumber), frame::kLockFull);
    if (!listLock.held()) continue;
    // The list was made when the lending records were scanned; the holder may have collected the item since.
    if (lending::ReadKasiRecord(lc, placeFile, placeRecord) < 0) continue;
    // ReadKasiRecord has put the record into lc.current. Unless it has mark 2 and the same holder,
    // the entry is out of date and is dropped without a write.
    if (lc.current.mark != 2 || QString::number(lc.current.userId) != holder) {
      expired.removeAt(i);
      continue;
    }
    // A negative result counts as nobody waiting, which makes the new mark 0 instead of 1.
    const int waiting = qMax(0, ListYoyakuEntries(ctx, listNumber, listKind));
    // Both locks confirmed before the record's write (a lock is a lease, frame/HaitaLock.h): taken over while
    // this terminal stood still, the hold stays listed.
    if (!lock.Confirm() || !listLock.Confirm()) continue;
    // The list, the log and the group file change only after this write has succeeded; a failure
    // leaves the entry listed for another try.
    if (lending::ForceKasiRecord(lc, -1, waiting > 0 ? 1 : 0, 1, placeFile, placeRecord) != 0) continue;
    expired.removeAt(i);
    lc.log.Op(0, QStringLiteral("201130"), QStringLiteral("予約引当解除"),
              QString::number(item.materialNumber) + QLatin1Char('/') + holder);
    if (group) UpdateHukuhonGroup(ctx, -1, waiting > 0 ? 1 : 0, 0, item.copyGroup, item.copyNumber);
    ++released;
  }
  // The message is set even when nothing was released, with a count of 0.
  if (message) *message = QString::number(released) + QStringLiteral(" 件の｢期限切れ予約引当｣を解除しました。");
  return released;
}

int ReportExpiringHikiate(CounterContext& ctx, const QString& path, const QStringList& dueToday,
                          const QList<HoldEntry>& expired) {
  const QString native = lending::Native(path);
  // Deleting comes before the test for empty lists, so an earlier report cannot remain and pass
  // for the current one.
  if (QFile::exists(native)) platform::RemoveFile(native);
  if (dueToday.isEmpty() && expired.isEmpty()) return -1;
  QStringList lines;
  lines << lending::TodayNow().dateText;
  lines << QStringLiteral("＜本日が期限の引当＞");
  for (const QString& e : dueToday) {
    const QString line = ReportLine(ctx, e);
    if (!line.isEmpty()) lines << line;
  }
  lines << QStringLiteral("＜期限切れの引当＞");
  for (const HoldEntry& e : expired) {
    const QString line = ReportLine(ctx, e.text);
    if (!line.isEmpty()) lines << line;
  }
  return platform::SaveTextLines(native, lines) == 0 ? 0 : -2;
}

}  // namespace lx::store::reservations
