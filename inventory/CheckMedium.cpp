/*
 * Handles the files in the root of a check medium: base file, block list, record blocks, key
 * locks, history, run scan lists and daily log. Each DriveRole has its own drive letter, which
 * lets one object read from one medium and write to another. LoadTenkenBase keeps the raw lines
 * next to the parsed values, and SaveTenkenBase edits those raw lines, so loading comes first.
 * LoadCheckHistory adds the entry of the present run, and SaveRunScanList takes its file name from
 * that entry. The time texts stay fixed until RefreshCheckTimes is called.
 */
#include "inventory/CheckMedium.h"

#include <QFile>

#include "platform/Clock.h"
#include "platform/WriteOpen.h"
#include "platform/CommaText.h"
#include "platform/Drives.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::tenken {

namespace {

QString Native(QChar drive, const QString& name) { return platform::MapPath(MediumPath(drive, name)); }


// The integer value of the leading digits of a text (0 without any).
int LeadingNumber(const QString& text) {
  // No further digit is taken once the value reaches 100000000, so the result has at most nine
  // digits and fits an int. Full-width digits pass isDigit but not the test below 128, and they
  // end the number.
  qint64 v = 0;
  int i = 0;
  const QString t = text.trimmed();
  while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128 && v < 100000000) v = v * 10 + t[i++].digitValue();
  return static_cast<int>(v);
}

QString Pad2(int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); }

}  // namespace

// A run's scan list of a whole collection takes a few megabytes.
bool LoadMediumText(const QString& nativePath, QStringList& lines) { return ReadMediumText(nativePath, lines) == 0; }

// Passes on the loader's own result, so a caller can tell the causes of failure apart;
// LoadMediumText reduces it to yes or no.
int ReadMediumText(const QString& nativePath, QStringList& lines) {
  return platform::LoadBoundedTextLines(nativePath, lines, kMaxMediumTextBytes, kMaxMediumTextLines);
}

// The shift by 20 turns bytes into whole megabytes and drops any remainder.
QString MediumFileTooLargeText(const QString& name) {
  return name + QStringLiteral(" ファイルが大きすぎるため読み込めません！\n読み込めるのは %1MB、%2 行までのファイルです。")
                    .arg(kMaxMediumTextBytes >> 20)
                    .arg(kMaxMediumTextLines);
}

QStringList SplitFields(const QString& line) {
  QStringList fields;
  qsizetype from = 0;
  // Leaves room for one more field, which takes the rest of the line with any commas still in it.
  // Empty fields are kept, so "6,,3" gives three, and an empty line gives one empty field.
  while (fields.size() < kMaxMediumFields - 1) {
    const qsizetype comma = line.indexOf(QLatin1Char(','), from);
    if (comma < 0) break;
    fields.append(line.mid(from, comma - from));
    from = comma + 1;
  }
  fields.append(line.mid(from));
  return fields;
}

QString MediumPath(QChar drive, const QString& name) {
  return QString(drive.toUpper()) + QStringLiteral(":\\") + name;
}

QString BlockFileName(int block) { return kCheckBlockPrefix + QString::number(block); }

// For 1 April 2013, 9:05, the day key is 20130401, the run key 20130401-0905, the stamp
// 2013/04/01-09:05 and the backup suffix -20130401-0905. The clock text is not padded and reads
// 9:5.
CheckTimes MakeCheckTimes(const QDateTime& t) {
  CheckTimes c;
  const QDate d = t.date();
  const QTime h = t.time();
  c.dayKey = QString::number(d.year()) + Pad2(d.month()) + Pad2(d.day());
  c.clockText = QString::number(h.hour()) + QLatin1Char(':') + QString::number(h.minute());
  c.runKey = c.dayKey + QLatin1Char('-') + Pad2(h.hour()) + Pad2(h.minute());
  c.stamp = QString::number(d.year()) + QLatin1Char('/') + Pad2(d.month()) + QLatin1Char('/') + Pad2(d.day()) +
            QLatin1Char('-') + Pad2(h.hour()) + QLatin1Char(':') + Pad2(h.minute());
  c.backupSuffix = QLatin1Char('-') + c.runKey;
  return c;
}

