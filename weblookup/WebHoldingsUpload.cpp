#include "weblookup/WebHoldingsUpload.h"

#include <QFile>

#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/UrlText.h"

namespace lx::weblookup {

QString WebHoldingsLine(const QString& nationalNumber, int materialNumber, const QString& level) {
  const QString lv = level.isEmpty() ? QStringLiteral("20") : level;
  if (nationalNumber.size() != 8 || materialNumber < 0 || materialNumber > 999999 || lv.size() != 2) return {};
  for (const QChar c : nationalNumber + lv)
    if (c.unicode() < 0x21 || c.unicode() > 0x7E || c == QLatin1Char(',')) return {};
  return QLatin1Char('0') + nationalNumber.mid(6, 2) + QLatin1Char(',') + nationalNumber + QLatin1Char(',') +
         QString::number(materialNumber).rightJustified(6, QLatin1Char('0')) + QLatin1Char(',') + lv;
}

QString WebHoldingsListPath(const QString& schoolNumberText) {
  return QStringLiteral("C:\\lx4webtmp\\") + schoolNumberText + QStringLiteral("webszkari.txt");
}

int WriteWebHoldingsListFile(const QString& schoolNumberText, const QStringList& lines) {
  if (!platform::IsSafeName(schoolNumberText + QStringLiteral("webszkari.txt"))) return -1;
  platform::MakeFolders(platform::MapPath(QStringLiteral("C:\\lx4webtmp")));
  const QString path = WebHoldingsListPath(schoolNumberText);
  QFile::remove(platform::MapPath(path));
  if (!lines.isEmpty()) platform::SaveTextLines(path, lines);
  return QFile::exists(platform::MapPath(path)) ? 0 : -1;
}

QString WebHoldingsUploadAddress(const QString& base, const QString& schoolNumberText, const QString& webId,
                                 const QString& group, bool shown) {
  // The page has always been given its values in the system code page: their Shift-JIS bytes, percent-encoded.
  const auto value = [](const QString& v) { return QString::fromLatin1(platform::PercentEncode(platform::ToCp932(v))); };
  const QString id = shown ? QString(webId.size(), QLatin1Char('*')) : webId;
  return base + QStringLiteral("upszfile.php?schl=") + value(schoolNumberText) + QStringLiteral("&scid=") +
         value(schoolNumberText + QLatin1Char(',')) + (shown ? id : value(id)) + QStringLiteral("&ugroup=") +
         value(group);
}

}  // namespace lx::weblookup
