/*
 * Turns the discard statistics and archive into tables, history lists and comma-separated lines,
 * and lists the entry slots in state 2 or 3. In the history, ListHaikiRireki parses each archive
 * text into a row and sorts it into the rows shown, the records to leave out, or neither.
 * SaveHaikiHozon then rewrites the archive without the left-out records, provided they still stand
 * where the listing saw them. RetallyRows counts rows into a full set of yearly records, and
 * WriteHaikiToukeiAll puts such a set in place of the statistics file.
 */
#include "HaikiReports.h"

#include <QMap>

#include <algorithm>

#include "HaikiEngine.h"
#include "frame/HaitaLock.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/RecordFile.h"
#include "store/collection/SyosiRecords.h"

namespace lx::zhaiki {

namespace {
// The index is the class code, so these must stay in step with the eleven bunrui counters.
const char* const kClassHeadings[] = {"0:総記", "1:哲学", "2:歴史", "3:社会", "4:自然", "5:技術",
                                      "6:産業", "7:芸術", "8:言語", "9:文学", "分類不明"};
// Indexed by mode. The comma at the end of each title puts today's date into a field of its own.
const char* const kToukeiTitles[] = {"廃棄統計（分類集計）,", "廃棄統計（費目集計）,", "廃棄統計（廃棄理由集計）,",
                                     "廃棄統計（廃棄処理集計）,"};

// "." and "/" (and "_" for the discard information) into commas, except one in the last position.
QStringList CutDate(QString text, const QString& separators) {
  // The last character is left alone, so a separator at the end makes no further field:
  // "2024/5/10" gives three parts, while "2024/5/" gives "2024" and "5/".
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (separators.contains(text[i])) text[i] = QLatin1Char(',');
  }
  return platform::SplitCommaText(text);
}
}  // namespace

ToukeiTable BuildToukeiTable(const QList<HaikiToukeiRecord>& records, int mode, const QStringList& himokuChoices) {
  ToukeiTable t;
  QStringList headings;
  switch (mode) {
    case kToukeiHimoku:
      // Cut to 101 choices, because each heading's position is used below as an index into himoku.
      headings = himokuChoices.mid(0, kHimokuCodes);
      break;
    case kToukeiReason:
      headings = kReasonTexts;
      break;
    case kToukeiProcess:
      headings = kProcessTexts;
      break;
    default:
      for (const char* h : kClassHeadings) headings << QString::fromUtf8(h);
  }
  for (const HaikiToukeiRecord& r : records) {
    // Year 0 marks a record in which nothing has been counted.
    if (r.year == 0) continue;
    ToukeiTable::Row row;
    row.label = r.year == 9999 ? QStringLiteral("不明") : QString::number(r.year) + QStringLiteral("年");
    for (int i = 0; i < headings.size(); ++i) {
      int c = 0;
      if (mode == kToukeiHimoku) c = r.himoku[i];
      else if (mode == kToukeiReason) c = r.riyuu[i];
      else if (mode == kToukeiProcess) c = r.syori[i];
      else c = r.bunrui[i];
      row.counts << c;
      // The total is the sum of the columns shown, one for each heading.
      row.total += c;
    }
    t.rows << row;
  }
  // With no rows the headings stay empty, and ToukeiTableLines then writes a heading line of just
  // ",合計".
  if (!t.rows.isEmpty()) t.headings = headings;
  return t;
}

QStringList ToukeiTableLines(const ToukeiTable& table, int mode, const QString& todayText) {
  QStringList lines{QString::fromUtf8(kToukeiTitles[std::clamp(mode, 0, 3)]) + todayText};
  QString head;
  for (const QString& h : table.headings) head += QLatin1Char(',') + h;
  lines << head + QStringLiteral(",合計");
  for (const ToukeiTable::Row& r : table.rows) {
    QString line = r.label;
    for (int c : r.counts) line += QLatin1Char(',') + QString::number(c);
    lines << line + QLatin1Char(',') + QString::number(r.total);
  }
  return lines;
}

