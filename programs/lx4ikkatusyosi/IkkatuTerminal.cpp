/*
 * Turns the numbered lines of the terminal settings file into an IkkatuTerminal and back. A load
 * takes the lines from the frame layer, with a default set to fall back on, and parses them by
 * item prefix; a save formats the batch items alone and hands them over as replacements, so the
 * other items are not rebuilt from the struct. SwitchesOf then passes the parsed options on to the
 * correction editor.
 */
#include "IkkatuTerminal.h"

#include "frame/TanmatuSettings.h"
#include "platform/CommaText.h"
#include "platform/SettingsText.h"

namespace lx::ikkatu {

// Used for a missing file on both paths, load and save. The extern declaration in the header gives
// this const external linkage.
const QString kIkkatuTanmatuInitialised = QStringLiteral("この端末の端末設定ファイルを、メイン端末として初期化しました。");

// An integer item counts as on for any value other than 0. ibunK55 and autoexe56 have no
// counterpart among the switches set here.
correction::CorrectionSwitches SwitchesOf(const IkkatuTerminal& t) {
  correction::CorrectionSwitches s;
  s.ignoreOthers = t.noOther50;
  s.selectByCode = t.koumokuCode51 != 0;
  s.rebuildBasic = t.kihonsyosi52 != 0;
  s.kindToBook = t.siryouHokan53 != 0;
  s.acceptToPurchase = t.usyubetuHokan54 != 0;
  s.eTo726 = t.ibunE55;
  s.cTo7798 = t.ibunC55;
  return s;
}

QStringList IkkatuTerminalDefaultSet() {
  // Item 56 (run without showing the records) is written off, its default: a new terminal never starts with
  // the unattended run switched on.
  return QStringList{"0,0",  "1,101",  "2,102",   "3,103",    "4,407",  "5,7",    "6,502",    "7,509",
                     "8,503", "9,2",   "10,3",    "11,401",   "12,302", "19,0",   "20,0",     "21,0",
                     "22,0,0", "23,0,0,0,0", "24,0", "25,0",  "31,0",   "32,1",   "33,0",     "34,1",
                     "35,1", "36,0",   "37,1,1,1", "39,0",    "40,1",   "41,0",   "42,0",     "43,0",
                     "44,0", "45,0",   "46,1",    "47,0",     "48,0",   "49,0",   "50,1",     "51,0",
                     "52,0", "53,0",   "54,0",    "55,1,1,1", "56,0"};
}

// Agrees with the default set on every item the two share, but leaves out 1 to 12, 19 and 39. A
// default changed in one list must be changed in the other to keep them in step.
QStringList IkkatuTerminalSaveSet() {
  return QStringList{"0,0",  "20,0", "21,0", "22,0,0", "23,0,0,0,0", "24,0", "25,0", "31,0",     "32,1",
                     "33,0", "34,1", "35,1", "36,0",   "37,1,1,1",   "40,1", "41,0", "42,0",     "43,0",
                     "44,0", "45,0", "46,1", "47,0",   "48,0",       "49,0", "50,1", "51,0",     "52,0",
                     "53,0", "54,0", "55,1,1,1", "56,0"};
}

namespace {

void ReadLines(const QStringList& lines, IkkatuTerminal& t) {
  auto begins = [&lines](const QString& text) {
    for (const QString& line : lines)
      if (line.startsWith(text)) return true;
    return false;
  };
  // These items need an explicit 1, so a missing line reads as off, even for 50 and 32, which the
  // default set writes as 1.
  t.noOther50 = begins(QStringLiteral("50,1"));
  t.koumokuCode51 = begins(QStringLiteral("51,1")) ? 1 : 0;
  t.kihonsyosi52 = begins(QStringLiteral("52,1")) ? 1 : 0;
  t.siryouHokan53 = begins(QStringLiteral("53,1")) ? 1 : 0;
  t.usyubetuHokan54 = begins(QStringLiteral("54,1")) ? 1 : 0;
  t.autoexe56 = begins(QStringLiteral("56,1"));
  t.autoload31 = begins(QStringLiteral("31,1"));
  t.ndl32 = begins(QStringLiteral("32,1"));
  t.school33 = begins(QStringLiteral("33,1"));
  t.hurigana36 = begins(QStringLiteral("36,1"));
  // 34, 35 and 40 work the other way round: a line with 0 turns them off, and a file without the
  // line leaves them on.
  t.sintyaku34 = !begins(QStringLiteral("34,0"));
  t.kobetuMinyuu35 = !begins(QStringLiteral("35,0"));
  t.hokan40 = !begins(QStringLiteral("40,0"));
  // Flag items: the 4th, 6th and 8th characters of the first line of the item, padded with zeros.
  auto flags = [&lines](const QString& head) {
    for (const QString& line : lines)
      if (line.startsWith(head)) {
        // The padding keeps the three index reads in range on a short line: "55,1,0,1" gives
        // "101", and "55,1" gives "100".
        const QString padded = line + QStringLiteral("0000000000");
        return QString(padded.at(3)) + padded.at(5) + padded.at(7);
      }
    return QString();
  };
  const QString f55 = flags(QStringLiteral("55,"));
  t.ibunE55 = f55.size() == 3 && f55.at(0) == u'1';
  t.ibunC55 = f55.size() == 3 && f55.at(1) == u'1';
  t.ibunK55 = f55.size() == 3 && f55.at(2) == u'1';
  const QString f37 = flags(QStringLiteral("37,"));
  // A missing item 37 leaves all three on, because flags() then returns an empty string. A short
  // line "37,1" does not: the padded zeros switch C and K off.
  t.bunE37 = !(f37.size() == 3 && f37.at(0) == u'0');
  t.bunC37 = !(f37.size() == 3 && f37.at(1) == u'0');
  t.bunK37 = !(f37.size() == 3 && f37.at(2) == u'0');
  t.terminalNumber = frame::TanmatuTerminalNumber(lines);
}

}  // namespace

int ReadIkkatuTerminalSettings(frame::Session& session, IkkatuTerminal& t, QString* message) {
  QStringList lines;
  int rc = 0;
  const frame::TanmatuFile got = frame::LoadTanmatuLines(lines, IkkatuTerminalDefaultSet());
  if (got == frame::TanmatuFile::Created) {
    if (message) *message = kIkkatuTanmatuInitialised;
    rc = -1;
  } else if (got == frame::TanmatuFile::Unreadable) {
    if (message) *message = frame::kTanmatuUnreadableText;
    rc = -2;
  }
  // Runs after -1 and -2 too, so `t` and the session's terminal number are set on every path.
  ReadLines(lines, t);
  session.terminalNumber = t.terminalNumber;
  return rc;
}

QStringList IkkatuBatchLines(const IkkatuTerminal& t) {
  auto b = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
  return {QStringLiteral("50,") + b(t.noOther50),
          QStringLiteral("51,") + b(t.koumokuCode51 != 0),
          QStringLiteral("52,") + b(t.kihonsyosi52 != 0),
          QStringLiteral("53,") + b(t.siryouHokan53 != 0),
          QStringLiteral("54,") + b(t.usyubetuHokan54 != 0),
          QStringLiteral("55,") + b(t.ibunE55) + u',' + b(t.ibunC55) + u',' + b(t.ibunK55),
          QStringLiteral("56,") + b(t.autoexe56)};
}

int SaveIkkatuTerminalSettings(frame::Session& session, const IkkatuTerminal& t, QString* message) {
  QMap<int, QString> lines;
  // Keyed by the item number that leads each line, which tells the replacement which item a line
  // belongs to.
  for (const QString& line : IkkatuBatchLines(t)) lines.insert(platform::FieldInt(line), line);
  bool wasMissing = false;
  const int rc = frame::ReplaceTanmatuLines(session, lines, IkkatuTerminalSaveSet(), &wasMissing);
  if (wasMissing && message) *message = kIkkatuTanmatuInitialised;
  return rc;
}

}  // namespace lx::ikkatu
