// lx4ktien: simple overdue (the current loans with their overdue marks, the loan list and reminder letters).
#include "C_ktien.h"
#include "U_ktien.h"
#include "windows/frame/ProgramWindow.h"

int main(int argc, char** argv) {
  lx::ktien::CKtien program;
  return lx::frame::RunProgram(argc, argv, lx::ktien::KtienProgramInfo(),
                               [&program] { return new lx::ktien::TMainForm(program); });
}
