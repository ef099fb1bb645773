#include "correction/CorrectionEditor.h"

#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"
#include "store/collection/TextUnits.h"
#include "store/registration/FormRecordText.h"
#include "store/registration/SubjectWords.h"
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
  if (value.startsWith(QLatin1Char('1'))) return 1;
  if (value.startsWith(QLatin1Char('2'))) return 2;
  return 0;
}

void ApplyState(CorrectionEditor& e, const QString& value) {
  const int s = StateOf(value);
  if (s == 0) return;
  e.entry.withdrawnState = static_cast<qint16>(s);
  e.form.CBzyoseki = s;
  e.stateShownRed = true;
}

// Setting 55: "726.6" to "E726.6", "779.8" to "C779.8" (not with setting 50).
void ConvertClass(const CorrectionSwitches& sw, QString& field) {
  if (sw.ignoreOthers) return;
  if (sw.eTo726 && field == QLatin1String("726.6")) field = QStringLiteral("E726.6");
  if (sw.cTo7798 && field == QLatin1String("779.8")) field = QStringLiteral("C779.8");
}

// A slot tag's value: a leading digit 1..slots picks the slot, which gets the rest; otherwise the value goes
// whole into the first empty slot among the first `open` slots, or is dropped.
void PutInSlot(QString* const* fields, int count, int open, const QString& value) {
  const QChar first = value.at(0);
  if (first >= QLatin1Char('1') && first.unicode() < u'1' + count) {
    *fields[first.unicode() - u'1'] = value.mid(1);
    return;
  }
  for (int i = 0; i < open; ++i)
    if (fields[i]->isEmpty()) {
      *fields[i] = value;
      return;
    }
}

void SetListText(ListField& list, const QString& text) {
  list.text = text;
  list.itemIndex = static_cast<int>(list.items.indexOf(text));
}

int MarkPosition(const QString& note, const QString& word) { return static_cast<int>(note.indexOf(word)) + 1; }

QString Blanked(QString s) {
  weblookup::BlankMarkCharacters(s);
  return s;
}

}  // namespace

void ParseBsyosiIntoEditor(CorrectionEditor& e) {
  RegistrationForm& f = e.form;
  const QString text = store::LeftUnits(f.Mbsyosi, kBasicParseUnits);
  QString* titles[2] = {&f.EbookN, &f.Ebook2N};
  QString* titleReadings[2] = {&f.EbookY, &f.Ebook2Y};
  QString* names[4] = {&f.EwriterN, &f.Ewriter2N, &f.Ewriter3N, &f.Ewriter4N};
  QString* readings[4] = {&f.EwriterY, &f.Ewriter2Y, &f.Ewriter3Y, &f.Ewriter4Y};
  auto joined = [](QString& field, const QString& v) { field = field.isEmpty() ? v : field + QStringLiteral("／") + v; };
  for (const RecordField& field : store::SplitRecordFields(text)) {
    const QString& v = field.value;
    if (v.isEmpty()) continue;
    switch (field.tag.unicode()) {
      case u'T': PutInSlot(titles, 2, 2, v); break;
      case u't': PutInSlot(titleReadings, 2, 2, v); break;
      case u'A': PutInSlot(names, 4, 3, v); break;
      case u'a': PutInSlot(readings, 4, 3, v); break;
      case u'S': f.EsrN = v; break;
      case u's': f.EsrY = v; break;
      case u'h': f.Ekanzi = v; break;
      case u'J': f.Egensyo = v; break;
      case u'K': joined(f.EkenmeiN, v); break;
      case u'k': joined(f.EkenmeiY, v); break;
      case u'H': f.Ehanb = v; break;
      case u'P': f.EpubN = v; break;
      case u'V': f.EpubYomi = v; break;
      case u'p': f.EpubY = v; break;
      case u'g': f.Epage = v; break;
      case u'z': f.Esize = v; break;
      case u'i': f.Eisbn = v; break;
      case u'j': f.Ljan = v; break;
      case u'm':
        f.Ekanren = v;
        e.values.classKeywords = store::ExtractBunruiKeywords(v);
        break;
      case u'n':
        f.Etokki = v;
        e.entry.forthcomingMark = MarkPosition(v, QStringLiteral("近刊図書"));
        e.entry.noBibliographyMark = MarkPosition(v, QStringLiteral("書誌なし図書"));
        e.entry.researchMark = MarkPosition(v, QStringLiteral("NDL再検索"));
        break;
      case u'b':
        if (f.Ebunrui.isEmpty()) f.Ebunrui = v;
        else f.Ebunrui2 = v;
        ConvertClass(e.switches, f.Ebunrui);
        ConvertClass(e.switches, f.Ebunrui2);
        break;
      case u'C': f.Eteika = v; break;
      case u'L': f.Ezenkoku = v; break;
      case u'Q': f.EsyosiID = v; break;
      case u'D': f.Mtyuuki = v; break;
      case u'N': f.Mnaiyou = v; break;
      case u'I': f.Msyuuroku = v; break;
      case u'W': f.Mtyosya = v; break;
      case u'x': f.Msankou = v; break;
      case u'U': ApplyState(e, v); break;
      default: break;
    }
  }
  // Authors typed as "name/reading" without a reading are split at the first "/"; then the mark
  // characters of every author field become blanks.
  for (int i = 0; i < 4; ++i) {
    QString& name = *names[i];
    QString& reading = *readings[i];
    const qsizetype slash = name.indexOf(QLatin1Char('/'));
    if (!name.isEmpty() && reading.isEmpty() && slash >= 0) {
      reading = Blanked(name.mid(slash + 1));
      name = Blanked(name.left(slash));
    }
  }
  for (QString* s : names)
    if (!s->isEmpty()) *s = Blanked(*s);
  for (QString* s : readings)
    if (!s->isEmpty()) *s = Blanked(*s);
}

void ParseLsyosiIntoEditor(CorrectionEditor& e) {
  RegistrationForm& f = e.form;
  const int state = e.entry.withdrawnState;
  if (state != 1 && state != 2) e.entry.withdrawnState = 0;
  f.CBzyoseki = e.entry.withdrawnState;
  const QString text = store::LeftUnits(f.Mlsyosi, kHoldingParseUnits);
  if (!text.contains(QStringLiteral(",$"))) return;
  const CorrectionSwitches& sw = e.switches;
  auto code = [&](ListField& list, CodeField which, const QString& v) {
    SetListText(list, v);
    const int n = store::LeadingInt(v);
    e.codes[which] = n;
    if (sw.selectByCode && !sw.ignoreOthers && n > 0) list.Select(n);
  };
  auto ifEmpty = [](QString& field, const QString& v) {
    if (field.isEmpty()) field = v;
  };
  for (const RecordField& field : store::SplitRecordFields(text)) {
    const QString& v = field.value;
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
  if (e.fixedValues) e.fixedValues(f);
  if (!sw.ignoreOthers) {
    if (sw.kindToBook && f.CBsiryou.text.isEmpty()) f.CBsiryou.Select(1);
    if (sw.acceptToPurchase && f.CBsyubetu.text.isEmpty()) f.CBsyubetu.Select(1);
  }
}

int LoadCorrectionMaterial(CorrectionEditor& e, int number, bool keepNumber, int* readerCode) {
  if (!keepNumber) {
    store::SwitchEntryPage(e.form, e.entry, 2);
    e.form.Eznum = QString::number(number);
  }
  store::ResetEntryState(e.entry, e.values);
  e.stateShownRed = false;
  e.codes.fill(0);
  e.taxRate = e.discountRate = 0;
  e.entry.materialNumber = number;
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
