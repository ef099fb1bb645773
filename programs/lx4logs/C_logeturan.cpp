/*
 * Turns log files on disk into the cells of the viewer's grid. ListLogFiles finds the names,
 * NewestLogFile picks one, LoadLogFile reads its raw lines, LogRows sorts and lays them out, and
 * NarrowRows filters those rows. The steps keep no state between calls, so the caller carries each
 * result to the next. LoadMenuNames has to run before LogRows if program names are to appear
 * beside the codes.
 */
#include "C_logeturan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "frame/OpLog.h"
#include "menus/MenuCatalogue.h"
#include "menus/MakerPages.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TextCompare.h"

// A const array has internal linkage by default in C++, so its definition must see an extern
// declaration too or the link fails.
extern const char kLxBuildText[];

namespace lx::logs {
namespace {

// Builds the unmapped path; Qt file calls need it passed through MapPath first. The name is joined
// unchecked, so callers that read or delete test it with IsSafeName beforehand.
QString LogPath(const QString& name) { return frame::kLogFolder + QLatin1Char('\\') + name; }

}  // namespace

// Built once on the first call; later calls return the same object.
const frame::ProgramInfo& LogsProgramInfo() {
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = kLogsCode;
    i.fileName = QStringLiteral("lx4logs");
    i.caption = kLogsCaption;
    i.buildText = kLxBuildText;
    i.windowStateNames = QStringList{QStringLiteral("lxz_log_1"), QStringLiteral("lxz_log_2")};
    i.tanmatuReader = frame::TanmatuReader::Full;
    i.readsSchoolSettings = false;
    i.startEvent = 1;
    i.endEvent = 4;
    i.updateAtStartEvent = 888;
    i.updateFromMenuEvent = 5;
    i.helpItems.manual = QStringLiteral("Wenマニュアルを表示");
    i.helpItems.download = QStringLiteral("このメニューの最新版をダウンロードする");
    i.helpItems.remember = QStringLiteral("終了時の状態を保存");
    i.helpItems.order = {frame::HelpItem::Manual, frame::HelpItem::Download, frame::HelpItem::Version,
                         frame::HelpItem::WindowMenu};
    menus::SetMakerAddresses(i);
    return i;
  }();
  return info;
}

void LoadMenuNames(CLogs& program) {
  if (menus::LoadProgramNames(program.names) != 0)
    frame::AppendOpLog(program.session, 1, frame::EventCode(kLogsCode, 6), QStringLiteral("メニューリストリードエラー"),
                       QStringLiteral("不在"));
  if (program.names[kLogsCode].isEmpty()) program.names[kLogsCode] = QStringLiteral("ログ閲覧");
}

QStringList ListLogFiles(bool setup) {
  QStringList names = QDir(platform::MapPath(frame::kLogFolder))
                          .entryList({setup ? QStringLiteral("SETUP_*.log") : QStringLiteral("*.log")}, QDir::Files);
  // The pattern *.log also matches the setup logs, so they are taken out of the daily list here.
  if (!setup) names.erase(std::remove_if(names.begin(), names.end(), [](const QString& n) { return n.contains(QLatin1String("SETUP")); }), names.end());
  // The swapped arguments give descending order, which is newest first because the names carry
  // yyyymmdd.
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return platform::ListTextLess(b, a); });
  return names;
}

QString NewestLogFile(const QStringList& files) {
  for (const QString& f : files)
    if (!f.startsWith(QLatin1Char('S'))) return f;
  return files.value(0);
}

int LoadLogFile(const QString& name, bool setup, QStringList& lines) {
  // Cleared before any check, so a failed load leaves no lines of the previous file.
  lines.clear();
  if (!platform::IsSafeName(name)) return -1;
  if (!QFileInfo::exists(platform::MapPath(LogPath(name)))) return -2;
  QStringList read;
  if (platform::LoadTextLines(LogPath(name), read) != 0) return -2;
  const int n = MinimumFields(setup);
  for (const QString& line : read) {
    const QStringList f = platform::SplitCommaText(line);
    // The size test must come first: it guarantees at least five fields before f[0] to f[2] are
    // read.
    if (f.size() < n || (f[0].isEmpty() && f[1].isEmpty() && f[2].isEmpty())) continue;
    lines << line;
  }
  return 0;
}

QList<QStringList> LogRows(const QStringList& lines, bool setup, int sortColumn, const std::vector<QString>& names) {
  const int n = MinimumFields(setup);
  struct Keyed {
    QString key;
    QStringList fields;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(static_cast<size_t>(lines.size()));
  for (const QString& line : lines) {
    QStringList f = platform::SplitCommaText(line);
    if (f.size() < n) continue;
    f = f.mid(0, n);
    // The chosen field leads the key and the whole line follows, so equal values are ordered by
    // time and then the later fields.
    keyed.push_back({f.value(std::clamp(sortColumn, 0, n - 1)) + QLatin1Char(',') + f.join(QLatin1Char(',')), f});
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return platform::ListTextLess(a.key, b.key); });
  QList<QStringList> rows;
  for (const Keyed& k : keyed) {
    // The cap applies after sorting, so the rows dropped are the last in sort order.
    if (rows.size() >= kLogGridRows - 1) break;
    // Cells 2 and 3 stay empty for setup logs.
    QStringList row(7);
    if (setup) {
      row[0] = k.fields[0];
      row[1] = k.fields[1];
      row[4] = k.fields[2];
      row[5] = k.fields[3];
      row[6] = k.fields[4];
    } else {
      for (int c = 0; c < 7; ++c) row[c] = k.fields[c];
      bool ok = false;
      const int code = k.fields[1].toInt(&ok);
      // A code that is not a number or is out of range gets an empty name: "407" may become
      // "407:ログ閲覧", while "abc" becomes "abc:".
      const QString name = ok && code >= 0 && code < static_cast<int>(names.size()) ? names[static_cast<size_t>(code)] : QString();
      row[1] = k.fields[1] + QLatin1Char(':') + name;
    }
    rows << row;
  }
  return rows;
}

QList<QStringList> NarrowRows(const QList<QStringList>& rows, int column, const QString& value) {
  // Cells are compared as LogRows built them, so a value for column 1 must include the colon and
  // name.
  if (column <= 0 || column > 6) return rows;
  QList<QStringList> out;
  for (const QStringList& r : rows)
    if (r.value(column) == value) out << r;
  return out;
}

int DeleteLogFile(frame::Session& session, const QString& name) {
  if (!platform::IsSafeName(name)) return -1;
  const QString native = platform::MapPath(LogPath(name));
  if (!QFileInfo::exists(native)) return 1;
  if (!QFile::remove(native)) return -1;
  // Logged only once the file is really gone.
  frame::AppendOpLog(session, 0, frame::EventCode(kLogsCode, 3), QStringLiteral("削除"), QStringLiteral("ログファイル削除"));
  return 0;
}

int ExportLog(const QString& nativePath, const QString& name, const QStringList& lines) {
  return platform::SaveTextLines(nativePath, QStringList{name} + lines) == 0 ? 0 : -1;
}

}  // namespace lx::logs
