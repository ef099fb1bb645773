/*
 * Writes a report on the suite's folders as comma-separated lines and tells a progress hook how
 * far it has come. RunSystemCheck makes one Walk and hands it to a function for each group of
 * folders the options choose; all of them append to the same report, so the order of the calls is
 * the order of the lines. Leading commas set the depth: a root heading has none, its state one, a
 * subfolder's state two and a file four. A missing folder becomes a line in the report and does
 * not stop the check.
 */
#include "SystemCheck.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "platform/CommaText.h"
#include "platform/Paths.h"

namespace lx::chsys {

namespace {

const QString kPresent = QStringLiteral(",,確認");
const QString kMissing = QStringLiteral(",,不在！");

// One run of the check: the lines so far and the progress hook.
class Walk {
 public:
  // Both arguments are kept as references, so the list and the hook must outlive the Walk.
  Walk(QStringList& report, const std::function<void(int)>& step) : report_(report), step_(step) {}

  void Add(const QString& line) { report_.append(line); }
  void Step(int amount) {
    // An empty std::function throws when called, so a check without a hook is caught here. Callers
    // may also pass 0 for an option that is off.
    if (step_ && amount > 0) step_(amount);
  }

  static QString Native(const QString& suitePath) { return platform::MapPath(suitePath); }
  // A plain file of that name counts as missing, because only a folder passes isDir.
  static bool Exists(const QString& suitePath) { return QFileInfo(Native(suitePath)).isDir(); }

  // The heading (when there is one), then one line per ordinary file of the folder matching `patterns`.
  void ListFolderFiles(const QString& suiteFolder, const QString& heading, const QStringList& patterns = {}) {
    // Written before the folder is looked at, so a missing or empty folder still leaves its
    // heading. Callers that have already written a line for the folder pass an empty one.
    if (!heading.isEmpty()) Add(heading);
    QDir dir(Native(suiteFolder));
    if (!dir.exists()) return;
    QStringList names;
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
      if (f.isHidden()) continue;
      if (!patterns.isEmpty() && !Matches(f, patterns)) continue;
      names << f.fileName();
    }
    for (const QString& name : names) {
      QString date, size;
      // Built from the suite path, not the mapped one, so the report shows the folder as the suite
      // names it.
      const QString path = platform::CsvField(QStringLiteral("FP=") + suiteFolder + QLatin1Char('\\') + name);
      // A file that cannot be opened is still listed, with name and path only; its path then
      // stands in the column where other files have their date.
      if (ReadFileDateSize(dir.filePath(name), date, size))
        Add(QStringLiteral(",,,,") + platform::CsvField(name) + QLatin1Char(',') + date + QLatin1Char(',') + size +
            QLatin1Char(',') + path);
      else
        Add(QStringLiteral(",,,,") + platform::CsvField(name) + QLatin1Char(',') + path);
    }
  }

  // The names n of the subfolders of a folder that lie in [lo, hi], written as `digits` digits with leading
  // zeros (0: decimal without leading zeros), ascending; from one listing of the folder.
  static QList<int> NumberedFolders(const QString& suiteFolder, int lo, int hi, int digits = 0) {
    QList<int> found;
    const QDir dir(Native(suiteFolder));
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
      bool ok = false;
      const int n = name.toInt(&ok);
      if (!ok || n < lo || n > hi) continue;
      // The number is written back and compared with the name, so only one spelling counts. With
      // two digits "07" is taken and "7" is not; with digits 0 it is the other way round. A name
      // such as "+7", which toInt accepts, drops out as well.
      const QString written = digits > 0 ? QStringLiteral("%1").arg(n, digits, 10, QLatin1Char('0')) : QString::number(n);
      if (name == written) found << n;
    }
    // The listing comes in name order, where "10" stands before "2"; the report wants them by
    // number.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
  }

 private:
  // One matching pattern is enough. The caller skips this test when it has no patterns, which
  // means all files.
  static bool Matches(const QFileInfo& f, const QStringList& patterns) {
    for (const QString& p : patterns) {
      // Program files carry no ".exe" here: an executable file without an extension counts as one.
      if (p == QLatin1String("*.exe") && f.suffix().isEmpty() && f.isExecutable()) return true;
      if (QDir::match(p, f.fileName())) return true;  // letter case aside, as on the Windows share
    }
    return false;
  }
  QStringList& report_;
  const std::function<void(int)>& step_;
};

