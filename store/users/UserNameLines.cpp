/*
 * Turns the user files of one folder into comma-text lines for lists. ListUserNameLines walks the
 * folder and takes each file's text from ReadUserNameLine, then adds the file name as the last
 * field. ReadUserNameFields reads the same codes on its own and hands them over unformatted. No
 * state is kept between calls.
 */
#include "store/users/UserNameLines.h"

#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/users/FolderListing.h"
#include "store/users/UserPaths.h"

#include <QDir>

namespace lx::store::users {

QStringList ListUserNameFolders() {
  const QStringList present = QDir(platform::MapPath(kUserRoot)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  const QSet<QString> upper = UpperNameSet(present);
  QStringList folders;
  for (int y = 0; y <= 49; ++y) {
    const QString name = QStringLiteral("S%1").arg(y, 2, 10, QLatin1Char('0'));
    // The name built here is returned, not the spelling found on disk.
    if (upper.contains(name)) folders << name;
  }
  for (const QString& name : {QStringLiteral("T00"), QStringLiteral("E00")}) {
    if (upper.contains(name)) folders << name;
  }
  return folders;
}

QString ReadUserNameLine(const QString& path) {
  QStringList lines;
  // An unreadable file and one that is too short both give an empty text, which ListUserNameLines
  // leaves out of its list and its count.
  if (platform::LoadTextLines(path, lines) != 0 || lines.size() <= 5) return {};
  const bool staff = path.contains(QLatin1String("T00"), Qt::CaseInsensitive);
  const bool general = !staff && path.contains(QLatin1String("E00"), Qt::CaseInsensitive);
  QString grade, klass, number, name, post;
  for (const QString& line : lines) {
    if (line.isEmpty()) continue;
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2) continue;
    switch (platform::FieldInt(f[0])) {
      case 4:
        grade = f[1];
        // The fallback serves a code 4 line that ends after its second field.
        post = f.size() > 2 ? f[2] : QStringLiteral("職員");
        break;
      case 5: klass = f[1]; break;
      case 6: number = f[1]; break;
      case 7: name = f[1]; break;
      default: break;
    }
  }
  // The name is joined as comma text: quoted when it holds a blank, so it stays one field.
  const QString n = name.isEmpty() ? QString() : platform::JoinCommaText({name});
  if (staff) return post + QLatin1Char(',') + n;
  if (general) return QStringLiteral("一般,") + n;
  // A missing code leaves its field empty, so the later fields keep their places. Codes 4, 5, 6
  // and 7 holding 1, 2, 15 and 山田太郎 give "1,2,15,山田太郎".
  return grade + QLatin1Char(',') + klass + QLatin1Char(',') + number + QLatin1Char(',') + n;
}

int ReadUserNameFields(const QString& path, UserNameFields& fields) {
  // Cleared before the read, so a failed read leaves no values of the previous user.
  fields = UserNameFields{};
  QStringList lines;
  if (platform::LoadTextLines(path, lines) != 0) return -1;
  for (const QString& l : lines) {
    // A plain split knows no quotes: a quoted name keeps its quote characters here, unlike in
    // ReadUserNameLine.
    const QStringList f = l.split(QLatin1Char(','));
    if (f.size() < 2) continue;
    switch (platform::FieldInt(f[0])) {
      case 4: fields.gradeLine = f; break;
      case 5:
        fields.klass = f[1];
        // Tells a class line with an empty class ("5,") from a file that has no class line.
        fields.hasClass = true;
        break;
      case 6: fields.seat = f[1]; break;
      case 7: fields.name = f[1]; break;
      default: break;
    }
  }
  return 0;
}

int ListUserNameLines(const QString& folderName, QStringList& lines) {
  lines.clear();
  const QString folder = UserFolderPath(folderName);
  bool exists = false;
  // A name that fails the folder check never reaches the disk; exists stays false and the result
  // is the same as for a missing folder.
  const QStringList files = folder.isEmpty() ? QStringList() : ListPlainFiles(folder, &exists);
  if (!exists) return kNameFolderMissing;
  const QString native = platform::MapPath(folder);
  for (const QString& file : files) {
    if (file.compare(kUserkasiFileName, Qt::CaseInsensitive) == 0) continue;
    const QString line = ReadUserNameLine(native + QLatin1Char('/') + file);
    if (!line.isEmpty()) lines << line + QLatin1Char(',') + file;
  }
  return static_cast<int>(lines.size());
}

}  // namespace lx::store::users
