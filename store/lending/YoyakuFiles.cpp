/*
 * Makes one folder listing and sorts its .txt names by their first letter, without opening a file.
 */
#include "store/lending/YoyakuFiles.h"


#include "platform/FolderListings.h"
#include "store/lending/LendingPaths.h"

namespace lx::store::lending {

YoyakuFileCount ListYoyakuFiles(bool rootMoved) {
  YoyakuFileCount n;
  const QStringList names = platform::ListedFiles(Native(YoyakuFolder(rootMoved)));
  for (const QString& name : names) {
    if (!name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive) || name.size() < 5) continue;
    const QChar first = name[0].toUpper();
    if (first == QLatin1Char('Y')) {
      ++n.itemFiles;
      bool ok = false;
      // Y000123.txt has 11 characters, so mid(1, 6) takes 000123 and the set gets 123; a name
      // without a number there still counts in itemFiles.
      const int number = name.mid(1, name.size() - 5).toInt(&ok);
      if (ok) n.itemNumbers.insert(number);
    }
    else if (first == QLatin1Char('H')) ++n.groupFiles;
  }
  return n;
}

}  // namespace lx::store::lending