// Reads the pieces BuildHaikiHozonText stored, by the letter after "$". When a tag occurs twice
// the later piece wins, and each value is cut to a fixed length.
RirekiRow ParseRirekiText(const QString& text) {
  RirekiRow row;
  row.text = text;
  QString info;
  for (const QString& piece : platform::SplitCommaText(text)) {
    // Guards piece[2] below and also skips the closing "$$".
    if (piece.size() < 3) continue;
    const QChar tag = piece[1];
    const QChar digit = piece[2];
    const QString value = piece.mid(2);
    switch (tag.unicode()) {
      case 'v': row.number = value.left(10); break;
      // A numbered tag loses its number: "$T1書名" gives "書名". Titles know the numbers 1 and 2,
      // authors 1 to 3; another digit stays in the value.
      case 'T': row.title = (digit == QLatin1Char('1') || digit == QLatin1Char('2') ? value.mid(1) : value).left(100); break;
      case 'S': row.series = value.left(100); break;
      case 'A':
        row.author = (digit >= QLatin1Char('1') && digit <= QLatin1Char('3') ? value.mid(1) : value).left(50);
        break;
      case 'P': row.publisher = value.left(50); break;
      case 'p': row.year = value.left(10); break;
      case 'b': row.cls = value.left(7); break;
      case 'Y': row.himoku = value.left(30); break;
      case 'u': row.accept = value.left(10); break;
      case 'i': row.isbn = value.left(20); break;
      case 'n': info = value.left(50); break;
      default: break;
    }
  }
  const QStringList p = CutDate(info, QStringLiteral("_"));
  // "1_旧版_0_自館で破棄_2024/05/10" has five parts and gives reason "1:旧版", process "0:自館で破棄" and the
  // date. If the date is empty the last underscore is not cut, four parts remain, and none of
  // these fields is set.
  if (p.size() == 5) {
    row.reason = p[0] + QLatin1Char(':') + p[1];
    row.process = p[2] + QLatin1Char(':') + p[3];
    row.date = p[4];
    row.reasonNo = platform::FieldInt(p[0]);
    row.processNo = platform::FieldInt(p[2]);
  }
  return row;
}

// The hundreds of the number are the class: "913" gives 9. Results outside 0 to 10 count as 10,
// unknown.
int RirekiClassOf(const RirekiRow& row) {
  const int c = platform::FieldInt(row.cls) / 100;
  return c < 0 || c > 10 ? 10 : c;
}

int RirekiHimokuOf(const RirekiRow& row) {
  const int h = platform::FieldInt(row.himoku);
  return h < 0 || h > 99 ? 0 : h;
}

// Gives a number that compares in date order: "2024/5/10" becomes 20240510. Text without exactly
// three parts gives 0, which the filters take as no date.
int ParseYmdText(const QString& text) {
  const QStringList p = CutDate(text, QStringLiteral("./"));
  if (p.size() != 3) return 0;
  return platform::FieldInt(p[0]) * 10000 + platform::FieldInt(p[1]) * 100 + platform::FieldInt(p[2]);
}

// A row dropped by a plain continue is merely not shown, and SaveHaikiHozon keeps its record. What
// goes into leftOut is removed from the archive by that save, so the order of the tests matters.
int ListHaikiRireki(const RirekiFilter& f, RirekiListing& out) {
  out = RirekiListing{};
  QList<QString> texts;
  const int rc = ReadHaikiHozonFile(texts);
  // A damaged length, -2, still gives the whole records, and they are listed.
  if (rc != 0 && rc != -2) return -1;
  out.read = static_cast<int>(texts.size());
  QSet<QString> seen;
  for (int i = 0; i < texts.size(); ++i) {
    RirekiRow row = ParseRirekiText(texts[i]);
    row.record = i;
    // Keeps the first record of each number and leaves out later ones and those without a number.
    // Running before the other filters, it finds duplicates across the whole archive, whatever
    // class or cost item is chosen.
    if (f.kind == 4) {
      if (row.number.isEmpty() || seen.contains(row.number)) {
        out.leftOut.insert(i, texts[i]);
        continue;
      }
      seen.insert(row.number);
    }
    // The filter values are choices counted from 1, with 0 for no restriction: f.cls 1 means class
    // 0. The other choices work the same way.
    if (f.cls > 0 && f.cls != RirekiClassOf(row) + 1) continue;
    if (f.himoku > 0 && f.himoku != RirekiHimokuOf(row) + 1) continue;
    if (f.kind == 1 || f.kind == 2) {
      const int d = ParseYmdText(f.kind == 1 ? row.accept : row.date);
      // A row whose date cannot be read stays in the list. Both ends of the range are included.
      if (d > 0 && (d < f.start || d > f.end)) continue;
    } else if (f.kind == 3) {
      const int d = ParseYmdText(row.date);
      // Leaves out records discarded up to and including the tidy date; undated ones stay. The
      // class and cost item filters have already run and so limit what is removed, while reason
      // and process are tested later and do not.
      if (d > 0 && d <= f.tidy) {
        out.leftOut.insert(i, texts[i]);
        continue;
      }
    }
    if (f.reason > 0 && f.reason != row.reasonNo + 1) continue;
    if (f.process > 0 && f.process != row.processNo + 1) continue;
    out.rows << row;
  }
  return 0;
}

