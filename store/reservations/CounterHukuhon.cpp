/*
 * Reads a copy group's text file, counts or describes its copies, and rewrites it when a copy's
 * loan or hold state changes. DescribeHukuhonStatus and the update both load through
 * CheckFreeHukuhon, which replaces ctx.LBhuku and ctx.hukuhonBom with those of the group asked
 * for. DescribeHukuhonStatus also draws on ctx.yoyaku, which it does not load, so the group's
 * reservation file has to be the current one beforehand. UpdateHukuhonGroup works out the c, d and
 * e lines anew from the copies and the reservations.
 */
#include "store/reservations/CounterHukuhon.h"

#include "frame/HaitaLock.h"
#include "frame/SettingsRewrite.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/SettingsText.h"
#include "store/lending/LendingPaths.h"
#include "store/reservations/ReservationFiles.h"

namespace lx::store::reservations {
namespace {

// Reads a group file; false when it is missing or cannot be read.
bool LoadGroupLines(const QString& suitePath, QStringList& lines, platform::Bom& bom) {
  QByteArray bytes;
  if (!platform::ReadWholeFile(lending::Native(suitePath), bytes)) return false;
  bom = platform::DetectBom(bytes);
  lines = platform::SplitLines(platform::DecodeWithBom(bytes));
  return true;
}

// Written only while `confirmed` says the lock is still this terminal's, asked right before the rename.
bool SaveGroupLines(const QString& suitePath, const QStringList& lines, platform::Bom bom,
                    const std::function<bool()>& confirmed) {
  QByteArray bytes;
  switch (bom) {
    case platform::Bom::Utf8:
      bytes = QByteArray("\xEF\xBB\xBF") + platform::EncodeLines(lines, platform::Encoding::Utf8);
      break;
    case platform::Bom::Utf16Le:
    case platform::Bom::Utf16Be:
      bytes = platform::EncodeLines(lines, platform::Encoding::Utf16Le);
      break;
    case platform::Bom::None:
      bytes = platform::EncodeLines(lines, platform::Encoding::Cp932);
      break;
  }
  return platform::WriteFileAtomic(lending::Native(suitePath), bytes, confirmed);
}

QString Field0(const QString& line) { return platform::FieldAt(platform::SplitCommaText(line), 0); }

// A copy line with its loan and hold states set as asked (-1 leaves a state).
QString RewriteCopy(QStringList fields, int loan, int hold) {
  // Indexes 5 and 6 are used unchecked, so a caller has to pass at least seven fields. Any value
  // other than 0 or 1 leaves a state alone: 2,1250,x,x,x,k,h with loan 0 and hold -1 becomes
  // 2,1250,x,x,x,0,h.
  if (loan == 0) fields[5] = QStringLiteral("0");
  else if (loan == 1) fields[5] = QStringLiteral("k");
  if (hold == 0) fields[6] = QStringLiteral("0");
  else if (hold == 1) fields[6] = QStringLiteral("h");
  return fields.join(QLatin1Char(','));
}

}  // namespace

QString HukuhonGroupPath(bool rootMoved, int group) {
  return lending::HukuhonFolder(rootMoved) + QStringLiteral("\\HUKU") + QString::number(group) +
         QStringLiteral(".txt");
}

// The copy counts come from the copy lines, not from the c and e flags. With c,k then
// 1,1234,x,x,x,k,0 and 2,1250,x,x,x,0,0 the scan gives copies 2, lent 1, free 1 and freeList
// /1250, so query 3 returns 1.
int CheckFreeHukuhon(CounterContext& ctx, int group, int /*copyNumber*/, int query, int loadOnly) {
  const QString path = HukuhonGroupPath(ctx.lending->rootMoved, group);
  ctx.hukuhon = HukuhonCounts{};
  ctx.Lhukuhon.clear();
  ctx.LBhuku.clear();
  if (!LoadGroupLines(path, ctx.LBhuku, ctx.hukuhonBom)) return -1;
  if (loadOnly == 1) return 0;
  HukuhonCounts& n = ctx.hukuhon;
  for (const QString& line : ctx.LBhuku) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2) continue;
    const QString& code = f[0];
    if (code == QLatin1String("a") || code == QLatin1String("b")) continue;
    if (code == QLatin1String("c")) {
      n.lentFlag = f[1] == QLatin1String("k");
    } else if (code == QLatin1String("d")) {
      n.reservedFlag = f[1] == QLatin1String("y");
    } else if (code == QLatin1String("e")) {
      n.heldFlag = f[1] == QLatin1String("h");
    } else if (f.size() == 7) {
      ++n.copies;
      // A loan state that is neither 0 nor k still counts as a copy but as neither free nor lent,
      // so free plus lent can be less than copies.
      if (f[5] == QLatin1String("0")) {
        ++n.free;
        n.freeList += QLatin1Char('/') + f[1];
      } else if (f[5] == QLatin1String("k")) {
        ++n.lent;
      }
      if (f[6] == QLatin1String("h")) ++n.held;
    }
  }
  if (n.copies == 0) return -2;
  switch (query) {
    case kHukuQueryLent: return n.lent;
    case kHukuQueryReserved: return n.reservedFlag ? 1 : 0;
    case kHukuQueryFree:
      if (n.free > 0) ctx.Lhukuhon = kFreeHukuhonText + n.freeList;
      return n.free;
    case kHukuQueryHeld: return n.held;
    default: return n.copies;
  }
}

