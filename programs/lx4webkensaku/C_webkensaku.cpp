/*
 * Looks books up in web catalogues and does the work around such a search: the stored search mode,
 * the school's own holdings, the Aozora list and request files to other schools. CWebkensaku keeps
 * one shared result: a new search clears it, one or more lookups fill it in turn, and
 * PrepareWebResult finishes it. An empty title after the lookups means that nothing was found. The
 * OPAC lookup works from the record id already in the result, so it has to follow the step that
 * supplies it. The free functions mostly report through int codes, with negative values for
 * failure.
 */
#include "C_webkensaku.h"

#include "frame/HaitaLock.h"
#include "frame/OpLog.h"
#include "frame/SystemSettings.h"
#include "store/collection/IndexWordFile.h"
#include "menus/MakerPages.h"
#include "platform/SettingsText.h"
#include <QFileInfo>

#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/UrlText.h"
#include "weblookup/NdlKensaku.h"
#include "weblookup/NdlOpacRecord.h"
#include "weblookup/ReviewPrice.h"
#include "weblookup/UnionCatalogueBook.h"

extern const char kLxBuildText[];

namespace lx::webkensaku {

// The position of a caption is its mode number, so the order must match the cases in
// RunStandardSearch, where 0 is the default branch. The last caption, at 4, is the mode that
// ReadWebSearchMode turns into 0.
QStringList SearchModeCaptions() {
  return {QStringLiteral("NDLサーチ（軽データ）"), QStringLiteral("WebCatサーチ（内容データ含む）"),
          QStringLiteral("NDL-OPACサーチ（詳細データ含む）"), QStringLiteral("可能な全てのデータ"),
          QStringLiteral("最小限のデータ（NDLに接続できない場合)")};
}

const frame::ProgramInfo& WebkensakuProgramInfo() {
  // Built once, on the first call; later calls return the same object, so callers may keep the
  // reference.
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = 502;
    i.fileName = QStringLiteral("lx4webkensaku");
    i.caption = kMainCaption;
    i.mutexName = QStringLiteral("lx4webkensaku502");
    i.buildText = kLxBuildText;
    i.windowStateNames = QStringList{QStringLiteral("lxz_webken_1"), QStringLiteral("lxz_webken_2"),
                                     QStringLiteral("lxz_webken_3")};
    i.readsReadonlyFlag = true;
    i.logsLocallyWhenReadOnly = true;
    i.startEvent = 1;
    i.endEvent = 999;
    i.helpItems.remember = QStringLiteral("終了時の状態を保存");
    // The help menu reads: manual, download, the free e-text index, reset, remember, version.
    i.helpItems.order = {frame::HelpItem::Manual, frame::HelpItem::Download, frame::HelpItem::ProgramItems,
                         frame::HelpItem::Reset, frame::HelpItem::Remember, frame::HelpItem::Version};
    i.helpItems.versionName = "N4";
    i.helpItems.downloadName = "N6";
    i.helpItems.resetName = "N13";
    i.helpItems.rememberName = "N14";
    menus::SetMakerAddresses(i);
    return i;
  }();
  return info;
}

// Works on a copy, so the caller's session keeps its own wait. A wait already shorter than the
// limit is left as it is.
frame::Session WebLockSession(const frame::Session& session) {
  frame::Session s = session;
  s.lockWait = std::min(s.lockWait, kWebLockWaitLimit);
  return s;
}

int AcquireWebHaitaLock(frame::Session& session, const QString& name, int terminal, int mode) {
  frame::Session s = WebLockSession(session);
  return frame::AcquireHaitaLock(s, name, terminal, mode);
}

WebSchoolLabels ReadWebSchoolLabels(const frame::SchoolValues& school) {
  WebSchoolLabels l;
  l.Lsnum = school.schoolNumberText;
  l.Lsname = school.schoolName;
  l.Lweb2 = school.webMode;
  // Everything except an empty value and "0" turns web use on.
  l.webUse = !school.webMode.isEmpty() && school.webMode != QStringLiteral("0");
  l.Luserid = school.webId;
  l.Lurlbase = school.webAddress;
  l.Lgroupname = school.groupName;
  // The pair stays empty unless the school record has a web id field. With number 12 and id abc it
  // is "12,abc"; an id that is present but empty gives "12,".
  if (school.webIdPresent) l.schoolPair = l.Lsnum + u',' + school.webId;
  return l;
}

