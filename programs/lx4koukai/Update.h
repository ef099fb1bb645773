#pragma once
// The viewer's refresh of its copies of webindex.txt and osirase.txt from the published address: fetched
// with time-outs, taken only from an answer of status 200 that starts with the file's date line, and
// written into the working folder through a new file renamed over the old copy.
#include <QString>
#include <QStringList>

#include <functional>

namespace lx::platform {
class HttpSession;
}

namespace lx::koukai {

enum class PublishedKind { IndexProbe = 0, Index = 1, Notices = 2 };
// The time-outs of a fetch, to connect and for the whole transfer.
struct FetchTimes {
  int connectMs = 10000;
  int totalMs = 60000;
};
// The largest answer taken, and the most lines (a catalogue of 100,000 books is some 30 MB in as many
// lines). With the readers splitting only the fields they use, the largest answer these admit is fetched,
// saved and read back within 256 MB (tools/bench/reader_memory_bench); a longer one is a failed fetch, and
// a local copy past them is not read.
inline constexpr qint64 kMaxPublishedBytes = qint64(40) << 20;
inline constexpr qsizetype kMaxPublishedLines = 1000000;
// Whether `bytes` stay within both bounds (one pass over the bytes).
bool WithinPublishedBounds(const QByteArray& bytes);

// Fetches a published file under the base address (the probe asks for its first bytes only). 0 and its
// lines; -2 the fetch failed (no connection, time-out, a status other than 200, or 206 for the probe);
// -3 nothing received (also for an address that is not http or https).
int FetchPublishedFile(platform::HttpSession& http, const QString& baseAddress, PublishedKind kind, QStringList& lines,
                       const FetchTimes& times = {});

// Refreshes webindex.txt in `folder` when the server's date is above `localDate`; `announce` is called before
// the whole file is fetched. 1 updated; 0 already the newest; -1 the probe failed (or its first line is no
// date); -2 the download failed; -3 the download is shorter than 10 lines or does not start with a date line;
// -4 the file could not be written (the old copy stays).
int UpdateWebIndex(platform::HttpSession& http, const QString& baseAddress, const QString& folder, int localDate,
                   const std::function<void()>& announce, const FetchTimes& times = {});
// Refreshes osirase.txt when the server's notice date is above `localDate`: 1 updated (`notices` the new
// lines); 0 not newer; -1 the download failed; -2 shorter than two lines; -4 not written.
int UpdateNotices(platform::HttpSession& http, const QString& baseAddress, const QString& folder, int localDate,
                  QStringList& notices, const FetchTimes& times = {});

}  // namespace lx::koukai
