/*
 * Looks an item up by material number into a DiscardItem and carries that item through a discard,
 * a destroy or a move to another number. ReadZentoryEntry supplies the place; the record reads and
 * parses fill the rest. Each of the three operations calls ClaimEntry before it touches a record,
 * so a stale look-up is refused while the records are still whole. MarkItemDiscarded undoes its
 * marks on failure, DestroyItem goes on and reports each mark, and MoveRecordsToNumber can go back
 * until both records are written. MarkItemDiscarded relies on its caller for the LendingGuard; the
 * other two hold their own.
 */
#include "HaikiEngine.h"

#include <QFile>

#include "HaikiFiles.h"
#include "LendingGuard.h"

#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/ControlRecord.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/RecordFile.h"
#include "store/collection/RecordText.h"
#include "store/collection/RecordUpdates.h"
#include "store/collection/SyosiRecords.h"
#include "store/registration/HukuhonGroups.h"

namespace lx::zhaiki {

namespace {

// Each comma, CR or LF becomes one space, so the value keeps its length and holds no separator or
// line break of its own.
QString CleanFieldValue(QString v) {
  for (QChar& c : v) {
    if (c == QLatin1Char(',') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
  }
  return v;
}

// A family value ("T1…", "A2…"): the index digit 1 or 2 is not part of it.
QString WithoutIndex(const QString& v) {
  // One digit at most is cut: "T11abc" has the value "11abc" and gives "1abc".
  return v.startsWith(QLatin1Char('1')) || v.startsWith(QLatin1Char('2')) ? v.mid(1) : v;
}

// The code of a mark from the store's record update.
int RecordMarkCode(int rc) {
  switch (rc) {
    case 0:
    case 1:  // no field: nothing to mark
      return 0;
    case -1:
      return 1;
    case -3:
    case -999:
      return 2;
    default:
      return 3;
  }
}

// Code 1 means the update callback returned false. It becomes 4, "changed since the look-up",
// which MoveRecordsToNumber turns into its own -6.
int EntryMarkCode(int rc) {
  switch (rc) {
    case 0:
      return 0;
    case 1:
      return 4;
    case -1:
      return 1;
    case -2:
    case -999:
      return 2;
    default:
      return 3;
  }
}

// Takes the entry slot for the discard: state 4, no place, the flag bytes 0, while it still points at the
// item's place and `held` (when given) says the caller's locks are still its own. `before` gets the slot as
// it was.
int ClaimEntry(frame::Session& session, const DiscardItem& item, store::ZentorySlot* before,
               const std::function<bool()>& held = {}) {
  if (!store::ValidMaterialNumber(item.materialNumber)) return 3;
  const int rc = store::UpdateZentorySlotIf(session, item.materialNumber, [&](store::ZentorySlot& s) {
    // Asked under the entry file's lock, just before the change. A refusal here gives the same
    // code 4 as a changed slot; MarkItemDiscarded tells the two apart by its `lost` flag.
    if (held && !held()) return false;
    if (s.state == store::kStateDestroyed || s.placeFile != item.placeFile || s.placeRecord != item.placeRecord) {
      return false;
    }
    // Filled only once the slot has passed both tests, so `before` is meaningful for PutEntryBack
    // only after a result of 0.
    if (before) *before = s;
    s = store::ZentorySlot{};
    s.state = store::kStateDestroyed;
    return true;
  });
  return EntryMarkCode(rc);
}

// The discard mark of one record, written while `held` (when given) says the caller's locks are its own.
int MarkRecord(frame::Session& session, store::RecordKind kind, const DiscardItem& item, QString* before,
               const std::function<bool()>& held = {}) {
  // The value must stay outside the cases RecordMarkCode names: 7 falls to its default and becomes
  // 3, while 1 would count as a successful mark.
  constexpr int kLeft = 7;  // not written: told as a record not written whole
  return RecordMarkCode(store::UpdateSyosiRecordUnits(session, kind, item.placeFile, item.placeRecord,
                                                      [&](QString& units) {
                                                        if (held && !held()) return kLeft;
                                                        // The copy is taken before MarkUnitsDiscarded edits
                                                        // the text in place; PutRecordBack later writes
                                                        // exactly this text.
                                                        if (before) *before = units;
                                                        return MarkUnitsDiscarded(units) ? 0 : 1;
                                                      }));
}

// The place slots are 4-byte little-endian numbers indexed by the place record: record 25 is read
// at byte 100. A slot that cannot be read gives 2 and is not written.
int MarkPlace(frame::Session& session, const DiscardItem& item, qint32* before) {
  const QString native = platform::MapPath(store::SentoryPath(item.placeFile));
  if (!store::FileExists(native)) return 1;
  QByteArray old;
  if (store::ReadRange(native, qint64(item.placeRecord) * 4, 4, old) != 0) return 2;
  if (before) *before = store::GetLe32(old.constData());
  const int rc = store::WriteSentorySlot(session, item.placeFile, item.placeRecord, -9);
  return rc == 0 ? 0 : (rc == -3 || rc == -4) ? 2 : 3;
}

// The entry slot as it was before ClaimEntry, while it still shows the claim.
void PutEntryBack(frame::Session& session, int n, const store::ZentorySlot& before) {
  store::UpdateZentorySlotIf(session, n, [&](store::ZentorySlot& slot) {
    // A claimed slot shows state 4 and a negative place file. A slot showing anything else has
    // been changed since the claim and is left alone.
    if (slot.state != store::kStateDestroyed || slot.placeFile >= 0) return false;
    slot = before;
    return true;
  });
}

// Replaces the whole text without looking at what is there now, so it relies on the caller still
// guarding the item.
void PutRecordBack(frame::Session& session, store::RecordKind kind, const DiscardItem& item, const QString& old) {
  store::UpdateSyosiRecordUnits(session, kind, item.placeFile, item.placeRecord, [&](QString& units) {
    units = old;
    return 0;
  });
}

}  // namespace

QString EntryStateText(int state) {
  switch (state) {
    case 1:
      return QStringLiteral("既登録");
    case 2:
      return QStringLiteral("除籍");
    case 3:
      return QStringLiteral("不明");
    case 4:
      return QStringLiteral("破廃");
    default:
      return QStringLiteral("未登録");
  }
}

int WholeNumber(const QString& text) { return platform::FieldInt(text); }

// The item's entry fields are reset first, so a failed read leaves no place from an earlier item.
// State and slot are filled before the place is tested: an already discarded number returns -3 but
// still carries state 4 for the caller to show.
int ReadZentoryEntry(int n, DiscardItem& item) {
  item.materialNumber = n;
  item.state = 0;
  item.placeFile = item.placeRecord = -1;
  item.slot = store::ZentorySlot{};
  if (!store::ValidMaterialNumber(n)) return -2;
  QByteArray b;
  const QString path = store::ZentoryPath(store::EntryFileOf(n));
  const int rc = store::ReadRange(platform::MapPath(path), qint64(store::EntrySlotOf(n)) * store::kZentorySlotSize,
                                  store::kZentorySlotSize, b);
  if (rc == -1) {
    // The missing entry file is made (every slot never registered); the number has no place yet.
    store::CreateZentoryFile(path);
    return -1;
  }
  if (rc != 0) return -2;
  item.slot = store::DecodeZentorySlot(b.constData());
  item.state = item.slot.state;
  if (item.slot.placeFile < 0) return -3;
  if (item.slot.placeRecord < 0) return -4;
  item.placeFile = item.slot.placeFile;
  item.placeRecord = item.slot.placeRecord;
  return 0;
}

void ParseBasicForDiscard(const QString& units, DiscardItem& item) {
  item.title.clear();
  item.author.clear();
  item.publisher.clear();
  item.basicClass.clear();
  item.isbn.clear();
  item.basicYear.clear();
  // For T and A the first field wins, even when its value is empty; for the other tags the last
  // one wins. Tags are case-sensitive: "P" is the publisher and "p" the year.
  bool titleSeen = false;
  bool authorSeen = false;
  for (const store::RecordField& f : store::SplitRecordFields(units)) {
    const QString v = CleanFieldValue(f.value);
    switch (f.tag.unicode()) {
      case 'T':
        if (!titleSeen) item.title = WithoutIndex(v);
        titleSeen = true;
        break;
      case 'A':
        if (!authorSeen) item.author = WithoutIndex(v);
        authorSeen = true;
        break;
      case 'P':
        item.publisher = v;
        break;
      case 'b':
        item.basicClass = v;
        break;
      case 'i':
        item.isbn = v;
        break;
      case 'p':
        item.basicYear = v;
        break;
      default:
        break;
    }
  }
}

int ParseHoldingForDiscard(const QString& units, DiscardItem& item) {
  item.himoku.clear();
  item.holdingClass.clear();
  item.acceptText.clear();
  item.accession.clear();
  item.price = item.publicationYear = item.acceptYear = item.group = item.copy = 0;
  item.acceptDigits.clear();
  // The holding fields are cleared before this test, so a text without fields returns -4 with
  // nothing left over from another item.
  if (!units.contains(QLatin1String(",$"))) return -4;
  for (const store::RecordField& f : store::SplitRecordFields(units)) {
    const QString v = CleanFieldValue(f.value);
    switch (f.tag.unicode()) {
      case 'Y':
        item.himoku = v;
        break;
      case 'b':
        item.holdingClass = v;
        break;
      case 'G':
        item.accession = v;
        break;
      case 'c':
        item.price = WholeNumber(v);
        break;
      case 'p':
        item.publicationYear = WholeNumber(v);
        break;
      case 'R':
        item.group = WholeNumber(v);
        break;
      case 'r':
        item.copy = WholeNumber(v);
        break;
      case 'u':
        item.acceptText = v;
        break;
      default:
        break;
    }
  }
  if (!item.acceptText.isEmpty()) {
    QString d = item.acceptText;
    d.replace(QLatin1Char('.'), QLatin1Char(',')).replace(QLatin1Char('/'), QLatin1Char(','));
    const QStringList pieces = platform::SplitCommaText(d);
    if (pieces.size() == 3) {
      // "2023.4.1" and "2023/4/1" both give 2023 × 10000 + 4 × 100 + 1 = 20230401. The pieces are
      // not checked as a calendar date.
      const int y = WholeNumber(pieces[0]), m = WholeNumber(pieces[1]), day = WholeNumber(pieces[2]);
      item.acceptDigits = QByteArray::number(qint64(y) * 10000 + m * 100 + day);
      item.acceptYear = SchoolYearOf(y, m);
    } else {
      // A date without three pieces is kept as text, cut to 10 bytes, and its first four bytes are
      // taken as the year: "20230401" gives 2023. No month is looked at here, so this is the year
      // as written and not one worked out by SchoolYearOf.
      item.acceptDigits = platform::ToCp932(d).left(10);
      item.acceptYear = WholeNumber(QString::fromLatin1(item.acceptDigits.left(4)));
    }
  }
  return 0;
}

int LookupDiscardItem(int n, DiscardItem& item) {
  item = DiscardItem{};
  const int rc = ReadZentoryEntry(n, item);
  if (rc != 0) return rc;
  // A basic record that cannot be read does not stop the look-up: basicRead stays false, the basic
  // fields stay empty, and classNumber() falls back to the holding record's class.
  if (store::ReadBsyosiRecord(item.placeFile, item.placeRecord, item.basicUnits) == 0) {
    item.basicRead = true;
    ParseBasicForDiscard(item.basicUnits, item);
  }
  const int h = store::ReadLsyosiRecord(item.placeFile, item.placeRecord, item.holdingUnits);
  // These codes overlap with those of ReadZentoryEntry. item.place() tells them apart: it is -1
  // when the entry failed and 0 or more when the holding record did.
  if (h == -1) return -1;
  if (h != 0) return -3;
  item.holdingRead = true;
  return ParseHoldingForDiscard(item.holdingUnits, item);
}

int ReadItemTexts(int n, DiscardItem& item) {
  item = DiscardItem{};
  const int rc = ReadZentoryEntry(n, item);
  if (rc != 0) return rc;
  // The flag is stricter here than in LookupDiscardItem: a record that was read but holds no field
  // counts as not read. The result stays 0 even when both flags are false, so callers must look at
  // the flags.
  item.basicRead = store::ReadBsyosiRecord(item.placeFile, item.placeRecord, item.basicUnits) == 0 &&
                   item.basicUnits.contains(QLatin1String(",$"));
  item.holdingRead = store::ReadLsyosiRecord(item.placeFile, item.placeRecord, item.holdingUnits) == 0 &&
                     item.holdingUnits.contains(QLatin1String(",$"));
  return 0;
}

// Only the first character counts, and case matters: "913.6" gives 9, "E" gives 7, "e" gives 10.
// "K" and a class starting with "9" share code 9.
int ClassCodeOf(const QString& classNumber, bool cAsPictureBook) {
  if (classNumber.isEmpty()) return 10;
  const QChar c = classNumber.at(0);
  if (c == QLatin1Char('E') || (cAsPictureBook && c == QLatin1Char('C'))) return 7;
  if (c == QLatin1Char('K')) return 9;
  if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return c.unicode() - '0';
  return 10;
}

bool MarkUnitsDiscarded(QString& units) {
  const qsizetype u = units.indexOf(QLatin1String(",$U"));
  if (u >= 0) {
    // The digit is overwritten in place: ",$U1,$T1abc" becomes ",$U9,$T1abc". When the text ends
    // right after ",$U", the 9 is appended.
    if (u + 3 < units.size()) units[u + 3] = QLatin1Char('9');
    else units.append(QLatin1Char('9'));
    return true;
  }
  const qsizetype first = units.indexOf(QLatin1String(",$"));
  if (first < 0) return false;
  // Inserting at the first field, not at position 0, keeps whatever stands in front of the fields
  // where it is.
  units.insert(first, QStringLiteral(",$U9"));
  return true;
}

int MarkItemDiscarded(frame::Session& session, const DiscardItem& item, const std::function<bool()>& stillHeld) {
  bool lost = false;
  // Without a `stillHeld` callback this is true every time. `lost` keeps the last answer; that is
  // enough because a refusal makes its mark fail and no later mark asks again.
  const std::function<bool()> held = [&] { return !(lost = stillHeld && !stillHeld()); };
  store::ZentorySlot slotBefore;
  const int e = ClaimEntry(session, item, &slotBefore, held);
  if (e != 0) return lost ? kMarksLockLost : e;
  QString basicBefore, holdingBefore;
  qint32 placeBefore = 0;
  const int b = MarkRecord(session, store::RecordKind::Basic, item, &basicBefore, held);
  const int l = b == 0 ? MarkRecord(session, store::RecordKind::Holding, item, &holdingBefore, held) : 0;
  // MarkPlace takes no callback, so the locks are confirmed just before it. The 2 only makes this
  // step count as failed; the result is then kMarksLockLost.
  const int s = b == 0 && l == 0 ? (held() ? MarkPlace(session, item, &placeBefore) : 2) : 0;
  if (b == 0 && l == 0 && s == 0) return 0;
  // Put back what was marked, so that the item stays whole in the collection.
  if (b == 0 && l != 0) PutRecordBack(session, store::RecordKind::Basic, item, basicBefore);
  if (b == 0 && l == 0 && s != 0) {
    PutRecordBack(session, store::RecordKind::Basic, item, basicBefore);
    PutRecordBack(session, store::RecordKind::Holding, item, holdingBefore);
  }
  // The entry goes back last: until then the number has no place, so a look-up cannot reach the
  // records while their old texts are being restored.
  PutEntryBack(session, item.materialNumber, slotBefore);
  // A failed mark stops the later ones, so one digit at most is set: 300 means the holding record
  // was not written whole, 20 that the place slot could not be opened. Entry failures have already
  // returned above as 1 to 4.
  return lost ? kMarksLockLost : b * 1000 + l * 100 + s * 10;
}

int DestroyItem(frame::Session& session, bool rootMoved, const DiscardItem& item, int* marks) {
  if (marks) *marks = 0;
  LendingGuard guard(session, rootMoved, item.placeFile, item.placeRecord);
  if (const int lent = guard.Check()) return lent;
  const int e = ClaimEntry(session, item, nullptr);
  if (e != 0) return e;
  // Once the entry is claimed there is no way back here: all three marks are tried even if one
  // fails. The result is still 0, so a caller must read `marks` to learn of a failure. Its scale
  // is ten times smaller than in MarkItemDiscarded: 230 means basic 2, holding 3, place 0.
  const int b = MarkRecord(session, store::RecordKind::Basic, item, nullptr);
  const int l = MarkRecord(session, store::RecordKind::Holding, item, nullptr);
  const int s = MarkPlace(session, item, nullptr);
  if (marks) *marks = b * 100 + l * 10 + s;
  return 0;
}

int SetZentoryState(frame::Session& session, int n, int expected, int state) {
  if (!store::ValidMaterialNumber(n)) return -2;
  const int rc = store::UpdateZentorySlotIf(session, n, [&](store::ZentorySlot& s) {
    // Compared under the lock, so a state changed since it was shown is not overwritten; that
    // refusal comes back as 1 and is returned as -3. The place and the flag bytes stay as they
    // are.
    if (s.state != expected) return false;
    s.state = static_cast<quint8>(state);
    return true;
  });
  switch (rc) {
    case 0:
      return 0;
    case 1:
      return -3;
    case -1:
      return -1;
    case -999:
      return -999;
    default:
      return -2;
  }
}

namespace {
// The body with its first "v" value replaced by m, when the field ends within the ten units after ",$v";
// a longer value is kept with "&" in front. Empty when the body has no ",$v" field.
QString WithNumber(const QString& units, int m) {
  QString body = store::RecordBody(units);
  const qsizetype v = body.indexOf(QLatin1String(",$v"));
  if (v < 0) return {};
  // The whole ",$" must fit in the ten units, so values of up to eight characters are replaced:
  // with m = 77, ",$v12345,$T1abc" becomes ",$v77,$T1abc".
  const qsizetype end = body.mid(v + 3, 10).indexOf(QLatin1String(",$"));
  if (end >= 0) body.replace(v + 3, end, QString::number(m));
  else body.insert(v + 3, QLatin1Char('&'));
  return body;
}
}  // namespace

int MoveRecordsToNumber(frame::Session& session, bool rootMoved, const DiscardItem& item, int m) {
  if (!store::ValidMaterialNumber(m) || item.place() < 0) return -4;
  // Both new texts are built before anything is written, so a record without ",$v" ends the move
  // with -1 and nothing to undo.
  const QString basic = WithNumber(item.basicUnits, m);
  if (basic.isEmpty()) return -1;
  const QString holding = item.holdingRead ? WithNumber(item.holdingUnits, m) : QString();
  if (item.holdingRead && holding.isEmpty()) return -1;
  const QString entryPath = store::ZentoryPath(store::EntryFileOf(m));
  if (store::CreateZentoryFile(entryPath) != 0) return -4;
  // The item's own number leaves the collection first, while it is neither lent nor reserved.
  LendingGuard guard(session, rootMoved, item.placeFile, item.placeRecord);
  if (const int lent = guard.Check()) return lent;
  store::ZentorySlot oldSlot;
  const int claimed = ClaimEntry(session, item, &oldSlot);
  if (claimed == 4) return -6;
  if (claimed != 0) return -4;
  // Reserve m with the item's place, checking under the lock that it is still free.
  store::ZentorySlot before;
  const int reserved = store::UpdateZentorySlotIf(session, m, [&](store::ZentorySlot& s) {
    // A slot with a place is taken, and the refusal becomes -3. `before` keeps the free slot as it
    // was, for giveBack.
    if (s.place() >= 0) return false;
    before = s;
    s = store::ZentorySlot{};
    s.placeFile = static_cast<qint16>(item.placeFile);
    s.placeRecord = static_cast<qint16>(item.placeRecord);
    s.state = store::kStateRegistered;
    return true;
  });
  if (reserved != 0) PutEntryBack(session, item.materialNumber, oldSlot);
  if (reserved == 1) return -3;
  if (reserved != 0) return -4;
  const auto giveBack = [&] {
    store::UpdateZentorySlotIf(session, m, [&](store::ZentorySlot& s) {
      // The reservation is undone only while m's slot still points at the item's place; then the
      // item's own entry is put back.
      if (s.placeFile != item.placeFile || s.placeRecord != item.placeRecord) return false;
      s = before;
      return true;
    });
    PutEntryBack(session, item.materialNumber, oldSlot);
  };
  if (store::WriteBsyosiRecord(session, item.placeFile, item.placeRecord, basic) != 0) {
    giveBack();
    return -2;
  }
  if (item.holdingRead && store::WriteLsyosiRecord(session, item.placeFile, item.placeRecord, holding) != 0) {
    // The basic record already carries m, so its old text is written again before the slots go
    // back. It goes through RecordBody, as the new text did.
    store::WriteBsyosiRecord(session, item.placeFile, item.placeRecord, store::RecordBody(item.basicUnits));
    giveBack();
    return -2;
  }
  // From here on nothing is undone: -5 leaves m registered at the place, the records carrying m
  // and the old number in state 4.
  if (store::WriteSentorySlot(session, item.placeFile, item.placeRecord, m) != 0) return -5;
  store::EbaseRecord out;
  const int eb = store::UpdateEbase(
      session,
      [&](store::EbaseRecord& e) {
        bool changed = false;
        // The last numbers are only raised: with 1100 recorded, m = 1200 sets 1200 and m = 900
        // changes nothing.
        if (m > e.lastMaterialNumber) {
          e.lastMaterialNumber = m;
          changed = true;
        }
        if (item.placeFile > e.lastPlaceFile) {
          e.lastPlaceFile = static_cast<qint16>(item.placeFile);
          changed = true;
        }
        return changed;
      },
      out);
  return eb < 0 ? -5 : 0;
}

int RemoveFromHukuGroup(frame::Session& session, const DiscardItem& item) {
  // An item in no group and a group without its base file both give -1, which
  // DiscardResult::groupFailed does not count as a failure.
  if (item.group <= 0) return -1;
  if (!QFile::exists(platform::MapPath(store::HukubasePath(item.group)))) return -1;
  return store::RemoveFromHukuhonGroup(session, QString::number(item.group), QString::number(item.copy),
                                       item.materialNumber);
}

}  // namespace lx::zhaiki
