/*
 * Produces and reads back the files of the public catalogue: its settings, the notices and several
 * book lists. Values pass through one quoting rule, and lines are saved through one writer that
 * makes the folder first. Most results are written twice, to a path the caller gives and under a
 * fixed name in the web folder; -1 then means the caller's file failed and -2 that only the fixed
 * copy did. The two extracts from the collection share one walk over the place files, which
 * decodes each used place and lets a callback build the line.
 */
#include "holdinglists/PublicCatalogueFiles.h"

#include <QFileInfo>

#include <algorithm>

#include "holdinglists/ListText.h"
#include "holdinglists/RecordFields.h"
#include "platform/Clock.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/SyosiFilesRead.h"
#include "store/collection/SyosiRecords.h"

namespace lx::holdinglists {

using platform::FieldAt;
using platform::FieldInt;

QString WebInfoPath(const QString& name) { return kWebInfoFolder + u'\\' + name; }

QString PublishedDateLine() { return platform::Today().toString(QStringLiteral("yyyyMMdd")); }

QString PublishedField(const QString& value) {
  QString v = value;
  // A comma inside a value becomes the full-width one, even when the value is quoted afterwards,
  // so every ASCII comma in a published line separates two fields.
  v.replace(u',', QChar(0xFF0C));
  bool quote = v.startsWith(u'"');
  for (QChar c : v)
    if (c.unicode() <= 32) { quote = true; break; }
  if (!quote) return v;
  // Inner quotes are doubled before the outer pair is added: a value of a quote and x comes out as
  // three quotes, x and one quote.
  v.replace(QLatin1String("\""), QLatin1String("\"\""));
  return u'"' + v + u'"';
}

QString JoinPublishedFields(const QStringList& values) {
  QString line;
  for (qsizetype i = 0; i < values.size(); ++i) {
    // The comma goes between fields, so there is none at the end, and an empty value still holds
    // its place.
    if (i > 0) line += u',';
    line += PublishedField(values[i]);
  }
  return line;
}

namespace {

// Writes lines to a suite or native path, making its folder. 0 written, -1 not.
int WriteLines(const QString& path, const QStringList& lines) {
  const QString native = platform::MapPath(path);
  if (!platform::MakeFolders(QFileInfo(native).absolutePath())) return -1;
  return platform::SaveTextLines(native, lines) == 0 ? 0 : -1;
}

QString Line(int code, const QString& value) { return QString::number(code) + u',' + PublishedField(value); }

}  // namespace

// ---- publishing settings ------------------------------------------------------------------------------

QStringList KoukaiInfoLines(const KoukaiInfo& info) {
  // Each line's position equals its code, and PublishedKoukaiInfoLines picks lines by that
  // position; a new line belongs at the end.
  return {Line(0, info.address),
          Line(1, QString::number(info.nbookCount)),
          Line(2, QString::number(info.indexSize)),
          Line(3, info.schoolName),
          Line(4, info.libraryName),
          Line(5, info.dataFetch ? QStringLiteral("1") : QStringLiteral("0")),
          Line(6, info.noticeFetch ? QStringLiteral("1") : QStringLiteral("0"))};
}

// Leaves out codes 1 and 2, the two count settings. The other lines keep their codes, so
// ApplyKoukaiInfoLines can read this shorter form too and then leaves both counts as they were.
QStringList PublishedKoukaiInfoLines(const KoukaiInfo& info) {
  const QStringList all = KoukaiInfoLines(info);
  return {all[0], all[3], all[4], all[5], all[6]};
}

void ApplyKoukaiInfoLines(const QStringList& lines, KoukaiInfo& info) {
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2 || f[0].isEmpty()) continue;
    const QString& v = f[1];
    // Lines are recognised by the first character of their code, so their order does not matter
    // and a missing line leaves its setting alone.
    switch (f[0][0].unicode()) {
      case u'0': info.address = v; break;
      // A value outside the offered choices falls back to the default, 100 here and 10000 for the
      // index size below.
      case u'1': info.nbookCount = v == u"50" ? 50 : v == u"200" ? 200 : 100; break;
      case u'2':
        info.indexSize = v == u"5000" ? 5000 : v == u"15000" ? 15000 : v == u"20000" ? 20000
                       : v == u"30000" ? 30000 : v == u"0" ? 0 : 10000;
        break;
      case u'3': info.schoolName = v; break;
      case u'4': info.libraryName = v; break;
      case u'5': info.dataFetch = v == u"1"; break;
      case u'6': info.noticeFetch = v == u"1"; break;
      default: break;
    }
  }
}