int SaveHaikiHozon(frame::Session& session, const RirekiListing& listing, int* kept) {
  frame::ScopedHaitaLock held(session, kHaikiHozonLock, frame::kLockFull);
  if (!held.held()) return -999;
  const QString native = platform::MapPath(HaikiHozonPath());
  QByteArray all;
  if (!platform::ReadWholeFile(native, all)) return -1;
  const int n = static_cast<int>(all.size() / kHozonRecordSize);
  // Each record to be removed must still have the text the listing saw at that position. If the
  // archive was rewritten in between, the numbers may point at other items, so one mismatch ends
  // with -3 and nothing is written.
  for (auto it = listing.leftOut.cbegin(); it != listing.leftOut.cend(); ++it) {
    if (it.key() >= n || HaikiHozonRecordText(all.constData() + qint64(it.key()) * kHozonRecordSize) != it.value()) {
      return -3;
    }
  }
  QByteArray out;
  int count = 0;
  // Goes through the file as it is now, not the listing, so records appended since the listing are
  // kept. Bytes after the last whole record are not carried over.
  for (int i = 0; i < n; ++i) {
    if (listing.leftOut.contains(i)) continue;
    out += EncodeHaikiHozonRecord(HaikiHozonRecordText(all.constData() + qint64(i) * kHozonRecordSize), true);
    ++count;
  }
  if (!platform::WriteFileAtomic(native, out)) return -1;
  if (kept) *kept = count;
  return 0;
}

QList<HaikiToukeiRecord> RetallyRows(const QList<RirekiRow>& rows) {
  QList<HaikiToukeiRecord> t(kToukeiRecords);
  for (const RirekiRow& row : rows) {
    int position = 100, year = 9999;
    const QStringList p = CutDate(row.date, QStringLiteral("./"));
    if (!row.date.isEmpty() && p.size() >= 3) {
      // "2024/3/15" belongs to school year 2023 and goes to record 23, "2024/4/1" to record 24.
      // Without a date of three parts the row stays in record 100 under year 9999.
      year = SchoolYearOf(platform::FieldInt(p[0]), platform::FieldInt(p[1]));
      position = year % 100;
      if (position < 0) position = 100;
    }
    HaikiCount c;
    const QChar first = row.cls.isEmpty() ? QChar() : row.cls.at(0);
    // The first character decides: "913" counts under 9. An empty class gives a null character,
    // which lies below '0' and so counts under 10.
    c.bunrui = first >= QLatin1Char('0') && first <= QLatin1Char('9') ? first.unicode() - '0' : 10;
    c.himoku = row.himoku.isEmpty() ? 0 : RirekiHimokuOf(row);
    const int reason = platform::FieldInt(row.reason), process = platform::FieldInt(row.process);
    // Empty text is tested by itself because 0 is a real reason; it counts under 4, none chosen.
    c.riyuu = row.reason.isEmpty() || reason < 0 || reason > 4 ? 4 : reason;
    c.syori = row.process.isEmpty() || process < 0 || process > 4 ? 4 : process;
    t[position].year = year;
    AddHaikiCount(t[position], c, 1);
  }
  return t;
}

