#include "tools/stress/LendingConsistency.h"

#include <QFile>
#include <QRegularExpression>
#include <QtEndian>

#include <map>

#include "platform/CodePage.h"
#include "store/lending/KasiRecordFormat.h"
#include "store/lending/LendingDate.h"
#include "store/lending/LendingStatistics.h"

namespace lx::circulation {
namespace {

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int I16(const QByteArray& bytes, int offset) {
  return bytes.size() < offset + 2 ? -1 : qFromLittleEndian<qint16>(bytes.constData() + offset);
}

}  // namespace

QStringList LendingAnomalies(const QString& base, int items, const QStringList& pupilIds, const QDate& today) {
  QStringList found;
  const int year = store::lending::SchoolYearOf(today);
  const QString dateText = today.toString(QStringLiteral("yyyyMMdd"));
  const QString gyo = base + QStringLiteral("/LXBASEGYO/KASIDASI/");
  const auto history = [&](QChar tree) {
    return platform::FromUtf16Le(Bytes(gyo + QStringLiteral("KIROKU-%1/%2/%3.txt").arg(tree).arg(year).arg(today.month())));
  };
  const QString historyA = history(QLatin1Char('A'));
  // The two trees hold the same lines, and each item's in the same order (a line appended again under a lock
  // taken again comes after what another terminal appended meanwhile, in each tree as it found it).
  {
    const auto byItem = [](const QString& text) {
      std::map<QString, QStringList> of;
      for (const QString& l : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        of[l.section(QLatin1Char(','), 1, 1)] << l;
      return of;
    };
    if (byItem(historyA) != byItem(history(QLatin1Char('B')))) found << QStringLiteral("history A and B differ");
  }

  // The last lend or return line of each item, and the lends of the day.
  std::map<int, QString> last;
  std::map<int, int> lendsOf;
  int lendLines = 0;
  for (const QString& line : historyA.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
    const QStringList f = line.split(QLatin1Char(','));
    if (f.size() != 4) {
      found << QStringLiteral("history line ") + line;
      continue;
    }
    if (f[0] == QLatin1String("2")) continue;  // a reservation's line
    last[f[1].toInt()] = line;
    if (f[0] == QLatin1String("1")) {
      ++lendLines;
      ++lendsOf[f[1].toInt()];
    }
  }

  QByteArray kasi = Bytes(base + QStringLiteral("/LXBASEDAT/KASIDASI/KASI_0"));
  if (kasi.isEmpty()) kasi.fill('\0', (items + 1) * store::lending::kKasiRecordSize);  // nothing lent yet
  if (kasi.size() < (items + 1) * store::lending::kKasiRecordSize) return found << QStringLiteral("lending records cut");
  std::map<qint64, int> out;
  int lent = 0, lists = 0;
  for (int m = 1; m <= items; ++m) {
    const store::lending::KasiRecord k = store::lending::DecodeKasiRecord(kasi, m * store::lending::kKasiRecordSize);
    const QString& l = last[m];
    if (k.lent == 1) {
      ++lent;
      ++out[k.userId];
      if (l != QStringLiteral("1,%1,%2,%3").arg(m, 6, 10, QLatin1Char('0')).arg(dateText).arg(k.userId))
        found << QStringLiteral("item %1 lent to %2, history %3").arg(m).arg(k.userId).arg(l);
    } else if (k.userId != 0 || !(l.isEmpty() || l.startsWith(QLatin1String("0,")) || l.startsWith(QLatin1String("10,")))) {
      found << QStringLiteral("item %1 in, borrower %2, history %3").arg(m).arg(k.userId).arg(l);
    }
    // A reservation mark goes with a list whose count line counts its entries.
    const QByteArray list = Bytes(base + QStringLiteral("/LXBASEDAT/YOYAKU/Y%1.txt").arg(m, 6, 10, QLatin1Char('0')));
    if ((k.mark > 0) != !list.isEmpty()) found << QStringLiteral("item %1 mark %2, list %3").arg(m).arg(k.mark).arg(list.size());
    if (list.isEmpty()) continue;
    ++lists;
    const QStringList lines = platform::FromCp932(list).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const QString count = QStringLiteral("1,%1").arg(lines.filter(QRegularExpression(QStringLiteral("^9,"))).size());
    if (lines.filter(QRegularExpression(QStringLiteral("^1,"))).value(0) != count)
      found << QStringLiteral("item %1 list count, %2 entries").arg(m).arg(count);
  }

  // The users' items out and the school's are the records; the day's loans are the lend lines.
  for (const QString& id : pupilIds) {
    const QByteArray b = Bytes(gyo + QLatin1Char('S') + id.mid(4, 2) + QStringLiteral("/userkasi.lxi"));
    const int word = I16(b, id.mid(6, 4).toInt() * 512 + 2);
    if (word != out[id.toLongLong()]) found << QStringLiteral("pupil %1 items out %2, records %3").arg(id).arg(word).arg(out[id.toLongLong()]);
  }
  const QByteArray info = Bytes(gyo + QStringLiteral("kasiinfo.%1").arg(year));
  if (I16(info, 4) != lent) found << QStringLiteral("school items out %1, records %2").arg(I16(info, 4)).arg(lent);
  if (I16(info, 6) != lists) found << QStringLiteral("school reservations %1, lists %2").arg(I16(info, 6)).arg(lists);
  // The loans in all and of the year count the lend lines (the folder starts the day with none), and so do
  // the pupils' loans in all.
  const int allLoans = info.size() >= 4 ? qFromLittleEndian<qint32>(info.constData()) : -1;
  if (allLoans != lendLines) found << QStringLiteral("school loans in all %1, lend lines %2").arg(allLoans).arg(lendLines);
  if (I16(info, 8) != lendLines) found << QStringLiteral("school year's loans %1, lend lines %2").arg(I16(info, 8)).arg(lendLines);
  int pupilLoans = 0;
  for (const QString& id : pupilIds)
    pupilLoans += I16(Bytes(gyo + QLatin1Char('S') + id.mid(4, 2) + QStringLiteral("/userkasi.lxi")), id.mid(6, 4).toInt() * 512);
  if (pupilLoans != lendLines) found << QStringLiteral("pupils' loans in all %1, lend lines %2").arg(pupilLoans).arg(lendLines);
  const int dayLoans = I16(info, 14 + store::lending::DaySlotOf(today) * 2);
  if (dayLoans != lendLines) found << QStringLiteral("day's loans %1, lend lines %2").arg(dayLoans).arg(lendLines);
  // Each item's loans of the month in its per-item statistics: one byte that goes from 255 back to 1.
  const QByteArray ttk = Bytes(base + QStringLiteral("/LXBASEGYO/KASITOUKEI/%1/ttk0").arg(year));
  for (int m = 1; m <= items; ++m) {
    const int n = lendsOf[m];
    const int expected = n == 0 ? 0 : (n - 1) % 255 + 1;
    const int stored = ttk.size() > m * 12 + today.month() - 1 ? static_cast<unsigned char>(ttk.at(m * 12 + today.month() - 1)) : 0;
    if (stored != expected) found << QStringLiteral("item %1 statistics %2, lends %3").arg(m).arg(stored).arg(n);
  }
  // The day's statistics count each lend line once: the sum of today's record, while no counter can have
  // passed its limit and started again (50 loans, the smallest).
  const QByteArray day = Bytes(base + QStringLiteral("/LXBASEGYO/KASITOUKEI/%1/Ktoukei").arg(year))
                             .mid((store::lending::DaySlotOf(today) - 1) * store::lending::kKtkSize, store::lending::kKtkSize);
  if (lendLines <= 50) {
    int counted = 0;
    if (day.size() == store::lending::kKtkSize) {
      for (int g = 0; g < 22; ++g) counted += I16(day, store::lending::ktk::kTkt + g * 2);
      for (int i = store::lending::ktk::kSkt; i < day.size(); ++i) counted += static_cast<unsigned char>(day.at(i));
    }
    if (counted != lendLines) found << QStringLiteral("day's statistics %1, lend lines %2").arg(counted).arg(lendLines);
  }
  return found;
}

}  // namespace lx::circulation
