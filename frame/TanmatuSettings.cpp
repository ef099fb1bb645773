#include "frame/TanmatuSettings.h"

#include <QFileInfo>

#include "frame/HaitaLock.h"
#include "frame/SettingsRewrite.h"
#include "frame/SystemSettings.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::frame {
namespace {

bool FileExists() { return QFileInfo::exists(platform::MapPath(kTanmatuSettingsPath)); }

void Notify(Session& session, const QString& text) {
  if (session.showMessage) session.showMessage(text);
}

}  // namespace

QStringList TanmatuFullDefaultSet() {
  return QStringList{
      "0,0",   "1,101", "2,102",   "3,103",     "4,407", "5,7",  "6,502", "7,509", "8,503",
      "9,2",   "10,3",  "11,401",  "12,302",    "19,0",  "20,0", "21,0",  "22,0,0,0", "23,0,0,0,0",
      "24,0",  "25,0",  "31,0",    "32,1",      "34,1",  "35,1", "36,0",  "33,0",  "40,1",
      "41,0",  "42,0",  "43,0",    "44,0",      "45,0",  "46,0", "47,0",  "48,0",  "49,0"};
}

QStringList TanmatuMinimalDefaultSet() {
  return QStringList{"0,0", "20,0", "21,0", "22,0,0", "23,0,0,0,0", "31,1"};
}

bool WriteTanmatuSet(const QStringList& lines) {
  platform::MakeFolders(platform::MapPath(QStringLiteral("C:\\LX4LENV")));
  return platform::SaveTextLines(kTanmatuSettingsPath, lines) == 0;
}

int ReadTanmatuSettings(Session& session) {
  QStringList lines;
  if (platform::LoadTextLines(kTanmatuSettingsPath, lines) != 0) {
    if (FileExists()) return 0;  // present but unreadable: keep the values, never overwrite it
    const bool written = WriteTanmatuSet(TanmatuFullDefaultSet());
    session.spreadsheet = 0;
    if (written) Notify(session, kTanmatuInitialisedText);
    return 0;
  }
  bool seen0 = false, seen19 = false, seen49 = false;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.isEmpty()) continue;
    const int value = platform::FieldInt(platform::FieldAt(f, 1));
    if (f[0] == QLatin1String("0")) {
      session.terminalNumber = value;
      seen0 = true;
    } else if (f[0] == QLatin1String("19")) {
      session.touchMode = value;
      seen19 = true;
    } else if (f[0] == QLatin1String("49")) {
      session.spreadsheet = value;
      seen49 = true;
    }
    if (seen0 && seen19 && seen49) break;
  }
  return 0;
}

void ReadTanmatuNumber(Session& session) {
  QStringList lines;
  if (platform::LoadTextLines(kTanmatuSettingsPath, lines) != 0) {
    if (FileExists()) return;
    if (WriteTanmatuSet(TanmatuMinimalDefaultSet())) Notify(session, kTanmatuInitialisedText);
    return;
  }
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (!f.isEmpty() && f[0] == QLatin1String("0")) {
      session.terminalNumber = platform::FieldInt(platform::FieldAt(f, 1));
      return;
    }
  }
}

int ReadTanmatuNumberIfPresent(Session& session) {
  QStringList lines;
  if (platform::LoadTextLines(kTanmatuSettingsPath, lines) != 0) return -1;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (!f.isEmpty() && f[0] == QLatin1String("0")) {
      session.terminalNumber = platform::FieldInt(platform::FieldAt(f, 1));
      break;
    }
  }
  return 0;
}

namespace {
QStringList CodeLines(const QMap<int, QStringList>& codes) {
  QStringList lines;
  for (auto it = codes.cbegin(); it != codes.cend(); ++it) {
    if (it.key() < 0 || it.key() > 99) continue;
    const QString line = FormatSettingsLine(it.key(), it.value(), 10);
    if (!line.isEmpty()) lines.append(line);
  }
  return lines;
}
}  // namespace

int SaveTanmatuSettings(Session& session, const QMap<int, QStringList>& loaded, const QMap<int, QStringList>& codes) {
  platform::MakeFolders(platform::MapPath(QStringLiteral("C:\\LX4LENV")));
  return RewriteChangedLines(session, kTanmatuSettingsPath, QString::fromLatin1(kTanmatuSettingsLock), kLockSettings,
                             CodeLines(loaded), CodeLines(codes));
}

int ReplaceTanmatuLines(Session& session, const QMap<int, QString>& codeLines, const QStringList& setWhenMissing,
                        bool* wasMissing) {
  ScopedHaitaLock lock(session, QString::fromLatin1(kTanmatuSettingsLock), kLockSettings);
  if (!lock.held()) return -999;
  QStringList lines;
  if (wasMissing) *wasMissing = false;
  if (platform::LoadTextLines(kTanmatuSettingsPath, lines) != 0) {
    if (FileExists()) return -1;
    lines = setWhenMissing;
    if (wasMissing) *wasMissing = true;
  }
  QMap<int, QString> pending = codeLines;
  QStringList kept;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    bool removed = false;
    QString replaced = line;
    if (!f.isEmpty()) {
      for (auto it = pending.begin(); it != pending.end(); ++it) {
        if (f[0] == QString::number(it.key())) {
          removed = it.value().isEmpty();
          replaced = it.value();
          pending.erase(it);
          break;
        }
      }
    }
    if (!removed) kept.append(replaced);
  }
  for (auto it = pending.cbegin(); it != pending.cend(); ++it)
    if (!it.value().isEmpty()) kept.append(it.value());
  return WriteTanmatuSet(kept) ? 0 : -1;
}

}  // namespace lx::frame
