/*
 * Holds the data side of the school settings program: loading and saving the school settings
 * table, the master account line, the default tables and the group service's lists.
 * LoadSchoolSettingsTable fills the table and keeps a snapshot of its lines; SaveSchoolSettings
 * later compares the two, so a load has to come before edits and a save. Downloads filter the
 * answer's lines by field count and replace the caller's list only on success. Most functions
 * report through small negative codes, with -3 for a refused lock in the saving functions and for
 * a failed fetch in the list downloads.
 */
#include "C_school.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "frame/HaitaLock.h"
#include "frame/SchoolSettings.h"
#include "frame/SettingsRewrite.h"
#include "frame/TanmatuSettings.h"
#include "menus/Login.h"
#include "menus/MakerPages.h"
#include "menus/MakerWebGet.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/ShellOpen.h"
#include "store/users/PasswordHash.h"

extern const char kLxBuildText[];

namespace lx::school {

const frame::ProgramInfo& SchoolProgramInfo() {
  // Built once, on the first call; later calls return the same object, so the reference stays
  // valid for the whole run.
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = 2;
    i.fileName = QStringLiteral("lx4school");
    i.caption = kSchoolCaption;
    i.mutexName = QStringLiteral("lx4school002");
    i.buildText = kLxBuildText;
    i.windowStateNames = QStringList{QStringLiteral("lxz_school_1"), QStringLiteral("lxz_school_2"),
                                     QStringLiteral("lxz_school_3")};
    // The program reads the terminal settings (writing its own default set) and the school settings itself.
    i.tanmatuReader = frame::TanmatuReader::None;
    i.readsSchoolSettings = false;
    // The start line comes last of the start steps (the program writes it); the close writes no line.
    i.startEvent = 7;
    i.logsStartLine = false;
    i.logsEndLine = false;
    i.updateAtStartEvent = 888;
    i.updateFromMenuEvent = 888;
    menus::SetMakerAddresses(i);
    return i;
  }();
  return info;
}

void SchoolTable::Clear() {
  for (QString& c : code) c.clear();
  for (QString& v : value) v.clear();
}

// `web` is declared before `get` and therefore already constructed when it is handed over here;
// swapping the two members would break that. `startFolder` keeps the working folder as it was at
// construction, whatever changes it later.
CSchool::CSchool() : get(menus::MakerWebGet(web)), startFolder(QDir::currentPath()) {}

QString CleanSettingValue(const QString& text) {
  QString out = text.trimmed();
  out.replace(QLatin1Char(','), QChar(0xFF0C));
  out.replace(QLatin1Char(' '), QChar(0x3000));
  out.remove(QLatin1Char('"'));
  return out;
}

namespace {

// The code of a line: a decimal number 0..99, else -1.
int SchoolCode(const QString& field) {
  // Two characters at most keeps the result inside the table's 100 rows: "07" gives 7, while
  // "100", "-1" and an empty field give -1. Signs and blanks fail the digit check, so toInt cannot
  // fail afterwards.
  if (field.isEmpty() || field.size() > 2) return -1;
  for (QChar c : field)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
  return field.toInt();
}

QString Encoded(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

// Success needs both a save that reports 0 and a file that is really there afterwards.
int WriteLines(const QString& suitePath, const QStringList& lines) {
  if (platform::SaveTextLines(suitePath, lines) != 0) return -1;
  return QFileInfo::exists(platform::MapPath(suitePath)) ? 0 : -1;
}

}  // namespace

// When the file cannot be read, the table and the snapshot are left empty, but the four web values
// keep what they held before.
int LoadSchoolSettingsTable(CSchool& program) {
  program.table.Clear();
  program.loadedLines.clear();
  QStringList lines;
  if (platform::LoadTextLines(frame::kSchoolSettingsPath, lines) != 0) return -1;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2) continue;
    const int c = SchoolCode(f[0]);
    if (c < 0) continue;  // a code the table has no row for is not kept
    // The code is kept as written, so a line "07,x" sits in row 7 and goes back as "07,x". A later
    // line with the same code replaces the earlier one.
    program.table.code[static_cast<size_t>(c)] = f[0];
    program.table.value[static_cast<size_t>(c)] = f[1];
  }
  // The snapshot is made from the table, not from the raw lines, so that a save compares two lists
  // built in the same way. Lines the table did not take appear in neither and do not look like
  // changes.
  program.loadedLines = SchoolTableLines(program.table);
  program.webMode = program.table.Value(11);
  program.webId = program.table.Value(12);
  program.serverAddress = program.table.Value(13);
  program.groupName = program.table.Value(14);
  return 0;
}

