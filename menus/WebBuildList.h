#pragma once
// The web menu list of the maker's service and the build list written from it.
//
// Web menu list: <base address>lx4/lx4menulist.csv, lines of the menu list (MenuCatalogue.h).
// Build list \LXBASEGYO\LXI\menubldlist.txt (CP932, CR LF), written only by the start menu, one line per
// web-list line of more than seven fields, in list order:
//   <menu number>,<program file>,<latest build>,<latest build as a number>
// An answer that is not a menu list (an error status, a time-out, an empty body, or a page none of whose
// lines is a menu line) leaves the old build list in place and counts as a failure.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace lx::menus {

inline const QString kBuildListPath = QStringLiteral("\\LXBASEGYO\\LXI\\menubldlist.txt");
// The maker's web-service base address; LX_MAKER_WEB_BASE replaces it (a test server, another mirror).
inline const QString kDefaultMakerWebBase = QStringLiteral("https://lxbase-maker.invalid/");

// An HTTP GET: the HTTP status (200 for a page) with the body, or a negative value when nothing came.
using HttpGet = std::function<int(const QString& address, QByteArray& body)>;

QString MakerWebBase();
QString WebMenuListAddress(const QString& base);

// The body of a successful answer (status 200..299) decoded from CP932; empty otherwise.
QString FetchServiceText(const HttpGet& get, const QString& address);

struct WebBuildListState {
  int webListDate = 0;     // yyyymmdd of the web list, -2 when its first line holds no date
  bool ownBuildOld = false;
};

// The build-list lines of a web list and whether the start menu's own line (field 1 exactly "1") names a
// build above `ownBuild`. `menuLines` counts the lines of more than seven fields.
QStringList BuildListLines(const QStringList& webLines, int ownBuild, bool& ownBuildOld);

// 0 written; -1 read-only terminal (no request) or no text; -2 not a menu list; -3 the file could not be
// written. Only a 0 changes `state` and the file.
int FetchMenuBuildList(bool readOnly, const HttpGet& get, const QString& address, int ownBuild,
                       WebBuildListState& state);

}  // namespace lx::menus
