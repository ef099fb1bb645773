/*
 * Builds the addresses that the detail dialog opens in the browser, and picks the e-text works
 * offered for a title. Authority terms are converted to EUC-JP, cut to a byte limit and
 * percent-encoded. E-text lines are loaded once, filtered by title and later parsed again when one
 * is chosen, so a line must travel through the dialog unchanged. Missing input gives an empty
 * result, not an error.
 */
#include "WebLinks.h"

#include <QUrl>

#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/SettingsText.h"
#include "weblookup/WebLookup.h"

namespace lx::skensaku {
namespace {

constexpr int kAuthorityTermBytes = 100;

bool IsEucLead(unsigned char b) { return b >= 0x8e; }

bool Occurs(const QString& text, const QString& part) { return !part.isEmpty() && text.contains(part); }

}  // namespace

QString AuthoritySearchAddress(const QString& base, const QString& term) {
  if (term.isEmpty()) return {};
  QByteArray bytes = platform::ToEucJp(term);
  // At most 100 bytes, and no character cut in half at the end.
  qsizetype n = 0;
  while (n < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[n]);
    // In EUC-JP 0x8f starts a three-byte character and other lead bytes a two-byte one. With 99
    // bytes taken, a two-byte character would make 101, so the term ends at 99.
    const qsizetype len = b == 0x8f ? 3 : IsEucLead(b) ? 2 : 1;
    if (n + len > kAuthorityTermBytes) break;
    n += len;
  }
  bytes.truncate(n);
  QString encoded;
  for (const char c : bytes) encoded += QStringLiteral("%%1").arg(static_cast<unsigned char>(c), 2, 16, QLatin1Char('0'));
  return base + QStringLiteral("auth/ndla/?qw=") + encoded + QStringLiteral("&g=all");
}

QString AuthoritySearchAddress(const QString& term) {
  return AuthoritySearchAddress(weblookup::WebLookupSettings::FromEnvironment().NdlAuthorityBaseAddress, term);
}

// The slash is tested first, even if "--" comes earlier: "A--B/C" gives "A--B", and "A--B" gives
// "A".
QString SubjectAuthorityTerm(const QString& heading) {
  const qsizetype slash = heading.indexOf(QLatin1Char('/'));
  if (slash >= 0) return heading.left(slash);
  const qsizetype dashes = heading.indexOf(QStringLiteral("--"));
  return dashes >= 0 ? heading.left(dashes) : heading;
}

QStringList LoadAozoraList() {
  QStringList lines;
  platform::LoadTextLines(kAozoraListPath, lines);
  return lines;
}

QStringList AozoraChoices(const QStringList& list, const QString& title) {
  QStringList out;
  if (title.isEmpty()) return out;
  // "ABC DE" is first cut to "ABC D", then at the blank to "ABC". A title starting with a blank
  // gives an empty short form, which Occurs never matches.
  QString shortForm = title.left(5);
  const qsizetype blank = shortForm.indexOf(QLatin1Char(' '));
  if (blank >= 0) shortForm.truncate(blank);
  const qsizetype bar = shortForm.indexOf(QLatin1Char('_'));
  if (bar >= 0) shortForm.truncate(bar);
  for (const QString& line : list) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 4) continue;
    if (Occurs(line, title) || Occurs(line, shortForm) || Occurs(title, f[0].left(5))) out.append(line);
  }
  return out;
}

QString AozoraCardAddress(const QString& line) {
  const QStringList f = platform::SplitCommaText(line);
  if (f.size() != 4) return {};
  QString site = qEnvironmentVariable("LX_WEB_AOZORA");
  if (site.isEmpty()) site = QStringLiteral("https://www.aozora.gr.jp/");
  // The numbers come from a file: percent-encoded, they stay inside their path component.
  const auto part = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
  // The author number is padded to six digits, so "879" becomes "000879"; a longer one is not cut.
  return site + QStringLiteral("cards/") + part(f[2].rightJustified(6, QLatin1Char('0'))) + QStringLiteral("/card") +
         part(f[3]) + QStringLiteral(".html");
}

}  // namespace lx::skensaku
