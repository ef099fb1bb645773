#pragma once
// The catalogue written out: a CSV file for people (mode 0) or the print data of the workbook LX4fpmoku
// (mode 1, C:\LX4FPTMP\lx4fpmokudata.$$$), in the simple form (one line per item) or the detailed form (two).
//
// Print data: "<form 1 simple|2 detailed>,<preview 1|0>,<catalogue kind>,<price basis text>,<today>", the school
// name, the column headings, the data lines; unquoted. File: "蔵書目録　<catalogue kind>", the column headings,
// the data lines; a field holding a comma, a quote or a line break is quoted. In both, "_" and "/" become
// blanks and "／" a full-width blank in every line but the school name. CP932, CR LF.
#include <QList>
#include <QString>
#include <QStringList>

#include "holdinglists/CatalogueExtraction.h"

namespace lx::holdinglists {

inline const QString kMokuPrintDataPath = QStringLiteral("C:\\LX4FPTMP\\lx4fpmokudata.$$$");
inline const QString kMokuWorkbook = QStringLiteral("LX4fpmoku");

struct CatalogueOutputHeading {
  QString catalogueKind;   // the catalogue-kind choice's text
  bool preview = false;
  int priceBasis = 0;
  QString today;           // yyyy/m/d
  QString schoolName;
};

// The lines of the output; `order` gives the hits in the order written (every hit, ListCatalogueHits'
// order followed by those it leaves out).
QStringList CatalogueOutputLines(int mode, bool simple, const CatalogueOutputHeading& heading,
                                 const QList<CatalogueHit>& hits, const QList<int>& order);
// Writes them to `suitePath` through a new file renamed over the old one (the print data's folder is made
// when missing). 0 written; -1 not written (an old file stays as it was).
int OutputCatalogueList(int mode, const QString& suitePath, bool simple, const CatalogueOutputHeading& heading,
                        const QList<CatalogueHit>& hits, const QList<int>& order);

}  // namespace lx::holdinglists
