#pragma once
// The ten orders of the catalogue: registration number, acceptance date, publication year, classification
// and ledger number, each ascending or descending. A hit whose key field is empty is left out of an order;
// equal keys keep the extraction order.
#include <QList>

#include "holdinglists/CatalogueExtraction.h"

namespace lx::holdinglists {

// Key fields of a hit (CatalogueExtraction.h).
inline constexpr int kKeyNumber = 0, kKeyAcceptDate = 14, kKeyPublicationYear = 6, kKeyClassification = 7,
                     kKeyLedger = 18;

// The key value of a field text for an order (before the descending flip).
qint64 CatalogueKeyValue(int keyField, const QString& fieldText);
// The acceptance date brought to yyyy/mm/dd for its key (yyyymmdd stays; other forms "00000000").
QString AcceptDateKeyText(const QString& text);

// The positions of the hits in the order, those with an empty key left out.
QList<int> ListCatalogueHits(const QList<CatalogueHit>& hits, int keyField, bool descending);
// The order for output files: the listed positions, then the left-out ones in position order.
QList<int> CatalogueOutputOrder(const QList<int>& listed, int hitCount);

}  // namespace lx::holdinglists
