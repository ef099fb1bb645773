/*
 * Builds the contents of a new check medium out of entry slots, holding records and lending
 * records. Slot i of entry file k stands for item number k * 1000 + i + 1, and the range tests
 * rest on that rule. ScanCheckRange finds the entry files worth a block; its list then goes to
 * CreateCheckBlocks, which lays down blank block files and fills them through BuildCheckBlock.
 * That function joins the three sources for each item and rates the result with ProvisionalOf,
 * which depends on the fields ParseHoldingTags has set. CheckBaseLines produces the base file in
 * the field layout that CheckMedium::LoadTenkenBase expects.
 */
#include "inventory/CheckCreation.h"

#include <QFile>
#include <QHash>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/RecordFile.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"
#include "store/lending/KasiRecordFormat.h"
#include "store/lending/LendingPaths.h"
#include "inventory/CheckMedium.h"

namespace lx::tenken {

namespace {

// The leading decimal integer of a value (0 without one), kept to its low 16 bits by the caller.
int Number(const QString& v, int from = 0) {
  // The 64-bit sum may take one digit beyond the int range before the loop stops, so it cannot
  // overflow. A sign is no digit: "-5" gives 0.
  qint64 n = 0;
  for (int i = from; i < v.size() && v[i] >= QLatin1Char('0') && v[i] <= QLatin1Char('9'); ++i) {
    n = n * 10 + v[i].digitValue();
    if (n > 0x7fffffff) break;
  }
  return static_cast<int>(n);
}
// Larger values wrap instead of being clamped: 70000 becomes 4464 and 40000 becomes -25536.
qint16 Low16(int v) { return static_cast<qint16>(static_cast<quint16>(v & 0xffff)); }

// ScanCheckRange and BuildCheckBlock share this test, so the slots that put a block on the list
// are the ones that get filled.
bool Registered(const store::ZentorySlot& s) {
  return s.state != store::kStateUnregistered && s.state != store::kStateDestroyed && s.placeFile >= 0;
}

// The lent flag and reservation mark of place (f, r) from a whole lending file.
void LendingState(const QByteArray& kasi, int r, qint8& lent, qint8& mark) {
  const qint64 at = static_cast<qint64>(r) * store::lending::kKasiRecordSize;
  // A record the file does not hold completely leaves both outputs as the caller had them.
  // BuildCheckBlock relies on this to keep the blank values when there is no lending data.
  if (r < 0 || at + store::lending::kKasiRecordSize > kasi.size()) return;
  lent = static_cast<qint8>(kasi[at + store::lending::kasi::kLent]);
  mark = static_cast<qint8>(kasi[at + store::lending::kasi::kMark]);
}

}  // namespace

bool InCheckRange(int n, int start, int end) {
  return (start <= 0 || n >= start) && (end <= 0 || n <= end);
}

int ScanCheckRange(int start, int end, QList<int>& blocks, int& lastNumber) {
  blocks.clear();
  int count = 0;
  const QHash<int, QString> files =
      store::ListNumberedFiles(platform::MapPath(store::ZentoryFolder()), QStringLiteral("Zentory"));
  // A QHash has no order, so counting k upwards is what makes the block list ascending.
  for (int k = 0; k <= store::kMaxFileNumber; ++k) {
    if (!files.contains(k)) continue;
    // File k holds the numbers k * 1000 + 1 to k * 1000 + 1000. The first test drops it when its
    // last number lies below start, the second when its first lies above end. For 1500 to 2500,
    // file 0 ends at 1000 and is dropped, files 1 and 2 stay, and file 3 begins at 3001 and is
    // dropped.
    if (!InCheckRange(k * 1000 + 1000, start, 0) || !InCheckRange(k * 1000 + 1, 0, end)) continue;
    QList<store::ZentorySlot> entries;
    // Only results below -2 skip the file; -1 and -2 go on with whatever slots were delivered.
    if (store::ReadZentoryFile(k, entries) < -2) continue;
    bool listed = false;
    for (int i = 0; i < entries.size(); ++i) {
      const int n = k * 1000 + i + 1;
      if (!InCheckRange(n, start, end) || !Registered(entries[i])) continue;
      ++count;
      if (!listed) blocks.append(k), listed = true;
      // The value is only ever raised and not reset at the start, so the caller decides what it
      // begins from.
      if (n > lastNumber) lastNumber = n;
    }
  }
  return count;
}

int CountLentInRange(bool moved, int start, int end) {
  int count = 0;
  const QString folder = platform::MapPath(store::lending::KasidasiFolder(moved));
  const QHash<int, QString> files = store::ListNumberedFiles(folder, QStringLiteral("KASI_"));
  for (auto it = files.cbegin(); it != files.cend(); ++it) {
    const int f = it.key();
    if (f > store::kMaxFileNumber) continue;
    QByteArray kasi;
    if (store::ReadWhole(folder + QLatin1Char('/') + it.value(), kasi) != 0) continue;
    QList<qint32> numbers;
    bool numbersRead = false;
    // An incomplete record at the end of the file is left out by the division, and records past
    // the first 1000 are ignored.
    const int records = qMin<int>(1000, static_cast<int>(kasi.size() / store::lending::kKasiRecordSize));
    for (int r = 0; r < records; ++r) {
      if (kasi[r * store::lending::kKasiRecordSize + store::lending::kasi::kLent] == 0) continue;
      // The number table of a place file is read at its first lent record, so a file with nothing
      // lent costs no second read. If that read fails, the table stays empty and the file counts
      // nothing.
      if (!numbersRead) {
        numbersRead = true;
        if (store::ReadSentoryFile(f, numbers) < -2) numbers.clear();
      }
      if (r >= numbers.size()) continue;
      const int n = numbers[r];
      if (n >= 1 && InCheckRange(n, start, end)) ++count;
    }
  }
  return count;
}

void ParseAcceptDate(const QString& value, CheckRecord& r) {
  // A dot is looked for only when the value has no slash at all.
  qsizetype sep = value.indexOf(QLatin1Char('/'));
  if (sep < 0) sep = value.indexOf(QLatin1Char('.'));
  if (sep < 0) return;
  const int year = Number(value.left(sep));
  if (year < 1950 || year > 2050) return;
  // Six characters are enough for the month and its separator: "2015.04.01" leaves "04.01", whose
  // dot ends the month 04.
  const QString rest = value.mid(sep + 1, 6);
  qsizetype sep2 = rest.indexOf(QLatin1Char('/'));
  if (sep2 < 0) sep2 = rest.indexOf(QLatin1Char('.'));
  if (sep2 < 0) return;  // "2015/4": no second separator, nothing is set
  const int month = Number(rest.left(sep2));
  // Month 0 passes and is stored; ProvisionalOf then treats the date as absent.
  if (month < 0 || month > 12) return;
  r.acceptYear = static_cast<qint16>(year);
  r.acceptMonth = static_cast<qint8>(month);
}

// The group is the hundreds digit of the class number: "726.6" gives 7, "K913" gives 9 and "12"
// gives 0. An empty value gives 10, which ProvisionalOf reads as no class.
int ClassGroupOf(const QString& value) {
  if (value.isEmpty()) return 10;
  if (value.startsWith(QLatin1Char('E')) || value.startsWith(QLatin1Char('C'))) return 7;
  if (value.startsWith(QLatin1Char('K'))) return Number(value, 1) / 100;
  return Number(value) / 100;
}

int LocationOf(const QString& value) {
  // "0a" and "0b" must be tested first, since Number would read both as 0 and give location 1.
  // Plain numbers move up by one: "0" gives 1 and "99" gives 100, while "100" goes past the limit
  // and falls back to 0.
  if (value.startsWith(QLatin1String("0a"))) return 0;
  if (value.startsWith(QLatin1String("0b"))) return 1;
  const int l = Number(value) + 1;
  return l > 100 ? 0 : l;
}

int ProvisionalOf(const CheckRecord& r) {
  int p = 0;
  if (r.acceptYear == 0 || r.acceptMonth == 0) p = 1;
  if (r.budgetItem == 0) p = 2;
  if (r.classGroup == 10) p = 3;
  return p;
}

void ParseHoldingTags(const QString& fullText, CheckRecord& r) {
  // Only the first 2048 characters are looked at; a field cut off there has no closing mark and is
  // dropped.
  const QString text = fullText.left(2048);
  const QString mark = QStringLiteral(",$");
  qsizetype at = text.indexOf(mark);
  while (at >= 0) {
    // Each field runs to the next ",$". In ",$p2013,$b726.6,$$" the marks stand at 0, 7 and 15,
    // which gives year 2013 and class group 7; the last mark only closes b. When a tag is
    // repeated, the later value replaces the earlier one.
    const qsizetype next = text.indexOf(mark, at + 2);
    if (next < 0) break;  // text after the last ",$" is no field
    // Two marks in a row enclose nothing, not even a tag letter.
    if (next > at + 2) {
      const QChar tag = text[at + 2];
      const QString v = text.mid(at + 3, next - at - 3);
      switch (tag.unicode()) {
        case 'p': r.publicationYear = Low16(Number(v)); break;
        case 'u': ParseAcceptDate(v, r); break;
        case 'Y': r.budgetItem = Low16(store::ListItemCode(v)); break;
        case 'q': r.materialKind = Low16(store::ListItemCode(v)); break;
        case 'y': r.acceptKind = Low16(store::ListItemCode(v)); break;
        case 'B': r.separateShelf = Low16(store::ListItemCode(v)); break;
        case 'R': r.copyGroup = Low16(Number(v)); break;
        case 'r': r.copyNumber = Low16(Number(v)); break;
        case 'U':
          if (v.startsWith(QLatin1Char('1'))) r.statusMark = 1;
          else if (v.startsWith(QLatin1Char('2'))) r.statusMark = 2;
          break;
        case 'Z': r.location = static_cast<qint8>(LocationOf(v)); break;
        case 'b': r.classGroup = static_cast<qint8>(ClassGroupOf(v)); break;
        default: break;
      }
    }
    at = next;
  }
}

QStringList CheckBaseLines(const CreationValues& v) {
  QString name = v.schoolName;
  name.replace(QLatin1Char(','), QChar(0xFF0C));
  return {QStringLiteral("0,") + v.startDate,
          QStringLiteral("1,") + v.schoolNumber + QLatin1Char(',') + name,
          QStringLiteral("2,") + (v.barcodeFormat.isEmpty() ? QStringLiteral(",,,,,,,") : v.barcodeFormat),
          QStringLiteral("3,") + v.startText + QLatin1Char(',') + v.endText,
          QStringLiteral("4,%1,%2").arg(v.lastNumber).arg(v.registeredTotal),
          QStringLiteral("5,%1,%2").arg(v.toCheck).arg(v.lentTotal)};
}

bool AnyBlockFileExists(QChar drive, const QList<int>& blocks) {
  for (int k : blocks)
    if (QFile::exists(platform::MapPath(MediumPath(drive, BlockFileName(k))))) return true;
  return false;
}

int WriteNewCheckBase(QChar drive, const CreationValues& v) {
  return platform::SaveTextLines(platform::MapPath(MediumPath(drive, kCheckBaseFile)), CheckBaseLines(v)) == 0 ? 0 : -1;
}

int SaveEntoryList(QChar drive, const QList<int>& blocks) {
  // An empty list also leaves a list file already on the drive untouched.
  if (blocks.isEmpty()) return 0;
  QStringList lines;
  for (int k : blocks) lines << QString::number(k);
  return platform::SaveTextLines(platform::MapPath(MediumPath(drive, kCheckBlockList)), lines) == 0 ? 0 : -1;
}

// Each filled record starts from the blank one, so whatever a source does not supply keeps its
// blank value.
CheckBlock BuildCheckBlock(int k, bool moved, int start, int end, int& count) {
  count = 0;
  CheckBlock block = BlankCheckBlock();
  QList<store::ZentorySlot> entries;
  // An entry file that cannot be read gives a blank block and a count of 0, which
  // CreateCheckBlocks takes as nothing to write.
  if (store::ReadZentoryFile(k, entries) < -2) return block;
  // Slots to fill, grouped by place file, so that each holding and lending file is read once.
  QHash<int, QList<int>> byPlaceFile;  // place file -> slot indexes
  for (int i = 0; i < qMin<int>(entries.size(), kCheckRecordsPerBlock); ++i) {
    if (!InCheckRange(k * 1000 + i + 1, start, end) || !Registered(entries[i])) continue;
    byPlaceFile[entries[i].placeFile].append(i);
  }
  for (auto it = byPlaceFile.cbegin(); it != byPlaceFile.cend(); ++it) {
    const int f = it.key();
    QList<int> wanted;
    for (int i : it.value()) wanted.append(entries[i].placeRecord);
    QHash<int, QString> holdings;
    const int hr = store::ReadSyosiRecords(store::RecordKind::Holding, f, wanted, holdings);
    QByteArray kasi;
    // The result is not checked: with kasi still empty, LendingState changes nothing.
    store::ReadWhole(platform::MapPath(store::lending::KasiFilePath(moved, f)), kasi);
    for (int i : it.value()) {
      const store::ZentorySlot& s = entries[i];
      CheckRecord& r = block[i];
      r.placeFile = s.placeFile;
      r.placeRecord = s.placeRecord;
      r.webLevel = static_cast<qint8>(s.webLevel);
      r.webSent = static_cast<qint8>(s.webRegistered);
      // A failed read marks every item of this place file with 9; a single record missing from a
      // successful read gets 8. Only records that were found have their tags parsed.
      if (hr != 0) {
        r.registration = 9;
      } else if (!holdings.contains(s.placeRecord)) {
        r.registration = 8;
      } else {
        ParseHoldingTags(holdings.value(s.placeRecord), r);
        r.registration = 1;
      }
      LendingState(kasi, s.placeRecord, r.loanState, r.reserveState);
      // This has to follow the parsing, as it reads the date, budget item and class set there.
      // Items marked 8 or 9 are rated on their blank values.
      r.provisional = static_cast<qint8>(ProvisionalOf(r));
      ++count;
    }
  }
  return block;
}

int CreateCheckBlocks(QChar drive, bool moved, int start, int end, const QList<int>& blocks,
                      const std::function<void()>& progress) {
  const QByteArray blank = EncodeCheckBlock(BlankCheckBlock());
  int failed = 0;
  for (int k : blocks) {
    if (progress) progress();
    if (!platform::WriteFileAtomic(platform::MapPath(MediumPath(drive, BlockFileName(k))), blank)) ++failed;
  }
  // Every blank file is tried before giving up, so no record is written unless all blocks could be
  // created.
  if (failed > 0) return -2;
  int total = 0;
  for (int k : blocks) {
    if (progress) progress();
    int count = 0;
    const CheckBlock block = BuildCheckBlock(k, moved, start, end, count);
    // The blank file from the first phase already is the right content.
    if (count == 0) continue;
    if (!platform::WriteFileAtomic(platform::MapPath(MediumPath(drive, BlockFileName(k))), EncodeCheckBlock(block)))
      return -2;
    total += count;
  }
  return total;
}

}  // namespace lx::tenken
