#pragma once
// The background pictures of the start menu's pages, per PC: C:\LX4LENV\haikeiimg.txt, exactly six lines:
//   1 "0" pictures off, "1" on
//   2 base picture   3 quick-launch page   4 category page   5 purpose page   6 the six category tabs
// (lines 2-6 are full paths of picture files; empty: none). A file of another number of lines is ignored.
#include <QString>

#include <array>

namespace lx::menus {

inline const QString kBackgroundImagesPath = QStringLiteral("C:\\LX4LENV\\haikeiimg.txt");
inline constexpr int kPicturePlaces = 5;  // base, quick launch, category, purpose, category tabs

struct BackgroundImages {
  bool on = false;
  std::array<QString, kPicturePlaces> paths;
};

// 0 read, -1 the file is missing, -2 it does not have six lines (`images` then holds no paths).
int LoadBackgroundImagesFile(BackgroundImages& images);
// Writes the six lines (the old file is replaced). 0 written, -1 not.
int SaveBackgroundImagesFile(const BackgroundImages& images);

}  // namespace lx::menus
