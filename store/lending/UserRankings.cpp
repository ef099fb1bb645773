/*
 * Turns the loan counters stored per user folder into a ranked list with names. UserRankingFolders
 * picks the folders of a group, CollectUserkasiFile appends one folder's counts to a list the
 * caller keeps across folders, SortUserEntries orders that list and UserRowsOf turns its head into
 * rows. Sorting has to come before UserRowsOf, which takes the entries in the order given for both
 * the cut-off and the positions.
 */
#include "store/lending/UserRankings.h"

#include <QFileInfo>

#include <algorithm>

#include "platform/CommaText.h"
#include "platform/FileWork.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/RecordFiles.h"
#include "store/lending/UserkasiFormat.h"

namespace lx::store::lending {

QString PupilFolderLabel(int admissionYear) {
  return QStringLiteral("S") + QString::number(admissionYear).mid(2, 2);
}

bool UserRankingFolders(int group, int schoolYear, const SchoolShape& shape, std::vector<UserFolderRef>& out) {
  out.clear();
  if (group < 0 || group > 15) return false;
  const int grades = std::min(shape.grades, kMaxGrades);
  // Row k goes with the folder admitted k years earlier: for school year 2024, k = 2 gives S22
  // with row 2, the month words of grade 3.
  auto pupils = [&](int k) { out.push_back({PupilFolderLabel(schoolYear - k), k}); };
  if (group == 0 || group == 1) out.push_back({QStringLiteral("E00"), 0});
  if (group == 0 || group == 2) out.push_back({QStringLiteral("T00"), 0});
  if (group == 0 || group == 3)
    for (int k = 0; k < grades; ++k) pupils(k);
  if (group >= 4) pupils(group - 4);
  return true;
}

int UserkasiRankValue(const QByteArray& file, int n, int row, int period) {
  const qsizetype at = static_cast<qsizetype>(n) * kUserkasiRecordSize;
  // Record 0 and a record cut off by the end of the file both rank as 0.
  if (n < 1 || at + kUserkasiRecordSize > file.size()) return 0;
  auto word = [&](int w) { return static_cast<int>(GetI16(file, static_cast<int>(at) + 2 * w)); };
  const int grade = std::clamp(row + 1, 1, 12);
  if (period == 0 || period == 99) {
    const int v = word(userkasi::kLoans);
    return v > 0 && v < 5000 ? v : 0;
  }
  auto month = [&](int m) {
    const int v = word(userkasi::GradeMonthWord(grade, m));
    return v > 0 && v < 500 ? v : 0;
  };
  if (period == 88) {
    // A month outside 1..499 adds 0 and does not void the year: months holding 3, 600 and 2 sum to
    // 5.
    int sum = 0;
    for (int m = 1; m <= 12; ++m) sum += month(m);
    return sum;
  }
  return period >= 1 && period <= 12 ? month(period) : 0;
}

void CollectUserkasiCounts(const QByteArray& file, const QString& label, int row, int period,
                           std::vector<UserRankEntry>& out) {
  const int records = static_cast<int>(file.size() / kUserkasiRecordSize);
  for (int n = 1; n < records; ++n) {
    const int v = UserkasiRankValue(file, n, row, period);
    if (v != 0) out.push_back({v, label, n});
  }
}

int CollectUserkasiFile(const UserFolderRef& folder, int period, std::vector<UserRankEntry>& out) {
  const QString native = Native(kGyoKasidasi + u'\\' + folder.label + QStringLiteral("\\userkasi.lxi"));
  if (!FileExists(native)) return -1;
  QByteArray bytes;
  if (!platform::ReadWholeFile(native, bytes)) return -2;
  CollectUserkasiCounts(bytes, folder.label, folder.row, period, out);
  return 0;
}

void SortUserEntries(std::vector<UserRankEntry>& entries) {
  auto key = [](const UserRankEntry& e) {
    // Text order matches count order only while 10000 - count has four digits. UserkasiRankValue
    // gives at most 12 * 499 = 5988, so this holds: 12 loans give "9988", which sorts before
    // "9997" for 3 loans. The user number is not padded, so user 10 comes before user 9.
    return QStringLiteral("%1,%2,%3").arg(10000 - e.count).arg(e.label).arg(e.userNumber);
  };
  std::vector<std::pair<QString, UserRankEntry>> keyed;
  keyed.reserve(entries.size());
  for (auto& e : entries) keyed.emplace_back(key(e), e);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) entries[i] = keyed[i].second;
}

