/*
 * Searches the order book and the holdings for a book that is about to be ordered and collects the
 * matching rows. The order searches compare folded texts row by row. The holdings search cuts the
 * title into keywords, counts per material number how often the index word files hit, and reads
 * the records of the best-hit numbers first. The searches append to the DuplicateLists handed in,
 * which also carries the flags for a full list, so it has to be cleared before the next book.
 */
#include "DuplicateCheck.h"

#include <QFileInfo>
#include <QHash>
#include <QMap>

#include <algorithm>
#include <vector>

#include "store/collection/IndexWordFile.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"

namespace lx::hat {

namespace {

// A missing file and an empty one both give -1 with the list cleared, so words of an earlier load
// never remain.
int LoadWordList(const char* file, QStringList& list) {
  list.clear();
  QStringList lines;
  if (platform::LoadTextLines(QStringLiteral("\\LXBASEGYO\\LXI\\") + QLatin1String(file), lines) != 0 ||
      lines.isEmpty())
    return -1;
  for (const QString& line : lines)
    for (const QString& item : platform::SplitCommaText(line))
      if (!item.isEmpty()) list << item;
  // Drops an item equal to the one before it. Only neighbours are compared, so a repeat further
  // away stays; going from the end keeps the indexes still to be visited valid.
  for (qsizetype i = list.size() - 1; i >= 1; --i)
    if (list[i] == list[i - 1]) list.removeAt(i);
  return 0;
}

}  // namespace

int LoadKeepWords(QStringList& list) { return LoadWordList("chkotoba.txt", list); }
int LoadDeleteWords(QStringList& list) { return LoadWordList("delkotoba.txt", list); }

// The lines stay whole, unlike the other two lists, because HasKanaEnding searches for an ending
// together with its commas.
int LoadKanaEndings(QStringList& list) {
  list.clear();
  if (platform::LoadTextLines(QStringLiteral("\\LXBASEGYO\\LXI\\chkana.txt"), list) != 0 || list.isEmpty()) return -1;
  return 0;
}

// The results of the loaders are ignored: a list that could not be read stays empty and its rules
// simply find nothing.
DuplicateWords LoadDuplicateWords() {
  DuplicateWords w;
  LoadKanaEndings(w.kana);
  LoadKeepWords(w.keep);
  LoadDeleteWords(w.del);
  return w;
}

// Replaces one character by one, so the length and all positions stay those of the title. Blanks
// and punctuation are kept and count in a comparison.
QString MakeTitleComparisonText(const QString& text) {
  QString t = text;
  for (QChar& c : t) {
    const char16_t u = c.unicode();
    if (u >= 0xFF10 && u <= 0xFF19) c = QChar(u - 0xFF10 + u'0');
    else if (u >= u'A' && u <= u'Z') c = QChar(u - u'A' + u'a');
    else if (u >= 0xFF41 && u <= 0xFF5A) c = QChar(u - 0xFF41 + u'a');
    else if (u >= 0xFF21 && u <= 0xFF3A) c = QChar(u - 0xFF21 + u'a');
  }
  return t;
}

// Drops hyphens, blanks and other text: "978-4-85325-901-3" gives "9784853259013". A ten-digit and
// a thirteen-digit form of one book stay different, as nothing is converted between them.
QString MakeIsbnComparisonText(const QString& text) {
  QString t;
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') t += c;
    else if (u >= 0xFF10 && u <= 0xFF19) t += QChar(u - 0xFF10 + u'0');
    else if (u == u'x' || u == u'X' || u == 0xFF58 || u == 0xFF38) t += QLatin1Char('x');
  }
  return t;
}

int HasKanaEnding(const QString& text, const QStringList& kanaEndings) {
  if (kanaEndings.isEmpty()) return -1;
  // The commas on both sides make it a match of a whole ending: "かる" is not found inside ",あかる,".
  const QString key = QLatin1Char(',') + text + QLatin1Char(',');
  for (const QString& line : kanaEndings) {
    const qsizetype at = line.indexOf(key);
    if (at >= 0) return int(at) + 1;
  }
  return 0;
}

