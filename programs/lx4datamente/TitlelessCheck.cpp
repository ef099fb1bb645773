/*
 * Looks for registered records that have a number but no title. RunTitlelessCheck takes the basic
 * files one by one, reads the place and holding files of the same number beside each, and cuts the
 * record texts into pieces with Examine. The basic record decides first: without a number nothing
 * is reported, without a title it goes to the basic list, and only a complete one leads on to its
 * holding record.
 */
#include "TitlelessCheck.h"

#include "platform/Paths.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/RecordFile.h"
#include "store/collection/SyosiRecords.h"

namespace lx::datamente {
namespace {

struct Pieces {
  bool any = false;  // a T or v piece
  bool title = false;
  QString number;    // empty: none
};

Pieces Examine(QStringView text) {
  Pieces p;
  int start = 0;
  const int n = static_cast<int>(text.size());
  // Runs one step past the end, so the last piece is closed even without a comma behind it.
  // ",$v1234,$Tabc" gives an empty piece, "$v1234" and "$Tabc": number "1234" and a title.
  for (int i = 0; i <= n; ++i) {
    const bool end = i == n || text[i] == u',' || (text[i].unicode() < 0x20 && text[i] != u' ');
    if (!end) continue;
    const QStringView piece = text.mid(start, i - start);
    start = i + 1;
    // A bare "$T" or "$v" has no content and counts as missing.
    if (piece.size() <= 2) continue;
    if (piece[1] == u'T') {
      p.title = true;
      p.any = true;
    } else if (piece[1] == u'v') {
      p.number = piece.mid(2).toString();
      p.any = true;
    }
  }
  return p;
}

}  // namespace

TitlelessFindings RunTitlelessCheck(const CheckProgress& progress) {
  TitlelessFindings out;
  const QList<int> files =
      store::PresentFileNumbers(platform::MapPath(store::BsyosiFolder()), QStringLiteral("BSYOSI"));
  const int total = static_cast<int>(files.size()) * store::kSlotsPerFile;
  QByteArray basic, holding;
  QString copy;
  int done = 0;
  for (int f : files) {
    QList<qint32> places;
    const int placeRead = store::ReadSentoryFile(f, places);
    const bool placesOk = placeRead == 0 || placeRead == -2;
    int status = 0;
    const int holdingCount = store::ReadSyosiFileBytes(store::RecordKind::Holding, f, holding, &status);
    // Worked out before the next read, which uses the same status variable again.
    const int holdings = status == 0 || status == -2 ? holdingCount : 0;
    const int count = store::ReadSyosiFileBytes(store::RecordKind::Basic, f, basic, &status);
    const int basics = status == 0 || status == -2 ? count : 0;
    for (int r = 0; r < basics; ++r) {
      QString text = store::RecordUnitsAt(store::RecordKind::Basic, basic, r, copy).toString();
      if (text.isEmpty()) continue;  // blank
      text.replace(u' ', u'_');
      const Pieces b = Examine(text);
      if (b.number.isEmpty()) continue;
      const QString entry = !placesOk ? QStringLiteral("-3")
                            : r < places.size() ? QString::number(places[r])
                                                : QStringLiteral("-2");
      const QString where = QLatin1Char(',') + QString::number(f) + QLatin1Char(',') + QString::number(r) +
                            QLatin1Char(',') + entry;
      if (!b.title) {
        // The holding record is not examined here, so a place gives at most one finding.
        out.basic.append(b.number + where);
        continue;
      }
      // A holding file that is missing or shorter than the basic one gives no finding for the
      // records it lacks.
      if (r >= holdings) continue;
      QString h = store::RecordUnitsAt(store::RecordKind::Holding, holding, r, copy).toString();
      if (h.isEmpty()) continue;
      h.replace(u' ', u'_');
      const Pieces l = Examine(h);
      if (l.any && !l.number.isEmpty() && !l.title) out.holding.append(l.number + where);
    }
    done += store::kSlotsPerFile;
    if (progress) progress(done, total);
  }
  return out;
}

}  // namespace lx::datamente
