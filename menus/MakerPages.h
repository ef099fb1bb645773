#pragma once
// The maker's web pages and downloads that the start menu opens in the browser, under the maker's web-service
// base address (WebBuildList.h MakerWebBase, a setting: LX_MAKER_WEB_BASE).
#include <QString>
#include <QStringList>

#include "frame/ProgramInfo.h"
#include "menus/WebBuildList.h"

namespace lx::menus {

inline QString ProductPageAddress() { return MakerWebBase() + QStringLiteral("lx4/"); }
inline QString SupportPageAddress() { return MakerWebBase() + QStringLiteral("support/"); }
inline QString StartMenuDownloadAddress() { return MakerWebBase() + QStringLiteral("lx4/download/lx4start.exe"); }
inline QString UpdaterDownloadAddress() { return MakerWebBase() + QStringLiteral("lx4/download/lx4update.exe"); }
inline QString ManualAddress(const QString& document) { return MakerWebBase() + QStringLiteral("manual/") + document; }
// A file in the maker's lx4/ folder (workbooks, lists, tools): MakerFileAddress("ninsyou.lxi").
inline QString MakerFileAddress(const QString& file) { return MakerWebBase() + QStringLiteral("lx4/") + file; }
// A print workbook in the lx4/ folder, for OpenOffice (.ods) or Excel (.xls): MakerWorkbookAddress("LX4fpsougo", ods).
inline QString MakerWorkbookAddress(const QString& stem, bool ods) {
  return MakerFileAddress(stem + (ods ? QStringLiteral(".ods") : QStringLiteral(".xls")));
}
// A program's manual: manual4/<name>.pdf.
inline QString MakerManualAddress(const QString& name) {
  return MakerWebBase() + QStringLiteral("manual4/") + name + QStringLiteral(".pdf");
}
// The program's own download lx4/<file>.exe and its manual manual4/<file>.pdf. The manuals are named in lower
// case; a program that shares another's manual names it (SetMakerAddresses(i, "lx4user")).
inline void SetMakerAddresses(frame::ProgramInfo& info, const QString& manual = QString()) {
  info.downloadAddress = MakerFileAddress(info.fileName + QStringLiteral(".exe"));
  info.manualAddress = MakerManualAddress(manual.isEmpty() ? info.fileName.toLower() : manual);
}
// The description of a tool: its code, file, caption, single-instance name, window states and version text,
// start event 1 and end event 999, the maker addresses. The program changes what it reads otherwise.
inline frame::ProgramInfo ToolProgramInfo(int code, const QString& fileName, const QString& caption,
                                          const QString& mutexName, const QStringList& windowStateNames,
                                          const char* buildText) {
  frame::ProgramInfo i;
  i.code = code;
  i.fileName = fileName;
  i.caption = caption;
  i.mutexName = mutexName;
  i.buildText = buildText;
  i.windowStateNames = windowStateNames;
  i.startEvent = 1;
  i.endEvent = 999;
  SetMakerAddresses(i);
  return i;
}
// A print workbook on the download page: WorkbookDownloadAddress("LX4fptien.xls").
inline QString WorkbookDownloadAddress(const QString& file) { return MakerWebBase() + QStringLiteral("download/") + file; }

}  // namespace lx::menus
