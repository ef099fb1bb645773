// lx4barcode: barcode printing (material-number labels, function-code labels and user cards).
#include "C_barset.h"
#include "U_barset.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  return lx::frame::RunProgram(argc, argv, lx::barcode::BarcodeProgramInfo(),
                               [] { return new lx::barcode::TMainForm; });
}