QString AozoraIndexAddress() {
  const QString set = qEnvironmentVariable("LX_WEBKEN_AOZORA_INDEX");
  return set.isEmpty() ? menus::MakerFileAddress(QStringLiteral("aozora.txt")) : set;
}

// Only the first character of field 1 counts: "3" gives 3, "12" gives 1, and "7" or a letter gives
// -1. The caller also gets -1 when the record cannot be read or the field is empty.
int ReadWebSearchMode() {
  QStringList fields;
  if (frame::ReadSystemRecord(6, fields) != 0 || fields.size() < 2 || fields[1].isEmpty()) return -1;
  // The hidden mode 4 counts as 0.
  const int mode = fields[1].at(0).unicode() - u'0';
  if (mode == 4) return 0;
  return mode >= 0 && mode <= 3 ? mode : -1;
}

int SaveWebSearchMode(frame::Session& session, int mode, QString& message) {
  if (session.readOnly) {
    message = kReadOnlySaveText;
    return -1;
  }
  // The record keeps its other fields; only the mode changes.
  QStringList fields;
  const int read = frame::ReadSystemRecord(6, fields);
  if (read == -2) {
    message = kNoSystemSettingsText;
    return -2;
  }
  // Field 0 is left out, since the record number is passed separately. Empty fields at the end are
  // dropped, but those in between stay, so the others keep their places: 6,1,,a,, becomes 1,,a and
  // is saved as 3,,a for mode 3.
  QStringList values = fields.mid(1);
  while (!values.isEmpty() && values.last().isEmpty()) values.removeLast();
  // A record without values still needs one slot for the mode, or values[0] would be out of range.
  if (values.isEmpty()) values << QString();
  values[0] = QString::number(mode);
  // Under this program's lock: at most eleven checks of a busy lock.
  frame::Session locking = WebLockSession(session);
  // The log entry is written only after a successful save. A refused lock (-999) reaches the
  // caller as -1, the same code as read-only, so only the message tells the two apart.
  switch (frame::RewriteSystemRecord(locking, 6, values.join(u','))) {
    case 0:
      message = kSavedText;
      frame::AppendOpLog(session, 0, QStringLiteral("502002"), QStringLiteral("システム設定"),
                         QStringLiteral("Web検索モード変更"));
      return 0;
    case -2:
      message = kNoSystemSettingsText;
      return -2;
    case -999:
      message = kLockRefusedText;
      return -1;
    default:
      message = QStringLiteral("システム設定ファイルを書き込めませんでした！");
      return -3;
  }
}

// Returns -1 for empty input and -2 for a wrong length; number is overwritten in either case. Only
// the length is tested, after the hyphens are gone: "4-00-310101-x" becomes "400310101X" with ten
// characters and passes.
int StandardSearchNumber(const QString& typed, QString& number) {
  number = typed;
  if (number.isEmpty()) return -1;
  number.remove(u'-');
  if (number.size() != 10 && number.size() != 13) return -2;
  if (const qsizetype x = number.indexOf(u'x'); x >= 0) number[x] = u'X';
  return 0;
}

weblookup::ListQuery MakeListQuery(const KeywordForm& f) {
  weblookup::ListQuery q;
  q.keyword = f.keyword;
  q.publisher = f.publisher;
  // An exact year wins over the range: with 1998 as the exact year, a range of 1990 to 2000 is
  // ignored and both ends become 1998.
  q.yearFrom = f.yearEqual.isEmpty() ? f.yearFrom : f.yearEqual;
  q.yearTo = f.yearEqual.isEmpty() ? f.yearTo : f.yearEqual;
  q.item = f.item;
  q.language = f.language;
  q.sort = f.sort;
  return q;
}

// -1 means that no lookup was possible, because the number is too short, has no index key or its
// index file did not load. 0 means that the file was read and holds no such book.
int CheckOwnHoldings(const QString& lookup) {
  QString number = lookup;
  number.remove(u'-');
  index::IndexFileKey key;
  if (number.size() < 2 || !index::IndexFileKeyOf(number, &key)) return -1;
  QStringList lines;
  if (platform::LoadTextLines(index::IndexWordFilePath(key), lines) != 0) return -1;
  // The word field must be the number itself: a longer number that only contains it is another book.
  int count = 0;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() == 3 && f[1] == number) ++count;
  }
  return count;
}

