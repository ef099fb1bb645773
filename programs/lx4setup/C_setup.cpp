/*
 * Carries out the installer's work on disk: it tests which folders and files exist, creates the
 * suite folders, copies shipped files, writes first settings and decides how the run ends. Paths
 * are kept in suite form and go through platform::MapPath before Qt looks at them. The folder step
 * has to come first, because the log, the file transfer and the terminal settings refuse to write
 * into a folder that is missing. Panel values travel in SchoolValues, filled from an existing
 * school file or a setup-information file and then turned into settings lines. Results come back
 * as codes, enums or booleans, and Finish turns the final state into the closing message and log
 * entry.
 */
#include "C_setup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "frame/HaitaLock.h"
#include "frame/SchoolSettings.h"
#include "frame/SettingsRewrite.h"
#include "frame/SystemSettings.h"
#include "frame/TanmatuSettings.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/SystemInfo.h"

namespace lx::setup {

namespace {

bool IsFolder(const QString& suitePath) { return QFileInfo(platform::MapPath(suitePath)).isDir(); }
bool IsFile(const QString& suitePath) { return QFileInfo(platform::MapPath(suitePath)).isFile(); }

// Length is measured in CP932 bytes but cut by whole characters, so a two-byte character is never
// split. Thirty two-byte kanji (60 bytes) shrink to 24 characters, 48 bytes, since 25 would still
// be 50.
QString CutName(const QString& name) {
  if (name.isEmpty()) return QStringLiteral("----");
  QString n = name;
  while (platform::Cp932Length(n) > 49) n.chop(1);
  return n;
}

}  // namespace

SetupLog SetupLog::Start() {
  SetupLog log;
  // The date is fixed here and names the log file, while Append reads the clock for each line. A
  // run that passes midnight therefore stays in one file.
  log.date = platform::Today().toString(QStringLiteral("yyyyMMdd"));
  log.computer = CutName(platform::ComputerName());
  log.user = CutName(platform::UserName());
  return log;
}

QString SetupLog::Path() const { return QStringLiteral("\\LXBASEGYO\\LXLGS\\SETUP_") + date + QStringLiteral(".log"); }

// The five parts are joined without quoting, so they must hold no ASCII comma if a reader is to
// find the columns in place.
QByteArray SetupLog::Line(const QString& time, const QString& event, const QString& detail) const {
  return platform::ToCp932(QStringList{time, event, detail, computer, user}.join(QLatin1Char(',')) +
                           QStringLiteral("\r\n"));
}

bool SetupLog::Append(const QString& event, const QString& detail) const {
  const QString native = platform::MapPath(Path());
  // The log folder is not created here. It is an entry of FolderTable, so events on a fresh drive
  // return false until that folder has been made.
  if (!QFileInfo(QFileInfo(native).path()).isDir()) return false;
  return platform::AppendToFile(native, Line(platform::Now().toString(QStringLiteral("HH:mm:ss")), event, detail));
}

// The negative results equal kCloseNoLx4 and kCloseNoBin, so they can be given to Finish as a
// close code.
int CheckSystemFolders() {
  if (!IsFolder(QStringLiteral("\\LX4"))) return -1;
  if (!IsFolder(QStringLiteral("\\LX4\\Bin"))) return -2;
  return 0;
}
bool HasCollectionFolder() { return IsFolder(QStringLiteral("\\LXBASEDAT\\ZBDATA")); }
bool HasSchoolFile() { return IsFile(frame::kSchoolSettingsPath); }
bool HasFirstBasicFile() { return IsFile(QStringLiteral("\\LXBASEDAT\\ZBDATA\\BSYOSI0")); }

// The order matters because MakeOneFolder normally makes a single level: KASIDASI has to precede
// KASIDASI\SOUGO.
QStringList FolderTable() {
  return {QStringLiteral("\\LXBASEDAT"),          QStringLiteral("\\LXBASEDAT\\ZENTORY"),
          QStringLiteral("\\LXBASEDAT\\SENTORY"), QStringLiteral("\\LXBASEDAT\\ZBDATA"),
          QStringLiteral("\\LXBASEDAT\\ZLDATA"),  QStringLiteral("\\LXBASEDAT\\ZTOUKEI"),
          QStringLiteral("\\LXBASEDAT\\Hat"),     QStringLiteral("\\LXBASEDAT\\廃棄"),
          QStringLiteral("\\LXBASEDAT\\hukuhon"), QStringLiteral("\\LXBASEGYO"),
          QStringLiteral("\\LXBASEGYO\\LXI"),     QStringLiteral("\\LXBASEGYO\\CAL"),
          QStringLiteral("\\LXBASEGYO\\KASIDASI"), QStringLiteral("\\LXBASEGYO\\KASIDASI\\SOUGO"),
          QStringLiteral("\\LXBASEGYO\\KASITOUKEI"), QStringLiteral("\\LXBASEGYO\\YOYAKU"),
          QStringLiteral("\\LXBASEGYO\\SOUGO"),   QStringLiteral("\\LXBASEGYO\\KAIKEI"),
          QStringLiteral("\\LXBASEGYO\\Dialy"),   QStringLiteral("\\LXBASEGYO\\LXLGS"),
          QStringLiteral("\\LXBASEGYO\\HAITA"),   QStringLiteral("\\LXBASEGYO\\KIDOU"),
          QStringLiteral("\\LXBASEMYPG"),         QStringLiteral("\\LXBASEIDX"),
          QStringLiteral("\\LXBASEZSX"),          QStringLiteral("C:\\LX4LENV"),
          QStringLiteral("C:\\LX4TMP"),           QStringLiteral("C:\\LX4FPTMP"),
          QStringLiteral("C:\\LX4webtmp"),        QStringLiteral("C:\\LX4webkanri")};
}

void MakeOneFolder(const QString& suitePath) {
  const QString native = platform::MapPath(suitePath);
  if (QFileInfo(native).isDir()) return;
  // With the parent missing and a path not on C:, nothing is made and nothing is reported. A
  // caller learns the outcome only by looking for the folder afterwards.
  if (QFileInfo(QFileInfo(native).path()).isDir()) QDir().mkdir(native);
  else if (suitePath.startsWith(QLatin1String("C:"), Qt::CaseInsensitive))
    QDir().mkpath(native);  // the folders of drive C: stand under the local root, made along the way
}

QList<Transfer> TransferTable() {
  auto t = [](const char* file, const char* dest, const char* logName) {
    return Transfer{QStringLiteral("\\LX4\\") + QLatin1String(file), QString::fromUtf8(dest), QLatin1String(logName)};
  };
  return {t("kana_zisyo.txt", "\\LXBASEGYO\\LXI\\kana_zisyo.txt", "kana_zisyo.txt"),
          t("hukugougo_zisyo.txt", "\\LXBASEGYO\\LXI\\hukugougo_zisyo.txt", "hukugougo_zisyo.txt"),
          t("del_zisyo.txt", "\\LXBASEGYO\\LXI\\del_zisyo.txt", "del_zisyo.txt"),
          t("tankanji_zisyo.txt", "\\LXBASEGYO\\LXI\\tankanji_zisyo.txt", "tankanji_zisyo.txt"),
          t("aozora.txt", "\\LXBASEGYO\\aozora.txt", "aozora.txt"),
          t("izitai_zisyo.txt", "\\LXBASEGYO\\LXI\\izitai_zisyo.txt", "izitai.txt"),
          t("kasi_dir_idou.txt", "\\LXBASEGYO\\kasi_dir_idou.txt", "kasi_dir_idou.txt"),
          t("ruigo_zisyo.txt", "\\LXBASEGYO\\LXI\\ruigo_zisyo.txt", "ruigo_zisyo.txt")};
}

TransferResult TransferFile(const Transfer& t) {
  const QString dest = platform::MapPath(t.destination);
  // This test comes before all others, so an existing destination gives Kept even when the source
  // is missing or the old lending folder holds data.
  if (QFileInfo::exists(dest)) return TransferResult::Kept;
  // The marker is recognised by its log name, so renaming that entry in TransferTable would switch
  // off this check.
  if (t.logName == QLatin1String("kasi_dir_idou.txt")) {
    const QDir old(platform::MapPath(QStringLiteral("\\LXBASEDAT\\KASIDASI")));
    // Without NoDotAndDotDot the entries "." and ".." would be counted and an empty folder would
    // look occupied.
    if (old.exists() && !old.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
      return TransferResult::MarkerWithheld;
  }
  QByteArray bytes;
  // The source is read in full before the destination is touched. An unreadable source thus leaves
  // no file behind that a later run would report as Kept.
  if (!platform::ReadWholeFile(platform::MapPath(t.source), bytes)) return TransferResult::Failed;
  if (!QFileInfo(QFileInfo(dest).path()).isDir()) return TransferResult::Failed;
  return platform::WriteFileAtomic(dest, bytes) ? TransferResult::Copied : TransferResult::Failed;
}

// A withheld marker is logged as a failed transfer, like a real failure; the text from
// TransferDetail tells the two apart.
QString TransferEvent(const Transfer& t, TransferResult r) {
  const bool ok = r == TransferResult::Copied || r == TransferResult::Kept;
  return t.logName + (ok ? QStringLiteral(" 転送成功") : QStringLiteral(" 転送失敗"));
}

QString TransferDetail(const Transfer& t, TransferResult r) {
  switch (r) {
    case TransferResult::Kept: return t.destination + QStringLiteral("（既存のファイルを保持）");
    case TransferResult::MarkerWithheld:
      return t.destination + QStringLiteral("（\\LXBASEDAT\\KASIDASIに貸出データがあるため転送しません）");
    default: return t.destination;
  }
}

// The digit test runs on the text itself, so "12a" and "-5" are refused whatever number FieldInt
// reads from them. Adding 1000 and dropping the first character pads with zeros: 7 becomes 1007,
// then "007".
QString CheckSchoolNumber(const QString& text) {
  const int n = platform::FieldInt(text);
  bool digits = !text.trimmed().isEmpty();
  for (QChar ch : text.trimmed())
    if (!ch.isDigit()) digits = false;
  if (!digits || n < 1 || n > 999) return QString();
  return QString::number(n + 1000).mid(1);
}

// An unquoted value is taken from the raw line, not from the split fields, so commas inside it
// survive: "1,A,B," gives "A,B". One trailing comma is removed at most, and a line without a comma
// gives an empty text.
QString WholeValue(const QString& line) {
  const int comma = line.indexOf(QLatin1Char(','));
  if (comma < 0) return QString();
  QString rest = line.mid(comma + 1).trimmed();
  if (rest.startsWith(QLatin1Char('"'))) return platform::FieldAt(platform::SplitCommaText(line), 1);
  if (rest.endsWith(QLatin1Char(','))) rest.chop(1);
  return rest;
}

namespace {
void ApplyCode(int code, const QString& value, SchoolValues& v) {
  switch (code) {
    case 0: v.number = value; break;
    case 1: v.name = value; break;
    case 2: v.grades = value; break;
    case 3: v.classes = value; break;
    case 4: v.classSize = value; break;
    default: break;
  }
}
}  // namespace

// On -1 both outputs are untouched. Otherwise a code with no line keeps the value already in v,
// and if a code appears twice the later line wins.
int LoadExistingSchoolSettings(SchoolValues& v, QStringList* loadedLines) {
  QStringList lines;
  if (platform::LoadTextLines(frame::kSchoolSettingsPath, lines) != 0) return -1;
  for (const QString& line : lines) {
    if (line.trimmed().isEmpty()) continue;
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2) continue;
    const int code = platform::FieldInt(f[0]);
    if (code < 0 || code > 4) continue;
    ApplyCode(code, WholeValue(line), v);
    // The line is kept exactly as read, because WriteSchoolFile hands this list to
    // RewriteChangedLines as the state before the change.
    if (loadedLines) loadedLines->append(line);
  }
  return 0;
}

namespace {
QString Line(int code, const QString& value) { return platform::JoinCommaText({QString::number(code), value}); }
}  // namespace

// The "11,0" line must stay last: WriteSchoolFile drops it by position when a school file exists.
QStringList SchoolLines(const SchoolValues& v) {
  return {Line(0, v.number), Line(1, v.name), Line(2, v.grades), Line(3, v.classes), Line(4, v.classSize),
          QStringLiteral("11,0")};
}

QStringList SystemLines(const SchoolValues& v) {
  // The flags of codes 7 and 9 are stored inverted: true is written as 0. With the defaults of
  // SchoolValues the lines are "7,1," and "9,0,".
  return {QStringLiteral("1,0,0,0,"),
          QStringLiteral("2,0,0,0,"),
          QStringLiteral("3,0,3000,0,0,"),
          QStringLiteral("4,0,10,1,1,2,3,5,6,0,0,"),
          QStringLiteral("5,0,10,1,1,1,1,2,3,5,2,7,4,0,"),
          QStringLiteral("6,3,0,0,"),
          v.makerWeb ? QStringLiteral("7,0,") : QStringLiteral("7,1,"),
          QStringLiteral("8,0,0,0,"),
          v.buildCheck ? QStringLiteral("9,0,") : QStringLiteral("9,1,")};
}

// The codes have gaps (12 is followed by 19), so a line's code cannot be worked out from its
// position.
QStringList TerminalLines() {
  return {"0,0,0,",     "1,101,0,",  "2,102,0,",  "3,103,0,",   "4,301,0,",         "5,501,0,",
          "6,502,0,",   "7,506,0,",  "8,302,0,",  "9,2,0,",     "10,401,0,",        "11,7,0,",
          "12,6,0,",    "19,0,0,",   "20,0,0,",   "21,0,0,",    "22,0,0,0,",        "23,1,1,1,1,0,",
          "24,0,1,0,1,0,1,0,",       "25,0,0,",   "31,1,0,",    "32,1,0,",          "33,0,0,",
          "34,1,0,",    "35,1,0,",   "36,1,0,",   "37,1,1,1,",  "39,0,0,",          "41,1000,0,",
          "42,50,0,",   "43,2,0,",   "44,0,0,",   "45,0,0,",    "46,1,0,",          "47,1,0,",
          "48,0,0,"};
}

int WriteSchoolFile(frame::Session& session, const SchoolValues& v, const QStringList& loadedLines) {
  QStringList after = SchoolLines(v);
  if (HasSchoolFile()) after.removeLast();  // an existing file keeps its web operation line
  const int r = frame::RewriteChangedLines(session, frame::kSchoolSettingsPath,
                                           QString::fromLatin1(frame::kSchoolSettingsLock), frame::kLockSettings,
                                           loadedLines, after);
  // A rewrite result of 0 counts as success only if the file is then found on disk; otherwise the
  // answer is -1. A nonzero result is passed on unchanged.
  return r == 0 && HasSchoolFile() ? 0 : (r != 0 ? r : -1);
}

int WriteSystemFileIfMissing(const SchoolValues& v) {
  // When the file exists, makerWeb and buildCheck from the panel have no effect.
  if (IsFile(frame::kSystemSettingsPath)) return 1;
  return platform::SaveTextLines(frame::kSystemSettingsPath, SystemLines(v)) == 0 ? 0 : -1;
}

int WriteTerminalFileIfMissing() {
  if (IsFile(frame::kTanmatuSettingsPath)) return 1;
  // This folder comes from FolderTable, so the folder step must have run before.
  if (!QFileInfo(platform::MapPath(QStringLiteral("C:\\LX4LENV"))).isDir()) return -1;
  return frame::WriteTanmatuSet(TerminalLines()) ? 0 : -1;
}

// An empty name part gives the plain file, "a1" gives setupinfo_a1.txt. Callers must test for an
// empty result before using the path.
QString SetupInfoPath(const QString& namePart) {
  if (namePart.isEmpty()) return QStringLiteral("\\LXBASEGYO\\setupinfo.txt");
  if (!platform::IsSafeName(namePart)) return QString();
  return QStringLiteral("\\LXBASEGYO\\setupinfo_") + namePart + QStringLiteral(".txt");
}

QStringList SetupInfoLines(const SetupInfo& info) {
  const std::pair<int, QString> rows[] = {
      {0, info.number},  {1, info.name},    {2, info.grades},  {3, info.classes},
      {4, info.classSize}, {11, info.webOperation ? QStringLiteral("1") : QStringLiteral("0")},
      {12, info.account}, {13, info.server}, {14, info.group}};
  QStringList lines;
  for (const auto& [code, value] : rows) {
    // The cells up to the first empty one, each followed by a comma.
    QString line = QString::number(code) + QLatin1Char(',');
    // The value is written unquoted, and WholeValue undoes exactly this form: "005" becomes
    // "0,005," and reads back as "005". An empty value leaves just the code and its comma, as in
    // "12,".
    if (!value.isEmpty()) line += value + QLatin1Char(',');
    lines << line;
  }
  return lines;
}

// Codes without a line leave their value as it was. For 15 and 16 only an exact "0" switches the
// flag on, so "15,0," sets makerWeb and any other value clears it.
void ApplySetupInfo(const QStringList& lines, SchoolValues& v) {
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2) continue;
    const int code = platform::FieldInt(f[0]);
    const QString value = WholeValue(line);
    if (code >= 0 && code <= 4) ApplyCode(code, value, v);
    else if (code == 15) v.makerWeb = value == QLatin1String("0");
    else if (code == 16) v.buildCheck = value == QLatin1String("0");
  }
}

