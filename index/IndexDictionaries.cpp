/*
 * Reads the index builder's word lists from their files and puts them in the order the builder
 * expects. The comma-text dictionaries go through one loader, which splits, sorts and thins the
 * entries; the single-kanji file is taken line by line. Each load replaces its list and sets the
 * status beside it, so a caller that ignores the return value can still see what failed.
 */
#include "index/IndexDictionaries.h"

#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TextCompare.h"

namespace lx::index {
namespace {

// The lines of a dictionary file; false when it is missing or unreadable.
bool ReadDictionaryLines(const QString& name, QStringList& lines) {
  QByteArray bytes;
  if (!platform::ReadWholeFile(platform::MapPath(kDictionaryFolder + name), bytes)) return false;
  lines = platform::SplitLines(platform::DecodeWithBom(bytes, platform::Encoding::Cp932));
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return true;
}

// `fallback` (may be empty) is read instead when `name` is missing.
int LoadCommaDictionary(const QString& name, QStringList& list, int& status, const QString& fallback = {}) {
  // Cleared before reading, so a failed reload leaves no entries of an earlier one.
  status = 0;
  list.clear();
  QStringList lines;
  bool read = ReadDictionaryLines(name, lines);
  // The fallback stands in for a file that cannot be read. One that is there but empty still ends
  // in -1.
  if (!read && !fallback.isEmpty()) read = ReadDictionaryLines(fallback, lines);
  if (!read || lines.isEmpty()) {
    status = -1;
    return -1;
  }
  QStringList entries;
  for (const QString& line : lines)
    for (const QString& e : platform::SplitCommaText(line))
      if (!e.isEmpty()) entries.append(e);
  // Lines holding nothing but separators give an empty list with status 0.
  list = DictionaryListForIndex(entries);
  return 0;
}

}  // namespace

QStringList DictionaryListForIndex(const QStringList& entries) {
  QStringList sorted = entries;
  platform::SortListText(sorted);
  // Each entry is compared with its successor: of 教, 教育 and 教育学 the first two are marked and 教育学
  // stays. A repeated entry begins with itself, so one copy remains.
  for (qsizetype i = 1; i < sorted.size(); ++i)
    if (sorted[i].startsWith(sorted[i - 1])) sorted[i - 1] = QStringLiteral("****");
  QStringList out;
  out.reserve(sorted.size());
  // Walking backwards gives the descending order. The star test drops the marked entries together
  // with those that begin with a star in the file.
  for (qsizetype i = sorted.size() - 1; i >= 0; --i)
    if (!sorted[i].isEmpty() && !sorted[i].startsWith(QLatin1Char('*'))) out.append(sorted[i]);
  return out;
}

QStringList UniqueSortedList(QStringList entries) {
  platform::SortListText(entries);
  // Going from the end, a removal shifts only entries already compared.
  for (qsizetype i = entries.size() - 1; i >= 1; --i)
    if (entries[i] == entries[i - 1]) entries.removeAt(i);
  return entries;
}

int LoadKanaZisyo(IndexDictionaries& d) { return LoadCommaDictionary(kKanaZisyoName, d.kana, d.kanaStatus); }
int LoadHukugougoZisyo(IndexDictionaries& d) {
  return LoadCommaDictionary(kHukugougoZisyoName, d.hukugougo, d.hukugougoStatus);
}
int LoadDelZisyo(IndexDictionaries& d) { return LoadCommaDictionary(kDelZisyoName, d.del, d.delStatus); }

int LoadTankanjiZisyo(IndexDictionaries& d) {
  d.tankanziStatus = 0;
  d.tankanzi.clear();
  QStringList lines;
  if (!ReadDictionaryLines(kTankanjiZisyoName, lines)) {
    d.tankanziStatus = -1;
    return -1;
  }
  // Blank lines within the file go too, so a file of nothing else counts as empty below.
  lines.removeAll(QString());
  d.tankanzi = UniqueSortedList(lines);
  if (d.tankanzi.isEmpty()) {
    d.tankanziStatus = -1;
    return -1;
  }
  return 0;
}

// The compound words have no fallback, and the single-kanji list and its status keep what d
// already holds.
void LoadImportDictionaries(IndexDictionaries& d) {
  LoadCommaDictionary(kKanaZisyoName, d.kana, d.kanaStatus, kKanaUserZisyoName);
  LoadCommaDictionary(kHukugougoZisyoName, d.hukugougo, d.hukugougoStatus);
  LoadCommaDictionary(kDelZisyoName, d.del, d.delStatus, kDelUserZisyoName);
}

void LoadIndexDictionaries(IndexDictionaries& d) {
  LoadKanaZisyo(d);
  LoadHukugougoZisyo(d);
  LoadDelZisyo(d);
  LoadTankanjiZisyo(d);
}

}  // namespace lx::index
