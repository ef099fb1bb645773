// The settings both counter editions read at start.
#include "circulation/CounterSettings.h"

#include <QFileInfo>

#include "frame/SchoolSettings.h"
#include "frame/SystemSettings.h"
#include "frame/TanmatuSettings.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/reservations/CounterUserFile.h"

namespace lx::circulation {

namespace resv = lx::store::reservations;

// Each member is built on an earlier one: lending on session, counter on lending, desk on counter.
// C++ builds members in the order the class declares them, not in the order of this list, so the
// declarations must keep that order. InstallCounterLog leaves the address of this object's log in
// the lending context, so the state has to stay where it was built.
CounterState::CounterState(int programCode) : lending(session), counter(lending), desk(counter), log(session) {
  session.programCode = programCode;
  InstallCounterLog(lending, log);
  web.webErrorEventCode = QStringLiteral("201127");
  web.normalizeStyle = weblookup::NormalizeStyle::Counter;
}

frame::ProgramInfo CounterEditionInfo(int code, const QString& fileName, const QString& caption,
                                      const QString& windowStatePrefix, const char* buildText) {
  frame::ProgramInfo i;
  i.code = code;
  i.fileName = fileName;
  i.caption = caption;
  // The name does not vary with `code`: both editions share it, so one cannot start beside the
  // other.
  i.mutexName = QStringLiteral("lx4counter201");
  i.alreadyRunningText = QStringLiteral("既に起動しています！\n｛カウンター｝or｛簡単カウンター｝");
  i.buildText = buildText;
  i.defaultLogMask = kCounterLogMask;
  for (int n = 1; n <= 3; ++n) i.windowStateNames << windowStatePrefix + QStringLiteral("_") + QString::number(n);
  // The start-up readers are switched off because the counter reads these files itself, in
  // LoadCounterTerminalSettings and ReadSchoolSettingsAtCounter.
  i.tanmatuReader = frame::TanmatuReader::None;
  i.readsSchoolSettings = false;
  i.startEvent = 1;
  i.endEvent = 11;
  i.updateAtStartEvent = 4;
  return i;
}

// ---- Terminal settings ----

namespace {

// The value of the ASCII digits at the front: "12a" gives 12, while "", "a1" and "-3" give 0. The
// test below 128 is needed because isDigit also accepts full-width digits, for which subtracting
// '0' would give a wrong number.
int LeadingNumber(const QString& value) {
  int n = 0;
  qsizetype i = 0;
  while (i < value.size() && value[i].isDigit() && value[i].unicode() < 128) {
    n = n * 10 + (value[i].unicode() - '0');
    ++i;
  }
  return n;
}

// Builds a settings line in which any flag other than 1 is written as 0: code "25" with {1} gives
// "25,1".
QString Flags(const QString& code, std::initializer_list<int> flags) {
  QString line = code;
  for (int f : flags) line += f == 1 ? QStringLiteral(",1") : QStringLiteral(",0");
  return line;
}

}  // namespace

// Returns 0 on every path; a created or unreadable file is told only through `message`, which is
// left untouched after a normal read.
int LoadCounterTerminalSettings(CounterState& program, QString& message) {
  QStringList lines;
  const frame::TanmatuFile got = frame::LoadTanmatuLines(lines, frame::TanmatuFullDefaultSet());
  program.session.terminalNumber = frame::kUnnumberedTerminal;  // until a code-0 line says otherwise
  if (got != frame::TanmatuFile::Read) {
    // A created file, or defaults in memory for one that cannot be read (left as it is).
    program.session.touchMode = 0;
    program.options = CounterTerminalOptions{};
    program.addNewArrivals = 1;
    program.spreadsheetKind = 0;
    message = got == frame::TanmatuFile::Created ? frame::kTanmatuInitialisedText : frame::kTanmatuUnreadableText;
    return 0;
  }
  CounterTerminalOptions& o = program.options;
  int recognised = 0;
  for (const QString& line : lines) {
    const QStringList v = platform::SplitCommaText(line);
    if (v.size() < 2) continue;
    const QString& code = v[0];
    const auto on = [&v](int i) { return v.value(i) == QLatin1String("1") ? 1 : 0; };
    if (code == QLatin1String("0")) {
      program.session.terminalNumber = LeadingNumber(v[1]);
    } else if (code == QLatin1String("19")) {
      program.session.touchMode = LeadingNumber(v[1]);
    } else if (code == QLatin1String("23")) {
      // The line is taken whole or not at all: with fewer than four flags it changes nothing, yet
      // still counts as recognised below. Flags are or-ed in, so a 1 is not cleared by a later
      // line of the same code.
      if (v.size() > 4) {
        o.hideTitles |= on(1);
        o.noPrintTitles |= on(2);
        o.hideUserNames |= on(3);
        o.noPrintUserNames |= on(4);
      }
    } else if (code == QLatin1String("24")) {
      if (v.size() > 6)
        for (int k = 0; k < 6; ++k) o.checkStates[static_cast<size_t>(k)] |= on(k + 1);
    } else if (code == QLatin1String("25")) {
      o.showLoanCheckButton |= on(1);
    } else if (code == QLatin1String("34")) {
      program.addNewArrivals = LeadingNumber(v[1]);
      if (program.addNewArrivals == 0) program.LsintyakuOK = QStringLiteral("新着追加=NO");
    } else if (code == QLatin1String("49")) {
      program.spreadsheetKind = LeadingNumber(v[1]);
    } else {
      continue;
    }
    // Seven codes are handled above, so reading stops at the seventh recognised line; a repeated
    // code counts again.
    if (++recognised == 7) break;
  }
  program.counter.hideTitles = o.hideTitles == 1;
  program.counter.hideNames = o.hideUserNames == 1;
  return 0;
}

int SaveCounterTerminalFlags(CounterState& program) {
  const CounterTerminalOptions& o = program.options;
  QStringList lines;
  if (platform::LoadTextLines(frame::kTanmatuSettingsPath, lines) != 0) {
    // Only a missing file may start from the default set; doing so for one that merely failed to
    // load would overwrite its other settings.
    if (QFileInfo::exists(platform::MapPath(frame::kTanmatuSettingsPath))) return -1;  // kept as it is
    lines = frame::NewTerminalSet(frame::TanmatuFullDefaultSet());
    for (QString& l : lines)
      if (l.startsWith(QLatin1String("24,"))) l = QStringLiteral("24,0,0,0,0,0,0");
  }
  const QString l23 = Flags(QStringLiteral("23"), {o.hideTitles, o.noPrintTitles, o.hideUserNames, o.noPrintUserNames});
  const QString l24 = Flags(QStringLiteral("24"), {o.checkStates[0], o.checkStates[1], o.checkStates[2],
                                                   o.checkStates[3], o.checkStates[4], o.checkStates[5]});
  const QString l25 = Flags(QStringLiteral("25"), {o.showLoanCheckButton});
  bool seen23 = false, seen24 = false, seen25 = false;
  for (QString& line : lines) {
    const QStringList v = platform::SplitCommaText(line);
    if (v.isEmpty() || v[0].isEmpty()) continue;
    switch (LeadingNumber(v[0])) {
      case 23: line = l23; seen23 = true; break;
      case 24: line = l24; seen24 = true; break;
      case 25: line = l25; seen25 = true; break;
      default: break;
    }
  }
  if (!seen23) lines << l23;
  if (!seen24) lines << l24;
  if (!seen25) lines << l25;
  return frame::WriteTanmatuSet(lines) ? 0 : -1;
}

// ---- School and system settings ----

int ReadSchoolSettingsAtCounter(CounterState& program) {
  // Must run before LoadCounterSettings, which turns the Lschoolnum text taken here into the
  // library number.
  QStringList lines;
  if (platform::LoadTextLines(frame::kSchoolSettingsPath, lines) != 0) return -1;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2) continue;
    if (f[0] == QLatin1String("0")) program.Lschoolnum = f[1];
    else if (f[0] == QLatin1String("2")) program.lending.gradeCount = platform::FieldInt(f[1]);
  }
  return 0;
}

