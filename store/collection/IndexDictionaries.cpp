/*
 * Turns dictionary text files into the lists the index builder searches, and carries an edited
 * list back into its file. Both sides read through ReadDictionaryLines; the builder's lists then
 * pass through DictionaryListForIndex or UniqueSortedList, the editor's through CleanWordList. A
 * save runs under the dictionary's lock: read again, merge if the file changed, write, release,
 * log. The `opened` list given to it must come from ReadWordDictionary, since it is compared with
 * a fresh result of that function.
 */
#include "store/collection/IndexDictionaries.h"

#include <QFileInfo>

#include "frame/HaitaLock.h"
#include "frame/OpLog.h"
#include "frame/SettingsRewrite.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TextCompare.h"
#include "store/collection/RecordText.h"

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
  status = 0;
  list.clear();
  QStringList lines;
  bool read = ReadDictionaryLines(name, lines);
  // An existing but empty file does not bring in the fallback: its read succeeded, so the load
  // ends at -1 below.
  if (!read && !fallback.isEmpty()) read = ReadDictionaryLines(fallback, lines);
  if (!read || lines.isEmpty()) {
    status = -1;
    return -1;
  }
  QStringList entries;
  for (const QString& line : lines)
    for (const QString& e : platform::SplitCommaText(line))
      if (!e.isEmpty()) entries.append(e);
  // Lines whose fields are all empty still give 0, with an empty list: the status speaks of lines,
  // not of entries.
  list = DictionaryListForIndex(entries);
  return 0;
}

}  // namespace

QStringList DictionaryListForIndex(const QStringList& entries) {
  QStringList sorted = entries;
  platform::SortListText(sorted);
  // The mark goes to the entry before, which no later round compares again, so chains work: of 教育,
  // 教育学, 教育学部 the first round marks 教育, the second 教育学, and 教育学部 remains. Equal entries begin each
  // other too, so repeats shrink to one.
  for (qsizetype i = 1; i < sorted.size(); ++i)
    if (sorted[i].startsWith(sorted[i - 1])) sorted[i - 1] = QStringLiteral("****");
  QStringList out;
  out.reserve(sorted.size());
  // Walking from the end gives the descending order, and the marked entries leave together with
  // those that began with "*" in the file.
  for (qsizetype i = sorted.size() - 1; i >= 0; --i)
    if (!sorted[i].isEmpty() && !sorted[i].startsWith(QLatin1Char('*'))) out.append(sorted[i]);
  return out;
}

QStringList UniqueSortedList(QStringList entries) {
  platform::SortListText(entries);
  // From the end, so that a removal does not shift pairs still to be compared; sorting has made
  // repeats neighbours.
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
  // Blank lines go first, so that a file holding nothing else counts as empty and gives -1.
  lines.removeAll(QString());
  d.tankanzi = UniqueSortedList(lines);
  if (d.tankanzi.isEmpty()) {
    d.tankanziStatus = -1;
    return -1;
  }
  return 0;
}

// tankanzi and its status are not touched: a struct loaded earlier keeps its single-kanji list.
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

// The rows stand in the order of their kinds, since the lookup takes row kind - 1. The table is
// static, so the pointer stays valid and callers need not copy the row.
const WordDictionaryKind* WordDictionaryKindOf(int kind) {
  static const WordDictionaryKind kinds[] = {
      {1, QStringLiteral("単語辞書："), kKanaZisyoName, QStringLiteral("chkotoba.txt"),
       QStringLiteral("kana_zisyo_down.txt"), QStringLiteral("固定単語辞書更新"), 7},
      {2, QStringLiteral("複合語辞書："), kHukugougoZisyoName, QString(), QStringLiteral("hukugougo_zisyo_down.txt"),
       QStringLiteral("複合語辞書更新"), 8},
      {3, QStringLiteral("除外語辞書："), kDelZisyoName, kDelUserZisyoName, QStringLiteral("del_zisyo_down.txt"),
       QStringLiteral("削除単語辞書更新"), 8},
      {4, QStringLiteral("単漢字辞書："), kTankanjiZisyoName, QStringLiteral("chtankan.txt"),
       QStringLiteral("tankanji_zisyo_down.txt"), QStringLiteral("単漢字辞書更新"), 9},
  };
  return kind >= 1 && kind <= 4 ? &kinds[kind - 1] : nullptr;
}