int LoadKoukaiinfo(KoukaiInfo& info, const QString& path) {
  QStringList lines;
  if (platform::LoadTextLines(path.isEmpty() ? WebInfoPath(kPublishedSettingsName) : path, lines) != 0) return -1;
  ApplyKoukaiInfoLines(lines, info);
  return 0;
}

int SaveKoukaiinfo(const KoukaiInfo& info) { return WriteLines(WebInfoPath(kPublishedSettingsName), KoukaiInfoLines(info)); }

int PublishKoukaiinfo(const KoukaiInfo& info, const QString& nativePath) {
  // The caller's file comes first; if it fails, the stored settings stay unchanged.
  if (WriteLines(nativePath, PublishedKoukaiInfoLines(info)) != 0) return -1;
  return SaveKoukaiinfo(info) == 0 ? 0 : -2;
}

// ---- notices ------------------------------------------------------------------------------------------

QString EncodeNoticeText(const QString& text) {
  QString out = text;
  // A carriage return and a line feed become one bar each, so a CR LF pair gives two. With no line
  // break left, a notice fits on one line of the file.
  out.replace(u'\r', u'|');
  out.replace(u'\n', u'|');
  out.replace(u' ', QChar(0x3000));
  // A comma in the text turns into a blank, so "a, b" gets two full-width blanks. In a title,
  // which does not come through here, PublishedField keeps it as a full-width comma.
  out.replace(u',', QChar(0x3000));
  return out;
}

QStringList OsiraseLines(const Osirase& notices, const QString& dateLine) {
  QStringList lines{dateLine};
  // All three notices are written, empty ones included, so saving a cleared notice also clears it
  // in the file.
  for (int k = 0; k < 3; ++k)
    lines << QString::number(k + 1) + u',' + PublishedField(notices.notices[k].title) + u',' +
                 PublishedField(EncodeNoticeText(notices.notices[k].text));
  return lines;
}

void ApplyOsiraseLines(const QStringList& lines, Osirase& notices) {
  if (lines.isEmpty()) return;
  notices.date = lines[0];
  for (qsizetype i = 1; i < lines.size(); ++i) {
    QString title, text;
    const int k = NoticeOfLine(lines[i], title, text);
    if (k < 1) continue;
    notices.notices[k - 1] = {title, text};
  }
}

int LoadOsirase(Osirase& notices, const QString& path) {
  QStringList lines;
  if (platform::LoadTextLines(path.isEmpty() ? WebInfoPath(kNoticesName) : path, lines) != 0) return -1;
  if (lines.isEmpty()) return -2;
  ApplyOsiraseLines(lines, notices);
  return 0;
}

int SaveOsirase(const Osirase& notices, const QString& nativePath) {
  const QStringList lines = OsiraseLines(notices, PublishedDateLine());
  // The fixed copy is tried first, but its failure does not stop the caller's file; it is reported
  // as -2 only when that one succeeds. Both copies share the same lines and so the same date.
  const int fixed = WriteLines(WebInfoPath(kNoticesName), lines);
  if (WriteLines(nativePath, lines) != 0) return -1;
  return fixed == 0 ? 0 : -2;
}

// ---- extracts -----------------------------------------------------------------------------------------

bool ParsePublishedBook(const QString& line, PublishedBook& b) {
  const QStringList f = platform::SplitCommaText(line);
  // The exact count keeps the indexes up to 14 valid, and a refused line leaves `b` as it was.
  if (f.size() != kPublishedBookFields) return false;
  b = {f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[11], f[12], f[13], f[14]};
  return true;
}

