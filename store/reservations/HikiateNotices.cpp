/*
 * Keeps the notice list on disk and the panel's working copy in step, and produces print data from
 * them. Each function that changes the list file takes the same lock, reads the file again through
 * Reload, edits those lines, writes them through Save and only then refreshes the panel with
 * ShowLines, so a failed save leaves the panel as it was. Deleting takes two steps:
 * DeleteCheckedHikiateNotices collects lines in the panel, and SaveHikiateNotices later applies
 * them to the file.
 */
#include "store/reservations/HikiateNotices.h"

#include <QFile>
#include <QFileInfo>

#include "frame/HaitaLock.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/lending/LendingDate.h"
#include "store/lending/LendingPaths.h"

namespace lx::store::reservations {
namespace {

const QString kMiddleDot = QStringLiteral("・");

// Only the first dot changes, so "A・B・C" gives "A,B・C". A new notice can pass through here twice:
// its user text when the line is built, then the whole line when it is appended.
QString FirstDotToComma(QString text) {
  const qsizetype at = text.indexOf(kMiddleDot);
  if (at >= 0) text.replace(at, 1, QStringLiteral(","));
  return text;
}

// Puts the file's lines into the panel, carrying each check mark over to the first equal line not yet used.
void ShowLines(HikiateNoticePanel& panel, const QStringList& lines) {
  QList<HikiateNotice> old = panel.CLBhikiaterenraku;
  QList<HikiateNotice> shown;
  shown.reserve(lines.size());
  for (const QString& line : lines) {
    HikiateNotice n;
    n.line = line;
    for (qsizetype i = 0; i < old.size(); ++i) {
      if (old[i].line == line) {
        n.checked = old[i].checked;
        // Taking the used entry out lets equal lines keep their own marks: with one "A" checked
        // and a second "A" unchecked, the second line finds the second mark.
        old.removeAt(i);
        break;
      }
    }
    shown << n;
  }
  panel.CLBhikiaterenraku = shown;
  panel.count = static_cast<int>(shown.size());
  panel.Lhikiatenum = QString::number(panel.count) + QStringLiteral(" 件");
}

// The list as it is on disk (empty when missing); false when it exists but cannot be read.
bool Reload(const QString& path, QStringList& lines) {
  lines.clear();
  // A missing file is a valid empty list, an unreadable one is not. Callers that write must stop
  // on false, or Save would replace the existing notices with a nearly empty list.
  if (!QFileInfo(lending::Native(path)).isFile()) return true;
  return platform::LoadTextLines(path, lines) == 0;
}

// Writes the list read under `lock`, the lock confirmed before the rename (a lock is a lease,
// frame/HaitaLock.h). 0, -1 not written, -999 the lock was taken over meanwhile (nothing written).
int Save(const CounterContext& ctx, frame::ScopedHaitaLock& lock, const QString& path, const QStringList& lines) {
  lending::EnsureFolder(lending::YoyakuFolder(ctx.lending->rootMoved));
  bool lost = false;
  // The lambda runs inside SaveTextLines and records in `lost` whether the lock was the reason for
  // the refusal; that is how -999 is told from an ordinary write failure.
  const auto confirmed = [&] { return !(lost = !lock.Confirm()); };
  if (platform::SaveTextLines(path, lines, platform::Encoding::Cp932, confirmed) == 0) return 0;
  return lost ? -999 : -1;
}

QString WithoutStars(const QString& line) {
  qsizetype i = 0;
  while (i < line.size() && line[i] == QLatin1Char('*')) ++i;
  return line.mid(i);
}

// An unsigned decimal number, or -1.
qint64 DecimalValue(const QString& text) {
  // Eighteen digits always fit in a qint64, so the conversion below cannot overflow.
  if (text.isEmpty() || text.size() > 18) return -1;
  for (const QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
  return text.toLongLong();
}

bool SameMaterialNumber(const QString& noticeField, const QString& materialText) {
  const qint64 a = DecimalValue(noticeField);
  const qint64 b = DecimalValue(materialText);
  if (a >= 0 && b >= 0) return a == b;
  return noticeField == materialText;
}

bool NoticeMatches(const QString& line, const QString& materialText, const QString& userId) {
  // The marks must go before the split: "*000057" would not count as a number and would never
  // equal "57".
  const QStringList f = WithoutStars(line).split(QLatin1Char(','));
  if (f.size() < 3 || !SameMaterialNumber(f[0], materialText)) return false;
  // The user ID follows the title, which may itself have been stored as two fields.
  for (qsizetype i = 2; i < f.size(); ++i)
    if (f[i] == userId) return true;
  return false;
}

QString PrintHead(bool preview) {
  return QStringLiteral("0,") + (preview ? QStringLiteral("1") : QStringLiteral("0")) + QLatin1Char(',') +
         lending::TodayNow().dateText;
}

bool WritePrintData(const QStringList& lines) {
  const QString native = platform::MapPath(kHikiatePrintDataPath);
  platform::MakeFolders(QFileInfo(native).path());
  return platform::SaveTextLines(native, lines) == 0 && QFileInfo(native).isFile();
}

void RemovePrintData() {
  const QString native = platform::MapPath(kHikiatePrintDataPath);
  if (QFile::exists(native)) platform::RemoveFile(native);
}

}  // namespace

QString HikiateNoticePath(bool rootMoved) {
  return lending::YoyakuFolder(rootMoved) + QLatin1Char('\\') + kHikiateNoticeFileName;
}

QString MakeHikiateNoticeLine(int materialNumber, const QString& title, const QString& userId,
                              const QString& userText, int deadline) {
  // Adding 1000000 and dropping the first digit pads with zeros: 57 becomes 1000057, then
  // "000057". This holds for numbers from 0 to 999999.
  return QString::number(materialNumber + 1000000).mid(1) + QLatin1Char(',') + title + QLatin1Char(',') + userId +
         QLatin1Char(',') + FirstDotToComma(userText) + QLatin1Char(',') + QString::number(deadline);
}

void ShowHikiateNotices(CounterContext& ctx) {
  QStringList lines;
  Reload(HikiateNoticePath(ctx.lending->rootMoved), lines);
  ShowLines(ctx.notices, lines);
  ctx.notices.shown = ctx.notices.count > 0;
}

int AppendHikiateNotice(CounterContext& ctx, const QString& line) {
  const QString path = HikiateNoticePath(ctx.lending->rootMoved);
  frame::ScopedHaitaLock lock(*ctx.lending->session, kHikiateNoticeLockName, frame::kLockSettings);
  if (!lock.held()) return -999;
  QStringList lines;
  if (!Reload(path, lines)) return -1;
  lines << FirstDotToComma(line);
  if (const int saved = Save(ctx, lock, path, lines); saved != 0) return saved;
  ShowLines(ctx.notices, lines);
  return 0;
}

int RemoveHikiateNotice(CounterContext& ctx, const QString& materialNumberText, const QString& userId) {
  const QString path = HikiateNoticePath(ctx.lending->rootMoved);
  frame::ScopedHaitaLock lock(*ctx.lending->session, kHikiateNoticeLockName, frame::kLockSettings);
  if (!lock.held()) return -999;
  QStringList lines;
  // An unreadable list ends here too, with the same 0 as an empty one, and nothing is written.
  if (!Reload(path, lines) || lines.isEmpty()) return 0;
  // The search runs upwards and stops at one match, so of two notices for the same copy and user
  // the later line goes and the earlier one stays.
  for (qsizetype i = lines.size() - 1; i >= 0; --i) {
    if (NoticeMatches(lines[i], materialNumberText, userId)) {
      lines.removeAt(i);
      break;
    }
  }
  if (const int saved = Save(ctx, lock, path, lines); saved != 0) return saved;
  ShowLines(ctx.notices, lines);
  return 1;
}

int WriteHikiatePrintData(CounterContext& ctx, int mode) {
  // Runs before the lock and the read, so that no early return leaves old print data behind for
  // the template.
  RemovePrintData();
  const QString path = HikiateNoticePath(ctx.lending->rootMoved);
  frame::ScopedHaitaLock lock(*ctx.lending->session, kHikiateNoticeLockName, frame::kLockSettings);
  if (!lock.held()) return -999;
  QStringList lines;
  if (!Reload(path, lines)) return -1;

  // The checked notices of the panel, by line.
  QStringList checked;
  for (const HikiateNotice& n : ctx.notices.CLBhikiaterenraku)
    if (n.checked) checked << n.line;

  QStringList data;
  data << PrintHead(ctx.notices.CBprintpre);
  // The marks go into a copy; `lines` stays as read, because the carry-over below compares the two
  // to find the printed notices.
  QStringList marked = lines;
  int taken = 0;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString& line = lines[i];
    if (line.isEmpty()) continue;
    if (mode == 1) {
      // Lines are compared whole, "*" marks included. Each checked line is used up by its first
      // match, so one check mark on a doubled notice prints it once, and a checked notice no
      // longer in the file is not printed.
      const qsizetype c = checked.indexOf(line);
      if (c < 0) continue;
      checked.removeAt(c);
    } else if (line.startsWith(QLatin1Char('*'))) {
      continue;
    }
    const QString notice = WithoutStars(line);
    // A line made only of "*" has nothing to print and gains no further mark.
    if (notice.isEmpty()) continue;
    data << notice;
    marked[i] = QLatin1Char('*') + line;
    ++taken;
  }
  if (taken == 0) {
    // Even with nothing chosen the panel takes over the lines just read from disk.
    ShowLines(ctx.notices, lines);
    return -1;
  }
  // The print data is written before the list, so notices do not count as printed when their print
  // data could not be written.
  if (!WritePrintData(data)) return -1;
  if (const int saved = Save(ctx, lock, path, marked); saved != 0) return saved;
  // A printed notice keeps its check mark under its new line.
  QList<HikiateNotice> carried = ctx.notices.CLBhikiaterenraku;
  // ShowLines matches by the whole line, so the panel's entries are renamed first; otherwise
  // "*000057,…" would find no equal among the old lines and lose its check. Stopping at the first
  // equal entry renames doubled notices one by one.
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (marked[i] == lines[i]) continue;
    for (HikiateNotice& n : carried) {
      if (n.line == lines[i]) {
        n.line = marked[i];
        break;
      }
    }
  }
  ctx.notices.CLBhikiaterenraku = carried;
  ShowLines(ctx.notices, marked);
  return 0;
}