int ReadUserAffiliation(int kind, const QString& userId, UserAffiliation& out) {
  out = {};
  if (userId.size() != 10) return -1;
  static const QString letters = QStringLiteral("STE");
  if (kind < 1 || kind > 3) return -2;
  // The folder digits follow the kind digit and three characters of school number, so kind 1 with
  // ID 1123240007 reads from S24.
  const QString folder = letters[kind - 1] + userId.mid(4, 2);
  if (!platform::IsSafeName(userId) || !platform::IsSafeName(folder)) return -2;
  QStringList lines;
  if (platform::LoadTextLines(Native(kGyoKasidasi + u'\\' + folder + u'\\' + userId), lines) < 0) return -2;
  QString grade, klass, seat;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.isEmpty() || f[0].isEmpty()) break;
    const int code = platform::FieldInt(f[0]);
    const QString value = platform::FieldAt(f, 1);
    if (kind == 1) {
      if (code == 4) grade = value;
      else if (code == 5) klass = value;
      else if (code == 6) seat = value;
    } else {
      out.affiliation = kind == 2 ? QStringLiteral("職員") : QStringLiteral("一般");
    }
    if (code == 7) out.name = value;
  }
  // Put together after the loop because the codes may come in any order; a missing one leaves just
  // its unit character.
  if (kind == 1) out.affiliation = grade + u'年' + klass + u'組' + seat + u'席';
  return 0;
}

std::vector<UserRow> UserRowsOf(const std::vector<UserRankEntry>& entries, const QString& schoolNumber,
                                UserPositions positions) {
  // The users' files are read first, on a share side by side (platform/FileWork.h).
  std::vector<UserRow> named;
  std::vector<int> kinds;
  // Entries skipped below use up the limit too.
  for (size_t i = 0; i < entries.size() && i < static_cast<size_t>(kUserRankLimit); ++i) {
    const UserRankEntry& e = entries[i];
    const QChar letter = e.label.isEmpty() ? QChar() : e.label[0];
    const int kind = letter == u'S' ? 1 : letter == u'T' ? 2 : letter == u'E' ? 3 : 0;
    if (kind == 0) continue;
    UserRow row;
    row.userId = QString::number(kind) + schoolNumber + e.label.mid(1, 2) +
                 QStringLiteral("%1").arg(e.userNumber, 4, 10, QLatin1Char('0'));
    row.count = e.count;
    named.push_back(row);
    kinds.push_back(kind);
  }
  platform::FileWork work(Native(kGyoKasidasi));
  // Each call writes only to the row of its own index, and named is not resized meanwhile. A user
  // file that cannot be read leaves affiliation and name blank, but the row stays.
  work.Run(static_cast<qsizetype>(named.size()), [&](qsizetype i) {
    UserAffiliation a;
    if (ReadUserAffiliation(kinds[i], named[i].userId, a) >= 0) {
      named[i].affiliation = a.affiliation;
      named[i].name = a.name;
    }
  });
  std::vector<UserRow> rows;
  for (UserRow& row : named) {
    // In Competition, counts 9, 7, 7, 5 give positions 1, 2, 2, 4. Only the previous row is
    // compared, so equal counts must be adjacent.
    const int own = static_cast<int>(rows.size()) + 1;
    if (positions == UserPositions::Competition && !rows.empty() && rows.back().count == row.count)
      row.position = rows.back().position;
    else
      row.position = QString::number(own);
    rows.push_back(row);
  }
  return rows;
}

}  // namespace lx::store::lending