namespace {

// A basic file of 4 MB and its holding file of 1 MB: 8 such pairs held at once on a share.
constexpr int kFilePairsTogether = 8;

// Widened to 64 bits so that the addition cannot overflow; 12 becomes "1000012", and dropping its
// first digit gives "000012".
QString NumberText(int materialNumber) { return QString::number(qint64(materialNumber) + 1000000).mid(1, 6); }

// The publisher goes in without EscapeCommas; a comma still in it is changed by PublishedField
// when the line is joined.
QStringList WebIndexColumns(int number, const RecordFieldSet& f) {
  return {NumberText(number),
          EscapeCommas(f.title, 0),
          EscapeCommas(f.titleReading, 0),
          EscapeCommas(f.series, 0),
          EscapeCommas(f.seriesReading, 0),
          EscapeCommas(f.author, 0),
          EscapeCommas(f.authorReading, 0),
          f.publisher,
          EscapeCommas(f.publicationYear, 1),
          FormatNbookDate(EscapeCommas(f.acceptDate, 1)),
          EscapeCommas(f.classification, 1),
          EscapeCommas(f.contents, 0),
          EscapeCommas(f.pages, 0),
          EscapeCommas(f.size, 0),
          EscapeCommas(f.isbn, 0)};
}

// Here the material number stands without leading zeros, after the running count.
QStringList IndexColumns(int running, int number, const RecordFieldSet& f) {
  return {QString::number(running),
          QString::number(number),
          EscapeCommas(f.title, 0),
          EscapeCommas(f.author, 0),
          f.publisher,
          EscapeCommas(f.publicationYear, 1),
          FormatNbookDate(EscapeCommas(f.acceptDate, 1)),
          EscapeCommas(f.classification, 1)};
}

// Walks the used places of the files in order (each file's places downward or upward), reading each place,
// holding and basic file once, whole; `add` gets the running count, material number and decoded fields of
// each place with a readable, titled basic record. Stops when the running count exceeds `limit`. The files
// go in rounds: the place files up to the next few with a used place, then the record files of those, side
// by side on a share; a walk the limit stops reads nothing beyond its round, and a file another terminal
// changes meanwhile is read as the walk comes to its round.
void WalkUsedPlaces(int limit, const QList<int>& files, bool downward, const PublishProgress& progress,
                    const std::function<void(int, int, const RecordFieldSet&)>& add) {
  // Holds the number the next accepted book will get, not the count so far: with a limit of 3 the
  // books 1, 2 and 3 are added, and the step to 4 ends the walk.
  int running = 1;
  QByteArray holdingBytes, basicBytes;
  QString copy;
  // The loop has no step of its own; the inner loop moves `next` past each file it looks at,
  // skipped ones included, so every round gets further.
  for (qsizetype next = 0; next < files.size();) {
    QList<QList<qint32>> placesOf;
    QList<store::SyosiFileRef> records;
    for (; next < files.size() && placesOf.size() < kFilePairsTogether; ++next) {
      const int n = files[next];
      QList<qint32> places;
      if (store::ReadSentoryFile(n, places) < -2 || places.isEmpty()) continue;
      // Places beyond the first 1000 of a file are not looked at; `count` below applies the same
      // cap.
      const auto end = places.cbegin() + qMin<qsizetype>(1000, places.size());
      // A file without a used place takes none of the round's eight slots, and its record files
      // are not read.
      if (std::none_of(places.cbegin(), end, [](qint32 number) { return number >= 1; })) continue;
      placesOf.append(places);
      // Holding first, basic second: the pair of entry u sits at 2u and 2u + 1, and the Take calls
      // below depend on that order.
      records.append({store::RecordKind::Holding, n});
      records.append({store::RecordKind::Basic, n});
    }
    store::SyosiFilesRead reader(records, 2 * kFilePairsTogether);
    for (qsizetype u = 0; u < placesOf.size(); ++u) {
      const QList<qint32>& places = placesOf[u];
      int status = 0;
      const int holdings = reader.Take(2 * u, holdingBytes, &status);
      const int basics = reader.Take(2 * u + 1, basicBytes, &status);
      const int count = int(qMin<qsizetype>(1000, places.size()));
      for (int i = 0; i < count; ++i) {
        // With 1000 places, a downward walk starts at index 999. The same index addresses the
        // place's record in both the holding and the basic file.
        const int k = downward ? count - 1 - i : i;
        const qint32 number = places[k];
        if (number < 1) continue;
        // Reported before the record is examined, so the same count can arrive several times while
        // untitled or unreadable places are passed over.
        if (progress) progress(running);
        if (k >= basics) continue;
        RecordFieldSet f;
        // A missing holding record does not drop the book; the fields it would supply just stay
        // empty. A missing basic record does, since the title is read from there.
        if (k < holdings)
          ParseHoldingFields(
              UnderscoreSeparators(store::RecordUnitsAt(store::RecordKind::Holding, holdingBytes, k, copy).toString()),
              f);
        ParseBasicFields(
            UnderscoreSeparators(store::RecordUnitsAt(store::RecordKind::Basic, basicBytes, k, copy).toString()), f);
        // Skipped before the count moves on, so untitled books leave no gap in the running
        // numbers.
        if (f.title.isEmpty()) continue;
        add(running, number, f);
        if (++running > limit) return;
      }
    }
  }
}

}  // namespace

