// lx4kobetuenv: the per-library code tables (bookshops, acquisition kinds, ... regions).
#include <QCoreApplication>

#include "C_lx4kobetuenv.h"
#include "U_kobetuenv.h"
#include "windows/frame/ProgramWindow.h"

// Runs the table editor through the frame; the form only refers to `program`, which therefore
// lives here until RunProgram returns.
int main(int argc, char** argv) {
  lx::kobetuenv::CKobetuenv program;
  return lx::frame::RunProgram(argc, argv, lx::kobetuenv::KobetuProgramInfo(), [&program] {
    // mid(1) drops the executable's name; "4" gives table 4, while "10" or "3a" gives 0, the
    // choice.
    const int table = lx::kobetuenv::TableNumberFromArguments(QCoreApplication::arguments().mid(1));
    return new lx::kobetuenv::TMainForm(program, table);
  });
}
