#pragma once
// The maker's web pages and downloads that the start menu opens in the browser, under the maker's web-service
// base address (WebBuildList.h MakerWebBase, a setting: LX_MAKER_WEB_BASE).
#include <QString>

#include "frame/ProgramInfo.h"
#include "menus/WebBuildList.h"

namespace lx::menus {

inline QString ProductPageAddress() { return MakerWebBase() + QStringLiteral("lx4/"); }
inline QString SupportPageAddress() { return MakerWebBase() + QStringLiteral("support/"); }
inline QString StartMenuDownloadAddress() { return MakerWebBase() + QStringLiteral("lx4/download/lx4start.exe"); }
inline QString UpdaterDownloadAddress() { return MakerWebBase() + QStringLiteral("lx4/download/lx4update.exe"); }
inline QString ManualAddress(const QString& document) { return MakerWebBase() + QStringLiteral("manual/") + document; }
// The program's own download and manual: lx4/<file>.exe and manual4/<file>.pdf.
inline void SetMakerAddresses(frame::ProgramInfo& info) {
  const QString base = MakerWebBase();
  info.downloadAddress = base + QStringLiteral("lx4/") + info.fileName + QStringLiteral(".exe");
  info.manualAddress = base + QStringLiteral("manual4/") + info.fileName + QStringLiteral(".pdf");
}
// A print workbook on the download page: WorkbookDownloadAddress("LX4fptien.xls").
inline QString WorkbookDownloadAddress(const QString& file) { return MakerWebBase() + QStringLiteral("download/") + file; }

}  // namespace lx::menus
