/*
 * Compares the date in the first line of a published file with the date of the local copy and
 * replaces the copy when the server's is later. Both updates get their lines from one fetch, which
 * checks address, status and size before it decodes anything. The index is asked for twice, first
 * for its opening bytes and then whole, while the notices come in one request. Saving is the last
 * step, so a refused answer leaves the folder untouched.
 */
#include "Update.h"

#include <QDir>

#include "holdinglists/PublishedFiles.h"
#include "platform/CodePage.h"
#include "platform/Http.h"
#include "platform/SettingsText.h"
#include "platform/UrlText.h"

namespace lx::koukai {

bool WithinPublishedBounds(const QByteArray& bytes) {
  // A text with n line feeds can split into n + 1 lines, so the count has to stay below the line
  // limit.
  return bytes.size() <= kMaxPublishedBytes && bytes.count('\n') < kMaxPublishedLines;
}

int FetchPublishedFile(platform::HttpSession& http, const QString& baseAddress, PublishedKind kind, QStringList& lines,
                       const FetchTimes& times) {
  lines.clear();
  const QString address =
      baseAddress + (kind == PublishedKind::Notices ? holdinglists::kNoticesName : holdinglists::kWebIndexName);
  if (!platform::IsWebAddress(address)) return -3;
  platform::HttpRequest req;
  req.url = address;
  req.reload = true;
  req.maxBytes = kMaxPublishedBytes;
  req.connectTimeoutMs = times.connectMs;
  req.timeoutMs = times.totalMs;
  const bool probe = kind == PublishedKind::IndexProbe;
  if (probe) req.headers << "Range: bytes=0-1023";
  platform::HttpResponse r = http.Get(req);
  if (r.result != platform::kHttpOk) return -2;
  // A server may honour the range with 206 or ignore it and answer 200; for a full fetch a partial
  // answer is a failure.
  if (r.status != 200 && !(probe && r.status == 206)) return -2;
  QByteArray body = std::move(r.body);
  if (probe) {
    // Only the first line is read: a server that sent the whole file is cut after it, at a line end so that
    // no character is split.
    const qsizetype end = body.indexOf('\n');
    if (end >= 0) body.truncate(end + 1);
  }
  if (!WithinPublishedBounds(body)) return -2;
  QString text = platform::DecodeWithBom(body);
  // Frees the raw bytes before the text is split, so a 40 MB answer is not held beside its lines.
  body = QByteArray();
  if (text.isEmpty()) return -3;
  lines = platform::SplitLines(text);
  return 0;
}

int UpdateWebIndex(platform::HttpSession& http, const QString& baseAddress, const QString& folder, int localDate,
                   const std::function<void()>& announce, const FetchTimes& times) {
  QStringList lines;
  if (FetchPublishedFile(http, baseAddress, PublishedKind::IndexProbe, lines, times) != 0 ||
      !holdinglists::HasDataDateLine(lines))
    return -1;
  if (localDate >= holdinglists::PublishedDate(lines)) return 0;
  if (announce) announce();
  if (FetchPublishedFile(http, baseAddress, PublishedKind::Index, lines, times) != 0) return -2;
  // The probe vouched for another answer, so the date line is checked again here.
  if (lines.size() < 10 || !holdinglists::HasDataDateLine(lines)) return -3;
  return platform::SaveTextLines(QDir(folder).filePath(holdinglists::kWebIndexName), lines) == 0 ? 1 : -4;
}

int UpdateNotices(platform::HttpSession& http, const QString& baseAddress, const QString& folder, int localDate,
                  QStringList& notices, const FetchTimes& times) {
  QStringList lines;
  if (FetchPublishedFile(http, baseAddress, PublishedKind::Notices, lines, times) != 0) return -1;
  if (localDate >= holdinglists::PublishedDate(lines)) return 0;
  if (lines.size() < 2) return -2;
  if (platform::SaveTextLines(QDir(folder).filePath(holdinglists::kNoticesName), lines) != 0) return -4;
  notices = lines;
  return 1;
}

}  // namespace lx::koukai
