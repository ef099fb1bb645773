/*
 * Turns the group member file and the service's text answers into regions and holding rows, and
 * builds the address, text and files of a borrowing request. LoadGroupMembers fills the map that
 * HoldingRows looks schools up in and also hands back the raw lines that SelectRegion searches.
 * FetchWebSyozouText takes addresses such as those of RegionListAddress and HoldingsAddress; the
 * answers are parsed by RegionsOfAnswer and HoldingRows. Nothing is kept between calls, so the
 * order follows from what each function needs passed in.
 */
#include "weblookup/WebSyozouStatus.h"

#include <QFile>
#include <QFileInfo>

#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/UrlText.h"

namespace lx::weblookup {
namespace {

// Encodes the UTF-8 bytes, so a full-width kana becomes three escapes.
QString Encoded(const QString& value) { return QString::fromLatin1(platform::PercentEncode(value.toUtf8())); }

// A value that becomes a file name: no separators, no "..".
bool PlainName(const QString& name) { return platform::IsSafeName(name); }

}  // namespace

int LoadGroupMembers(const QString& group, GroupMembers& members, QStringList& lines) {
  members.clear();
  lines.clear();
  if (!PlainName(group + QStringLiteral(".txt"))) return -1;
  if (platform::LoadTextLines(QStringLiteral("\\LXBASEGYO\\LXI\\") + group + QStringLiteral(".txt"), lines) != 0) return -1;
  // Lines with under three fields or a number outside 1..999 are left out of the map but stay in
  // `lines`.
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 3) continue;
    bool ok = false;
    const int n = f[0].trimmed().toInt(&ok);
    if (!ok || n < 1 || n > 999) continue;
    // Number 5 is stored with the text "005". A repeated number replaces the earlier entry, so the
    // last line wins.
    members.insert(n, GroupMember{f[1], QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')), f[2]});
  }
  return 0;
}

int FetchWebSyozouText(const QString& address, QString& text) {
  text.clear();
  if (!platform::IsWebAddress(address)) return -1;
  platform::HttpSession http;
  platform::HttpRequest req;
  req.url = address;
  req.connectTimeoutMs = 10000;
  req.timeoutMs = 30000;
  req.maxBytes = kMaxWebSyozouAnswer;
  const platform::HttpResponse r = http.Get(req);
  // Any status but 200 counts as failed, so a 404 for a title without a data file cannot be told
  // from a network error; `text` is empty in both cases.
  if (r.result != platform::kHttpOk || r.status != 200) return -1;
  text = platform::DecodeWithBom(r.body);
  return 0;
}

QString RegionListAddress(const QString& base, const QString& group) {
  return base + QStringLiteral("user/") + Encoded(group + QStringLiteral("_TIIKI.txt"));
}

QList<Region> RegionsOfAnswer(const QString& answer) {
  // This entry keeps the list from ever being empty, and its empty number makes HoldingRows show
  // every region.
  QList<Region> regions{Region{QString(), kAllRegions}};
  for (const QString& line : platform::SplitLines(answer)) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.isEmpty() || f[0].isEmpty()) continue;
    regions.append(Region{f[0], f.size() > 1 && !f[1].isEmpty() ? f[1] : f[0]});
  }
  return regions;
}

int SelectRegion(const QStringList& memberLines, const QString& schoolNumber, const QList<Region>& regions, int& index) {
  index = 0;
  if (schoolNumber.trimmed().isEmpty()) return -1;
  const int own = schoolNumber.trimmed().toInt();
  QString region;
  bool found = false;
  for (qsizetype i = 1; i < memberLines.size() && !found; ++i) {
    const QStringList f = platform::SplitCommaText(memberLines[i]);
    bool ok = false;
    // Numbers are compared, so "5" matches "005". `ok` is tested after the conversion has set it;
    // without it a non-numeric field, which converts to 0, would match an own number of 0.
    if (f.size() >= 3 && f[0].trimmed().toInt(&ok) == own && ok) {
      region = f[2];
      found = true;
    }
  }
  if (!found) return -2;
  if (regions.isEmpty()) return -3;
  // Entry 0 is the all-regions entry, so the search starts at 1.
  for (qsizetype i = 1; i < regions.size(); ++i)
    if (regions[i].number == region) {
      index = static_cast<int>(i);
      return 0;
    }
  return 0;
}

// "000012345678" gives data/078/000012345678.txt, the same folder that WebSyozouFolder computes.
QString HoldingsAddress(const QString& base, const QString& id) {
  return base + QStringLiteral("data/0") + Encoded(id.right(2)) + QLatin1Char('/') + Encoded(id) + QStringLiteral(".txt");
}

