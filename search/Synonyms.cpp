#include "search/Synonyms.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

#include "frame/HaitaLock.h"
#include "frame/OpLog.h"
#include "platform/ChosenFile.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/RemoveFiles.h"
#include "platform/SettingsText.h"
#include "platform/TextCompare.h"

namespace lx::search {
namespace {

QString RuigoFolderOf(char16_t c) { return kRuigoRoot + QLatin1Char('\\') + QString::number(c / 512); }

bool EnsureFolder(const QString& suitePath) { return platform::MakeFolders(platform::MapPath(suitePath)); }

QString RuigoFileOf(char16_t c) { return RuigoFolderOf(c) + QLatin1Char('\\') + QString::number(c % 512); }

// One line to merge: `field0` is the entry word with its slash; a new line is `newLine`; on a merge the
// synonyms become the sorted union of the old ones and `newSynonyms`.
struct RuigoEntry {
  QString field0;
  QString newLine;
  QStringList newSynonyms;
};

// Merges the entries of one dictionary file: one read, one write. The entries are found through the text
// before each line's first comma, so that the merge stays linear however many lines the file has; a line
// merged more than once is sorted once at the end.
bool MergeRuigoFile(const QString& path, const QList<const RuigoEntry*>& entries, QStringList* written) {
  QStringList lines;
  if (platform::LoadTextLines(path, lines) != 0) {
    // A file that is there but cannot be read is never replaced by the new lines.
    if (QFileInfo::exists(platform::MapPath(path))) return false;
    lines.clear();
  }
  QHash<QString, qsizetype> entryLine;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const qsizetype comma = lines[i].indexOf(QLatin1Char(','));
    if (comma >= 0 && !entryLine.contains(lines[i].left(comma))) entryLine.insert(lines[i].left(comma), i);
  }
  struct Merged {
    QString field0;
    QStringList synonyms;
  };
  QHash<qsizetype, Merged> merged;  // line -> its entry word and synonyms so far
  for (const RuigoEntry* e : entries) {
    // An entry word that holds a comma (a quoted field) is no entry word of the file, whose lines end theirs
    // at the first comma: its line is added as it stands, never merged, so that no such entry scans the file.
    const bool plain = !e->field0.contains(QLatin1Char(','));
    const qsizetype found = plain ? entryLine.value(e->field0, -1) : -1;
    if (found < 0) {
      if (plain) entryLine.insert(e->field0, lines.size());
      lines.append(e->newLine);
      continue;
    }
    auto it = merged.find(found);
    if (it == merged.end()) it = merged.insert(found, {e->field0, platform::SplitCommaText(lines[found]).mid(1)});
    it->synonyms += e->newSynonyms;
  }
  for (auto it = merged.begin(); it != merged.end(); ++it) {
    QStringList& all = it->synonyms;
    platform::SortListText(all);
    all.erase(std::unique(all.begin(), all.end()), all.end());
    QString line = it->field0;
    for (const QString& s : all) line += QLatin1Char(',') + s;
    lines[it.key()] = line;
  }
  if (written) *written = lines;
  return platform::SaveTextLines(platform::MapPath(path), lines) == 0;
}

// Merges the entries into their dictionary files, grouped by file (the files in the order their first entry
// came). `lastFile` gets the lines of the file of the last entry. False when a file could not be written or
// read (the files merged before it stay).
bool MergeRuigoEntries(const QList<RuigoEntry>& entries, QStringList* lastFile) {
  QStringList order;
  QHash<QString, QList<const RuigoEntry*>> byFile;
  for (const RuigoEntry& e : entries) {
    const QString path = RuigoFileOf(e.field0[0].unicode());
    auto it = byFile.find(path);
    if (it == byFile.end()) {
      order.append(path);
      it = byFile.insert(path, {});
    }
    it->append(&e);
  }
  const QString last = entries.isEmpty() ? QString() : RuigoFileOf(entries.back().field0[0].unicode());
  for (const QString& path : order) {
    const QList<const RuigoEntry*>& group = byFile[path];
    if (!EnsureFolder(RuigoFolderOf(group.front()->field0[0].unicode()))) return false;
    if (!MergeRuigoFile(path, group, path == last ? lastFile : nullptr)) return false;
  }
  return true;
}

// Numbered entries 0..511 of a folder, ascending.
QList<int> NumberedEntries(const QString& nativeFolder, QDir::Filters filter) {
  QList<int> out;
  for (const QString& name : QDir(nativeFolder).entryList(filter | QDir::NoDotAndDotDot)) {
    bool ok = false;
    const int n = name.toInt(&ok);
    if (ok && n >= 0 && n <= 511 && name == QString::number(n)) out.append(n);
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

QString RuigoFilePath(const QString& word) { return word.isEmpty() ? QString() : RuigoFileOf(word[0].unicode()); }

void LookupSynonyms(const QString& word, QStringList& scratch) {
  if (word.isEmpty()) return;
  QStringList lines;
  if (platform::LoadTextLines(RuigoFilePath(word), lines) != 0) return;
  const QString entry = word + QStringLiteral("/,");
  for (const QString& line : lines) {
    const qsizetype mark = line.indexOf(QStringLiteral("/,"));
    if (mark < 0) continue;
    const QStringList fields = platform::SplitCommaText(line);
    if (line.startsWith(entry))
      for (qsizetype k = 1; k < fields.size(); ++k)
        if (!fields[k].isEmpty()) scratch.append(fields[k]);
    const QString head = line.left(mark);
    const qsizetype at = head.isEmpty() ? -1 : word.indexOf(head);
    if (at < 0) continue;
    for (qsizetype k = 1; k < fields.size(); ++k) {
      if (fields[k].isEmpty()) continue;
      QString w = word;
      w.replace(at, head.size(), fields[k]);
      scratch.append(w);
    }
  }
}

int InitRuigoZisyo(frame::Session& session) {
  const QString root = platform::MapPath(kRuigoRoot);
  if (QFileInfo(root).isDir()) {
    platform::RemoveFolderTree(root);
    frame::AppendOpLog(session, 0, QStringLiteral("102008"), QStringLiteral("類語辞書初期化"), QStringLiteral("-"));
  }
  return 0;
}

int RegisterRuigoKaridata(frame::Session& session, const QStringList& items, int* count) {
  if (count) *count = 0;
  if (session.readOnly) return kRuigoReadOnly;
  frame::ScopedHaitaLock lock(session, QString::fromLatin1(kRuigoLock), frame::kLockSettings);
  if (!lock.held()) return kRuigoLockRefused;
  if (!EnsureFolder(kRuigoRoot)) return kRuigoWriteFailed;
  int n = 0;
  QList<RuigoEntry> entries;
  for (const QString& item : items) {
    const QStringList f = platform::SplitCommaText(item);
    if (f.size() < 3 || f[1].isEmpty() || f[2].isEmpty()) continue;
    const QString& w = f[1];
    const QString& r = f[2];
    entries.append({w + QLatin1Char('/'), w + QStringLiteral("/,") + r, f.mid(2)});
    if (f[0] == QStringLiteral("1")) entries.append({r + QLatin1Char('/'), r + QStringLiteral("/,") + w, {w}});
    ++n;
  }
  const int result = MergeRuigoEntries(entries, nullptr) ? 0 : kRuigoWriteFailed;
  if (count) *count = n;
  frame::AppendOpLog(session, 0, QStringLiteral("102009"), QStringLiteral("類語追加"), QString::number(n));
  return result;
}

int ListRuigoLines(QStringList& lines) {
  lines.clear();
  const QString root = platform::MapPath(kRuigoRoot);
  for (int a : NumberedEntries(root, QDir::Dirs)) {
    const QString folder = root + QLatin1Char('/') + QString::number(a);
    for (int b : NumberedEntries(folder, QDir::Files)) {
      QStringList fileLines;
      if (platform::LoadTextLines(folder + QLatin1Char('/') + QString::number(b), fileLines) != 0) continue;
      platform::SortListText(fileLines);
      for (const QString& l : fileLines)
        if (!l.isEmpty()) lines.append(l);
    }
  }
  return static_cast<int>(lines.size());
}

int ExportRuigoZisyo(frame::Session& session, const QString& nativePath) {
  if (session.readOnly) return kRuigoReadOnly;
  QStringList lines;
  int result = 0;
  if (ListRuigoLines(lines) > 0 && platform::SaveTextLines(nativePath, lines) != 0) result = kRuigoWriteFailed;
  frame::AppendOpLog(session, 0, QStringLiteral("102010"), QStringLiteral("類語エクスポート"), nativePath);
  return result;
}

int ImportRuigoZisyo(frame::Session& session, const QString& nativePath, QStringList* lastFile) {
  if (session.readOnly) return -1;
  QStringList lines;
  const int read = platform::LoadChosenTextFile(nativePath, lines);
  if (read == -2) return kRuigoTooLarge;
  if (read != 0) return -1;
  if (lines.isEmpty()) return -2;
  frame::ScopedHaitaLock lock(session, QString::fromLatin1(kRuigoLock), frame::kLockSettings);
  if (!lock.held()) return kRuigoLockRefused;
  InitRuigoZisyo(session);
  if (!EnsureFolder(kRuigoRoot)) return kRuigoWriteFailed;
  QList<RuigoEntry> entries;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2 || f[0].isEmpty()) continue;
    entries.append({f[0], f.join(QLatin1Char(',')), f.mid(1)});
  }
  lines.clear();
  if (!MergeRuigoEntries(entries, lastFile)) return kRuigoWriteFailed;
  const int n = static_cast<int>(entries.size());
  frame::AppendOpLog(session, 0, QStringLiteral("102011"), QStringLiteral("類語辞書追加"), QString::number(n));
  return n;
}

}  // namespace lx::search
