#include "platform/Parts.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>

#include <QFile>
#include <QHash>

#include <sys/vfs.h>

namespace lx::platform {

void RunInParts(std::size_t parts, const std::function<void(std::size_t)>& part, FirstPart first) {
  if (parts == 0) return;
  QSemaphore done;
  int started = 0;
  const std::size_t firstOnPool = first == FirstPart::OnPool && parts > 1 ? 0 : 1;
  for (std::size_t p = firstOnPool; p < parts; ++p) {
    const bool onPool = QThreadPool::globalInstance()->tryStart([&part, &done, p] {
      part(p);
      done.release();
    });
    if (onPool) ++started;
    else part(p);
  }
  if (firstOnPool == 1) part(0);
  done.acquire(started);
}

std::size_t PartsFor(std::size_t items, std::size_t perPart, std::size_t maxParts) {
  if (items / std::max<std::size_t>(1, perPart) <= 1 || maxParts <= 1) return 1;  // no need to ask for the processors
  const std::size_t processors = static_cast<std::size_t>(std::max(1, QThread::idealThreadCount()));
  return std::clamp<std::size_t>(items / std::max<std::size_t>(1, perPart), 1, std::max<std::size_t>(1, std::min(maxParts, processors)));
}

bool OnNetworkFolder(const QString& nativeFolder) {
  thread_local QHash<QString, bool> known;
  const auto it = known.constFind(nativeFolder);
  if (it != known.cend()) return *it;
  // A folder not made yet (an index cleared before its first rebuild) lies where the nearest folder above it
  // lies; that answer is not kept, so the folder is asked itself once it is there.
  QString at = nativeFolder;
  struct statfs fs {};
  while (::statfs(QFile::encodeName(at).constData(), &fs) != 0) {
    const qsizetype slash = at.lastIndexOf(QLatin1Char('/'));
    if (slash < 0 || at == QLatin1String("/")) return false;
    at.truncate(std::max<qsizetype>(slash, 1));
  }
  bool network = false;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x65735546UL:  // FUSE
    case 0x6969UL:      // NFS
    case 0x517BUL:      // SMB
    case 0xFE534D42UL:  // SMB2
    case 0xFF534D42UL:  // CIFS
      network = true;
      break;
    default:
      break;
  }
  if (at == nativeFolder) known.insert(nativeFolder, network);
  return network;
}

std::vector<std::size_t> PartCuts(std::size_t n, std::size_t parts, const std::function<bool(std::size_t)>& sameFile) {
  std::vector<std::size_t> cuts{0};
  for (std::size_t p = 1; p < parts; ++p) {
    std::size_t cut = std::max(cuts.back(), n * p / parts);
    while (cut > cuts.back() && cut < n && sameFile(cut)) ++cut;
    cuts.push_back(cut);
  }
  cuts.push_back(n);
  return cuts;
}

}  // namespace lx::platform
