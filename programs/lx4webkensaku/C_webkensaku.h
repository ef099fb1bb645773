#pragma once
// The web book search lx4webkensaku (program code 502): its state for the run and its rules. A standard
// number (ISBN or book JAN code) is looked up in the outside services of the search mode and fills one
// result record; a keyword, title or author search fills the result list page by page. The page parsers are
// the web lookup's (weblookup/UnionCatalogueList.h, NdlKensaku.h, UnionCatalogueBook.h).
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"
#include "platform/Http.h"
#include "weblookup/KensakuFetch.h"
#include "weblookup/KensakuResult.h"
#include "weblookup/UnionCatalogueList.h"

namespace lx::webkensaku {

inline const QString kMainCaption = QStringLiteral("LXBASEV4・WEB書誌検索");
inline const QString kListCaption = QStringLiteral("検索データ一覧");
inline const QString kDetailCaption = QStringLiteral("書誌検索・書誌詳細");
inline const QString kNotFoundText = QStringLiteral("検索できませんでした！");
inline const QString kBadIsbnText = QStringLiteral("ISBNの形式が正しくありません！");
inline const QString kNoDetailText = QStringLiteral("詳細情報が見つかりません！");
inline const QString kReadOnlySaveText = QStringLiteral("データドライブが書き込み禁止の為、更新できませんでした！");
inline const QString kSavedText = QStringLiteral("「システム設定」を変更しました。");
inline const QString kLockRefusedText =
    QStringLiteral("他の端末がシステム設定を更新中の為、保存できませんでした。\nしばらくしてから再度実行して下さい。");
inline const QString kNoSystemSettingsText = QStringLiteral("システム設定ファイルが見つからない為、保存できませんでした！");

// The captions of the search modes OPC0..OPC4 (mode 4 searches as mode 0).
QStringList SearchModeCaptions();

const frame::ProgramInfo& WebkensakuProgramInfo();

// The saved search mode of the system settings (type 6, the first character of field 1): 0..3, 4 as 0;
// -1 when there is none or it is no mode (the menu stays as it is).
int ReadWebSearchMode();
// Saves the search mode as field 1 of type 6, keeping the record's other fields and every other line
// (re-read under the lock "lsysenv"). 0 saved (log line 502002); -1 read-only terminal or lock refused;
// -2 the system settings file is missing; -3 not written. `message` tells the user either way.
int SaveWebSearchMode(frame::Session& session, int mode, QString& message);

// The lock routine of this program: the suite's lock (frame/HaitaLock.h) on \LXBASEGYO\HAITA\<name>_H.txt
// with the lock wait count lowered to 10 (at most 11 checks, one second apart). Mode 1 takes (1 taken, -1
// timed out), mode 9 releases (0).
inline constexpr int kWebLockWaitLimit = 10;
int AcquireWebHaitaLock(frame::Session& session, const QString& name, int terminal, int mode);
// The session as this program's locks see it: the lock wait count at most 10.
frame::Session WebLockSession(const frame::Session& session);

// The main window's hidden labels of the school settings: Lsnum (code 0), Lsname (1), Lweb2 (11),
// Luserid (12), Lurlbase (13), Lgroupname (14); Lweb2 carries the web-use mark when code 11 is not "0".
// The school pair is Lsnum, "," and the web user id; empty without a code 12 line.
struct WebSchoolLabels {
  QString Lsnum, Lsname, Lweb2, Luserid, Lurlbase, Lgroupname, schoolPair;
  bool webUse = false;
};
WebSchoolLabels ReadWebSchoolLabels(const frame::SchoolValues& school);

// The download page of the free e-text index (LX_WEBKEN_AOZORA_INDEX, else the maker's copy of the index).
QString AozoraIndexAddress();

// The search number of a typed standard number: without "-", its first "x" made "X". 0; -1 empty; -2 not
// 10 or 13 characters.
int StandardSearchNumber(const QString& typed, QString& number);

// What the main window's keyword form holds.
struct KeywordForm {
  QString keyword, publisher, yearFrom, yearTo, yearEqual;
  int item = 0, language = 0, sort = 0;
};
weblookup::ListQuery MakeListQuery(const KeywordForm& form);

// How many entries of the school's own search index hold `number` (hyphens removed) as a whole index word:
// the count, or -1 for a number of fewer than two characters or a missing index file.
int CheckOwnHoldings(const QString& number);
// The own-holdings text of a count above 0 ("本校に 2件 の所蔵があります。"), else empty.
QString OwnHoldingsText(int count);

// The free e-text index \LXBASEGYO\aozora.txt (comma lines, one per work) as loaded; empty when missing.
inline const QString kAozoraListFile = QStringLiteral("\\LXBASEGYO\\aozora.txt");
QStringList LoadAozoraList();
// The index lines offered for a book (its title followed by its subtitle): lines of four fields or more that
// hold the book text's first five characters, or whose first field's first five characters the book text
// holds.
QStringList AozoraChoices(const QStringList& list, const QString& bookText);
// The card page of an offered line of exactly four fields: <site>/cards/<author number, six digits>/card
// <work number>.html; empty for another line or numbers that are not digits.
QString AozoraCardAddress(const QString& site, const QString& line);

// The borrow request to another school of the group.
// Own school number as three digits ("005"; 1000 stays "1000").
QString SchoolNumber3(int schoolNumber);
// The request stamp: day index (m*31+d-31) in decimal, the minute of the day in four digits, "Q" in mode 1.
QString MakeRequestStamp(const QDateTime& now, int mode);
// The six lines of a request text.
QStringList BorrowRequestLines(const QString& ownName, const QString& lender, const QString& title,
                               const QString& registration, const QString& ndc, const QString& zenkoku,
                               const QString& today);
// C:\LX4WEBTMP\<own>msg<stamp>.txt
QString WebMessageFilePath(const QString& own3, const QString& stamp);
// Writes the message file (its folder made when missing; CP932, CR LF). 0 written; -2 a file of that
// name (a request of the same minute) exists and is kept; -1 not written.
int WriteWebMessageFile(const QString& own3, const QString& stamp, const QString& text);

class CWebkensaku {
 public:
  CWebkensaku();

  frame::Session session;
  platform::HttpSession http;
  weblookup::PageFetcher fetcher;
  weblookup::UnionCatalogueList list;
  weblookup::KensakuResult result;
  int searchMode = 0;
  WebSchoolLabels school;  // the main window's school-settings labels, read at start
  QString searchKey;
  QString startFolder;
  QString unionPageAddress;
  QStringList aozoraList;  // Lniiurl: the union catalogue's page of the shown book

  // Clears the result record and runs the searches of the search mode; messages of the services are added
  // to `messages`. True when a title was found.
  bool RunStandardSearch(const QString& number, QStringList& messages);
  // Clears the result record and reads the book of list row `row` (its pages column replaces the book
  // page's). -9 no book id, else true/false as a title was found (1/0).
  int OpenListRow(int row);
  // The OPAC record of the result's national-library record id (NdlOpacRecord's result; -3 no record id).
  int LookupOpacRecord();
  // The more-detail lookup of the book shown (OpenURL for the record id, its OPAC record, then the union
  // catalogue's book page with its author pages, and its books link when OpenURL gave nothing).
  void LookupMoreDetail(QStringList& messages);
  // The own holdings of the book shown: by its national bibliography number, else by its ISBN.
  int OwnHoldingsOfResult() const;
  void Log(const QString& event, const QString& message, const QString& detail);
};

}  // namespace lx::webkensaku
