/*
 * Turns the settings file's records into ScreenSettings and back, and supplies the fixed tables
 * and label texts that the main form shows. LoadSearchTerminalSettings and
 * SearchTerminalSettingsLines are the two halves of one format, so a change to a record's code,
 * field order or field count has to be made in both. Colours, fonts and sizes stay text
 * throughout; they become Qt values only when the form draws them. The functions keep no state
 * between calls apart from two constant tables built on first use.
 */
#include "C_kensakutanmatu.h"

#include <QFileInfo>

#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Launch.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/Shortcut.h"
#include "platform/SystemInfo.h"

extern const char kLxBuildText[];

namespace lx::kensakutanmatu {

const frame::ProgramInfo& KensakutanmatuProgramInfo() {
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = kLaunchCode;
    i.fileName = QStringLiteral("lx4kensakutanmatu");
    i.caption = kKensakutanmatuCaption;
    i.mutexName = QStringLiteral("lx4kensakutanmatu");
    i.alreadyRunningText = QStringLiteral("既に起動しています！");
    i.buildText = kLxBuildText;
    i.tanmatuReader = frame::TanmatuReader::None;
    i.checksBuildAtStart = false;
    i.logsLocallyWhenReadOnly = true;
    return i;
  }();
  return info;
}

const std::array<MenuButton, 6>& MenuButtons() {
  // The position is the key: entry k belongs to button k, check box k and flag k + 1 of record 8,
  // so reordering the entries changes the meaning of settings already saved.
  static const std::array<MenuButton, 6> buttons = {{
      {QStringLiteral("蔵書書誌検索"), QStringLiteral("lx4skensaku"), QStringLiteral("0")},
      {QStringLiteral("WEB検索"), QStringLiteral("lx4webkensaku"), QStringLiteral("0")},
      {QStringLiteral("未実装"), QString(), QString()},
      {QStringLiteral("インフォメーション"), QStringLiteral("lx4info"), QStringLiteral("0")},
      {QStringLiteral("Jrインフォメーション"), QStringLiteral("lx4info"), QStringLiteral("j")},
      {QStringLiteral("未実装"), QString(), QString()},
  }};
  return buttons;
}

// replace() changes its string in place, hence the copy of the const argument.
QString EncodeFontName(const QString& name) { return QString(name).replace(QLatin1Char(' '), QLatin1Char('+')); }
QString DecodeFontName(const QString& name) { return QString(name).replace(QLatin1Char('+'), QLatin1Char(' ')); }

QString ColourText(const QColor& c) {
  // Red is the lowest byte: red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023.
  return QString::number(static_cast<qint32>(c.red() | (c.green() << 8) | (c.blue() << 16)));
}

QColor ColourFromText(const QString& text) {
  bool ok = false;
  // An empty text fails to convert and ends as an invalid colour, which DrawText and DrawScreen
  // take as "leave the colour alone". 33023 splits back into 255, 128 and 0.
  const qint64 v = text.toLongLong(&ok);
  if (!ok || v < 0) return QColor();  // negative values name system colours: the design stays
  return QColor(static_cast<int>(v & 0xff), static_cast<int>((v >> 8) & 0xff), static_cast<int>((v >> 16) & 0xff));
}

int LoadSearchTerminalSettings(ScreenSettings& settings) {
  const QString folder = platform::MapPath(QStringLiteral("C:\\LX4LENV"));
  if (!QFileInfo(folder).isDir()) {
    platform::MakeFolders(folder);
    return -1;
  }
  QStringList lines;
  if (platform::LoadTextLines(kSettingsPath, lines) != 0) return -1;
  for (const QString& line : lines) {
    if (line.isEmpty()) continue;
    const QStringList f = platform::SplitCommaText(line);
    const int code = platform::FieldInt(f[0]);
    // These two checks protect the fixed indexes f[1] to f[4] used below.
    if (code >= 0 && code <= 2 && f.size() != 2) continue;
    if (code >= 3 && code <= 7 && f.size() != 5) continue;
    switch (code) {
      case 0: settings.picture = f[1]; break;
      case 1: settings.background = f[1]; break;
      case 2: settings.highlight = f[1]; break;
      case 3: case 4: case 5: case 6: case 7: {
        // Record 3 fills texts[0], record 7 fills texts[4].
        TextSetting& t = settings.texts[code - 3];
        t.highlighted = f[1] == QLatin1String("1");
        t.fontName = DecodeFontName(f[2]);
        t.colour = f[3];
        t.size = f[4];
        break;
      }
      case 8:
        // f[0] is the record code, so flag k belongs to menus[k - 1]. A short record is accepted:
        // "8,1,0" switches off the second button and leaves the other five as they were; fields
        // after the sixth are ignored.
        for (qsizetype k = 1; k < f.size() && k <= 6; ++k) {
          if (f[k] == QLatin1String("0")) settings.menus[k - 1] = false;
        }
        break;
      default: break;
    }
  }
  return 0;
}

