#pragma once
// The demonstration school: a collection, its users and its circulation, made through the suite's own store
// routines (the registration transaction, the user files and index, the lend commit, the reservation files),
// so that every program opens on a realistic library.
//
// Each part is made only when none of its data exists yet: a second run, or a folder the user has worked
// in, is left exactly as it is.
#include <QChar>
#include <QString>
#include <QStringList>

namespace lx::demo {

struct DemoSize {
  int materials = 2000;
  int pupilsPerGrade = 50;  // six grades, three classes each
  int staff = 20;
  int loans = 320;          // of which about one in six overdue
  int reservations = 40;
  int holds = 6;
  // What a school keeps beyond its everyday stock, made with numbers of their own after the parts above: the
  // widest pupils' names in every class, general users, copies of one title, ISBNs as they are printed, a
  // number entered twice, discards, a school year of loans with returns, the inter-library registers.
  bool extras = true;
  int yearLoansPerMonth = 6;  // lent on one school day of each month of the last school year and returned
  // Loans counted in the lending statistics on each school day of the last school year, for each class and
  // each classification group (so that the year gives four-digit figures), as the lend commit counts them;
  // they have no history lines, and this school year's statistics stay what its history gives.
  int statisticsPerDay = 5;
};

struct DemoReport {
  int materials = 0, pupils = 0, staff = 0, loans = 0, overdue = 0, reservations = 0, holds = 0;
  // The extras: materials, discards among them, the widest names, general users, loans of the last school year
  // and their returns (the late ones among them), loans counted in the statistics, inter-library lines.
  int extraMaterials = 0, discards = 0, wideNames = 0, generalUsers = 0, yearLoans = 0, yearReturns = 0,
      lateReturns = 0, statisticsLoans = 0, borrowedIn = 0, lentOut = 0;
  QStringList skipped;  // parts left alone because their data existed
  QStringList failures;
};

// The collection: `size.materials` registrations with titles, readings, authors, publishers, classes and
// index words, and the collection total a statistics re-tally leaves in the control record. Skipped when the
// control record names any material.
void MakeDemoCollection(const DemoSize& size, DemoReport& report);
// Pupils of grades 1 to 6 (admission years of this school year), staff, and the user index. Skipped when
// the user folder holds any user folder.
void MakeDemoUsers(const DemoSize& size, DemoReport& report);
// Loans made on past school days through the lend commit (some now overdue), reservations on lent items and
// holds on items on the shelf. Skipped when any lending record file exists.
void MakeDemoCirculation(const DemoSize& size, DemoReport& report);

// The hand-off files of a print job as lx4barcode leaves them in C:\LX4TMP for its printers, with the preview
// on: labels of the numbers 1 to 24 (MakeDemoLabelJob) or user cards of the first eight pupils
// (MakeDemoCardJob). 0 written, -1 not.
int MakeDemoLabelJob();
int MakeDemoCardJob(const DemoSize& size = DemoSize());

// A check medium of the whole collection on that drive (its letter's folder, platform/Paths.h), as the
// inventory program writes it, for the portable checker to load. 0 written, -1 not.
int MakeDemoCheckMedium(QChar drive);

// All three, in that order.
DemoReport MakeDemoSchool(const DemoSize& size = DemoSize());

// A small school for tests: `materials` items, `pupils` per grade, three staff and `loans` loans (with a
// few reservations and one hold when there are loans).
DemoSize SmallDemo(int materials, int pupils, int loans);

// For tests: the settings of a first start (make-demo-folders.sh) in the data and local roots, then a
// demonstration school of that size. Empty when made, else what failed.
QString MakeDemoSchoolIn(const QString& dataRoot, const QString& localRoot, const DemoSize& size);

}  // namespace lx::demo
