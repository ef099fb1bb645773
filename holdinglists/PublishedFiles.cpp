/*
 * Interprets the published files for a reader. Settings go from the file straight into a struct,
 * while the date and notice functions work on lines the caller has already loaded. NoticeOfLine
 * passes the body through DecodeNoticeText, so its caller must not decode it again.
 */
#include "holdinglists/PublishedFiles.h"

#include <QFileInfo>

#include "platform/CommaText.h"
#include "platform/SettingsText.h"

namespace lx::holdinglists {

int ReadPublishedSettings(const QString& nativePath, PublishedSettings& s) {
  if (!QFileInfo(nativePath).isFile()) return -1;
  QStringList lines;
  if (platform::LoadTextLines(nativePath, lines) != 0 || lines.isEmpty()) return -2;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line, 2);
    if (f.size() < 2) continue;
    switch (platform::FieldInt(f[0])) {
      case 0: s.baseAddress = f[1]; break;
      case 3: s.schoolName = f[1]; break;
      case 4: s.libraryName = f[1]; break;
      case 5: s.dataUpdate = platform::FieldInt(f[1]); break;
      case 6: s.notices = platform::FieldInt(f[1]); break;
      default: break;
    }
  }
  return 0;
}

int PublishedDate(const QStringList& lines) { return lines.isEmpty() ? 0 : platform::FieldInt(lines.first()); }

bool HasDataDateLine(const QStringList& lines) {
  if (lines.isEmpty()) return false;
  const QString first = lines.first().trimmed();
  if (first.size() < 8) return false;
  for (int i = 0; i < 8; ++i)
    if (first[i] < QLatin1Char('0') || first[i] > QLatin1Char('9')) return false;
  // A longer run of digits is refused: 20170406 passes, 201704061 does not. Month and day are not
  // range-checked.
  return first.size() == 8 || !first[8].isDigit();
}

int NoticeOfLine(const QString& line, QString& heading, QString& body) {
  const QStringList f = platform::SplitCommaText(line, 3);
  if (f.size() < 3 || f[0].isEmpty()) return 0;
  const QChar c = f[0][0];
  if (c < QLatin1Char('1') || c > QLatin1Char('3')) return 0;
  heading = f[1];
  body = DecodeNoticeText(f[2]);
  return c.unicode() - '0';
}

QString DecodeNoticeText(const QString& text) {
  QString out = text;
  // Pairs go first, so ||| becomes CR LF and then LF. Were single bars replaced first, no pair
  // would be left to find.
  out.replace(QStringLiteral("||"), QStringLiteral("\r\n"));
  out.replace(QLatin1Char('|'), QLatin1Char('\n'));
  return out;
}

}  // namespace lx::holdinglists
