#pragma once
// The re-tally program lx4ztksyuukei (program code 111): rebuilds the statistics records and lists the
// items whose class, cost item, acceptance date or material number is unknown. Several copies may run.
#include <QString>
#include <QStringList>

#include "ZtoukeiRebuild.h"
#include "frame/ProgramInfo.h"
#include "frame/Session.h"

namespace lx::ztksyuukei {

inline const QString kRetallyCaption = QStringLiteral("LXBASEV4・蔵書統計集計");
inline const QString kHandoffPath = QStringLiteral("C:\\LX4TMP\\humeisyosi.txt");

const frame::ProgramInfo& RetallyProgramInfo();

// The four lists and their files and empty-list messages, in the order class, cost item, acceptance,
// material number.
struct ListFile {
  QString path;
  QString emptyText;
};
const ListFile& RetallyListFile(int list);

// The terminal number: the first line "0,<n>" of C:\LX4LENV\ltanmatu.txt. 0 read; -1 the file is missing
// (the number stays 0; nothing is written).
int ReadRetallyTerminalNumber(frame::Session& session);

// Writes a list (CP932, CR LF). 0 written; -1 the list is empty; -2 it cannot be written.
int WriteRetallyList(const QStringList& lines, const QString& path);

class CZtksyuukei {
 public:
  CZtksyuukei() { session.programCode = 111; }
  frame::Session session;
  RebuildTables tables;
  store::EbaseRecord ebase;
  int ebaseRead = 0;  // ReadRetallyEbase
  RebuildResult last;
  // Start steps after the frame's: the control record and the code tables.
  void Start();
};

}  // namespace lx::ztksyuukei
