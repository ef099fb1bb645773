#pragma once
// The duplicate-order check: is a book being ordered already in the order book or in the collection?
//
// Comparison texts: titles with digits and Latin letters folded to half-width lower case; ISBNs reduced to
// their digits and x. Title keywords are cut by the character classes of Japanese text (kanji, hiragana,
// katakana, Latin letters, digits) with three word lists of the settings folder (read once at start, CP932
// unless they begin with a byte-order mark):
//   \LXBASEGYO\LXI\chkotoba.txt   keep words: comma text, each item one keyword of its own
//   \LXBASEGYO\LXI\delkotoba.txt  delete words: comma text, each item dropped from a title (first occurrence)
//   \LXBASEGYO\LXI\chkana.txt     kana endings: lines such as ",かる,かれ," (an ending between two commas)
// The holdings search looks every keyword of two characters or more up in the index word files (each file
// read once), ranks the material numbers by the number of keywords that hit them, and reads their entry
// slots and holding records (each entry file read once, the holding records of one place file together).
// The lists stop at the dialog's rows (100 orders, 300 holdings) and say so.
#include <QString>
#include <QStringList>
#include <QVector>

#include "store/orders/OrderFiles.h"

namespace lx::hat {

inline constexpr int kDuplicateOrderRows = 100;
inline constexpr int kDuplicateHoldingRows = 300;

struct DuplicateWords {
  QStringList keep, del, kana;
};
// 0 loaded; -1 the file is missing or has no lines (the list stays empty).
int LoadKeepWords(QStringList& list);
int LoadDeleteWords(QStringList& list);
int LoadKanaEndings(QStringList& list);
// The three loaders in the start order (kana endings, keep words, delete words).
DuplicateWords LoadDuplicateWords();

QString MakeTitleComparisonText(const QString& text);
QString MakeIsbnComparisonText(const QString& text);
// Above 0 when a line of the list holds "," + text + ","; 0 when none does; -1 for an empty list.
int HasKanaEnding(const QString& text, const QStringList& kanaEndings);
// The keywords of a title (at most its first 50 characters), in title order.
QStringList CutTitleKeywords(const QString& title, const DuplicateWords& words);

// The two lists of the duplicate dialog.
struct DuplicateLists {
  // Orders: number, bookshop, title, author, publisher, year, status, ISBN.
  QVector<QStringList> orders;
  // Holdings: material number, bookshop, title, national bibliography number, class, material kind, expense
  // item, acceptance date.
  QVector<QStringList> holdings;
  bool ordersCut = false;    // more orders matched than the list shows
  bool holdingsCut = false;  // more holdings matched than the list shows
  void Clear() { *this = {}; }
};

// The orders with the same ISBN comparison text; -1 when the ISBN gives none, else the number added.
int FindOrdersByIsbn(const store::OrderBook& book, const QString& isbn, DuplicateLists& lists);
// The orders whose title (before its first "_:_") is in the typed title or holds it; -1 for an empty title.
int FindOrdersByTitle(const store::OrderBook& book, const QString& title, DuplicateLists& lists);
// The holdings hit by the title's keywords; -1 for an empty title or one without keywords.
int FindHoldingsByTitle(const QString& title, const DuplicateWords& words, DuplicateLists& lists);

// What the holdings list shows of one holding record.
struct HoldingSummary {
  QString zenkoku, mise, title, himoku, bunrui, siryou, ukeDate;  // tags L M T Y b q u
};
// Reads the record text up to its title field (commas in values as ":"). 1 when the title was read.
int ReadHoldingSummary(const QString& recordText, HoldingSummary& summary);

}  // namespace lx::hat