namespace {

bool Hiragana(char16_t u) { return u >= 0x3041 && u <= 0x3096; }
bool Kanji(char16_t u) { return (u >= 0x4E00 && u <= 0x9FB1) || (u >= 0xF900 && u <= 0xFA6A); }
bool Separator(char16_t u) {
  return u < 0x30 || (u >= 0x3A && u <= 0x40) || (u >= 0x5B && u <= 0x60) || (u >= 0x7B && u <= 0x3040) ||
         (u >= 0x30FD && u <= 0x4DFF) || (u >= 0x9FBC && u <= 0xFF0F) || (u >= 0xFF1A && u <= 0xFF20);
}
bool IsDigitClass(char16_t c) { return c >= u'0' && c <= u'9'; }
// "A class greater than 3": 4 to 9, a and b.
bool Above3(char16_t c) { return c > u'3'; }
constexpr char16_t kMarker = 0xFFFF;  // a scratch mark that no word holds

// Marks the first occurrence of each word in a scratch copy of the text; `mark` gets the positions (1-based).
template <typename Mark>
void MarkWords(const std::vector<char16_t>& text, const QStringList& words, Mark mark) {
  QString scratch;
  for (size_t i = 1; i < text.size(); ++i) scratch += QChar(text[i]);
  for (const QString& w : words) {
    if (w.isEmpty()) continue;
    const qsizetype at = scratch.indexOf(w);
    if (at < 0) continue;
    // Marked characters cannot match again, so where two words of a list overlap in the title the
    // earlier one in the list wins.
    for (qsizetype k = 0; k < w.size(); ++k) scratch[at + k] = QChar(kMarker);
    mark(int(at) + 1, int(w.size()));
  }
}

}  // namespace

