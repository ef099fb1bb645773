// lx4inport: comma-separated text into the collection's records or the order book.
#include "C_inport.h"
#include "U_inport.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  lx::inport::CInport program;
  return lx::frame::RunProgram(argc, argv, lx::inport::InportProgramInfo(),
                               [&program] { return new lx::inport::TMainForm(program); });
}
