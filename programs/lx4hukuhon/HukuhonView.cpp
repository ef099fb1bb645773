/*
 * Turns the text files of copy groups into views for the editor and turns edits back into line
 * changes. A list entry made from a file name and title leads back to its group number, and a
 * group's lines are parsed into a view that keeps the raw text beside the readable values. Saving
 * compares the loaded view with the current one and yields only the lines that differ, so both
 * views must come from the same load.
 */
#include "HukuhonView.h"

#include <QDir>
#include <QFile>

#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/lending/LendingPaths.h"
#include "store/reservations/ReservationFiles.h"

namespace lx::hukuhon {

// Each entry is the file name, two slashes and the title, which is the second field of the first
// line with code 3. A file without such a line is still listed, with an empty title. The order is
// whatever the folder returns.
QStringList ListHukubaseFiles() {
  QStringList out;
  const QString folder = platform::MapPath(store::HukuhonFolderNow());
  for (const QString& name : QDir(folder).entryList({QStringLiteral("HUKUBASE*.txt")}, QDir::Files, QDir::Unsorted)) {
    QStringList lines;
    platform::LoadTextLines(folder + QLatin1Char('/') + name, lines);
    QString title;
    for (const QString& line : lines) {
      const QStringList f = platform::SplitCommaText(line);
      if (f.size() >= 2 && f[0] == QLatin1String("3")) {
        title = f[1];
        break;
      }
    }
    out << name + QStringLiteral("//") + title;
  }
  return out;
}

// Undoes the entry format: "HUKUBASE12.txt//絵本" is cut to the file name, then to "12.txt" and to
// "12" before conversion. An entry that does not begin with HUKUBASE gives 0.
int GroupOfEntry(const QString& entry) {
  QString name = entry.section(QStringLiteral("//"), 0, 0);
  if (!name.startsWith(QLatin1String("HUKUBASE"), Qt::CaseInsensitive)) return 0;
  name = name.mid(8);
  name.chop(name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive) ? 4 : 0);
  return store::HukuGroupNumber(name);
}

// Replaces blanks with underscores, except in the last position: "3,a b " becomes "3,a_b ".
QString ProtectBlanks(const QString& line) {
  QString out = line;
  for (qsizetype i = 0; i + 1 < out.size(); ++i) {
    if (out[i] == QLatin1Char(' ')) out[i] = QLatin1Char('_');
  }
  return out;
}

// The code in the first field, 0 to 4, is the index into the result. Codes without a line stay
// empty, other codes are ignored, and if a code occurs twice the later line wins.
QStringList ParseHukubase(const QStringList& lines) {
  QStringList values(5);
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(ProtectBlanks(line));
    if (f.size() < 2) continue;
    bool ok = false;
    const int code = f[0].toInt(&ok);
    if (ok && code >= 0 && code <= 4) values[code] = f[1];
  }
  return values;
}

// Lines starting with c, d and e set the three flags; other lines count as copies only with seven
// or more fields. "1,123,2,45,1,k,0" becomes a usable copy that is out on loan, with an empty hold
// text.
GroupView ParseHukuhonGroup(const QStringList& lines) {
  GroupView v;
  v.lines = lines;
  v.head = lines.mid(0, 4);
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2) continue;
    if (f[0] == QLatin1String("a") || f[0] == QLatin1String("b")) continue;
    if (f[0] == QLatin1String("c")) {
      v.lent = f[1] == QLatin1String("k");
    } else if (f[0] == QLatin1String("d")) {
      v.reserved = f[1] == QLatin1String("y");
    } else if (f[0] == QLatin1String("e")) {
      v.held = f[1] == QLatin1String("h");
    } else if (f.size() >= 7) {
      CopyRow r;
      r.copy = f[0];
      r.number = f[1];
      r.file = f[2];
      r.record = f[3];
      r.state = f[4] == QLatin1String("1") ? QStringLiteral("利用可") : f[4] == QLatin1String("0") ? QStringLiteral("利用不可") : QString();
      r.lend = f[5] == QLatin1String("k") ? QStringLiteral("貸出中") : f[5] == QLatin1String("0") ? QStringLiteral("未貸出") : QString();
      r.hold = f[6] == QLatin1String("h") ? QStringLiteral("引当中") : QString();
      // The untouched line is kept because an edit must name the old text exactly as the file has
      // it.
      r.loaded = line;
      v.rows << r;
    }
  }
  return v;
}