QStringList SearchTerminalSettingsLines(const ScreenSettings& s) {
  QStringList lines{QStringLiteral("0,") + s.picture, QStringLiteral("1,") + s.background,
                    QStringLiteral("2,") + s.highlight};
  for (int k = 0; k < 5; ++k) {
    const TextSetting& t = s.texts[k];
    // Empty values still get their commas, so an untouched title becomes "3,0,,,".
    lines.append(QString::number(k + 3) + QLatin1Char(',') + (t.highlighted ? QLatin1Char('1') : QLatin1Char('0')) +
                 QLatin1Char(',') + EncodeFontName(t.fontName) + QLatin1Char(',') + t.colour + QLatin1Char(',') + t.size);
  }
  QString menus = QStringLiteral("8");
  for (bool on : s.menus) menus += on ? QStringLiteral(",1") : QStringLiteral(",0");
  lines.append(menus);
  return lines;
}

int SaveSearchTerminalSettings(const ScreenSettings& settings) {
  platform::MakeFolders(platform::MapPath(QStringLiteral("C:\\LX4LENV")));
  platform::SaveTextLines(kSettingsPath, SearchTerminalSettingsLines(settings));
  return QFileInfo::exists(platform::MapPath(kSettingsPath)) ? 0 : -1;
}

QString DateLabelText(const QDate& date) {
  static const QString days[] = {QStringLiteral("月"), QStringLiteral("火"), QStringLiteral("水"), QStringLiteral("木"),
                                 QStringLiteral("金"), QStringLiteral("土"), QStringLiteral("日")};
  // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so 2026/1/1, a Thursday, takes days[3].
  // The date must be valid, because an invalid one has weekday 0.
  return QStringLiteral("%1/%2/%3 ").arg(date.year()).arg(date.month()).arg(date.day()) + days[date.dayOfWeek() - 1];
}

QString TimeLabelText(const QTime& time) { return QStringLiteral("%1:%2").arg(time.hour()).arg(time.minute()); }

QString SchoolLabelText(const frame::SchoolValues& school) {
  // Only the last three digits are shown, padded with zeros: 12007 gives "007", 5 gives "005".
  return QStringLiteral("%1").arg(school.schoolNumber % 1000, 3, 10, QLatin1Char('0')) + QStringLiteral("：") +
         school.schoolName;
}

QString OsLabelText() { return QStringLiteral("OSﾊﾞｰｼﾞｮﾝ：") + platform::OsVersionText(); }

QString ShortcutPath() { return platform::DesktopFolder() + QLatin1Char('/') + kShortcutName + QStringLiteral(".desktop"); }

int CreateSearchTerminalShortcut() {
  const QString link = ShortcutPath();
  // An existing shortcut is left untouched, so later starts return 1 here without looking for the
  // program.
  if (QFileInfo::exists(link)) return 1;
  const QString program = platform::FindProgram(QStringLiteral("lx4kensakutanmatu"));
  if (program.isEmpty()) return -1;
  platform::MakeFolders(platform::DesktopFolder());
  return platform::CreateShellShortcut(link, program, QString(), QFileInfo(program).path(), kShortcutName) == 0 ? 0 : -1;
}

}  // namespace lx::kensakutanmatu
