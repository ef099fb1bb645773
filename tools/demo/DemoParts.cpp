/*
 * Makes the demonstration's people from fixed-seed draws and works a counter for them on a chosen
 * day. A PastCounter moves the shared test clock when it is made and leaves it moved, so the
 * caller has to put the clock back. Lending goes Serve, then Add for the items, then Commit, while
 * Return needs no user served first. Add and Return both bring an item in through TakeItem, which
 * fills the desk and the reservation context together.
 */
#include "tools/demo/DemoParts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <random>

#include "frame/SchoolSettings.h"
#include "frame/Session.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"
#include "store/lending/LendingDate.h"
#include "circulation/ItemLookup.h"
#include "circulation/LendCommit.h"
#include "circulation/LendSet.h"
#include "circulation/ReturnCommit.h"
#include "circulation/ReturnSet.h"
#include "store/lending/LendingStart.h"
#include "store/lending/Userkasi.h"
#include "store/reservations/CounterUserFile.h"
#include "tools/bench/SyntheticForm.h"

#ifndef LX_SOURCE_DIR
#define LX_SOURCE_DIR "."
#endif

namespace lx::demo {

QString SchoolNumberText() {
  frame::Session s;
  frame::ReadSchoolSettings(s);
  // Zero or a negative number counts as not set. The text is cut to three digits, 7 giving "007"
  // and 1234 giving "234", because the ten-digit user ids leave exactly that room.
  const int n = s.school.schoolNumber > 0 ? s.school.schoolNumber : 101;
  return QStringLiteral("%1").arg(n % 1000, 3, 10, QLatin1Char('0'));
}

namespace {

// Kanji names with their readings from the project's word lists.
std::vector<QString> LoadNames(const char* file) {
  std::vector<QString> out;
  QFile f(QStringLiteral(LX_SOURCE_DIR "/tools/data/ja-words/") + QLatin1String(file));
  if (!f.open(QIODevice::ReadOnly)) return out;
  for (const QByteArray& line : f.readAll().split('\n')) {
    const int tab = line.indexOf('\t');
    // Keeps the text before the first tab; a line without a tab, or starting with one, is dropped.
    if (tab > 0) out.push_back(QString::fromUtf8(line.left(tab)));
  }
  return out;
}

}  // namespace

std::vector<Pupil> DemoUsers(const DemoSize& size) {
  std::vector<Pupil> out;
  const std::vector<QString> sei = LoadNames("surnames.tsv");
  const std::vector<QString> mei = LoadNames("given-names.tsv");
  if (sei.empty() || mei.empty()) return out;
  std::mt19937 rng(20261);
  auto pick = [&rng](const std::vector<QString>& v) {
    // Common names first: the lists are ordered by frequency.
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const double x = u(rng);
    // Squaring x pulls the draw to the front: with 101 names, x = 0.5 gives index 25, not 50. An
    // empty list must not get here, as size() - 1 would wrap around.
    return v[static_cast<size_t>(static_cast<double>(v.size() - 1) * x * x)];
  };
  const QString school = SchoolNumberText();
  const int year = lending::SchoolYearOf(platform::Today());
  for (int grade = 1; grade <= 6; ++grade) {
    // In school year 2025 a third grader was admitted in 2023, so 23 goes into the id.
    const int admitted = (year - grade + 1) % 100;
    for (int i = 0; i < size.pupilsPerGrade; ++i) {
      Pupil p;
      p.grade = grade;
      // Pupils are dealt to the classes in turn: with three classes, i = 4 is class 2, seat 2, and
      // at school 101 in admission year 23 has the id 1101230005.
      p.klass = i % kClassesPerGrade + 1;
      p.seat = i / kClassesPerGrade + 1;
      p.id = QStringLiteral("1%1%2%3").arg(school).arg(admitted, 2, 10, QLatin1Char('0')).arg(i + 1, 4, 10, QLatin1Char('0'));
      p.name = pick(sei) + QChar(0x3000) + pick(mei);
      out.push_back(p);
    }
  }
  for (int i = 0; i < size.staff; ++i) {
    Pupil p;
    p.kind = 2;
    p.grade = i % 9 + 1;  // the affiliation's number in the subject list
    p.id = QStringLiteral("2") + school + QStringLiteral("00") + QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0'));
    p.name = pick(sei) + QChar(0x3000) + pick(mei);
    out.push_back(p);
  }
  return out;
}

QString UserText(const Pupil& p) {
  if (p.kind == 2) return QStringLiteral("職員・") + p.name;
  return QStringLiteral("%1年%2組%3席・").arg(p.grade).arg(p.klass).arg(p.seat) + p.name;
}

bool AnyFileUnder(const QString& suitePath) {
  // Subfolders count as well as files; a missing folder gives false.
  const QDir dir(platform::MapPath(suitePath));
  return dir.exists() && !dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty();
}

std::vector<QDate> SchoolDaysBefore(const QDate& today, int count) {
  std::vector<QDate> out;
  for (QDate d = today.addDays(-1); static_cast<int>(out.size()) < count; d = d.addDays(-1))
    if (d.dayOfWeek() <= 5) out.push_back(d);
  return out;
}

// False means the caller must skip the item, since desk and counter may then describe different
// materials.
bool TakeItem(circ::CirculationDesk& desk, resv::CounterContext& counter, int material) {
  if (circ::ReadZentorySlotAtCounter(desk, material) != 1 || desk.placeFile < 0 || desk.placeRecord < 0)
    return false;
  QString units;
  if (store::ReadLsyosiRecord(desk.placeFile, desk.placeRecord, units) != 0) return false;
  counter.Mlsyosi = store::RecordBody(units);
  counter.scannedNumber = QStringLiteral("%1").arg(material, 6, 10, QLatin1Char('0'));
  counter.materialNumber = material;
  desk.scan.currentMaterialNumber = material;
  desk.Ekasisiryoubar = counter.scannedNumber;
  return true;
}

QString TitleOfHolding(const QString& holding) {
  // The first field starting with T wins, and its text follows that letter; without one the title
  // is empty.
  for (const QString& f : holding.split(QStringLiteral(",$"))) {
    if (f.startsWith(QLatin1Char('T'))) return f.mid(1);
  }
  return {};
}

PastCounter::PastCounter(const QDate& day) {
  // The clock comes first, so that the lending start and the due dates below are worked out for
  // `day`.
  platform::SetTestClock(QDateTime(day, QTime(10, 30)));
  counter.classes = resv::LoadCounterClassList();  // the class table the settings programs write, as a counter reads it
  lending::StartCounterLending(ctx);
  lending::PrepareDueDates(ctx);
}

// On false the desk still holds the previous user and pending list, so nothing may be added or
// committed.
bool PastCounter::Serve(const Pupil& p) {
  lending::ShowDueDate(ctx, p.kind);
  if (resv::ReadCounterUserFile(counter, p.kind, p.id) != 0) return false;
  desk.CLBkasisiryou.clear();
  desk.userId = p.id.toLongLong();
  desk.userKind = p.kind;
  desk.Ekasiuserbar = p.id;
  desk.userGrade = counter.user.gradeNumber;
  desk.userClassNumber = counter.user.classNumber;
  // A negative result from the read counts as no loans.
  desk.userLoanCount = std::max(0, lending::ReadUserkasi(ctx, p.kind, p.id, 0));
  desk.Lkasiuserinfo = UserText(p);
  return true;
}

bool PastCounter::Add(int material) { return TakeItem(desk, counter, material) && circ::SetLendItem(desk, material).added; }

int PastCounter::Commit() { return circ::CommitLendBatch(desk).written; }

int PastCounter::Return(const std::vector<int>& items) {
  desk.CLBhensiryou.clear();
  for (const int m : items) {
    if (!TakeItem(desk, counter, m)) continue;
    // TakeItem writes the number into the lending field; the return works from its own field.
    desk.Ehensiryoubar = desk.Ekasisiryoubar;
    circ::SetReturnItem(desk, m);
  }
  return circ::CommitReturnBatch(desk, {}).returned;
}

void FillDemoForm(store::RegistrationForm& form, const bench::SyntheticRecord& r, int number) {
  bench::FillForm(form, r, number, false);
  // The school's own code-table entries and acceptance dates no earlier than 2015.
  form.CBsiryou.text = QStringLiteral("1:図書");
  form.CBmise.text = QStringLiteral("1:みどり書店");
  form.Eukey = QStringLiteral("%1/%2/1").arg(std::max(r.year, 2015)).arg(r.month);
}

}  // namespace lx::demo
