/*
 * Turns the comma lines of the lending conditions file into the values the counter runs with and
 * the texts its dialog shows, and the dialog's texts back into lines. Loading first fills in the
 * defaults and then overrides them line by line, so a code absent from the file keeps its default,
 * apart from the timer. Saving works from the dialog state alone: it rebuilds the numbered lines,
 * then merges in lines of the existing file while holding the lock. Both directions depend on
 * texts that begin with a number followed by a blank.
 */
#include "store/lending/Kasienv.h"

#include "frame/HaitaLock.h"
#include "platform/CommaText.h"
#include "platform/SettingsText.h"
#include "store/lending/LendingPaths.h"

namespace lx::store::lending {
namespace {

// The leading blank is part of the format: KasienvLines cuts a text at its first blank to get the
// number back.
const QString kBooks = QStringLiteral(" 冊");
const QString kDays = QStringLiteral(" 日");

// Keeps an empty value apart from a written "0": for a loan limit, "0" means no limit, while empty
// takes the fallback.
int ValueNumber(const QString& value, int whenEmpty) {
  return value.isEmpty() ? whenEmpty : platform::FieldInt(value);
}

// Zero gets words instead of a count but still starts with "0 ", so it is saved as 0 again.
QString LimitText(int n) { return n == 0 ? QStringLiteral("0 制限しない") : QString::number(n) + kBooks; }

}  // namespace

QString TimerChoiceText(int choice) {
  static const char16_t* const kTexts[] = {u"使用しない", u"５秒", u"１０秒", u"１５秒", u"２０秒",
                                           u"３０秒",     u"１分", u"３分",   u"５分"};
  if (choice < 0 || choice > 8) return {};
  return QString::fromUtf16(kTexts[choice]);
}

int TimerChoiceSteps(int choice) {
  // Indexed like the texts in TimerChoiceText, so both tables must keep the same order: choice 3
  // is "１５秒" and gives 75 steps, 75 x 200 ms = 15 s.
  static const int kSteps[] = {0, 25, 50, 75, 100, 150, 300, 900, 1500};
  return choice < 0 || choice > 8 ? 0 : kSteps[choice];
}

QString ExpiredHoldChoiceText(int choice) {
  static const char16_t* const kTexts[] = {u"自動削除しない", u"確認して自動削除", u"確認無しで自動削除"};
  if (choice < 0 || choice > 2) return {};
  return QString::fromUtf16(kTexts[choice]);
}

QString LookupDepthText(int depth) {
  static const char16_t* const kTexts[] = {u"0:基本データ", u"1:内容データも", u"2:その他のデータも",
                                           u"3:可能な全データ"};
  // A depth outside the table still gives a usable label, the bare word without a prefix.
  if (depth < 0 || depth > 3) return QStringLiteral("検索");
  return QString::fromUtf16(kTexts[depth]) + QStringLiteral("検索");
}

void DefaultKasienv(KasienvSettings& s, KasienvChoices& c, KasienvEdition edition) {
  s = KasienvSettings{};
  c = KasienvChoices{};
  // For the counter, text 12 stays empty and magazineNewest stays -1; SaveKasienvSettings
  // recognises a dialog without magazine values by exactly this pair.
  if (edition == KasienvEdition::SimpleCounter) {
    // The simple counter runs without a privacy timer and lends magazines for 7 days; the dialog shows
    // "7 日" and "貸し出さない" for the newest issue.
    s.timerChoice = 0;
    s.privacySteps = 0;
    s.magazinePeriod = 7;
    c.text[12] = QStringLiteral("7") + kDays;
    c.magazineNewest = 0;
  }
  // The dialog shows the limits in force, so that saving without a change keeps them.
  for (int code = 1; code <= 4; ++code) c.text[code] = LimitText(s.limits[code]);
  c.text[5] = QString::number(s.periodPupils) + kDays;
  c.text[6] = QString::number(s.periodStaff) + kDays;
  c.text[7] = QString::number(s.periodGeneral) + kDays;
  c.text[8] = QString::number(s.holdDays) + kDays;
  // Codes 9 to 11 have no field in the settings, so their defaults exist only as these dialog
  // texts.
  c.text[9] = QStringLiteral("12") + kDays;
  c.text[10] = QStringLiteral("12") + kDays;
  c.text[11] = QStringLiteral("21") + kDays;
  c.lendUnregistered = s.lendUnregistered;
  c.registerUnregistered = s.registerUnregistered;
  c.saturdayOpen = s.saturdayOpen;
  c.timerChoice = s.timerChoice;
  c.expiredHoldChoice = s.expiredHoldMode;
  c.startSougo = s.startSougo;
}

int LoadKasienvSettings(KasienvSettings& s, KasienvChoices& c, KasienvEdition edition) {
  DefaultKasienv(s, c, edition);
  QStringList lines;
  // The defaults are already in place here, so a caller that gets 1 can go on with both
  // structures.
  if (platform::LoadTextLines(Native(KasienvPath()), lines) != 0) return 1;
  const bool simple = edition == KasienvEdition::SimpleCounter;
  static const int kLimitWhenEmpty[] = {0, 5, 5, 0, 3};
  int timer = 0;  // a file without a code-17 line turns the timer off
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.isEmpty() || f[0].isEmpty()) continue;
    const int code = platform::FieldInt(f[0]);
    const QString v = platform::FieldAt(f, 1);
    // The simple counter reads codes 1 to 17; the counter leaves the magazine codes 12 and 13 unread.
    if (simple ? code > 17 : code == 12 || code == 13) continue;
    switch (code) {
      case 1: case 2: case 3: case 4:
        // An empty limit differs from a missing file: code 3 left empty becomes 0, no limit,
        // whereas the default without a file is 99.
        s.limits[code] = ValueNumber(v, kLimitWhenEmpty[code]);
        c.text[code] = v == QLatin1String("0") ? LimitText(0) : v + kBooks;
        break;
      case 5: s.periodPupils = ValueNumber(v, 14); c.text[5] = v + kDays; break;
      case 6: s.periodStaff = ValueNumber(v, 14); c.text[6] = v + kDays; break;
      case 7: s.periodGeneral = ValueNumber(v, 14); c.text[7] = v + kDays; break;
      case 8:
        s.holdDays = ValueNumber(v, 4);
        // Built from the parsed number, not the raw text, so an empty value shows as "4 日", the
        // validity in force.
        c.text[8] = QString::number(s.holdDays) + kDays;
        break;
      case 9: case 10: case 11: c.text[code] = v + kDays; break;
      case 12: s.magazinePeriod = ValueNumber(v, 7); c.text[12] = v + kDays; break;
      case 13: c.magazineNewest = v == QLatin1String("1") ? 1 : 0; break;
      // The file stores the refusal, so only an exact "1" switches lending off; an empty or other
      // value leaves it on. Code 15 works the same way, while 16 and 19 are switched on by "1".
      case 14: s.lendUnregistered = c.lendUnregistered = v != QLatin1String("1"); break;
      case 15: s.registerUnregistered = c.registerUnregistered = v != QLatin1String("1"); break;
      case 16: s.saturdayOpen = c.saturdayOpen = v == QLatin1String("1"); break;
      case 17: {
        const int n = platform::FieldInt(v);
        timer = n >= 0 && n <= 8 ? n : 0;
        break;
      }
      case 18:
        s.expiredHoldMode = c.expiredHoldChoice =
            v == QLatin1String("1") ? 1 : v == QLatin1String("2") ? 2 : 0;
        break;
      case 19: s.startSougo = c.startSougo = v == QLatin1String("1"); break;
      default: break;
    }
  }
  // Set after the loop so that the choice and its step count agree whatever the file held: "17,4"
  // gives 100 steps, and an out-of-range "17,9" gives choice 0 and 0 steps.
  s.timerChoice = c.timerChoice = timer;
  s.privacySteps = TimerChoiceSteps(timer);
  return 0;
}