QString DescribeHukuhonStatus(CounterContext& ctx, int group, int materialNumber, int* copyNumber) {
  if (copyNumber) *copyNumber = 0;
  if (CheckFreeHukuhon(ctx, group, 0, 0, 1) < 0 || ctx.LBhuku.isEmpty()) return {};
  bool reserved = false;
  int copies = 0;
  QString list;
  for (const QString& line : ctx.LBhuku) {
    if (line.isEmpty()) continue;
    const QChar first = line[0];
    if (first == QLatin1Char('a') || first == QLatin1Char('b') || first == QLatin1Char('c')) continue;
    if (first == QLatin1Char('d')) {
      if (line.contains(QLatin1Char('y'))) reserved = true;
      continue;
    }
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 7) continue;
    const int number = platform::FieldInt(f[1]);
    // The test for a number above 0 keeps a material number of 0 from matching. When a material is
    // listed twice, the later line's copy number stands.
    if (number > 0 && number == materialNumber && copyNumber) *copyNumber = platform::FieldInt(f[0]);
    list += f[1] + (f[5] == QLatin1String("k") ? QStringLiteral("(貸)/") : QStringLiteral("/"));
    ++copies;
  }
  // The figure is the entry count of whatever reservation file was loaded last, while whether it
  // is shown depends on the group's own d line.
  if (reserved) list += QStringLiteral(" //予約有(%1件)").arg(ctx.yoyaku.CLByoyakudataTag);
  if (ctx.yoyaku.holdShown) list += QStringLiteral(" //引当有");
  return QString::number(copies) + QStringLiteral("冊の複本// ") + list;
}

namespace {

// UpdateHukuhonGroup's read and write under the group files' lock `lock`, held.
int UpdateGroupUnder(CounterContext& ctx, frame::ScopedHaitaLock& lock, int loan, int /*reservation*/, int hold,
                     int group, int copyNumber) {
  const QString path = HukuhonGroupPath(ctx.lending->rootMoved, group);
  if (CheckFreeHukuhon(ctx, group, copyNumber, 0, 1) < 0) return -1;
  if (ctx.LBhuku.isEmpty()) return -2;

  // The change is made on a copy, so when the save fails ctx.LBhuku still shows the file as it was
  // read.
  QStringList lines = ctx.LBhuku;
  bool anyLent = false;
  bool anyHeld = false;
  for (QString& line : lines) {
    if (line.isEmpty()) continue;
    const QChar first = line[0];
    if (first == QLatin1Char('a') || first == QLatin1Char('b')) continue;
    const QString code = Field0(line);
    if (code == QLatin1String("c") || code == QLatin1String("d") || code == QLatin1String("e")) continue;
    if (line.size() < 5) continue;
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 7) continue;
    if (copyNumber > 0 && platform::FieldInt(f[0]) == copyNumber) {
      line = RewriteCopy(f, loan, hold);
    } else if (copyNumber == 0) {
      // Copy number 0 addresses the whole group, and a request to set is turned into -1 here: loan
      // 1 with hold 0 leaves the loan states alone and clears the hold states. A negative copy
      // number changes no copy line, yet the summary lines are still worked out again.
      line = RewriteCopy(f, loan == 0 ? 0 : -1, hold == 0 ? 0 : -1);
    }
    // Tested after the rewrite, so a copy just returned no longer counts as lent, while another
    // lent copy keeps the c line at k.
    if (line.contains(QStringLiteral(",k"))) anyLent = true;
    if (line.contains(QStringLiteral(",h"))) anyHeld = true;
  }

  const int waiting = qMax(0, ListYoyakuEntries(ctx, group, kYoyakuGroupKind));
  // A second pass is needed because the flags are known only after the last copy line, and the c,
  // d and e lines may stand above the copies.
  for (QString& line : lines) {
    const QString code = Field0(line);
    if (code == QLatin1String("c")) line = anyLent ? QStringLiteral("c,k") : QStringLiteral("c,0");
    else if (code == QLatin1String("d")) line = waiting > 0 ? QStringLiteral("d,y") : QStringLiteral("d,0");
    else if (code == QLatin1String("e")) line = anyHeld ? QStringLiteral("e,h") : QStringLiteral("e,0");
  }
  if (!SaveGroupLines(path, lines, ctx.hukuhonBom, [&lock] { return lock.Confirm(); })) return -3;
  ctx.LBhuku = lines;
  return waiting;
}

}  // namespace

int UpdateHukuhonGroup(CounterContext& ctx, int loan, int reservation, int hold, int group, int copyNumber) {
  // Held from the read to the write, so that a copy changed on another terminal meanwhile is not lost; the
  // lock is confirmed before the rename (a lock is a lease, frame/HaitaLock.h), and when another terminal
  // took it over meanwhile it is taken again and the group file read and changed anew.
  const auto update = [&](frame::ScopedHaitaLock& lock) {
    return UpdateGroupUnder(ctx, lock, loan, reservation, hold, group, copyNumber);
  };
  // The update may run more than once, so it must not build on an earlier run: it reloads the file
  // and sets fixed states rather than toggling them, and a repeat does not undo the first.
  return frame::RewriteUnderLeaseAnswer(*ctx.lending->session, kHukuhonLockName, frame::kLockSettings, update);
}

}  // namespace lx::store::reservations
