/*
 * Fills an empty school in three stages, stock, then users, then circulation, and makes the sample
 * label, card and stock-check jobs. A stage that finds its own data already there is noted as
 * skipped and changes nothing. Circulation draws the people again with DemoUsers instead of
 * reading them back, which works because the same size and school year give the same ids. A single
 * cursor through the shuffled stock hands items first to loans, then to holds, and leaves the rest
 * for the year of past loans. Failures and counts gather in one DemoReport.
 */
#include "tools/demo/DemoSchool.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "barcodes/BarcardRecord.h"
#include "barcodes/BarlabelRecord.h"
#include "barcodes/BarnumList.h"
#include "circulation/CirculationDesk.h"
#include "circulation/ItemLookup.h"
#include "circulation/LendCommit.h"
#include "circulation/LendSet.h"
#include "circulation/ReservationCommit.h"
#include "frame/SchoolSettings.h"
#include "frame/Session.h"
#include "frame/SystemSettings.h"
#include "inventory/CheckCreation.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "store/collection/ControlRecord.h"
#include "store/collection/EntryState.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"
#include "store/lending/KasiRecord.h"
#include "store/lending/LendingContext.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/LendingStart.h"
#include "store/lending/Userkasi.h"
#include "store/registration/RegistrationTransaction.h"
#include "store/reservations/CounterContext.h"
#include "store/reservations/CounterUserFile.h"
#include "store/reservations/HikiateNotices.h"
#include "store/reservations/ReservationFiles.h"
#include "store/users/UserFile.h"
#include "store/users/UserIndex.h"
#include "store/users/UserPaths.h"
#include "tools/bench/SyntheticCollection.h"
#include "tools/bench/SyntheticForm.h"
#include "tools/demo/DemoParts.h"

#ifndef LX_SOURCE_DIR
#define LX_SOURCE_DIR "."
#endif

