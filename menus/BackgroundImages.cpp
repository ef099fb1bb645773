#include "menus/BackgroundImages.h"

#include <QStringList>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::menus {

int LoadBackgroundImagesFile(BackgroundImages& images) {
  // Cleared first, so a failed read leaves pictures off and no old paths.
  images = BackgroundImages();
  QStringList lines;
  if (platform::LoadTextLines(kBackgroundImagesPath, lines) != 0) return -1;
  if (lines.size() != 6) return -2;
  images.on = lines[0] != QLatin1String("0");
  for (int i = 0; i < kPicturePlaces; ++i) images.paths[static_cast<size_t>(i)] = lines[i + 1];
  return 0;
}

int SaveBackgroundImagesFile(const BackgroundImages& images) {
  QStringList lines{images.on ? QStringLiteral("1") : QStringLiteral("0")};
  for (const QString& p : images.paths) lines.append(p);
  platform::MakeFolders(platform::MapPath(QStringLiteral("C:\\LX4LENV")));
  return platform::SaveTextLines(kBackgroundImagesPath, lines) == 0 ? 0 : -1;
}

}  // namespace lx::menus
