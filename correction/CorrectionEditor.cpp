/*
 * Turns one material's stored basic and holding texts into the fields of the correction form.
 * LoadCorrectionMaterial drives the work: it resets the editor's state, looks up the record place,
 * then reads and parses the basic record and after it the holding record. That order matters,
 * because the holding parser fills several shared fields only where they are still empty, and it
 * starts from the item state the basic record may have set. Both parsers take their text from the
 * form's memos, so a memo must be filled before its parser runs.
 */
#include "correction/CorrectionEditor.h"

#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"
#include "store/collection/TextUnits.h"
#include "store/registration/FormRecordText.h"
#include "weblookup/WebText.h"

namespace lx::correction {

using store::ListField;
using store::RecordField;
using store::RegistrationForm;

const QString kNoEntryDataMessage = QStringLiteral("登録書誌エントリーデータが正しく取得できません！");

namespace {

// Work buffers of the parsers: 8192 units for the basic record, 2048 for the holding record, the last one
// kept for the terminating zero.
constexpr qsizetype kBasicParseUnits = 8191;
constexpr qsizetype kHoldingParseUnits = 2047;

// The state digit of a U value: 1 withdrawn, 2 missing, 0 for anything else (ignored).
int StateOf(const QString& value) {
  // Only the first character counts: "1" and "12" both give 1, while an empty value gives 0.
  if (value.startsWith(QLatin1Char('1'))) return 1;
  if (value.startsWith(QLatin1Char('2'))) return 2;
  return 0;
}

// An unknown value changes nothing, so a U field can replace an earlier state but cannot set it
// back to 0.
void ApplyState(CorrectionEditor& e, const QString& value) {
  const int s = StateOf(value);
  if (s == 0) return;
  e.entry.withdrawnState = static_cast<qint16>(s);
  e.form.CBzyoseki = s;
  e.stateShownRed = true;
}

// Setting 55: "726.6" to "E726.6", "779.8" to "C779.8" (not with setting 50).
void ConvertClass(const CorrectionSwitches& sw, QString& field) {
  // The comparison is exact: "726.61" stays as it is, and a value already converted no longer
  // matches, so converting twice does no harm.
  if (sw.ignoreOthers) return;
  if (sw.eTo726 && field == QLatin1String("726.6")) field = QStringLiteral("E726.6");
  if (sw.cTo7798 && field == QLatin1String("779.8")) field = QStringLiteral("C779.8");
}

// A text that is not among the items is still shown, with itemIndex -1, so a stored value missing
// from the list is not lost.
void SetListText(ListField& list, const QString& text) {
  list.text = text;
  list.itemIndex = static_cast<int>(list.items.indexOf(text));
}

}  // namespace

void ParseBsyosiIntoEditor(CorrectionEditor& e) {
  // The whole parse buffer, without the registration's check for a record mark; unnumbered authors fill
  // only the first three fields; setting 55 converts the classifications; the state field is read.
  store::BsyosiReading reading;
  reading.openAuthorFields = 3;
  reading.numberedEmptyClears = true;
  reading.convertClass = [&e](QString& c) { ConvertClass(e.switches, c); };
  reading.state = [&e](const QString& v) { ApplyState(e, v); };
  store::ReadBsyosiFields(store::LeftUnits(e.form.Mbsyosi, kBasicParseUnits), e.form, e.entry, e.values, reading);
}

void ParseLsyosiIntoEditor(CorrectionEditor& e) {
  RegistrationForm& f = e.form;
  // The state left by the basic record is the starting point; a U field further down may still
  // override it.
  const int state = e.entry.withdrawnState;
  if (state != 1 && state != 2) e.entry.withdrawnState = 0;
  f.CBzyoseki = e.entry.withdrawnState;
  const QString text = store::LeftUnits(f.Mlsyosi, kHoldingParseUnits);
  // Without a single field the fixed values and completions below are skipped as well.
  if (!text.contains(QStringLiteral(",$"))) return;
  const CorrectionSwitches& sw = e.switches;
  // The stored text is shown first. With setting 51 on and 50 off, a value starting with 3 then
  // selects by code 3; a code of 0 or less keeps the stored text.
  auto code = [&](ListField& list, CodeField which, const QString& v) {
    SetListText(list, v);
    const int n = store::LeadingInt(v);
    e.codes[which] = n;
    if (sw.selectByCode && !sw.ignoreOthers && n > 0) list.Select(n);
  };
  // For values both records carry, what the form already holds wins and the holding record only
  // fills gaps.
  auto ifEmpty = [](QString& field, const QString& v) {
    if (field.isEmpty()) field = v;
  };
  for (const RecordField& field : store::SplitRecordFields(text)) {
    const QString& v = field.value;
    // Case matters: Z is the subject list, z the size. Tags without a case are skipped, v among
    // them, since the number comes from Eznum.
    switch (field.tag.unicode()) {
      case u'B': code(f.CBbetu, kCodeShelving, v); break;
      case u'F': code(f.CBtana, kCodeShelf, v); break;
      case u'M': code(f.CBmise, kCodeBookshop, v); break;
      case u'Y': code(f.CBhimoku, kCodeBudget, v); break;
      case u'Z': code(f.CBkyouka, kCodeSubject, v); break;
      case u'q': code(f.CBsiryou, kCodeMaterialKind, v); break;
      case u'y': code(f.CBsyubetu, kCodeAcceptKind, v); break;
      case u'E':
        f.Eszei = v;
        e.taxRate = store::LeadingInt(v);
        break;
      case u'w':
        f.Ewari = v;
        e.discountRate = store::LeadingInt(v);
        break;
      case u'b':
        f.Ebunrui2 = v;
        ConvertClass(sw, f.Ebunrui2);
        break;
      case u'T': ifEmpty(f.EbookN, v); break;
      case u'p': ifEmpty(f.EpubY, v); break;
      case u'g': ifEmpty(f.Epage, v); break;
      case u'z': ifEmpty(f.Esize, v); break;
      case u'i': ifEmpty(f.Eisbn, v); break;
      case u'C': ifEmpty(f.Eteika, v); break;
      case u'L': ifEmpty(f.Ezenkoku, v); break;
      case u'Q': ifEmpty(f.EsyosiID, v); break;
      case u'U': ApplyState(e, v); break;
      case u'c': f.Ekprice = v; break;
      case u'd': f.Ezprice = v; break;
      case u'u': f.Eukey = v; break;
      case u'X': SetListText(f.CBwsiki, v); break;
      case u'e': SetListText(f.CBzsiki, v); break;
      case u'G': f.Egenbo = v; break;
      case u'f': f.Etosyo = v; break;
      case u'o': SetListText(f.CBkinka, v); break;
      case u'O': f.Etuika = v; break;
      case u'R': f.Ehukuref = v; break;
      case u'r': f.Ehukuhon = v; break;
      default: break;
    }
  }
  // Runs before the completions, so a material kind set here is no longer empty and switch 53
  // leaves it alone. Setting 50 does not hold the fixed values back.
  if (e.fixedValues) e.fixedValues(f);
  if (!sw.ignoreOthers) {
    if (sw.kindToBook && f.CBsiryou.text.isEmpty()) f.CBsiryou.Select(1);
    if (sw.acceptToPurchase && f.CBsyubetu.text.isEmpty()) f.CBsyubetu.Select(1);
  }
}

// An early return leaves the form partly filled and entryChanged as it was; only a complete load
// sets it.
int LoadCorrectionMaterial(CorrectionEditor& e, int number, bool keepNumber, int* readerCode) {
  if (!keepNumber) {
    store::SwitchEntryPage(e.form, e.entry, 2);
    // Set after the page switch, which empties the form.
    e.form.Eznum = QString::number(number);
  }
  store::ResetEntryState(e.entry, e.values);
  e.stateShownRed = false;
  e.codes.fill(0);
  e.taxRate = e.discountRate = 0;
  e.entry.materialNumber = number;
  // Clears the place of the previous material, so that a place below 0 after the slot is read
  // means this material has none.
  e.entry.SetPlace(-1, -1);
  e.entry.withdrawnState = 0;
  const int slot = store::ReadZentorySlot(e.entry, number);
  if (readerCode) *readerCode = slot;
  if (slot < 0) return kCorrectionEntryUnreadable;
  if (e.entry.place < 0) return kCorrectionNoRecords;
  QString units;
  int rc = store::ReadBsyosiRecord(e.entry.placeFile, e.entry.placeRecord, units);
  if (readerCode) *readerCode = rc;
  if (rc != 0) return kCorrectionBasicUnreadable;
  e.form.Mbsyosi = units;
  e.form.Lkihonsize = QString::number(units.size());
  // The second size counts two bytes per UTF-16 unit: 300 units show as 300 and 600.
  e.form.Lkihonsize2 = QString::number(2 * units.size());
  ParseBsyosiIntoEditor(e);
  units.clear();
  rc = store::ReadLsyosiRecord(e.entry.placeFile, e.entry.placeRecord, units);
  if (readerCode) *readerCode = rc;
  if (rc != 0) return kCorrectionHoldingUnreadable;
  e.form.Mlsyosi = units;
  e.form.Lkobetusize = QString::number(units.size());
  e.form.Lkobetusize2 = QString::number(2 * units.size());
  ParseLsyosiIntoEditor(e);
  e.entryChanged = true;
  return kCorrectionLoaded;
}

}  // namespace lx::correction