// Both 0 and the -1 of a failed lookup give an empty text.
QString OwnHoldingsText(int count) {
  return count > 0 ? QStringLiteral("本校に ") + QString::number(count) + QStringLiteral("件 の所蔵があります。") : QString();
}

int CWebkensaku::OwnHoldingsOfResult() const {
  const int byNumber = CheckOwnHoldings(result.JpNumber);
  // The ISBN is tried when the JP number finds nothing and also when it cannot be looked up. The
  // answer can therefore still be -1.
  return byNumber > 0 ? byNumber : CheckOwnHoldings(result.Isbn);
}

QStringList LoadAozoraList() {
  QStringList lines;
  platform::LoadTextLines(kAozoraListFile, lines);
  return lines;
}

QStringList AozoraChoices(const QStringList& list, const QString& bookText) {
  QStringList offered;
  // An empty text would give an empty key, which every line contains, and the whole list would be
  // offered. The test on f[0] below prevents the same in the other direction.
  if (bookText.isEmpty()) return offered;
  const QString shortKey = bookText.left(5);
  for (const QString& line : list) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() <= 3) continue;
    // Five characters are compared in both directions. The book's first five may stand anywhere in
    // the line, or the line's first five may stand anywhere in the book's text: a line starting
    // 坊っちゃん is offered for 新編坊っちゃん.
    if (line.contains(shortKey) || (!f[0].isEmpty() && bookText.contains(f[0].left(5)))) offered << line;
  }
  return offered;
}

namespace {
// Accepts ASCII digits only; QChar::isDigit would let full-width digits through into the address.
// Empty text is refused.
bool Digits(const QString& t) {
  if (t.isEmpty()) return false;
  for (QChar c : t)
    if (c < u'0' || c > u'9') return false;
  return true;
}
}  // namespace

QString AozoraCardAddress(const QString& site, const QString& line) {
  const QStringList f = platform::SplitCommaText(line);
  // The numbers come from a downloaded file: only digits may name the page.
  if (f.size() != 4 || !Digits(f[2]) || !Digits(f[3])) return {};
  // The first number is padded to six digits, the second is used as it stands: 148 and 789 give
  // /cards/000148/card789.html. A longer first number is not cut.
  return site + QStringLiteral("/cards/") + f[2].rightJustified(6, u'0') + QStringLiteral("/card") + f[3] +
         QStringLiteral(".html");
}

QString SchoolNumber3(int n) {
  // Adding 1000 and dropping the first digit keeps the leading zeros: 7 becomes 1007 and then
  // "007". For 1000 the same step would give "000", hence its own case.
  return n == 1000 ? QStringLiteral("1000") : QString::number(n + 1000).mid(1);
}

QString MakeRequestStamp(const QDateTime& now, int mode) {
  const QDate d = now.date();
  const QTime t = now.time();
  // Each month gets 31 places, so the day part never repeats within a year: 5 March is 93 + 5 - 31
  // = 67. The minute of the day is padded to four digits, 9:05 being 545 and then "0545". Together
  // they make "670545", or "670545Q" in mode 1.
  return QString::number(d.month() * 31 + d.day() - 31) + QString::number(t.hour() * 60 + t.minute() + 10000).mid(1) +
         (mode == 1 ? QStringLiteral("Q") : QString());
}

QStringList BorrowRequestLines(const QString& ownName, const QString& lender, const QString& title,
                               const QString& registration, const QString& ndc, const QString& zenkoku,
                               const QString& today) {
  return {ownName + QStringLiteral(" から ") + lender + QStringLiteral("様への借受依頼です。"),
          QStringLiteral("   対象資料：") + title, QStringLiteral("   登録番号：") + registration,
          QStringLiteral("   分類番号：") + ndc, QStringLiteral("   全国書誌：") + zenkoku,
          QStringLiteral("   依頼日　：") + today};
}

QString WebMessageFilePath(const QString& own3, const QString& stamp) {
  return QStringLiteral("C:\\LX4WEBTMP\\") + own3 + QStringLiteral("msg") + stamp + QStringLiteral(".txt");
}