// Without the root folder the section ends after two lines, and nothing is said about the
// subfolders.
void SystemFolder(Walk& w) {
  w.Add(QStringLiteral("◆LX4フォルダー（システムフォルダー）"));
  if (!Walk::Exists(QStringLiteral("\\LX4"))) {
    w.Add(QStringLiteral(",不在！"));
    return;
  }
  w.Add(QStringLiteral(",確認"));
  w.Add(QStringLiteral(",◇LX4ルートフォルダー"));
  w.ListFolderFiles(QStringLiteral("\\LX4"), QStringLiteral(",,,全ファイル"));
  w.Add(QStringLiteral(",◇Binフォルダー（プログラムフォルダー）"));
  if (Walk::Exists(QStringLiteral("\\LX4\\Bin"))) {
    w.Add(kPresent);
    static const std::pair<const char*, const char*> listings[] = {
        {",,,実行ファイル", "*.exe"},  {",,,エクセルファイル", "*.xls"}, {",,,カルクファイル", "*.ods"},
        {",,,CSVファイル", "*.csv"},  {",,,TXTファイル", "*.txt"},    {",,,LXIファイル", "*.lxi"},
        {",,,フォントファイル", "*.ttf"}, {",,,BPLファイル", "*.bpl"}};
    // Each pattern gets its own pass over the folder, so files are grouped by kind and a heading
    // appears even when no file matches it.
    for (const auto& [heading, pattern] : listings)
      w.ListFolderFiles(QStringLiteral("\\LX4\\Bin"), QString::fromUtf8(heading), {QString::fromUtf8(pattern)});
  } else {
    w.Add(kMissing);
  }
  w.Add(QStringLiteral(",◇Imagesフォルダー（プログラムフォルダー）"));
  if (Walk::Exists(QStringLiteral("\\LX4\\Images"))) {
    w.Add(kPresent);
    // Only Images itself is checked. If Photo or Shape is missing, its heading simply has no files
    // under it.
    w.ListFolderFiles(QStringLiteral("\\LX4\\Images\\Photo"), QStringLiteral(",,,イメージファイル"));
    w.ListFolderFiles(QStringLiteral("\\LX4\\Images\\Shape"), QStringLiteral(",,,イメージファイル"));
  } else {
    w.Add(kMissing);
  }
  const std::pair<QString, std::pair<QString, QString>> rows[] = {
      {QStringLiteral("WEBinfo"), {QStringLiteral(",◇WEBinfoフォルダー（WEB公開フォルダー）"), QStringLiteral(",,,WEB公開ファイル")}},
      {QStringLiteral("マニュアル"), {QStringLiteral(",◇マニュアル フォルダー"), QStringLiteral(",,,マニュアルファイル")}}};
  for (const auto& [folder, texts] : rows) {
    w.Add(texts.first);
    const QString path = QStringLiteral("\\LX4\\") + folder;
    if (Walk::Exists(path)) {
      w.Add(kPresent);
      w.ListFolderFiles(path, texts.second);
    } else {
      w.Add(kMissing);
    }
  }
}

// Each row holds a folder, its heading and the heading of its file list. These are root folders in
// their own right, so their state stands one comma deep, and a missing one does not keep the next
// from being checked.
void TerminalFolders(Walk& w) {
  const char* rows[][3] = {
      {"C:\\LX4LENV", "◆LX4LENVフォルダー（端末環境フォルダー）", ",◇端末環境データファイル"},
      {"C:\\LX4FPTMP", "◆LX4FPTMPフォルダー（書式印刷フォルダー）", ",◇書式印刷仮データファイル"},
      {"C:\\LX4webtmp", "◆LX4webtmpフォルダー（WEB一時フォルダー）", ",◇WEB送信仮データファイル"},
      {"C:\\LX4TMP", "◆LX4TMPフォルダー（一時フォルダー）", ",◇LXBASE仮データファイル"}};
  for (const auto& row : rows) {
    const QString path = QString::fromUtf8(row[0]);
    w.Add(QString::fromUtf8(row[1]));
    if (Walk::Exists(path)) {
      w.Add(QStringLiteral(",確認"));
      w.ListFolderFiles(path, QString::fromUtf8(row[2]));
    } else {
      w.Add(QStringLiteral(",不在！"));
    }
  }
}

