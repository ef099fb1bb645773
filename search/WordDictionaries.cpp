/*
 * Fills the word lists of keyword extraction from their text files. Three of them share one loader
 * that pools the comma fields and leaves selection to the index builder's rule; the kanji list is
 * taken line by line. Each list is emptied before its file is read, so a failed load never leaves
 * old words behind.
 */
#include "search/WordDictionaries.h"

#include "platform/CommaText.h"
#include "platform/SettingsText.h"
#include "store/collection/IndexWords.h"

namespace lx::search {
namespace {

const QString kLxi = QStringLiteral("\\LXBASEGYO\\LXI\\");

// The dictionary list of a comma-line file; -1 when missing or empty.
int LoadWordList(const char* file, QStringList& target) {
  target.clear();
  QStringList lines;
  if (platform::LoadTextLines(kLxi + QLatin1String(file), lines) != 0 || lines.isEmpty()) return -1;
  QStringList pool;
  for (const QString& line : lines)
    for (const QString& w : platform::SplitCommaText(line))
      if (!w.isEmpty()) pool.append(w);
  // The rule runs once over the fields of all lines together. A file holding only empty fields
  // still returns 0.
  target = store::DictionaryList(pool);
  return 0;
}

}  // namespace

int LoadKanaTangoList(WordDictionaries& d) { return LoadWordList("kana_zisyo.txt", d.kanaWords); }

int LoadHukugougoList(WordDictionaries& d) {
  const int r = LoadWordList("hukugougo_zisyo.txt", d.compoundLines);
  // Replaced only after selection, so the list was chosen and ordered with "/" in place.
  for (QString& l : d.compoundLines) l.replace(QLatin1Char('/'), QLatin1Char(','));
  return r;
}

int LoadDelKotobaList(WordDictionaries& d) {
  const int r = LoadWordList("del_zisyo.txt", d.deletionWords);
  SortList(d.deletionWords);
  return r;
}

int LoadTankanjiZisyo(WordDictionaries& d) {
  d.singleKanji.clear();
  QStringList lines;
  if (platform::LoadTextLines(kLxi + QStringLiteral("tankanji_zisyo.txt"), lines) != 0 || lines.isEmpty()) return -1;
  // Only the last kept line is compared: 亜, 亜, 唖, 亜 becomes 亜, 唖, 亜.
  for (const QString& l : lines)
    if (d.singleKanji.isEmpty() || d.singleKanji.last() != l) d.singleKanji.append(l);
  return 0;
}

void LoadWordDictionaries(WordDictionaries& d) {
  LoadKanaTangoList(d);
  LoadHukugougoList(d);
  LoadDelKotobaList(d);
  LoadTankanjiZisyo(d);
}

}  // namespace lx::search
