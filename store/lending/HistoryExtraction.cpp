/*
 * Reads month files of lending history and turns their lines into rows with a classification group
 * and the user's grade and class. ReadHistoryMonthFile supplies the raw lines; ExtractRows parses
 * them, gathers the material numbers and user IDs they mention, looks these up in batches, and
 * only then builds the rows in line order. MainClassLookup goes from number to entry slot to place
 * to record units, while UserGradeAndClass reads a pupil's own file. Lookups that find nothing do
 * not drop a row; they leave default values in it.
 */
#include "store/lending/HistoryExtraction.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/FileWork.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/SyosiRecords.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/RecordFiles.h"

namespace lx::store::lending {

namespace {

constexpr int kMaxLineUnits = 399;

bool KeptFirst(const QString& line) {
  return !line.isEmpty() && line[0] >= u'0' && line[0] <= u'4';
}

// The fields of a kept line; a line break after a last comma adds no empty field.
QStringList LineFields(const QString& line) { return platform::SplitCommaText(line); }

}  // namespace

int ReadHistoryMonthFile(const QString& suitePath, const HistoryFilters& filters, QStringList& kept) {
  kept.clear();
  QByteArray bytes;
  if (!platform::ReadWholeFile(Native(suitePath), bytes)) return -1;
  const QString text = platform::FromUtf16Le(bytes);
  qsizetype pos = 0;
  while (pos < text.size()) {
    qsizetype end = text.indexOf(u'\n', pos);
    // Lies past the line feed, so each kept line retains its break; a last line without one runs
    // to the end of the text.
    const qsizetype next = end < 0 ? text.size() : end + 1;
    QString line = text.mid(pos, next - pos);
    pos = next;
    // A line longer than the buffer is read as several lines.
    while (line.size() > kMaxLineUnits) {
      // A 900-character line becomes pieces of 399, 399 and 102 characters, and each piece must
      // itself begin with 0 to 4 to be kept.
      const QString part = line.left(kMaxLineUnits);
      if (KeptFirst(part)) kept << part;
      line.remove(0, kMaxLineUnits);
    }
    if (KeptFirst(line)) kept << line;
  }
  // Tested before the filters run, so a month emptied by the filters does not trigger this second
  // reading.
  if (kept.isEmpty()) {
    // Written in an 8-bit encoding (or no line of a known kind): the whole file as text.
    kept = platform::SplitLines(platform::DecodeWithBom(bytes));
  }
  if (filters.dropMalformed) {
    // Goes from the end so that removeAt does not shift lines still to be examined.
    for (qsizetype i = kept.size() - 1; i >= 0; --i) {
      const qsizetype n = LineFields(kept[i]).size();
      if (kept[i].contains(QLatin1String("Ltourokuban")) || n < 3 || n > 4) kept.removeAt(i);
    }
  }
  if (filters.dropNoUser) {
    for (qsizetype i = kept.size() - 1; i >= 0; --i) {
      const QStringList f = LineFields(kept[i]);
      // The size test must stand before f[3], which a three-field line does not have.
      if (kept[i].contains(QLatin1String("Luserid")) || f.size() < 4 || f[3].isEmpty()) kept.removeAt(i);
    }
  }
  return 0;
}

// The order of the flags is the position order ExtractRows relies on; returns and lends alone give
// "11000".
QString KindSelection(bool returns, bool lends, bool reservations, bool otherLends, bool otherReturns) {
  QString s;
  for (bool b : {returns, lends, reservations, otherLends, otherReturns}) s += b ? u'1' : u'0';
  return s;
}

// A value of 913 gives 9, and K12 becomes 012 and gives 0. Values of 1100 and above give results
// beyond 10, which ClassOf turns into 10.
int ClassOfRecordUnits(const QString& units) {
  for (const QString& field : platform::SplitCommaText(units)) {
    if (!field.startsWith(QLatin1String("$b"))) continue;
    QString value = field.mid(2);
    if (value.isEmpty()) return -1;
    if (value[0] == u'E' || value[0] == u'C') return 7;
    if (value[0] == u'K') value[0] = u'0';
    return platform::FieldInt(value) / 100;
  }
  return -1;
}

int UserGradeAndClass(const QString& id, QString& grade, QString& klass) {
  if (id.size() != 10) return -1;
  if (id[0] == u'2') return 20;
  if (id[0] == u'3') return 30;
  if (id[0] != u'1') return -2;
  // For the ID 1234567890 the folder is S56, from the fifth and sixth characters.
  const QString folder = QStringLiteral("S") + id.mid(4, 2);
  if (!platform::IsSafeName(id) || !platform::IsSafeName(folder)) return -2;
  // Set before the load so that a pupil without a file, result 9, and a file lacking code 4 or 5
  // both end with "1". The earlier returns leave grade and klass untouched.
  grade = QStringLiteral("1");
  klass = QStringLiteral("1");
  QStringList lines;
  if (platform::LoadTextLines(Native(kGyoKasidasi + u'\\' + folder + u'\\' + id), lines) < 0) return 9;
  bool g = false, k = false;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.isEmpty()) continue;
    if (f[0] == QLatin1String("4")) grade = platform::FieldAt(f, 1), g = true;
    else if (f[0] == QLatin1String("5")) klass = platform::FieldAt(f, 1), k = true;
    // Reading stops once both codes are found; until then a repeated code overwrites the earlier
    // value.
    if (g && k) break;
  }
  return 0;
}