int ReadCheckBlockList(QChar drive, QList<int>& blocks, QStringList* linesOut) {
  blocks.clear();
  if (linesOut) linesOut->clear();
  QStringList lines;
  const int read = ReadMediumText(Native(drive, kCheckBlockList), lines);
  if (read != 0) return read;
  for (const QString& l : lines) {
    // Blank lines are skipped for both lists, so an index in linesOut names the same block as in
    // blocks.
    if (l.trimmed().isEmpty()) continue;
    blocks.append(LeadingNumber(l));
    if (linesOut) linesOut->append(l.trimmed());
  }
  return 0;
}

CheckMedium::CheckMedium() {
  // All roles begin on drive A when there is one, otherwise on C.
  const QChar start = platform::DriveExists(QLatin1Char('A')) ? QLatin1Char('A') : QLatin1Char('C');
  drives_.fill(start);
  times_ = MakeCheckTimes(platform::Now());
}

// The Merge role is not among these and keeps its own drive.
void CheckMedium::setAllDrives(QChar letter) {
  for (DriveRole r : {DriveRole::Current, DriveRole::Scanning, DriveRole::Detail, DriveRole::Result})
    setDrive(r, letter);
}

int CheckMedium::LoadTenkenBase(DriveRole role) {
  QStringList lines;
  const QString path = Native(drive(role), kCheckBaseFile);
  // A failed load returns before any member changes, so the values of the previous load remain.
  if (!LoadMediumText(path, lines)) return -1;
  baseLines = lines;
  // Lines are recognised by their leading number, not by position. A line that is absent or has
  // another field count leaves its value in base as it was.
  for (const QString& line : lines) {
    if (line.isEmpty()) continue;
    const QStringList f = SplitFields(line);
    if (f.size() < 2) continue;
    const int key = LeadingNumber(f[0]);
    const qsizetype n = f.size();
    switch (key) {
      case 0:
        if (n == 2) base.makeDate = f[1];
        break;
      case 1:
        if (n == 3) {
          base.schoolText = f[1] + QLatin1Char(',') + f[2];
          base.schoolNumber = LeadingNumber(f[1]);
          base.schoolName = f[2];
        }
        break;
      case 2:
        if (n >= 9) {
          base.barcodeText = f.mid(1, 8).join(QLatin1Char(','));
          // The pointers stand in the order of the fields in the file, so field i + 1 belongs to
          // entry i.
          int* v[] = {&base.barMode, &base.barDigits, &base.kindStart, &base.kindLength,
                      &base.schoolStart, &base.schoolLength, &base.numberStart, &base.numberLength};
          for (int i = 0; i < 8; ++i) *v[i] = platform::FieldInt(f[i + 1]);
        }
        break;
      case 3:
        if (n == 3) {
          base.rangeStart = f[1];
          base.rangeEnd = f[2];
        }
        break;
      case 4:
        if (n == 3) {
          base.lastNumber = f[1];
          base.collectionCount = f[2];
        }
        break;
      case 5:
        if (n == 3) {
          base.toCheck = platform::FieldInt(f[1]);
          base.lentToCheck = f[2];
        }
        break;
      case 6:
        if (n == 2) base.checked = platform::FieldInt(f[1]);
        break;
      case 7:
        if (n >= 6) {
          base.lent = platform::FieldInt(f[1]);
          base.unregistered = platform::FieldInt(f[2]);
          base.provisional = platform::FieldInt(f[3]);
          base.withdrawn = platform::FieldInt(f[4]);
          base.anomalies = platform::FieldInt(f[5]);
        }
        break;
      case 10:
        // The stamp and the run's count are joined with a hyphen: "10,2013/04/01-09:05,37" gives
        // "2013/04/01-09:05-37".
        if (n == 3) base.lastCheck = f[1] + QLatin1Char('-') + f[2];
        break;
      default:
        break;
    }
  }
  base.remaining = base.toCheck - base.checked;
  // Loading also begins a new run, so its count and scan list start empty.
  base.runCount = 0;
  runList.clear();
  return 0;
}