int WriteHaikiToukeiAll(frame::Session& session, const QList<HaikiToukeiRecord>& records) {
  const QString native = platform::MapPath(HaikiToukeiPath());
  if (!store::FileExists(native)) return -1;
  frame::ScopedHaitaLock held(session, kHaikiToukeiLock, frame::kLockFull);
  if (!held.held()) return -999;
  QByteArray all;
  for (int i = 0; i < kToukeiRecords; ++i) {
    // Writes 101 records whatever the list's length, filling up with zero records and ignoring any
    // beyond, because ReadHaikiToukeiFile expects exactly that file size.
    all += EncodeHaikiToukei(i < records.size() ? records[i] : HaikiToukeiRecord{});
  }
  return platform::WriteFileAtomic(native, all) ? 0 : -2;
}

// Works in two passes: the first collects the matching slots and groups their places by file, the
// second fills in the texts. Each place file is thus asked once for its basic and once for its
// holding records, however many rows point into it.
QList<ZyosekiRow> ScanZyosekiHumei(int kind) {
  QList<ZyosekiRow> rows;
  QMap<int, QList<int>> byFile;  // place file → records asked for
  for (const int k : store::PresentFileNumbers(platform::MapPath(store::ZentoryFolder()), QStringLiteral("Zentory"))) {
    QList<store::ZentorySlot> entries;
    const int rc = store::ReadZentoryFile(k, entries);
    if (rc != 0 && rc != -2) continue;
    for (int l = 0; l < entries.size(); ++l) {
      const store::ZentorySlot& s = entries[l];
      if (s.placeFile < 0 || s.placeRecord < 0) continue;
      // Kind 1 takes state 2 alone, kind 2 takes state 3 alone, and other kinds take both.
      if (!((s.state == 2 && kind != 2) || (s.state == 3 && kind != 1))) continue;
      ZyosekiRow row;
      // Slots count from 0 and numbers from 1: the first slot of file 3 is 3001.
      row.number = k * 1000 + l + 1;
      row.state = s.state;
      row.placeFile = s.placeFile;
      row.placeRecord = s.placeRecord;
      rows << row;
      byFile[s.placeFile] << s.placeRecord;
    }
  }
  QMap<int, QHash<int, QString>> basics, holdings;
  for (auto it = byFile.cbegin(); it != byFile.cend(); ++it) {
    store::ReadSyosiRecords(store::RecordKind::Basic, it.key(), it.value(), basics[it.key()]);
    store::ReadSyosiRecords(store::RecordKind::Holding, it.key(), it.value(), holdings[it.key()]);
  }
  for (ZyosekiRow& row : rows) {
    DiscardItem item;
    const auto b = basics[row.placeFile].constFind(row.placeRecord);
    // A row whose basic record was not found is still listed, with those fields left at their
    // defaults.
    if (b != basics[row.placeFile].cend()) {
      ParseBasicForDiscard(*b, item);
      row.title = item.title;
      row.author = item.author;
      row.publisher = item.publisher;
      row.year = item.basicYear;
      row.cls = item.basicClass;
    }
    const auto h = holdings[row.placeFile].constFind(row.placeRecord);
    if (h != holdings[row.placeFile].cend() && ParseHoldingForDiscard(*h, item) == 0) row.accept = item.acceptText;
  }
  return rows;
}

QStringList ZyosekiLines(const QList<ZyosekiRow>& rows, int mode, bool preview, const QString& todayText) {
  QStringList lines;
  // In mode 1 the first line is a code line, "2,1," for a preview or "2,0," otherwise, followed by
  // the date; other modes get a readable title.
  lines << (mode == 1 ? QStringLiteral("2,%1,").arg(preview ? 1 : 0) : QStringLiteral("＜除籍不明資料　一覧＞,")) + todayText;
  lines << QStringLiteral("番号：,登録番号：,タイトル：,著者：,出版社：,出版年：,分類：,受入年月日,状態：,ZFNi,ZDNi");
  for (int i = 0; i < rows.size(); ++i) {
    const ZyosekiRow& r = rows[i];
    // The eleven fields must keep the order of the heading line above.
    lines << QStringList{QString::number(i + 1), QString::number(r.number), r.title, r.author, r.publisher, r.year,
                         r.cls, r.accept, r.stateText(), QString::number(r.placeFile), QString::number(r.placeRecord)}
                 .join(QLatin1Char(','));
  }
  return lines;
}

}  // namespace lx::zhaiki
