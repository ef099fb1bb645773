#pragma once
// The public catalogue viewer's project unit: its description for the frame and what it reads once at
// start from its working folder (the published files and its own settings), kept for the whole run.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "Catalogue.h"
#include "Update.h"
#include "frame/ProgramInfo.h"
#include "holdinglists/PublishedFiles.h"
#include "platform/Http.h"

namespace lx::koukai {

inline const QString kKoukaiCaption = QStringLiteral("WEB図書検索ページ");
inline const QString kShortcutName = QStringLiteral("図書検索");
const frame::ProgramInfo& KoukaiProgramInfo();

struct CKoukai {
  QString workFolder;   // the current folder when the main window is created
  QString programFile;  // this program's file, which the shortcut starts (tests set their own)
  holdinglists::PublishedSettings published;
  int publishedRead = -1;  // ReadPublishedSettings
  ViewerSettings settings;
  QStringList catalogue;
  QList<QStringList> classLists = QList<QStringList>(kClassLists);
  int localDataDate = 0;
  QStringList notices;
  int localNoticeDate = 0;
  platform::HttpSession http;
  FetchTimes fetchTimes;
  // Opens an address in the web browser; starts this program again in its own place (tests put their own in
  // place).
  std::function<int(const QString&)> openAddress;
  std::function<int()> restart;

  // The files of the working folder, as the main window reads them while it is created.
  int LoadPublishedSettings();
  // The number of lines; -1 missing; -2 fewer than three lines (no lists, the date unchanged).
  int LoadWebIndex();
  // 0 read; -1 missing; -2 fewer than two lines.
  int LoadNotices();
  QString FilePath(const QString& name) const;
};

// The desktop entry "図書検索" that starts `programFile` in `workFolder`: 0 made, 1 one is there already (left
// alone), -3 it could not be written.
int MakeDesktopShortcut(const QString& programFile, const QString& workFolder);

}  // namespace lx::koukai