int CheckMedium::SaveTenkenBase() {
  const QString l6 = QStringLiteral("6,") + QString::number(base.checked);
  const QString l7 = QStringLiteral("7,%1,%2,%3,%4,%5")
                         .arg(base.lent)
                         .arg(base.unregistered)
                         .arg(base.provisional)
                         .arg(base.withdrawn)
                         .arg(base.anomalies);
  // The stamp contains no comma, so the line has the three fields that loading asks for.
  const QString l10 = QStringLiteral("10,") + times_.stamp + QLatin1Char(',') + QString::number(base.runCount);
  bool seen6 = false, seen7 = false, seen10 = false;
  for (QString& line : baseLines) {
    if (line.isEmpty()) continue;
    const QStringList f = SplitFields(line);
    if (f.size() < 2) continue;
    const int key = LeadingNumber(f[0]);
    if (key == 6) line = l6, seen6 = true;
    else if (key == 7) line = l7, seen7 = true;
    else if (key == 10) line = l10, seen10 = true;
  }
  if (!seen6) baseLines.append(l6);
  if (!seen7) baseLines.append(l7);
  if (!seen10) baseLines.append(l10);
  // The file goes to the Current drive, whichever role it was loaded from.
  return platform::SaveTextLines(Native(drive(DriveRole::Current), kCheckBaseFile), baseLines) == 0 ? 0 : -1;
}

int CheckMedium::ReadCheckBlock(int n, DriveRole role) {
  const QString path = Native(drive(role), BlockFileName(n));
  QFile f(path);
  if (!f.exists()) return -1;
  if (!f.open(QIODevice::ReadOnly)) return -2;
  const QByteArray bytes = f.read(kCheckBlockSize);
  // Merging has its own buffer, so reading the other medium's block does not disturb the one being
  // worked on.
  CheckBlock& target = role == DriveRole::Merge ? mergeBlock : block;
  target = DecodeCheckBlock(bytes);
  // A short file still delivers the records it has. The block is brought to full length so that
  // any index stays valid, and -3 tells the caller about it. With -1 or -2 the buffer is left as
  // it was.
  if (target.size() < kCheckRecordsPerBlock) {
    target.resize(kCheckRecordsPerBlock);
    return -3;
  }
  return kCheckRecordsPerBlock;
}

int CheckMedium::WriteCheckBlock(int n, DriveRole target) {
  const QString path = Native(drive(target), BlockFileName(n));
  // Only an existing block file is replaced; a block that is not on the medium is refused with -1.
  // What gets written is always `block`, even for the Merge role.
  if (!QFile::exists(path)) return -1;
  return platform::WriteFileAtomic(path, EncodeCheckBlock(block)) ? kCheckRecordsPerBlock : -3;
}

int CheckMedium::WriteCheckRecord(int mode, int n, CautionFlags& flags) {
  if (n < 1) return -1;
  // Item numbers start at 1, hence the subtraction: number kCheckRecordsPerBlock is the last
  // record of block 0, and the next one is the first of block 1.
  const int blockNo = (n - 1) / kCheckRecordsPerBlock;
  const int index = (n - 1) % kCheckRecordsPerBlock;
  QFile f(Native(drive(DriveRole::Scanning), BlockFileName(blockNo)));
  if (!f.exists() || !platform::OpenFileForWrite(f, QIODevice::ReadWrite)) return -1;  // never through a link
  const qint64 offset = static_cast<qint64>(index) * kCheckRecordSize;
  if (!f.seek(offset)) return -2;
  QByteArray bytes = f.read(kCheckRecordSize);
  if (bytes.size() < kCheckRecordSize) return -2;
  const CheckRecord r = DecodeCheckRecord(bytes.constData());
  // The flags are set before the mark is looked at, so the caller also has them when the result is
  // 9 or -3. With -1 and -2 they are untouched.
  flags.unregistered = r.registration == 0;
  flags.registration = r.registration;
  flags.provisional = r.provisional > 0;
  flags.withdrawn = r.statusMark > 0;
  flags.hasCopies = r.copyGroup > 0;
  flags.lent = r.loanState > 0;
  flags.reserved = r.reserveState;
  flags.closedStacks = r.location == 1;
  flags.subjectRoom = r.location > 1;
  // Mode 1 marks an item and answers 9, without writing, when it is marked already. Any other mode
  // clears the mark.
  if (mode == 1 && r.checkMark > 0) return 9;
  // Only this byte changes; the rest of the record goes back exactly as it was read.
  bytes[rec::kCheckMark] = static_cast<char>(mode == 1 ? 1 : 0);
  // Reading moved the file position past the record, so it must be set back first. The flush makes
  // a failed write show up here instead of at closing.
  if (!f.seek(offset) || f.write(bytes) != kCheckRecordSize || !f.flush()) return -3;
  return 0;
}

