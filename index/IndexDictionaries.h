#pragma once
// The word dictionaries of the index builder, in \LXBASEGYO\LXI (CP932 unless a byte-order mark says
// otherwise, CR LF):
//   kana_zisyo.txt        fixed words: indexed whole wherever a text contains them
//   hukugougo_zisyo.txt   compound words: "学校教育/教育", the compound and up to three further elements
//   del_zisyo.txt         excluded words: taken out of a segment before it is cut
//   tankanji_zisyo.txt    single kanji that may stand alone as index words, one per line
// The first three are comma text (commas and ASCII blanks separate entries, double quotes group); every
// non-empty entry of every line is one entry. Their lists hold the entries in descending list order, an
// entry that merely begins another entry left out. The single-kanji list is sorted, each entry once.
// The user dictionaries beside them (chkana.txt, chkotoba.txt, delkotoba.txt, chtankan.txt) are the
// dictionary program's; only the import's loader falls back on chkana.txt and delkotoba.txt.
#include <QString>
#include <QStringList>

namespace lx::index {

inline const QString kDictionaryFolder = QStringLiteral("\\LXBASEGYO\\LXI\\");
inline const QString kKanaZisyoName = QStringLiteral("kana_zisyo.txt");
inline const QString kHukugougoZisyoName = QStringLiteral("hukugougo_zisyo.txt");
inline const QString kDelZisyoName = QStringLiteral("del_zisyo.txt");
inline const QString kTankanjiZisyoName = QStringLiteral("tankanji_zisyo.txt");
inline const QString kKanaUserZisyoName = QStringLiteral("chkana.txt");
inline const QString kDelUserZisyoName = QStringLiteral("delkotoba.txt");

// The dictionary lists of one run of the builder; each status is 0 loaded, -1 file missing or empty.
struct IndexDictionaries {
  QStringList kana;        // LBchkana, descending
  QStringList hukugougo;   // LBchhukugougo, descending
  QStringList del;         // LBdelkotoba, descending
  QStringList tankanzi;    // LBchtankanzi, sorted, each entry once
  int kanaStatus = -1;
  int hukugougoStatus = -1;
  int delStatus = -1;
  int tankanziStatus = -1;
};

// 0 loaded, -1 missing or without lines (the list is then empty).
int LoadKanaZisyo(IndexDictionaries& d);
int LoadHukugougoZisyo(IndexDictionaries& d);
int LoadDelZisyo(IndexDictionaries& d);
int LoadTankanjiZisyo(IndexDictionaries& d);
// All four, in that order.
void LoadIndexDictionaries(IndexDictionaries& d);
// The three the import and the bulk registration use (kana, compound, deletion, in that order), where a
// missing kana_zisyo.txt is replaced by chkana.txt and a missing del_zisyo.txt by delkotoba.txt; the
// single-kanji list stays unloaded.
void LoadImportDictionaries(IndexDictionaries& d);

// The list a comma-text dictionary becomes: sorted; an entry that the next entry begins with is dropped;
// entries beginning with "*" dropped; descending.
QStringList DictionaryListForIndex(const QStringList& entries);
// The single-kanji list: sorted, repeated entries removed.
QStringList UniqueSortedList(QStringList entries);

}  // namespace lx::index
