#include "store/reservations/ReservationFiles.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "platform/Files.h"
#include "frame/HaitaLock.h"
#include "frame/HaitaLockSet.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/Wildcard.h"
#include "store/lending/Kasiinfo.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/YoyakuFiles.h"

namespace lx::store::reservations {
namespace {

bool Exists(const QString& suitePath) {
  return !suitePath.isEmpty() && QFileInfo(lending::Native(suitePath)).isFile();
}

QStringList LoadLines(const QString& suitePath) {
  QStringList lines;
  platform::LoadTextLines(suitePath, lines);
  return lines;
}

// A lock is a lease (frame/HaitaLock.h): true while the list's lock, where this process holds it, is still
// this terminal's. Held in a commit's lock set, it is confirmed with every lock of the set, so a loss of any
// of them stops the commit (HaitaLockSet::Confirm); the list is written while its own lock is still held.
bool ListLockStillOurs(CounterContext& ctx, const QString& suitePath) {
  frame::Session& s = *ctx.lending->session;
  const QString name = YoyakuLockName(suitePath);
  if (s.lockSet && s.lockSet->Holds(name)) return s.lockSet->Confirm() || s.lockSet->Holds(name);
  return frame::ConfirmHaitaLocks(s, {name}, s.terminalNumber, frame::kLockFull);
}

// Writes a list read under its lock, the lock confirmed before the rename. 0, -2 not written, -999 the lock
// was taken over meanwhile (nothing written).
int SaveListLines(CounterContext& ctx, const QString& suitePath, const QStringList& lines) {
  bool lost = false;
  const auto confirmed = [&] { return !(lost = !ListLockStillOurs(ctx, suitePath)); };
  if (platform::SaveTextLines(suitePath, lines, platform::Encoding::Cp932, confirmed) == 0) return 0;
  return lost ? -999 : -2;
}

// Removes an ended list under its lock, as SaveListLines writes one.
int RemoveList(CounterContext& ctx, const QString& suitePath) {
  if (!ListLockStillOurs(ctx, suitePath)) return -999;
  return platform::RemoveFile(lending::Native(suitePath)) ? 0 : -2;
}

QChar CodeOf(const QString& line) { return line.isEmpty() ? QChar() : line[0]; }
QString ValueOf(const QString& line) { return line.mid(2); }

bool IsQueueLine(const QString& line) {
  return CodeOf(line) == QLatin1Char('9') && platform::SplitCommaText(line).size() > 2;
}

QStringList QueueEntries(const QStringList& lines) {
  QStringList entries;
  for (const QString& line : lines)
    if (IsQueueLine(line)) entries << ValueOf(line);
  return entries;
}

// Removes one occurrence of `entry` from `list`; true when there was one.
bool TakeOne(QStringList& list, const QString& entry) {
  const qsizetype i = list.indexOf(entry);
  if (i < 0) return false;
  list.removeAt(i);
  return true;
}

// The queue to write: the reservation page's list (the new entry last), less the entries that left the file
// since it was listed, with the entries other terminals added meanwhile before the new one.
QStringList MergeQueue(const QStringList& onScreen, const QStringList& loaded, const QStringList& fresh) {
  QStringList stillThere = fresh;
  QStringList addedElsewhere = fresh;
  for (const QString& e : loaded) TakeOne(addedElsewhere, e);
  QStringList loadedLeft = loaded;
  QStringList merged;
  const qsizetype last = onScreen.size() - 1;
  for (qsizetype i = 0; i < last; ++i) {
    const QString& e = onScreen[i];
    // An entry loaded from the file that the file no longer holds was served or removed elsewhere.
    if (TakeOne(loadedLeft, e) && !TakeOne(stillThere, e)) continue;
    merged << e;
  }
  merged << addedElsewhere;
  if (last >= 0) merged << onScreen[last];
  return merged;
}

// The queue of an edited list: the on-screen entries, less those loaded from the file that the file no longer
// holds, with the entries other terminals added meanwhile at the end.
QStringList MergeEdits(const QStringList& onScreen, const QStringList& loaded, const QStringList& fresh) {
  // MergeQueue keeps its last entry as the new one; here every entry is an old one.
  QStringList queue = MergeQueue(onScreen + QStringList{QString()}, loaded, fresh);
  queue.removeLast();
  return queue;
}

int AddEntry(CounterContext& ctx, bool group, int number, int placeFile, int placeRecord, int noCount) {
  YoyakuContext& y = ctx.yoyaku;
  lending::LendingContext& lc = *ctx.lending;
  const QString path = YoyakuFilePath(lc.rootMoved, group ? kYoyakuGroupKind : kYoyakuItemKind, number);
  if (path.isEmpty()) return -1;

  // The file as it is now: other terminals may have made a hold or changed the queue since it was listed.
  QStringList current;
  if (Exists(path)) current = LoadLines(path);
  y.LByoyaku = current;
  if (y.Lyoyakufnm != path) {
    // The list on screen belongs to another file: the reservation joins the queue the file holds.
    y.CLByoyakudata = y.loadedEntries = QueueEntries(current);
    y.Lyoyakufnm = path;
  }

  const QString entry = ctx.Eyoyakuuserbar + QLatin1Char(',') + ctx.Lyoyakuuserinfo;
  y.CLByoyakudata << entry;
  const QStringList queue = MergeQueue(y.CLByoyakudata, y.loadedEntries, QueueEntries(current));
  y.CLByoyakudata = queue;

  QString keep0, keep2, keep3;
  for (const QString& line : current) {
    const QChar c = CodeOf(line);
    if (c == QLatin1Char('0')) keep0 = line;
    else if (c == QLatin1Char('2')) keep2 = line;
    else if (c == QLatin1Char('3')) keep3 = line;
  }
  QStringList lines;
  lines << (keep0.isEmpty() ? QStringLiteral("0,0") : keep0);
  lines << QStringLiteral("1,") + QString::number(queue.size());
  lines << (keep2.isEmpty() ? QStringLiteral("2,0") : keep2);
  lines << (keep3.isEmpty() ? QStringLiteral("3,0") : keep3);
  lines << QStringLiteral("4,") + QString::number(number);
  lines << QStringLiteral("5,") + YoyakuTitleFromItemText(ctx.Lyoyakusiryouinfo);
  lines << QStringLiteral("6,") + (group ? QStringLiteral("-1") : QString::number(placeFile));
  lines << QStringLiteral("7,") + (group ? QStringLiteral("-1") : QString::number(placeRecord));
  for (const QString& e : queue) lines << QStringLiteral("9,") + e;

  lending::EnsureFolder(lending::YoyakuFolder(lc.rootMoved));
  if (SaveListLines(ctx, path, lines) == -999) return -999;
  if (!Exists(path)) return -1;
  y.LByoyaku = lines;
  y.Lyoyakufnm = y.Lyoyakufnm2 = path;
  y.loadedEntries = queue;
  y.CLByoyakudataTag = static_cast<int>(queue.size());

  lending::KasiinfoChange change;
  change.reservations = noCount > 0 ? 0 : 1;
  change.recountReservationsNow = true;
  const int written = lending::WriteKasiinfo(lc, change);
  if (written != 0) lc.reservationsNowShown = lending::CurrentReservationCount(lc.rootMoved);
  lc.log.Detail(9, group ? QStringLiteral("201124") : QStringLiteral("201123"), QStringLiteral("貸INFO更新:予約"),
                QString::number(written));
  return 0;
}

// After a list ended: the school's reservations now follow the lists, counted and written by the summary's
// owner routine under its lock (as a new list's first reservation writes them), so a list made meanwhile on
// another terminal is counted. WriteKasiinfo's result; the figure shown follows the lists either way.
int WriteReservationsNow(lending::LendingContext& lc) {
  lending::KasiinfoChange change;
  change.recountReservationsNow = true;
  const int written = lending::WriteKasiinfo(lc, change);
  if (written != 0) lc.reservationsNowShown = lending::CurrentReservationCount(lc.rootMoved);
  return written;
}

}  // namespace

QString YoyakuFileName(int kind, int number) {
  if (number < 0 || number > 999999) return {};
  return (kind == kYoyakuGroupKind ? QStringLiteral("H") : QStringLiteral("Y")) +
         QString::number(number + 1000000).mid(1) + QStringLiteral(".txt");
}

QString YoyakuLockName(int kind, int number) {
  return QStringLiteral("yoyaku") + YoyakuFileName(kind, number).section(QLatin1Char('.'), 0, 0);
}

QString YoyakuFilePath(bool rootMoved, int kind, int number) {
  const QString name = YoyakuFileName(kind, number);
  if (name.isEmpty()) return {};
  return lending::YoyakuFolder(rootMoved) + QLatin1Char('\\') + name;
}

QString YoyakuLockName(const QString& path) {
  const QString name = path.section(QLatin1Char('\\'), -1);
  if (name.size() != 11 || !name.endsWith(QStringLiteral(".txt"))) return {};
  return QStringLiteral("yoyaku") + name.section(QLatin1Char('.'), 0, 0);
}

QString YoyakuHoldLine(const QStringList& lines) {
  for (const QString& line : lines)
    if (CodeOf(line) == QLatin1Char('2') && line.size() > 2 && line[2] != QLatin1Char('0')) return line;
  return {};
}

QString YoyakuTitleFromItemText(const QString& itemText) {
  QString converted = itemText;
  converted.replace(QStringLiteral("//"), QStringLiteral(","));
  const QStringList fields = platform::SplitCommaText(converted);
  return fields.size() >= 2 ? fields[1] : converted;
}

int LoadYoyakuFile(CounterContext& ctx, int kind, int number) {
  YoyakuContext& y = ctx.yoyaku;
  y.Lyoyakufnm = YoyakuFilePath(ctx.lending->rootMoved, kind, number);
  if (!Exists(y.Lyoyakufnm)) return -1;
  y.Lyoyakufnm2 = y.Lyoyakufnm;
  y.LByoyaku = LoadLines(y.Lyoyakufnm);
  return 0;
}

int ListYoyakuEntries(CounterContext& ctx, int number, int kind) {
  YoyakuContext& y = ctx.yoyaku;
  y.Lyoyakufnm2.clear();
  y.CLByoyakudata.clear();
  y.loadedEntries.clear();
  y.CLByoyakudataTag = 0;
  y.Lyoyakufnm = YoyakuFilePath(ctx.lending->rootMoved, kind, number);
  if (!Exists(y.Lyoyakufnm)) return -1;
  y.Lyoyakufnm2 = y.Lyoyakufnm;
  y.LByoyaku = LoadLines(y.Lyoyakufnm);
  y.CLByoyakudata = QueueEntries(y.LByoyaku);
  y.loadedEntries = y.CLByoyakudata;
  y.CLByoyakudataTag = static_cast<int>(y.CLByoyakudata.size());
  return y.CLByoyakudataTag;
}

int UpdateYoyakuEntry(CounterContext& ctx, int number, int kind, int take) {
  YoyakuContext& y = ctx.yoyaku;
  y.holderId.clear();
  const QString path = YoyakuFilePath(ctx.lending->rootMoved, kind, number);
  y.Lyoyakufnm = path;
  if (!Exists(path)) return -1;
  y.LByoyaku.clear();
  y.Lyoyakufnm2 = path;
  const QStringList scratch = LoadLines(path);

  bool holderKnown = false;
  bool dropped = false;
  int count = 0;
  qsizetype countLine = -1;
  QStringList kept;
  for (const QString& line : scratch) {
    const QChar c = CodeOf(line);
    if (c == QLatin1Char('1')) countLine = kept.size();
    if (c == QLatin1Char('2')) {
      y.holderId = platform::FieldAt(platform::SplitCommaText(line), 1);
      if (y.holderId.size() == 10) holderKnown = true;
    }
    if (c != QLatin1Char('9')) {
      kept << line;
      continue;
    }
    if (!holderKnown) {
      y.holderId = platform::FieldAt(platform::SplitCommaText(line), 1);
      if (y.holderId.size() == 10) {
        holderKnown = true;
        if (take == 1) {
          dropped = true;
          continue;  // the one reservation that is taken off
        }
      }
    }
    kept << line;
    ++count;
  }
  if (countLine >= 0) kept[countLine] = QStringLiteral("1,") + QString::number(count);
  y.LByoyaku = kept;

  // A status check only reads; a file with a hold and no queue is still the hold's record.
  if (take != 1) return count;
  if (count > 0) {
    if (!dropped && kept == scratch) return count;
    const int saved = SaveListLines(ctx, path, kept);
    return saved == 0 ? count : saved;
  }
  return RemoveList(ctx, path);
}

int ReadYoyakuFile(CounterContext& ctx, int number, int kind, HikiateDialogData& dialog) {
  ctx.yoyaku.Lyoyakufnm2.clear();
  dialog = HikiateDialogData{};
  const QString path = YoyakuFilePath(ctx.lending->rootMoved, kind, number);
  ctx.yoyaku.Lyoyakufnm = path;
  if (!Exists(path)) return -1;
  dialog.Lhfnm = path;
  dialog.LByoyaku = LoadLines(path);
  for (const QString& line : dialog.LByoyaku) {
    if (line.isEmpty()) continue;
    const QChar c = CodeOf(line);
    if (c == QLatin1Char('4')) dialog.Lhikiatesiryounum = ValueOf(line);
    else if (c == QLatin1Char('5')) dialog.Lhikiatesiryouinfo = ValueOf(line);
    else if (c == QLatin1Char('9')) dialog.LByoyakulist << ValueOf(line);
  }
  if (dialog.LByoyakulist.isEmpty()) return -2;
  if (dialog.LByoyakulist.front().isEmpty()) return -3;
  const QStringList first = platform::SplitCommaText(dialog.LByoyakulist.front());
  dialog.Lhikiateuserid = platform::FieldAt(first, 0);
  dialog.Lhikiateuserinfo = platform::FieldAt(first, 1);
  return static_cast<int>(dialog.LByoyakulist.size());
}

int AddYoyakuEntry(CounterContext& ctx, int materialNumber, int placeFile, int placeRecord, int noCount) {
  return AddEntry(ctx, false, materialNumber, placeFile, placeRecord, noCount);
}

int AddGroupYoyakuEntry(CounterContext& ctx, int /*materialNumber*/, int groupNumber, int noCount) {
  return AddEntry(ctx, true, groupNumber, -1, -1, noCount);
}

int ListReservedItems(CounterContext& ctx) {
  const QString folder = lending::YoyakuFolder(ctx.lending->rootMoved);
  ctx.LByoyakufile = platform::ListNames(folder + QStringLiteral("\\Y*.txt"));
  ctx.LByoyakufile << platform::ListNames(folder + QStringLiteral("\\H*.txt"));
  return static_cast<int>(ctx.LByoyakufile.size());
}

int WriteYoyakuHold(CounterContext& ctx, const HikiateDialogData& dialog, const QString& holderId,
                    const QString& holderText, int deadline, int placeFile, int placeRecord, int heldMaterialNumber) {
  const QString& path = dialog.Lhfnm;
  const auto waits = [&holderId](const QStringList& entries) {
    return std::any_of(entries.cbegin(), entries.cend(), [&holderId](const QString& e) {
      return platform::FieldAt(platform::SplitCommaText(e), 0) == holderId;
    });
  };
  // The holder was proposed from the file as the dialog read it: one that no longer waits in it (another
  // terminal made the hold for them, or took their reservation off) gets none.
  const QStringList loaded = QueueEntries(dialog.LByoyaku);
  if (!Exists(path)) return !path.isEmpty() && waits(loaded) ? kYoyakuHolderGone : -1;
  const QStringList fresh = QueueEntries(LoadLines(path));
  if (waits(loaded) && !waits(fresh)) return kYoyakuHolderGone;
  lending::LendingContext& lc = *ctx.lending;
  QStringList reservers;
  const QStringList queue = MergeEdits(dialog.LByoyakulist, loaded, fresh);
  for (const QString& e : queue)
    if (!e.isEmpty() && platform::FieldAt(platform::SplitCommaText(e), 0) != holderId) reservers << e;
  if (reservers.isEmpty()) {
    if (const int removed = RemoveList(ctx, path); removed != 0) return removed;
    WriteReservationsNow(lc);
    return 0;
  }
  QStringList lines;
  lines << QStringLiteral("0,0") << QStringLiteral("1,") + QString::number(reservers.size())
        << QStringLiteral("2,") + holderId + QLatin1Char(',') + holderText
        << QStringLiteral("3,") + QString::number(deadline) << QStringLiteral("4,") + dialog.Lhikiatesiryounum
        << QStringLiteral("5,") + dialog.Lhikiatesiryouinfo << QStringLiteral("6,") + QString::number(placeFile)
        << QStringLiteral("7,") + QString::number(placeRecord)
        << QStringLiteral("8,") + QString::number(heldMaterialNumber);
  for (const QString& e : reservers) lines << QStringLiteral("9,") + e;
  if (const int saved = SaveListLines(ctx, path, lines); saved != 0) return saved;
  return static_cast<int>(reservers.size());
}

int ClearFulfilledYoyaku(CounterContext& ctx, int* summaryResult) {
  YoyakuContext& y = ctx.yoyaku;
  lending::LendingContext& lc = *ctx.lending;
  const auto recount = [&lc, summaryResult] {
    const int written = WriteReservationsNow(lc);
    if (summaryResult) *summaryResult = written;
  };
  if (summaryResult) *summaryResult = 0;
  // Only the file just loaded: lines left from another item are never written to this one.
  if (y.Lyoyakufnm2.isEmpty() || y.Lyoyakufnm2 != y.Lyoyakufnm || !Exists(y.Lyoyakufnm2)) {
    recount();
    return 0;
  }
  // A list whose lock was taken over meanwhile is left as it is: its reservations all stay.
  const auto leftAsItIs = [&] {
    return static_cast<int>(QueueEntries(LoadLines(y.Lyoyakufnm2)).size());
  };
  if (y.LByoyaku.isEmpty()) {
    if (RemoveList(ctx, y.Lyoyakufnm2) == -999) return leftAsItIs();
    recount();
    return 0;
  }
  // The hold ends; every reservation of the holder after it goes, with the lines marked "*" for removal.
  QString holdersEntry;
  for (QString& line : y.LByoyaku) {
    const QChar c = CodeOf(line);
    if (!holdersEntry.isEmpty() && line == holdersEntry) {
      line[0] = QLatin1Char('*');
    } else if (c == QLatin1Char('2')) {
      holdersEntry = line;
      holdersEntry[0] = QLatin1Char('9');
      line = QStringLiteral("2,0");
    } else if (c == QLatin1Char('3')) {
      line = QStringLiteral("3,0");
    }
  }
  y.LByoyaku.removeIf([](const QString& line) { return CodeOf(line) == QLatin1Char('*'); });
  int queued = 0;
  for (const QString& line : y.LByoyaku)
    if (CodeOf(line) == QLatin1Char('9')) ++queued;
  for (QString& line : y.LByoyaku)
    if (CodeOf(line) == QLatin1Char('1')) line = QStringLiteral("1,") + QString::number(queued);
  if (queued == 0) {
    if (RemoveList(ctx, y.Lyoyakufnm2) == -999) return leftAsItIs();
    recount();
    return 0;
  }
  if (SaveListLines(ctx, y.Lyoyakufnm2, y.LByoyaku) == -999) return leftAsItIs();
  return queued;
}

int SaveYoyakuEdits(CounterContext& ctx) {
  YoyakuContext& y = ctx.yoyaku;
  const lending::LendingLog& log = ctx.lending->log;
  if (y.Lyoyakufnm.isEmpty() || !Exists(y.Lyoyakufnm)) return -1;
  log.Detail(8, QStringLiteral("201038"), QStringLiteral("更新予約：開始"), y.Lyoyakufnm);
  QStringList onScreen;
  for (const QString& e : y.CLByoyakudata)
    if (!e.isEmpty() && !e.endsWith(QStringLiteral("/引当"))) onScreen << e;

  const QStringList current = LoadLines(y.Lyoyakufnm);
  const QStringList queue = MergeEdits(onScreen, y.loadedEntries, QueueEntries(current));
  // Nobody left: the file stays as it is until the operator agrees to its deletion.
  if (queue.isEmpty()) {
    y.CLByoyakudata.clear();
    return 0;
  }
  QStringList remaining = queue;
  QStringList lines;
  for (const QString& line : current) {
    if (line.isEmpty()) continue;
    if (CodeOf(line) == QLatin1Char('9')) {
      if (!TakeOne(remaining, ValueOf(line)))
        log.Detail(0, QStringLiteral("201040"), QStringLiteral("予約削除"), line);
      continue;
    }
    lines << (CodeOf(line) == QLatin1Char('1') ? QStringLiteral("1,") + QString::number(queue.size()) : line);
  }
  y.CLByoyakudata = queue;
  for (const QString& e : queue) lines << QStringLiteral("9,") + e;
  if (const int saved = SaveListLines(ctx, y.Lyoyakufnm, lines); saved != 0) return saved;
  y.LByoyaku = lines;
  y.loadedEntries = queue;
  y.CLByoyakudataTag = static_cast<int>(queue.size());
  log.Detail(8, QStringLiteral("201041"), QStringLiteral("更新予約：終了"), y.Lyoyakufnm);
  return static_cast<int>(queue.size());
}

int DeleteYoyakuFile(CounterContext& ctx) {
  YoyakuContext& y = ctx.yoyaku;
  if (y.Lyoyakufnm.isEmpty()) return 0;
  const QString native = lending::Native(y.Lyoyakufnm);
  if (QFile::exists(native)) {
    // Read again: a hold made or a reservation added elsewhere since the list was shown keeps the file.
    const QStringList current = LoadLines(y.Lyoyakufnm);
    const QString hold = YoyakuHoldLine(current);
    if ((!hold.isEmpty() && hold != YoyakuHoldLine(y.LByoyaku)) ||
        !MergeEdits({}, y.loadedEntries, QueueEntries(current)).isEmpty())
      return -3;
    if (!platform::RemoveFile(native)) return -2;
  }
  ctx.lending->log.Detail(0, QStringLiteral("201039"), QStringLiteral("予約ファイル削除"), y.Lyoyakufnm);
  y.LByoyaku.clear();
  y.CLByoyakudata.clear();
  y.loadedEntries.clear();
  y.CLByoyakudataTag = 0;
  return 0;
}

QString ListedYoyakuName(const QString& listEntry) {
  const qsizetype cut = listEntry.indexOf(QStringLiteral("//"));
  const QString name = cut < 0 ? listEntry : listEntry.left(cut);
  return name.size() == 11 ? name : QString();
}

int ShowYoyakuFile(CounterContext& ctx, const QString& fileName, bool parse) {
  YoyakuContext& y = ctx.yoyaku;
  y.holdShown = false;
  y.CLByoyakudata.clear();
  y.loadedEntries.clear();
  y.CLByoyakudataTag = 0;
  y.Lyoyakufnm.clear();
  if (!platform::IsSafeName(fileName)) return -1;
  const QString path = lending::YoyakuFolder(ctx.lending->rootMoved) + QLatin1Char('\\') + fileName;
  y.Lyoyakufnm = path;
  if (!Exists(path)) return -1;
  y.Lyoyakufnm2 = path;
  y.LByoyaku = LoadLines(path);
  if (!parse) return 0;
  y.numberText.clear();
  y.number = 0;
  y.title.clear();
  y.placeFile = y.placeRecord = 0;
  y.heldCopyText.clear();
  int count = 0;
  for (const QString& line : y.LByoyaku) {
    if (line.size() <= 1) continue;
    const QChar c = CodeOf(line);
    const QString value = ValueOf(line);
    if (c == QLatin1Char('4')) {
      y.numberText = value;
      y.number = platform::FieldInt(value);
    } else if (c == QLatin1Char('5')) {
      y.title = value;
    } else if (c == QLatin1Char('6')) {
      y.placeFile = platform::FieldInt(value);
    } else if (c == QLatin1Char('7')) {
      y.placeRecord = platform::FieldInt(value);
    } else if (c == QLatin1Char('8')) {
      y.heldCopyText = value;
    } else if (c == QLatin1Char('2')) {
      if (line.size() > 2 && line[2] != QLatin1Char('0')) {
        y.CLByoyakudata << value + QStringLiteral("/引当");
        y.holdShown = true;
      }
    } else if (c == QLatin1Char('9')) {
      y.CLByoyakudata << value;
      y.loadedEntries << value;
      ++count;
    }
  }
  y.CLByoyakudataTag = count;
  return count;
}

}  // namespace lx::store::reservations
