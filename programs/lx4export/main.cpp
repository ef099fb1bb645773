// lx4export: the collection, orders, users and lending records to comma-separated text.
#include "C_export.h"
#include "U_export.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  lx::exportprog::CExport program;
  return lx::frame::RunProgram(argc, argv, lx::exportprog::ExportProgramInfo(),
                               [&program] { return new lx::exportprog::TMainForm(program); });
}
