// Makes the demonstration school's collection, users and circulation in the data folder of LX_DATA_ROOT
// (tools/demo/make-demo-folders.sh writes its settings first). A part whose data exists is left alone.
//   make_demo_school                 the school
//   make_demo_school label | card    the hand-off files of a label or card job (C:\LX4TMP of LX_LOCAL_ROOT)
#include <QCoreApplication>
#include <QString>

#include <cstdio>

#include "tools/demo/DemoSchool.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc > 1) {
    const QString job = QString::fromLocal8Bit(argv[1]);
    const int rc = job == QLatin1String("label")  ? lx::demo::MakeDemoLabelJob()
                   : job == QLatin1String("card") ? lx::demo::MakeDemoCardJob()
                                                  : -1;
    if (rc != 0) std::fprintf(stderr, "no %s job written\n", argv[1]);
    return rc == 0 ? 0 : 1;
  }
  const lx::demo::DemoReport r = lx::demo::MakeDemoSchool();
  std::printf("demonstration school: %d materials, %d pupils, %d staff, %d loans (%d overdue), %d reservations, "
              "%d holds made",
              r.materials, r.pupils, r.staff, r.loans, r.overdue, r.reservations, r.holds);
  if (!r.skipped.isEmpty()) std::printf("; kept as they were: %s", r.skipped.join(QStringLiteral(", ")).toUtf8().constData());
  std::printf("\n");
  for (const QString& f : r.failures) std::fprintf(stderr, "%s\n", f.toUtf8().constData());
  return r.failures.isEmpty() ? 0 : 1;
}
