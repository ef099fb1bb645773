/*
 * Fetches the maker's menu list over an HTTP function passed in, cuts it down to the build list
 * and saves that. FetchMenuBuildList drives the chain: get and decode the text, split it, reduce
 * it with BuildListLines, save, then update the state. A failure at one step ends the chain with a
 * negative result.
 */
#include "menus/WebBuildList.h"

#include "menus/MenuCatalogue.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::menus {

QString MakerWebBase() {
  const QByteArray env = qgetenv("LX_MAKER_WEB_BASE");
  QString base = env.isEmpty() ? kDefaultMakerWebBase : QString::fromUtf8(env);
  if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
  return base;
}

QString WebMenuListAddress(const QString& base) { return base + QStringLiteral("lx4/lx4menulist.csv"); }

QString FetchServiceText(const HttpGet& get, const QString& address) {
  if (!get) return QString();
  QByteArray body;
  const int status = get(address, body);
  if (status < 200 || status > 299) return QString();
  return platform::DecodeWithBom(body, platform::Encoding::Cp932);
}

QStringList BuildListLines(const QStringList& webLines, int ownBuild, bool& ownBuildOld) {
  QStringList out;
  ownBuildOld = false;
  for (const QString& line : webLines) {
    const QStringList f = platform::SplitCommaText(line, 8);
    if (f.size() <= 7) continue;
    out.append(QStringList{f[1], f[3], f[4], f[6]}.join(QLatin1Char(',')));
    // With ownBuild 120, a build of 121 on the line of menu 1 sets the flag; 120 does not.
    if (f[1] == QLatin1String("1") && platform::FieldInt(f[4]) > ownBuild) ownBuildOld = true;
  }
  return out;
}

int FetchMenuBuildList(bool readOnly, const HttpGet& get, const QString& address, int ownBuild,
                       WebBuildListState& state) {
  if (readOnly) return -1;
  const QStringList lines = platform::SplitLines(FetchServiceText(get, address));
  if (lines.isEmpty()) return -1;
  bool old = false;
  const QStringList out = BuildListLines(lines, ownBuild, old);
  if (out.isEmpty()) return -2;
  platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\LXI")));
  if (platform::SaveTextLines(kBuildListPath, out) != 0) return -3;
  // Set only after the save succeeded, so a failed write leaves the earlier date and flag in
  // place.
  state.webListDate = MenuListDate(lines.first());
  state.ownBuildOld = old;
  return 0;
}

}  // namespace lx::menus