int WriteWebindex(int limit, const QList<int>& sentoryFiles, QStringList& lines, const PublishProgress& progress) {
  lines = {PublishedDateLine(), kWebIndexHeader};
  // Takes each file's places from last to first; the order of the files themselves is the
  // caller's.
  WalkUsedPlaces(limit <= 0 ? 50000 : limit, sentoryFiles, true, progress,
                 [&lines](int, int number, const RecordFieldSet& f) {
                   lines << JoinPublishedFields(WebIndexColumns(number, f));
                 });
  // Two lines stand in front, the date and the header, so more than two means at least one book.
  // With -1 those two lines are still in `lines`.
  return lines.size() > 2 ? 0 : -1;
}

int WriteWebCatalogue(int limit, const QList<int>& sentoryFiles, QStringList& lines,
                      const PublishProgress& progress) {
  lines = {kIndexListHeader};
  // Walks the places upward and, unlike the web index, prints the running count as the first
  // column.
  WalkUsedPlaces(limit <= 0 ? 20000 : limit, sentoryFiles, false, progress,
                 [&lines](int running, int number, const RecordFieldSet& f) {
                   lines << JoinPublishedFields(IndexColumns(running, number, f));
                 });
  return lines.size() > 1 ? 0 : -1;
}

int WriteNbookWebList(int count, const QStringList& sintyakuLines, QStringList& lines) {
  const int limit = count <= 0 ? 1000 : count;
  lines = {kTosyoHeader};
  int running = 1;
  for (const QString& line : sintyakuLines) {
    if (running > limit) break;
    if (line.isEmpty()) continue;
    const QStringList f = platform::SplitCommaText(line);
    // Index 13 is the highest one used below, so shorter lines are passed over; they use up
    // neither a number nor a part of the limit.
    if (f.size() < 14) continue;
    lines << JoinPublishedFields({QString::number(running), f[0], f[1], f[11], f[12], f[13], f[4], f[3], f[5]});
    ++running;
  }
  return lines.size() > 1 ? 0 : -1;
}

int SavePublishedList(const QStringList& lines, const QString& nativePath, const QString& fixedName) {
  // When the caller's file cannot be written, the fixed copy is not attempted and keeps its
  // earlier content.
  if (WriteLines(nativePath, lines) != 0) return -1;
  return WriteLines(WebInfoPath(fixedName), lines) == 0 ? 0 : -2;
}

}  // namespace lx::holdinglists