QStringList SchoolTableLines(const SchoolTable& table) {
  QStringList lines;
  for (int c = 0; c < kSchoolCodes; ++c) {
    const QString& v = table.Value(c);
    if (v.isEmpty()) continue;
    const QString& code = table.code[static_cast<size_t>(c)];
    // A row that has a value but no code text falls back to its row number.
    lines << (code.isEmpty() ? QString::number(c) : code) + QLatin1Char(',') + v;
  }
  return lines;
}

// With a new password the hash is replaced, otherwise the stored one is carried over. An empty
// result means that hashing failed, and SaveSchoolSettings answers an empty master line with -1.
QString MasterLine(const MasterAccount& stored, const QString& name, const QString& password) {
  QString hash = stored.passwordHash;
  if (!password.isEmpty()) {
    hash = store::users::HashPassword(password);
    if (hash.isEmpty()) return QString();  // no salt: nothing is stored
  }
  return QStringLiteral("3,") + CleanSettingValue(name) + QLatin1Char(',') + hash;
}

namespace {
// The level is compared as text, so "03" does not match. The check for three fields is what lets
// callers read f[1] and f[2] directly.
bool IsMasterLine(const QString& line) {
  const QStringList f = platform::SplitCommaText(line);
  return f.size() >= 3 && f[0] == QLatin1String("3");
}
}  // namespace

// The account is reset first, so `found` is false after a failed read. A result of 0 with `found`
// still false means that the file was read but has no master line.
int ReadMasterAccount(MasterAccount& master) {
  master = MasterAccount{};
  QStringList lines;
  if (platform::LoadTextLines(kLoginUserPath, lines) != 0) return -1;
  for (const QString& line : lines) {
    if (!IsMasterLine(line)) continue;
    const QStringList f = platform::SplitCommaText(line);
    master = MasterAccount{true, f[1], f[2]};
    break;
  }
  return 0;
}

int SaveSchoolSettings(CSchool& program, bool schoolOnly, const QString& masterLine) {
  platform::MakeFolders(platform::MapPath(kLxiFolder));
  const QStringList lines = SchoolTableLines(program.table);
  if (!lines.isEmpty()) {
    // Only the codes this program changed: the file is read again under its lock.
    const int rc = frame::RewriteChangedLines(program.session, frame::kSchoolSettingsPath,
                                              QString::fromLatin1(frame::kSchoolSettingsLock), frame::kLockSettings,
                                              program.loadedLines, lines);
    if (rc == -999) return -3;
    if (rc != 0 || !QFileInfo::exists(platform::MapPath(frame::kSchoolSettingsPath))) return -1;
    // Moved forward only after a successful write: a failed save keeps the old snapshot, so the
    // next try still sees the same changes.
    program.loadedLines = lines;
  }
  if (schoolOnly) return 0;
  // The school settings are already written at this point; an empty master line leaves only the
  // login user file untouched.
  if (masterLine.isEmpty()) return -1;
  // The login user file has one writer (menus::RewriteScrtFile) and one lock; a file that is there but cannot
  // be read is never replaced by a file of one line.
  const int rc = menus::RewriteScrtFile(program.session, [&masterLine](QStringList& users) {
    bool replaced = false;
    for (QString& u : users) {
      if (IsMasterLine(u)) {
        u = masterLine;
        replaced = true;
        break;
      }
    }
    if (!replaced) users.prepend(masterLine);
    return 0;
  });
  if (rc == -999) return -3;
  if (rc != 0) return -1;
  const QStringList f = platform::SplitCommaText(masterLine);
  // Taken from the line just written, so the account in memory has the cleaned name and the hash
  // that the file has. `pending` is cleared only here; a save with `schoolOnly` returns earlier
  // and leaves it set.
  program.master = MasterAccount{true, platform::FieldAt(f, 1), platform::FieldAt(f, 2)};
  program.pending = false;
  return 0;
}

QString DefaultTableFile(DefaultTable which) {
  switch (which) {
    case DefaultTable::Siryou: return QStringLiteral("SIRYOU.csv");
    case DefaultTable::Syubetu: return QStringLiteral("SYUBETU.csv");
    case DefaultTable::Haibun: return QStringLiteral("HAIBUN.csv");
    case DefaultTable::Hansize: return QStringLiteral("HANSIZE.csv");
  }
  return QString();
}

QStringList DefaultTableLines(DefaultTable which) {
  switch (which) {
    case DefaultTable::Siryou:
      return {QStringLiteral("1,図書"), QStringLiteral("2,AV資料"), QStringLiteral("3,雑誌"), QStringLiteral("4,その他")};
    case DefaultTable::Syubetu: return {QStringLiteral("1,購入")};
    case DefaultTable::Haibun: return {"5", "6", "15", "10", "15", "5", "5", "7", "5", "28"};
    case DefaultTable::Hansize:
      return {QStringLiteral("0,不明"),     QStringLiteral("1,小型"),     QStringLiteral("2,文庫"),
              QStringLiteral("3,新書"),     QStringLiteral("4,22cm以下"), QStringLiteral("5,25cm以下"),
              QStringLiteral("6,大型"),     QStringLiteral("7,変形本")};
  }
  return {};
}