// The order of the tests decides the result. 999 is tested first and ignores both booleans, and -9
// and -1 must precede the general negative test, or they would get its message.
FinishPlan Finish(int closeCode, bool foldersMade, bool settingsWritten) {
  FinishPlan p;
  const QString cancel = QStringLiteral("LXBASEセットアップ中止！");
  if (closeCode == kCloseExisting) {
    // The two closing booleans are logFirst and startMenu, in the order FinishPlan declares them.
    p = {QStringLiteral("メニューの上書きインストールを完了しました。"), QStringLiteral("LXBASE上書きインストール完了！"),
         QStringLiteral("上書きインストール"), false, true};
  } else if (closeCode == kCloseCancelled) {
    p = {QStringLiteral("セットアップを中止します。"), cancel, QStringLiteral("キャンセル 1"), false, false};
  } else if (closeCode == kCloseNoLx4) {
    p = {QStringLiteral("セットアップを中止します。\nセットアップドライブにシステムフォルダーが見つかりません！\n"
                        "LX4インストールファイルは、セットアップドライブに\n解凍して下さい。"),
         cancel, QStringLiteral("キャンセル 2"), false, false};
  } else if (closeCode < 0 || !foldersMade) {
    // Reached by -2, by other negative codes without a branch of their own, and by a normal close
    // whose folders were not made.
    p = {QStringLiteral("セットアップを中止します。\n異なるドライブにセットアップする場合は\nセットアップファイルを、対象のドライブに\n"
                        "解凍して下さい。"),
         cancel, QStringLiteral("キャンセル 3"), false, false};
  } else if (settingsWritten) {
    p = {QStringLiteral("セットアップを完了しました。LXBASEV4を起動します。\n起動後、｛個別館環境設定｝および｛環境設定｝で、"
                        "詳細な設定を行って下さい。"),
         QStringLiteral("LXBASEV4セットアップ"), QStringLiteral("完了"), true, true};
  } else {
    // Unwritten settings do not stop the menu from starting; the message sends the user there to
    // enter them, and the log says 中断 instead of 完了.
    p = {QStringLiteral("セットアップを中断しました。LXBASEV4を起動します。\n起動後、｛学校設定｝、｛個別館環境設定｝"
                        "および｛環境設定｝で、詳細な設定を行って下さい。"),
         QStringLiteral("LXBASEV4セットアップ"), QStringLiteral("中断"), true, true};
  }
  return p;
}

}  // namespace lx::setup
