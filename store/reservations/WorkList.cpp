/*
 * Builds the work-list line for one scanned item. The holding text is first cut into title,
 * classification and copy fields, and the basic record is read only when the classification gives
 * no group from 0 to 9. The copy numbers then go into ctx and are used to ask the copy's group
 * about reservations, which can turn a return into a return with reservations. That must come
 * before the switch, which picks the place, the mark and the borrower by the resulting mode. The
 * record position, the mark and the copy suffix are added last.
 */
#include "store/reservations/WorkList.h"

#include "platform/CommaText.h"
#include "store/reservations/CounterHukuhon.h"
#include "store/reservations/CounterUserFile.h"
#include "store/reservations/ItemAtCounter.h"

namespace lx::store::reservations {

QString WorkListBorrowerText(const CounterUser& user, int userKind, const QString& userId) {
  QString who;
  if (userKind == 2) {
    who = QStringLiteral("職員･") + user.name;
  } else if (userKind == 3) {
    who = QStringLiteral("一般･") + user.name;
  } else {
    who = user.grade + QStringLiteral("年") + user.className + QStringLiteral("組") + user.seat +
          QStringLiteral("席･") + user.name;
  }
  return who + QLatin1Char(',') + userId;
}

namespace {

// The title, classification and copy fields of the holding record text (the first of each).
WorkListLine HoldingFieldsOf(const QString& holdingText) {
  WorkListLine out;
  // The flags, not the values, mark a field as seen: an empty first $T still keeps a later $T out.
  bool haveTitle = false, haveClass = false, haveGroup = false, haveCopy = false;
  for (const QString& field : platform::SplitCommaText(holdingText)) {
    if (field.size() < 2 || field[0] != QLatin1Char('$')) continue;
    const QChar tag = field[1];
    const QString value = field.mid(2);
    if (tag == QLatin1Char('T') && !haveTitle) {
      haveTitle = true;
      out.title = value;
    } else if (tag == QLatin1Char('b') && !haveClass) {
      haveClass = true;
      out.classification = value;
      out.classificationGroup = ClassificationGroup(value);
    } else if (tag == QLatin1Char('R') && !haveGroup) {
      // $R is the group and $r the copy number; the tags differ only by case.
      haveGroup = true;
      out.copyGroup = platform::FieldInt(value.left(5));
    } else if (tag == QLatin1Char('r') && !haveCopy) {
      haveCopy = true;
      out.copyNumber = platform::FieldInt(value.left(5));
    }
  }
  return out;
}

}  // namespace

WorkListLine AddItemToWorkList(CounterContext& ctx, int mode, int userKind, const QString& userId, int placeFile,
                               int placeRecord) {
  const lending::LendingLog& log = ctx.lending->log;
  const QString material = QString::number(ctx.materialNumber);
  log.Detail(8, QStringLiteral("201059"), QStringLiteral("処理資料追加：開始"), material);
  // Cleared first, so that an item outside any copy group does not keep the numbers of the item
  // before it.
  ctx.copyGroup = 0;
  ctx.copyNumber = 0;

  WorkListLine out = HoldingFieldsOf(ctx.Mlsyosi);
  out.mode = mode;
  // A group outside 0 to 9 sends the lookup to the basic record. If that gives 10 or more as well,
  // its group is taken but the holding's own classification text stays.
  if (out.classificationGroup < 0 || out.classificationGroup > 9) {
    QString classification;
    int group = 10;
    if (ReadBsyosiClassAtCounter(placeFile, placeRecord, &classification, &group) == 0) {
      out.classificationGroup = group;
      if (group < 10) out.classification = classification;
    }
  }
  // An empty title is not masked, so the line below can still say 書誌情報なし.
  if (ctx.hideTitles && !out.title.isEmpty()) out.title = kHiddenTitleText;

  QString line = ctx.scannedNumber + QStringLiteral("//");
  if (out.title.isEmpty()) line += QStringLiteral("書誌情報なし//---");
  else if (out.classification.isEmpty()) line += out.title + QStringLiteral("//---");
  else line += out.title + QStringLiteral("//") + out.classification;

  const bool copy = out.copyGroup > 0 && out.copyNumber > 0;
  if (copy) {
    ctx.copyGroup = out.copyGroup;
    ctx.copyNumber = out.copyNumber;
    // The group is asked for a copy in every mode, because the mode is tested second. Zero or a
    // negative result leaves the mode as it is.
    if (CheckFreeHukuhon(ctx, out.copyGroup, out.copyNumber, kHukuQueryReserved, 0) > 0 && mode == kWorkReturn)
      out.mode = kWorkReturnReserved;
  }

  QString mark = QStringLiteral(",");
  switch (out.mode) {
    case kWorkLend:
      out.place = WorkListPlace::LendList;
      break;
    case kWorkReturn:
    case kWorkReturnReserved:
      out.place = WorkListPlace::ReturnList;
      if (out.mode == kWorkReturn) {
        log.Detail(9, QStringLiteral("201060"), QStringLiteral("返却資料"), material);
      } else {
        log.Detail(9, QStringLiteral("201061"), QStringLiteral("返却資料・予約あり"), material);
        mark = QStringLiteral(",予約あり");
      }
      line += QStringLiteral("//") + WorkListBorrowerText(ctx.user, userKind, userId);
      break;
    case kWorkReservation:
      out.place = WorkListPlace::ReservationItem;
      break;
    case kWorkReservationCheck:
      out.place = WorkListPlace::ReservationItem;
      log.Detail(9, QStringLiteral("201062"), QStringLiteral("予約確認資料"), material);
      // Replaces the line built so far; the position and mark are still added to the reservation
      // text.
      line = ctx.reservationText;
      out.borrowerText = WorkListBorrowerText(ctx.user, userKind, userId);
      break;
    case kWorkLendHeld:
      out.place = WorkListPlace::LendList;
      log.Detail(9, QStringLiteral("201063"), QStringLiteral("予約引当の貸出資料"), material);
      mark = QStringLiteral(",引当");
      break;
    default:
      break;
  }
  // The format ends in a comma and the mark begins with one, so file 5, record 17 gives ",5,17,,"
  // or ",5,17,,予約あり".
  line += QStringLiteral(",%1,%2,").arg(placeFile).arg(placeRecord) + mark;
  if (copy) line += QStringLiteral(",複本/%1/%2").arg(out.copyGroup).arg(out.copyNumber);
  out.text = line;

  log.Detail(9, QStringLiteral("201065"), QStringLiteral("処理モード"), QString::number(out.mode));
  log.Detail(8, QStringLiteral("201066"), QStringLiteral("処理資料追加：終了"), material);
  return out;
}

}  // namespace lx::store::reservations