int CheckMedium::LoadKeyLockSettings() {
  // All locks go off first, so a missing file means no key is locked, with -1 as the result.
  keyLock.fill(false);
  QStringList lines;
  const QString path = Native(drive(DriveRole::Current), kKeyLockFile);
  if (!LoadMediumText(path, lines)) return -1;
  for (const QString& line : lines) {
    if (line.isEmpty()) continue;
    const QStringList f = SplitFields(line);
    if (f.size() != 2) continue;
    const int k = platform::FieldInt(f[0]);
    // The range test protects the array index, as the number comes from the file. Anything but
    // exactly "1" leaves the key unlocked.
    if (k >= 0 && k < 8 && f[1] == QLatin1String("1")) keyLock[k] = true;
  }
  return 0;
}

int CheckMedium::SaveKeyLockSettings() {
  QStringList lines;
  for (int k = 0; k < 8; ++k) lines << QString::number(k) + (keyLock[k] ? QStringLiteral(",1") : QStringLiteral(",0"));
  return platform::SaveTextLines(Native(drive(DriveRole::Current), kKeyLockFile), lines) == 0 ? 0 : -1;
}

void CheckMedium::LoadCheckHistory(bool keepWhenMissing) {
  const QString path = Native(drive(DriveRole::Current), kCheckHistoryFile);
  QStringList lines;
  // With keepWhenMissing an unreadable file leaves the list in memory to carry on from; otherwise
  // the history starts over.
  if (LoadMediumText(path, lines)) history = lines;
  else if (!keepWhenMissing) history.clear();
  // After four entries this adds, for example, "5::20130401-0905". Every call adds one, and it
  // stays in memory until SaveCheckHistory.
  history.append(QString::number(history.size() + 1) + QStringLiteral("::") + times_.runKey);
}

int CheckMedium::SaveCheckHistory() {
  return platform::SaveTextLines(Native(drive(DriveRole::Current), kCheckHistoryFile), history) == 0 ? 0 : -1;
}

int CheckMedium::SaveRunScanList() {
  // Nothing scanned or no history entry counts as success, and no file is written.
  if (runList.isEmpty() || history.isEmpty()) return 0;
  const QString& last = history.last();
  const qsizetype at = last.indexOf(QStringLiteral("::"));
  if (at < 0) return 0;
  // The name comes from the history entry and not from times_, so the list can still be found
  // through that entry after the times were refreshed.
  const QString key = last.mid(at + 2);
  if (!platform::IsSafeName(key + QStringLiteral(".txt"))) return -1;
  return platform::SaveTextLines(Native(drive(DriveRole::Current), key + QStringLiteral(".txt")), runList) == 0 ? 0 : -1;
}

// Gives -1 when the line has no "::" and -2 when the name is refused or the file cannot be read.
// The title and lines change only on success.
int CheckMedium::OpenRunScanList(const QString& line, QString& title, QStringList& lines) const {
  const qsizetype at = line.indexOf(QStringLiteral("::"));
  if (at < 0) return -1;
  const QString name = line.mid(at + 2) + QStringLiteral(".txt");
  // The run key comes from a file on the medium: it must stay one name in the drive's root.
  if (!platform::IsSafeName(name)) return -2;
  const QString path = Native(drive(DriveRole::Current), name);
  QStringList read;
  if (!LoadMediumText(path, read)) return -2;
  title = line;
  lines = read;
  return 0;
}

// There is one log file per day key, so after midnight a new file begins only once
// RefreshCheckTimes has run. The text is stored as Latin-1, so it should hold no characters
// outside that set.
void CheckMedium::AppendCheckLog(const QString& line) {
  platform::AppendToFile(Native(drive(DriveRole::Current), QStringLiteral("tlog-") + times_.dayKey + QStringLiteral(".txt")),
                         line.toLatin1());
}

// Later stamps, log names and history entries use the new time; an entry already in the history
// keeps its old run key.
void CheckMedium::RefreshCheckTimes() { times_ = MakeCheckTimes(platform::Now()); }

}  // namespace lx::tenken
