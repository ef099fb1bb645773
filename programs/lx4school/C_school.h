#pragma once
// The school settings program's project unit: its identity, the school settings table holding the whole
// school settings file while the program runs, the master account of the login user file, the default
// tables of a new installation, and the group service's lists (member schools and regions).
//
// School settings table: row n the code text and the value of code n (0..99), both empty when the code is
// absent. Written back as "<code>,<value>" lines without a trailing comma, in ascending code order, one per
// row whose value is set; a code of 100 or more is read and never written back.
#include <QString>
#include <QStringList>

#include <array>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"
#include "menus/WebBuildList.h"
#include "platform/Http.h"

namespace lx::school {

inline const QString kSchoolCaption = QStringLiteral("LXBASEV4・学校設定");
inline const QString kLxiFolder = QStringLiteral("\\LXBASEGYO\\LXI");
inline const QString kLoginUserPath = QStringLiteral("\\LXBASEGYO\\LXI\\scrt.lxi");
inline const QString kUploadFolder = QStringLiteral("C:\\LX4WEBTMP");

inline const QString kSchoolRequiredText = QStringLiteral("学校設定が必要です！");
inline const QString kSchoolSavedText = QStringLiteral("学校設定ファイルを更新しました。");
inline const QString kSchoolNumberRangeText = QStringLiteral("学校番号の範囲が不正です！");
inline const QString kPasswordMismatchText =
    QStringLiteral("確認入力のパスワードが一致しません！\nパスワードを再度入力して下さい。");
inline const QString kPasswordEmptyText = QStringLiteral("半角英数字６文字以上のパスワードを入力して下さい！");
inline const QString kTanmatuInitialisedText =
    QStringLiteral("この端末の端末設定ファイルを初期化しました。\n設定変更は｛端末設定｝で行って下さい。");
inline const QString kLockRefusedText = QStringLiteral("他の端末により排他抑制されました！");
inline const QString kSaveFailedText = QStringLiteral("学校設定ファイルを書き込めませんでした！");

inline constexpr int kSchoolCodes = 100;

// Program code 2, single instance "lx4school002", window states lxz_school_1 .. lxz_school_3.
const frame::ProgramInfo& SchoolProgramInfo();

struct SchoolTable {
  std::array<QString, kSchoolCodes> code;
  std::array<QString, kSchoolCodes> value;
  void Set(int c, const QString& v) {
    code[static_cast<size_t>(c)] = QString::number(c);
    value[static_cast<size_t>(c)] = v;
  }
  const QString& Value(int c) const { return value[static_cast<size_t>(c)]; }
  void Clear();
};

// The master line of the login user file as the form shows it: the account name; the password is never
// shown back (the file keeps its salted hash).
struct MasterAccount {
  bool found = false;
  QString name;
  QString passwordHash;
};

struct CSchool {
  CSchool();
  CSchool(const CSchool&) = delete;
  CSchool& operator=(const CSchool&) = delete;

