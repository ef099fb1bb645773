/*
 * Keeps one small text file per terminal that lists the programs running there, by loading all its
 * lines, changing them in memory and saving the whole file. Both rewriting functions keep the one
 * lock from the load to the save, so a line written by another program that takes it is not lost
 * between the two. Reading every terminal's file takes no lock, so its result is a snapshot that
 * may be out of date when it is used.
 */
#include "frame/KidouRecord.h"

#include <QDir>

#include "frame/HaitaLock.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::frame {
namespace {
// Asks for an optional sign and then one ASCII digit, whatever follows: "12x" passes, "-" and an
// empty field do not.
bool LeadsWithNumber(const QString& field) {
  const QString t = field.trimmed();
  qsizetype i = (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) ? 1 : 0;
  return i < t.size() && t[i].unicode() >= '0' && t[i].unicode() <= '9';
}
}  // namespace

QString KidouRecordPath(int terminalNumber) {
  return QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu") + QString::number(terminalNumber) + QStringLiteral(".txt");
}

int UpdateKidouRecord(Session& session, int terminalNumber, int programCode, int add, const QString& caption) {
  if (terminalNumber < 0) return 0;
  ScopedHaitaLock lock(session, QString::fromLatin1(kKidouRecordLock), kLockSettings);
  if (!lock.held()) return -999;
  const QString path = KidouRecordPath(terminalNumber);
  QStringList lines;
  platform::LoadTextLines(path, lines);  // a missing file starts with no lines
  // Runs from the end so that removeAt does not shift the indexes still to be visited.
  for (qsizetype i = lines.size() - 1; i >= 0; --i) {
    const QStringList f = platform::SplitCommaText(lines[i]);
    if (!f.isEmpty() && LeadsWithNumber(f[0]) && platform::FieldInt(f[0]) == programCode) lines.removeAt(i);
  }
  // As the old lines are out by now, adding the same program twice still leaves one line for it.
  if (add == 1) lines.append(QString::number(programCode) + QLatin1Char(',') + caption);
  return platform::SaveTextLines(path, lines) == 0 ? 0 : -1;
}

int FilterKidouRecord(Session& session, int terminalNumber,
                      const std::function<bool(const QString& line, const QString& previous)>& keep) {
  ScopedHaitaLock lock(session, QString::fromLatin1(kKidouRecordLock), kLockSettings);
  if (!lock.held()) return -999;
  const QString path = KidouRecordPath(terminalNumber);
  QStringList lines;
  // Unlike UpdateKidouRecord, this stops when nothing could be loaded, so no file is made for a
  // terminal without one.
  if (platform::LoadTextLines(path, lines) != 0) return 1;
  QStringList kept;
  QString previous;
  for (const QString& line : lines) {
    if (keep(line, previous)) kept.append(line);
    // Set for dropped lines too: of A, B, C with B dropped, C is still judged against B.
    previous = line;
  }
  return platform::SaveTextLines(path, kept) == 0 ? 0 : -1;
}

int HandOverInPlace(Session& session, int programCode, const QString& caption, const std::function<int()>& start) {
  UpdateKidouRecord(session, session.terminalNumber, programCode, 0, QString());
  const int r = start();
  // The line comes back at the end of the record, whatever place it had before.
  if (r < 0) UpdateKidouRecord(session, session.terminalNumber, programCode, 1, caption);
  return r;
}

QList<RunningProgram> ReadAllKidouRecords() {
  QList<RunningProgram> running;
  const QString folder = platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU"));
  const QStringList names = QDir(folder).entryList(QDir::Files);
  const QString prefix = QStringLiteral("kidoumenu");
  for (const QString& name : names) {
    if (!name.startsWith(prefix, Qt::CaseInsensitive) || !name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
      continue;
    // "kidoumenu12.txt" has 15 characters; less 9 for the prefix and 4 for the ending, 2 are left:
    // "12".
    const QString number = name.mid(prefix.size(), name.size() - prefix.size() - 4);
    bool ok = false;
    const int terminal = number.toInt(&ok);
    if (!ok) continue;
    QStringList lines;
    if (platform::LoadTextLines(folder + QLatin1Char('/') + name, lines) != 0) continue;
    for (const QString& line : lines) {
      const QStringList f = platform::SplitCommaText(line);
      if (f.isEmpty() || !LeadsWithNumber(f[0])) continue;
      // The caption is cut from the raw line, not taken from the split fields, so one with a comma
      // stays whole: "12,A,B" gives "A,B".
      const int comma = line.indexOf(QLatin1Char(','));
      running.append({terminal, platform::FieldInt(f[0]), comma < 0 ? QString() : line.mid(comma + 1)});
    }
  }
  return running;
}

}  // namespace lx::frame
