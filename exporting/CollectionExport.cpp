// The collection export: the ticked items of every entry slot of the range, from its basic and holding records.
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QVector>

#include <algorithm>

#include "exporting/Exports.h"
#include "frame/OpLog.h"
#include "platform/CommaText.h"
#include "platform/FileWork.h"
#include "platform/Paths.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/RecordFile.h"
#include "store/collection/SyosiRecords.h"

namespace lx::exporting {

// Stops at the first character that is not 0 to 9, so "12a3" gives 12 and " 5" gives 0. Capping at
// 999999999 on every digit keeps the sum from overflowing and lets the result fit an int.
int LeadingNumber(const QString& text) {
  qint64 n = 0;
  for (const QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
    n = std::min<qint64>(n * 10 + (c.unicode() - u'0'), 999999999);
  }
  return static_cast<int>(n);
}

QString ToFullWidthSeparators(const QString& text) {
  QString t = text;
  t.replace(QLatin1Char(','), QChar(0xFF0C));
  t.replace(QLatin1Char(' '), QChar(0x3000));
  return t;
}

// Must run before the record is split: a space would otherwise end an item in the middle of its
// value. A CR LF pair becomes two slashes.
QString PrepareRecordText(const QString& recordText) {
  QString t = recordText;
  t.replace(QLatin1Char(' '), QLatin1Char('_'));
  t.replace(QLatin1Char('\r'), QLatin1Char('/'));
  t.replace(QLatin1Char('\n'), QLatin1Char('/'));
  return t;
}

namespace {

bool FolderExists(const QString& suitePath) { return QFileInfo(platform::MapPath(suitePath)).isDir(); }

// Item numbers of the tag letters.
constexpr int kTitle1 = 1, kReading1 = 3, kAuthor1 = 8, kAuthorReading1 = 12, kClass1 = 28, kClass2 = 45;

// Tag letter to item number, kept apart by record, so that a letter counts only in the record its
// item belongs to: a "c" field in a basic record fills nothing.
struct ItemOfLetter {
  QHash<QChar, int> basic;
  QHash<QChar, int> holding;
};

const ItemOfLetter& Letters() {
  static const ItemOfLetter letters = [] {
    ItemOfLetter l;
    const QVector<ExportItem>& table = ExportItemTable();
    for (int i = 0; i < kCollectionItems; ++i) {
      const QString& tag = table[i].tag;
      if (tag[1] != QLatin1Char(';')) continue;  // the numbered families and the two classes: by rule below
      (table[i].holding ? l.holding : l.basic).insert(tag[0], i);
    }
    // Item 0 is filled with the entry number by RowBuilder::Build; a "v" field of the record must
    // not overwrite it.
    l.basic.remove(QLatin1Char('v'));
    return l;
  }();
  return letters;
}

// Maps item numbers to the columns of the ticked items once, then builds one row per item from its
// two record texts. With only items 0 and 28 ticked, column_[0] is 0, column_[28] is 1 and the
// rest stay -1.
class RowBuilder {
 public:
  explicit RowBuilder(const ExportOptions& o) : options_(o) {
    const QVector<ExportItem>& table = ExportItemTable();
    column_.fill(-1);
    for (int i = 0; i < kCollectionItems; ++i) {
      if (!o.ticked[i]) continue;
      column_[i] = columns_;
      header_ << (o.tags ? table[i].tag + table[i].name : table[i].name);
      prefix_[i] = o.tags ? table[i].tag : QString();
      ++columns_;
    }
  }
  const QStringList& header() const { return header_; }

