/*
 * Recounts the lending statistics of days, titles and users from extracted history rows, ranks
 * titles and users, and commits recounts over the stored files. The recounts build whole file
 * images in memory and write them under kRebuildWorkFolder. TakeRebuildSnapshot stamps the stored
 * files, and a commit stamps them again under its lock and refuses when the stamps differ, so the
 * snapshot has to come before the history is read. The day and title commits copy work files,
 * while the user commit takes its totals from the caller. Title ranking and title recount share
 * one work folder, where only the file size tells their files apart.
 */
#include "store/lending/StatisticsRebuild.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

#include "frame/HaitaLock.h"
#include "platform/CommaText.h"
#include "platform/FileWork.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Wildcard.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/RecordFile.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/LendingStatistics.h"
#include "store/lending/RecordFiles.h"
#include "store/lending/UserkasiFormat.h"

namespace lx::store::lending {

QString RebuiltKtoukeiPath(int year) {
  return kRebuildWorkFolder + u'\\' + QString::number(year) + QStringLiteral("\\Ktoukei");
}
QString RebuiltTtkFolder() { return kRebuildWorkFolder + QStringLiteral("\\KASITOUKEI\\ruikei"); }
QString RebuiltUserPath(const QString& label) {
  return kRebuildWorkFolder + QStringLiteral("\\KozinTK\\") + label.toLower();
}
void MakeRebuildWorkFolder() { EnsureFolder(kRebuildWorkFolder); }

namespace {

QString StatisticsLock(int year) { return QStringLiteral("kasitoukei") + QString::number(year); }

// Removes every file `prefix`<n> of a work folder.
void RemoveNumbered(const QString& suiteFolder, const QString& prefix) {
  const QString native = Native(suiteFolder);
  const QHash<int, QString> files = ListNumberedFiles(native, prefix);
  for (const QString& name : files) QFile::remove(native + u'/' + name);
}

// The place of each material number of the rows, each entry file read once; -1 for none.
QHash<int, int> PlacesOf(const std::vector<ExtractedRow>& rows) {
  // Number n is entry (n - 1) % 1000 of file (n - 1) / 1000: 1000 is entry 999 of file 0, 1001 is
  // entry 0 of file 1. A number found in several rows is listed several times, which only inserts
  // the same place again.
  QMap<int, QList<int>> byFile;
  for (const auto& r : rows) {
    const int n = platform::FieldInt(r.number);
    if (n >= 1 && n <= 999999) byFile[(n - 1) / 1000].append(n);
  }
  const QList<int> files = byFile.keys();
  // Sized before the run so that each task fills only its own element; the tasks need no lock and
  // the vector never moves under them.
  std::vector<QList<ZentorySlot>> slotLists(files.size());
  platform::FileWork(platform::MapPath(kCollectionRoot)).Run(files.size(), [&](qsizetype i) {
    ReadZentoryFile(files[i], slotLists[i]);
  });
  QHash<int, int> out;
  for (qsizetype i = 0; i < files.size(); ++i)
    for (int n : byFile.value(files[i])) {
      // A file read short, or not at all, has fewer slots than the number asks for; such a number
      // gets -1 and its rows are not counted.
      const int s = (n - 1) % 1000;
      out.insert(n, s < slotLists[i].size() ? slotLists[i][s].place() : -1);
    }
  return out;
}

}  // namespace

// ---- day statistics -------------------------------------------------------------------------------------

int BuildRecountedDayStatistics(const std::vector<ExtractedRow>& rows, int year, const SchoolShape& shape,
                                int* counted) {
  // The school's shape is cut to the fixed maximum, because grade and class go straight into
  // SktOffset and must not pass kMaxGrades or kMaxClasses.
  const int grades = std::min(shape.grades, kMaxGrades);
  const int classes = std::min(shape.classes, kMaxClasses);
  QByteArray file(kKtoukeiRecords * kKtkSize, '\0');
  int n = 0;
  for (const auto& r : rows) {
    if (r.kind != QLatin1String("1") && r.kind != QLatin1String("3")) continue;
    int c = r.mainClass;
    if (c < 0 || c > 9) c = 10;
    const int g = platform::FieldInt(r.grade);
    const int k = platform::FieldInt(r.klass);
    const int month = platform::FieldInt(r.month);
    const int day = platform::FieldInt(r.day);
    const bool adult = g == 20 || g == 30;
    if (!adult && (g < 1 || g > grades)) continue;
    if (adult ? !(k == 999 || (k >= 1 && k <= classes)) : (k < 1 || k > classes)) continue;
    if (month < 1 || month > 12 || day < 1 || day > 31) continue;
    // Every month takes 31 day records, whatever its length, and the index starts at 0: 1 April is
    // (4 - 1) * 31 + 1 - 1 = 93, 31 December is 371.
    const int at = ((month - 1) * 31 + day - 1) * kKtkSize;
    if (adult) {
      // Staff and general users have one 16-bit counter per classification group, 0 to 10, hence
      // two bytes a step; pupils have one byte per group, grade and class.
      const int off = at + (g == 20 ? ktk::kTkt : ktk::kGkt) + 2 * c;
      const int v = GetI16(file, off);
      // These counters are not capped but end the recount, before the work file is touched and
      // with *counted left unset.
      if (v >= 32767) return -3;
      PutI16(file, off, v + 1);
    } else {
      const int off = at + ktk::SktOffset(c, g, k);
      // A row that meets a full pupil cell still goes into n, so *counted can be higher than the
      // sum of the cells.
      PutU8(file, off, std::min(250, GetU8(file, off) + 1));
    }
    ++n;
  }
  if (counted) *counted = n;
  EnsureFolder(kRebuildWorkFolder);
  const QString folder = kRebuildWorkFolder + u'\\' + QString::number(year);
  if (!EnsureFolder(folder)) return -1;
  return platform::WriteFileAtomic(Native(RebuiltKtoukeiPath(year)), file) ? 0 : -1;
}

// The three limits are for staff, general users and pupils, in that order.
void CleanStoredDay(QByteArray& rec) { ZeroOutOfRange(rec, 250, 250, 250); }
void CleanRecountedDay(QByteArray& rec) { ZeroOutOfRange(rec, 2000, 100, 250); }

// ---- monthly counters --------------------------------------------------------------------------------------

PlaceCountTable RankCurrentTitleTotals(int year, int currentYear) {
  std::vector<int> years;
  if (year != 0) years.push_back(year);
  else years = StatisticsYears(2001, currentYear);
  PlaceCountTable totals = TtkSumsOverYears(years, 30);
  EnsureFolder(kRebuildWorkFolder + QStringLiteral("\\KASITOUKEI"));
  EnsureFolder(RebuiltTtkFolder());
  // Blocks without totals get no file below, so a ttk file left by an earlier run would otherwise
  // pass for a result of this one.
  RemoveNumbered(RebuiltTtkFolder(), QStringLiteral("ttk"));
  const QString native = Native(RebuiltTtkFolder());
  for (int f = 0; f < 1000; ++f) {
    if (totals[f].empty()) continue;
    // Two bytes a title make 2,000 bytes a file, against 12,000 for recounted counters.
    // CommitRecountedTitles relies on this difference to refuse totals.
    QByteArray b(2 * kTtkRecords, '\0');
    for (int r = 0; r < kTtkRecords; ++r) PutI16(b, 2 * r, totals[f][r]);
    platform::WriteFileAtomic(native + QStringLiteral("/ttk") + QString::number(f), b);
  }
  return totals;
}

PlaceCountTable RecountTitleMonthCounters(const std::vector<ExtractedRow>& rows, int* written) {
  const QHash<int, int> places = PlacesOf(rows);
  std::map<int, QByteArray> files;
  for (const auto& r : rows) {
    if (r.number.isEmpty()) continue;
    const int month = platform::FieldInt(r.month);
    if (month < 1 || month > 12) continue;
    const int n = platform::FieldInt(r.number);
    const int place = n >= 1 ? places.value(n, -1) : -1;
    if (place < 0) continue;
    // The place picks the file and the record, the month picks the byte: place 12345 in March is
    // file 12, record 345, offset 345 * 12 + 2 = 4142. operator[] creates an empty array for a new
    // file, which the next line fills with zero records.
    QByteArray& b = files[place / 1000];
    if (b.isEmpty()) b = QByteArray(kTtkRecords * kTtkSize, '\0');
    const int off = (place % 1000) * kTtkSize + month - 1;
    PutU8(b, off, std::min(255, GetU8(b, off) + 1));
  }
  EnsureFolder(kRebuildWorkFolder + QStringLiteral("\\KASITOUKEI"));
  EnsureFolder(RebuiltTtkFolder());
  RemoveNumbered(RebuiltTtkFolder(), QStringLiteral("ttk"));
  const QString native = Native(RebuiltTtkFolder());
  int result = 0;
  PlaceCountTable totals(1000);
  for (const auto& [f, b] : files) {
    // A failed write is remembered but does not stop the loop; the totals come from memory and are
    // complete even then.
    if (!platform::WriteFileAtomic(native + QStringLiteral("/ttk") + QString::number(f), b)) result = -1;
    totals[f].assign(kTtkRecords, 0);
    for (int r = 0; r < kTtkRecords; ++r)
      for (int i = 0; i < 12; ++i) {
        const int v = GetU8(b, r * kTtkSize + i);
        // A month of 30 or more is left out whole, not capped: 29 adds 29, 30 adds nothing. The
        // work file keeps the full counter.
        if (v < 30) totals[f][r] += v;
      }
  }
  if (written) *written = result;
  return totals;
}

// ---- users ------------------------------------------------------------------------------------------------

int RecountUserCounts(const std::vector<ExtractedRow>& rows, int selection, const SchoolShape& shape) {
  EnsureFolder(kRebuildWorkFolder);
  const QString folder = kRebuildWorkFolder + QStringLiteral("\\KozinTK");
  EnsureFolder(folder);
  const QString native = Native(folder);
  for (const QString& name : platform::ListNames(native + QStringLiteral("/*"))) {
    // Only names a recount writes itself are removed; anything else in the folder stays. Without
    // this, RankUserStatistics could read the file of an earlier recount made with another
    // selection.
    static const QRegularExpression work(QStringLiteral("^(s\\d\\d|t00|e00)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (work.match(name).hasMatch()) QFile::remove(native + u'/' + name);
  }
  std::map<QString, QByteArray> files;
  for (const auto& r : rows) {
    const QString& id = r.userId;
    // Character 0 is the kind of user, characters 4 and 5 the admission year, and 6 to 9 the
    // number, which is used directly as the record index.
    if (id.size() != 10) continue;
    const QChar kind = id[0];
    QString label;
    if (kind == u'1') {
      if (selection == 1 || selection == 2) continue;
      label = QStringLiteral("s") + id.mid(4, 2);
    } else if (kind == u'2') {
      if (selection != 0 && selection != 2) continue;
      label = QStringLiteral("t00");
    } else if (kind == u'3') {
      if (selection != 0 && selection != 1) continue;
      label = QStringLiteral("e00");
    } else {
      continue;
    }
    // Asked of staff and general users too, although their label does not contain the year.
    if (!id.mid(4, 2).front().isDigit() || !id.mid(5, 1).front().isDigit()) continue;
    bool okNumber = false;
    const int n = id.mid(6, 4).toInt(&okNumber);
    if (!okNumber || n < 0 || n >= kUserkasiRecords) continue;
    const int yy = id.mid(4, 2).toInt();
    const int y = platform::FieldInt(r.year);
    const int m = platform::FieldInt(r.month);
    // The school year starts in April, so January to March belong to the year before. Admission
    // year 05 and a loan in February 2008 give 7 - 5 + 1 = 3; a loan in May 2008 gives 8 - 5 + 1 =
    // 4.
    int g = ((m < 4 ? y - 1 : y) % 100) - yy + 1;
    if (g < 1 || g > shape.grades || g > 12) g = 1;
    QByteArray& b = files[label];
    if (b.isEmpty()) b = QByteArray(kUserkasiRecords * kUserkasiRecordSize, '\0');
    const int at = n * kUserkasiRecordSize;
    // `word` counts 16-bit words from the start of the user's record; a full counter stays at
    // 32767 instead of turning negative.
    auto raise = [&](int word) {
      const int off = at + 2 * word;
      PutI16(b, off, std::min(32767, GetI16(b, off) + 1));
    };
    raise(userkasi::kLoans);
    // A row with a month outside 1..12 still raised the loans in all, so that word can be higher
    // than the sum of the months.
    if (m >= 1 && m <= 12) raise(userkasi::GradeMonthWord(g, m));
  }
  int result = 0;
  for (const auto& [label, b] : files)
    if (!platform::WriteFileAtomic(Native(RebuiltUserPath(label)), b)) result = -1;
  return result;
}

int RankUserStatistics(int selection, int schoolYear, const SchoolShape& shape, bool recounted,
                       std::vector<UserRankEntry>& out) {
  out.clear();
  std::vector<UserFolderRef> folders;
  if (!UserRankingFolders(selection, schoolYear, shape, folders)) return -1;
  for (const auto& folder : folders) {
    if (!recounted) {
      CollectUserkasiFile(folder, 0, out);
      continue;
    }
    QByteArray bytes;
    // A folder whose work file is missing or unreadable adds no users and is no error: the recount
    // makes files only for labels that had rows.
    if (platform::ReadWholeFile(Native(RebuiltUserPath(folder.label)), bytes))
      CollectUserkasiCounts(bytes, folder.label, folder.row, 0, out);
  }
  // Sorted once after the last folder, so that the order runs across all folders.
  SortUserEntries(out);
  return 0;
}

// ---- snapshot and commits -------------------------------------------------------------------------------

FileStamp StampOf(const QString& nativePath) {
  FileStamp s;
  QByteArray bytes;
  // A missing and an unreadable file both give the default stamp. The stamp is made of the
  // content, not the file time, so a file rewritten with the same bytes counts as unchanged.
  if (!FileExists(nativePath) || !platform::ReadWholeFile(nativePath, bytes)) return s;
  s.exists = true;
  s.hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
  return s;
}

namespace {

// Comparing two of these maps compares their keys as well, so a ttk file added or removed since
// the snapshot counts as a change.
std::map<int, FileStamp> StampTtkFiles(int year) {
  std::map<int, FileStamp> out;
  const QString folder = Native(KasitoukeiYearFolder(year));
  const QHash<int, QString> files = ListNumberedFiles(folder, QStringLiteral("ttk"));
  QList<int> numbers;
  for (auto it = files.cbegin(); it != files.cend(); ++it)
    if (it.key() >= 0 && it.key() <= 999) numbers.append(it.key());
  std::vector<FileStamp> stamps(numbers.size());
  platform::FileWork(folder).Run(numbers.size(), [&](qsizetype i) {
    stamps[i] = StampOf(folder + u'/' + files.value(numbers[i]));
  });
  // The map is filled here on one thread, since inserting into a std::map from several tasks would
  // not be safe.
  for (qsizetype i = 0; i < numbers.size(); ++i) out[numbers[i]] = stamps[i];
  return out;
}

bool IsUserFolderLabel(const QString& name) {
  static const QRegularExpression label(QStringLiteral("^(S\\d\\d|T00|E00)$"),
                                        QRegularExpression::CaseInsensitiveOption);
  return label.match(name).hasMatch();
}

QString UserkasiNative(const QString& label) {
  return Native(kGyoKasidasi + u'\\' + label + QStringLiteral("\\userkasi.lxi"));
}

}  // namespace

RebuildSnapshot TakeRebuildSnapshot(int year) {
  RebuildSnapshot s;
  s.year = year;
  s.taken = true;
  if (year > 0) {
    s.ktoukei = StampOf(Native(KtoukeiPath(year)));
    s.ttk = StampTtkFiles(year);
  }
  // User folders are stamped for year 0 too, as the user commit does not ask for a year. Labels
  // are stored in upper case, the form CommitRecountedUsers looks them up in.
  for (const QString& name : platform::ListNames(Native(kGyoKasidasi) + QStringLiteral("/*"), platform::ListKind::Folders))
    if (IsUserFolderLabel(name)) s.userkasi[name.toUpper()] = StampOf(UserkasiNative(name.toUpper()));
  return s;
}

int CommitRecountedKtoukei(frame::Session& session, int year, const RebuildSnapshot& snapshot) {
  if (year <= 0 || !snapshot.taken || snapshot.year != year) return kCommitRefusedYear;
  QByteArray rebuilt;
  // Read before the lock is asked for, to keep the time under lock short. A whole file is 373 *
  // 13,112 = 4,890,776 bytes; any other size is refused.
  if (!platform::ReadWholeFile(Native(RebuiltKtoukeiPath(year)), rebuilt) ||
      rebuilt.size() != static_cast<qsizetype>(kKtoukeiRecords) * kKtkSize)
    return kCommitRefusedYear;
  frame::ScopedHaitaLock lock(session, StatisticsLock(year), frame::kLockFull);
  if (!lock.held()) return kCommitLockRefused;
  const QString target = Native(KtoukeiPath(year));
  // Stamp and write happen under the same lock; a loan counted between them would otherwise be
  // overwritten.
  if (!(StampOf(target) == snapshot.ktoukei)) return kCommitChanged;
  EnsureFolder(kKasitoukeiFolder);
  EnsureFolder(KasitoukeiYearFolder(year));
  return platform::WriteFileAtomic(target, rebuilt) ? 0 : kCommitWriteFailed;
}

int CommitRecountedTitles(frame::Session& session, int year, const RebuildSnapshot& snapshot, int* failures) {
  if (failures) *failures = 0;
  if (year <= 0 || !snapshot.taken || snapshot.year != year) return kCommitRefusedYear;
  // The recounted monthly counters, all of them: a work folder holding totals of a ranking is refused.
  std::map<int, QByteArray> rebuilt;
  const QString work = Native(RebuiltTtkFolder());
  const QHash<int, QString> workFiles = ListNumberedFiles(work, QStringLiteral("ttk"));
  for (auto it = workFiles.cbegin(); it != workFiles.cend(); ++it) {
    QByteArray b;
    if (it.key() < 0 || it.key() > 999 || !platform::ReadWholeFile(work + u'/' + it.value(), b) ||
        b.size() != kTtkRecords * kTtkSize)
      return kCommitRefusedYear;
    rebuilt[it.key()] = std::move(b);
  }
  frame::ScopedHaitaLock lock(session, StatisticsLock(year), frame::kLockFull);
  if (!lock.held()) return kCommitLockRefused;
  if (StampTtkFiles(year) != snapshot.ttk) return kCommitChanged;
  EnsureFolder(kKasitoukeiFolder);
  EnsureFolder(KasitoukeiYearFolder(year));
  const QString folder = Native(KasitoukeiYearFolder(year));
  const QHash<int, QString> stored = ListNumberedFiles(folder, QStringLiteral("ttk"));
  // Each file on its own, on a share side by side.
  std::vector<std::pair<QString, const QByteArray*>> writes;
  // A stored file keeps the name it has on disk, so that a number never ends up with two files.
  // The pointers into `rebuilt` stay valid because the map is not changed before the writes end.
  for (const auto& [f, b] : rebuilt)
    writes.emplace_back(stored.contains(f) ? stored.value(f) : QStringLiteral("ttk") + QString::number(f), &b);
  // char and not bool: std::vector<bool> packs several flags into one byte, and tasks running side
  // by side would disturb each other's results.
  std::vector<char> written(writes.size(), 0);
  platform::FileWork(folder).Run(static_cast<qsizetype>(writes.size()), [&](qsizetype i) {
    written[i] = platform::WriteFileAtomic(folder + u'/' + writes[i].first, *writes[i].second);
  });
  int failed = static_cast<int>(std::count(written.begin(), written.end(), 0));
  // A block without a recounted file had no counted row, so its stored counters must go as well.
  // `failed` rises only when the removal does not succeed.
  for (auto it = stored.cbegin(); it != stored.cend(); ++it)
    if (!rebuilt.count(it.key()) && !platform::RemoveFile(folder + u'/' + it.value())) ++failed;
  if (failures) *failures = failed;
  return failed ? kCommitWriteFailed : 0;
}

bool UserTotalOfId(const QString& cellId, int count, UserTotal& out) {
  QString id = cellId;
  if (id.size() == 11 && id.startsWith(u' ')) id.remove(0, 1);
  if (id.size() != 10) return false;
  bool ok = false;
  out.userNumber = id.mid(6, 4).toInt(&ok);
  if (!ok) return false;
  out.label = id[0] == u'3' ? QStringLiteral("E00") : id[0] == u'2' ? QStringLiteral("T00")
                                                                      : QStringLiteral("S") + id.mid(4, 2);
  out.count = count;
  // Turns down an ID whose characters 4 and 5 are not digits. `out` is filled by then, so it may
  // be used only after true. "1000070045" gives S07, user 45.
  return IsUserFolderLabel(out.label);
}

int CommitRecountedUsers(frame::Session& session, const std::vector<UserTotal>& totals,
                         const RebuildSnapshot& snapshot, int* failures) {
  if (failures) *failures = 0;
  if (!snapshot.taken) return kCommitRefusedYear;
  std::map<QString, std::vector<UserTotal>> byFolder;
  // Totals outside these ranges are dropped here and do not enter *failures. Upper case brings
  // labels that differ only in case under one lock and one file.
  for (const auto& t : totals)
    if (t.userNumber >= 1 && t.userNumber < kUserkasiRecords && t.count >= 0 && t.count <= 32767)
      byFolder[t.label.toUpper()].push_back(t);
  // Every folder's lock first, in one order, then the check of all, then the writes: the commit is refused
  // whole when any folder changed.
  std::vector<std::unique_ptr<frame::ScopedHaitaLock>> locks;
  for (const auto& [label, list] : byFolder) {
    locks.push_back(std::make_unique<frame::ScopedHaitaLock>(session, QStringLiteral("userkasi") + label,
                                                             frame::kLockFull));
    if (!locks.back()->held()) return kCommitLockRefused;
  }
  // Kept fresh while every summary is checked and written, on this thread.
  QList<frame::ScopedHaitaLock*> held;
  for (const auto& l : locks) held.append(l.get());
  // Declared after `locks`, so it is destroyed first and never refreshes a lock that is already
  // gone.
  const frame::HaitaLockRefresher keep(session, held);
  for (const auto& [label, list] : byFolder) {
    const auto it = snapshot.userkasi.find(label);
    // A folder unknown to the snapshot is treated as having had no summary; if a readable one is
    // there now, the commit is refused.
    const FileStamp before = it == snapshot.userkasi.end() ? FileStamp{} : it->second;
    if (!(StampOf(UserkasiNative(label)) == before)) return kCommitChanged;
  }
  // Every lock confirmed before each write (a lock is a lease, frame/HaitaLock.h): after a stand-still the
  // refresher may not have run again yet, and a lock may be another terminal's by now.
  const auto confirmed = [&] {
    for (const auto& l : locks)
      if (!l->Confirm()) return false;
    return !keep.lost();
  };
  int failed = 0;
  for (const auto& [label, list] : byFolder) {
    if (!confirmed()) return kCommitLockRefused;
    const QString native = UserkasiNative(label);
    QByteArray bytes;
    if (!platform::ReadWholeFile(native, bytes)) {  // a folder without a summary file: nothing to correct
      // Failures are counted in users here, not in files as in CommitRecountedTitles.
      failed += static_cast<int>(list.size());
      continue;
    }
    for (const auto& t : list) {
      // Only the first two bytes of the record change; the words per grade and month stay as
      // stored. User 45 starts at 45 * 512 = 23040. A record beyond the end of a short file is
      // skipped, not added.
      const qsizetype at = static_cast<qsizetype>(t.userNumber) * kUserkasiRecordSize;
      if (at + kUserkasiRecordSize <= bytes.size()) PutI16(bytes, static_cast<int>(at), t.count);
    }
    if (!platform::WriteFileAtomic(native, bytes)) failed += static_cast<int>(list.size());
  }
  if (failures) *failures = failed;
  return failed ? kCommitWriteFailed : 0;
}

}  // namespace lx::store::lending
