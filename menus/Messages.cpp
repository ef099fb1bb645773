#include "menus/Messages.h"

#include <QFileInfo>

#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/UrlText.h"

namespace lx::menus {
namespace {

// Pads to at least two digits and never cuts, so callers must reduce a year to its last two digits
// first.
QString Two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// Characters of a message file name as the service makes them.
bool IsNameChar(QChar c) {
  return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
         (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('.') || c == QLatin1Char('_') ||
         c == QLatin1Char('-');
}

QString Enc(const QString& v) { return platform::EncodeAddressValue(v); }

}  // namespace

// 15 March 2024, 14:05 gives "24", then (3 - 1) * 31 + 15 = 77 as "077", then 14 * 60 + 5 = 845 as
// "0845": "240770845". Counting 31 days for every month leaves gaps in the day numbers but lets
// MessageDateText undo them without a calendar.
QString MakeMessageTimeStamp(const QDateTime& when) {
  const QDate d = when.date();
  const QTime t = when.time();
  return Two(d.year() % 100) + QStringLiteral("%1").arg((d.month() - 1) * 31 + d.day(), 3, 10, QLatin1Char('0')) +
         QStringLiteral("%1").arg(t.hour() * 60 + t.minute(), 4, 10, QLatin1Char('0'));
}

// Reverses MakeMessageTimeStamp by division: 240770845 gives year 24, day number 77 and minute
// 845, which become "24/03/15/14:05".
QString MessageDateText(const QString& stamp) {
  const qint64 t = platform::FieldInt(stamp);
  if (t < 100000) return QStringLiteral("00/00/00/00:00");
  // The last real stamp of a year 99 is 993721439 (day number 12 * 31 = 372, minute 1439), so it
  // still lies below this limit.
  if (t >= 993730001) return QStringLiteral("99/00/00/00:00");
  const qint64 year = t / 10000000, d = (t % 10000000) / 10000, minutes = t % 10000;
  // Day numbers count from 1, so 1 is taken off before dividing; without that, 31 January (31)
  // would come out as 1 February.
  return Two(static_cast<int>(year)) + QLatin1Char('/') + Two(static_cast<int>((d - 1) / 31 + 1)) + QLatin1Char('/') +
         Two(static_cast<int>((d - 1) % 31 + 1)) + QLatin1Char('/') + Two(static_cast<int>(minutes / 60)) +
         QLatin1Char(':') + Two(static_cast<int>(minutes % 60));
}

QString SixDigits(const QString& number) {
  const QString t = number.trimmed();
  // Six characters at most also keep toInt below from overflowing.
  if (t.isEmpty() || t.size() > 6) return QString();
  // Only the ASCII digits pass; a sign, an inner blank or a full-width digit makes the result
  // empty.
  for (QChar c : t)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return QString();
  return QStringLiteral("%1").arg(t.toInt(), 6, 10, QLatin1Char('0'));
}

QString LookUpSenderName(const QStringList& schoolList, int sender) {
  for (const QString& line : schoolList) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() > 1 && platform::FieldInt(f[0]) == sender) return f[1];
  }
  return QStringLiteral("-1");
}

bool IsSafeMessageName(const QString& name) {
  // A single dot is an allowed character, so ".." needs its own test.
  if (name.isEmpty() || name.contains(QLatin1String("..")) || !platform::IsSafeName(name)) return false;
  for (QChar c : name)
    if (!IsNameChar(c)) return false;
  return true;
}

QStringList ParseMessageListing(const QString& listing, bool allUsers, const QStringList& schoolList) {
  QStringList entries;
  for (const QString& line : platform::SplitLines(listing)) {
    // Two tests on this position work together: the second one, on the start of the name, needs
    // six characters before "msg" for the sender number.
    const int msg = line.indexOf(QLatin1String("msg"));
    if (!line.contains(QLatin1String("txt")) || msg < 3) continue;
    const int from = msg - 6;
    if (from < 0) continue;
    // At most 25 characters, ending with the first ".txt" (what follows it on an HTML line is no part of it).
    QString name = line.mid(from, 25);
    // For "000123msg240770845Q.txt</a>" the cut leaves the 23 characters up to ".txt", and the
    // HTML after them would otherwise fail the name test.
    const int txt = name.indexOf(QLatin1String(".txt"));
    if (txt >= 0) name.truncate(txt + 4);
    // Names that pass hold no comma, so the file name cannot split the comma-text entry built
    // below.
    if (!IsSafeMessageName(name)) continue;
    const QString sender = name.left(6);
    QString kind, stamp;
    // The order of the tests matters: ".txt" is also part of "Q.txt" and "A.txt", so the plain
    // message must come last. The stamp starts at 9, after six digits and "msg"; with "Q.txt" at
    // 18 it is nine characters long.
    if (name.contains(QLatin1String("Q.txt"))) {
      kind = QStringLiteral("借受照会");
      stamp = name.mid(9, name.indexOf(QLatin1String("Q.txt")) - 9);
    } else if (name.contains(QLatin1String("A.txt"))) {
      kind = QStringLiteral("貸与回答");
      stamp = name.mid(9, name.indexOf(QLatin1String("A.txt")) - 9);
    } else if (name.contains(QLatin1String(".txt"))) {
      kind = QStringLiteral("通常連絡");
      stamp = name.mid(9, name.indexOf(QLatin1String(".txt")) - 9);
    } else {
      continue;
    }
    // Replaces the kind only after the stamp has been cut out, because where the stamp ends
    // depends on the letter before ".txt".
    if (allUsers) kind = QStringLiteral("全体連絡");
    const int n = static_cast<int>(platform::FieldInt(sender));
    // Number 0 is the maker and is not looked up in the school list.
    QString senderName = n == 0 ? QStringLiteral("ＱＶＮから") : LookUpSenderName(schoolList, n);
    if (senderName == QLatin1String("-1")) senderName = QStringLiteral("???");
    entries.append(MessageDateText(stamp) + QLatin1Char(',') + senderName + QLatin1Char(',') + sender + QLatin1Char(',') +
                   kind + QLatin1Char(',') + name);
  }
  return entries;
}

