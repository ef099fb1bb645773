/*
 * Checks IDs and names and builds suite paths from them. The two kind functions hold the mapping
 * between ID digit and folder letter, and the ID and folder checks rest on them. The path builders
 * run a check first and answer a failed one with an empty string, so a caller must test for empty
 * before using the path.
 */
#include "store/users/UserPaths.h"

#include "platform/Paths.h"

namespace lx::store::users {
namespace {

// Compares the range itself because QChar::isDigit also accepts other Unicode digits, such as
// full-width ones.
bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool IsAsciiAlnum(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

}  // namespace

QChar KindLetterOfDigit(QChar kindDigit) {
  switch (kindDigit.unicode()) {
    case u'1': return QLatin1Char('S');
    case u'2': return QLatin1Char('T');
    case u'3': return QLatin1Char('E');
    default: return QChar();
  }
}

QChar KindDigitOfLetter(QChar letter) {
  switch (letter.toUpper().unicode()) {
    case u'S': return QLatin1Char('1');
    case u'T': return QLatin1Char('2');
    case u'E': return QLatin1Char('3');
    default: return QChar();
  }
}

bool IsStandardUserId(const QString& id) {
  if (id.size() != kMaxUserIdLength) return false;
  for (QChar c : id)
    if (!IsAsciiDigit(c)) return false;
  // Refuses a first digit of 0 or 4 to 9, which has no folder letter.
  return !KindLetterOfDigit(id[0]).isNull();
}

// Letters and digits alone leave no room for dots or separators, so neither ".." nor a nested path
// passes.
bool IsUserFileName(const QString& name) {
  if (name.isEmpty() || name.size() > kMaxUserIdLength) return false;
  for (QChar c : name)
    if (!IsAsciiAlnum(c)) return false;
  return true;
}

bool IsUserFolderName(const QString& name) {
  // "S17" and "S2017" have a valid length, "S017" does not.
  if (name.size() != 3 && name.size() != 5) return false;
  if (KindDigitOfLetter(name[0]).isNull()) return false;
  for (qsizetype i = 1; i < name.size(); ++i)
    if (!IsAsciiDigit(name[i])) return false;
  return true;
}

int KindOfFolderName(const QString& folderName) {
  if (folderName.contains(QLatin1Char('T'))) return 2;
  if (folderName.contains(QLatin1Char('E'))) return 3;
  return 1;
}

QString UserFolderPath(const QString& folderName) {
  if (!IsUserFolderName(folderName)) return QString();
  return platform::JoinPath(kUserRoot, folderName);
}

QString UserFilePathIn(const QString& folderName, const QString& fileName) {
  if (!IsUserFolderName(folderName)) return QString();
  // The summary file needs its own exception: its name has a dot and twelve characters, so
  // IsUserFileName refuses it.
  if (fileName != kUserkasiFileName && !IsUserFileName(fileName)) return QString();
  return platform::JoinPath(UserFolderPath(folderName), fileName);
}

QString UserFolderOfId(const QString& id) {
  if (!IsStandardUserId(id)) return QString();
  return QString(KindLetterOfDigit(id[0])) + id.mid(4, 2);
}

QString UserFilePathOfId(const QString& id) {
  const QString folder = UserFolderOfId(id);
  if (folder.isEmpty()) return QString();
  // A kind letter with two digits always passes IsUserFolderName, so the folder path cannot be
  // empty here.
  return platform::JoinPath(UserFolderPath(folder), id);
}

QString UserFilePathOfKind(int kind, const QString& userId) {
  static const QString kLetters = QStringLiteral("STE");
  if (kind < 1 || kind > 3 || userId.size() < 6 || !platform::IsSafeName(userId)) return QString();
  // Counting from the end makes shorter IDs work too: 1005170012 and 05170012 both give "17". The
  // length test above keeps the start from going negative.
  const QString folder = kLetters[kind - 1] + userId.mid(userId.size() - 6, 2);
  // The two characters need not be digits in other card layouts, so the folder gets the general
  // name check instead of IsUserFolderName.
  if (!platform::IsSafeName(folder)) return QString();
  return kUserRoot + QLatin1Char('\\') + folder + QLatin1Char('\\') + userId;
}

}  // namespace lx::store::users
