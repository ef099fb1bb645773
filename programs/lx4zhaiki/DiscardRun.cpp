#include "DiscardRun.h"

#include "frame/HaitaLock.h"
#include "platform/CommaText.h"

namespace lx::zhaiki {

QStringList FailedWriteQuestions(int hozon, int kiroku, int toukei) {
  QStringList q;
  if (hozon < 0) q << QStringLiteral("廃棄保存データを記録できませんでした！\n廃棄処理を実行してよろしいか？");
  if (kiroku < 0) q << QStringLiteral("廃棄記録データを記録できませんでした！\n廃棄処理を実行してよろしいか？");
  if (toukei < 0) q << QStringLiteral("廃棄統計データを記録できませんでした！\n廃棄処理を実行してよろしいか？");
  return q;
}

QString NotTakenBackText(const QStringList& lines) {
  QString text = QStringLiteral("廃棄しなかった資料の廃棄データを取り消せませんでした！");
  for (const QString& line : lines) text += QLatin1Char('\n') + line;
  if (lines.join(QString()).contains(QStringLiteral("廃棄統計")))
    text += QStringLiteral("\n廃棄統計は、廃棄履歴の「廃棄統計の再集計」で直して下さい。");
  return text;
}

HaikiKirokuRecord KirokuRecordOf(const DiscardItem& item, const DiscardParams& params, const QByteArray& today) {
  HaikiKirokuRecord r;
  r.materialNumber = item.materialNumber;
  r.price = item.price;
  r.discardYear = static_cast<qint16>(params.discardYear);
  r.acceptYear = static_cast<qint16>(item.acceptYear);
  r.publicationYear = static_cast<qint16>(item.publicationYear);
  r.placeFile = static_cast<qint16>(item.placeFile);
  r.placeRecord = static_cast<qint16>(item.placeRecord);
  r.classCode = static_cast<qint8>(ClassCodeOf(item.classNumber(), params.cAsPictureBook));
  r.himokuCode = static_cast<qint8>(WholeNumber(item.himoku));
  r.acceptDate = item.acceptDigits;
  r.discardDate = params.discardDate;
  r.processDate = today;
  r.reason = static_cast<qint8>(params.reason);
  r.process = static_cast<qint8>(params.process);
  return r;
}

HaikiCount CountOf(const DiscardItem& item, const DiscardParams& params) {
  return HaikiCount{WholeNumber(item.himoku), ClassCodeOf(item.classNumber(), params.cAsPictureBook), params.reason,
                    params.process};
}

DiscardResult DiscardOneItem(frame::Session& session, int n, const DiscardParams& params, const QByteArray& today,
                             const std::function<bool(const QStringList&)>& goOn) {
  DiscardResult res;
  res.lookup = LookupDiscardItem(n, res.item);
  if (res.lookup != 0) return res;
  const DiscardItem& item = res.item;
  LendingGuard guard(session, params.lendingRootMoved, item.placeFile, item.placeRecord);
  res.lending = guard.Check();
  if (res.lending != 0) {
    res.outcome = DiscardOutcome::kKeptForLending;
    return res;
  }
  Appended hozonAt, kirokuAt;
  const HozonText hozon = BuildHaikiHozonText(params.header, item.holdingUnits);
  res.hozon = AppendHaikiHozon(session, hozon.text, &hozonAt);
  res.kiroku = AppendHaikiKiroku(session, KirokuRecordOf(item, params, today), &kirokuAt);
  const HaikiCount count = CountOf(item, params);
  res.toukei = CountHaikiToukei(session, params.discardYear, count, 1);
  // What was written for an item that stays in the collection is taken back once the item's lock is let go
  // (the item is not marked; a lock found another terminal's would refuse the take-back's writes). A
  // take-back that cannot be made (its lock not had within the wait, its file not written) is tried once
  // more under its lock taken again; one that still cannot be made is named for the operator.
  const auto takeBack = [&] {
    guard.Release();
    const auto takenBack = [&](const QString& file, const std::function<int()>& once) {
      if (once() < 0 && once() < 0) res.notTakenBack << file;
    };
    if (res.hozon == 0) {
      takenBack(QStringLiteral("廃棄保存"), [&] {
        return TakeBackAppended(session, HaikiHozonPath(), kHaikiHozonLock, kHozonRecordSize, hozonAt);
      });
    }
    if (res.kiroku == 0) {
      takenBack(QStringLiteral("廃棄記録"), [&] {
        return TakeBackAppended(session, HaikiKirokuPath(), kHaikiKirokuLock, kKirokuRecordSize, kirokuAt);
      });
    }
    if (res.toukei == 0) {
      takenBack(QStringLiteral("廃棄統計"), [&] { return CountHaikiToukei(session, params.discardYear, count, -1); });
    }
  };
  const QStringList questions = FailedWriteQuestions(res.hozon, res.kiroku, res.toukei);
  if (!questions.isEmpty()) {
    guard.Release();
    if (!goOn(questions)) {
      takeBack();
      res.outcome = DiscardOutcome::kStopped;
      return res;
    }
    res.lending = guard.Check();
    if (res.lending != 0) {
      takeBack();
      res.outcome = DiscardOutcome::kKeptForLending;
      return res;
    }
  }
  // The lease: every mark confirms the item's lock (the lock the discard holds over the marks) under its own
  // lock before it writes. When the item's lock was taken over while this discard stood still (a loan may
  // have been made meanwhile), the marks made are put back, the item is checked again under the lock taken
  // anew and marked again, or what was written is taken back when it is lent or reserved now.
  const QStringList held{QStringLiteral("counter") + QString::number(item.placeFile)};
  const auto stillHeld = [&] { return frame::ConfirmHaitaLocks(session, held, session.terminalNumber, frame::kLockFull); };
  res.mark = MarkItemDiscarded(session, item, stillHeld);
  if (res.mark == kMarksLockLost) {
    guard.Release();
    res.lending = guard.Check();
    if (res.lending != 0) {
      takeBack();
      res.outcome = DiscardOutcome::kKeptForLending;
      return res;
    }
    res.mark = MarkItemDiscarded(session, item, stillHeld);
  }
  if (res.mark != 0) {
    takeBack();
    res.outcome = DiscardOutcome::kMarkFailed;
    return res;
  }
  guard.Release();
  if (item.group > 0) res.group = RemoveFromHukuGroup(session, item);
  res.outcome = DiscardOutcome::kDiscarded;
  return res;
}

int ParseDiscardDate(const QString& text, QByteArray* digits, int* schoolYear) {
  if (text.isEmpty()) return -1;
  QString d = text;
  d.replace(QLatin1Char('.'), QLatin1Char(',')).replace(QLatin1Char('/'), QLatin1Char(','));
  const QStringList pieces = platform::SplitCommaText(d);
  if (pieces.size() != 3) return -2;
  const int y = platform::FieldInt(pieces[0]), m = platform::FieldInt(pieces[1]), day = platform::FieldInt(pieces[2]);
  if (digits) *digits = QByteArray::number(qint64(y) * 10000 + m * 100 + day);
  if (schoolYear) *schoolYear = SchoolYearOf(y, m);
  return 0;
}

}  // namespace lx::zhaiki
