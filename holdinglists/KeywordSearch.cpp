/*
 * Matches a keyword as a substring against the words of one index file, then resolves the
 * collected numbers to materials and formats them. The numbers go to LookupMaterials as one batch,
 * which lets it share file reads between them. Lines are appended to the caller's list, which is
 * not cleared at any point.
 */
#include "holdinglists/KeywordSearch.h"

#include <QFileInfo>

#include <algorithm>

#include "holdinglists/ListText.h"
#include "holdinglists/SintyakuList.h"
#include "store/collection/IndexWordFile.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::holdinglists {

// Classification and title share one field, so both lose their commas: "913,6" becomes "913;6",
// and the line keeps four fields.
QString FoundListLine(const FoundMaterial& m) {
  return QString::number(m.number) + u',' + EscapeCommas(m.fields.classification, 1) + u'/' +
         EscapeCommas(m.fields.title, 0) + u',' +
         QString::number(m.place.placeFile) + u',' + QString::number(m.place.placeRecord);
}

int SearchIndexByKeyword(const QString& keyword, SearchTarget target, QStringList& list) {
  QString key = keyword;
  key.remove(u'-');
  index::IndexFileKey fileKey;
  if (!index::IndexFileKeyOf(key, &fileKey)) return kKeywordTooShort;
  const QString path = index::IndexWordFilePath(fileKey);
  if (!QFileInfo(platform::MapPath(path)).isFile()) return -1;
  QStringList lines;
  if (platform::LoadTextLines(path, lines) != 0) return -1;
  QStringList hits;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() == 3 && f[1].contains(key)) hits.append(f[0]);
  }
  // The numbers are still text, so "10" sorts before "9", and the added lines follow that order.
  // std::unique needs the sort, since it drops adjacent repeats only.
  std::sort(hits.begin(), hits.end());
  hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
  QList<int> numbers;
  for (const QString& h : hits) {
    const int n = platform::FieldInt(h);
    if (n >= 0) numbers.append(n);
  }
  for (const FoundMaterial& m : LookupMaterials(numbers)) {
    if (m.lookup != 1 || !m.basicRead) continue;
    list.append(target == SearchTarget::FoundList ? FoundListLine(m) : MakeNbookAddLine(m));
  }
  return int(list.size());
}

}  // namespace lx::holdinglists
