#include "frame/ProgramStart.h"

#include <QRegularExpression>

#include "frame/BuildCheck.h"
#include "frame/HaitaLock.h"
#include "frame/KidouRecord.h"
#include "frame/OpLog.h"
#include "frame/ReadonlyCheck.h"
#include "frame/SchoolSettings.h"
#include "frame/SystemSettings.h"
#include "frame/TanmatuSettings.h"
#include "platform/FolderListings.h"
#include "platform/Paths.h"
#include "platform/WriterFiles.h"

namespace lx::frame {

void CleanDeadWritersOfSharedFolders() {
  // On a share each listing is several round trips: the roots looked in for names spelt otherwise and the
  // folder of the user folders are listed side by side first, then every folder to clean, each once.
  const QString kasidasi = platform::MapPath(QStringLiteral("\\LXBASEGYO\\KASIDASI"));
  platform::ListFoldersAhead({platform::MapPath(QStringLiteral("\\LXBASEGYO")),
                              platform::MapPath(QStringLiteral("\\LXBASEDAT")), kasidasi});
  QStringList folders;
  for (const char* folder :
       {"\\LXBASEGYO\\HAITA", "\\LXBASEGYO\\LXI", "\\LXBASEGYO\\KIDOU", "\\LXBASEGYO\\KASIDASI",
        "\\LXBASEDAT\\KASIDASI\\SOUGO", "\\LXBASEGYO\\KASIDASI\\SOUGO", "\\LXBASEDAT\\YOYAKU", "\\LXBASEGYO\\YOYAKU",
        "\\LXBASEDAT\\hukuhon", "\\LXBASEGYO\\hukuhon", "\\LXBASEDAT\\Hat", "\\LXBASEGYO\\SOUGO"})
    folders.append(platform::MapPath(QString::fromLatin1(folder)));
  // The user folders (S, T or E and the two-digit year).
  static const QRegularExpression userFolder(QStringLiteral("^[STEste]\\d\\d$"));
  for (const QString& name : platform::ListedFolders(kasidasi))
    if (userFolder.match(name).hasMatch()) folders.append(kasidasi + QLatin1Char('/') + name);
  folders.removeDuplicates();
  const QList<QList<platform::ListedEntry>> listings = platform::ListFoldersAhead(folders);
  // Another PC's writer is known dead once its file has stood as long as a lock of a dead holder, by the
  // share's clock, taken once for all the folders.
  platform::ShareClock clock;
  for (qsizetype i = 0; i < folders.size(); ++i)
    platform::CleanDeadWriterFiles(folders[i], listings[i], kShortLockSeconds, &clock);
}

bool StartProgramSession(Session& session, const ProgramInfo& info, const QString& caption,
                         const std::function<bool()>& updateChosen, const LockRepair& repairDeadLocks,
                         const std::function<void()>& beforeUpdateOffer) {
  session.programCode = info.code;
  session.localLogWhenReadOnly = info.logsLocallyWhenReadOnly;
  session.skipLocksWhenReadOnly = info.skipsLocksWhenReadOnly;
  if (info.readsReadonlyFlag) ReadReadonlyFlag(session);

  ReadLogSettings(session, info.code, info.defaultLogMask);
  const auto startLine = [&] {
    if (info.logsStartLine)
      AppendOpLog(session, 0, EventCode(info.code, info.startEvent), info.startMessage, info.startDetail);
  };
  if (!info.startLineLast) startLine();

  if (info.readsSchoolSettings) ReadSchoolSettings(session);
  if (ReadSystemSettings(session) == -1 && session.showMessage) session.showMessage(kSystemSettingsUnreadableText);

  // The build check, and the update offer when a newer build is listed: true when the update was chosen.
  const auto updateOffered = [&] {
    if (!info.checksBuildAtStart || session.makerWebDisabled || session.buildCheckDisabled) return false;
    CheckMenuBuild(session, info.buildListCode ? info.buildListCode : info.code,
                   info.buildListOwnBuild ? info.buildListOwnBuild : OwnBuild(info));
    return session.updateAvailable && updateChosen && updateChosen();
  };
  if (!beforeUpdateOffer && updateOffered()) return false;

  switch (info.tanmatuReader) {
    case TanmatuReader::Full: ReadTanmatuSettings(session); break;
    case TanmatuReader::Number: ReadTanmatuNumber(session); break;
    case TanmatuReader::NumberIfPresent: ReadTanmatuNumberIfPresent(session); break;
    case TanmatuReader::None: break;
  }

  UpdateKidouRecord(session, session.terminalNumber, info.code, 1, caption);
  if (info.startLineLast) startLine();
  if (beforeUpdateOffer) {
    beforeUpdateOffer();
    if (updateOffered()) {
      // The program ends at once: its line does not stay in the launch record as if it ran on.
      UpdateKidouRecord(session, session.terminalNumber, info.code, 0, QString());
      return false;
    }
  }
  // What writers that died on this PC left beside the shared settings, the locks, the lending and user
  // files, and the locks they held.
  if (!session.readOnly) {
    CleanDeadWritersOfSharedFolders();
    ClearDeadWritersLocks(session, repairDeadLocks);
  }
  platform::CleanDeadWriterFiles(platform::MapPath(QStringLiteral("C:\\LX4LENV")));
  return true;
}

void CloseProgramSession(Session& session, const ProgramInfo& info) {
  UpdateKidouRecord(session, session.terminalNumber, info.code, 0, QString());
  if (info.logsEndLine) AppendOpLog(session, 0, EventCode(info.code, info.endEvent), info.endMessage, kNoDetail);
}

void LogUpdate(Session& session, const ProgramInfo& info, int serial, int code) {
  if (serial < 0) return;
  AppendOpLog(session, 0, EventCode(code > 0 ? code : info.code, serial), kUpdateLogMessage, kNoDetail);
}

}  // namespace lx::frame
