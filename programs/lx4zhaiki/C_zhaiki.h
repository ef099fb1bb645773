#pragma once
// The discarding program lx4zhaiki (program code 104): its process-wide values, read once while the main
// window is created.
#include <QString>
#include <QStringList>

#include "HaikiYotei.h"
#include "frame/ProgramInfo.h"
#include "frame/Session.h"

namespace lx::zhaiki {

inline const QString kZhaikiCaption = QStringLiteral("LXBASEV4・蔵書廃棄・破棄");
inline const QString kHimokuPath = QStringLiteral("\\LXBASEGYO\\LXI\\HIMOKU.csv");
// The window-state files of the main window and its four dialogs.
inline const QStringList kZhaikiWindowStates{QStringLiteral("lxz_zhaiki_1"), QStringLiteral("lxz_zhaiki_2"),
                                             QStringLiteral("lxz_zhaiki_3"), QStringLiteral("lxz_zhaiki_4"),
                                             QStringLiteral("lxz_zhaiki_5")};

const frame::ProgramInfo& ZhaikiProgramInfo();

// The cost-item choices: "0:費目不明", then "<code>:<name>" for every line of HIMOKU.csv with two pieces or
// more. 0 loaded; -1 the table does not exist (`choices` left as it was).
int LoadHimokuChoices(QStringList& choices);

// An event line of this program (code 104<serial>).
void ZhaikiLog(frame::Session& session, int kind, int serial, const QString& message, const QString& detail);

class CZhaiki {
 public:
  CZhaiki() { session.programCode = 104; }
  frame::Session session;
  TodayTexts today;              // MakeTodayTexts, at start
  QStringList himokuChoices;     // LoadHimokuChoices
  bool rememberWindows = false;  // one remember switch for the main window and its dialogs
  bool lendingRootMoved = false;  // the lending-root flag (store/lending/LendingPaths.h), at start
  // The spreadsheet flag: terminal setting 49 is "1".
  bool openDocumentPrint() const { return session.spreadsheet == 1; }
  // The start steps after the frame's: today's texts, the cost items and the lending root.
  void Start();
};

}  // namespace lx::zhaiki
