/*
 * Rebuilds the statistics files from the basic and holding record files, then updates the control
 * record. RebuildZtoukeiFiles pairs the files by number and fills a fresh set of records for a
 * pair inside the callback of store::RebuildZtoukeiFile. BuildStatisticsRecord turns the two texts
 * of one item into one record, with the date parser and the name lookup for its coded fields. Each
 * pair gathers lists and counts in its own Outcome, merged afterwards in pair order.
 * WriteRetallyEbase comes last because it needs the merged total and highest number.
 */
#include "ZtoukeiRebuild.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <vector>

#include "frame/OpLog.h"
#include "platform/CommaText.h"
#include "platform/FileWork.h"
#include "platform/Paths.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/ControlRecord.h"
#include "store/collection/StatisticsRecords.h"
#include "store/collection/RecordFile.h"
#include "store/collection/SyosiRecords.h"

namespace lx::ztksyuukei {

using platform::FieldInt;

namespace {

// File pairs rebuilt side by side on a share: each pair is some 5 MB read whole, and the share answers some
// ten calls at once.
constexpr qsizetype kPairsTogether = 8;

// The text after the first occurrence of `tag`, at most `width` characters; null when the tag is absent.
QString After(const QString& text, const QString& tag, int width) {
  // Null means an absent tag, empty a tag at the very end of the text. The result is not cut at
  // the next comma, so it can run into the following fields.
  const qsizetype at = text.indexOf(tag);
  if (at < 0) return QString();
  const QString v = text.mid(at + tag.size(), width);
  return v.isNull() ? QString(QLatin1String("")) : v;
}
QString CutAt(const QString& s, QChar c) {
  const qsizetype i = s.indexOf(c);
  return i < 0 ? s : s.left(i);
}
// A code written as "code:name", or a name alone.
int CodeOrName(const QString& holding, const QString& tag, const QStringList& table) {
  // A number wins over the name behind it: "2:AV資料" gives 2 without a look at the table, while
  // "青葉書店" reads as 0 and is looked up.
  const QString v = After(holding, tag, 20);
  if (v.isNull()) return 0;
  const QString text = CutAt(CutAt(v, u','), u':');
  const int code = FieldInt(text);
  return code != 0 ? code : LookupCodeByName(table, text);
}

}  // namespace

// The outputs keep the caller's values unless month and day are both in range, so callers set them
// to 0 first: "2011/13/1" returns 2011 and leaves all three untouched.
int ParseAcceptDate(const QString& text, int& year, int& month, int& day) {
  QString t = text;
  t.replace(u'/', u',').replace(u'.', u',');
  const QStringList f = platform::SplitCommaText(t);
  int y = 0, m = 0, d = 0;
  if (f.size() >= 3) {
    y = FieldInt(f[0]);
    m = FieldInt(f[1]);
    d = FieldInt(f[2]);
  } else if (f.size() == 2) {
    y = FieldInt(f[0]);
    m = FieldInt(f[1]);
    d = 31;
  } else if (f.size() == 1 && f[0].size() == 8) {
    y = FieldInt(f[0].left(4));
    m = FieldInt(f[0].mid(4, 2));
    d = FieldInt(f[0].mid(6, 2));
  }
  int fiscal = y;
  if (m >= 1 && m <= 12 && d >= 1 && d <= 31) {
    year = y;
    month = m;
    day = d;
    if (m <= 3) fiscal = y - 1;
  }
  // The limits apply to the school year, after the shift for January to March: 1950/3/31 becomes
  // 1949 and returns 0, although year, month and day have been set.
  return fiscal < 1950 || fiscal > 2050 ? 0 : fiscal;
}

int LookupCodeByName(const QStringList& tableLines, const QString& name) {
  // The passes are the outer loop, so an exact name on a late line beats a partial match on an
  // early one. "消耗品費" finds the line "2,消耗品" in pass 4, where the name begins with the field.
  for (int pass = 1; pass <= 5; ++pass) {
    for (const QString& line : tableLines) {
      const QStringList f = platform::SplitCommaText(line);
      if (f.size() < 2) continue;
      const QString& field = f[1];
      bool match = false;
      // An empty name can match here only, and just an empty field. The later passes need both
      // texts, because every string starts with and contains the empty string.
      if (pass == 1) match = field == name;
      else if (!name.isEmpty() && !field.isEmpty()) {
        if (pass == 2) match = field.startsWith(name);
        else if (pass == 3) match = field.contains(name);
        else if (pass == 4) match = name.startsWith(field);
        else match = name.contains(field);
      }
      if (match) return FieldInt(f[0]);
    }
  }
  return 0;
}

bool BuildStatisticsRecord(const QString& basicText, const QString& holdingIn, const RebuildTables& t,
                           ItemOutcome& out) {
  out = ItemOutcome{};
  // Text without fields counts as left out, so the empty string passed for a missing holding row
  // ends here.
  auto leftOut = [](const QString& s) {
    return !s.contains(QStringLiteral(",$")) || s.contains(QStringLiteral(",$U9")) || s.contains(QStringLiteral(",$U4"));
  };
  if (leftOut(basicText)) return false;
  int number = 0;
  // A missing ",$v" leaves the number 0 without an error, while ",$v0" sets numberError. The flag
  // is set before the holding record is checked, so it can be true even when the result is false.
  const QString v = After(basicText, QStringLiteral(",$v"), 20);
  if (!v.isNull()) {
    number = FieldInt(CutAt(v, u','));
    if (number < 1) out.numberError = true;
  }
  QString basicClass = After(basicText, QStringLiteral(",$b"), 10);
  QString holding = holdingIn;
  // Done before any holding field is read: the class " E1" becomes "_E1", is not taken for an E
  // class and reads as 0.
  holding.replace(u' ', u'_');
  if (leftOut(holding)) return false;

  store::ZtoukeiRecord& z = out.record;
  z.materialNumber = number;
  // Class and class mark.
  QString cls = After(holding, QStringLiteral(",$b"), 20);
  if (cls.isNull()) cls = basicClass;
  // 10 marks an unknown class, which gets the item listed. "913.6" gives 913 / 100 = 9; "1200"
  // gives 12 and falls back to 10.
  int c = 10, mark = 0;
  if (!cls.isEmpty()) {
    const QChar first = cls[0];
    if (first == u'E' || first == u'e') c = 7, mark = 1;
    else if (first == u'C' || first == u'c') c = 7, mark = 3;
    else if (first == u'K' || first == u'k') c = FieldInt(u'0' + cls.mid(1)) / 100, mark = 2;
    else c = FieldInt(cls) / 100;
    if (c < 0 || c > 9) c = 10;
  }
  z.ndcClass = static_cast<quint8>(c);
  z.classCode = static_cast<quint8>(mark);
  // Cost item: a code, or the name after the colon looked up.
  int cost = 0;
  const QString y = After(holding, QStringLiteral(",$Y"), 100);
  if (!y.isNull()) {
    const QString text = CutAt(y, u',');
    cost = FieldInt(text);
    const qsizetype colon = text.indexOf(u':');
    const QString name = colon < 0 ? text : text.mid(colon + 1);
    // "300:図書費" is outside 1 to 200, so the name decides; "3:図書費" keeps 3 whatever the name says.
    if (cost < 1 || cost > 200) cost = LookupCodeByName(t.himoku, name);
  }
  z.spendingCode = static_cast<quint8>(cost);
  // Acceptance date.
  const QString u = After(holding, QStringLiteral(",$u"), 20);
  if (!u.isNull()) {
    int year = 0, month = 0, day = 0;
    out.schoolYear = ParseAcceptDate(CutAt(u, u','), year, month, day);
    z.acceptYear = static_cast<qint16>(year);
    z.acceptMonth = static_cast<quint8>(month);
    z.acceptDay = static_cast<quint8>(day);
  }
  int kind = CodeOrName(holding, QStringLiteral(",$q"), t.siryou);
  int acceptKind = CodeOrName(holding, QStringLiteral(",$y"), t.syubetu);
  // The defaults come after code and name have both given 0, so a name the table does not know
  // gets the default too.
  if (kind == 0 && t.defaultKindBook) kind = 1;
  if (acceptKind == 0 && t.defaultAcceptPurchase) acceptKind = 1;
  z.kindCode = static_cast<quint8>(kind);
  z.acceptKind = static_cast<quint8>(acceptKind);
  z.bookshopCode = static_cast<quint8>(CodeOrName(holding, QStringLiteral(",$M"), t.mise));
  const QString status = After(holding, QStringLiteral(",$U"), 20);
  z.withdrawnCode = static_cast<quint8>(status.isNull() ? 0 : FieldInt(CutAt(status, u',')));
  const QString p = After(holding, QStringLiteral(",$p"), 20);
  z.publicationYear = static_cast<qint16>(p.isNull() ? 0 : FieldInt(CutAt(CutAt(p, u','), u'.')));
  // Size.
  const QString sz = After(holding, QStringLiteral(",$z"), 20);
  int size = 0;
  // The order matters: "18×25" reads as 18 and would get code 0 if the dimension test did not come
  // before the numbers. A missing ",$z" also leaves 0, the code for 18 to 25.
  if (!sz.isNull()) {
    const QString text = CutAt(sz, u',');
    const bool dimension = text.contains(u'×') || text.contains(u'*') || text.contains(u'x');
    const bool none = text.contains(QStringLiteral("なし"));
    const int s = FieldInt(text);
    if (none) size = 5;
    else if (dimension) size = 4;
    else if (s == 1) size = 5;
    else if (s >= 26) size = 3;
    else if (s >= 18) size = 0;
    else if (s >= 16) size = 2;
    else if (s >= 14) size = 1;
    else size = 5;
  }
  z.sizeCode = static_cast<quint8>(size);
  return true;
}

RebuildResult RebuildZtoukeiFiles(frame::Session& session, const RebuildTables& tables,
                                  const RebuildProgress& progress) {
  RebuildResult result;
  QDir().mkpath(platform::MapPath(store::ZtoukeiFolder()));
  // The file pairs present, from one listing of each folder.
  const QList<int> present =
      store::PresentFileNumbers(platform::MapPath(store::LsyosiFolder()), QStringLiteral("LSYOSI"));
  const QList<int> basicFiles =
      store::PresentFileNumbers(platform::MapPath(store::BsyosiFolder()), QStringLiteral("BSYOSI"));
  const QSet<int> basics(basicFiles.cbegin(), basicFiles.cend());
  QList<int> pairs;
  for (int n : present)
    if (basics.contains(n)) pairs.append(n);
  struct Outcome {
    int rc = 0;
    QStringList lines1, lines2, lines3, errors;
    int total = 0, highest = 0;
  };
  const auto rebuild = [&tables](frame::Session& s, int n, Outcome& out) {
    // Both reads happen inside the callback, under the file's lock; done earlier, they could miss
    // a registration that the write would then wipe out.
    out.rc = store::RebuildZtoukeiFile(s, n, [&](QList<store::ZtoukeiRecord>& records) {
      QStringList basic, holding;
      const int b = store::ReadBsyosiFile(n, basic);
      if (b == -1 || b == -3) return 1;
      const int h = store::ReadLsyosiFile(n, holding);
      if (h == -1 || h == -3) return 2;
      // Starts from blank records, not the stored ones, so an item now left out ends up blank. Row
      // r of both files belongs to slot r.
      records = QList<store::ZtoukeiRecord>(store::kSlotsPerFile);
      for (int r = 0; r < basic.size(); ++r) {
        // A holding file shorter than its basic file: the items past its end are not stored.
        ItemOutcome item;
        const bool stored =
            BuildStatisticsRecord(basic[r], r < holding.size() ? holding[r] : QString(), tables, item);
        // Noted before the stored test, so a left-out item with a bad number is listed too, as
        // file and row: "0,4".
        if (item.numberError) out.errors << QString::number(n) + u',' + QString::number(r);
        if (!stored) continue;
        records[r] = item.record;
        const int number = item.record.materialNumber;
        if (number > out.highest) out.highest = number;
        if (item.record.ndcClass == 10) out.lines1 << SixDigits(number);
        if (item.record.spendingCode == 0) out.lines2 << SixDigits(number);
        if (item.schoolYear < 1950) out.lines3 << SixDigits(number);
        ++out.total;
      }
      return 0;
    });
  };
  // On a share the file pairs go side by side, kPairsTogether at a time (each under its own lock, on a session of
  // its own that shows no lock wait: the wait mark is the window's); one after another on local disk. The
  // progress, the log and the lists follow the pairs' order.
  platform::FileWork work(platform::MapPath(store::kCollectionRoot));
  const qsizetype step = work.sideBySide() ? kPairsTogether : 1;
  int done = 0;
  if (progress) progress(0, static_cast<int>(present.size()));
  for (qsizetype from = 0; from < pairs.size(); from += step) {
    const qsizetype count = std::min(step, pairs.size() - from);
    std::vector<Outcome> outcomes(count);
    // Reported before the batch starts, so on a share the count moves up by as many as 8 pairs
    // that are still to be done.
    for (qsizetype i = 0; i < count; ++i)
      if (progress) progress(++done, static_cast<int>(present.size()));
    if (!work.sideBySide()) {
      rebuild(session, pairs[from], outcomes[0]);
    } else {
      std::vector<frame::Session> sessions(count, session);
      for (frame::Session& s : sessions) {
        s.lockSet = nullptr;
        s.lanes = nullptr;
        s.lockWaitIndicator = nullptr;
      }
      // Task i works on its own session and outcome. The tasks refer to locals of this loop, so
      // they must have ended before the outcomes are merged below.
      work.Run(count, [&](qsizetype i) { rebuild(sessions[i], pairs[from + i], outcomes[i]); });
    }
    for (qsizetype i = 0; i < count; ++i) {
      const int n = pairs[from + i];
      const Outcome& o = outcomes[i];
      // 1 and 2 are the callback's own return values and tell which file to name. A failed pair
      // adds nothing to the lists, the total or the highest number.
      if (o.rc == 1 || o.rc == 2) {
        // A file of the pair exists but cannot be read: the older statistics file stays.
        result.problems << (o.rc == 1 ? store::BsyosiPath(n) : store::LsyosiPath(n)) + QStringLiteral("：読めません");
        frame::AppendOpLog(session, 1, QStringLiteral("111003"), QStringLiteral("蔵書統計データ記録：失敗"),
                           o.rc == 1 ? store::BsyosiPath(n) : store::LsyosiPath(n));
        continue;
      }
      if (o.rc != 0) {
        result.problems << store::ZtoukeiPath(n) + (o.rc == -5 ? QStringLiteral("：他の端末が使用中")
                                                               : QStringLiteral("：書き込めません"));
        frame::AppendOpLog(session, 1, QStringLiteral("111003"), QStringLiteral("蔵書統計データ記録：失敗"),
                           store::ZtoukeiPath(n));
        continue;
      }
      result.numberErrors << o.errors;
      result.bunruiUnknown << o.lines1;
      result.himokuUnknown << o.lines2;
      result.ukeireUnknown << o.lines3;
      result.total += o.total;
      result.highest = std::max(result.highest, o.highest);
      frame::AppendOpLog(session, 0, QStringLiteral("111004"), QStringLiteral("蔵書統計データ記録：成功"), QString());
    }
  }
  result.ebaseResult = WriteRetallyEbase(session, result.highest, result.total, result.ebase);
  return result;
}

int WriteRetallyEbase(frame::Session& session, int highest, int total, store::EbaseRecord& out) {
  if (!QDir(platform::MapPath(store::kCollectionRoot)).exists()) return -1;
  if (!QFile::exists(platform::MapPath(store::EbasePath()))) return -2;
  const int rc = store::UpdateEbase(
      session,
      [&](store::EbaseRecord& e) {
        // With 1500 as highest, a stored 2000 stays and a stored 1000 becomes 1500. The total is
        // replaced without comparison, so it can go down.
        if (highest > e.lastMaterialNumber) e.lastMaterialNumber = highest;
        e.setCollectionTotal(total);
        return true;
      },
      out);
  // A refused lock arrives as -3 and leaves as -4, because -3 here covers the remaining failures.
  if (rc == -3) return -4;
  return rc < 0 ? -3 : 0;
}

}  // namespace lx::ztksyuukei
