/*
 * Runs a checking session over a CheckMedium that the caller owns. LoadMedium reads the base file
 * and then has ReTally replace its counts with those found in the block files; HandleScan and Undo
 * write one record at a time and move the same counts by one. The run list in the medium ties the
 * steps together: scans fill it, Undo shortens it, a list with entries blocks another load, and
 * Close saves it.
 */
#include "inventory/ScanSession.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::tenken {

int ScanSession::LoadMedium(QChar drive, QString& message) {
  message.clear();
  // The refusal comes before the drives are changed, so pending scans keep the medium they were
  // made on.
  if (!m_.runList.isEmpty()) {
    message = kAlreadyWorkingText;
    return 1;
  }
  if (drive.isNull()) {
    message = kNoMediumText;
    return -1;
  }
  m_.setDrive(DriveRole::Current, drive);
  m_.setDrive(DriveRole::Scanning, drive);
  if (m_.LoadTenkenBase(DriveRole::Scanning) == -1) {
    message = kNoMediumText;
    return -1;
  }
  // The times have to be fresh before the log line, which quotes the clock, and before the
  // history, whose new line carries the run key.
  m_.RefreshCheckTimes();
  m_.AppendCheckLog(QStringLiteral("Start tenken//") + m_.times().clockText + QStringLiteral("\r\n"));
  m_.LoadKeyLockSettings();
  m_.LoadCheckHistory(portable_);
  const int r = ReTally();
  if (r == -1) message = kNoBlockListText;
  if (r == -2) message = kNoBlocksText;
  // ReTally's -1 and -2 become -2 and -3, since -1 already means that no base file was found.
  return r == 0 ? 0 : r - 1;
}

int ScanSession::ReTally() {
  blockEntries_.clear();
  QList<int> blocks;
  QStringList lines;
  if (ReadCheckBlockList(m_.drive(DriveRole::Scanning), blocks, &lines) != 0) return -1;
  for (const QString& l : lines) blockEntries_ << l + QLatin1Char(',') + kCheckBlockPrefix + l;
  if (blocks.isEmpty()) return -2;
  TallyFigures t;
  int toCheck = 0;
  for (int n : blocks) {
    // A block that does not give all 1000 records is left out of both the items to check and the
    // checked ones.
    if (m_.ReadCheckBlock(n, DriveRole::Scanning) != kCheckRecordsPerBlock) continue;
    for (const CheckRecord& r : m_.block)
      if (r.inCheck()) ++toCheck;
    TallyCheckBlock(m_.block, n, t, nullptr);
  }
  CheckBase& b = m_.base;
  b.toCheck = toCheck;
  b.checked = t.checked;
  b.lent = t.checkedLent;
  b.unregistered = t.checkedUnregistered;
  b.provisional = t.checkedProvisional;
  b.withdrawn = t.checkedWithdrawn;
  b.anomalies = t.anomalies;
  b.remaining = toCheck - t.checked;
  return 0;
}

QString CheckLogCode(const QString& scanned) {
  // A scanner gives printable ASCII; anything else (a line break, a control or wide character) becomes "?",
  // so a code can neither add a line to the check log nor grow it past a scan's length.
  constexpr qsizetype kMaxLoggedCode = 40;
  QString code = scanned.left(kMaxLoggedCode);
  for (QChar& c : code)
    if (c.unicode() < 0x21 || c.unicode() > 0x7E) c = QLatin1Char('?');
  if (scanned.size() > kMaxLoggedCode) code += QStringLiteral("...");
  return code;
}