// Gives every character a class code and cuts where the class changes. Codes: 0 break, 1 and 2
// digits, 3 and 4 Latin letters, 5 and 6 katakana, 7 hiragana in a run, 8 kanji, 9 the last
// character of a keyword, a and b the inside and the end of a keep word. The passes depend on
// their order, since later ones overwrite or test the codes of earlier ones.
QStringList CutTitleKeywords(const QString& title, const DuplicateWords& words) {
  QStringList keywords;
  QString cmp = MakeTitleComparisonText(title);
  if (cmp.size() < 2) return keywords;
  cmp.truncate(50);
  const int n = int(cmp.size());
  // 1-based: T the working text, C the class text; "***"/"000" after the title twice, and room beyond the
  // places the rules look at.
  std::vector<char16_t> T(n + 12, u'*'), C(n + 12, u'0');
  for (int p = 1; p <= n; ++p) T[p] = C[p] = cmp[p - 1].unicode();
  const int textEnd = n + 3;  // the working text the word lists see
  for (int p = 1; p <= n; ++p) {
    const char16_t u = T[p];
    // The full stop is tested before the separators, which would include it, so "3.5" stays
    // together as digits.
    if ((u >= u'0' && u <= u'9') || u == u'.') C[p] = u'1';
    else if (u >= 0xFF10 && u <= 0xFF19) C[p] = u'2';
    else if (Separator(u)) {
      T[p] = u'*';
      C[p] = u'0';
    }
  }
  for (int p = 1; p <= n; ++p) {
    const char16_t u = T[p];
    if (u >= 0xFF66 && u <= 0xFF9D) C[p] = u'5';
    else if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')) C[p] = u'3';
    else if ((u >= 0xFF21 && u <= 0xFF3A) || (u >= 0xFF41 && u <= 0xFF5A)) C[p] = u'4';
  }
  // A hiragana with no hiragana beside it gets 9: it ends the keyword before it, as the り in "売り場"
  // gives "売り" and "場".
  for (int p = 1; p <= n; ++p) {
    if (!Hiragana(T[p])) continue;
    const bool before = p > 1 && Hiragana(T[p - 1]);
    const bool after = Hiragana(T[p + 1]);
    if (!before && !after) C[p] = u'9';
  }
  for (int p = 1; p <= n; ++p)
    if ((T[p] >= 0x30A0 && T[p] <= 0x30FA) || T[p] == 0x30FC) C[p] = u'6';
  for (int p = 1; p <= n; ++p) {
    if (Hiragana(T[p]) && C[p] != u'9') C[p] = u'7';
    else if (Kanji(T[p])) C[p] = u'8';
  }
  // Until here an unclassified character still holds itself as its code; it becomes a break.
  for (int p = 1; p <= n; ++p)
    if (!IsDigitClass(C[p])) C[p] = u'0';
  // The words are matched against the folded text with "*" for separators, so a list word with
  // capital letters or blanks finds nothing.
  const std::vector<char16_t> working(T.begin(), T.begin() + textEnd + 1);
  MarkWords(working, words.del, [&C](int at, int len) {
    for (int k = 0; k < len; ++k) C[at + k] = u'0';
  });
  // Runs after the delete words and on a fresh scratch copy, so a keep word wins back characters
  // that a delete word has cleared.
  MarkWords(working, words.keep, [&C](int at, int len) {
    for (int k = 0; k < len; ++k) C[at + k] = k == len - 1 ? u'b' : u'a';
  });
  // Kana endings after a kanji or a keep word.
  auto kana = [&T](int from, int count) {
    QString s;
    for (int k = 0; k < count; ++k) s += QChar(T[from + k]);
    return s;
  };
  // Takes hiragana after a kanji into its keyword when they form a listed ending. With ",かる," in
  // the list, "分かる本" has the codes 8 7 7 8, becomes 8 8 9 8 and yields "分かる" and "本"; without it
  // the pieces are "分", "かる" and "本".
  for (int p = 1; p < n - 1;) {
    const char16_t c = C[p];
    if (c == u'0' || c == u'9' || (c != u'8' && c != u'a')) {
      ++p;
      continue;
    }
    int run = 0;
    while (run < 5 && C[p + 1 + run] == u'7') ++run;
    // A single 7 is left over when a list word has taken the rest of its run; it closes the
    // keyword without asking the list of endings.
    if (run == 1) {
      C[p] = u'8';
      C[p + 1] = u'9';
      p += 1;
    } else if (run >= 2 && run <= 4 && HasKanaEnding(kana(p + 1, run), words.kana) > 0) {
      for (int k = 0; k < run; ++k) C[p + k] = u'8';
      C[p + run] = u'9';
      p += run;
    } else {
      ++p;
    }
  }
  // A lone hiragana at the start has no keyword to close and becomes a break.
  if (C[1] == u'9') C[1] = u'0';
  // Tidies the codes from left to right in place, so a change made at one position is seen by the
  // next. Runs three places past the title, and the tests look up to four places further; the room
  // added to C covers this.
  for (int p = 1; p <= n + 3; ++p) {
    if (C[p] == u'0' && C[p + 1] == u'6' && C[p + 2] == u'0') {
      C[p + 1] = u'0';
      continue;
    }
    if (C[p] == u'0' && C[p + 1] == u'7' && C[p + 2] == u'0') {
      C[p + 1] = u'0';
      continue;
    }
    if (C[p] != u'9' && C[p + 1] == u'9' && C[p + 2] != u'9') continue;
    if (C[p] != u'9' && C[p + 1] == u'9' && C[p + 2] == u'9') {
      C[p + 1] = C[p];
      continue;
    }
    bool dropped = false;
    // Clears digits or Latin letters after a break when another break follows within three places.
    // In "本 abc" the a goes first, then b and c in the next rounds, each now standing after a
    // break; "本 abcd" keeps its word. A group at the very start of the title stays, as nothing
    // precedes it.
    for (char16_t k = u'1'; k <= u'4' && !dropped; ++k)
      for (int d = 1; d <= 3 && !dropped; ++d)
        if (p > 1 && C[p] == k && C[p - 1] == u'0' && C[p + d] == u'0') {
          C[p] = u'0';
          dropped = true;
        }
    if (dropped) continue;
    if (C[p] == u'0' && C[p + 1] == u'9') {
      C[p + 1] = u'0';
      continue;
    }
    // A digit takes the class of the character after it, so "第3巻" is one keyword. The clearing
    // above comes first: in "本 3巻" the 3 is already gone.
    if ((C[p] == u'1' || C[p] == u'2') && Above3(C[p + 1])) {
      C[p] = C[p + 1];
      continue;
    }
    bool joined = false;
    // The same for two to four digits at once: "2024年" turns from 1 1 1 1 8 into five 8s.
    for (int ones = 2; ones <= 4 && !joined; ++ones) {
      bool all = true;
      for (int k = 0; k < ones; ++k) all = all && C[p + k] == u'1';
      if (all && Above3(C[p + ones])) {
        for (int k = 0; k < ones; ++k) C[p + k] = C[p + ones];
        joined = true;
      }
    }
  }
  // Turns a keep word into kanji codes closed by 9, so it comes out as one keyword. A kanji
  // directly before it gets 9, or the two would run together.
  for (int p = 1; p <= n + 3; ++p) {
    if (C[p] == u'8' && C[p + 1] == u'a') C[p] = u'9';
    else if (C[p] == u'a' && C[p + 1] == u'b') {
      C[p] = u'8';
      C[p + 1] = u'9';
    } else if (C[p] == u'a') C[p] = u'8';
  }
  QString word;
  char16_t previous = 0;
  // Collects the keywords: 0 ends one and is left out, 9 ends one and is included, any other
  // change of code starts a new one.
  for (int p = 1; p <= n + 3; ++p) {
    const char16_t c = C[p];
    if (c == u'0') {
      if (!word.isEmpty()) keywords << word;
      word.clear();
      previous = 0;
    } else if (c == u'9') {
      word += QChar(T[p]);
      keywords << word;
      word.clear();
      previous = 0;
    } else if (c == previous) {
      word += QChar(T[p]);
    } else {
      if (!word.isEmpty()) keywords << word;
      word = QChar(T[p]);
      previous = c;
    }
  }
  if (!word.isEmpty()) keywords << word;
  return keywords;
}

