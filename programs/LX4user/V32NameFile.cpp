/*
 * Turns name files of fixed-size records into import lines, and import lines into user files.
 * ImportV3Users only reads; WriteV3Import takes its lines later, splits them at the commas and
 * turns low lines back into commas. Both rely on LineField keeping these two characters out of
 * names. The kind and year passed to both must agree, since one puts them in the ID and the other
 * in the folder name.
 */
#include "V32NameFile.h"

#include <QFile>
#include <QFileInfo>

#include "frame/HaitaLock.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/LittleEndian.h"
#include "platform/Paths.h"
#include "store/users/NameRoutines.h"
#include "store/users/UserFile.h"
#include "store/users/UserPaths.h"

namespace lx::luser {

namespace su = store::users;

int V32YearOfPath(const QString& path) {
  const qsizetype dot = path.indexOf(QLatin1Char('.'));
  if (dot < 0) return -1;
  return platform::FieldInt(path.mid(dot + 1, 2));
}

int V32KindOfYear(int year) { return year == 88 ? 1 : year == 89 ? 2 : 0; }

// Adding 100 keeps the leading zero: 5 gives "105", then "05". Needs a year of 0 to 99; -1 would
// give "9".
QString V32YearText(int year) { return QString::number(year + 100).mid(1); }

QString TrimV32Name(const QString& name) { return su::CutAtTripleBlank(name); }

// The pair is looked for first, so "A B  C" is split before C; the single blank is left for
// LineField.
QString SeparateV32Name(const QString& name) {
  QString n = name;
  qsizetype at = n.indexOf(QLatin1String("  "));
  if (at >= 0) return n.replace(at, 2, QChar(0x3000));
  at = n.indexOf(QLatin1Char(' '));
  if (at >= 0) n[at] = QChar(0x3000);
  return n;
}

namespace {
// A name travels as one field of an import line: commas, low lines and remaining blanks become full-width.
QString LineField(const QString& value) {
  QString v = value;
  v.replace(QLatin1Char(','), QChar(0xFF0C));
  v.replace(QLatin1Char('_'), QChar(0xFF3F));
  v.replace(QLatin1Char(' '), QChar(0x3000));
  return v;
}
}  // namespace

int ImportV3Users(const QString& nativePath, int kindItem, const QString& yearText, QStringList& lines) {
  lines.clear();
  if (!QFileInfo(nativePath).isFile()) return -1;
  // Only the header and the first 1000 users are read, whatever the file's size.
  QFile file(nativePath);
  if (!file.open(QIODevice::ReadOnly)) return -2;
  const QByteArray bytes = file.read(qint64(kV32MaxUsers + 1) * kV32RecordSize);
  // read returns an empty array both on failure and at the end of the file; error() tells them
  // apart.
  if (file.error() != QFileDevice::NoError) return -2;
  const int kind = qBound(0, kindItem, 2);
  const QString digit = QString::number(kind + 1);
  // Division drops an incomplete last record: 50 bytes hold the header and one user. An empty file
  // gives no lines and still returns 0.
  const qsizetype records = bytes.size() / kV32RecordSize;
  for (qsizetype k = 1; k < records && k <= kV32MaxUsers; ++k) {
    const char* r = bytes.constData() + k * kV32RecordSize;
    // Skipped users still use up their number, so the IDs after them do not shift.
    if (r[kV32DeletedOffset] == '*') continue;
    const qint32 value = platform::GetLe32(r + kV32ValueOffset);
    QByteArray raw(r + kV32NameOffset, kV32NameSize);
    const qsizetype zero = raw.indexOf('\0');
    if (zero >= 0) raw.truncate(zero);
    // Trimming comes first, because separating would replace two of the three blanks that mark the
    // cut.
    const QString name = LineField(SeparateV32Name(TrimV32Name(platform::FromCp932(raw))));
    // Kind item 0, year "05" and k = 1 give "1", "05" and "0001" (from 10001), so 1050001.
    const QString id = digit + yearText + QString::number(k + 10000).right(4);
    QString line = id + QStringLiteral(",0_1,1_") + id;
    if (kind == 1) {
      line += QStringLiteral(",2_0,3_2,4_") + QString::number(value / 10000) + QStringLiteral(",7_") + name;
    } else if (kind == 2) {
      line += QStringLiteral(",2_0,3_3,7_") + name;
    } else {
      // A value of 10203 splits into 1, 2 and 3 for fields 4, 5 and 6.
      line += QStringLiteral(",2_0,3_1,4_") + QString::number(value / 10000) + QStringLiteral(",5_") +
              QString::number((value / 100) % 100) + QStringLiteral(",6_") + QString::number(value % 100) +
              QStringLiteral(",7_") + name + QStringLiteral(",11_0,12_0,13_0_0_0_0_0,14_0_0_0_0_0_0_0_0_0_0_0");
    }
    lines << line;
  }
  return 0;
}

QStringList WriteV3Import(frame::Session& session, const QStringList& lines, int kindItem, const QString& yearText) {
  QStringList written;
  const QString folder = kindItem == 1 ? QStringLiteral("T00") : kindItem == 2 ? QStringLiteral("E00") : QStringLiteral("S") + yearText;
  // Checked before any folder is made, so a bad year text leaves the disk untouched.
  if (!su::IsUserFolderName(folder)) return written;
  platform::MakeFolders(platform::MapPath(su::UserFolderPath(folder)));
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    const QString path = su::UserFilePathIn(folder, f.value(0));
    if (path.isEmpty() || f.size() < 2) continue;
    QStringList fileLines;
    // Starts at 1 because field 0 is the ID, which names the file and the lock.
    for (qsizetype i = 1; i < f.size(); ++i) fileLines << QString(f[i]).replace(QLatin1Char('_'), QLatin1Char(','));
    // The operator chose to replace registered IDs; each file is written under its user's lock.
    frame::ScopedHaitaLock lock(session, f.value(0), frame::kLockAutomatic);
    if (!lock.held()) continue;
    // Only files saved and found on disk are listed, so the result can be shorter than the input.
    if (su::SaveUserFile(path, fileLines) == 0 && QFileInfo::exists(platform::MapPath(path))) written << path;
  }
  return written;
}

}  // namespace lx::luser