QStringList KasienvLines(const KasienvChoices& c) {
  QStringList lines;
  // Each code lands at index code - 1, an order SaveKasienvSettings relies on when it cuts the
  // list and replaces lines.
  for (int code = 1; code <= 12; ++code) {
    QString t = c.text[code].left(10);
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    // "14 日" becomes "14" and is written as 14; a text with no leading number, an empty one
    // included, is written as 0.
    if (blank >= 0) t.truncate(blank);
    bool ok = false;
    int n = t.toInt(&ok);
    if (!ok) n = 0;
    lines << QStringLiteral("%1,%2").arg(code).arg(n);
  }
  lines << (c.magazineNewest == 1 ? QStringLiteral("13,1") : QStringLiteral("13,0"));
  lines << (c.lendUnregistered ? QStringLiteral("14,0") : QStringLiteral("14,1"));
  lines << (c.registerUnregistered ? QStringLiteral("15,0") : QStringLiteral("15,1"));
  lines << (c.saturdayOpen ? QStringLiteral("16,1") : QStringLiteral("16,0"));
  // A list with nothing selected (-1) is saved as choice 0, as is the expired-hold choice below.
  lines << QStringLiteral("17,%1").arg(c.timerChoice < 0 ? 0 : c.timerChoice);
  lines << QStringLiteral("18,%1").arg(c.expiredHoldChoice < 0 ? 0 : c.expiredHoldChoice);
  lines << (c.startSougo ? QStringLiteral("19,1") : QStringLiteral("19,0"));
  return lines;
}

int SaveKasienvSettings(frame::Session& session, const KasienvChoices& choices, int lastCode) {
  QStringList lines = KasienvLines(choices).mid(0, qBound(1, lastCode, 19));
  // Held until the function returns, so the merge below and the final write see no change by
  // another holder of this lock in between.
  frame::ScopedHaitaLock lock(session, QStringLiteral("kasienv"), 2);
  if (!lock.held()) return -999;
  EnsureFolder(kGyoKasidasi);
  // A dialog without magazine values (the counter's, which neither reads nor shows codes 12 and 13) keeps the
  // magazine lines the simple counter saved.
  const bool keepsMagazines = lastCode >= 13 && choices.magazineNewest < 0 && choices.text[12].isEmpty();
  if (lastCode < 19 || keepsMagazines) {
    // The lines of the codes this writer does not own stay as the file holds them now, under the lock.
    QStringList old;
    if (platform::LoadTextLines(Native(KasienvPath()), old) == 0) {
      bool kept[2] = {false, false};
      for (const QString& line : old) {
        const QStringList f = line.split(QLatin1Char(','));
        bool ok = false;
        const int code = f.value(0).trimmed().toInt(&ok);
        if (f.value(0).trimmed().isEmpty()) continue;
        // Lines with an unknown or non-numeric code are carried over behind the dialog's own
        // lines; codes 1 to lastCode are dropped here because the dialog has already supplied
        // them.
        if (!ok || code < 1 || code > lastCode) {
          lines << line;
        } else if (keepsMagazines && (code == 12 || code == 13) && !kept[code - 12]) {
          // Replaces the placeholder made from the empty dialog text: a stored "12,7" goes back to
          // index 11 in place of "12,0".
          lines[code - 1] = line;
          kept[code - 12] = true;
        }
      }
    }
  }
  return platform::SaveTextLines(Native(KasienvPath()), lines) == 0 ? 0 : -1;
}

}  // namespace lx::store::lending
