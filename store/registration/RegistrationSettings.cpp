/*
 * Turns comma-separated settings lines into registration options and back again. A reader loads a
 * whole file, splits each line and uses the first field as the record number. Results go into the
 * caller's structure, and the terminal reader also sets the terminal number and touch mode on the
 * session. Failures come back as negative codes, some with a message for the user. Form defaults
 * work on lines the caller passes in and gets back, with one tag table naming the form field for
 * both directions.
 */
#include "store/registration/RegistrationSettings.h"

#include <QFile>

#include <algorithm>

#include "frame/HaitaLock.h"
#include "frame/SchoolSettings.h"
#include "frame/SettingsRewrite.h"
#include "frame/SystemSettings.h"
#include "frame/TanmatuSettings.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::store {

using platform::FieldAt;
using platform::FieldInt;

const QString kNumberFormatIncompleteText =
    QStringLiteral("蔵書登録番号の桁数設定が取得できません！\n最初に｛システム設定｝を行って下さい。");
const QString kCustomNumberMissingText = QStringLiteral(
    "バーコードの形式が「カスタム設定」が指定されていますが、カスタム番号が指定されていません！\n最初に｛システム設定｝を行って下さい。");
const QString kTanmatuInitialisedText = QStringLiteral("この端末の端末設定ファイルを、メイン端末として初期化しました。");

// Returns 0, or -1 for an unreadable file, -2 for an incomplete number format and -3 for a custom
// format without its details. Values go into `p` as the lines are met, so after -2 or -3 it is
// already partly changed.
int ReadRegistrationSettings(RegistrationSettings& p, QString* message, bool simpleEdition) {
  QStringList lines;
  if (platform::LoadTextLines(frame::kSystemSettingsPath, lines) != 0) return -1;
  int count = 0;
  bool customGiven = false;
  int depthItem = -1;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2) continue;
    const int type = FieldInt(f.at(0));
    const QString v = f.at(1);
    if (type == 4) {
      // Counting starts afresh on each type 4 record, so of several such records the last one
      // decides whether the format is complete. `customGiven` is not reset and stays set from an
      // earlier one.
      count = 0;
      int* targets[8] = {&p.layout.digitMode, &p.layout.totalLength, &p.layout.idStart, &p.layout.idLength,
                         &p.layout.schoolStart, &p.layout.schoolLength, &p.layout.collectionStart,
                         &p.layout.collectionLength};
      for (int i = 1; i < f.size(); ++i) {
        // A blank field leaves its target as it was and is not counted. The position still
        // advances, so in "4,4,,1" the 1 goes to `idStart`, the third target.
        if (f.at(i).isEmpty()) continue;
        if (i <= 8) {
          *targets[i - 1] = FieldInt(f.at(i));
          ++count;
        } else if (i == 9) {
          p.customNumberText = f.at(i);
          customGiven = true;
        } else if (i == 10) {
          p.layout.acceptedIds = f.at(i);
          customGiven = true;
        }
      }
    } else if (type == 6) {
      // "0" and "4" both give depth 0, "1" gives 1, "3" gives 3, and other text, a blank included,
      // gives 2. With no type 6 record the item stays -1.
      depthItem = v == QLatin1String("0") || v == QLatin1String("4") ? 0
                  : v == QLatin1String("1")                          ? 1
                  : v == QLatin1String("3")                          ? 3
                                                                     : 2;
    } else if (type == 7) {
      p.makerWebOff = v == QLatin1String("1");
    } else if (type == 9) {
      p.type9Flag = v == QLatin1String("1");
    } else if (type == 3 && simpleEdition) {
      // A negative lock mode becomes 0. The retry value ends up between 1 and 30: "3,1,0" gives 5
      // and "3,1,45" gives 30. Without a third field the value already in `p` goes through the
      // same limits.
      p.lockMode = std::max(FieldInt(v), 0);
      if (f.size() > 2) p.lockRetry = FieldInt(f.at(2));
      if (p.lockRetry < 1) p.lockRetry = 5;
      if (p.lockRetry > 30) p.lockRetry = 30;
    } else if (type == 10 && !simpleEdition) {
      const int m = FieldInt(v);
      // The length test accepts a single character, so "2" gives mode 2 while "02" and "5" give 0.
      p.tosyoMode = v.size() == 1 && m >= 1 && m <= 4 ? m : 0;
    }
  }
  // Seven of the eight layout numbers are enough: "4,0,10,1,2,3,2,5" counts seven and passes, one
  // value fewer returns -2. A file without a type 4 record leaves the count at 0 and fails here
  // too.
  if (count <= 6) {
    if (message) *message = kNumberFormatIncompleteText;
    return -2;
  }
  switch (p.layout.digitMode) {
    case 1: p.numberModeText = QStringLiteral("標準7桁モード"); break;
    case 2: p.numberModeText = QStringLiteral("V3互換10桁モード"); break;
    case 3: p.numberModeText = QStringLiteral("V3互換6桁モード"); break;
    case 4: p.numberModeText = QStringLiteral("カスタム設定"); break;
    default: p.numberModeText = QStringLiteral("標準10桁モード"); break;
  }
  // Either the custom number text or the accepted IDs is enough for digit mode 4; the other modes
  // work without both.
  if (p.layout.digitMode == 4 && !customGiven) {
    if (message) *message = kCustomNumberMissingText;
    return -3;
  }
  // Assigned after the checks, so an early return leaves the caller's depth unchanged.
  p.webSearchDepth = depthItem;
  return 0;
}

