/*
 * Supplies the discarding program's fixed start-up description, its event logging under code 104,
 * and the start step that fills the values CZhaiki holds for the whole run.
 */
#include "C_zhaiki.h"

#include "frame/OpLog.h"
#include "menus/MakerPages.h"
#include "platform/Clock.h"
#include "platform/CommaText.h"
#include "platform/SettingsText.h"
#include "store/lending/LendingPaths.h"

extern const char kLxBuildText[];

namespace lx::zhaiki {

const frame::ProgramInfo& ZhaikiProgramInfo() {
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = 104;
    i.fileName = QStringLiteral("lx4zhaiki");
    i.caption = kZhaikiCaption;
    i.mutexName = QStringLiteral("lx4zhaiki104");
    i.buildText = kLxBuildText;
    i.windowStateNames = kZhaikiWindowStates;
    i.tanmatuReader = frame::TanmatuReader::Full;
    i.readsSchoolSettings = false;
    i.startEvent = 1;
    i.logsEndLine = false;
    i.updateAtStartEvent = 2;
    i.updateFromMenuEvent = 8;
    menus::SetMakerAddresses(i);
    return i;
  }();
  return info;
}

int LoadHimokuChoices(QStringList& choices) {
  QStringList lines;
  if (platform::LoadTextLines(kHimokuPath, lines) != 0) return -1;
  // The caller's list is replaced only once the table has loaded. A line "5,Books" becomes
  // "5:Books"; a line with a single piece is passed over.
  choices = QStringList{QStringLiteral("0:費目不明")};
  for (const QString& line : lines) {
    const QStringList p = platform::SplitCommaText(line);
    if (p.size() > 1) choices << p[0] + QLatin1Char(':') + p[1];
  }
  return 0;
}

void ZhaikiLog(frame::Session& session, int kind, int serial, const QString& message, const QString& detail) {
  frame::AppendOpLog(session, kind, frame::EventCode(104, serial), message, detail);
}

void CZhaiki::Start() {
  // Code 49 counts only as the on/off flag of the OpenDocument workbook.
  if (session.spreadsheet != 1) session.spreadsheet = 0;
  today = MakeTodayTexts(platform::Today());
  // The result is not tested: with no table himokuChoices stays empty and the start goes on.
  LoadHimokuChoices(himokuChoices);
  lendingRootMoved = store::lending::CheckKasiDirIdou() == 1;
}

}  // namespace lx::zhaiki