  // A field is one leading character, the tag letter, then the value; fields of two characters or
  // fewer carry no value and are skipped. Where an item occurs twice the later field wins, except
  // for the first class number.
  QStringList Build(int number, const QString& basic, const QString& holding) const {
    QStringList cells(columns_);
    Put(cells, 0, QString::number(number));
    bool classTaken = false;
    for (const QString& f : platform::SplitCommaText(PrepareRecordText(basic))) {
      if (f.size() <= 2) continue;
      const QChar l = f[1];
      const QString v3 = f.mid(2);
      const QChar third = f[2];
      if (l == QLatin1Char('A') || l == QLatin1Char('a') || l == QLatin1Char('T') || l == QLatin1Char('t')) {
        const bool four = l == QLatin1Char('A') || l == QLatin1Char('a');
        const int first = l == QLatin1Char('A') ? kAuthor1 : l == QLatin1Char('a') ? kAuthorReading1
                          : l == QLatin1Char('T') ? kTitle1 : kReading1;
        const int digit = third.unicode() - u'0';
        // A digit in range picks the member of the family and is cut off: behind the leading
        // character, "T2abc" puts "abc" into item 2. Otherwise the whole value goes to the first
        // member: "Tabc" puts "abc" into item 1.
        if (digit >= 1 && digit <= (four ? 4 : 2)) Put(cells, first + digit - 1, f.mid(3));
        else Put(cells, first, v3);
      } else if (l == QLatin1Char('b')) {
        // Only the first "b" field of the basic record counts; the flag keeps later ones from
        // replacing it.
        if (!classTaken && column_[kClass1] >= 0) {
          Put(cells, kClass1, v3);
          classTaken = true;
        }
      } else if (const auto it = Letters().basic.constFind(l); it != Letters().basic.cend()) {
        Put(cells, *it, v3);
      }
    }
    for (const QString& f : platform::SplitCommaText(PrepareRecordText(holding))) {
      if (f.size() <= 2) continue;
      const QChar l = f[1];
      // The same letter in the holding record means the second class item, not the first.
      if (l == QLatin1Char('b')) Put(cells, kClass2, f.mid(2));
      else if (const auto it = Letters().holding.constFind(l); it != Letters().holding.cend()) Put(cells, *it, f.mid(2));
    }
    return cells;
  }