void CleanWordList(QStringList& list) {
  platform::SortListText(list);
  QStringList out;
  out.reserve(list.size());
  // Comparing with the last entry kept is enough to drop repeats, because the list is sorted.
  for (const QString& e : list)
    if (!e.isEmpty() && !e.startsWith(QLatin1Char('*')) && (out.isEmpty() || out.last() != e)) out.append(e);
  list = out;
}

QStringList WordEntriesOfLines(const QStringList& lines) {
  QStringList entries;
  for (const QString& line : lines)
    for (const QString& e : platform::SplitCommaText(line))
      if (!e.isEmpty()) entries.append(e);
  CleanWordList(entries);
  return entries;
}

QStringList ReadWordDictionary(int kind, bool* found) {
  const WordDictionaryKind* k = WordDictionaryKindOf(kind);
  QStringList lines;
  bool read = k && ReadDictionaryLines(k->fileName, lines);
  if (k && !read && !k->olderName.isEmpty()) read = ReadDictionaryLines(k->olderName, lines);
  // `found` tells whether a file could be read, so it can be true beside an empty result.
  if (found) *found = read;
  return read ? WordEntriesOfLines(lines) : QStringList();
}

QStringList WordDictionaryLines(int kind, const QStringList& entries) {
  // One run of entries per line; JoinCommaText quotes an entry the comma-text reader would otherwise cut.
  QList<QStringList> runs;
  for (const QString& e : entries) {
    if (e.isEmpty()) continue;
    // A new run starts where the first character changes between neighbours: あいだ, あう, いえ gives two
    // lines. Each run receives an entry as soon as it is made, so first() has one to return.
    if (kind == 4 || runs.isEmpty() || e.at(0) != runs.last().first().at(0)) runs.append(QStringList());
    runs.last().append(e);
  }
  QStringList lines;
  lines.reserve(runs.size());
  for (const QStringList& run : runs) lines.append(platform::JoinCommaText(run));
  return lines;
}

QString TypedDictionaryWord(const QString& typed) { return store::CleanTextValue(typed); }

// For kana_zisyo.txt the name is "zisyo_kana_zisyo"; an unknown kind gives an empty name.
QString WordDictionaryLockName(int kind) {
  const WordDictionaryKind* k = WordDictionaryKindOf(kind);
  return k ? QStringLiteral("zisyo_") + QFileInfo(k->fileName).completeBaseName() : QString();
}

int SaveWordDictionary(frame::Session& session, int kind, const QStringList& opened, QStringList& edited) {
  const WordDictionaryKind* k = WordDictionaryKindOf(kind);
  if (!k) return kZisyoEmpty;
  if (session.readOnly) return kZisyoReadOnly;
  // Work goes on in a copy; `edited` changes after a successful write, so the editor keeps its
  // list on every failure.
  QStringList list = edited;
  CleanWordList(list);
  if (list.isEmpty()) return kZisyoEmpty;
  frame::ScopedHaitaLock lock(session, WordDictionaryLockName(kind), frame::kLockSettings);
  if (!lock.held()) return kZisyoLockRefused;
  // Read inside the lock, so that another terminal saving under the same lock cannot change the
  // file between this comparison and the write.
  const QStringList current = ReadWordDictionary(kind);
  if (current != opened) {
    list = frame::MergeEditedEntries(current, opened, list);
    CleanWordList(list);
    // The merge can leave nothing, for instance when both editors removed different halves of the
    // list.
    if (list.isEmpty()) return kZisyoEmpty;
  }
  // The target is fileName even when the entries came from olderName; later reads then find the
  // new file first.
  const QString native = platform::MapPath(kDictionaryFolder + k->fileName);
  if (!platform::MakeFolders(QFileInfo(native).absolutePath())) return kZisyoWriteFailed;
  if (platform::SaveTextLines(native, WordDictionaryLines(kind, list)) != 0) return kZisyoWriteFailed;
  // The lock ends with the write, so other terminals do not wait for the log line.
  lock.Release();
  edited = list;
  frame::AppendOpLog(session, 0, frame::EventCode(408, k->logSerial), QStringLiteral("インデックス構築・終了"),
                     k->logDetail);
  return kZisyoSaved;
}

}  // namespace lx::index
