/*
 * Builds the catalogue as text lines and saves them, either as a quoted CSV file or as unquoted
 * print data. OutputCatalogueList maps the path, has CatalogueOutputLines put together title
 * lines, headings and data, and saves the result. The data lines pick hit fields through fixed
 * index tables, in the order of positions the caller passes.
 */
#include "holdinglists/CatalogueOutput.h"

#include <QFileInfo>

#include "holdinglists/ListText.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::holdinglists {

namespace {

// Hit fields (CatalogueExtraction.h) of each data line; the grid column n is hit field n - 1.
constexpr int kSimple[] = {0, 18, 1, 4, 5, 6, 7, 8, 10, 12, 13, 14, 15};
// The two detailed tables together name each of the twenty hit fields once, split over an item's
// two lines.
constexpr int kDetailed1[] = {0, 1, 3, 4, 7, 9, 11, 17, 13, 15};
constexpr int kDetailed2[] = {18, 2, 6, 5, 8, 10, 12, 16, 14, 19};

// The cases must agree with those of SetCataloguePrice, since this text describes the price that
// function put in the hits.
QString PriceBasisText(int basis) {
  switch (basis) {
    case 1: return QStringLiteral("税抜き価格");
    case 2: return QStringLiteral("税込価格");
    case 3: return QString();
    default: return QStringLiteral("価格は定価");
  }
}

template <size_t N>
QString DataLine(const CatalogueHit& hit, const int (&fields)[N], bool quoted) {
  QStringList cells;
  for (int f : fields) {
    // A field the hit lacks becomes an empty cell, so the later columns keep their places.
    const QString cell = NormalizeSlashes(f < hit.size() ? hit[f] : QString());
    cells.append(quoted ? platform::CsvField(cell) : cell);
  }
  return cells.join(u',');
}

}  // namespace

QStringList CatalogueOutputLines(int mode, bool simple, const CatalogueOutputHeading& h,
                                 const QList<CatalogueHit>& hits, const QList<int>& order) {
  const bool file = mode == 0;
  QStringList lines;
  if (file) {
    lines << platform::CsvField(NormalizeSlashes(QStringLiteral("蔵書目録　") + h.catalogueKind));
  } else {
    lines << NormalizeSlashes(QStringList{simple ? QStringLiteral("1") : QStringLiteral("2"),
                                          h.preview ? QStringLiteral("1") : QStringLiteral("0"), h.catalogueKind,
                                          PriceBasisText(h.priceBasis), h.today}
                                  .join(u','))
          << h.schoolName;
  }
  if (simple) {
    lines << QStringLiteral("番号,登録番号,原簿番号,タイトル,著者,出版者,出版年,分類番号,図書記号,サイズ,価格,費目,受入年月日,受入書店");
  } else {
    lines << QStringLiteral("番号,登録番号,タイトル,巻次,著者,分類番号,ページ,定価,資料種別,費目,受入書店")
          << QStringLiteral(",原簿番号,シリーズ,出版年,出版者,図書記号,サイズ,価格,受入種別,受入年月日,ISBN");
  }
  for (int j : order) {
    // Positions outside the hits are skipped, since CatalogueOutputOrder passes on the listed
    // positions unchecked.
    if (j < 0 || j >= hits.size()) continue;
    const CatalogueHit& hit = hits[j];
    if (simple) {
      lines << DataLine(hit, kSimple, file);
    } else {
      lines << DataLine(hit, kDetailed1, file) << DataLine(hit, kDetailed2, file);
    }
  }
  return lines;
}

int OutputCatalogueList(int mode, const QString& suitePath, bool simple, const CatalogueOutputHeading& heading,
                        const QList<CatalogueHit>& hits, const QList<int>& order) {
  const QString native = platform::MapPath(suitePath);
  if (mode == 1) platform::MakeFolders(QFileInfo(native).absolutePath());
  const QStringList lines = CatalogueOutputLines(mode, simple, heading, hits, order);
  if (platform::SaveTextLines(native, lines) != 0) return -1;
  // Success is reported only if the file is found at its path after the save.
  return QFileInfo::exists(native) ? 0 : -1;
}

}  // namespace lx::holdinglists