// Only the first digit of a level counts: "30" is judged by its "3". Any character sorting below
// "1" gives an empty text, and HoldingRows then drops the line.
QString HoldingStatusText(QChar digit) {
  if (digit < QLatin1Char('1')) return {};
  if (digit == QLatin1Char('1')) return QStringLiteral("非公開");
  if (digit == QLatin1Char('2')) return QStringLiteral("閲覧のみ");
  return QStringLiteral("貸出可能");
}

QList<HoldingRow> HoldingRows(const QString& answer, const GroupMembers& members, int ownSchool, const Region* region,
                              QString& ownRegistration, bool nonMembers) {
  QList<HoldingRow> rows;
  ownRegistration.clear();
  const bool everyRegion = !region || region->name == kAllRegions || region->number.isEmpty();
  for (const QString& line : platform::SplitLines(answer)) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 4 || f[3].isEmpty()) continue;
    const QString status = HoldingStatusText(f[3][0]);
    if (status.isEmpty()) continue;
    bool ok = false;
    const int n = line.left(3).toInt(&ok);
    if (!ok || n < 1 || n > 999) continue;
    // Set before the member and region filters, so the own number is reported even when its row is
    // filtered out. A deleted holding was skipped above and sets nothing; with several own lines
    // the last one wins.
    if (n == ownSchool) ownRegistration = f[2];
    const auto m = members.constFind(n);
    if (m == members.cend() && !nonMembers) continue;
    const GroupMember member = m == members.cend() ? GroupMember{} : *m;
    // A non-member has an empty region here, so it is listed only when every region is shown.
    if (!everyRegion && member.region != region->number) continue;
    HoldingRow row{member.number3, member.name, f[2], status, member.region};
    if (n == ownSchool) row.school = QLatin1Char('*') + member.number3;
    rows.append(row);
  }
  return rows;
}

QString TodayText(const QDate& date) {
  return QStringLiteral("%1/%2/%3").arg(date.year()).arg(date.month()).arg(date.day());
}

// Counting each month as 31 days keeps the day numbers distinct but leaves gaps: 28 February is
// 059, 1 March is 063. The highest values, 372 and 1439, fit their three and four digits, so the
// width stays fixed.
QString RequestStamp(const QDateTime& now, bool flag) {
  const QDate d = now.date();
  const QTime t = now.time();
  return QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0')) +
         QStringLiteral("%1").arg((d.month() - 1) * 31 + d.day(), 3, 10, QLatin1Char('0')) +
         QStringLiteral("%1").arg(t.hour() * 60 + t.minute(), 4, 10, QLatin1Char('0')) + (flag ? QStringLiteral("Q") : QString());
}

QString BorrowRequestAddress(const QString& base, const QString& receiver, const QString& sender, const QString& stamp) {
  return base + QStringLiteral("upldmessagefile.php?ruser=") + Encoded(receiver) + QStringLiteral("&suser=") +
         Encoded(sender) + QStringLiteral("&dtm=") + Encoded(stamp);
}

QStringList BorrowRequestText(const QString& ownName, const QString& schoolName, const QString& title,
                              const QString& materialNumber, const QString& today) {
  return {ownName + QStringLiteral(" から ") + schoolName + QStringLiteral("様への借受依頼です。"),
          QStringLiteral("   対象資料：") + title, QStringLiteral("   登録番号：") + materialNumber,
          QStringLiteral("   依頼日　：") + today};
}

// The path is returned unmapped; it must go through MapPath before Qt's file classes use it, as
// WriteWebMessageFile does.
QString RequestFilePath(const QString& sender, const QString& stamp) {
  return QStringLiteral("C:\\LX4WEBTMP\\") + sender + QStringLiteral("msg") + stamp + QStringLiteral(".txt");
}

int WriteWebMessageFile(const QString& sender, const QString& stamp, const QStringList& lines) {
  if (!PlainName(sender + stamp)) return -1;
  platform::MakeFolders(platform::MapPath(QStringLiteral("C:\\LX4WEBTMP")));
  const QString path = RequestFilePath(sender, stamp);
  // The old file must go first, because success is judged below by the file's existence: a
  // leftover would make a failed save look like a written one.
  QFile::remove(platform::MapPath(path));
  platform::SaveTextLines(path, lines);
  return QFileInfo::exists(platform::MapPath(path)) ? 0 : -1;
}

// Writes from `lines` instead of copying the file, so it does not depend on WriteWebMessageFile
// having run. The result of SaveTextLines is passed on, 0 meaning written.
int KeepSentRequest(const QString& schoolNumber, const QString& stamp, const QStringList& lines) {
  if (!PlainName(schoolNumber + stamp)) return -1;
  platform::MakeFolders(platform::MapPath(QStringLiteral("C:\\LX4WEBTMP\\sendBOX")));
  return platform::SaveTextLines(QStringLiteral("C:\\LX4WEBTMP\\sendBOX\\") + schoolNumber + QStringLiteral("msg") + stamp +
                                     QStringLiteral(".txt"),
                                 lines);
}

}  // namespace lx::weblookup