// `detail` decides only whether the files of the subfolders are listed. The state of each
// subfolder and the files lying directly in the root are reported either way.
void DataFolder(Walk& w, bool detail) {
  w.Add(QStringLiteral("◆LXBASEDATフォルダー（データフォルダー）"));
  if (!Walk::Exists(QStringLiteral("\\LXBASEDAT"))) {
    w.Add(QStringLiteral(",不在！"));
    return;
  }
  w.Add(QStringLiteral(",確認"));
  // A file list does not go down into subfolders, which is why KASIDASI\SOUGO has a row of its
  // own.
  const char* rows[][3] = {
      {"ZENTORY", ",◇ZENTORYフォルダー（蔵書エントリーデータ）", ",,,蔵書エントリーデータファイル"},
      {"SENTORY", ",◇SENTORYフォルダー（書誌エントリーデータ）", ",,,書誌エントリーデータファイル"},
      {"ZBDATA", ",◇ZBDATAフォルダー（基本書誌データ）", ",,,基本書誌データファイル"},
      {"ZLDATA", ",◇ZLDATAフォルダー（個別館書誌データ）", ",,,個別館書誌データファイル"},
      {"hukuhon", ",◇hukuhonフォルダー（複本データ）", ",,,複本データファイル"},
      {"Hat", ",◇Hatフォルダー（発注データ）", ",,,発注データファイル"},
      {"廃棄", ",◇廃棄フォルダー（廃棄データ）", ",,,廃棄データファイル"},
      {"ZTOUKEI", ",◇ZTOUKEIフォルダー（蔵書統計データ）", ",,,蔵書統計データファイル"},
      {"SOUGO", ",◇SOUGOフォルダー（旧・相互貸借データ）", ",,,相互貸借データファイル"},
      {"KASIDASI", ",◇KASUDASIフォルダー（旧・資料への貸出データ）", ",,資料への貸出データファイル"},
      {"KASIDASI\\SOUGO", ",◇KASUDASI/SOUGOフォルダー（旧・資料への相互貸出データ）", ",,,相互貸借資料への貸出データファイル"},
      {"YOYAKU", ",◇YOYAKUフォルダー（旧・資料への予約データ）", ",,,資料への予約データファイル"}};
  for (const auto& row : rows) {
    const QString path = QStringLiteral("\\LXBASEDAT\\") + QString::fromUtf8(row[0]);
    w.Add(QString::fromUtf8(row[1]));
    if (!Walk::Exists(path)) {
      w.Add(kMissing);
      continue;
    }
    w.Add(kPresent);
    if (detail) w.ListFolderFiles(path, QString::fromUtf8(row[2]));
  }
  w.ListFolderFiles(QStringLiteral("\\LXBASEDAT"), QStringLiteral(",◇LXBASEDATフォルダールートデータファイル"));
}

// Here `detail` governs only the user folders; the root files, the yearly records and the SOUGO
// files are listed without it.
void LendingFolder(Walk& w, bool detail) {
  const QString root = QStringLiteral("\\LXBASEGYO\\KASIDASI");
  w.Add(QStringLiteral(",◇KASIDASIフォルダー（貸出データフォルダー）"));
  if (Walk::Exists(root)) {
    w.Add(kPresent);
    w.ListFolderFiles(root, QStringLiteral(",,,利用者・貸出データファイル（ルート）"));
    w.Add(QStringLiteral(",,貸出記録フォルダー"));
    for (const QString& kiroku : {QStringLiteral("KIROKU-A"), QStringLiteral("KIROKU-B")}) {
      const QString parent = root + QLatin1Char('\\') + kiroku;
      // Both ends count, so 1950 and 2049 are included. A missing parent gives no numbers and the
      // loop is passed over.
      for (int y : Walk::NumberedFolders(parent, 1950, 2049)) {
        const QString path = parent + QLatin1Char('\\') + QString::number(y);
        w.Add(QStringLiteral(",,") + platform::CsvField(path + QStringLiteral("/確認")));
        w.ListFolderFiles(path, QStringLiteral(",,,利用者・貸出データファイル"));
      }
    }
    w.Add(QStringLiteral(",,利用者フォルダー"));
    QStringList users;
    QDir dir(Walk::Native(root));
    // The folder is listed once and the 52 possible names (S00 to S49, T00, E00) are looked up in
    // that list. The report follows the order of `users`, not that of the disk.
    const QStringList present = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (int yy = 0; yy <= 49; ++yy) users << QStringLiteral("S%1").arg(yy, 2, 10, QLatin1Char('0'));
    users << QStringLiteral("T00") << QStringLiteral("E00");
    for (const QString& user : users) {
      if (!present.contains(user, Qt::CaseInsensitive)) continue;
      const QString path = root + QLatin1Char('\\') + user;
      w.Add(QStringLiteral(",,") + platform::CsvField(path + QStringLiteral("/確認")));
      if (detail) w.ListFolderFiles(path, QStringLiteral(",,,利用者・貸出データファイル"));
    }
  } else {
    w.Add(kMissing);
  }
  // Stands outside the branch above, so this state is reported even when KASIDASI itself is
  // missing.
  w.Add(QStringLiteral(",,KASIDASI/SOUGOフォルダー"));
  const QString sougo = root + QStringLiteral("\\SOUGO");
  if (Walk::Exists(sougo)) {
    w.Add(QStringLiteral(",,") + platform::CsvField(sougo + QStringLiteral("/確認")));
    w.ListFolderFiles(sougo, QStringLiteral(",,,相互貸借資料への貸出データファイル"));
  } else {
    w.Add(QStringLiteral(",,") + platform::CsvField(sougo + QStringLiteral("/不在")));
  }
}

