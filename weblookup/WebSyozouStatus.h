#pragma once
// Which schools of the group hold a title, from the maker's shared web holdings, and the borrowing request
// to one of them. Addresses are under the school's web address (school settings code 13, ending "/"):
//
//   user/<group>_TIIKI.txt      the group's regions, one per line: "<region number>,<region name>,"
//   data/0<xx>/<id>.txt         the holdings of a title, one per line: the holding school's number in its
//                               first three characters; field 2 that school's material number; field 3
//                               begins with the status digit (0 deleted, 1 not public, 2 browsing only,
//                               3 and above lending); <id> the national bibliography number (or the
//                               bibliographic ID), <xx> its last two characters
//   upldmessagefile.php?ruser=<receiver>&suser=<sender>&dtm=<stamp>   the request page (opened in the browser)
//
// Group member file \LXBASEGYO\LXI\<group>.txt (school settings program): "<school number>,<name>,<region
// number>,<region name>,". Regions are matched by their number: the region file's first field against the
// member line's third, the whole field.
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace lx::weblookup {

inline const QString kAllRegions = QStringLiteral("全地域");
inline constexpr qint64 kMaxWebSyozouAnswer = qint64(1) << 20;  // answers past 1 MiB are refused

struct GroupMember {
  QString name;
  QString number3;  // three digits
  QString region;   // the member line's region field
};
using GroupMembers = QMap<int, GroupMember>;  // by school number 1..999

struct Region {
  QString number;  // first field of the region line
  QString name;    // second field (the number when there is none)
};

// Reads the group member file of `group`: 0, -1 missing (or a group name that is no plain file name).
int LoadGroupMembers(const QString& group, GroupMembers& members, QStringList& lines);

// Fetches a text of the service with time-outs, decoded from CP932: 0, -1 failed or larger than allowed.
int FetchWebSyozouText(const QString& address, QString& text);

QString RegionListAddress(const QString& base, const QString& group);
// The regions of an answer, "全地域" first; blank lines passed over.
QList<Region> RegionsOfAnswer(const QString& answer);
// The own region's index in `regions`: 0 and the index, -1 empty school number, -2 school or region not
// found, -3 no regions. The member is found by its school number as a whole field (never as a part of
// another line's text); the first line of the member file is skipped.
int SelectRegion(const QStringList& memberLines, const QString& schoolNumber, const QList<Region>& regions, int& index);

QString HoldingsAddress(const QString& base, const QString& id);
QString HoldingStatusText(QChar digit);  // empty: the line is not shown

struct HoldingRow {
  QString school;  // three digits, "*" before the own school's
  QString name;
  QString materialNumber;
  QString status;
  QString region;
};
// The rows of an answer for the chosen region ("全地域" or empty: every region). `ownRegistration` gets the
// own school's material number when the answer lists it. A school without a member line is no row, unless
// `nonMembers` asks for it (then listed with an empty number and name).
QList<HoldingRow> HoldingRows(const QString& answer, const GroupMembers& members, int ownSchool,
                              const Region* region, QString& ownRegistration, bool nonMembers = false);

// "yyyy/m/d" of a day, and the request stamp: the last two digits of the year, (m-1)*31+d in three digits,
// h*60+i in four, "Q" when `flag`. 5 March 2014 09:30 gives 140670570Q.
QString TodayText(const QDate& date);
QString RequestStamp(const QDateTime& now, bool flag);
// The request page, every value percent-encoded.
QString BorrowRequestAddress(const QString& base, const QString& receiver, const QString& sender, const QString& stamp);
// The four lines of a request text.
QStringList BorrowRequestText(const QString& ownName, const QString& schoolName, const QString& title,
                              const QString& materialNumber, const QString& today);
// Writes the request text as C:\LX4WEBTMP\<sender>msg<stamp>.txt (an older file of that name replaced):
// 0, -1 when it is not there afterwards. KeepSentRequest copies it into C:\LX4WEBTMP\sendBOX (created).
QString RequestFilePath(const QString& sender, const QString& stamp);
int WriteWebMessageFile(const QString& sender, const QString& stamp, const QStringList& lines);
int KeepSentRequest(const QString& schoolNumber, const QString& stamp, const QStringList& lines);

}  // namespace lx::weblookup