namespace {

// The classification groups of the material numbers of a run, each file read once.
class MainClassLookup {
 public:
  void Need(int n) {
    if (n > 0 && n <= 999999) numbers_.insert(n);
  }
  // On a share the entry files, then the place files, are read side by side (platform/FileWork.h).
  void Resolve() {
    QMap<int, QList<int>> byEntryFile;
    // Numbers 1 to 1000 belong to file 0 and 1001 begins file 1, hence the n - 1; within its file,
    // 1001 is slot 0.
    for (int n : numbers_) byEntryFile[(n - 1) / 1000].append(n);
    const QList<int> entryFiles = byEntryFile.keys();
    // Sized beforehand so that each task writes only its own element; the lists are combined after
    // Run.
    std::vector<QList<ZentorySlot>> slotLists(entryFiles.size());
    platform::FileWork work(platform::MapPath(kCollectionRoot));
    work.Run(entryFiles.size(), [&](qsizetype i) { ReadZentoryFile(entryFiles[i], slotLists[i]); });
    QMap<int, QList<int>> placesByFile;  // place file -> records
    QHash<int, int> placeOf;             // number -> place
    for (qsizetype i = 0; i < entryFiles.size(); ++i) {
      const QList<ZentorySlot>& slotList = slotLists[i];
      for (int n : byEntryFile.value(entryFiles[i])) {
        const int s = (n - 1) % 1000;
        if (s >= slotList.size() || slotList[s].placeFile < 0 || slotList[s].placeRecord < 0) continue;
        // File and record are packed into one key, file 12 record 34 giving 12034. The tasks below
        // must build the same key, or the final join finds no class.
        placeOf.insert(n, slotList[s].placeFile * 1000 + slotList[s].placeRecord);
        placesByFile[slotList[s].placeFile].append(slotList[s].placeRecord);
      }
    }
    // Each place file's classes on its own (the holding records, then the basic records of those without).
    const QList<int> placeFiles = placesByFile.keys();
    std::vector<QHash<int, int>> classes(placeFiles.size());
    work.Run(placeFiles.size(), [&](qsizetype i) {
      const int f = placeFiles[i];
      const QList<int>& records = placesByFile.value(f);
      QHash<int, QString> holding;
      if (ReadSyosiRecords(RecordKind::Holding, f, records, holding) != 0) return;  // 10 for all of them
      QList<int> fallback;
      for (int r : records) {
        // A holding record without a usable class is treated like an absent one, and its place is
        // looked up in the basic records.
        const int c = holding.contains(r) ? ClassOfRecordUnits(holding.value(r)) : -1;
        if (c >= 0) classes[i].insert(f * 1000 + r, c);
        else fallback.append(r);
      }
      if (fallback.isEmpty()) return;
      QHash<int, QString> basic;
      if (ReadSyosiRecords(RecordKind::Basic, f, fallback, basic) != 0) return;
      for (int r : fallback) {
        const int c = basic.contains(r) ? ClassOfRecordUnits(basic.value(r)) : -1;
        if (c >= 0) classes[i].insert(f * 1000 + r, c);
      }
    });
    QHash<int, int> classOfPlace;
    for (const QHash<int, int>& c : classes) classOfPlace.insert(c);
    for (auto it = placeOf.cbegin(); it != placeOf.cend(); ++it)
      if (classOfPlace.contains(it.value())) classOf_.insert(it.key(), classOfPlace.value(it.value()));
  }
  int ClassOf(int n) const {
    const int c = classOf_.value(n, 10);
    return c < 0 || c > 10 ? 10 : c;
  }