int WriteDefaultTableFile(CSchool& program, DefaultTable which) {
  const QString path = frame::CodeTablePath(DefaultTableFile(which));
  // An existing table is the usual case and is answered without taking the lock.
  if (QFileInfo::exists(platform::MapPath(path))) return 1;
  // The lock is named after the file without its extension in lower case: "SIRYOU.csv" gives
  // "siryou".
  const QString lock = DefaultTableFile(which).section(QLatin1Char('.'), 0, 0).toLower();
  frame::ScopedHaitaLock held(program.session, lock, frame::kLockAutomatic);
  if (!held.held()) return -3;
  // Another terminal may have written it while the lock was waited for.
  if (QFileInfo::exists(platform::MapPath(path))) return 1;
  platform::MakeFolders(platform::MapPath(kLxiFolder));
  return WriteLines(path, DefaultTableLines(which));
}

QStringList SchoolTanmatuDefaultSet() {
  return {"0,0",  "1,101",  "2,102",  "3,103",      "4,605",      "5,201",
          "6,202", "7,204", "8,302",  "9,401",      "10,6",       "11,501",
          "12,301", "19,0", "20,0",   "21,0",       "22,0,0",     "23,0,0,0,0",
          "24,0,0,0,0,0,0,0,", "25,0,0,0,0,0,0,0,", "31,1", "32,1", "33,1", "34,1", "35,1", "36,0", "37,1,1,1"};
}

// The result is 0 in every case; what happened shows only in `message`. It is not touched when the
// file was read normally, so the caller should pass it in empty.
int ReadTanmatuNumberOrDefaults(CSchool& program, QString& message) {
  QStringList lines;
  const frame::TanmatuFile got = frame::LoadTanmatuLines(lines, SchoolTanmatuDefaultSet());
  program.session.terminalNumber = frame::TanmatuTerminalNumber(lines);
  if (got == frame::TanmatuFile::Created) message = kTanmatuInitialisedText;
  if (got == frame::TanmatuFile::Unreadable) message = frame::kTanmatuUnreadableText;
  return 0;
}

// "7" becomes "007" at width 3; a text that already has the width or more, such as "1234", comes
// back unchanged.
QString PadSchoolNumber(const QString& text, int width) {
  if (text.isEmpty() || text.size() >= width) return text;
  return QString(width - text.size(), QLatin1Char('0')) + text;
}

bool NormaliseSchoolNumber(const QString& text, QString& out) {
  out = text;
  if (text.isEmpty()) return true;
  bool ok = false;
  const int n = text.trimmed().toInt(&ok);
  if (!ok || n < 1 || n > 999) return false;
  // Adding 1000 and dropping the first digit keeps the leading zeros: 7 gives 1007 and then "007",
  // 999 gives 1999 and then "999". The range check above guarantees four digits.
  out = QString::number(n + 1000).mid(1);
  return true;
}

// The counts follow from GroupLine: number and name plus a region entry of 2 or 3 fields make 4 or
// 5.
bool IsGroupLine(const QString& line) {
  const qsizetype n = platform::SplitCommaText(line).size();
  return n == 4 || n == 5;
}

bool IsRegionLine(const QString& line) {
  const qsizetype n = platform::SplitCommaText(line).size();
  return n == 2 || n == 3;
}

// Only the name is cleaned. The region entry goes in as it is, because its commas separate fields
// of the finished line.
QString GroupLine(const QString& number, const QString& name, const QString& regionEntry) {
  return number + QLatin1Char(',') + CleanSettingValue(name) + QLatin1Char(',') + regionEntry;
}

// The check covers the complete file name, since the group is typed text that becomes part of a
// path. The load and save functions turn the empty result into -1.
QString GroupFilePath(const QString& group) {
  if (group.isEmpty() || !platform::IsSafeName(group + QStringLiteral(".txt"))) return QString();
  return platform::JoinPath(kLxiFolder, group + QStringLiteral(".txt"));
}

QString RegionFilePath(const QString& group) {
  if (group.isEmpty() || !platform::IsSafeName(group + QStringLiteral("_TIIKI.txt"))) return QString();
  return platform::JoinPath(kLxiFolder, group + QStringLiteral("_TIIKI.txt"));
}

// No separator is added, so the base address has to end with its own slash.
QString GroupServiceAddress(const QString& base, const QString& relative) { return base + relative; }

