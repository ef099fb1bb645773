/*
 * Lists the entries of a folder whose names match a Windows wildcard. ListFolder and ListNames
 * both go through ListMatching, which splits the path into folder and pattern, filters the
 * folder's shared listing and sorts what is left. Each name is tested by MatchesWildcard, which
 * upper-cases both sides, has Translate rewrite the pattern and lets Match compare them
 * recursively. The rewritten wildcards '<', '>' and '"' are characters that Windows file names
 * cannot contain.
 */
#include "platform/Wildcard.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <vector>

#include "platform/FolderListings.h"
#include "platform/Paths.h"

namespace lx::platform {
namespace {

// The pattern in the form the Windows file system matches, with the DOS wildcards that the Win32 layer
// puts in: '?' -> kDosQm, '*' before '.' -> kDosStar, '.' before '?' or '*' or at the end -> kDosDot.
constexpr char16_t kDosStar = u'<';
constexpr char16_t kDosQm = u'>';
constexpr char16_t kDosDot = u'"';

std::u16string Translate(const QString& pattern) {
  std::u16string out;
  const QString p = pattern.toUpper();
  for (qsizetype i = 0; i < p.size(); ++i) {
    const char16_t c = p[i].unicode();
    const char16_t next = i + 1 < p.size() ? p[i + 1].unicode() : u'\0';
    if (c == u'?') out += kDosQm;
    else if (c == u'*' && next == u'.') out += kDosStar;
    else if (c == u'.' && (next == u'?' || next == u'*' || next == u'\0')) out += kDosDot;
    else out += c;
  }
  return out;
}

// Matches name[n..] against pat[e..]; `memo` holds results already known (0 unknown, 1 no, 2 yes).
bool Match(const std::u16string& name, const std::u16string& pat, size_t n, size_t e, size_t lastDot,
           std::vector<char>& memo) {
  // One cell for each pair of positions, both ends included, hence the + 1 in the row width.
  // Without it a pattern with several stars would try the same pairs over and over. The reference
  // stays valid through the recursion because memo is never resized there.
  char& known = memo[n * (pat.size() + 1) + e];
  if (known) return known == 2;
  bool r = false;
  if (e == pat.size()) {
    r = n == name.size();
  } else {
    const char16_t c = pat[e];
    const bool atEnd = n == name.size();
    switch (c) {
      case u'*':
        r = Match(name, pat, n, e + 1, lastDot, memo) || (!atEnd && Match(name, pat, n + 1, e, lastDot, memo));
        break;
      // For "Y1.2.txt" the star takes "1.2" and stops at the last dot. For "Y1.txt.bak" it may
      // pass the first dot but not the second, and neither rest equals ".TXT".
      case kDosStar:
        // Any run of characters that does not take the name's last dot.
        r = Match(name, pat, n, e + 1, lastDot, memo) ||
            (!atEnd && n != lastDot && Match(name, pat, n + 1, e, lastDot, memo));
        break;
      case kDosQm:
        // One character; at a dot or at the end, none.
        if (atEnd || name[n] == u'.') r = Match(name, pat, n, e + 1, lastDot, memo);
        else r = Match(name, pat, n + 1, e + 1, lastDot, memo);
        break;
      case kDosDot:
        if (atEnd) r = Match(name, pat, n, e + 1, lastDot, memo);
        else r = name[n] == u'.' && Match(name, pat, n + 1, e + 1, lastDot, memo);
        break;
      default:
        r = !atEnd && name[n] == c && Match(name, pat, n + 1, e + 1, lastDot, memo);
        break;
    }
  }
  known = r ? 2 : 1;
  return r;
}

}  // namespace

bool MatchesWildcard(const QString& name, const QString& pattern) {
  // The general path would match an empty name against both patterns; here it is refused.
  if (pattern == QLatin1String("*") || pattern == QLatin1String("*.*")) return !name.isEmpty();
  const std::u16string pat = Translate(pattern);
  const std::u16string nm = name.toUpper().toStdU16String();
  const size_t dot = nm.rfind(u'.');
  // Without a dot, lastDot lies beyond every position Match reaches, so kDosStar is not held back.
  const size_t lastDot = dot == std::u16string::npos ? nm.size() + 1 : dot;
  std::vector<char> memo((nm.size() + 1) * (pat.size() + 1), 0);
  return Match(nm, pat, 0, 0, lastDot, memo);
}

namespace {

QList<FolderEntry> ListMatching(const QString& patternPath, ListKind kind, bool withStamps) {
  const qsizetype cut = std::max(patternPath.lastIndexOf(QLatin1Char('\\')), patternPath.lastIndexOf(QLatin1Char('/')));
  // A separator at position 0 is kept as the folder, so "/a*" lists the root and not the current
  // folder.
  QString folderPart = cut < 0 ? QString() : patternPath.left(cut == 0 ? 1 : cut);
  QString pattern = patternPath.mid(cut + 1);
  if (cut < 0 && pattern.size() >= 2 && pattern[1] == QLatin1Char(':')) {  // "C:*.txt"
    folderPart = pattern.left(2);
    pattern = pattern.mid(2);
  }
  // A bare drive gets its root: "C:*.txt" lists "C:\" with the pattern "*.txt".
  if (folderPart.size() == 2 && folderPart[1] == QLatin1Char(':')) folderPart += QLatin1Char('\\');
  const QString folder = folderPart.isEmpty() ? QDir::currentPath() : MapPath(folderPart);

  // The folder's shared listing (FolderListings.h); sizes and times are asked of the matching files only.
  QList<ListedEntry> entries;
  ListEntries(folder, entries);
  QList<FolderEntry> out;
  for (const ListedEntry& e : entries) {
    if (e.hidden() || e.kind == EntryKind::Other) continue;
    const bool isFolder = e.kind == EntryKind::Folder;
    if (isFolder ? kind == ListKind::Files : kind == ListKind::Folders) continue;
    if (!MatchesWildcard(e.name, pattern)) continue;
    FolderEntry entry{e.name, isFolder, 0, {}};
    // ListNames leaves the stamps out, which spares it the file queries for each match.
    if (withStamps) {
      const QFileInfo fi(folder + QLatin1Char('/') + e.name);
      entry.size = isFolder ? 0 : fi.size();
      entry.modified = fi.lastModified();
    }
    out.append(entry);
  }
  // Names that differ only in case fall back to the exact comparison, so their order does not
  // depend on the listing's.
  std::sort(out.begin(), out.end(), [](const FolderEntry& a, const FolderEntry& b) {
    const int c = a.name.compare(b.name, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a.name < b.name;
  });
  return out;
}

}  // namespace

QList<FolderEntry> ListFolder(const QString& patternPath, ListKind kind) { return ListMatching(patternPath, kind, true); }

QStringList ListNames(const QString& patternPath, ListKind kind) {
  QStringList names;
  for (const FolderEntry& e : ListMatching(patternPath, kind, false)) names << e.name;
  return names;
}

}  // namespace lx::platform