int SaveSystemSettingsWebOptions(frame::Session& session, const RegistrationSettings& p) {
  if (!QFile::exists(platform::MapPath(frame::kSystemSettingsPath))) return -2;
  // Depths outside 1 to 3, such as the -1 that stands for no record, are written as 0.
  const int depth = p.webSearchDepth >= 1 && p.webSearchDepth <= 3 ? p.webSearchDepth : 0;
  const QString six = QStringLiteral("6,") + QString::number(depth);
  const QString ten = QStringLiteral("10,") + QString::number(p.tosyoMode >= 1 && p.tosyoMode <= 4 ? p.tosyoMode : 0);
  // Read again and written under the lock, confirmed before the rename (a lock is a lease, frame/HaitaLock.h).
  int rc = -999;
  const bool held = frame::RewriteUnderLease(session, QString::fromLatin1(frame::kSystemSettingsLock),
                                             frame::kLockSettings, [&](frame::ScopedHaitaLock& lock) {
    QStringList lines;
    if (platform::LoadTextLines(frame::kSystemSettingsPath, lines) != 0) return rc = -2;
    bool sixDone = false, tenDone = false;
    // The first record of each type is replaced in place, and other lines and later duplicates
    // keep their text and order. A type that was not found is appended after the loop.
    for (QString& line : lines) {
      if (line.isEmpty()) continue;
      const int type = frame::SystemRecordType(platform::SplitCommaText(line));
      if (type == 6 && !sixDone) {
        line = six;
        sixDone = true;
      } else if (type == 10 && !tenDone) {
        line = ten;
        tenDone = true;
      }
      if (sixDone && tenDone) break;
    }
    if (!sixDone) lines << six;
    if (!tenDone) lines << ten;
    const auto confirmed = [&] { return lock.Confirm(); };
    return rc = platform::SaveTextLines(frame::kSystemSettingsPath, lines, platform::Encoding::Cp932, confirmed) == 0
                    ? 0
                    : -2;
  });
  // When the rewrite reports that the lock was not held, -999 replaces whatever the body left in
  // `rc`.
  return held ? rc : -999;
}