 private:
  // Values of unticked items are dropped here, so Build need not check. The tag is added only to
  // cells that get a value; the others stay empty.
  void Put(QStringList& cells, int item, const QString& value) const {
    if (column_[item] >= 0) cells[column_[item]] = prefix_[item] + value;
  }
  const ExportOptions& options_;
  std::array<int, kCollectionItems> column_{};
  std::array<QString, kCollectionItems> prefix_;
  QStringList header_;
  int columns_ = 0;
};

QString Line(const QStringList& cells) {
  QStringList out;
  out.reserve(cells.size());
  for (const QString& c : cells) out << platform::CsvField(c.isEmpty() ? c : ToFullWidthSeparators(c));
  return out.join(QLatin1Char(','));
}

struct Candidate {
  int number;
  int placeFile;
  int placeRecord;
};

// Entry blocks of 1000 items (an entry file, and at most a 4 MB basic and a 1 MB holding file): 8 read
// together on a share.
constexpr qsizetype kBlocksTogether = 8;

// The items of one entry block inside start..end and the record texts at their places (place -> text).
struct BlockRecords {
  int block = 0;
  bool read = false;  // its entry file was read
  QVector<Candidate> items;
  QHash<int, QString> basics, holdings;
};

// Fills `out` alone and shares nothing else it writes, which lets several blocks run side by side.
// It works in two steps: choose the items by number and state, then fetch their texts.
void ReadBlockRecords(int block, int start, int end, bool exclude, BlockRecords& out) {
  out.block = block;
  QList<store::ZentorySlot> entries;
  const int read = store::ReadZentoryFile(block, entries);
  // Result -2 is taken like 0, with the entries delivered; any other leaves `read` false, and the
  // caller passes over the block.
  if (read != 0 && read != -2) return;
  out.read = true;
  for (int i = 0; i < entries.size(); ++i) {
    // Slots count from 0 and numbers from 1: slot 0 of block 2 is number 2001, slot 999 of block 0
    // is number 1000.
    const int number = block * 1000 + i + 1;
    if (number < start || number > end) continue;
    const int state = entries[i].state;
    if (state < store::kStateRegistered || state > store::kStateMissing) continue;
    if (exclude && state != store::kStateRegistered) continue;
    out.items.append({number, entries[i].placeFile, entries[i].placeRecord});
  }
  // Grouping by place file lets each file be visited once per record kind, with all its wanted
  // records together.
  QMap<int, QList<int>> byFile;
  for (const Candidate& c : std::as_const(out.items))
    if (store::ValidPlace(c.placeFile, c.placeRecord)) byFile[c.placeFile].append(c.placeRecord);
  for (auto it = byFile.cbegin(); it != byFile.cend(); ++it) {
    const int file = it.key();
    store::VisitSyosiRecords(store::RecordKind::Basic, file, it.value(), [&](int r, QStringView units) {
      // The key, file * 1000 + record, must match the one f_OUTsyosi looks up: file 3, record 12
      // gives 3012.
      out.basics.insert(file * 1000 + r, store::RecordBody(units.toString()));
    });
    store::VisitSyosiRecords(store::RecordKind::Holding, file, it.value(), [&](int r, QStringView units) {
      out.holdings.insert(file * 1000 + r, store::RecordBody(units.toString()));
    });
  }
}

}  // namespace

// Checks the folders, then reads the entry blocks in rounds and turns each round into lines before
// the next starts. Both outputs are cleared first, so a failed call leaves no lines of an earlier
// export.
int f_OUTsyosi(frame::Session& session, const ExportOptions& options, QStringList& preview, QString& message,
               const ExportProgress& progress) {
  message.clear();
  preview.clear();
  const int start = LeadingNumber(options.startText);
  const int end = LeadingNumber(options.endText);
  if (progress) progress(0, end - start);
  const RowBuilder builder(options);
  if (!FolderExists(store::kCollectionRoot)) {
    frame::AppendOpLog(session, 1, QStringLiteral("504401"), QStringLiteral("f_OUTkasidasi()"),
                       QStringLiteral("LXBASEDAT dir not found!"));
    message = QStringLiteral("書誌ディレクトリが見つかりません。");
    return -1;
  }
  if (!FolderExists(store::ZentoryFolder())) {
    frame::AppendOpLog(session, 1, QStringLiteral("504302"), QStringLiteral("f_OUTkasidasi()"),
                       QStringLiteral("ZENTORY dir not found!"));
    message = QStringLiteral("書誌エントリーディレクトリが見つかりません。");
    return -2;
  }
  if (options.header) preview << Line(builder.header());
  // An empty range or no ticked item is a success with at most the header line. Past this point
  // each row has a cell 0, which the loop below relies on.
  if (start > end || builder.header().isEmpty()) {
    if (progress) progress(end - start, end - start);
    return 0;
  }
  const int cap = options.rowCap > 0 ? options.rowCap : INT_MAX;
  int rows = 0;
  // One listing of the entry folder; each entry file is read in one piece, and the records of a block's items
  // are read grouped by their place file, each run of neighbouring records in one read. A round of blocks is
  // read side by side on a share, no more blocks than the rows still wanted can need.
  const QList<int> blocks = store::PresentFileNumbers(platform::MapPath(store::ZentoryFolder()),
                                                      QStringLiteral("Zentory"));
  // The subtraction matches the numbering of slots: number 1000 is in block 0, 1001 in block 1. A
  // start of 0 also gives block 0, as the division truncates toward zero.
  const int firstBlock = (start - 1) / 1000, lastBlock = (end - 1) / 1000;
  QList<int> due;
  for (const int block : blocks)
    if (block >= firstBlock && block <= lastBlock) due.append(block);
  platform::FileWork work(platform::MapPath(store::BsyosiFolder()));
  for (qsizetype g = 0; g < due.size() && rows < cap;) {
    // Rounds up to whole blocks: with a cap of 4999 and no rows yet, 5998 / 1000 gives 5. Without
    // a cap the sum would overflow an int, hence the separate case. If blocks yield fewer rows,
    // further rounds follow.
    const qsizetype wanted = cap == INT_MAX ? kBlocksTogether : std::max(1, (cap - rows + 999) / 1000);
    const qsizetype round = std::min({kBlocksTogether, due.size() - g, wanted});
    // Sized before the run, so the pointer taken from it stays valid and each job writes only its
    // own element. Lines are built afterwards in the order of `due`, whichever job ends first.
    QVector<BlockRecords> reads(round);
    BlockRecords* const read = reads.data();
    const int* const numbers = due.constData() + g;
    const bool exclude = options.exclude;
    work.Run(round, [=](qsizetype k) { ReadBlockRecords(numbers[k], start, end, exclude, read[k]); });
    for (const BlockRecords& r : reads) {
      if (rows >= cap) break;
      if (!r.read) continue;
      for (const Candidate& c : r.items) {
        const int place = c.placeFile * 1000 + c.placeRecord;
        const auto b = r.basics.constFind(place);
        // An item without a valid place or a basic record gives no line and does not count toward
        // the cap. A missing holding record only leaves its cells empty.
        if (!store::ValidPlace(c.placeFile, c.placeRecord) || b == r.basics.cend()) continue;
        const QStringList cells = builder.Build(c.number, *b, r.holdings.value(place));
        // Cell 0 is the first ticked column, which need not be the number. An item with that cell
        // empty gives no line but still counts as a row.
        if (!cells[0].isEmpty()) preview << Line(cells);
        if (++rows >= cap) break;
      }
      // Positions are relative to the start: for 1 to 2500, block 1 reports 1999 of 2499, and
      // block 2 is held to the end, 2499.
      if (progress) progress(std::min(end, r.block * 1000 + 1000) - start, end - start);
    }
    g += round;
  }
  // Reports the maximum even when the cap stopped the loop or blocks of the range were absent.
  if (progress) progress(end - start, end - start);
  return 0;
}

}  // namespace lx::exporting
