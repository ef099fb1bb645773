// lx4barlabel: the barcode label printer, started by lx4barcode (its argument is not used).
#include "U_printbar.h"
#include "windows/frame/ProgramWindow.h"

extern const char kLxBuildText[];

int main(int argc, char** argv) {
  static const lx::frame::ProgramInfo info = [] {
    lx::frame::ProgramInfo i;
    i.fileName = QStringLiteral("lx4barlabel");
    i.caption = QStringLiteral("《 LXBASE V3 》　バーコード印刷");
    i.buildText = kLxBuildText;
    return i;
  }();
  return lx::frame::RunProgram(argc, argv, info, [] { return new lx::barlabel::TMainForm(info); });
}
