/*
 * Takes the basic and holding texts of a record apart into items and cuts these into index words.
 * Parsing fills an IndexBuildItems; either the selected or the standard cutting then feeds the
 * items to an IndexBuildCutter, which gathers words and segments. Once all items are in, the
 * segments go through the dictionaries and the word list is cleaned and finished.
 * RecordIndexCutter runs this whole path with its own dictionaries, which its cutter is built on,
 * so new lists mean a new cutter.
 */
#include "store/collection/IndexRecordItems.h"

#include "platform/CommaText.h"
#include "platform/TextCompare.h"
#include "store/collection/IndexWordFile.h"
#include "store/collection/IndexWords.h"
#include "store/collection/TextUnits.h"

namespace lx::index {
namespace {

const QString kItemFieldMark = QStringLiteral(",$");

// Calls `take(tag, value)` for every field; false from `take` stops the walk.
template <typename F>
void WalkFields(const QString& text, F take) {
  // A field ends at the next mark, so text behind the last mark is not delivered: ",$T1あ,$Kい,$"
  // gives T with "1あ" and K with "い", while without the closing ",$" the K field is dropped.
  qsizetype at = text.indexOf(kItemFieldMark);
  while (at >= 0) {
    const qsizetype next = text.indexOf(kItemFieldMark, at + 2);
    if (next < 0) return;
    // Two marks in a row enclose not even a tag character and are passed over.
    if (next > at + 2 && !take(text.at(at + 2), text.mid(at + 3, next - at - 3))) return;
    at = next;
  }
}

// `value` must not be empty. A leading digit from 1 to `count` picks the slot and overwrites it;
// with any other first character that character is dropped and the rest goes to the first empty
// one of the first `otherSlots`. For authors (4, 3) "2夏目" fills A[1], while "5夏目" fills the first
// free one of A[0] to A[2] and is dropped when those are taken.
void PutNumbered(const QString& value, QString* targets[], int count, int otherSlots) {
  const QChar d = value.at(0);
  const QString rest = value.mid(1);
  if (d >= QLatin1Char('1') && d.unicode() < u'1' + count) {
    *targets[d.unicode() - u'1'] = rest;
    return;
  }
  for (int j = 0; j < otherSlots; ++j) {
    if (targets[j]->isEmpty()) {
      *targets[j] = rest;
      return;
    }
  }
}

QString ClassValue(const QString& v) { return v == QLatin1String("E726.6") ? QStringLiteral("726.6") : v; }

// The first class number goes to b1. Further ones from the basic record overwrite b2, those of the
// holding record just fill it while empty: 913, 726, 810 in the basic record give 913 and 810, and
// a holding class 400 then finds no room.
void PutClass(IndexBuildItems& it, const QString& v, bool basic) {
  if (it.b1.isEmpty()) it.b1 = ClassValue(v);
  else if (basic || it.b2.isEmpty()) it.b2 = ClassValue(v);
}

// The subtitle part of a title or series; `item` keeps the main part.
QString SplitSubtitle(const QString& text, QString& item) {
  static const QStringList kSeparators = {QStringLiteral(" : "), QStringLiteral("\u3000:\u3000"),
                                          QStringLiteral(" ; "), QStringLiteral("\u3000;\u3000")};
  // Separators are tried in list order, not by position: "A ; B : C" splits at " : " into "A ; B"
  // and "C".
  for (const QString& sep : kSeparators) {
    const qsizetype at = text.indexOf(sep);
    if (at < 0) continue;
    // With nothing before the separator, the text behind it becomes the main part and there is no
    // subtitle.
    if (at == 0) {
      item = text.mid(sep.size());
      return {};
    }
    item = text.left(at);
    return text.mid(at + sep.size());
  }
  item = text;
  return {};
}

}  // namespace

QString ExtractBunruiKeywords(const QString& text) {
  static const QString kMarker = QStringLiteral("分類キーワード:");
  const qsizetype at = text.indexOf(kMarker);
  if (at < 0) return {};
  // The closing "//" must come within 500 units after the marker; otherwise nothing is taken,
  // rather than a keyword list cut short.
  const QString after = store::LeftUnits(text.mid(at + kMarker.size()), 500);
  const qsizetype end = after.indexOf(QStringLiteral("//"));
  return end < 0 ? QString() : after.left(end);
}

void TitleItemWords(IndexBuildCutter& c, const QString& value) {
  if (value.isEmpty()) return;
  QString main;
  const QString sub = SplitSubtitle(store::FoldAsciiCase(value), main);
  if (!main.isEmpty()) c.TreatItemText(main, true);
  if (!sub.isEmpty()) c.TreatItemText(sub, true);
}

void SeriesItemWords(IndexBuildCutter& c, const QString& value) {
  if (value.isEmpty()) return;
  QString main;
  const QString sub = SplitSubtitle(store::FoldAsciiCase(value), main);
  // Each part is a copy because characters are removed from it: "文庫-1(2)" reaches the cutter as
  // "文庫12". The split comes first, on the text with its marks still in place.
  for (QString part : {main, sub}) {
    if (part.isEmpty()) continue;
    part.remove(QLatin1Char('-'));
    part.remove(QLatin1Char('('));
    part.remove(QLatin1Char(')'));
    c.TreatItemText(part, true);
  }
}

void NoteItemWords(IndexBuildCutter& c, const QString& value) {
  if (!value.isEmpty()) c.TreatItemText(store::FoldAsciiCase(value), false);
}

void PlainItemWord(IndexBuildCutter& c, const QString& value) {
  if (!value.isEmpty()) c.AddIndexWord(store::FoldAsciiCase(value));
}

namespace {

void AuthorSteps(IndexBuildCutter& c, const std::array<QString, 4>& names) {
  for (const QString& n : names) {
    if (n.isEmpty()) continue;
    const QString joined = c.SplitAuthorNameForIndex(store::FoldAsciiCase(n));
    if (!joined.isEmpty()) c.AddIndexWord(joined);
  }
}

void ClassSteps(IndexBuildCutter& c, const IndexBuildItems& it) {
  if (!it.b1.isEmpty()) c.NormalizeNdcNumber(it.b1);
  if (!it.b2.isEmpty() && it.b2 != it.b1) c.NormalizeNdcNumber(it.b2);
}

void AcceptDateSteps(IndexBuildCutter& c, const QString& value) {
  if (value.isEmpty()) return;
  QString t = value;
  for (QChar& ch : t)
    if (ch == QLatin1Char('-') || ch == QLatin1Char('/') || ch == QLatin1Char('.')) ch = QLatin1Char(',');
  const QStringList f = platform::SplitCommaText(t);
  // Year, month and day are all needed, so "2024-04" adds no word. "2024-4-1" becomes 2024 * 10000
  // + 4 * 100 + 1 = 20240401, the same word as "2024/04/01".
  if (f.size() <= 2) return;
  const qint64 date = store::LeadingNumber(f[0]) * 10000 + store::LeadingNumber(f[1]) * 100 + store::LeadingNumber(f[2]);
  c.AddIndexWord(QString::number(date));
}

bool IsSmallKanaStart(const QString& w) {
  static const QString kSmall = QStringLiteral("ぁぃぅぇぉっゃゅょゎをんァィゥェォッャュョヮヲン");
  return !w.isEmpty() && kSmall.contains(w.at(0));
}

}  // namespace

void CleanUpItemWords(QStringList& w, bool standard) {
  // The first entry has no entry before it, but the rules on an entry alone hold for it as well.
  for (qsizetype i = w.size() - 1; i >= 0; --i) {
    if (i >= w.size()) continue;
    const QString& cur = w.at(i);
    // The empty test stands first because at(0) needs a character. In the standard cutting,
    // entries of one or two characters that begin with a code up to "z" go as well: "12" and "ab"
    // are removed, "abc" and 教育 stay.
    if (cur.isEmpty() || cur == QLatin1String("*") ||
        (standard && cur.size() <= 2 && cur.at(0).unicode() < 123)) {
      w.removeAt(i);
    } else if (i >= 1 && cur.startsWith(w.at(i - 1))) {
      // The longer entry slides to i - 1 and is looked at again in the next round, so a chain
      // collapses: 教, 教育, 教育学 leaves 教育学. Neighbours alone are compared, so the order in which the
      // list arrives matters.
      w.removeAt(i - 1);
    }
  }
  platform::SortListText(w);
  for (qsizetype i = w.size() - 1; i >= 0; --i)
    if (w.at(i).isEmpty() || IsSmallKanaStart(w.at(i))) w.removeAt(i);
  platform::SortListText(w);
}

BuildItemSwitches StandardBuildItems() {
  BuildItemSwitches on{};
  // The loop relies on the numbering of the item codes; those after kItemContents stay off.
  for (int code = 0; code <= kItemContents; ++code) on[static_cast<size_t>(code)] = true;
  return on;
}

QString BuildItemCaption(int code) {
  // The captions are found by item code, so their order must follow the codes.
  static const char16_t* const kCaptions[kBuildItemCount] = {
      u"タイトル", u"タイトルヨミ", u"シリーズ", u"シリーズヨミ", u"著者",   u"著者ヨミ",   u"件名",
      u"件名ヨミ", u"分類番号",     u"ISBN・JAN", u"全国書誌番号", u"内容詳細", u"出版者", u"原書名",
      u"収録作品", u"著者詳細",     u"注記",     u"原簿番号",     u"受入年月日", u"追加データ"};
  if (code < 0 || code >= kBuildItemCount) return {};
  return QString::fromUtf16(kCaptions[code]);
}

QString BuildItemBoxName(int code) {
  if (code < 0 || code >= kBuildItemCount) return {};
  // The box numbers run in two series: code 0 gives CB01 and so on up to kItemContents, while
  // kItemPublisher starts again at CB21.
  const int n = code <= kItemContents ? code + 1 : code - kItemPublisher + 21;
  return QStringLiteral("CB%1").arg(n, 2, 10, QLatin1Char('0'));
}

void ParseBasicRecordForIndex(const QString& text, IndexBuildItems& it) {
  bool seenK = false;
  bool seenk = false;
  // A field that reaches across the 8191-unit limit has lost its closing mark, so WalkFields drops
  // it whole instead of giving a shortened value.
  WalkFields(store::LeftUnits(text, 8191), [&](QChar tag, const QString& v) {
    // An empty field neither clears a value already taken nor counts as the first K or k, and
    // PutNumbered can rely on a first character.
    if (v.isEmpty()) return true;
    QString* titles[] = {&it.T1, &it.T2};
    QString* readings[] = {&it.t1, &it.t2};
    QString* authors[] = {&it.A[0], &it.A[1], &it.A[2], &it.A[3]};
    QString* authorReadings[] = {&it.a[0], &it.a[1], &it.a[2], &it.a[3]};
    switch (tag.unicode()) {
      case u'T': PutNumbered(v, titles, 2, 2); break;
      case u't': PutNumbered(v, readings, 2, 2); break;
      case u'A': PutNumbered(v, authors, 4, 3); break;
      case u'a': PutNumbered(v, authorReadings, 4, 3); break;
      case u'S': it.S = v; break;
      case u's': it.s = v; break;
      // Of several K or k fields the first one stays, whereas for tags such as S or P the last one
      // wins.
      case u'K': if (!seenK) it.K = v; seenK = true; break;
      case u'k': if (!seenk) it.k = v; seenk = true; break;
      case u'P': it.P = v; break;
      case u'p': it.p = v; break;
      case u'J': it.J = v; break;
      case u'D': it.D = v; break;
      case u'N': it.N = v; break;
      case u'I': it.I = v; break;
      case u'W': it.W = v; break;
      case u'i': it.i = v; break;
      case u'L': it.L = v; break;
      case u'm': it.m = ExtractBunruiKeywords(v); break;
      case u'b': PutClass(it, v, true); break;
      default: break;
    }
    return true;
  });
}

void ParseHoldingRecordForIndex(const QString& text, IndexBuildItems& it) {
  bool g = false, o = false, b = false, u = false;
  WalkFields(store::LeftUnits(text, 2047), [&](QChar tag, const QString& v) {
    // Unlike in the basic record, an empty G, O or u field replaces an earlier value.
    switch (tag.unicode()) {
      case u'G': it.G = v; g = true; break;
      case u'O': it.O = v; o = true; break;
      case u'b': if (!v.isEmpty()) PutClass(it, v, false); b = true; break;
      case u'u': it.u = v; u = true; break;
      default: break;
    }
    // Ends the walk once each of the four tags has been met, even with an empty value; fields
    // behind that point are not read.
    return !(g && o && b && u);
  });
}

void CutSelectedItemWords(IndexBuildCutter& c, const IndexBuildItems& it, const BuildItemSwitches& on) {
  const auto is = [&on](int code) { return on[static_cast<size_t>(code)]; };
  // Drops what the previous record left, since one cutter serves many records.
  c.Clear();
  if (is(kItemTitle)) { TitleItemWords(c, it.T1); TitleItemWords(c, it.T2); }
  if (is(kItemTitleReading)) { TitleItemWords(c, it.t1); TitleItemWords(c, it.t2); }
  if (is(kItemSeries)) SeriesItemWords(c, it.S);
  if (is(kItemSeriesReading)) SeriesItemWords(c, it.s);
  if (is(kItemAuthor)) AuthorSteps(c, it.A);
  if (is(kItemAuthorReading)) AuthorSteps(c, it.a);
  if (is(kItemSubject)) {
    if (!it.K.isEmpty()) c.AddSubjectItemWords(it.K);
    if (!it.m.isEmpty()) c.AddSubjectWords(it.m);
  }
  if (is(kItemSubjectReading) && !it.k.isEmpty()) c.AddSubjectItemWords(it.k);
  if (is(kItemPublisher)) {
    // Goes straight into the segment list, so this has to happen before ApplySegmentDictionaries
    // below.
    if (!it.P.isEmpty()) InsertListSorted(c.segments(), it.P);
    if (!it.p.isEmpty()) c.NormalizeNumberText(it.p);
  }
  if (is(kItemSourceTitle) && !it.J.isEmpty()) InsertListSorted(c.segments(), store::FoldAsciiCase(it.J));
  if (is(kItemNote)) NoteItemWords(c, it.D);
  if (is(kItemContents)) NoteItemWords(c, it.N);
  if (is(kItemWorks)) NoteItemWords(c, it.I);
  if (is(kItemAuthorDetails)) NoteItemWords(c, it.W);
  if (is(kItemClass)) ClassSteps(c, it);
  if (is(kItemLedger)) PlainItemWord(c, it.G);
  if (is(kItemAdditional)) NoteItemWords(c, it.O);
  if (is(kItemIsbn) && !it.i.isEmpty()) c.AddIsbnWord(it.i);
  if (is(kItemNationalNumber)) PlainItemWord(c, it.L);
  if (is(kItemAcceptDate)) AcceptDateSteps(c, it.u);
  // Must follow the last item: segments added later would miss the dictionaries in this run.
  c.ApplySegmentDictionaries();
  CleanUpItemWords(c.words(), false);
}

void CutStandardItemWords(IndexBuildCutter& c, const IndexBuildItems& it, const BuildItemSwitches& on) {
  c.Clear();
  TitleItemWords(c, it.T1);
  TitleItemWords(c, it.T2);
  TitleItemWords(c, it.t1);
  TitleItemWords(c, it.t2);
  SeriesItemWords(c, it.S);
  SeriesItemWords(c, it.s);
  AuthorSteps(c, it.A);
  AuthorSteps(c, it.a);
  if (!it.K.isEmpty()) c.AddSubjectItemWords(it.K);
  if (!it.m.isEmpty()) c.AddSubjectWords(it.m);
  if (!it.k.isEmpty()) c.AddSubjectItemWords(it.k);
  NoteItemWords(c, it.N);
  ClassSteps(c, it);
  // The one switch looked at here. The other items of this list are cut whatever `on` says, and
  // items such as publisher, source title, note and accept date are left out even when switched
  // on.
  if (on[kItemIsbn] && !it.i.isEmpty()) c.AddIsbnWord(it.i);
  PlainItemWord(c, it.L);
  c.ApplySegmentDictionaries();
  CleanUpItemWords(c.words(), true);
}

// The result is the cutter's own list, changed in place. It is good until the cutter is cleared
// for the next record or replaced, so a caller that keeps the words must copy them first.
QStringList& CutRecordWords(IndexBuildCutter& cutter, const IndexBuildItems& items, const RecordCutting& how) {
  cutter.SetSingleKanji(how.singleKanji);
  if (how.selectItems) CutSelectedItemWords(cutter, items, how.items);
  else CutStandardItemWords(cutter, items, how.items);
  QStringList& words = cutter.words();
  FinishIndexWordList(words, cutter.dictionaryWords());
  return words;
}

// The cutter makes its tables from dictionaries_ at once, so dictionaries_ and unadopted_ have to
// be declared before cutter_ in the class.
RecordIndexCutter::RecordIndexCutter() : cutter_(std::make_unique<IndexBuildCutter>(dictionaries_, unadopted_)) {}

RecordIndexCutter::RecordIndexCutter(const IndexDictionaries& dictionaries) : RecordIndexCutter() {
  SetDictionaries(dictionaries);
}

// Copies the dictionaries alone and builds a cutter on this object's own members; sharing the
// other's cutter would tie the copy to lists that can change or go away with the other object.
RecordIndexCutter::RecordIndexCutter(const RecordIndexCutter& other) : RecordIndexCutter() {
  SetDictionaries(other.dictionaries_);
}

RecordIndexCutter& RecordIndexCutter::operator=(const RecordIndexCutter& other) {
  if (this != &other) SetDictionaries(other.dictionaries_);
  return *this;
}

RecordIndexCutter::~RecordIndexCutter() = default;

void RecordIndexCutter::LoadDictionaries() {
  IndexDictionaries d;
  LoadIndexDictionaries(d);
  SetDictionaries(d);
}

void RecordIndexCutter::SetDictionaries(const IndexDictionaries& dictionaries) {
  dictionaries_ = dictionaries;
  // The line feeds keep neighbouring entries apart in the joined text.
  singleKanjiText_ = dictionaries_.tankanzi.join(QLatin1Char('\n'));
  // The cutter finds the dictionary words through tables made from the lists: made again for the new lists.
  cutter_ = std::make_unique<IndexBuildCutter>(dictionaries_, unadopted_);
}

QStringList RecordIndexCutter::RecordWords(const QString& basicText, const QString& holdingText,
                                           const RecordCutting& how) {
  IndexBuildItems items;
  // The basic record has to come first: its class numbers take b1 and b2 ahead of the holding
  // record's.
  ParseBasicRecordForIndex(basicText, items);
  ParseHoldingRecordForIndex(holdingText, items);
  // Emptied for each record, so that nothing gathered for an earlier one remains.
  unadopted_.clear();
  return PrepareIndexWords(CutRecordWords(*cutter_, items, how), how.singleKanji, singleKanjiText_);
}

}  // namespace lx::index
