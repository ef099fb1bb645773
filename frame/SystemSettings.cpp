/*
 * Reads the shared settings file into the session, looks up single records and writes changes
 * back. Reading and rewriting both recognise a line through SystemRecordType, so they agree on
 * what belongs to a type. There are two ways to write: RewriteSystemRecord replaces one record in
 * the lines it has just loaded, while SaveSystemSettings turns two maps into lines and leaves the
 * merge to RewriteChangedLines. Both do their reading and writing inside RewriteUnderLease,
 * whereas plain reads take no lock.
 */
#include "frame/SystemSettings.h"

#include <QFileInfo>

#include "frame/HaitaLock.h"
#include "frame/SettingsRewrite.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::frame {

QStringList SystemSettingsDefaultSet() {
  return {QStringLiteral("1,0,"),
          QStringLiteral("2,0,"),
          QStringLiteral("3,0,5,"),
          QStringLiteral("4,0,10,1,1,2,3,5,6,0,0,0,0,0"),
          QStringLiteral("5,0,10,1,1,1,1,2,3,5,2,7,4,0,"),
          QStringLiteral("6,2,"),
          QStringLiteral("7,0,"),
          QStringLiteral("9,0,")};
}

int SystemRecordType(const QStringList& fields) {
  if (fields.isEmpty()) return -1;
  const QString f0 = fields[0].trimmed();
  if (f0.isEmpty()) return -1;
  // isDigit also accepts digits outside ASCII, such as full-width ones, hence the second test.
  // Signs fail here too, so a negative type cannot come out of toInt; "03" gives 3, and a number
  // too large for int gives -1.
  for (QChar c : f0) {
    if (!c.isDigit() || c.unicode() > 0x7f) return -1;
  }
  bool ok = false;
  const int t = f0.toInt(&ok);
  return ok ? t : -1;
}

int ReadSystemSettings(Session& session) {
  QStringList lines;
  if (platform::LoadTextLines(kSystemSettingsPath, lines, session.settingsFiles) != 0)
    return QFileInfo::exists(platform::MapPath(kSystemSettingsPath)) ? -1 : -2;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    switch (SystemRecordType(f)) {
      case 3:
        // A missing field leaves the session's value, but the wait is still brought into 1..30
        // afterwards: "3,2,99" gives mode 2 and wait 30, "3,-1,0" gives mode 0 and wait 5. The
        // loop runs on, so a later type 3 line overrides an earlier one.
        if (f.size() > 1) session.lockMode = std::max(0, platform::FieldInt(f[1]));
        if (f.size() > 2) session.lockWait = platform::FieldInt(f[2]);
        if (session.lockWait < 1) session.lockWait = 5;
        if (session.lockWait > 30) session.lockWait = 30;
        break;
      case 7:
        // The switch is only ever turned on here; any other value leaves what the session already
        // holds.
        if (f.size() > 1 && f[1] == QLatin1String("1")) session.makerWebDisabled = true;
        break;
      case 9:
        if (f.size() > 1 && f[1] == QLatin1String("1")) session.buildCheckDisabled = true;
        break;
      default:
        break;
    }
  }
  return 0;
}

namespace {

int FindSystemRecord(const QStringList& lines, int type, QStringList& fields) {
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (SystemRecordType(f) == type) {
      fields = f;
      return 0;
    }
  }
  return -1;
}

}  // namespace

int ReadSystemRecord(int type, QStringList& fields) {
  // Emptied first, because FindSystemRecord leaves `fields` alone when it finds no line and the
  // caller must not see old values.
  fields.clear();
  QStringList lines;
  if (platform::LoadTextLines(kSystemSettingsPath, lines) != 0) return -2;
  return FindSystemRecord(lines, type, fields);
}

int ReadSystemRecord(Session& session, int type, QStringList& fields) {
  fields.clear();
  QStringList lines;
  if (platform::LoadTextLines(kSystemSettingsPath, lines, session.settingsFiles) != 0) return -2;
  return FindSystemRecord(lines, type, fields);
}

