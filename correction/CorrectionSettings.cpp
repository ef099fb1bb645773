/*
 * Turns two comma-separated settings files into one IkkatuSettings and works out the tax-included
 * price in the editor. Both readers go line by line, skip lines with fewer than two fields and
 * choose by the number in the first field, so a later line of the same type overrides an earlier
 * one. Fields that no line sets keep what the caller passed in, so a fresh struct is needed for a
 * clean read. The price calculation uses only the editor, not these settings.
 */
#include "correction/CorrectionSettings.h"

#include <algorithm>

#include "platform/CommaText.h"
#include "platform/SettingsText.h"
#include "store/collection/TextUnits.h"

namespace lx::correction {

const QString kIkkatuLockWarning =
    QStringLiteral("このメニューの処理は効率化のため排他制御を行いません。他の端末を停止してメイン端末で実行して下さい。");

QStringList WebDataRangeItems() {
  return {QStringLiteral("０,基本データのみ取得"), QStringLiteral("１,内容データを取得"),
          QStringLiteral("２,その他のデータを取得"), QStringLiteral("３,可能な全データを取得")};
}

TodayTexts MakeTodayDateTexts(const QDate& today) {
  // Month and day are not zero-padded, so with a four-digit year the compact text has six to eight
  // characters and cannot be cut at fixed positions.
  const QString y = QString::number(today.year()), m = QString::number(today.month()), d = QString::number(today.day());
  return {y + u'/' + m + u'/' + d, y + m + d};
}

int ReadIkkatuSchoolSettings(IkkatuSettings& s) {
  QStringList lines;
  if (platform::LoadTextLines(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"), lines) != 0) return -1;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2) continue;
    switch (platform::FieldInt(f[0])) {
      case 1: s.schoolName = f[1]; break;
      case 11: s.webKind = f[1]; break;
      case 12: s.webId = f[1]; break;
      case 13: s.webAddress = f[1]; break;
      case 14: s.group = f[1]; break;
      default: break;
    }
  }
  return 0;
}

int ReadIkkatuSystemSettings(IkkatuSettings& s, QString* message) {
  QStringList lines;
  if (platform::LoadTextLines(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), lines) != 0) return -1;
  int counted = 0;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2) continue;
    auto field = [&](int i) { return platform::FieldAt(f, i); };
    switch (platform::FieldInt(f[0])) {
      case 3:
        s.lockMode = std::max(platform::FieldInt(field(1)), 0);
        s.lockRetry = platform::FieldInt(field(2));
        // An empty or zero retry count becomes 5 and a larger one is capped, so 99 gives 30.
        if (s.lockRetry < 1) s.lockRetry = 5;
        if (s.lockRetry > 30) s.lockRetry = 30;
        break;
      case 4: {
        // Counting restarts on each type 4 line, so the last such line alone decides whether the
        // format is complete.
        counted = 0;
        int* parts[8] = {&s.numberMode, &s.digits, &s.idStart, &s.idLength, &s.libraryStart, &s.libraryLength,
                         &s.serialStart, &s.serialLength};
        for (int i = 0; i < 8; ++i)
          if (!field(i + 1).isEmpty()) {
            *parts[i] = platform::FieldInt(field(i + 1));
            ++counted;
          }
        if (!field(9).isEmpty()) {
          s.customNumber = field(9);
          s.hasCustomNumber = true;
        }
        // Either field 9 or field 10 is enough to pass the custom mode check at the end.
        if (!field(10).isEmpty()) {
          s.customIdText = field(10);
          s.hasCustomNumber = true;
        }
        break;
      }
      case 6: {
        const QString v = field(1);
        // Compared as text, so only the exact digits 0 to 3 are taken as they are; 4 falls back to
        // item 0 and anything else, even an empty field, to item 2.
        s.webDataRange = v == QLatin1String("0") || v == QLatin1String("1") || v == QLatin1String("2") ||
                                 v == QLatin1String("3")
                             ? platform::FieldInt(v)
                         : v == QLatin1String("4") ? 0
                                                   : 2;
        break;
      }
      case 7:
        if (field(1) == QLatin1String("1")) s.makerWebDisabled = true;
        break;
      case 9:
        if (field(1) == QLatin1String("1")) s.type9 = true;
        break;
      default: break;
    }
  }
  // At least seven of the eight number fields must be filled. The settings read so far stay in
  // `s`, but the mode text is not set.
  if (counted <= 6) {
    if (message) *message = QStringLiteral("蔵書登録番号の桁数設定が取得できません！\n最初に｛システム設定｝を行って下さい。");
    return -2;
  }
  switch (s.numberMode) {
    case 1: s.numberModeText = QStringLiteral("標準7桁モード"); break;
    case 2: s.numberModeText = QStringLiteral("V3互換10桁モード"); break;
    case 3: s.numberModeText = QStringLiteral("V3互換6桁モード"); break;
    case 4: s.numberModeText = QStringLiteral("カスタム設定"); break;
    default: s.numberModeText = QStringLiteral("標準10桁モード"); break;
  }
  if (s.numberMode == 4 && !s.hasCustomNumber) {
    if (message)
      *message = QStringLiteral("バーコードの形式が「カスタム設定」が指定されていますが、カスタム番号が指定されていません！\n最初に｛システム設定｝を行って下さい。");
    return -3;
  }
  return 0;
}

void ComputeZeikomiPrice(CorrectionEditor& e) {
  store::RegistrationForm& f = e.form;
  const qint64 discount = store::LeadingInt(f.Ewari);
  const qint64 tax = store::LeadingInt(f.Eszei);
  e.wsikiIndex = f.CBwsiki.itemIndex;
  e.zsikiIndex = f.CBzsiki.itemIndex;
  const bool separately = e.wsikiIndex == 1 || e.wsikiIndex == 2;
  // Ways 1 and 2 start from the purchase price and leave the discount out; otherwise the list
  // price is used with the discount.
  const qint64 base = store::LeadingInt(separately ? f.Ekprice : f.Eteika);
  qint64 value = 0;
  if (base > 0) {
    // In hundredths of hundredths: base x (100 - discount) x (100 + tax), then / 10000 rounded as chosen.
    const qint64 scaled = separately ? base * (100 + tax) * 100 : base * (100 - discount) * (100 + tax);
    // Integer arithmetic avoids floating-point error: 999 at 8% tax scales to 10789200, which
    // gives 1079 with the added 5000 and 1078 without.
    value = e.zsikiIndex == 1 ? (scaled + 5000) / 10000 : scaled / 10000;
  }
  f.Ezprice = QString::number(value);
}

}  // namespace lx::correction