 private:
  QSet<int> numbers_;
  QHash<int, int> classOf_;
};

struct UserPlace {
  int result = 0;
  QString grade, klass;
};

}  // namespace

// Works in two passes because the batch lookups need the full set of numbers and users before the
// first row is built.
std::vector<ExtractedRow> ExtractRows(const QStringList& rawLines, const QString& selection) {
  struct Parsed {
    QStringList fields;
  };
  std::vector<Parsed> parsed;
  MainClassLookup classes;
  for (const QString& line : rawLines) {
    if (line.isEmpty()) continue;
    QStringList f = LineFields(line);
    if (f.size() < 3) continue;
    const QString& kind = f[0];
    int position = 0;
    if (kind == QLatin1String("0") || kind == QLatin1String("10")) position = 1;
    else if (kind == QLatin1String("1")) position = 2;
    else if (kind == QLatin1String("2")) position = 3;
    else if (kind == QLatin1String("3")) position = 4;
    else if (kind == QLatin1String("4")) position = 5;
    // An unlisted kind, position 0, and a position past the end of a short selection both keep the
    // line. With "11000" a line of kind 2 has position 3 and is dropped.
    if (position > 0 && position <= selection.size() && selection[position - 1] == u'0') continue;
    // Must precede the next statement, which moves f away.
    classes.Need(platform::FieldInt(f[1]));
    parsed.push_back({std::move(f)});
  }
  classes.Resolve();
  // Each user's file is read once, on a share side by side.
  QStringList userIds;
  QHash<QString, UserPlace> users;
  for (const Parsed& p : parsed) {
    const QStringList& f = p.fields;
    if (f.size() >= 4 && f[3].size() == 10 && !users.contains(f[3])) {
      // The placeholder marks the ID as seen, so a user with many lines enters userIds once.
      users.insert(f[3], UserPlace{});
      userIds.append(f[3]);
    }
  }
  {
    // Tasks write here by index instead of into the shared hash, which is filled afterwards in a
    // plain loop.
    std::vector<UserPlace> read(userIds.size());
    platform::FileWork work(Native(kGyoKasidasi));
    work.Run(userIds.size(), [&](qsizetype i) { read[i].result = UserGradeAndClass(userIds[i], read[i].grade, read[i].klass); });
    for (qsizetype i = 0; i < userIds.size(); ++i) users[userIds[i]] = std::move(read[i]);
  }
  std::vector<ExtractedRow> rows;
  rows.reserve(parsed.size());
  for (const Parsed& p : parsed) {
    const QStringList& f = p.fields;
    ExtractedRow row;
    row.kind = f[0];
    row.number = f[1];
    const int n = platform::FieldInt(f[1]);
    row.mainClass = n > 0 ? classes.ClassOf(n) : 10;
    row.date = f[2];
    // The padding gives a short date its missing parts: 201704 yields 2017, 04 and 00.
    const QString d = row.date + QStringLiteral("00000000");
    row.year = d.mid(0, 4);
    row.month = d.mid(4, 2);
    row.day = d.mid(6, 2);
    if (f.size() >= 4 && f[3].size() == 10) {
      row.userId = f[3];
      // The ID passed the same length test when users was filled, so the search finds it.
      const auto it = users.constFind(row.userId);
      switch (it->result) {
        case 0:
        case 9: row.grade = it->grade, row.klass = it->klass; break;
        case 20: row.grade = QStringLiteral("20"), row.klass = QStringLiteral("999"); break;
        case 30: row.grade = QStringLiteral("30"), row.klass = QStringLiteral("999"); break;
        // Reached for -2; the ID is already known to have ten characters, so -1 does not occur
        // here.
        default: row.grade = QStringLiteral("0"), row.klass = QStringLiteral("0");
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace lx::store::lending
