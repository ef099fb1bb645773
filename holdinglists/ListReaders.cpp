/*
 * Supplies the lists with the last registered number, the existing place and entry files, the
 * count of used places and the choices read from the code tables. The numbered-file functions all
 * rest on one folder listing that filters names strictly. The table loaders share LoadTable, which
 * reports a missing table before it touches the caller's lines, and most then put fixed choices in
 * front of the table's own.
 */
#include "holdinglists/ListReaders.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "frame/SchoolSettings.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/ControlRecord.h"
#include "platform/Files.h"

namespace lx::holdinglists {

int ReadEbaseLastNumber(int& lastNumber) {
  // Cleared first, so every failure leaves 0. The two checks below tell a missing folder from a
  // missing file; whatever ReadEbase itself reports becomes -3.
  lastNumber = 0;
  if (!QFileInfo(platform::MapPath(store::kCollectionRoot)).isDir()) return -1;
  if (!QFileInfo::exists(platform::MapPath(store::EbasePath()))) return -2;
  store::EbaseRecord record;
  if (store::ReadEbase(record) != 0) return -3;
  lastNumber = record.lastMaterialNumber;
  return 0;
}

QList<int> ListNumberedFiles(const QString& suiteFolder, const QString& prefix) {
  QList<int> numbers;
  const QDir dir(platform::MapPath(suiteFolder));
  for (const QString& name : dir.entryList(QDir::Files)) {
    if (!name.startsWith(prefix, Qt::CaseInsensitive)) continue;
    const QString digits = name.mid(prefix.size());
    // "Sentory7" and "Sentory0" pass, "Sentory07" does not: a padded name would yield a number
    // whose path, built again without the zero, is another file.
    if (digits.isEmpty() || digits.size() > 3 || (digits.size() > 1 && digits[0] == u'0')) continue;
    bool ok = false;
    const int k = digits.toInt(&ok);
    // toInt accepts a sign, so "+5" and "-0" would pass the range test; the two contains checks
    // keep them out.
    if (ok && k >= 0 && k <= 999 && !digits.contains(u'+') && !digits.contains(u'-')) numbers.append(k);
  }
  std::sort(numbers.begin(), numbers.end());
  // Where file names are case-sensitive, "Sentory3" and "SENTORY3" can both exist and would give 3
  // twice.
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

namespace {
QStringList Named(const QString& prefix, const QList<int>& numbers) {
  QStringList out;
  for (int k : numbers) out.append(prefix + QString::number(k));
  return out;
}
}  // namespace

QStringList ListSentoryFiles() {
  return Named(QStringLiteral("Sentory"), ListNumberedFiles(store::SentoryFolder(), QStringLiteral("Sentory")));
}

QStringList ListZentoryFiles() {
  return Named(QStringLiteral("Zentory"), ListNumberedFiles(store::ZentoryFolder(), QStringLiteral("Zentory")));
}

int CountUsedPlaces(QList<int>* files) {
  QList<int> numbers = ListNumberedFiles(store::SentoryFolder(), QStringLiteral("Sentory"));
  std::reverse(numbers.begin(), numbers.end());
  // Files that cannot be read below still appear here, although they add nothing to the count.
  if (files) *files = numbers;
  int used = 0;
  for (int k : numbers) {
    QByteArray bytes;
    if (!platform::ReadWholeFile(platform::MapPath(store::SentoryPath(k)), bytes)) continue;
    // Entries are four bytes each and at most 1000 count; an incomplete entry at the end is
    // dropped, so 10 bytes give two entries.
    const qsizetype n = qMin<qsizetype>(1000, bytes.size() / 4);
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    for (qsizetype i = 0; i < n; ++i) {
      // Joined low byte first: D2 04 00 00 gives 1234. The shifts are done unsigned so that a high
      // top byte cannot overflow, and FF FF FF FF then becomes -1, which is not counted as used.
      const qint32 v = qint32(quint32(p[4 * i]) | quint32(p[4 * i + 1]) << 8 | quint32(p[4 * i + 2]) << 16 |
                              quint32(p[4 * i + 3]) << 24);
      if (v >= 1) ++used;
    }
  }
  return used == 0 ? -1 : used;
}

namespace {
int LoadTable(const char* file, QStringList& lines) {
  const QString path = frame::CodeTablePath(QString::fromLatin1(file));
  if (!QFileInfo::exists(platform::MapPath(path))) return -1;
  lines.clear();
  platform::LoadTextLines(path, lines);
  return 0;
}
}  // namespace

int LoadHimokuItems(QStringList& items, QStringList* linesOut) {
  // The all-items choice is set before the table is tried, so it is there even when the result is
  // -1 or -2.
  items = {kAllBudgetItems};
  QStringList lines;
  if (LoadTable("HIMOKU.csv", lines) != 0) return -1;
  if (linesOut) *linesOut = lines;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    // Shorter lines give no choice but stay in `linesOut`, so a position in `items` cannot be
    // turned into a line number by subtracting one.
    if (f.size() >= 2) items.append(f[0] + u',' + f[1]);
  }
  return lines.isEmpty() ? -2 : 0;
}

int LoadSiryouItems(QStringList& items) {
  // Table line n (from 0) stands at position n + 2. The saved catalogue settings store such
  // positions, so another entry in front would shift what they select.
  items = {kAllMaterialKinds, kKindSeparator};
  QStringList lines;
  if (LoadTable("SIRYOU.csv", lines) != 0) return -1;
  items += lines;
  return 0;
}

int LoadSyubetuItems(QStringList& items, QStringList* linesOut) {
  items = {kAllAcceptKinds, kKindSeparator};
  QStringList lines;
  if (LoadTable("SYUBETU.csv", lines) != 0) return -1;
  if (linesOut) *linesOut = lines;
  items += lines;
  return lines.isEmpty() ? -2 : 0;
}

int LoadMiseList(QStringList& lines) {
  QStringList loaded;
  if (LoadTable("MISE.csv", loaded) != 0) return -1;
  lines = loaded;
  return lines.isEmpty() ? -2 : 0;
}

}  // namespace lx::holdinglists
