#pragma once
// Messages between the schools of a group, through the maker's message service (base address: school settings
// code 13, ending in "/"). Reading is HTTP GET; sending and deleting open the service's pages in the browser.
//
//   user/<group>.txt                          school list of the group
//   getmsgdir.php?fdr=<folder>                listing of one mailbox folder
//   msg/<folder>/<message file name>          text of one message
//   upldmessagefile.php?ruser=<r>&suser=<s>&dtm=<stamp>   upload page (browser)
//   delmsg.php?fdr=<folder>&msgnm=<name>      delete page (browser)
// Every value put into an address is percent-encoded.
//
// Message file name: <sender, six digits>msg<nine-digit time stamp>[Q|A].txt (Q an inquiry of the
// inter-library loan, A its answer). Mailbox folders: the school's own user number, 999999 for all users;
// sender 000000 is the maker.
//
// Local files (per PC, CP932 text with CR LF):
//   C:\LX4WEBTMP\<own number>msg<stamp>[A].txt      the message to be uploaded
//   C:\LX4WEBTMP\sendBOX\<message file name>         sent box
//   C:\LX4WEBTMP\rcvBOX\<sender>_<name>, 全_<sender>_<name>   received box (own, all-users mailbox)
//   C:\LX4LENV\msgenv.txt                            options: "0,1" automatic receive on, "0,0" off
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "menus/WebBuildList.h"

namespace lx::menus {

inline const QString kWebTmpFolder = QStringLiteral("C:\\LX4WEBTMP");
inline const QString kReceivedBox = QStringLiteral("C:\\LX4WEBTMP\\rcvBOX");
inline const QString kSentBox = QStringLiteral("C:\\LX4WEBTMP\\sendBOX");
inline const QString kMessageOptionsPath = QStringLiteral("C:\\LX4LENV\\msgenv.txt");
inline const QString kAllUsersFolder = QStringLiteral("999999");
inline const QString kMakerNumber = QStringLiteral("000000");

// Nine digits: yy, day number (month - 1) * 31 + day in three, minute of the day in four.
QString MakeMessageTimeStamp(const QDateTime& when);
// yy/mm/dd/hh:mm of a time stamp read as a number; "00/00/00/00:00" below 100000, "99/00/00/00:00" from
// 993730001.
QString MessageDateText(const QString& stamp);

// A number written with six digits (a school-list line's field 0, the own user number); empty when the text
// is not a number from 0 to 999999.
QString SixDigits(const QString& number);

// The name of the first school-list line of more than one field whose field 0 read as a number is `sender`;
// "-1" when none.
QString LookUpSenderName(const QStringList& schoolList, int sender);

// The entries "date,sender name,sender number,kind,file name" of one mailbox listing, read in one pass. A
// line counts when it holds "txt" and "msg" after its third character; its file name begins six characters
// before "msg" and ends with the first ".txt" (at most 25 characters). A name that could not stand as a file name (separators, "..", characters outside
// letters, digits and "._-") is passed over: names come from outside. `allUsers` gives every entry the kind
// "全体連絡".
QStringList ParseMessageListing(const QString& listing, bool allUsers, const QStringList& schoolList);
// The name is a message file name that may become part of a path or an address.
bool IsSafeMessageName(const QString& name);

QString ListingAddress(const QString& base, const QString& folder);
QString MessageAddress(const QString& base, const QString& folder, const QString& name);
QString UploadAddress(const QString& base, const QString& recipient, const QString& sender, const QString& stamp);
QString DeleteAddress(const QString& base, const QString& folder, const QString& name);
QString SchoolListAddress(const QString& base, const QString& group);

// A GET of the service as text (CP932): 0 with the text, else the getter's failure (platform/Http.h codes:
// -2 time-out) or the HTTP status above 299.
int FetchMessageServiceText(const HttpGet& get, const QString& address, QString& text);
// What a failed fetch tells the user.
QString MessageFetchFailureText(int result);

// The local copy of the school list: lines of more than four fields whose field 0 is not "0". -1 when
// \LXBASEGYO\LXI\<group>.txt does not exist (or the group is not a safe name).
int LoadLocalGroupFile(const QString& group, QStringList& schoolList);

// Writes lines as a local message file (a folder of the boxes is created when missing). 0, -1 not written.
int SaveMessageFile(const QString& suitePath, const QStringList& lines);

// The reply: " > " before every line; for an inquiry the first line becomes "<own>から<sender>への返信です。".
QStringList ReplyLines(const QStringList& message, bool inquiry, const QString& ownName, const QString& senderName);

// The text after `label` on the first line that holds it: at most 20 characters, never a half character.
QString TextAfterLabel(const QStringList& message, const QString& label);

// Options: true when the automatic receive is on.
bool LoadMessageOptions();
int SaveMessageOptions(bool on);

}  // namespace lx::menus