QString WebLookupDepthText(int depth) {
  switch (depth) {
    case 0: return QStringLiteral("基本データ");
    case 1: return QStringLiteral("内容データも");
    case 2: return QStringLiteral("その他のデータも");
    default: return QStringLiteral("可能な全データ");
  }
}

namespace {
// Fields 2, 3, … of a format line (f[1] on) into `texts`, up to the first empty one.
void TakeFormatTexts(const QStringList& f, QString* texts, size_t count) {
  // texts[0] takes f[1], the digit-mode field itself. value() gives an empty string past the end,
  // so a short line stops the loop as an empty field does: "4,2,A,,B" fills "2" and "A", and later
  // entries keep what they held.
  for (size_t i = 0; i < count; ++i) {
    const QString v = f.value(static_cast<qsizetype>(i) + 1);
    if (v.isEmpty()) return;
    texts[i] = v;
  }
}
}  // namespace

// Both failures return -2, but `refusal` is filled only when the digit settings are missing; for a
// missing or unreadable file it stays as passed in.
int LoadCounterSettings(CounterState& program, QString& refusal, bool simpleEdition) {
  program.counter.classes = resv::LoadCounterClassList();
  QStringList lines;
  if (!QFileInfo::exists(platform::MapPath(frame::kSystemSettingsPath)) ||
      platform::LoadTextLines(frame::kSystemSettingsPath, lines) != 0)
    return -2;
  BarcodeSettings& b = program.desk.barcode;
  frame::Session& s = program.session;
  bool digits = false;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    const int type = f.isEmpty() ? 0 : platform::FieldInt(f[0]);
    const QString f2 = f.value(1);
    switch (type) {
      case 3:
        s.lockMode = qMax(0, platform::FieldInt(f2));
        s.lockWait = platform::FieldInt(f.value(2));
        // A wait below 1 becomes 5, not 1, and one above 30 is cut to 30: 0 gives 5, 45 gives 30.
        if (s.lockWait < 1) s.lockWait = 5;
        if (s.lockWait > 30) s.lockWait = 30;
        break;
      case 4:
      case 5:
        // The fields after the first empty one are not taken.
        if (f2.isEmpty()) break;
        if (type == 4) b.itemDigitMode = platform::FieldInt(f2);
        else b.userDigitMode = platform::FieldInt(f2);
        // One type-4 or type-5 line with a non-empty third field is enough to pass the check at
        // the end; "4,10" alone is not.
        if (!f.value(2).isEmpty()) digits = true;
        if (type == 4) TakeFormatTexts(f, b.itemFormatTexts.data(), b.itemFormatTexts.size());
        else TakeFormatTexts(f, b.userFormatTexts.data(), b.userFormatTexts.size());
        break;
      case 6: {
        // The full counter reads the first character ("12" is 1) and passes over a line without a value; the
        // simple counter reads the whole value, where anything but one digit 0-3, none included, asks every
        // service.
        if (f.size() < 2 && !simpleEdition) break;
        // Emptiness is tested first because f2[0] needs a character. In the full counter "x" gives
        // 72 and "7" gives 7, and the range test below makes both 3.
        int d = f2.isEmpty() || (simpleEdition && f2.size() > 1) ? 3 : f2[0].unicode() - '0';
        if (d < 0 || d > 3) d = 3;
        program.webLookupDepth = d;
        program.Lopacmode = WebLookupDepthText(d);
        break;
      }
      case 7: program.makerWebOff = f2 == QLatin1String("1"); break;
      case 8: b.tailRule = f2 == QLatin1String("6") ? 6 : f2 == QLatin1String("5") ? 5 : 0; break;
      case 9: program.autoMenu = f2 == QLatin1String("1"); break;
      case 11:
        // In the simple edition the line is passed over and variantCharSearch keeps its value.
        if (!simpleEdition) program.variantCharSearch = f2 == QLatin1String("1");
        break;
      default: break;
    }
  }
  s.makerWebDisabled = program.makerWebOff;
  s.buildCheckDisabled = program.autoMenu;
  // The school number is parsed here and its text then replaced by the form ownLibraryText gives,
  // so later readers of Lschoolnum see that form, not the raw field.
  b.ownLibraryNumber = platform::FieldInt(program.Lschoolnum);
  program.Lschoolnum = b.ownLibraryText();
  // Checked last: on this refusal the settings read above are already stored in `program`.
  if (!digits) {
    refusal = kDigitSettingsMissingText;
    return -2;
  }
  return 0;
}

}  // namespace lx::circulation