int WriteHikiateSlipData(const QString& line) {
  RemovePrintData();
  // The line skips the list, the lock and the panel; the preview flag is fixed at 1 here, whatever
  // CBprintpre says.
  return WritePrintData({PrintHead(true), line}) ? 0 : -1;
}

void DeleteCheckedHikiateNotices(CounterContext& ctx) {
  HikiateNoticePanel& p = ctx.notices;
  // Only the panel changes here. The lines wait in `deleted` until SaveHikiateNotices, and the
  // backward loop keeps the remaining indexes valid.
  for (qsizetype i = p.CLBhikiaterenraku.size() - 1; i >= 0; --i) {
    if (!p.CLBhikiaterenraku[i].checked) continue;
    p.deleted << p.CLBhikiaterenraku[i].line;
    p.CLBhikiaterenraku.removeAt(i);
  }
  p.count = static_cast<int>(p.CLBhikiaterenraku.size());
  p.Lhikiatenum = QString::number(p.count) + QStringLiteral(" 件");
}

void CheckAllHikiateNotices(CounterContext& ctx) {
  for (HikiateNotice& n : ctx.notices.CLBhikiaterenraku) n.checked = true;
}

int SaveHikiateNotices(CounterContext& ctx) {
  const QString path = HikiateNoticePath(ctx.lending->rootMoved);
  frame::ScopedHaitaLock lock(*ctx.lending->session, kHikiateNoticeLockName, frame::kLockSettings);
  if (!lock.held()) return -999;
  QStringList lines;
  if (!Reload(path, lines)) return -1;
  // A deleted notice printed meanwhile on another terminal has gained a "*": it is still the same notice.
  for (const QString& gone : ctx.notices.deleted) {
    const QString notice = WithoutStars(gone);
    for (qsizetype i = 0; i < lines.size(); ++i) {
      if (WithoutStars(lines[i]) == notice) {
        // One line goes for each remembered deletion: if a notice stands twice in the file and was
        // deleted once, one copy stays. A notice already gone from the file is passed over.
        lines.removeAt(i);
        break;
      }
    }
  }
  if (const int saved = Save(ctx, lock, path, lines); saved != 0) return saved;
  // Cleared only after a successful save, so after a failure the same deletions can be saved
  // again.
  ctx.notices.deleted.clear();
  ShowLines(ctx.notices, lines);
  return 0;
}

}  // namespace lx::store::reservations
