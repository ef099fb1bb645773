#pragma once
// The record items the index builder cuts into words, read from a basic and a holding record text, and
// the two item sets: the standard items and the items chosen one by one on the item panel.
//
// Item codes of the builder, in the order of its item panel (the index settings file keeps the registration's
// codes, store/registration/IndexSettings.h; the builder maps its items to them by caption):
//    0 タイトル        T1 T2          10 全国書誌番号  L
//    1 タイトルヨミ    t1 t2          11 内容詳細      N
//    2 シリーズ        S              12 出版者        P and the publication year p
//    3 シリーズヨミ    s              13 原書名        J
//    4 著者            A1..A4         14 収録作品      I
//    5 著者ヨミ        a1..a4         15 著者詳細      W
//    6 件名            K and the classification keywords of m     16 注記  D
//    7 件名ヨミ        k              17 原簿番号      G (holding)
//    8 分類番号        b, b           18 受入年月日    u (holding)
//    9 ISBN・JAN       i              19 追加データ    O (holding)
// Standard set: codes 0..11.
#include <QString>

#include <array>
#include <memory>

#include "store/collection/IndexDictionaries.h"
#include "store/collection/IndexWordCutting.h"

namespace lx::index {

inline constexpr int kBuildItemCount = 20;
using BuildItemSwitches = std::array<bool, kBuildItemCount>;

enum BuildItem {
  kItemTitle = 0, kItemTitleReading, kItemSeries, kItemSeriesReading, kItemAuthor, kItemAuthorReading,
  kItemSubject, kItemSubjectReading, kItemClass, kItemIsbn, kItemNationalNumber, kItemContents,
  kItemPublisher, kItemSourceTitle, kItemWorks, kItemAuthorDetails, kItemNote, kItemLedger, kItemAcceptDate,
  kItemAdditional,
};

BuildItemSwitches StandardBuildItems();
// "タイトル" … "追加データ"; empty outside 0..19.
QString BuildItemCaption(int code);
// The check box of an item on the item panel: "CB01" … "CB12", "CB21" … "CB28".
QString BuildItemBoxName(int code);

struct IndexBuildItems {
  QString T1, T2, t1, t2, S, s;
  std::array<QString, 4> A, a;
  QString K, k, P, p, J, D, N, I, W, i, L;
  QString m;  // classification keywords (the text after "分類キーワード:" up to "//")
  QString b1, b2;
  QString G, O, u;
};

// The classification keywords of a related-items text (m): the text after "分類キーワード:" (of its first 500
// units) up to "//"; empty without the marker or the closing "//".
QString ExtractBunruiKeywords(const QString& relatedText);

// Fields from the first ",$" on, each a tag character and its value up to the next ",$"; the text after the
// last ",$" is no field. Basic texts are taken as at most 8,191 units, holding texts 2,047; the holding
// record gives only G, O, b and u.
void ParseBasicRecordForIndex(const QString& text, IndexBuildItems& items);
void ParseHoldingRecordForIndex(const QString& text, IndexBuildItems& items);

// The index words of the chosen items / the standard items (ISBN only when its switch is on), segments
// cut and the word list cleaned up. The cutter's lists are emptied first; the dictionary words stay in
// its dictionary-word list for FinishIndexWordList.
void CutSelectedItemWords(IndexBuildCutter& cutter, const IndexBuildItems& items, const BuildItemSwitches& on);
void CutStandardItemWords(IndexBuildCutter& cutter, const IndexBuildItems& items, const BuildItemSwitches& on);

// How the items of a record are chosen and cut: the standard items (ISBN only when its switch is on) or
// the items the switches choose one by one, and whether single kanji may become words.
struct RecordCutting {
  bool selectItems = false;
  BuildItemSwitches items = StandardBuildItems();
  bool singleKanji = true;
};

// The finished word list of one record (items cut, the word list cleaned up, the dictionary words merged:
// FinishIndexWordList); the cutter's word list, which PrepareIndexWords turns into the words written.
QStringList& CutRecordWords(IndexBuildCutter& cutter, const IndexBuildItems& items, const RecordCutting& how);

// The word cutting of whole records for a program that indexes each record as it stores it (the
// registrations): the dictionaries of its run and a cutter over them, so that the words it writes for a
// record are the words a rebuild writes for it. Without dictionaries until they are loaded or set.
class RecordIndexCutter {
 public:
  RecordIndexCutter();
  explicit RecordIndexCutter(const IndexDictionaries& dictionaries);
  RecordIndexCutter(const RecordIndexCutter& other);
  RecordIndexCutter& operator=(const RecordIndexCutter& other);
  ~RecordIndexCutter();

  // The index builder's four dictionaries (LoadIndexDictionaries), read once at program start.
  void LoadDictionaries();
  void SetDictionaries(const IndexDictionaries& dictionaries);
  const IndexDictionaries& dictionaries() const { return dictionaries_; }

  // The words written for the record of these basic and holding texts (PrepareIndexWords of the finished
  // list), read from the texts as a rebuild reads the stored records.
  QStringList RecordWords(const QString& basicText, const QString& holdingText, const RecordCutting& how);

 private:
  IndexDictionaries dictionaries_;
  QString singleKanjiText_;
  QStringList unadopted_;  // the lone kanji met: a rebuild's report, of no use to a registration
  std::unique_ptr<IndexBuildCutter> cutter_;
};

// Steps of single items, one value each (ASCII folded first), shared by the two sets above and the bulk
// import, which walks its record's fields itself. A title or series is cut at its subtitle separator; a
// series loses "-", "(" and ")"; a note gives segments but no whole-value word; a plain item is one word.
void TitleItemWords(IndexBuildCutter& cutter, const QString& value);
void SeriesItemWords(IndexBuildCutter& cutter, const QString& value);
void NoteItemWords(IndexBuildCutter& cutter, const QString& value);
void PlainItemWord(IndexBuildCutter& cutter, const QString& value);
// The word list after the segments are cut: no empty word or "*", a word yields to a longer word that
// begins with it, no word that begins with a small kana, を or ん; `standard`: also no word of one or two
// units beginning with an ASCII character. The list ends sorted.
void CleanUpItemWords(QStringList& words, bool standard);

}  // namespace lx::index
