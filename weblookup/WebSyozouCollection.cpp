#include "weblookup/WebSyozouCollection.h"

#include <QHash>
#include <QList>
#include <QMap>

#include "platform/Paths.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/RecordFile.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"
#include "store/collection/TextUnits.h"
#include "weblookup/WebSyozouPending.h"

namespace lx::weblookup {
namespace {

constexpr int kLastNumber = 999999;

// The first values of tags L, Q and v, and whether each occurs.
struct IdFields {
  bool hasL = false, hasQ = false, hasV = false;
  QString L, Q, v;
};

IdFields FieldsOf(const QString& text) {
  IdFields f;
  for (const store::RecordField& field : store::SplitRecordFields(text)) {
    const char16_t t = field.tag.unicode();
    if (t == 'L' && !f.hasL) f.hasL = true, f.L = field.value;
    else if (t == 'Q' && !f.hasQ) f.hasQ = true, f.Q = field.value;
    else if (t == 'v' && !f.hasV) f.hasV = true, f.v = field.value;
  }
  return f;
}

int IdentifierOf(const IdFields& f, QString& titleId) {
  titleId.clear();
  if (f.hasL) {
    if (f.L.size() != 8 || !IsWebSyozouTitleId(f.L)) return -1;
    titleId = f.L;
    return 1;
  }
  if (f.hasQ && IsWebSyozouTitleId(f.Q)) {
    titleId = f.Q;
    return 2;
  }
  if (f.hasQ && f.Q.size() > kWebSyozouTitleIdLimit && IsWebSyozouTitleId(f.Q.right(kWebSyozouTitleIdLimit)))
    return kTitleIdTooLong;
  return -1;
}

struct Candidate {
  int number;
  store::ZentorySlot slot;
};

// The entries of start..end that hold a place (and, with `unsentOnly`, are not marked as sent), in ascending
// order, each slot file read whole once.
QList<Candidate> Candidates(int start, int end, bool unsentOnly) {
  QList<Candidate> out;
  start = qMax(start, 1);
  end = qMin(end, kLastNumber);
  if (end < start) return out;
  const QList<int> present = store::PresentFileNumbers(platform::MapPath(store::ZentoryFolder()), QStringLiteral("Zentory"));
  for (const int k : present) {
    if (k < store::EntryFileOf(start) || k > store::EntryFileOf(end)) continue;
    QList<store::ZentorySlot> entries;
    const int rc = store::ReadZentoryFile(k, entries);
    if (rc != 0 && rc != -2) continue;
    for (int j = 0; j < entries.size(); ++j) {
      const int n = k * 1000 + j + 1;
      if (n < start) continue;
      if (n > end) break;
      const store::ZentorySlot& s = entries[j];
      if (s.placeFile < 0 || s.placeRecord < 0) continue;
      if (unsentOnly && s.webRegistered > 0) continue;
      out.append({n, s});
    }
  }
  return out;
}

// The record units of the candidates' places, each place file opened once: index in `list` -> units.
QHash<int, QString> RecordsOf(store::RecordKind kind, const QList<Candidate>& list) {
  QMap<int, QList<int>> byFile;
  for (const Candidate& c : list) byFile[c.slot.placeFile].append(c.slot.placeRecord);
  QHash<int, QHash<int, QString>> read;
  for (auto it = byFile.cbegin(); it != byFile.cend(); ++it)
    store::ReadSyosiRecords(kind, it.key(), it.value(), read[it.key()]);
  QHash<int, QString> out;
  for (int i = 0; i < list.size(); ++i) {
    const auto file = read.constFind(list[i].slot.placeFile);
    if (file == read.cend()) continue;
    const auto rec = file->constFind(list[i].slot.placeRecord);
    if (rec != file->cend()) out.insert(i, rec.value());
  }
  return out;
}

}  // namespace

int ParseBsyosiIdentifier(const QString& text, QString& titleId) { return IdentifierOf(FieldsOf(text), titleId); }

int ParseLsyosiIdentifier(int materialNumber, const QString& text, QString& titleId) {
  const IdFields f = FieldsOf(text);
  titleId.clear();
  if (f.hasV && store::LeadingInt(f.v) != materialNumber) return -8;
  return IdentifierOf(f, titleId);
}

QStringList HoldingsByRange(int start, int end, const QString& level, QList<int>* tooLong) {
  const QList<Candidate> list = Candidates(start, end, false);
  const QHash<int, QString> records = RecordsOf(store::RecordKind::Basic, list);
  QStringList lines;
  for (int i = 0; i < list.size(); ++i) {
    const auto rec = records.constFind(i);
    QString id;
    if (rec == records.cend()) continue;
    const int found = ParseBsyosiIdentifier(rec.value(), id);
    if (found == kTitleIdTooLong && tooLong) tooLong->append(list[i].number);
    if (found < 0) continue;
    const QString line = WebSyozouLine(id, list[i].number, level);
    if (!line.isEmpty()) lines << line;
  }
  return lines;
}

QStringList ReExtractHoldings(bool unsentOnly, int start, int end, const QString& defaultLevel, QList<int>* tooLong) {
  if (start <= 0) {
    start = 1;
    if (end <= 0) end = kLastNumber;
  }
  const QList<Candidate> list = Candidates(start, end, unsentOnly);
  const QHash<int, QString> records = RecordsOf(store::RecordKind::Holding, list);
  QStringList lines;
  for (int i = 0; i < list.size(); ++i) {
    const auto rec = records.constFind(i);
    QString id;
    if (rec == records.cend()) continue;
    const int found = ParseLsyosiIdentifier(list[i].number, rec.value(), id);
    if (found == kTitleIdTooLong && tooLong) tooLong->append(list[i].number);
    if (found < 0) continue;
    const int own = list[i].slot.webLevel;
    const QString line = WebSyozouLine(id, list[i].number, own > 0 ? QString::number(own) : defaultLevel);
    if (!line.isEmpty()) lines << line;
  }
  return lines;
}

int MarkSlotWebRegistered(frame::Session& session, const QString& line) {
  const QStringList f = line.split(QLatin1Char(','));
  if (f.size() != 4) return -1;
  const int n = store::LeadingInt(f[2]);
  const int level = store::LeadingInt(f[3]);
  const int rc = store::UpdateZentorySlot(session, n, [level](store::ZentorySlot& slot) {
    slot.webLevel = quint8(level & 0xFF);
    slot.webRegistered = 1;
  });
  if (rc == 0) return 0;
  return rc == -4 ? -3 : -2;
}

}  // namespace lx::weblookup
