#include "store/users/IzitaiTable.h"

#include <QFileInfo>

#include "frame/HaitaLock.h"
#include "frame/SettingsRewrite.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TextCompare.h"

namespace lx::store::users {
namespace {

constexpr char16_t kFullWidthBlank = u'\u3000';

// The character at `i` (a surrogate pair taken whole) and the number of UTF-16 units it takes.
char32_t CharacterAt(const QString& s, qsizetype i, qsizetype& units) {
  const QChar c = s[i];
  if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
    units = 2;
    return QChar::surrogateToUcs4(c, s[i + 1]);
  }
  units = 1;
  return c.unicode();
}

}  // namespace

void IzitaiTable::SetLines(const QStringList& lines) {
  lines_ = lines;
  standard_.clear();
  for (const QString& line : lines_) {
    if (line.isEmpty()) continue;
    qsizetype units = 0;
    const char32_t first = CharacterAt(line, 0, units);
    for (qsizetype i = 0; i < line.size(); i += units) {
      const char32_t c = CharacterAt(line, i, units);
      if (c == u',') continue;
      if (!standard_.contains(c)) standard_.insert(c, first);
    }
  }
}

char32_t IzitaiTable::StandardOf(char32_t c) const {
  const auto it = standard_.constFind(c);
  return it == standard_.constEnd() ? c : *it;
}

QChar IzitaiTable::StandardOf(QChar c) const {
  const char32_t s = StandardOf(static_cast<char32_t>(c.unicode()));
  return QChar::requiresSurrogates(s) ? c : QChar(s);
}

IzitaiTable LoadIzitaiTable(const QString& path) {
  QStringList lines;
  if (platform::LoadTextLines(path, lines) != 0) lines.clear();
  return IzitaiTable(lines);
}

QString ReplaceVariantCharacters(const IzitaiTable& table, const QString& text) {
  if (table.empty()) return text;
  QString out;
  out.reserve(text.size());
  qsizetype units = 0;
  for (qsizetype i = 0; i < text.size(); i += units) {
    const char32_t c = CharacterAt(text, i, units);
    if (c == u',' || c == u' ' || c == kFullWidthBlank) out.append(QStringView(text).mid(i, units));
    else out.append(QChar::fromUcs4(table.StandardOf(c)));
  }
  return out;
}

QString IzitaiEntryFromText(const QString& text) {
  const qsizetype star = text.indexOf(QLatin1Char('*'));
  const QString used = star < 0 ? text : text.left(star);
  QString out;
  qsizetype units = 0;
  for (qsizetype i = 0; i < used.size(); i += units) {
    CharacterAt(used, i, units);
    if (i > 0) out += QLatin1Char(',');
    out += QStringView(used).mid(i, units);
  }
  return out;
}

int TidyIzitaiTable(QStringList& lines) {
  for (qsizetype i = lines.size() - 1; i >= 0; --i)
    if (lines[i].isEmpty() || platform::SplitCommaText(lines[i]).size() < 2) lines.removeAt(i);
  // Neighbours with the same standard character: keep the one with more fields (the earlier when equal).
  qsizetype i = 1;
  while (i < lines.size()) {
    const QStringList prev = platform::SplitCommaText(lines[i - 1]);
    const QStringList cur = platform::SplitCommaText(lines[i]);
    if (prev.size() >= 2 && prev[0] == cur.value(0)) {
      if (cur.size() > prev.size()) lines.removeAt(i - 1);
      else lines.removeAt(i);
      continue;
    }
    ++i;
  }
  platform::SortListText(lines);
  return static_cast<int>(lines.size());
}

int SaveIzitaiTable(const QStringList& lines, const QString& path) {
  return platform::SaveTextLines(path, lines) == 0 ? 0 : -1;
}

int SaveIzitaiZisyo(frame::Session& session, const QStringList& opened, QStringList& edited) {
  if (session.readOnly) return -2;
  frame::ScopedHaitaLock lock(session, kIzitaiZisyoLock, frame::kLockSettings);
  if (!lock.held()) return -3;
  QStringList current;
  if (platform::LoadTextLines(kIzitaiZisyoPath, current) != 0) current.clear();
  QStringList lines = edited;
  if (current != opened) {
    lines = frame::MergeEditedEntries(current, opened, edited);
    platform::SortListText(lines);
    TidyIzitaiTable(lines);
  }
  const QString native = platform::MapPath(kIzitaiZisyoPath);
  if (!platform::MakeFolders(QFileInfo(native).absolutePath())) return -4;
  if (platform::SaveTextLines(native, lines) != 0) return -4;
  edited = lines;
  return 0;
}

}  // namespace lx::store::users