// The reverse of the row parsing. Any text it does not recognise, including an empty one, is
// written as 0, so composing a loaded row may not reproduce its original line.
QString ComposeCopyLine(const CopyRow& r) {
  const bool usable = r.state == QStringLiteral("利用可") || r.state == QStringLiteral("利用可能");
  return QStringList{r.copy, r.number, r.file, r.record, usable ? QStringLiteral("1") : QStringLiteral("0"),
                     r.lend == QStringLiteral("貸出中") ? QStringLiteral("k") : QStringLiteral("0"),
                     r.hold == QStringLiteral("引当中") ? QStringLiteral("h") : QStringLiteral("0")}
      .join(QLatin1Char(','));
}

namespace {
// The head line of a letter as loaded (or the line the choice would write when the file had none).
QString HeadLine(const GroupView& v, const QString& letter, bool on, const QString& onValue) {
  // Prefers the line as it stands in the file, so that extra fields after the value do not spoil
  // the match with the old text.
  for (const QString& line : v.lines) {
    if (line.startsWith(letter + QLatin1Char(','))) return line;
  }
  return letter + QLatin1Char(',') + (on ? onValue : QStringLiteral("0"));
}
}  // namespace

// Each edit pairs an old line with a new one: an empty old line adds, an empty new line removes.
// Switching the lent flag on in a file with "c,0" gives the pair "c,0" and "c,k".
QList<store::HukuhonLineEdit> GroupEdits(const GroupView& loaded, const GroupView& now) {
  QList<store::HukuhonLineEdit> edits;
  const auto head = [&](const QString& letter, bool was, bool is, const QString& onValue) {
    if (was == is) return;
    edits << store::HukuhonLineEdit{HeadLine(loaded, letter, was, onValue),
                                    letter + QLatin1Char(',') + (is ? onValue : QStringLiteral("0"))};
  };
  head(QStringLiteral("c"), loaded.lent, now.lent, QStringLiteral("k"));
  head(QStringLiteral("d"), loaded.reserved, now.reserved, QStringLiteral("y"));
  head(QStringLiteral("e"), loaded.held, now.held, QStringLiteral("h"));
  QStringList kept;
  for (const CopyRow& r : now.rows) {
    // Skipped before the row is noted as kept, so clearing the copy field of a loaded row makes
    // the last loop remove its line.
    if (r.copy.isEmpty()) continue;
    const QString line = ComposeCopyLine(r);
    if (!r.loaded.isEmpty()) kept << r.loaded;
    // A loaded row is parsed and composed again before comparing, so a mere difference in notation
    // does not count as an edit by the user.
    if (r.loaded.isEmpty()) edits << store::HukuhonLineEdit{QString(), line};
    else if (ComposeCopyLine(ParseHukuhonGroup({r.loaded}).rows.value(0)) != line) edits << store::HukuhonLineEdit{r.loaded, line};
  }
  for (const CopyRow& r : loaded.rows) {
    if (!kept.contains(r.loaded)) edits << store::HukuhonLineEdit{r.loaded, QString()};
  }
  return edits;
}

// Returns -1 when there is no path or no file, and 0 when the file exists but holds no
// reservation. The path is filled in either way, and only the last six digits of the group number
// go into it: 1000012 looks up 12.
int CountGroupReservations(int group, QStringList* lines, QString* path) {
  lines->clear();
  const bool moved = store::lending::CheckKasiDirIdou() == 1;
  *path = store::reservations::YoyakuFilePath(moved, store::reservations::kYoyakuGroupKind, group % 1000000);
  if (path->isEmpty() || !QFile::exists(platform::MapPath(*path))) return -1;
  platform::LoadTextLines(*path, *lines);
  int n = 0;
  for (const QString& line : *lines) {
    // Counts lines that start with 9, are longer than 10 characters and have at least three
    // fields; the caller still receives all lines.
    if (line.startsWith(QLatin1Char('9')) && line.size() > 10 && platform::SplitCommaText(line).size() >= 3) ++n;
  }
  return n;
}

}  // namespace lx::hukuhon
