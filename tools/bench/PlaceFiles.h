#pragma once
// The files of one place file number of a synthetic collection: its entry and place slots and its basic and
// holding records, written as the suite writes them.
#include <QByteArray>
#include <QFileInfo>
#include <QStringList>

#include "frame/Session.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/SyosiRecords.h"

namespace lx::bench {

inline void WritePlaceFiles(frame::Session& session, int f, const QByteArray& sentory, const QByteArray& zentory,
                            const QStringList& basic, const QStringList& holding) {
  const QString sentoryPath = platform::MapPath(store::SentoryPath(f));
  const QString zentoryPath = platform::MapPath(store::ZentoryPath(f));
  platform::MakeFolders(QFileInfo(sentoryPath).path());
  platform::MakeFolders(QFileInfo(zentoryPath).path());
  platform::WriteFileAtomic(sentoryPath, sentory);
  platform::WriteFileAtomic(zentoryPath, zentory);
  store::WriteSyosiFile(session, store::RecordKind::Basic, f, basic);
  store::WriteSyosiFile(session, store::RecordKind::Holding, f, holding);
}

}  // namespace lx::bench
