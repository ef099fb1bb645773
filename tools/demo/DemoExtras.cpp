// What a school keeps beyond its everyday stock: the records whose length, form or history the everyday
// demonstration never shows. Everything goes through the store routines the programs use.
#include <QDateTime>

#include "frame/Session.h"
#include "platform/Clock.h"
#include "programs/lx4zhaiki/DiscardRun.h"
#include "store/collection/EntrySlots.h"
#include "store/lending/KariukeFile.h"
#include "store/lending/LendingContext.h"
#include "store/lending/LendingDate.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/LendingStart.h"
#include "store/lending/LendingStatistics.h"
#include "store/lending/SougoKasidasiFile.h"
#include "tools/demo/DemoParts.h"

namespace lx::demo {
namespace {

// Names of ten full-width characters each, the longest part the user index keeps.
const QStringList kWideFamilyNames = {QStringLiteral("勘解由小路五百旗頭院"), QStringLiteral("勅使河原長宗我部東坊"),
                                      QStringLiteral("小比類巻四十九院西園"), QStringLiteral("パッテンボローグレイ")};
const QStringList kWideGivenNames = {QStringLiteral("寿限無寿限無五劫擦切"), QStringLiteral("左衛門三郎太夫之助丸"),
                                     QStringLiteral("アレクサンドリーナ与"), QStringLiteral("海砂利水魚水行末雲来")};
const QStringList kGeneralUsers = {QStringLiteral("山本　和子"), QStringLiteral("中村　勇"), QStringLiteral("小林　幸子"),
                                   QStringLiteral("加藤　誠"), QStringLiteral("吉田　久美子")};
constexpr int kCopies = 3;
constexpr int kFormsEach = 3;  // materials with each printed ISBN form
constexpr int kDiscards = 3;

// The first number of the extras: the next thousand after the everyday stock.
int FirstExtraNumber(const DemoSize& size) { return (size.materials / 1000 + 1) * 1000 + 1; }

// "9784061234563" as printed: "978-4-06-123456-3".
QString HyphenatedIsbn13(const QString& d) {
  return d.left(3) + u'-' + d.mid(3, 1) + u'-' + d.mid(4, 2) + u'-' + d.mid(6, 6) + u'-' + d.right(1);
}

// An ISBN-10 of the same group ending in the check character X: "4-8340-0082-X".
QString Isbn10EndingInX(const QString& isbn13) {
  QString body = isbn13.mid(3, 9);
  for (int a = 0; a < 10; ++a)
    for (int b = 0; b < 10; ++b) {
      body[7] = QChar(u'0' + a);
      body[8] = QChar(u'0' + b);
      int sum = 0;
      for (int i = 0; i < 9; ++i) sum += (10 - i) * (body[i].unicode() - u'0');
      if ((11 - sum % 11) % 11 == 10)
        return body.left(1) + u'-' + body.mid(1, 4) + u'-' + body.mid(5, 4) + QStringLiteral("-X");
    }
  return isbn13;
}

// The first school day on or after `d`.
QDate SchoolDayFrom(QDate d) {
  while (d.dayOfWeek() > 5) d = d.addDays(1);
  return d;
}

void Restore(bool realClock, const QDateTime& now) {
  if (realClock) platform::ClearTestClock();
  else platform::SetTestClock(now);
}

}  // namespace

std::vector<Pupil> DemoExtraUsers(const DemoSize& size) {
  std::vector<Pupil> out;
  const QString school = SchoolNumberText();
  const int year = lending::SchoolYearOf(platform::Today());
  const int seat = (size.pupilsPerGrade + kClassesPerGrade - 1) / kClassesPerGrade + 1;
  for (int grade = 1; grade <= 6; ++grade)
    for (int klass = 1; klass <= kClassesPerGrade; ++klass) {
      Pupil p;
      p.grade = grade;
      p.klass = klass;
      p.seat = seat;
      const int admitted = (year - grade + 1) % 100;
      // Numbered after the everyday pupils of their admission year, well within the 2,999 a folder is read to.
      p.id = QStringLiteral("1%1%2%3")
                 .arg(school)
                 .arg(admitted, 2, 10, QLatin1Char('0'))
                 .arg(size.pupilsPerGrade + klass, 4, 10, QLatin1Char('0'));
      const int k = grade + klass;
      p.name = kWideFamilyNames[k % kWideFamilyNames.size()] + QChar(0x3000) + kWideGivenNames[(k / 2) % kWideGivenNames.size()];
      out.push_back(p);
    }
  for (int i = 0; i < kGeneralUsers.size(); ++i) {
    Pupil p;
    p.kind = 3;
    p.grade = i + 1;
    p.seat = i + 1;
    p.id = QStringLiteral("3") + school + QStringLiteral("00") + QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0'));
    p.name = kGeneralUsers[i];
    out.push_back(p);
  }
  return out;
}

void MakeDemoExtraMaterials(const DemoSize& size, frame::Session& session, const RegisterForm& registerForm,
                            DemoReport& report) {
  bench::SyntheticCollection gen(15);
  const int first = FirstExtraNumber(size);
  int number = first;
  const bench::SyntheticRecord copied = gen.Next();
  const auto add = [&](const bench::SyntheticRecord& r, const QString& isbn) {
    store::RegistrationForm form;
    FillDemoForm(form, r, number);
    form.Eisbn = isbn;
    if (registerForm(form, number)) ++report.extraMaterials;
    ++number;
  };
  for (int i = 0; i < kCopies; ++i) add(copied, HyphenatedIsbn13(copied.isbn));
  for (int i = 0; i < kFormsEach; ++i) {
    const bench::SyntheticRecord r = gen.Next();
    add(r, Isbn10EndingInX(r.isbn));
  }
  for (int i = 0; i < kFormsEach; ++i) {
    const bench::SyntheticRecord r = gen.Next();
    add(r, HyphenatedIsbn13(r.isbn));
  }
  // A number entered a second time on the record place of the first copy, as the duplicate check finds it.
  store::ZentorySlot slot, unused;
  store::ZentoryWrite twice;
  if (store::ReadZentorySlot(first, slot) == 1) {
    twice.placeFile = slot.placeFile;
    twice.placeRecord = slot.placeRecord;
  }
  if (twice.placeFile < 0 || store::ReadZentorySlot(number, unused) < 0 || store::WriteZentorySlot(session, number, twice) != 0)
    report.failures << QStringLiteral("number %1 not entered twice").arg(number);
  ++number;
  // Discarded in this school year, as the discarding program's bulk discard leaves them.
  const QDate discardDay = SchoolDayFrom(platform::Today().addDays(-20));
  zhaiki::DiscardParams params;
  params.header = QStringLiteral("1,破損・修復不能,0,自館で破棄,") + discardDay.toString(QStringLiteral("yyyy/M/d"));
  params.reason = 0;
  params.process = 0;
  params.discardDate = discardDay.toString(QStringLiteral("yyyyMMdd")).toLatin1();
  params.discardYear = lending::SchoolYearOf(discardDay);
  params.lendingRootMoved = lending::CheckKasiDirIdou() == 1;
  for (int i = 0; i < kDiscards; ++i) {
    const int n = number;
    add(gen.Next(), QString());
    const zhaiki::DiscardResult r =
        zhaiki::DiscardOneItem(session, n, params, params.discardDate, [](const QStringList&) { return false; });
    if (r.outcome == zhaiki::DiscardOutcome::kDiscarded) ++report.discards;
    else report.failures << QStringLiteral("discard of %1 failed").arg(n);
  }
}

void MakeDemoYearOfLoans(const DemoSize& size, const std::vector<int>& freeItems, DemoReport& report) {
  const std::vector<Pupil> extras = DemoExtraUsers(size);
  if (freeItems.empty() || extras.empty()) return;
  const bool realClock = !platform::TestClockSet();
  const QDateTime now = platform::Now();
  const QDate today = platform::Today();
  // The year of loans and the statistics kept without history lie in the school year before this one, so that
  // this school year's statistics are what its history gives. The everyday loans lie in the last thirty school
  // days; a month whose late returns would reach them lends nothing.
  const QDate everydayFrom = SchoolDaysBefore(today, 30).back();
  const QDate thisYearFrom(lending::SchoolYearOf(today), 4, 1);
  const QDate lastYearFrom = thisYearFrom.addYears(-1);
  // Pupils admitted this school year borrowed nothing before it.
  std::vector<Pupil> borrowers;
  for (const Pupil& p : extras)
    if (p.kind != 1 || p.grade > 1) borrowers.push_back(p);
  size_t turn = 0;
  for (QDate month = lastYearFrom; month < thisYearFrom; month = month.addMonths(1)) {
    const QDate lendDay = SchoolDayFrom(QDate(month.year(), month.month(), 10));
    if (lendDay.addDays(28) >= everydayFrom) break;
    std::vector<int> inTime, late;
    {
      PastCounter desk(lendDay);
      for (int i = 0; i < size.yearLoansPerMonth; ++i) {
        const Pupil& p = borrowers[turn++ % borrowers.size()];
        const int item = freeItems[static_cast<size_t>(i) % freeItems.size()];
        if (!desk.Serve(p) || !desk.Add(item) || desk.Commit() != 1) continue;
        ++report.yearLoans;
        (i % 3 == 2 ? late : inTime).push_back(item);
      }
    }
    report.yearReturns += PastCounter(SchoolDayFrom(lendDay.addDays(7))).Return(inTime);
    const int lateReturns = PastCounter(SchoolDayFrom(lendDay.addDays(28))).Return(late);
    report.yearReturns += lateReturns;
    report.lateReturns += lateReturns;
  }
  // Loans of the widest names three to five weeks ago, overdue now.
  {
    PastCounter desk(SchoolDayFrom(today.addDays(-30)));
    for (size_t i = 0; i < 3 && i + size.yearLoansPerMonth < freeItems.size(); ++i) {
      if (!desk.Serve(extras[i * 5]) || !desk.Add(freeItems[freeItems.size() - 1 - i])) continue;
      const int written = desk.Commit();
      report.loans += written;
      report.overdue += written;
    }
  }
  // The lending statistics of every school day of that year, counted as the lend commit counts each loan.
  if (size.statisticsPerDay > 0) {
    for (QDate d = SchoolDayFrom(lastYearFrom); d < thisYearFrom; d = SchoolDayFrom(d.addDays(1))) {
      platform::SetTestClock(QDateTime(d, QTime(12, 0)));
      frame::Session session;
      lending::LendingContext ctx(session);
      for (int grade = 1; grade <= 6; ++grade)
        for (int klass = 1; klass <= kClassesPerGrade; ++klass)
          for (int group = 0; group <= 10; ++group)
            for (int k = 0; k < size.statisticsPerDay; ++k)
              if (lending::AddKtoukeiLoan(ctx, 1, group, grade, klass) == 0) ++report.statisticsLoans;
    }
  }
  // The inter-library registers: items borrowed from other schools, and own items lent to them.
  platform::SetTestClock(now);
  frame::Session session;
  const bool moved = lending::CheckKasiDirIdou() == 1;
  const QString dateText = today.toString(QStringLiteral("yyyyMMdd"));
  const QString due = today.addDays(14).toString(QStringLiteral("yyyyMMdd"));
  const QStringList borrowed = {QStringLiteral("ひがし小学校の図書館だより"), QStringLiteral("日本の川と湖"),
                                QStringLiteral("宇宙のふしぎ大図鑑")};
  for (int i = 0; i < borrowed.size(); ++i) {
    lending::KariukeItem item;
    item.date = dateText;
    item.jan = QStringLiteral("978400000%1").arg(i * 7 + 1, 4, 10, QLatin1Char('0'));
    item.title = borrowed[i];
    item.classNumber = QStringLiteral("%1").arg(290 + i * 150);
    item.school = QStringLiteral("102:みどり市立ひがし小学校");
    item.dueBack = today.addDays(28).toString(QStringLiteral("yyyyMMdd"));
    item.due = due;
    if (lending::RegisterKariukeItem(session, moved, item) >= 0) ++report.borrowedIn;
  }
  PastCounter shelf(today);
  platform::SetTestClock(now);
  for (int i = 0; i < 3 && static_cast<size_t>(i) < freeItems.size(); ++i) {
    lending::SougoKasidasiEntry e;
    const int m = freeItems[static_cast<size_t>(i) * 2 % freeItems.size()];
    if (!TakeItem(shelf.desk, shelf.counter, m)) continue;
    e.barcode = QStringLiteral("0%1%2").arg(SchoolNumberText()).arg(m, 6, 10, QLatin1Char('0'));
    e.title = TitleOfHolding(shelf.counter.Mlsyosi);
    e.classNumber = QStringLiteral("913");
    e.school = QStringLiteral("103:みどり市立にし小学校");
    e.lendDate = today.addDays(-10 - i).toString(QStringLiteral("yyyy/MM/dd"));
    e.dueDate = today.addDays(18 - i).toString(QStringLiteral("yyyy/MM/dd"));
    e.status = i == 2 ? QStringLiteral("返却/") + today.addDays(-1).toString(QStringLiteral("yyyy/MM/dd"))
                      : QStringLiteral("貸出中");
    if (lending::AddSougoKasidasi(session, moved, e) > 0) ++report.lentOut;
  }
  Restore(realClock, now);
}

}  // namespace lx::demo