int WebLookupRange(int value) {
  if (value >= 0 && value <= 3) return value;
  if (value == 4) return 0;
  return 2;
}

int RewriteSystemRecord(Session& session, int type, const QString& values, bool everyLine) {
  const QString native = platform::MapPath(kSystemSettingsPath);
  if (!QFileInfo::exists(native)) return -2;
  // The lock is held from the read to the write, so that no other terminal's change is lost in between.
  int rc = -999;
  RewriteUnderLease(session, QString::fromLatin1(kSystemSettingsLock), kLockSettings, [&](ScopedHaitaLock& lock) {
    QStringList lines;
    // Loaded without the session's memo, under the lock, and again on a retry, so the replacement
    // goes into the lines as they are now.
    if (platform::LoadTextLines(kSystemSettingsPath, lines) != 0) return rc = -2;
    const QString newLine = QString::number(type) + QLatin1Char(',') + values;
    bool replaced = false;
    for (QString& line : lines) {
      if (SystemRecordType(platform::SplitCommaText(line)) == type) {
        line = newLine;
        replaced = true;
        if (!everyLine) break;
      }
    }
    if (!replaced) lines.append(newLine);
    // A lock taken over before the rename writes nothing and answers as a lock not obtained, as every save
    // under this lock does (the lock is taken again once; held by another then, that is what happened).
    bool lost = false;
    // `lost` separates the two reasons a save can fail: it turns true only when the confirmation
    // itself fails, giving -999. A save that fails for another reason leaves it false and gives
    // -1.
    const auto confirmed = [&] { return !(lost = !lock.Confirm()); };
    if (platform::SaveTextLines(kSystemSettingsPath, lines, platform::Encoding::Cp932, confirmed) == 0) return rc = 0;
    return rc = lost ? -999 : -1;
  });
  return rc;
}

QString FormatSettingsLine(int code, const QStringList& fields, int maxFields) {
  QString line;
  int n = 0;
  for (const QString& f : fields) {
    // Values are known by their position, so an empty field ends the line instead of being
    // skipped, which would shift the later ones. Code 3 with {"0", "5"} gives "3,0,5,"; with {"0",
    // "", "7"} it gives "3,0,".
    if (f.isEmpty() || (maxFields > 0 && n == maxFields)) break;
    line += f + QLatin1Char(',');
    ++n;
  }
  if (line.isEmpty()) return QString();
  return QString::number(code) + QLatin1Char(',') + line;
}

namespace {
// QMap runs in ascending key order, so the lines come out sorted by type. A type without a value
// gives no line, which the merge takes as a removal if the loaded records had one.
QStringList RecordLines(const QMap<int, QStringList>& records) {
  QStringList lines;
  for (auto it = records.cbegin(); it != records.cend(); ++it) {
    if (it.key() < 0 || it.key() > 99) continue;
    const QString line = FormatSettingsLine(it.key(), it.value());
    if (!line.isEmpty()) lines.append(line);
  }
  return lines;
}
}  // namespace

// Both maps pass through the same formatting, so a line written in the file without its last comma
// does not count as a change by itself.
int SaveSystemSettings(Session& session, const QMap<int, QStringList>& loaded, const QMap<int, QStringList>& records) {
  return RewriteChangedLines(session, kSystemSettingsPath, QString::fromLatin1(kSystemSettingsLock), kLockSettings,
                             RecordLines(loaded), RecordLines(records));
}

int WriteSystemSettingsDefault() {
  const QString native = platform::MapPath(kSystemSettingsPath);
  // Existence alone decides, so a file that is there but unreadable is not overwritten either.
  if (QFileInfo::exists(native)) return 1;
  platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\LXI")));
  return platform::SaveTextLines(kSystemSettingsPath, SystemSettingsDefaultSet()) == 0 ? 0 : -1;
}

}  // namespace lx::frame