// These lines must agree with how the reader interprets them: 32, 34, 35 and 40 start at 1 and 37
// has its three switches on, while 31, 33, 36 and 38 start at 0.
QStringList ZtourokuTerminalDefaultSet() {
  return {"0,0",   "1,101",  "2,102",  "3,103",  "4,407",  "5,7",      "6,502",      "7,509",     "8,503",
          "9,2",   "10,3",   "11,401", "12,302", "19,0",   "20,0",     "21,0",       "22,0,0",    "23,0,0,0,0",
          "24,0",  "25,0",   "31,0",   "32,1",   "33,0",   "34,1",     "35,1",       "36,0",      "37,1,1,1",
          "38,0",  "39,0",   "40,1",   "41,0",   "42,0",   "43,0"};
}

int ReadZtourokuTerminalSettings(frame::Session& session, ZtourokuOptions& options, QString* message) {
  QStringList lines;
  ZtourokuOptions o;
  const frame::TanmatuFile got = frame::LoadTanmatuLines(lines, ZtourokuTerminalDefaultSet());
  // Both outcomes still leave usable options and an unnumbered terminal, so the negative code
  // tells the caller about the file, not that `options` is unset. -1 means created, -2 unreadable.
  if (got != frame::TanmatuFile::Read) {
    // A created file, or defaults in memory for one that cannot be read (left as it is).
    o.ndlSearch = true;
    options = o;
    session.terminalNumber = frame::kUnnumberedTerminal;
    session.touchMode = 0;
    if (message) *message = got == frame::TanmatuFile::Created ? kTanmatuInitialisedText : frame::kTanmatuUnreadableText;
    return got == frame::TanmatuFile::Created ? -1 : -2;
  }
  // Every switch keeps its value when no line sets it; a line "<record>,<value>" anywhere sets it (the
  // fields are compared whole: "31,10" is no "31,1").
  o = ZtourokuOptions{};
  QMap<int, QStringList> first;
  auto any = [&lines](const QString& code, const QString& value) {
    for (const QString& line : lines) {
      const QStringList f = platform::SplitCommaText(line);
      if (f.size() >= 2 && f.at(0) == code && f.at(1) == value) return true;
    }
    return false;
  };
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2 || f.at(0).isEmpty()) continue;
    bool ok = false;
    const int code = f.at(0).toInt(&ok);
    // The first line of a number wins here, whereas `any` searches all lines. With "31,0" followed
    // by "31,1" the map holds the 0, yet automatic loading is switched on.
    if (ok && !first.contains(code)) first.insert(code, f);
  }
  auto value = [&](int code) { return first.contains(code) ? FieldAt(first.value(code), 1) : QString(); };
  o.autoLoad = any("31", "1");
  o.ndlSearch = any("32", "1");
  // Takes the first record 33 holding 1 or 2 and passes over other values, so "33,0" followed by
  // "33,2" gives 2.
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() >= 2 && f.at(0) == QLatin1String("33") && (f.at(1) == QLatin1String("1") || f.at(1) == QLatin1String("2"))) {
      o.schoolCheck = FieldInt(f.at(1));
      break;
    }
  }
  // These three are on unless a line says 0: a missing record means on, and one "34,0" outweighs
  // any "34,1".
  o.sintyaku = !any("34", "0");
  o.warnMissing = !any("35", "0");
  o.completeHolding = !any("40", "0");
  o.hurigana = any("36", "1");
  o.noExistingNotice = any("38", "1");
  if (first.contains(37)) {
    const QStringList f = first.value(37);
    o.bunE = FieldAt(f, 1) != QLatin1String("0");
    o.bunC = FieldAt(f, 2) != QLatin1String("0");
    o.bunK = FieldAt(f, 3) != QLatin1String("0");
  }
  options = o;
  session.terminalNumber = first.contains(0) ? FieldInt(value(0)) : frame::kUnnumberedTerminal;
  // Without record 19 the session keeps its touch mode, but without record 0 the terminal number
  // falls back to unnumbered.
  if (first.contains(19)) session.touchMode = FieldInt(value(19));
  return 0;
}