namespace {

bool IsOrderListed(const DuplicateLists& lists, const QString& number) {
  for (const QStringList& row : lists.orders)
    if (row.value(0) == number) return true;
  return false;
}

// Adds an order row unless its number is listed; false when the list is full.
void AddOrderRow(DuplicateLists& lists, const QStringList& c, int& added) {
  // The ISBN and title searches fill the same list, so an order found by both appears once and is
  // counted once.
  if (IsOrderListed(lists, c[store::kOrderNumber])) return;
  if (lists.orders.size() >= kDuplicateOrderRows) {
    lists.ordersCut = true;
    return;
  }
  // Reorders the cells of the order file into the dialog's columns; the row needs at least nine
  // cells.
  lists.orders.append({c[0], c[2], c[4], c[6], c[7], c[8], c[1], c[3]});
  ++added;
}

}  // namespace

int FindOrdersByIsbn(const store::OrderBook& book, const QString& isbn, DuplicateLists& lists) {
  const QString n = MakeIsbnComparisonText(isbn);
  if (n.isEmpty()) return -1;
  int added = 0;
  for (const store::OrderRow& r : book.rows) {
    if (r.cells[store::kOrderNumber].isEmpty()) continue;
    const QString m = MakeIsbnComparisonText(r.cells[store::kOrderIsbn]);
    if (!m.isEmpty() && m == n) AddOrderRow(lists, r.cells, added);
  }
  return added;
}

// Matches in both directions, so a short typed title finds a longer ordered one and the reverse.
int FindOrdersByTitle(const store::OrderBook& book, const QString& title, DuplicateLists& lists) {
  const QString n = MakeTitleComparisonText(title);
  if (n.isEmpty()) return -1;
  int added = 0;
  for (const store::OrderRow& r : book.rows) {
    if (r.cells[store::kOrderNumber].isEmpty()) continue;
    QString m = MakeTitleComparisonText(r.cells[store::kOrderTitle]);
    if (m.isEmpty()) continue;
    const qsizetype sub = m.indexOf(QStringLiteral("_:_"));
    if (sub >= 0) m.truncate(sub);
    // An empty text is contained in every title; without this test a row whose title begins with
    // "_:_" would match any book.
    if (m.isEmpty()) continue;
    if (n.contains(m) || m.contains(n)) AddOrderRow(lists, r.cells, added);
  }
  return added;
}

int ReadHoldingSummary(const QString& recordText, HoldingSummary& s) {
  s = {};
  // Every field wherever it stands: the registration writes the title last, the import in the order of its
  // line's cells.
  const store::RecordItems items = store::RecordItems::Parse(recordText, store::RecordKind::Holding);
  const auto value = [&](const QString& item) {
    QString v = items.value(item);
    // Commas become colons in the returned values only; the record itself is not touched.
    v.replace(QLatin1Char(','), QLatin1Char(':'));
    return v;
  };
  s.zenkoku = value(QStringLiteral("L"));
  s.mise = value(QStringLiteral("M"));
  s.himoku = value(QStringLiteral("Y"));
  s.bunrui = value(QStringLiteral("b"));
  s.siryou = value(QStringLiteral("q"));
  s.ukeDate = value(QStringLiteral("u"));
  s.title = value(QStringLiteral("T"));
  return items.contains(QStringLiteral("T")) ? 1 : 0;
}

