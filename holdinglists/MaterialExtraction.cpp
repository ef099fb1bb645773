/*
 * Builds material lines in two ways: from a range of entry slots, or from materials already looked
 * up. Both fill a MaterialRowRequest from the run's conditions and let BuildMaterialRow decide
 * whether a line results. LoadEntryRange first collects all eligible places and then visits the
 * records, whereas AppendAddedMaterials works on texts that have been read before. Both append to
 * the caller's lines and return just the number they added.
 */
#include "holdinglists/MaterialExtraction.h"

#include "holdinglists/PlaceRecords.h"
#include "platform/CommaText.h"
#include "store/collection/EntrySlots.h"

namespace lx::holdinglists {

using platform::FieldInt;

ExtractCriteria CriteriaFromConditions(const QStringList& conditionLines) {
  ExtractCriteria c;
  for (const QString& line : conditionLines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() <= 2) continue;
    const int from = FieldInt(f[1]);
    // Computed for every line but used by the range cases alone; elsewhere the third field is a
    // name. "1,2011,2009" gives the range 2011 to 2011.
    const int to = qMax(from, FieldInt(f[2]));
    switch (FieldInt(f[0])) {
      case 0: c.classFrom = from; c.classTo = to; break;
      case 1: c.acceptYearFrom = from; c.acceptYearTo = to; break;
      case 9: c.publicationFrom = from; c.publicationTo = to; break;
      case 2: c.acceptKind = from; break;
      case 3: c.separateShelving = from; break;
      case 4: c.bookshop = from; break;
      case 5: c.subject = from; break;
      case 6: c.shelf = from; break;
      case 7: c.sizeCategory = from; break;
      case 8: c.loanCode = from; break;
      default: break;
    }
  }
  return c;
}

int LoadEntryRange(int mode, int first, int last, int rangeStart, int rangeEnd, const MaterialRun& run,
                          QStringList& lines, const std::function<void()>& blockDone) {
  // `places`, `marks`, `holdings` and `built` share one index, so an entry must be added to the
  // first two together.
  QList<RecordPlace> places;
  QList<int> marks;
  QList<store::ZentorySlot> entries;
  bool past = false;
  for (int k = qMax(first, 0); k <= last && k <= 999 && !past; ++k) {
    if (store::ReadZentoryFile(k, entries) == -1 || entries.isEmpty()) {
      // Blocks without entries are reported too, so that a caller counting calls stays in step
      // with the blocks.
      if (blockDone) blockDone();
      continue;
    }
    for (int s = 0; s < entries.size() && s < 1000; ++s) {
      // Block 1, slot 233 is number 1234, the reverse of the slot calculation in the lookups.
      const int n = k * 1000 + s + 1;
      if (mode == 1 && n < rangeStart) continue;
      // Numbers rise with slot and block, so nothing later can be in range. `past` also ends the
      // outer loop; this block is still reported, the remaining ones are not.
      if (mode == 1 && n > rangeEnd) { past = true; break; }
      const int state = entries[s].state;
      if (state < 1 || state > 3) continue;
      if (run.withdrawnRule == 1 && state != 1) continue;
      places.append({n, entries[s].placeFile, entries[s].placeRecord});
      marks.append(state == 2 ? 1 : state == 3 ? 2 : 0);
    }
    if (blockDone) blockDone();
  }
  QList<QString> holdings(places.size());
  // Lines are kept by index and appended after the visit, so they come out in number order
  // whatever order the record files are visited in.
  QList<QString> built(places.size());
  VisitPlaceRecords(
      places,
      [&](int i, QStringView text) {
        holdings[i] = text.toString();
        return true;
      },
      [&](int i, QStringView text) {
        // Needs the holding text stored by the callback above for the same index. If this callback
        // is not reached or a condition rejects the material, `built[i]` stays empty and is passed
        // over below.
        MaterialRowRequest r;
        r.mode = 0;
        r.materialNumber = places[i].number;
        r.kinds = run.kinds;
        r.budgetCode = run.budgetCode;
        r.budgetName = run.budgetName;
        r.budgetMatch = run.budgetMatch;
        r.stateMark = marks[i];
        r.takeUnknown = run.takeUnknown;
        r.criteria = run.criteria;
        QString line;
        if (BuildMaterialRow(r, holdings[i], text.toString(), line) == 0) built[i] = std::move(line);
        // The text is released once its line is built, since a run can span a million numbers.
        holdings[i].clear();
      });
  int added = 0;
  for (QString& line : built)
    if (!line.isEmpty()) {
      lines.append(std::move(line));
      ++added;
    }
  return added;
}

int AppendAddedMaterials(const QList<FoundMaterial>& found, const MaterialRun& run, QStringList& lines,
                         const QList<int>& states) {
  int added = 0;
  for (int i = 0; i < found.size(); ++i) {
    const FoundMaterial& m = found[i];
    // A missing holding record does not exclude the material; its line is then built with an empty
    // holding text.
    if (m.lookup != 1 || !m.basicRead) continue;
    MaterialRowRequest r;
    // The run's criteria, takeUnknown and withdrawn rule are not passed on, so the "other"
    // conditions of the panel do not filter materials the user added.
    r.mode = 1;
    r.materialNumber = m.number;
    r.kinds = run.kinds;
    r.budgetCode = run.budgetCode;
    r.budgetName = run.budgetName;
    r.budgetMatch = run.budgetMatch;
    // A `states` list shorter than `found` yields 0 for the rest, which means no mark.
    r.stateMark = StateMarkOf(states.isEmpty() ? m.place.state : states.value(i));
    QString line;
    if (BuildMaterialRow(r, m.holding, m.basic, line) != 0) continue;
    lines.append(line);
    ++added;
  }
  return added;
}

}  // namespace lx::holdinglists
