#pragma once
// What the parts of the demonstration school share: its people, its school days and the counter's hands.
#include <QDate>
#include <QString>

#include <functional>
#include <vector>

#include "circulation/CirculationDesk.h"
#include "frame/Session.h"
#include "store/lending/LendingContext.h"
#include "store/registration/RegistrationForm.h"
#include "store/reservations/CounterContext.h"
#include "tools/bench/SyntheticCollection.h"
#include "tools/demo/DemoSchool.h"

namespace lx::demo {

namespace users = store::users;
namespace lending = store::lending;
namespace resv = store::reservations;
namespace circ = circulation;

inline constexpr int kClassesPerGrade = 3;

// The school number of the school settings as three digits (101 when none is set).
QString SchoolNumberText();

struct Pupil {
  QString id, name;
  int grade = 0, klass = 0, seat = 0;
  int kind = 1;  // 1 pupil, 2 staff, 3 general user
};

// The users of the everyday school, in the order they are made (the same every run).
std::vector<Pupil> DemoUsers(const DemoSize& size);
// The user text of the reservation files: "2年1組4席・佐藤　一郎", staff "職員・…".
QString UserText(const Pupil& p);
bool AnyFileUnder(const QString& suitePath);
// School days before today (Monday to Friday), newest first.
std::vector<QDate> SchoolDaysBefore(const QDate& today, int count);
// The record place of a material and its holding text in the counter's hands.
bool TakeItem(circ::CirculationDesk& desk, resv::CounterContext& counter, int material);
QString TitleOfHolding(const QString& holding);
// A counter as it stands on a past day (the suite's clock set to it): its lending context, reservation
// context and desk, as a counter window makes them at its start.
struct PastCounter {
  frame::Session session;
  lending::LendingContext ctx{session};
  resv::CounterContext counter{ctx};
  circ::CirculationDesk desk{counter};
  explicit PastCounter(const QDate& day);
  // The user's card scanned at the lending page: false when the user file cannot be read.
  bool Serve(const Pupil& p);
  // An item scanned for the user served: true when it joined the pending list.
  bool Add(int material);
  // The pending list lent in one commit; the loans written.
  int Commit();
  // The items returned in one commit; the returns written.
  int Return(const std::vector<int>& items);
};

// The registration window's fields for a synthetic record, with the school's own code-table entries.
void FillDemoForm(store::RegistrationForm& form, const bench::SyntheticRecord& r, int number);

// What a school keeps beyond its everyday stock (DemoExtras.cpp), made after the everyday parts with
// numbers of their own, so that those stay as they are.
using RegisterForm = std::function<bool(store::RegistrationForm&, int)>;
// Copies of one title, ISBNs as they are printed (hyphenated ISBN-13s, ISBN-10s ending in X), a material
// number entered a second time on another number's record place, and discarded materials.
void MakeDemoExtraMaterials(const DemoSize& size, frame::Session& session, const RegisterForm& registerForm,
                            DemoReport& report);
// The widest names in every class and the general users; their file lines.
std::vector<Pupil> DemoExtraUsers(const DemoSize& size);
// The last school year's loans, each month, returned in time or late, and its lending statistics; loans of
// the widest names now overdue; the inter-library registers. `freeItems`: items on the shelf to lend.
void MakeDemoYearOfLoans(const DemoSize& size, const std::vector<int>& freeItems, DemoReport& report);

}  // namespace lx::demo