// The list is emptied before anything else, so a failed fetch leaves it empty. Negative statuses
// pass through as they are, and an answer outside 200..299 becomes -7.
int FetchFreshWebText(const menus::HttpGet& get, const QString& address, QStringList& lines) {
  lines.clear();
  if (!get) return platform::kHttpNoConnection;
  QByteArray body;
  const int status = get(address, body);
  if (status < 0) return status;
  if (status < 200 || status > 299) return -7;
  body.replace('\0', QByteArray());
  lines = platform::SplitLines(platform::DecodeWithBom(body, platform::Encoding::Cp932));
  return 0;
}

int DownloadRegionList(const CSchool& program, const QString& group, QStringList& regions) {
  if (group.isEmpty()) return -9;
  QStringList lines;
  const QString address =
      GroupServiceAddress(program.serverAddress, QStringLiteral("user/") + Encoded(group) + QStringLiteral("_TIIKI.txt"));
  if (FetchFreshWebText(program.get, address, lines) != 0) return -3;
  // An answer without lines (-1) is kept apart from one whose lines are no region entries (-2). In
  // both cases the caller's list stays as it was.
  if (lines.isEmpty()) return -1;
  QStringList found;
  for (const QString& l : lines)
    if (IsRegionLine(l)) found << l;
  if (found.isEmpty()) return -2;
  regions = found;
  return 0;
}

int DownloadGroupList(const CSchool& program, const QString& group, QStringList& schools) {
  QStringList lines;
  const QString address =
      GroupServiceAddress(program.serverAddress, QStringLiteral("user/") + Encoded(group) + QStringLiteral(".txt"));
  if (FetchFreshWebText(program.get, address, lines) != 0) return -3;
  QStringList found;
  for (const QString& l : lines)
    if (IsGroupLine(l)) found << l;
  // An answer without lines and one without a single member line both end here with -1.
  if (found.isEmpty()) return -1;
  schools = found;
  return 0;
}

namespace {
int LoadListFile(const QString& path, QStringList& list) {
  if (path.isEmpty()) return -1;
  QStringList lines;
  if (platform::LoadTextLines(path, lines) != 0) return -1;
  // Cleared only after the read has succeeded. Empty lines are dropped, but the field counts are
  // not checked here as they are for downloads.
  list.clear();
  for (const QString& l : lines)
    if (!l.isEmpty()) list << l;
  return 0;
}
}  // namespace

int LoadLocalGroupFile(const QString& group, QStringList& schools) { return LoadListFile(GroupFilePath(group), schools); }

int SaveLocalGroupFile(CSchool& program, const QString& group, const QStringList& schools) {
  const QString path = GroupFilePath(group);
  if (path.isEmpty()) return -1;
  // The lock is held until the function returns, so it covers the whole write.
  frame::ScopedHaitaLock lock(program.session, group, frame::kLockAutomatic);
  if (!lock.held()) return -3;
  return WriteLines(path, schools);
}

int LoadLocalRegionFile(const QString& group, QStringList& regions) {
  return LoadListFile(RegionFilePath(group), regions);
}

int SaveLocalRegionFile(const QString& group, const QStringList& regions) {
  const QString path = RegionFilePath(group);
  if (path.isEmpty()) return -1;
  return WriteLines(path, regions);
}

int LoadRegionTable(QStringList& regions) {
  return LoadListFile(frame::CodeTablePath(QStringLiteral("TIIKI.txt")), regions);
}

int PrepareGroupUpload(const CSchool& program, const QString& group, const QStringList& schools) {
  if (group.isEmpty()) return -1;
  if (!platform::IsSafeName(group + QStringLiteral(".txt"))) return -2;
  platform::MakeFolders(platform::MapPath(kUploadFolder));
  const QString path = platform::JoinPath(kUploadFolder, group + QStringLiteral(".txt"));
  // The file must be there before the page opens, since it is what the user uploads from that
  // page. An unsuitable group name and a failed write both give -2.
  if (WriteLines(path, schools) != 0) return -2;
  platform::OpenAddress(GroupServiceAddress(program.serverAddress, QStringLiteral("uplduserfile.php?gpname=") + Encoded(group)));
  return 0;
}

int FetchMessageFolder(const CSchool& program, const QString& url, QStringList& lines) {
  // The fetch status is not passed on: after a failed request the caller gets 0 with an empty
  // list.
  FetchFreshWebText(program.get, url + QStringLiteral("getmsgdir.php?fdr=1000"), lines);
  return 0;
}

int FetchMessageFile(const CSchool& program, const QString& url, const QString& folder, const QString& file,
                     QStringList& lines) {
  platform::MakeFolders(platform::MapPath(kUploadFolder));
  FetchFreshWebText(program.get, url + QStringLiteral("msg/") + Encoded(folder) + QLatin1Char('/') + Encoded(file), lines);
  // Judged by the lines alone, so an empty file on the server counts as -1 just like a failed
  // request.
  return lines.isEmpty() ? -1 : 0;
}

}  // namespace lx::school