void BusinessFolder(Walk& w, bool detail) {
  w.Add(QStringLiteral("◆LXBASEGYOフォルダー（業務フォルダー）"));
  if (!Walk::Exists(QStringLiteral("\\LXBASEGYO"))) {
    w.Add(QStringLiteral(",不在！"));
    return;
  }
  w.Add(QStringLiteral(",確認"));
  struct Row {
    const char* folder;
    const char* heading;
    const char* listing;
    bool onlyDetail;
    int lo, hi;  // numbered year folders (hi < lo: none)
  };
  // The order of the rows is the order of the report. The row without a heading only marks the
  // position where LendingFolder writes its part.
  const Row rows[] = {
      {"LXI", ",◇LXIフォルダー（環境データフォルダー）", ",,,LXIファイル（環境設定データ）", false, 1, 0},
      {"KASIDASI", nullptr, nullptr, false, 1, 0},
      {"KASITOUKEI", ",◇統計フォルダー（統計データフォルダー）", ",,,貸出統計データファイル", false, 0, 2049},
      {"KAIKEI", ",◇KAIKEIフォルダー（予算データフォルダー）", ",,,会計データファイル", false, 0, 2049},
      {"SOUGO", ",◇SOUGOフォルダー（相互貸借データ）", ",,,相互貸借データファイル", true, 1, 0},
      {"YOYAKU", ",◇YOYAKUフォルダー（予約データ）", ",,,予約データファイル", true, 1, 0},
      {"KIDOU", ",◇KIDOUフォルダー（起動メニューデータ）", ",,,起動メニューデータファイル", false, 1, 0},
      {"HAITA", ",◇HAITAフォルダー（排他データ）", ",,,排他制御データファイル", false, 1, 0},
      {"Dialy", ",◇ダイアリー（ダイアリーデータ）", ",,,ダイアリーデータファイル", false, 1950, 2049}};
  for (const Row& row : rows) {
    if (!row.heading) {
      LendingFolder(w, detail);
      continue;
    }
    // The folder names in this table are plain ASCII. A Japanese name would need fromUtf8, as the
    // headings have.
    const QString path = QStringLiteral("\\LXBASEGYO\\") + QLatin1String(row.folder);
    w.Add(QString::fromUtf8(row.heading));
    if (!Walk::Exists(path)) {
      w.Add(kMissing);
      continue;
    }
    w.Add(kPresent);
    // Without `detail` these rows end at their state line, and the numbered folders below are
    // passed over too.
    if (row.onlyDetail && !detail) continue;
    const QString listing = QString::fromUtf8(row.listing);
    w.ListFolderFiles(path, listing);
    // With lo 1 and hi 0 every number is either below 1 or above 0, so such rows find no folders.
    for (int n : Walk::NumberedFolders(path, row.lo, row.hi)) {
      const QString sub = path + QLatin1Char('\\') + QString::number(n);
      w.Add(QStringLiteral(",,") + platform::CsvField(sub));
      w.ListFolderFiles(sub, listing);
    }
  }
  w.ListFolderFiles(QStringLiteral("\\LXBASEGYO"), QStringLiteral(",◇LXBASEGYOフォルダールートデータファイル"));
}