// Returns 0 when the file is written, -2 when the name is already taken and -1 when saving fails.
int WriteWebMessageFile(const QString& own3, const QString& stamp, const QString& text) {
  // The web work folder is the start menu's; a send without it writes nothing.
  const QString path = platform::MapPath(WebMessageFilePath(own3, stamp));
  // The receiver knows a request by its name: one of the same minute is never replaced.
  if (QFileInfo::exists(path)) return -2;
  QString body = text;
  // Without this step each line split at the line feed would keep a carriage return at its end.
  body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return platform::SaveTextLines(path, body.split(u'\n')) == 0 && QFileInfo::exists(path) ? 0 : -1;
}

// The fetcher is built on http and the list on the fetcher. Members are initialised in the order
// of their declaration, so the class has to declare them in this order.
CWebkensaku::CWebkensaku() : fetcher(http, weblookup::KensakuHosts::FromEnvironment()), list(fetcher) {}

void CWebkensaku::Log(const QString& event, const QString& message, const QString& detail) {
  frame::AppendOpLog(session, 0, event, message, detail);
}

bool CWebkensaku::RunStandardSearch(const QString& number, QStringList& messages) {
  using namespace weblookup;
  // Both must be emptied first: the title test at the end would otherwise take the previous book
  // for a hit, and the default mode never sets the page address.
  result.Clear();
  unionPageAddress.clear();
  UnionCatalogueBook book(fetcher, result);
  QString message;
  auto tell = [&] {
    if (!message.isEmpty()) messages << message;
    message.clear();
  };
  switch (searchMode) {
    case 1:
      unionPageAddress = book.BookPageAddress(number);
      book.LookupUnionCatalogueBook(number, 2);
      LookupReviewSitePrice(fetcher, number, result);
      break;
    case 2:
      SearchNdlSru(fetcher, number, result);
      unionPageAddress = book.BookPageAddress(number);
      book.LookupUnionCatalogueBook(number, 1);
      // Comes after the NDL search because it needs the record id in the result; without one it
      // returns at once.
      LookupOpacRecord();
      break;
    case 3:
      unionPageAddress = book.BookPageAddress(number);
      book.LookupUnionCatalogueBook(number, 0);
      break;
    default:
      SearchNdlOpenUrl(fetcher, number, 0, result, message);
      tell();
      break;
  }
  // The result is not prepared when nothing was found, but the page address set in modes 1 to 3
  // remains.
  if (result.Title.isEmpty()) return false;
  PrepareWebResult(result);
  return true;
}

int CWebkensaku::OpenListRow(int row) {
  using namespace weblookup;
  // A row outside the list or without a book id gives -9 and leaves the current result untouched.
  // After this point the old result is gone, even if the book turns out to have no title and the
  // answer is 0.
  if (row < 0 || row >= list.rows().size() || list.rows()[row].bookId.isEmpty()) return -9;
  result.Clear();
  unionPageAddress.clear();
  UnionCatalogueBook book(fetcher, result);
  book.OpenUnionCatalogueBook(list.rows()[row].bookId);
  if (result.Title.isEmpty()) return 0;
  if (!result.Isbn.isEmpty()) unionPageAddress = book.BookPageAddress(result.Isbn);
  PrepareWebResult(result);
  // Set after PrepareWebResult, so the page text is exactly the one from the list row.
  result.Pages = list.rows()[row].pages;
  return 1;
}

int CWebkensaku::LookupOpacRecord() {
  if (result.RecordId.isEmpty()) return -3;
  weblookup::NdlOpacRecord opac(fetcher, result);
  // The id is encoded because it becomes part of the address path, where a character such as a
  // slash would change the address.
  return opac.LookupNdlOpacRecord(QStringLiteral("recordid/") + platform::EncodeAddressValue(result.RecordId) +
                                  QStringLiteral("/jpn"));
}

void CWebkensaku::LookupMoreDetail(QStringList& messages) {
  using namespace weblookup;
  // Copied first, because the lookups below write into the same result and the last one must still
  // search for the original number. The result is not cleared here: details are added to the book
  // already shown.
  const QString isbn = result.Isbn;
  QString message;
  const int r = SearchNdlOpenUrl(fetcher, isbn, 1, result, message);
  if (!message.isEmpty()) messages << message;
  LookupOpacRecord();
  UnionCatalogueBook book(fetcher, result);
  // After a failed NDL search the call is the one mode 3 makes, with 0 and no NDL search before
  // it. Otherwise it passes 1, as mode 2 does after its own NDL search.
  book.LookupUnionCatalogueBook(isbn, r < 0 ? 0 : 1);
  PrepareWebResult(result);
}

}  // namespace lx::webkensaku
