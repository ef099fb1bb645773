// lx4zdkobetu: the per-item data check (one item along its two paths, and its forced return).
#include "U_zdatakobetu.h"
#include "windows/frame/ProgramWindow.h"

extern const char kLxBuildText[];

int main(int argc, char** argv) {
  static const lx::frame::ProgramInfo info = [] {
    lx::frame::ProgramInfo i;
    i.fileName = QStringLiteral("lx4zdkobetu");
    i.caption = QStringLiteral("LXBASEV4　登録データ個別検査");
    i.buildText = kLxBuildText;
    return i;
  }();
  return lx::frame::RunProgram(argc, argv, info, [] { return new lx::zdkobetu::TMainForm; });
}
