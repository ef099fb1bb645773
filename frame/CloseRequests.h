#pragma once
// The close requests of a terminal: \LXBASEGYO\KIDOU\CLWIN_<terminal number>.txt (the number in decimal), a
// settings text file with one request per line and no header. A request has three comma fields:
//
//   <menu number>,<menu name>,<window caption>   close the program whose main window has that caption
//   SDWN,SDWN,SDWN                               shut the PC down
//
// The menu name may be empty. A request may also have two fields, "<menu number>,<name>": the window to close
// is then the one captioned "ＬＸＢＡＳＥＶ４　" and the name ("1,…" still closes the start menu).
// The launched-menu monitor appends requests; the programs of the terminal that
// carry them out (the start menu, the desk clock) take the requests they act on. Every writer and reader holds
// the lock "CLWIN_<terminal number>" from its read to its write, and a reader takes out only the lines it acts
// on, so a request appended meanwhile, or one meant for the other reader, stays in the file. Lines that are
// not requests (another field count) are taken out by the first reader that meets them: nobody acts on them.
#include <QList>
#include <QString>

#include <functional>

#include "frame/Session.h"

namespace lx::frame {

inline const QString kShutdownRequestCode = QStringLiteral("SDWN");

struct CloseRequest {
  QString code;      // the menu number in decimal, or "SDWN"
  QString menuName;  // may be empty
  QString caption;   // the exact caption of the program's main window
  bool IsShutdown() const { return code == kShutdownRequestCode; }
  friend bool operator==(const CloseRequest&, const CloseRequest&) = default;
};

// The shutdown request: "SDWN" in all three fields.
CloseRequest ShutdownRequest();

// The suite path of a terminal's close-request file, and the name of its lock.
QString CloseRequestPath(int terminalNumber);
QString CloseRequestLockName(int terminalNumber);

inline const QString kCloseCaptionPrefix = QStringLiteral("ＬＸＢＡＳＥＶ４　");
// The line of a request, and a line read back: true when it has three fields, or two.
QString CloseRequestLine(const CloseRequest& request);
bool ParseCloseRequest(const QString& line, CloseRequest& request);

// Appends one request to the terminal's file (created when missing). 0 done, -999 lock not obtained
// (nothing written), -1 the file could not be written.
int AppendCloseRequest(Session& session, int terminalNumber, const CloseRequest& request);

// Takes from the terminal's file the requests `wanted` accepts, in file order, into `taken`; the other
// requests stay as they were, and the file goes when nothing is left. Returns the number taken (0 also when
// there is no file), -999 lock not obtained (nothing taken), -1 the file could not be rewritten (nothing
// taken, so a request is never carried out twice).
int TakeCloseRequests(Session& session, int terminalNumber, const std::function<bool(const CloseRequest&)>& wanted,
                      QList<CloseRequest>& taken);

}  // namespace lx::frame