// An index or my-page root with its numbered folders (one level, or two for the search and ID indexes).
void IndexFolder(Walk& w, const QString& root, const QString& heading, int hi, int digits, bool twoLevels,
                 bool listFiles) {
  w.Add(heading);
  if (!Walk::Exists(root)) {
    w.Add(QStringLiteral(",不在！"));
    return;
  }
  w.Add(QStringLiteral(",確認"));
  // Has to spell a number just as NumberedFolders expects it, since the paths are put together
  // again from the numbers: with two digits, 7 becomes "07".
  auto name = [digits](int n) {
    return digits > 0 ? QStringLiteral("%1").arg(n, digits, 10, QLatin1Char('0')) : QString::number(n);
  };
  for (int i : Walk::NumberedFolders(root, 0, hi, digits)) {
    const QString first = root + QLatin1Char('\\') + name(i);
    if (!twoLevels) {
      w.Add(QStringLiteral(",,◇") + name(i) + QStringLiteral("フォルダー・確認"));
      if (listFiles) w.ListFolderFiles(first, QString());
      continue;
    }
    // With two levels a line is written for each pair, such as 3/12. A first-level folder without
    // numbered subfolders leaves no line.
    for (int j : Walk::NumberedFolders(first, 0, hi, digits)) {
      w.Add(QStringLiteral(",,◇") + name(i) + QLatin1Char('/') + name(j) + QStringLiteral("フォルダー・確認"));
      if (listFiles) w.ListFolderFiles(first + QLatin1Char('\\') + name(j), QString());
    }
  }
}

}  // namespace

// RunSystemCheck steps the weight of each chosen option once, so its steps add up to this sum. An
// option added there without its step would leave the progress short of the end.
int ProgressMaximum(const CheckOptions& options) {
  int sum = 0;
  for (int i = 0; i < 12; ++i)
    if (options[i]) sum += kWeights[i];
  return sum;
}

// Opening the file is the test of whether it can be read; on a failure `date` and `size` are left
// as they were.
bool ReadFileDateSize(const QString& nativePath, QString& date, QString& size) {
  QFile f(nativePath);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QDate d = f.fileTime(QFileDevice::FileModificationTime).toLocalTime().date();
  const qint64 length = f.size();
  f.close();
  // Local date without leading zeros, as in 2024/3/5.
  date = QStringLiteral("%1/%2/%3").arg(d.year()).arg(d.month()).arg(d.day());
  // An empty file gets an empty size field, not "0".
  size = length > 0 ? QString::number(length) : QString();
  return true;
}

void RunSystemCheck(const QString& driveText, const CheckOptions& o, QStringList& report,
                    const std::function<void(int)>& step) {
  Walk w(report, step);
  // The drive line belongs to option 1 but also heads the system folder section, so either option
  // brings it.
  if (o[0] || o[1]) w.Add(QStringLiteral("◆セットアップドライブ = ") + platform::CsvField(driveText));
  w.Step(o[1] ? kWeights[1] : 0);
  if (o[0]) {
    SystemFolder(w);
    w.Step(kWeights[0]);
  }
  if (o[2]) {
    TerminalFolders(w);
    w.Step(kWeights[2]);
  }
  if (o[3]) DataFolder(w, o[9]);
  // Option 9 only adds file lists to option 3. Its weight is stepped even when option 3 is off,
  // because ProgressMaximum counts it in that case too.
  w.Step((o[3] ? kWeights[3] : 0) + (o[9] ? kWeights[9] : 0));
  if (o[4]) BusinessFolder(w, o[10]);
  w.Step((o[4] ? kWeights[4] : 0) + (o[10] ? kWeights[10] : 0));
  if (o[5]) {
    // Two levels, each numbered 0 to 127 without leading zeros.
    IndexFolder(w, QStringLiteral("\\LXBASEIDX"), QStringLiteral("◆LXBASEIDXフォルダー（インデックスフォルダー）"), 127, 0,
                true, o[11]);
    w.Step(kWeights[5]);
  }
  if (o[6]) {
    IndexFolder(w, QStringLiteral("\\LXBASEZSX"), QStringLiteral("◆LXBASEZSXフォルダー（書誌IDインデックスフォルダー）"),
                99, 2, true, o[11]);
    w.Step(kWeights[6]);
  }
  if (o[7]) {
    IndexFolder(w, QStringLiteral("\\LXBASERUIGO"), QStringLiteral("◆LXBASERUIGOフォルダー（類語インデックスフォルダー）"),
                99, 0, false, o[11]);
    w.Step(kWeights[7]);
  }
  // Option 11 has no section of its own: it turns on the file lists of the three index folders
  // above, so its weight is stepped once after them.
  w.Step(o[11] ? kWeights[11] : 0);
  if (o[8]) {
    // One level, 0 to 511. The files are listed whatever option 11 says.
    IndexFolder(w, QStringLiteral("\\LXBASEMYPG"), QStringLiteral("◆LXBASEMYPGフォルダー（マイページフォルダー）"), 511, 0,
                false, true);
    w.Step(kWeights[8]);
  }
}

}  // namespace lx::chsys