namespace lx::demo {

void MakeDemoCollection(const DemoSize& size, DemoReport& report) {
  store::EntryState probe;
  // A last material number above zero means that there is stock, and the extras are then left out
  // too.
  if (store::ReadEbase(probe) >= 0 && probe.ebase.lastMaterialNumber > 0) {
    report.skipped << QStringLiteral("collection");
    return;
  }
  bench::SyntheticCollection gen(14);
  if (!gen.ok()) {
    report.failures << QStringLiteral("word lists not found");
    return;
  }
  frame::Session session;
  index::RecordIndexCutter cutter;
  cutter.LoadDictionaries();  // as a registration program at its start: the words a rebuild gives
  store::RegistrationContext context;
  context.session = &session;
  context.cutter = &cutter;
  context.sintyakuOn = true;
  // Registers a filled form as the registration window does; false when it failed (told in the report).
  const auto registerForm = [&](store::RegistrationForm& form, int number) {
    // The state is read afresh for each number, because the registration before it has moved the
    // last record place on.
    store::EntryState state;
    store::ReadEbase(state);
    state.materialNumber = number;
    store::ReadZentorySlot(state, number);
    if (store::AllocateSentorySlot(session, state, state.lastPlaceFile) < 0) {
      report.failures << QStringLiteral("no record place for %1").arg(number);
      return false;
    }
    store::EntryValues values;
    if (store::RegisterEntry(form, state, values, context, 0) != store::kRegistered) {
      report.failures << QStringLiteral("registration of %1 failed").arg(number);
      return false;
    }
    return true;
  };
  for (int number = 1; number <= size.materials; ++number) {
    const bench::SyntheticRecord r = gen.Next();
    store::RegistrationForm form;
    FillDemoForm(form, r, number);
    // registerForm has added a failure whenever it returns false, so last() is there to read.
    // Running out of record places ends the loop; after another failure the next number is tried
    // and the failed one stays unused.
    if (registerForm(form, number)) ++report.materials;
    else if (report.failures.last().startsWith(QLatin1String("no record place"))) break;
  }
  // The extras start at the next thousand, at 3001 for a stock of 2500, and share this session and
  // registration context.
  if (size.extras) MakeDemoExtraMaterials(size, session, registerForm, report);
  // A school's collection total is the one its last statistics re-tally stored: the school has had one.
  store::EbaseRecord written;
  // Discarded items were first registered and counted as extras, so they come off again: 2500
  // everyday items, 12 extras and 3 discards give 2509. The number entered twice is in none of
  // these counts.
  const int materials = report.materials + report.extraMaterials - report.discards;
  if (store::UpdateEbase(session, [materials](store::EbaseRecord& e) {
        e.setCollectionTotal(materials);
        return true;
      }, written) != 0)
    report.failures << QStringLiteral("collection total not written");
}

void MakeDemoUsers(const DemoSize& size, DemoReport& report) {
  // Other files under the user root do not stop this stage; it takes a folder whose name starts
  // with S or T.
  if (AnyFileUnder(users::kUserRoot) && !QDir(platform::MapPath(users::kUserRoot))
                                             .entryList({QStringLiteral("S*"), QStringLiteral("T*")}, QDir::Dirs)
                                             .isEmpty()) {
    report.skipped << QStringLiteral("users");
    return;
  }
  std::vector<Pupil> people = DemoUsers(size);
  if (size.extras)
    for (const Pupil& p : DemoExtraUsers(size)) people.push_back(p);
  for (const Pupil& p : people) {
    users::NewUser u;
    u.kind = p.kind;
    u.id = p.id;
    u.grade = QString::number(p.grade);
    // Staff have no class or seat; their grade field carries the affiliation number.
    if (p.kind == 1) {
      u.className = QString::number(p.klass);
      u.seat = QString::number(p.seat);
    }
    u.name = p.name;
    u.nameAsTyped = p.name;
    if (p.kind == 3) {
      // For general users grade and seat are just running numbers, used here to make up an address
      // and a contact that differ from person to person.
      u.grade.clear();
      u.address = QStringLiteral("みどり市中央%1丁目%2番地").arg(p.grade).arg(p.seat);
      u.contact = QStringLiteral("0120-%1").arg(p.seat, 6, 10, QLatin1Char('0'));
    }
    const QString path = users::UserFilePathOfId(p.id);
    // The folder has to exist before the file is saved.
    QDir().mkpath(QFileInfo(platform::MapPath(path)).absolutePath());
    if (users::SaveUserFile(path, users::NewUserLines(u)) != 0) {
      report.failures << QStringLiteral("user file %1 not written").arg(p.id);
      continue;
    }
    // The index is updated after the file is written, so a user whose file failed does not get an
    // entry.
    users::UpdateUserIndex(p.kind, p.name, p.id);
    if (p.kind == 3) ++report.generalUsers;
    else if (p.name.size() > 20) ++report.wideNames;
    else ++(p.kind == 1 ? report.pupils : report.staff);
  }
}

void MakeDemoCirculation(const DemoSize& size, DemoReport& report) {
  frame::Session session;
  lending::LendingContext lendingContext(session);
  // Set before the path below is built, since the place of the lending files depends on it.
  lendingContext.rootMoved = lending::CheckKasiDirIdou() == 1;
  if (QFileInfo::exists(platform::MapPath(lending::KasiFilePath(lendingContext.rootMoved, 0)))) {
    report.skipped << QStringLiteral("circulation");
    return;
  }
  store::EntryState ebase;
  store::ReadEbase(ebase);
  // The everyday stock only: the extras' numbers lie after it.
  const int materials = std::min(ebase.ebase.lastMaterialNumber, size.materials);
  const std::vector<Pupil> people = DemoUsers(size);
  // Without stock or word lists there is nothing to lend, and the stage ends without a failure of
  // its own.
  if (materials <= 0 || people.empty()) return;

  const QDate today = platform::Today();
  // Both are taken before the first PastCounter changes the clock; realClock tells later whether
  // to clear the test clock or to set it back to `now`.
  const bool realClock = !platform::TestClockSet();
  const QDateTime now = platform::Now();
  std::mt19937 rng(7);
  // Items in a fixed shuffled order: each is lent at most once.
  std::vector<int> order(static_cast<size_t>(materials));
  for (int i = 0; i < materials; ++i) order[static_cast<size_t>(i)] = i + 1;
  std::shuffle(order.begin(), order.end(), rng);
  // Moves past an item even when it could not be lent or held, so no item is tried twice.
  size_t nextItem = 0;

  // Loans: borrowers in turns, one to three items each. Most were lent in the last two school weeks; one
  // borrower in six borrowed three to six weeks ago and is overdue now.
  const std::vector<QDate> days = SchoolDaysBefore(today, 30);
  std::map<int, std::vector<int>> borrowersByDay;  // day index (0 yesterday) -> borrowers
  // Every sixth borrower goes to day index 12 to 29, the others to 0 to 8, all inside the 30
  // entries of `days`: b = 6 gives 13, b = 7 gives 7. At two items each on average, half as many
  // borrowers as loans would do; the ten more cover items that fail.
  for (int b = 0; b < size.loans / 2 + 10; ++b) borrowersByDay[b % 6 == 0 ? 12 + (b / 6) % 18 : b % 9].push_back(b);
  // A date as one number, 7 April 2025 being 20250407, so that it compares directly with the due
  // dates.
  const int todayNumber = today.year() * 10000 + today.month() * 100 + today.day();
  std::vector<int> lentItems;
  // Runs from the oldest day to yesterday, so the clock moves forward and the loans are written in
  // date order.
  for (auto day = borrowersByDay.rbegin(); day != borrowersByDay.rend(); ++day) {
    PastCounter desk(days[static_cast<size_t>(day->first)]);
    for (const int b : day->second) {
      // The limit is tested before a borrower, not within a batch, so the total can pass it by up
      // to two: at 59 of 60, three more items make 62.
      if (report.loans >= size.loans || nextItem >= order.size()) break;
      // The step of 37 spreads the borrowers over grades and classes: among 100 people, b = 0, 1,
      // 2, 3 gives 0, 37, 74, 11.
      const Pupil& p = people[static_cast<size_t>((b * 37) % static_cast<int>(people.size()))];
      if (!desk.Serve(p)) continue;
      const int count = 1 + static_cast<int>(rng() % 3);
      for (int i = 0; i < count && nextItem < order.size(); ++i) {
        const int material = order[nextItem++];
        if (desk.Add(material)) lentItems.push_back(material);
      }
      const int written = desk.Commit();
      report.loans += written;
      // The due date is the one Serve set for this user's kind and holds for the whole batch. A
      // loan due today is not yet overdue.
      if (lending::CurrentDueDate(desk.ctx) < todayNumber) report.overdue += written;
    }
  }
  // Must come before the counter below is started, or its due dates and hold deadlines would count
  // from the last past day.
  if (realClock) platform::ClearTestClock();
  else platform::SetTestClock(now);

  lending::LendingContext ctx(session);
  resv::CounterContext counter(ctx);
  circ::CirculationDesk desk(counter);
  lending::StartCounterLending(ctx);
  lending::PrepareDueDates(ctx);

  // Reservations on items that are out, by pupils who do not hold them.
  for (int i = 0; i < size.reservations && i < static_cast<int>(lentItems.size()); ++i) {
    // With ten lent items the picks run 0, 7, 4, 1. An empty list never reaches the division,
    // because the loop condition fails first.
    const int material = lentItems[static_cast<size_t>(i * 7 % static_cast<int>(lentItems.size()))];
    if (!TakeItem(desk, counter, material)) continue;
    const Pupil& p = people[static_cast<size_t>((i * 53 + 11) % static_cast<int>(people.size()))];
    counter.Eyoyakuuserbar = p.id;
    counter.Lyoyakuuserinfo = UserText(p);
    counter.Lyoyakusiryouinfo = counter.scannedNumber + QStringLiteral("//") + TitleOfHolding(counter.Mlsyosi);
    counter.copyGroup = counter.copyNumber = 0;
    resv::ListYoyakuEntries(counter, material, resv::kYoyakuItemKind);
    // As the reservation page commits it: the list, the mark and the history line.
    if (circ::CommitReservation(desk, material, 0) == circ::kReservationWritten) ++report.reservations;
  }

  // Holds: items on the shelf reserved and held for a pupil, as the hold dialog leaves them after a return.
  for (int i = 0; i < size.holds && nextItem < order.size(); ++i) {
    // Carries on behind the lent items, so a held item is not out on loan.
    const int material = order[nextItem++];
    if (!TakeItem(desk, counter, material)) continue;
    const Pupil& p = people[static_cast<size_t>((i * 29 + 5) % static_cast<int>(people.size()))];
    const Pupil& next = people[static_cast<size_t>((i * 31 + 17) % static_cast<int>(people.size()))];
    const QString title = TitleOfHolding(counter.Mlsyosi);
    counter.Lyoyakusiryouinfo = counter.scannedNumber + QStringLiteral("//") + title;
    // The holder and a second reserver who waits behind the hold.
    bool added = true;
    for (const Pupil* r : {&p, &next}) {
      counter.Eyoyakuuserbar = r->id;
      counter.Lyoyakuuserinfo = UserText(*r);
      // The counter is reused for both reservers and for the next item, so its list is emptied
      // before this material's entries are listed again.
      counter.yoyaku.CLByoyakudata.clear();
      counter.yoyaku.CLByoyakudataTag = 0;
      resv::ListYoyakuEntries(counter, material, resv::kYoyakuItemKind);
      // Once one reservation fails, the second is not attempted and the item gets no hold.
      added = added && resv::AddYoyakuEntry(counter, material, desk.placeFile, desk.placeRecord, 0) == 0;
      // Each reservation marks the record and writes its history line.
      ctx.registrationNumber = counter.scannedNumber;
      ctx.userId = r->id;
      if (added) lending::MarkKasiReservation(ctx, desk.placeFile, desk.placeRecord, 1);
    }
    if (!added) continue;
    resv::HikiateDialogData dialog;
    if (resv::ReadYoyakuFile(counter, material, resv::kYoyakuItemKind, dialog) < 1) continue;
    // Comes from the dates that PrepareDueDates worked out above for today.
    const int deadline = ctx.dueDates.hold().dateNumber;
    resv::WriteYoyakuHold(counter, dialog, p.id, UserText(p), deadline, desk.placeFile, desk.placeRecord, material);
    // The notice and the count wait for this record, so a hold that did not reach the lending file
    // is not announced.
    if (lending::WriteKasiRecord(ctx, p.kind, p.id.toLongLong(), desk.placeFile, desk.placeRecord, lending::kKasiHold,
                                 0, 0) < 0)
      continue;
    resv::AppendHikiateNotice(counter, resv::MakeHikiateNoticeLine(material, title, p.id, UserText(p), deadline));
    ++report.holds;
  }
  // What is left was neither lent nor held. The clock is back by now, and the callee saves and
  // restores it again for its own past days. An empty list makes it return at once.
  if (size.extras) MakeDemoYearOfLoans(size, std::vector<int>(order.begin() + static_cast<long>(nextItem), order.end()), report);
}

int MakeDemoLabelJob() {
  // The number list goes first, and the label record is written only if that worked. Both use six
  // digits, and 24 labels at four to a row take six of the nine rows.
  if (barcodes::WriteRangeBarnum(true, 6, QStringLiteral("1"), QStringLiteral("24"), QString()) < 0) return -1;
  barcodes::BarlabelRecord r;
  r.perRow = 4;
  r.rows = 9;
  r.text = QStringLiteral("みどり小学校図書館");
  r.band = true;
  r.digits = 6;
  return barcodes::WriteBarlabelRecord(r) == 0 ? 0 : -1;
}

int MakeDemoCardJob(const DemoSize& size) {
  QStringList rows;
  for (const Pupil& p : DemoUsers(size)) {
    if (p.kind != 1) continue;
    rows << p.id + QLatin1Char(',') + p.name;
    // The first eight pupils are enough; with fewer than eight in grade 1 the next grade fills up
    // the rest.
    if (rows.size() == 8) break;
  }
  if (barcodes::WriteCardBarnum(true, 10, rows, 0, 1, QString()) < 0) return -1;
  barcodes::BarcardRecord r;
  r.title = QStringLiteral("図書館利用者証");
  r.school = QStringLiteral("みどり市立みどり小学校");
  r.titleFont.size = 14;
  r.schoolFont.size = 10;
  r.nameFont.size = 12;
  r.barcodeFont.size = 9;
  return barcodes::WriteBarcardRecord(r) == 0 ? 0 : -1;
}

// Builds the stock-check data on `drive` from the whole stock; gives 0 when all parts were written
// and -1 otherwise.
int MakeDemoCheckMedium(QChar drive) {
  frame::Session session;
  frame::ReadSchoolSettings(session);
  const bool lendingMoved = lending::CheckKasiDirIdou() == 1;
  QList<int> blocks;
  tenken::CreationValues v;
  v.startDate = platform::Today().toString(QStringLiteral("yyyy/MM/dd"));
  v.schoolNumber = session.school.schoolNumberText;
  v.schoolName = session.school.schoolName;
  QStringList format;
  // Skips the first field and joins the next eight, hence the test for nine. With a shorter or
  // unreadable record the format keeps its default.
  if (frame::ReadSystemRecord(4, format) == 0 && format.size() >= 9) v.barcodeFormat = format.mid(1, 8).join(QLatin1Char(','));
  // This scan also fills `blocks` and the last number, so it has to run before the base record and
  // the block list are written.
  v.registeredTotal = v.toCheck = tenken::ScanCheckRange(0, 0, blocks, v.lastNumber);
  v.lentTotal = tenken::CountLentInRange(lendingMoved, 0, 0);
  // With no blocks to check, it stops before anything is written to the drive.
  if (blocks.isEmpty() || tenken::WriteNewCheckBase(drive, v) != 0 || tenken::SaveEntoryList(drive, blocks) != 0) return -1;
  return tenken::CreateCheckBlocks(drive, lendingMoved, 0, 0, blocks) < 0 ? -1 : 0;
}

// The order matters: circulation lends the stock and serves the users that the two stages before
// it have written.
DemoReport MakeDemoSchool(const DemoSize& size) {
  DemoReport report;
  MakeDemoCollection(size, report);
  MakeDemoUsers(size, report);
  MakeDemoCirculation(size, report);
  return report;
}

// With zero loans there are no reservations or holds either. Fields not set here, such as the
// extras, keep the defaults of DemoSize.
DemoSize SmallDemo(int materials, int pupils, int loans) {
  DemoSize size;
  size.materials = materials;
  size.pupilsPerGrade = pupils;
  size.staff = 3;
  size.loans = loans;
  size.reservations = loans > 0 ? 4 : 0;
  size.holds = loans > 0 ? 1 : 0;
  return size;
}

// Gives an empty text on success, otherwise the script's error output or the failures one to a
// line; skipped stages are not told. The two roots go to the script alone, while the school itself
// is written through the platform's path mapping, which must already lead there.
QString MakeDemoSchoolIn(const QString& dataRoot, const QString& localRoot, const DemoSize& size) {
  QProcess script;
  script.start(QStringLiteral("bash"), {QStringLiteral(LX_SOURCE_DIR "/tools/demo/make-demo-folders.sh"), dataRoot, localRoot});
  // Waits two minutes at most; a script that could not start or did not finish in time counts as
  // failed.
  if (!script.waitForFinished(120000) || script.exitCode() != 0)
    return QStringLiteral("make-demo-folders.sh: ") + QString::fromLocal8Bit(script.readAllStandardError());
  const DemoReport made = MakeDemoSchool(size);
  return made.failures.join(QLatin1Char('\n'));
}

}  // namespace lx::demo