// A result of 0 means that keywords were searched but no row was added, while -1 means there was
// nothing to search with.
int FindHoldingsByTitle(const QString& title, const DuplicateWords& words, DuplicateLists& lists) {
  if (title.isEmpty()) return -1;
  const QStringList keywords = CutTitleKeywords(title, words);
  if (keywords.isEmpty()) return -1;
  // Every index word file once, however many keywords fall into it.
  QHash<QString, QVector<QPair<QString, QString>>> files;  // path -> (number, word) of its lines
  std::vector<int> hits;
  for (const QString& w : keywords) {
    index::IndexFileKey key;
    // One-character keywords are left out of the index search.
    if (w.size() < 2 || !index::IndexFileKeyOf(w, &key)) continue;
    const QString path = index::IndexWordFilePath(key);
    auto f = files.find(path);
    if (f == files.end()) {
      QVector<QPair<QString, QString>> pairs;
      QStringList lines;
      if (platform::LoadTextLines(path, lines) == 0) {
        pairs.reserve(lines.size());
        for (const QString& line : lines) {
          const QStringList p = platform::SplitCommaText(line);
          if (p.size() == 3) pairs.append({p[0], p[1]});
        }
      }
      // A file that could not be loaded is remembered as empty, so further keywords do not try it
      // again.
      f = files.insert(path, pairs);
    }
    int last = -1;
    for (const auto& [number, word] : *f) {
      if (!word.contains(w)) continue;
      // Takes the last six digits; text that is no number gives 0 and is passed over later.
      const int m = (QStringLiteral("000000") + number).right(6).toInt();
      if (m == last) continue;  // a repeat right after the same number
      hits.push_back(m);
      last = m;
    }
  }
  std::sort(hits.begin(), hits.end());
  struct Candidate {
    QString key;
    int number;
  };
  std::vector<Candidate> candidates;
  // Equal numbers are neighbours after the sort, so the length of each run is the number of hits.
  for (size_t i = 0; i < hits.size();) {
    size_t j = i;
    while (j < hits.size() && hits[j] == hits[i]) ++j;
    // The key sorts more hits first: two hits on 12 give "998,12", one hit on 5 gives "999,5".
    // Equal counts are ordered as text, so 10 comes before 9.
    candidates.push_back({QString::number(1000 - int(j - i)) + QLatin1Char(',') + QString::number(hits[i]), hits[i]});
    i = j;
  }
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.key < b.key; });
  // Entry files and holding records in batches: each entry file read once, the records of a batch grouped by
  // place file.
  QHash<int, QList<store::ZentorySlot>> entryFiles;
  int added = 0;
  constexpr size_t kBatch = 512;
  // Batches limit the reading: once the list is full, the records of later candidates are not
  // fetched.
  for (size_t from = 0; from < candidates.size() && !lists.holdingsCut; from += kBatch) {
    const size_t to = std::min(candidates.size(), from + kBatch);
    QVector<int> places(int(to - from), -1);
    QMap<int, QList<int>> byFile;
    for (size_t i = from; i < to; ++i) {
      const int number = candidates[i].number;
      if (number <= 0) continue;
      // Numbers start at 1 and each entry file holds 1000: 12345 is slot 344 of file 12.
      const int k = (number - 1) / 1000;
      auto e = entryFiles.find(k);
      if (e == entryFiles.end()) {
        QList<store::ZentorySlot> entries;
        store::ReadZentoryFile(k, entries);
        e = entryFiles.insert(k, entries);
      }
      const int r = (number - 1) % 1000;
      if (r >= e->size()) continue;
      const int place = e->at(r).place();
      if (place < 0) continue;
      places[int(i - from)] = place;
      // The place is split the same way: 3456 is record 456 of file 3.
      byFile[place / 1000].append(place % 1000);
    }
    QHash<int, QString> records;  // place -> units
    for (auto it = byFile.cbegin(); it != byFile.cend(); ++it) {
      QHash<int, QString> got;
      store::ReadSyosiRecords(store::RecordKind::Holding, it.key(), it.value(), got);
      for (auto g = got.cbegin(); g != got.cend(); ++g) records.insert(it.key() * 1000 + g.key(), g.value());
    }
    // A second pass in candidate order, because reading by place file has lost the ranking.
    for (size_t i = from; i < to; ++i) {
      const int place = places[int(i - from)];
      if (place < 0 || !records.contains(place)) continue;
      HoldingSummary s;
      ReadHoldingSummary(records.value(place), s);
      if (s.title.isEmpty()) continue;
      // Tested only when a further row is ready, so exactly 300 matches do not count as cut.
      if (lists.holdings.size() >= kDuplicateHoldingRows) {
        lists.holdingsCut = true;
        break;
      }
      lists.holdings.append({QString::number(candidates[i].number), s.mise, s.title, s.zenkoku, s.bunrui, s.siryou,
                             s.himoku, s.ukeDate});
      ++added;
    }
  }
  return added;
}

}  // namespace lx::hat
