#pragma once
// The shared web holdings of the suite's maker: the send mode and addresses read at start, the real-time
// request (opened in the web browser) with its confirmation, and the pending list the upload program sends.
//
// PendingWebSyozouFile C:\lx4webtmp\websyozou.txt: CP932, one line per queued holding, appended, CR LF:
//   <folder>,<title id>,<six-digit material number>,<level>
// The title id is the national bibliography number when the item has one, else the OPAC record ID; the
// folder is "0" and the title id's last two characters, where the service keeps the title's holdings and
// the web book search looks (WebSyozouPending.h). Level "00" remove, "10" shown, "20" browsing, "30"
// lending, empty when none is chosen.
#include <QString>
#include <functional>

#include "frame/Session.h"

namespace lx::weblookup {

class WebLookup;

inline const QString kPendingWebSyozouFile = QStringLiteral("C:\\lx4webtmp\\websyozou.txt");
// The name of the service's holdings script (a setting of the service; LX_WEB_SYOZOU_SCRIPT overrides).
QString WebSyozouScript();

struct WebSyozouState {
  int mode = 0;     // WebSyozouMode: 0 none, 1 real-time, 2 automatic batch, 3 manual batch
  int confirm = 0;  // WebSyozouConfirm
  QString webAddress, baseUrl, schoolCode, group;
};

// The item being registered.
struct WebSyozouItem {
  QString Ezenkoku;   // national bibliography number
  QString EsyosiID;   // OPAC record ID
  QString sixDigit;   // material number with leading zeros to six digits
  QString level;      // "00", "10", "20", "30" or empty
};

// Reads the web values of the school settings: 0 (mode from code 11, kinds 1-3, otherwise 4 = mode 0), or -1
// without web ID or address (mode 0).
int PrepareWebSyozouUrl(const frame::SchoolValues& school, WebSyozouState& state);
// The send mode of a menu kind: 1, 2, 3 as themselves, any other 0.
int WebSyozouModeForKind(int kind);
// Folder and title id of an item; false when it has neither number nor ID.
bool WebSyozouKey(const WebSyozouItem& item, QString& folder, QString& titleId);
// The real-time request (values percent-encoded) and the confirmation address.
QString WebSyozouRequest(const WebSyozouState& state, const WebSyozouItem& item);
QString WebSyozouConfirmAddress(const WebSyozouState& state, const WebSyozouItem& item);

// Sends one holding: -1 national bibliography number not 8 characters, -2 neither number nor ID (both with
// `message` set), -3 the confirmation lacks the line, -4 the confirmation fetch failed, 0 sent. `open` opens
// the request in the web browser; `level` receives WebPublicationLevel; `sendUrl` the confirmation address.
int RegisterWebSyozou(WebLookup& web, const WebSyozouState& state, const WebSyozouItem& item,
                      const std::function<void(const QString&)>& open, int& level, QString& message,
                      QString& sendUrl);
// Appends the holding to the pending list: 0 (also when the item has neither number nor ID: nothing
// written), -1 when the file cannot be written.
int QueueWebSyozou(const WebSyozouItem& item, int& level);
// Writes codes 11 and 15 into the school settings (replacing or appending): 0, -1 when the file is missing
// or cannot be written.
int UpdateSchoolTxtRecords(frame::Session& session, int mode, int confirm);

}  // namespace lx::weblookup