QString ListingAddress(const QString& base, const QString& folder) {
  return base + QStringLiteral("getmsgdir.php?fdr=") + Enc(folder);
}
// Folder and name are encoded separately, so that the slash between them stays a separator.
QString MessageAddress(const QString& base, const QString& folder, const QString& name) {
  return base + QStringLiteral("msg/") + Enc(folder) + QLatin1Char('/') + Enc(name);
}
QString UploadAddress(const QString& base, const QString& recipient, const QString& sender, const QString& stamp) {
  return base + QStringLiteral("upldmessagefile.php?ruser=") + Enc(recipient) + QStringLiteral("&suser=") + Enc(sender) +
         QStringLiteral("&dtm=") + Enc(stamp);
}
QString DeleteAddress(const QString& base, const QString& folder, const QString& name) {
  return base + QStringLiteral("delmsg.php?fdr=") + Enc(folder) + QStringLiteral("&msgnm=") + Enc(name);
}
QString SchoolListAddress(const QString& base, const QString& group) {
  return base + QStringLiteral("user/") + Enc(group) + QStringLiteral(".txt");
}

// The text is emptied first and filled only for a status from 200 to 299. A status of 404 comes
// back as 404, a negative code of the getter unchanged, and -1 also stands for a missing getter or
// an empty address.
int FetchMessageServiceText(const HttpGet& get, const QString& address, QString& text) {
  text.clear();
  if (!get || address.isEmpty()) return -1;
  QByteArray body;
  const int status = get(address, body);
  if (status < 0) return status;
  if (status < 200 || status > 299) return status;
  text = platform::FromCp932(body);
  return 0;
}

QString MessageFetchFailureText(int result) {
  if (result == -2)
    return QStringLiteral("メッセージサーバーから応答がありません（タイムアウト）。\nしばらくしてから、もう一度実行して下さい。");
  return QStringLiteral("メッセージサーバーに接続できませんでした！（") + QString::number(result) + QStringLiteral("）");
}

// A list that already has lines is kept and counts as success, so the file is read only while the
// list is empty. To read another group, the caller must clear the list first.
int LoadLocalGroupFile(const QString& group, QStringList& schoolList) {
  if (!schoolList.isEmpty()) return 0;
  if (!platform::IsSafeName(group + QStringLiteral(".txt"))) return -1;
  QStringList lines;
  if (platform::LoadTextLines(QStringLiteral("\\LXBASEGYO\\LXI\\") + group + QStringLiteral(".txt"), lines) != 0) return -1;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    // Whole lines are kept, not their fields, because LookUpSenderName splits them again.
    if (f.size() > 4 && f[0] != QLatin1String("0")) schoolList.append(line);
  }
  return 0;
}

int SaveMessageFile(const QString& suitePath, const QStringList& lines) {
  const QString native = platform::MapPath(suitePath);
  platform::MakeFolders(QFileInfo(native).path());
  platform::SaveTextLines(suitePath, lines);
  return QFileInfo::exists(platform::MapPath(suitePath)) ? 0 : -1;
}

QStringList ReplyLines(const QStringList& message, bool inquiry, const QString& ownName, const QString& senderName) {
  QStringList out;
  for (const QString& l : message) out.append(QStringLiteral(" > ") + l);
  // The heading takes the place of the first quoted line, so the number of lines stays the same;
  // an empty message gets no heading.
  if (inquiry && !out.isEmpty()) out[0] = ownName + QStringLiteral("から") + senderName + QStringLiteral("への返信です。");
  return out;
}

QString TextAfterLabel(const QStringList& message, const QString& label) {
  for (const QString& line : message) {
    const int at = line.indexOf(label);
    if (at < 0) continue;
    QString v = line.mid(at + label.size(), 20);
    // The cut at 20 counts UTF-16 units and can fall inside a surrogate pair; a leading half left
    // at the end is dropped.
    if (!v.isEmpty() && v.back().isHighSurrogate()) v.chop(1);
    return v;
  }
  return QString();
}

bool LoadMessageOptions() {
  QStringList lines;
  if (platform::LoadTextLines(kMessageOptionsPath, lines) != 0) return false;
  QString row0;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    // The code must be written exactly "0" apart from blanks around it, so "00" does not count.
    // When several lines match, the last one decides.
    if (f.size() == 2 && platform::FieldInt(f[0]) == 0 && f[0].trimmed() == QLatin1String("0")) row0 = f[1];
  }
  return row0 == QLatin1String("1");
}

// Writes the whole file anew with its single line, so nothing else can be kept in it.
int SaveMessageOptions(bool on) {
  platform::MakeFolders(platform::MapPath(QStringLiteral("C:\\LX4LENV")));
  return platform::SaveTextLines(kMessageOptionsPath, {on ? QStringLiteral("0,1") : QStringLiteral("0,0")}) == 0 ? 0 : -1;
}

}  // namespace lx::menus