QMap<int, QString> ZtourokuTerminalLines(const ZtourokuOptions& o) {
  auto b = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
  return {{31, "31," + b(o.autoLoad)},
          {32, "32," + b(o.ndlSearch)},
          {33, "33," + QString::number(o.schoolCheck)},
          {34, "34," + b(o.sintyaku)},
          {35, "35," + b(o.warnMissing)},
          {36, "36," + b(o.hurigana)},
          {37, "37," + b(o.bunE) + "," + b(o.bunC) + "," + b(o.bunK)},
          {38, "38," + b(o.noExistingNotice)},
          {40, "40," + b(o.completeHolding)}};
}

int SaveZtourokuTerminalSettings(frame::Session& session, const ZtourokuOptions& options) {
  const int rc = frame::ReplaceTanmatuLines(session, ZtourokuTerminalLines(options));
  return rc == -999 ? -999 : rc == 0 ? 0 : -1;
}

// A missing or empty file gives -1, which `ApplyKobetuDefaults` ignores as a remembered rate.
int ReadTaxRateFile() {
  QStringList lines;
  if (platform::LoadTextLines(kTaxRatePath, lines) != 0 || lines.isEmpty()) return -1;
  return FieldInt(lines.first());
}

int SaveTaxRateFile(const QString& rate) { return platform::SaveTextLines(kTaxRatePath, {rate}) == 0 ? 0 : -1; }


namespace {

using Form = RegistrationForm;
// One of the two member pointers is set in each table row, and `FieldText` relies on that: with
// `text` null it goes through `list` unchecked.
struct KobetuTag {
  char tag;
  QString Form::*text = nullptr;
  ListField Form::*list = nullptr;
};
// In the order of a full save; "b" is read only.
const KobetuTag kKobetuTags[] = {
    {'c', &Form::Ekprice, nullptr},   {'d', &Form::Ezprice, nullptr},  {'w', &Form::Ewari, nullptr},
    {'E', &Form::Eszei, nullptr},     {'u', &Form::Eukey, nullptr},    {'G', &Form::Egenbo, nullptr},
    {'R', &Form::Ehukuref, nullptr},  {'r', &Form::Ehukuhon, nullptr}, {'O', &Form::Etuika, nullptr},
    {'X', nullptr, &Form::CBwsiki},   {'e', nullptr, &Form::CBzsiki},  {'M', nullptr, &Form::CBmise},
    {'Y', nullptr, &Form::CBhimoku},  {'y', nullptr, &Form::CBsyubetu}, {'q', nullptr, &Form::CBsiryou},
    {'F', nullptr, &Form::CBtana},    {'Z', nullptr, &Form::CBkyouka}, {'B', nullptr, &Form::CBbetu},
    {'o', nullptr, &Form::CBkinka},   {'x', nullptr, &Form::CBsyozou}, {'b', &Form::Ebunrui2, nullptr},
};
// Covers the first 20 of the 21 rows, which keeps "b" out of a save. A new saved tag must go
// before "b" and raise this number.
constexpr int kKobetuSaved = 20;

const KobetuTag* TagOf(QChar c) {
  for (const KobetuTag& t : kKobetuTags)
    if (c == QLatin1Char(t.tag)) return &t;
  return nullptr;
}

// Shows a stored entry text in a list: its item when there is one.
void ShowListText(ListField& l, const QString& value) {
  // An unlisted value gives index -1, and its text is still shown.
  const int i = static_cast<int>(l.items.indexOf(value));
  l.itemIndex = i;
  l.text = value;
}

QString FieldText(const Form& f, const KobetuTag& t) { return t.text ? f.*(t.text) : (f.*(t.list)).text; }

}  // namespace

