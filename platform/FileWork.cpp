#include "platform/FileWork.h"

#include "platform/Parts.h"

namespace lx::platform {

FileWork::FileWork(const QString& nativeFolder) {
  if (OnNetworkFolder(nativeFolder)) lanes_ = std::make_unique<CallLanes>();
}

void FileWork::Run(qsizetype n, const std::function<void(qsizetype)>& work) {
  if (lanes_) {
    lanes_->Run(n, work);
    return;
  }
  for (qsizetype i = 0; i < n; ++i) work(i);
}

}  // namespace lx::platform