ScanOutcome ScanSession::HandleScan(const QString& text) {
  ScanOutcome o;
  const QString parsed = ParseCheckBarcode(text, m_.base);
  struct FormatError {
    const char* code;
    const char* log;
    QString msg;
  } errors[] = {
      {"mmf", "BarCode Err 1(", QStringLiteral("バーコード形式が指定外です！（識別コード）")},
      {"mmt", "BarCode Err 2(", QStringLiteral("バーコード形式が指定外です！（全桁数）")},
      {"oth", "OtherSchool Err(", QStringLiteral("他校の資料です！")},
  };
  // A format error ends here, before any record is written or count changed. The log gets the raw
  // text through CheckLogCode, not the error word.
  for (const FormatError& e : errors) {
    if (parsed != QLatin1String(e.code)) continue;
    m_.AppendCheckLog(QLatin1String(e.log) + CheckLogCode(text) + QStringLiteral(")\r\n"));
    o.msg2 = e.msg;
    o.lock = o.beep = true;
    o.result = 1;
    return o;
  }
  const int n = LeadingScanNumber(parsed);
  CautionFlags flags;
  const int r = m_.WriteCheckRecord(1, n, flags);
  o.result = r;
  QString caution, tags;
  BuildCautionText(flags, m_.keyLock, caution, tags);
  const bool locking = !caution.isEmpty();
  // This runs before the result is looked at, so scanning a lent item a second time logs and shows
  // its caution again.
  if (locking) {
    m_.AppendCheckLog(QStringLiteral("Locked data(%1)//").arg(n) + tags + QStringLiteral("\r\n"));
    o.msg2 = caution;
  }
  CheckBase& b = m_.base;
  if (r == 9) {
    o.msg = QString::number(n) + QStringLiteral("既に点検スミの資料です。");
    o.clearEntry = true;
    o.lock = locking;
  } else if (r < 0) {
    ++b.anomalies;
    m_.AppendCheckLog(QStringLiteral("Izyou data(%1)//%2\r\n").arg(n).arg(r));
    o.lock = true;
  } else {
    o.msg = QString::number(n) + QStringLiteral("  点検OK");
    ++b.checked;
    ++b.runCount;
    --b.remaining;
    // With a caution the entry reads like "13::貸出中／". The number stays in front, so
    // LeadingScanNumber still gets 13 from it.
    m_.runList.append(locking ? QString::number(n) + QStringLiteral("::") + caution : QString::number(n));
    if (flags.unregistered) ++b.unregistered;
    if (flags.provisional) ++b.provisional;
    if (flags.withdrawn) ++b.withdrawn;
    if (flags.lent) ++b.lent;
    o.lock = locking;
    o.clearEntry = !locking;
  }
  return o;
}

int ScanSession::Undo(const QString& text, QString& msg) {
  const int n = LeadingScanNumber(text);
  if (n < 1) return 1;
  CautionFlags flags;
  const int r = m_.WriteCheckRecord(0, n, flags);
  // Any other result is handed back as a negative number, because 1 is taken for "nothing to
  // undo": a 9 would become -9.
  if (r != 0) return r < 0 ? r : -r;
  msg = QString::number(n) + QStringLiteral("  直前取消スミ");
  CheckBase& b = m_.base;
  --b.checked;
  --b.runCount;
  ++b.remaining;
  // The last entry goes, whatever n is, so the number passed in has to be that of the latest
  // recorded scan.
  if (!m_.runList.isEmpty()) m_.runList.removeLast();
  return 0;
}

int ScanSession::Close(QString& keptPath) {
  keptPath.clear();
  m_.RefreshCheckTimes();
  m_.AppendCheckLog(QStringLiteral("End tenken//") + m_.times().clockText + QLatin1Char(',') +
                    QString::number(m_.base.runCount) + QStringLiteral(",\r\n"));
  if (m_.baseLines.isEmpty()) return 0;  // no medium was loaded: nothing to save
  // Each save is tried even if an earlier one failed, so as much as possible reaches the medium.
  int failed = 0;
  if (m_.SaveCheckHistory() != 0) ++failed;
  if (m_.SaveRunScanList() != 0) ++failed;
  if (m_.SaveTenkenBase() != 0) ++failed;
  if (failed == 0) return 0;
  if (!m_.runList.isEmpty()) {
    // The run's numbers must not be lost with the medium: they stay in a file on this PC.
    const QString folder = platform::MapPath(QStringLiteral("C:\\LX4TMP"));
    platform::MakeFolders(folder);
    keptPath = folder + QStringLiteral("/tenken-") + m_.times().runKey + QStringLiteral(".txt");
    // With -1, an empty keptPath means that the run had no numbers or that this file could not be
    // written either.
    if (platform::SaveTextLines(keptPath, m_.runList) != 0) keptPath.clear();
  }
  return -1;
}

}  // namespace lx::tenken