  frame::Session session;
  platform::HttpSession web;
  menus::HttpGet get;  // the group service over `web`
  SchoolTable table;
  QStringList loadedLines;  // the lines of school.txt as read (or last saved): a save changes only what differs
  // The program's current web values (codes 11 to 14).
  QString webMode;
  QString webId;
  QString serverAddress;
  QString groupName;
  MasterAccount master;
  QString startFolder;
  bool pending = false;          // a change waits to be saved
  bool tracking = false;         // edits count once the main form was first activated
  bool handOverSystem = false;   // "*システム設定": start lx4sysset at closing
  bool handOverLogin = false;    // "*認証設定": start LX4ninsyou at closing
};

// Half-width commas and blanks of a typed value become full-width, so that no value adds a field.
QString CleanSettingValue(const QString& text);

// Reads school.txt into the (emptied) table and the current web values. 0, or -1 when the file is missing.
int LoadSchoolSettingsTable(CSchool& program);
// The lines of school.txt the table gives.
QStringList SchoolTableLines(const SchoolTable& table);

// The master line that a save writes: level "3", the account name and the salted hash of `password`; an
// empty password keeps the stored hash.
QString MasterLine(const MasterAccount& stored, const QString& name, const QString& password);
// Reads the master account (the first line of level "3" with at least three fields). 0, -1 file missing.
int ReadMasterAccount(MasterAccount& master);

// Writes school.txt from the table (creating \LXBASEGYO\LXI): under the lock "school" (lock mode above 0)
// the file is read again and only the codes the program changed are rewritten. Unless `schoolOnly`, puts the
// master line into the login user file through its one writer (menus::RewriteScrtFile, lock "ninsyouuser").
// An empty table leaves school.txt as it is. 0 written, -3 a lock not obtained, -1 a file could not be written.
int SaveSchoolSettings(CSchool& program, bool schoolOnly, const QString& masterLine = QString());

// The default tables of a new installation.
enum class DefaultTable { Siryou, Syubetu, Haibun, Hansize };
QString DefaultTableFile(DefaultTable which);
QStringList DefaultTableLines(DefaultTable which);
// Writes one default table into a missing file under its lock (lock mode above 1). 0 when the file exists
// afterwards, 1 when it existed already (left as it is), -3 lock not obtained, -1 not written.
int WriteDefaultTableFile(CSchool& program, DefaultTable which);

// This program's default terminal settings.
QStringList SchoolTanmatuDefaultSet();
// The terminal number from C:\LX4LENV\ltanmatu.txt; a missing file gets this program's default set and
// `message` the text to show. 0.
int ReadTanmatuNumberOrDefaults(CSchool& program, QString& message);

// Left-pads a non-empty text with "0" to `width`.
QString PadSchoolNumber(const QString& text, int width = 3);
// A typed school number leaving its field: empty stays empty (true); 1..999 becomes three digits (true);
// anything else is refused (false, the text stays).
bool NormaliseSchoolNumber(const QString& text, QString& out);

// --- The school group and its regions -------------------------------------------------------------------

// A line counts as a member school with 4 or 5 comma-text fields, as a region entry with 2 or 3.
bool IsGroupLine(const QString& line);
bool IsRegionLine(const QString& line);
// The member-school line: number, name and the whole region entry.
QString GroupLine(const QString& number, const QString& name, const QString& regionEntry);

// The local files of group `group`: \LXBASEGYO\LXI\<group>.txt and <group>_TIIKI.txt. Empty when the group
// name cannot be a file name.
QString GroupFilePath(const QString& group);
QString RegionFilePath(const QString& group);

// The group service (base address = code 13).
QString GroupServiceAddress(const QString& base, const QString& relative);
// A fresh GET of the service. 0 with the answer's lines (decoded from CP932 as a whole), negative when no
// answer came (no connection, a time-out, an error status).
int FetchFreshWebText(const menus::HttpGet& get, const QString& address, QStringList& lines);

// The downloads: the lists are replaced only when an answer came.
//   DownloadRegionList: -9 no group name, -3 nothing came, -1 an answer without lines, -2 no region line,
//   0 regions replaced.  DownloadGroupList: -3 nothing came, -1 no member school, 0 schools replaced.
int DownloadRegionList(const CSchool& program, const QString& group, QStringList& regions);
int DownloadGroupList(const CSchool& program, const QString& group, QStringList& schools);

// Local files: loads replace the list (0) or leave it (-1 missing); saves: 0 written, -1 not written, -3
// lock not obtained (the group file under the lock named after the group, lock mode above 1).
int LoadLocalGroupFile(const QString& group, QStringList& schools);
int SaveLocalGroupFile(CSchool& program, const QString& group, const QStringList& schools);
int LoadLocalRegionFile(const QString& group, QStringList& regions);
int SaveLocalRegionFile(const QString& group, const QStringList& regions);
// The region table of the code table editor, \LXBASEGYO\LXI\TIIKI.txt. 0, -1 missing.
int LoadRegionTable(QStringList& regions);

// Writes C:\LX4WEBTMP\<group>.txt and opens the upload page. -1 no group name, -2 nothing written, 0.
int PrepareGroupUpload(const CSchool& program, const QString& group, const QStringList& schools);

// The message test of the web settings: the listing of folder 1000, then the test file in it.
inline const QString kMessageTestFile = QStringLiteral("000msg3591363.txt");
int FetchMessageFolder(const CSchool& program, const QString& url, QStringList& lines);
int FetchMessageFile(const CSchool& program, const QString& url, const QString& folder, const QString& file,
                     QStringList& lines);

}  // namespace lx::school