QString ApplyKobetuDefaults(RegistrationForm& f, const QStringList& lines, bool orderReceiving, int rememberedTaxRate) {
  bool taxApplied = false;
  QString bookshop;
  for (const QString& line : lines) {
    const QStringList fields = platform::SplitCommaText(line);
    // Blank values are skipped, so an empty saved entry does not clear the form. The tag is the
    // second character: "$E,10" puts 10 in `Eszei`.
    if (fields.size() != 2 || fields.at(1).isEmpty() || fields.at(0).size() < 2) continue;
    const KobetuTag* t = TagOf(fields.at(0).at(1));
    if (!t) continue;
    const QString& value = fields.at(1);
    switch (t->tag) {
      case 'E':
        f.Eszei = QString::number(FieldInt(value));
        taxApplied = true;
        break;
      case 'w': f.Ewari = QString::number(FieldInt(value)); break;
      case 'X':
      case 'e':
        (f.*(t->list)).Select(FieldInt(value));
        (f.*(t->list)).text = value;
        break;
      case 'M':
        // The bookshop is handed back to the caller instead of being put on the form, and stays
        // empty while an order is being received.
        if (!orderReceiving) bookshop = value;
        break;
      case 'Y':
        if (!orderReceiving) ShowListText(f.CBhimoku, value);
        break;
      default:
        if (t->text) f.*(t->text) = value;
        else ShowListText(f.*(t->list), value);
        break;
    }
  }
  if (!taxApplied && rememberedTaxRate >= 0) f.Eszei = QString::number(rememberedTaxRate);
  if (!taxApplied && rememberedTaxRate >= 0) f.Eszei = QString::number(rememberedTaxRate);
  return bookshop;
}

QStringList KobetuSaveLines(const RegistrationForm& f, bool framedOnly) {
  QStringList lines;
  if (framedOnly) {
    // `TagOf` is dereferenced unchecked, so each tag listed here must exist in the table.
    for (char tag : {'u', 'Y', 'y', 'q'})
      lines << QStringLiteral("$") + QLatin1Char(tag) + QLatin1Char(',') + FieldText(f, *TagOf(QLatin1Char(tag)));
    return lines;
  }
  for (int i = 0; i < kKobetuSaved; ++i) {
    const KobetuTag& t = kKobetuTags[i];
    lines << QStringLiteral("$") + QLatin1Char(t.tag) + QLatin1Char(',') + FieldText(f, t);
  }
  return lines;
}

int ReadSchoolSettingsSimple(int* schoolNumber, QString* schoolNumberText) {
  QStringList lines;
  if (platform::LoadTextLines(frame::kSchoolSettingsPath, lines) != 0) return -1;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    // Requiring a leading digit keeps blank or worded first fields from passing as record 0. The
    // loop runs on, so the last record 0 wins, and with none the outputs stay untouched though 0
    // is returned.
    if (f.size() < 2 || FieldInt(f.at(0)) != 0 || f.at(0).isEmpty() || !f.at(0).at(0).isDigit()) continue;
    if (schoolNumberText) *schoolNumberText = f.at(1);
    if (schoolNumber) *schoolNumber = FieldInt(f.at(1));
  }
  return 0;
}

int SaveWebDataRange(frame::Session& session, int entry) {
  // An entry outside 0 to 3 is stored as 0.
  return frame::RewriteSystemRecord(session, 6, QString::number(entry >= 0 && entry <= 3 ? entry : 0), true);
}

QString WebDataRangeNotSavedText(int result) {
  // Results other than -2 and -999 are all reported as a failed write.
  const QString why = result == -2     ? QStringLiteral("システム設定ファイルが見つかりません。")
                      : result == -999 ? QStringLiteral("他の端末がシステム設定を更新中です。")
                                       : QStringLiteral("システム設定ファイルに書き込めません。");
  return QStringLiteral("Web検索の取得範囲を保存できませんでした！\n") + why;
}

}  // namespace lx::store
