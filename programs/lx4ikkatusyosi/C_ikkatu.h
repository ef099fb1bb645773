#pragma once
// The batch correction program lx4ikkatusyosi (program code 107): its process-wide values, read once while
// the main window is created, and the correction editor that the main window, its runs and the correction
// dialog share.
#include <QString>
#include <QStringList>

#include "CorrectionTargets.h"
#include "FixedValues.h"
#include "IkkatuTerminal.h"
#include "TaggedFile.h"
#include "correction/CorrectionEditor.h"
#include "correction/CorrectionSettings.h"
#include "frame/ProgramInfo.h"
#include "frame/SchoolSettings.h"
#include "frame/Session.h"
#include "platform/Http.h"
#include "weblookup/WebLookup.h"

namespace lx::ikkatu {

inline const QString kIkkatuCaption = QStringLiteral("LXBASEV4・一括書誌修正");
inline const QStringList kIkkatuWindowStates{QStringLiteral("lxz_ikkatu_1"), QStringLiteral("lxz_ikkatu_2")};

const frame::ProgramInfo& IkkatuProgramInfo();

// An event line of this program (code 107<serial>).
void IkkatuLog(frame::Session& session, int kind, const QString& event, const QString& message,
               const QString& detail = QStringLiteral("－"));

// The start mode of the first argument's first character: 1 acceptance date, 2 classification, 3 bookshop,
// 4 budget item; any other digit value is an ordinary start (0 without an argument).
int StartModeOf(const QString& argument);
// The heading of a hand-off start ("受入年月日の一括修正", ...), empty for 4.
QString HeadingOfMode(int mode);

class CIkkatu {
 public:
  CIkkatu() {
    session.programCode = 107;
    web.webErrorEventCode = QStringLiteral("107017");
    // The correction dialog's lookup ends with the counter's clean-up pass.
    web.normalizeStyle = weblookup::NormalizeStyle::Counter;
    // Its third source is the simple registration's OpenURL step.
    web.simpleOpenUrlStep = true;
  }
  frame::Session session;
  platform::HttpSession http;
  weblookup::WebLookup web{http, session, weblookup::WebLookupSettings::FromEnvironment()};
  int startMode = 0;
  // 0 the start checks passed; 3 school settings missing; 4 or 5 number format invalid; 6 system settings
  // file missing.
  int startStatus = 0;
  correction::IkkatuSettings settings;
  IkkatuTerminal terminal;
  int taxRate = 8;
  int savedTaxRate = -1;  // the rate of SZEI.txt (-1: none), replaced by either window's tax "登録"
  correction::TodayTexts today;
  frame::MiseTable mise;
  QStringList syubetu, himoku, betu, tana, kyouka, siryou;

  correction::CorrectionEditor editor;
  CorrectionTargets targets;
  FixedValues fixed;
  QStringList resultLog;
  // The tagged correction file: its lines with ticks and the header parse.
  QStringList fileLines;
  QList<bool> fileTicks;
  CorrectionHeader header;
  int headerColumns = 0;  // the Tag of BinportOK: the column count of a valid load, 0 when none
  bool fileRun = false;
  int kobetuResult = 0;

  // Tax rate file and code tables (start steps 8-10).
  void LoadTaxRate();
  void LoadTables();
  // The editor's lists and switches from the tables and the terminal settings; the fixed values hook.
  void PrepareEditor();
};

}  // namespace lx::ikkatu
