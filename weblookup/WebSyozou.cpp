#include "weblookup/WebSyozou.h"

#include <QFileInfo>

#include "frame/HaitaLock.h"
#include "frame/SchoolSettings.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/UrlText.h"
#include "weblookup/WebLookup.h"
#include "weblookup/WebSyozouPending.h"

namespace lx::weblookup {

namespace {

QString Enc(const QString& v) { return platform::EncodeAddressValue(v); }

}  // namespace

QString WebSyozouScript() {
  const QString v = qEnvironmentVariable("LX_WEB_SYOZOU_SCRIPT");
  return v.isEmpty() ? QStringLiteral("websyozou.cgi") : v;
}

int WebSyozouModeForKind(int kind) { return kind >= 1 && kind <= 3 ? kind : 0; }

int PrepareWebSyozouUrl(const frame::SchoolValues& school, WebSyozouState& state) {
  state = WebSyozouState{};
  if (!school.webIdPresent || !school.webAddressPresent || school.webId.isEmpty() || school.webAddress.isEmpty())
    return -1;
  state.webAddress = school.webAddress;
  state.baseUrl = school.webAddress + WebSyozouScript() + QStringLiteral("?&fn1=");
  state.schoolCode = school.schoolNumberText + QLatin1Char(',') + school.webId;
  state.group = school.groupName;
  const QString m = school.webMode.trimmed();
  state.mode = WebSyozouModeForKind(m == u"1" ? 1 : m == u"2" ? 2 : m == u"3" ? 3 : 4);
  state.confirm = school.webConfirm == 1 ? 1 : 0;
  return 0;
}

bool WebSyozouKey(const WebSyozouItem& item, QString& folder, QString& titleId) {
  if (!item.Ezenkoku.isEmpty()) {
    titleId = item.Ezenkoku;
    folder = QStringLiteral("0") + item.Ezenkoku.right(2);
    return true;
  }
  if (item.EsyosiID.isEmpty()) return false;
  titleId = item.EsyosiID;
  folder = WebSyozouFolder(item.EsyosiID);
  return true;
}

QString WebSyozouRequest(const WebSyozouState& s, const WebSyozouItem& item) {
  QString folder, id;
  WebSyozouKey(item, folder, id);
  return s.baseUrl + Enc(folder) + QStringLiteral("&id=") + Enc(id) + QStringLiteral("&schtch=") + Enc(s.schoolCode) +
         QStringLiteral("&dn=") + Enc(item.sixDigit) + QStringLiteral("&dt=") + Enc(item.level) +
         QStringLiteral("&ugroup=") + Enc(s.group);
}

QString WebSyozouConfirmAddress(const WebSyozouState& s, const WebSyozouItem& item) {
  QString folder, id;
  WebSyozouKey(item, folder, id);
  return s.webAddress + QStringLiteral("data/") + Enc(folder) + QLatin1Char('/') + Enc(id) + QStringLiteral(".txt");
}

int RegisterWebSyozou(WebLookup& web, const WebSyozouState& state, const WebSyozouItem& item,
                      const std::function<void(const QString&)>& open, int& level, QString& message,
                      QString& sendUrl) {
  message.clear();
  if (!item.Ezenkoku.isEmpty() && item.Ezenkoku.size() != 8) {
    message = QStringLiteral("全国書誌IDの値が不正のため\nWebに登録できません！");
    return -1;
  }
  if (item.Ezenkoku.isEmpty() && item.EsyosiID.isEmpty()) {
    message = QStringLiteral("OPACに書誌IDがないため\nWebに登録できません！");
    return -2;
  }
  level = item.level.toInt();
  if (open) open(WebSyozouRequest(state, item));
  sendUrl = WebSyozouConfirmAddress(state, item);
  platform::Sleep(1000);
  if (state.confirm != 1) return 0;
  const QString text = web.FetchWebText(sendUrl);
  if (text == u"-1") return -4;
  const QString expected = state.schoolCode + QLatin1Char(',') + item.sixDigit + QLatin1Char(',') + item.level;
  for (const QString& line : platform::SplitLines(text))
    if (line.contains(expected)) return 0;
  return -3;
}

int QueueWebSyozou(const WebSyozouItem& item, int& level) {
  QString folder, id;
  if (!WebSyozouKey(item, folder, id)) return 0;
  level = item.level.toInt();
  const QString path = platform::MapPath(kPendingWebSyozouFile);
  platform::MakeFolders(QFileInfo(path).absolutePath());
  const QString line = folder + QLatin1Char(',') + id + QLatin1Char(',') + item.sixDigit + QLatin1Char(',') + item.level;
  // Under the list's lock, so that the upload program's rewrite never drops it.
  const PendingListLock lock;
  if (!lock.held()) return -1;
  return platform::AppendToFile(path, platform::ToCp932(line) + "\r\n") ? 0 : -1;
}

int UpdateSchoolTxtRecords(frame::Session& session, int mode, int confirm) {
  const QString path = platform::MapPath(frame::kSchoolSettingsPath);
  if (!QFileInfo::exists(path)) return -1;
  frame::ScopedHaitaLock lock(session, QString::fromLatin1(frame::kSchoolSettingsLock), frame::kLockSettings);
  if (!lock.held()) return -1;
  QStringList lines;
  if (platform::LoadTextLines(path, lines) != 0) return -1;
  bool had11 = false, had15 = false;
  for (QString& l : lines) {
    const QString code = platform::FieldAt(platform::SplitCommaText(l), 0);
    if (code == u"11") {
      l = QStringLiteral("11,") + QString::number(mode);
      had11 = true;
    } else if (code == u"15") {
      l = QStringLiteral("15,") + QString::number(confirm);
      had15 = true;
    }
  }
  if (!had11) lines << QStringLiteral("11,") + QString::number(mode);
  if (!had15) lines << QStringLiteral("15,") + QString::number(confirm);
  return platform::SaveTextLines(path, lines) == 0 ? 0 : -1;
}

}  // namespace lx::weblookup
