/*
 * Fills the lines of a page template and saves the result with the pictures it needs. PageKindOf
 * gives the paths, names and pictures of a page kind, ReplaceMarkedLine puts one value into lines
 * held in memory, and the two colour functions make text that can serve as such a value.
 * SavePageWithImages comes last: it writes the finished lines, then takes from PageKindOf the
 * pictures to put beside them.
 */
#include "holdinglists/PublicPages.h"

#include <QFile>
#include <QFileInfo>

#include "holdinglists/PublicCatalogueFiles.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::holdinglists {

const QStringList kV3PageMarkers = {
    QStringLiteral("<!-- schlname -->"),   QStringLiteral("<!-- expl -->"),       QStringLiteral("<!-- bkcolor -->"),
    QStringLiteral("<!-- bkimage -->"),    QStringLiteral("<!-- pointimage -->"), QStringLiteral("<!-- kousindate -->"),
    QStringLiteral("<!-- pagetitle -->"),  QStringLiteral("<!-- keyword -->")};
// Two link markers stand where the V3 list has kousindate, so pagetitle is at index 7 here but 6
// there, and an index into one list does not fit the other.
const QStringList kV4PageMarkers = {
    QStringLiteral("<!-- schlname -->"),   QStringLiteral("<!-- expl -->"),       QStringLiteral("<!-- bkcolor -->"),
    QStringLiteral("<!-- bkimage -->"),    QStringLiteral("<!-- pointimage -->"), QStringLiteral("<!-- infolink -->"),
    QStringLiteral("<!-- datalink -->"),   QStringLiteral("<!-- pagetitle -->"),  QStringLiteral("<!-- keyword -->")};

PageKind PageKindOf(int kind) {
  const QString haikei = QStringLiteral("haikei.jpg");
  if (kind == 1)
    return {WebInfoPath(QStringLiteral("books_.html")), WebInfoPath(QStringLiteral("books.html")),
            QStringLiteral("V3形式新着図書ページ作成"), QStringLiteral("books.html"),
            {haikei, QStringLiteral("book1.gif")}};
  if (kind == 2)
    return {WebInfoPath(QStringLiteral("kensaku_.html")), WebInfoPath(QStringLiteral("kensaku.html")),
            QStringLiteral("V3形式図書検索ページ作成"), QStringLiteral("kensaku.html"),
            {haikei, QStringLiteral("book2.gif")}};
  return {WebInfoPath(QStringLiteral("tosyokoukai_.html")), WebInfoPath(QStringLiteral("tosyokoukai.html")),
          QStringLiteral("V4形式公開ページ作成"), QStringLiteral("tosyokoukai.html"), {haikei}};
}

// The marker line itself stays, so a second call with the same marker overwrites the earlier
// value.
bool ReplaceMarkedLine(QStringList& lines, const QString& marker, const QString& text) {
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (!lines[i].contains(marker)) continue;
    if (i + 1 >= lines.size()) return false;
    lines[i + 1] = text;
    return true;
  }
  return false;
}

QString WindowsColorText(int red, int green, int blue) {
  // Each part must lie in 0 to 255, since a larger one would spill into its neighbour's bits. Red
  // 255, green 128, blue 0 gives 32768 + 255 = 33023.
  return QString::number((qint64(blue) << 16) | (qint64(green) << 8) | qint64(red));
}

QString WebColorText(int red, int green, int blue) {
  // The same colour gives #FF8000 here; the zero padding keeps blue 0 as two digits.
  return QStringLiteral("#%1%2%3")
      .arg(red, 2, 16, QLatin1Char('0'))
      .arg(green, 2, 16, QLatin1Char('0'))
      .arg(blue, 2, 16, QLatin1Char('0'))
      .toUpper();
}

int SavePageWithImages(const QStringList& lines, int kind, const QString& nativePath, QStringList* failedImages) {
  if (failedImages) failedImages->clear();
  if (platform::SaveTextLines(nativePath, lines) != 0) return -1;
  const QString folder = QFileInfo(nativePath).absolutePath();
  bool allCopied = true;
  // A failed picture does not end the loop, so failedImages gets each one that was not copied.
  for (const QString& image : PageKindOf(kind).images) {
    QByteArray bytes;
    const bool copied = platform::ReadWholeFile(platform::MapPath(WebInfoPath(image)), bytes) &&
                        platform::WriteFileAtomic(folder + u'/' + image, bytes);
    if (!copied) {
      allCopied = false;
      if (failedImages) failedImages->append(image);
    }
  }
  return allCopied ? 0 : -2;
}

}  // namespace lx::holdinglists
