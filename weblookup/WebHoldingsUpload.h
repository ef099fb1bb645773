#pragma once
// The bulk registration's upload of the holdings it registered to the shared web holdings: one line per
// material, written to C:\lx4webtmp\<school number>webszkari.txt (CP932, CR LF, rewritten for every upload),
// then the service's page "upszfile.php" opened in the browser for the school and its group.
//
//   0<7th and 8th characters of the number>,<national bibliography number, 8 characters>,<material number,
//   6 digits>,<level 00/10/20/30>                                   e.g. "067,92034567,000001,20"
#include <QString>
#include <QStringList>

namespace lx::weblookup {

// The line of a registered material; empty (nothing queued) unless the number has 8 characters, the
// material number at most 6 digits and the level 2 characters. An empty level counts as "20".
QString WebHoldingsLine(const QString& nationalNumber, int materialNumber, const QString& level);
// The list file of a school (folder made, an old file deleted first). 0 when the file exists afterwards.
int WriteWebHoldingsListFile(const QString& schoolNumberText, const QStringList& lines);
QString WebHoldingsListPath(const QString& schoolNumberText);
// The upload address, values as their Shift-JIS bytes percent-encoded; with `shown` the web ID is masked, for
// display.
QString WebHoldingsUploadAddress(const QString& base, const QString& schoolNumberText, const QString& webId,
                                 const QString& group, bool shown = false);

}  // namespace lx::weblookup
