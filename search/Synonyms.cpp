#include "search/Synonyms.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "frame/HaitaLock.h"
#include "frame/OpLog.h"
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

// Merges one line into its dictionary file. `field0` is the entry word with its slash; a new line is
// `newLine`; on a merge the synonyms become the sorted union of the old ones and `newSynonyms`.
bool MergeRuigoLine(const QString& field0, const QString& newLine, const QStringList& newSynonyms,
                    QStringList* written) {
  const char16_t c = field0[0].unicode();
  if (!EnsureFolder(RuigoFolderOf(c))) return false;
  const QString path = RuigoFolderOf(c) + QLatin1Char('\\') + QString::number(c % 512);
  QStringList lines;
  if (platform::LoadTextLines(path, lines) != 0) {
    // A file that is there but cannot be read is never replaced by the one new line.
    if (QFileInfo::exists(platform::MapPath(path))) return false;
    lines = {newLine};
  } else {
    const QString head = field0 + QLatin1Char(',');
    qsizetype found = -1;
    for (qsizetype i = 0; i < lines.size(); ++i)
      if (lines[i].startsWith(head)) { found = i; break; }
    if (found < 0) {
      lines.append(newLine);
    } else {
      QStringList all = platform::SplitCommaText(lines[found]).mid(1);
      all += newSynonyms;
      platform::SortListText(all);
      all.erase(std::unique(all.begin(), all.end()), all.end());
      QString line = field0;
      for (const QString& s : all) line += QLatin1Char(',') + s;
      lines[found] = line;
    }
  }
  if (written) *written = lines;
  return platform::SaveTextLines(platform::MapPath(path), lines) == 0;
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

QString RuigoFilePath(const QString& word) {
  if (word.isEmpty()) return {};
  const char16_t c = word[0].unicode();
  return RuigoFolderOf(c) + QLatin1Char('\\') + QString::number(c % 512);
}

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
  int result = 0;
  for (const QString& item : items) {
    const QStringList f = platform::SplitCommaText(item);
    if (f.size() < 3 || f[1].isEmpty() || f[2].isEmpty()) continue;
    const QString& w = f[1];
    const QString& r = f[2];
    if (!MergeRuigoLine(w + QLatin1Char('/'), w + QStringLiteral("/,") + r, f.mid(2), nullptr)) result = kRuigoWriteFailed;
    ++n;
    if (f[0] == QStringLiteral("1") && !MergeRuigoLine(r + QLatin1Char('/'), r + QStringLiteral("/,") + w, {w}, nullptr))
      result = kRuigoWriteFailed;
    if (result != 0) break;
  }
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
  if (session.readOnly || !QFileInfo(nativePath).isFile()) return -1;
  QStringList lines;
  if (platform::LoadTextLines(nativePath, lines) != 0) return -1;
  if (lines.isEmpty()) return -2;
  frame::ScopedHaitaLock lock(session, QString::fromLatin1(kRuigoLock), frame::kLockSettings);
  if (!lock.held()) return kRuigoLockRefused;
  InitRuigoZisyo(session);
  if (!EnsureFolder(kRuigoRoot)) return kRuigoWriteFailed;
  int n = 0;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2 || f[0].isEmpty()) continue;
    QString newLine = f[0];
    for (qsizetype k = 1; k < f.size(); ++k) newLine += QLatin1Char(',') + f[k];
    if (!MergeRuigoLine(f[0], newLine, f.mid(1), lastFile)) return kRuigoWriteFailed;
    ++n;
  }
  frame::AppendOpLog(session, 0, QStringLiteral("102011"), QStringLiteral("類語辞書追加"), QString::number(n));
  return n;
}

}  // namespace lx::search
