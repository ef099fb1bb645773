// lx4barcard: the user card printer, started by lx4barcode (its argument is not used).
#include "U_barcard.h"
#include "windows/frame/ProgramWindow.h"

extern const char kLxBuildText[];

int main(int argc, char** argv) {
  static const lx::frame::ProgramInfo info = [] {
    lx::frame::ProgramInfo i;
    i.fileName = QStringLiteral("lx4barcard");
    i.caption = QStringLiteral("《 LXBASE V4 》　利用者カード印刷");
    i.buildText = kLxBuildText;
    return i;
  }();
  return lx::frame::RunProgram(argc, argv, info, [] { return new lx::barcard::TMainForm(info); });
}
