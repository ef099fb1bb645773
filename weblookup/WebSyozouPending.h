#pragma once
// The pending web holdings of this PC, C:\lx4webtmp\websyozou.txt (kPendingWebSyozouFile, WebSyozou.h):
// the registration programs append a line for each holding registered for the shared web holdings, and the
// upload program edits the list, sends it and drops the lines it has sent. One line per holding (CP932, CR LF):
//
//   <folder>,<title id>,<six-digit material number>,<level>        e.g. "078,000012345678,000124,30"
//
// The folder is "0" and the last two characters of the title id; the title id is the national bibliography
// number (8 characters) or, for a title without one, its bibliographic ID. The service keeps the title's
// holdings in data/<folder>/<title id>.txt under the school's web address, which is also where the web book
// search looks. Level "00" withdrawn, "10" listed only, "20" browsing, "30" lending.
#include <QList>
#include <QString>
#include <QStringList>

namespace lx::weblookup {

// The folder of a title id: "0" and its last two characters.
QString WebSyozouFolder(const QString& titleId);
// A title id that may stand in a line and in an address path: 1 to kWebSyozouTitleIdLimit characters of
// printable ASCII without commas, blanks, slashes, backslashes or quotes, and no "." or "..". The limit is the
// one the re-extraction of the entry slots has (a value within the 20 characters after its tag).
inline constexpr int kWebSyozouTitleIdLimit = 19;
bool IsWebSyozouTitleId(const QString& titleId);
// The message naming the materials whose title id is longer than the limit, so gave no line; empty for none.
QString TooLongTitleIdText(const QList<int>& materials);
// The line of a holding; empty when the title id is not usable or the number lies outside 1..999999.
QString WebSyozouLine(const QString& titleId, int materialNumber, const QString& level);

// The web publication level of a level index 0..3 ("00", "10", "20", "30"); empty for another index.
QString WebLevelOfIndex(int index);

// The pending list file's lock on this PC (the file lies on the PC's own drive): every appender and the
// rewriter hold it from their read to their write. Waits up to thirty seconds; held() tells whether it was taken.
class PendingListLock {
 public:
  PendingListLock();
  ~PendingListLock();
  PendingListLock(const PendingListLock&) = delete;
  PendingListLock& operator=(const PendingListLock&) = delete;
  bool held() const;

 private:
  struct Impl;
  Impl* impl_;
};

// Reads the pending list: 0 read, 1 the file is missing (the list is empty), -1 it cannot be read.
int LoadPendingWebSyozou(QStringList& lines);
// Writes the list whole (the folder made when missing), through a new file renamed over the old one. The file
// is read again first: a line another program appended since `before` was read (the list as last loaded or
// saved) is kept, appended to `lines`, so that a holding registered meanwhile is never lost. `before` becomes
// the list as written. Under PendingListLock. 0 written; -1 it could not be written, or the lock was not
// obtained (the old file stays).
int SavePendingWebSyozou(QStringList& before, QStringList& lines);

// The service's data file of a line's title: <base>data/<folder>/<title id>.txt, both parts percent-encoded.
QString WebSyozouDataAddress(const QString& base, const QString& folder, const QString& titleId);
// Whether an answer of the data file confirms a line: one of its lines begins with the fields "<scid>,<number>,
// <level>" (scid the web school number, a comma and the web ID), each field matched whole.
bool AnswerConfirmsLine(const QString& answer, const QString& scid, const QString& number, const QString& level);

}  // namespace lx::weblookup
