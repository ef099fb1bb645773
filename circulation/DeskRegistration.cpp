/*
 * Registers a scanned but unregistered book at a counter desk, from reserving a record place to
 * writing the texts and lists. OpenDeskRegistration reserves the place and opens the panel; an
 * entered code or the choice to stop searching then leads through the two text builders to
 * WriteRegistration. The steps share program.registration, which holds the reserved place and
 * number until the store accepts or refuses them, or the panel is cancelled. A note on the local
 * drive shadows the reservation, so that a place held by a killed counter can be given back at a
 * later start.
 */
#include "circulation/DeskRegistration.h"

#include <cmath>

#include "circulation/CounterSettings.h"
#include "circulation/ItemLookup.h"
#include "frame/HaitaLock.h"
#include "frame/OpLog.h"
#include "platform/CodePage.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/PlaceSlots.h"
#include "store/registration/PlaceInHand.h"
#include "store/registration/RegistrationLists.h"
#include "store/registration/TextRegistration.h"
#include "weblookup/WebLookup.h"
#include "weblookup/WebText.h"

namespace lx::circulation {

using store::KobetuValues;
using store::LeadingInt;
using store::SchoolYearOfDate;
using weblookup::WebSyosiResult;

// Fields in a record text begin with ",$", so a half-width comma in a web value could start a
// false field. Widening it turns ",$T1x" into "，$T1x", which stays plain text. Null characters are
// dropped last.
QString RecordValue(const QString& webText) {
  QString t = weblookup::CleanWebHtmlText(webText, 0);
  // Removed before the line feeds are widened, so that a CR LF pair gives one full-width blank.
  t.remove(QLatin1Char('\r'));
  t.replace(QLatin1Char('\n'), QStringLiteral("　"));
  t.replace(QLatin1Char('\t'), QStringLiteral("　"));
  t.replace(QLatin1Char(','), QStringLiteral("，"));
  t.replace(QLatin1Char(' '), QStringLiteral("　"));
  t.remove(QChar());
  return t;
}

// The hundreds digit is the main class: "913.6" gives 913 / 100 = 9. With K the letter becomes a
// zero, so "K913" is read as "0913" and also gives 9. A lone K fails the length test and falls
// through to the last line.
int ClassDigitOf(const QString& classification) {
  if (classification.isEmpty()) return 10;
  QString c = classification;
  if (platform::ToCp932(c).size() > 1 && c.at(0) == QLatin1Char('K')) {
    c[0] = QLatin1Char('0');
    return LeadingInt(c) / 100;
  }
  if (c.at(0) == QLatin1Char('E') || c.at(0) == QLatin1Char('C')) return 7;
  return LeadingInt(c) / 100;
}

// Needs materialNumberText set beforehand. The lambda takes the fields by reference, so cleaning
// changes the result itself, and BuildLsyosiText later reads those cleaned values.
void BuildBsyosiText(CounterRegistration& reg, WebSyosiResult& w) {
  reg.classDigit = 10;
  QString t;
  if (!reg.materialNumberText.isEmpty()) t = QStringLiteral(",$v") + reg.materialNumberText;
  const auto add = [&t](const char* tag, QString& field, bool author = false) {
    if (field.isEmpty()) return;
    if (author && field.size() > 1) field.replace(QLatin1Char(','), QLatin1Char(' '));
    field = RecordValue(field);
    // Tested again because a value made of nothing but markup can be empty after cleaning; no bare
    // tag is written for it.
    if (!field.isEmpty()) t += QStringLiteral(",$") + QLatin1String(tag) + field;
  };
  add("T1", w.Title);
  add("t1", w.TitleReading);
  add("T2", w.Title2);
  add("t2", w.Title2Reading);
  add("S", w.Series);
  add("s", w.SeriesReading);
  add("h", w.Volume);
  for (int i = 0; i < 4; ++i) {
    const QByteArray a = "A" + QByteArray::number(i + 1), r = "a" + QByteArray::number(i + 1);
    add(a.constData(), w.Author[static_cast<size_t>(i)], true);
    add(r.constData(), w.AuthorReading[static_cast<size_t>(i)]);
  }
  add("K", w.Subjects);
  add("k", w.SubjectReadings);
  add("H", w.Edition);
  add("P", w.Publisher);
  add("V", w.PublisherReading);
  add("p", w.PubDate);
  add("g", w.Pages);
  add("z", w.Size);
  add("C", w.Price);
  add("i", w.Isbn);
  add("j", w.IsbnCode);
  add("D", w.ContentsNote);
  add("N", w.GeneralNote);
  add("I", w.IncludedWorks);
  add("W", w.AuthorDetails);
  // Without a classification classDigit keeps the 10 set at the top, which later makes the book
  // provisional.
  if (!w.Ndc.isEmpty()) {
    w.Ndc = RecordValue(w.Ndc);
    reg.classDigit = ClassDigitOf(w.Ndc);
    t += QStringLiteral(",$b") + w.Ndc;
  }
  add("L", w.JpNumber);
  add("Q", w.RecordId);
  // The books page's extras and the remark are made safe as well.
  add("m", w.References);
  add("n", w.SpecialNote);
  t += QStringLiteral(",$$");
  reg.basicText = t.replace(QLatin1Char(' '), QStringLiteral("　"));
}

// Must run after BuildBsyosiText, whose classDigit decides the provisional flag at the end, and
// after listPrice is set. The derived values are reset first so that nothing from an earlier book
// remains.
void BuildLsyosiText(CounterRegistration& reg, const WebSyosiResult& w, const KobetuValues& k) {
  reg.purchasePrice = reg.taxedPrice = 0;
  reg.purchasePriceText.clear();
  reg.taxedPriceText.clear();
  reg.expenseItemCode = 0;
  reg.acceptanceYear = 0;
  QString t;
  if (!reg.materialNumberText.isEmpty()) t = QStringLiteral(",$v") + reg.materialNumberText;
  const auto add = [&t](const char* tag, const QString& value) {
    if (!value.isEmpty()) t += QStringLiteral(",$") + QLatin1String(tag) + RecordValue(value);
  };
  add("q", k.siryou.text);
  add("b", w.Ndc);
  add("M", k.mise.text);
  add("w", k.wari);
  const int rate = k.wari.isEmpty() ? 0 : LeadingInt(k.wari);
  add("E", k.szei);
  const int tax = k.szei.isEmpty() ? 0 : LeadingInt(k.szei);
  add("X", k.wsiki.text);
  // An unselected list entry can have a negative index; it counts as formula 0, as an empty text
  // does.
  reg.discountFormula = k.wsiki.text.isEmpty() ? 0 : qMax(0, k.wsiki.index);
  add("e", k.zsiki.text);
  reg.taxFormula = k.zsiki.text.isEmpty() ? 0 : qMax(0, k.zsiki.index);
  // Prices: the discounted price is kept as a single-precision value, as the tax is taken on it.
  const int L = reg.listPrice;
  float x = 0;
  if (L > 0) {
    // Example: list price 1155 and rate 10 give x = 1039.5; formula 1 cuts to 1039, the others
    // round to 1040. The single-precision cast also absorbs the tiny error of multiplying by 0.01,
    // which could otherwise cut a whole amount to one less.
    x = static_cast<float>(static_cast<long double>(L) * (100 - rate) * 0.01L);
    reg.purchasePrice = reg.discountFormula == 1 ? static_cast<int>(std::trunc(x)) : static_cast<int>(std::trunc(x + 0.5L));
    reg.purchasePriceText = QString::number(reg.purchasePrice);
  }
  add("c", reg.purchasePriceText);
  if (reg.purchasePrice > 0) {
    // Formula 0 taxes the unrounded x, the others the integer purchase price. Continuing with tax
    // 10: 1039.5 gives 1143.45, while 1039 under formula 1 gives 1142.9. Tax formula 0 then cuts
    // (1143 and 1142); the others round (1143 both times). With no purchase price the taxed price
    // stays 0 and its text empty.
    const float y = reg.discountFormula == 0
                        ? static_cast<float>((tax + 100) * static_cast<long double>(x) * 0.01L)
                        : static_cast<float>(static_cast<long double>(reg.purchasePrice) * (tax + 100) * 0.01L);
    reg.taxedPrice = reg.taxFormula == 0 ? static_cast<int>(std::trunc(y)) : static_cast<int>(std::trunc(y + 0.5L));
    reg.taxedPriceText = QString::number(reg.taxedPrice);
  }
  add("d", reg.taxedPriceText);
  add("Y", k.himoku.text);
  // The code is the number at the start of the item's text; 0 means no usable expense item and
  // makes the record provisional.
  reg.expenseItemCode = LeadingInt(k.himoku.text);
  add("u", k.ukey);
  reg.acceptanceYear = k.ukey.isEmpty() ? 0 : SchoolYearOfDate(k.ukey);
  add("B", k.betu.text);
  add("Z", k.kyouka.text);
  add("F", k.tana.text);
  add("o", k.kinka.text);
  add("O", k.tuika);
  add("x", k.syozou.text);
  add("y", k.syubetu.text);
  add("i", w.Isbn);
  add("L", w.JpNumber);
  add("Q", w.RecordId);
  add("C", w.Price);
  add("p", w.PubDate);
  add("T", w.Title);
  add("z", w.Size.left(10));
  add("g", w.Pages.left(4));
  t += QStringLiteral(",$$");
  reg.holdingText = t.replace(QLatin1Char(' '), QStringLiteral("　"));
  // One missing item is enough: no main class, no expense code or no acceptance year.
  reg.provisionalFlag = reg.classDigit == 10 || reg.expenseItemCode == 0 || reg.acceptanceYear == 0 ? 1 : 0;
}

namespace {

// The place the panel holds, noted on this PC's drive under this process (written whole, so that a counter
// killed at any moment leaves a note naming the place it may hold).
void NoteDeskPlace(int materialNumber, int placeFile, int placeRecord) {
  store::WritePlaceNote(store::ProcessPlaceNotePath(kDeskPlaceNoteName),
                        {store::NotedPlace{materialNumber, placeFile, placeRecord}});
}

void ForgetDeskPlace() { store::WritePlaceNote(store::ProcessPlaceNotePath(kDeskPlaceNoteName), {}); }

// Resets only what the panel shows. The reserved place is untouched, so a caller must release it
// or have run WriteRegistration.
void ClosePanel(CounterState& program) {
  program.desk.Eisbn.clear();
  program.desk.Popac = false;
}

// The integer price of a result: its leading digits once the thousands separators are gone.
int IntegerPrice(const QString& price) {
  // Separators go first because the number is read only up to the first non-digit: "2,800円" gives
  // 2800, not 2.
  QString p = weblookup::FoldFullWidthAlnum(price);
  p.remove(QLatin1Char(','));
  p.remove(QStringLiteral("，"));
  return LeadingInt(p.trimmed());
}

qint64 BibliographicNumber(const WebSyosiResult& w) {
  const auto number = [](const QString& t) {
    qint64 n = 0;
    for (const QChar c : t) {
      // Stops once the number exceeds eight digits, so the result has at most nine and cannot
      // overflow. A text that does not begin with a digit gives 0, and then the record id is
      // tried.
      if (!c.isDigit() || n > 99999999) break;
      n = n * 10 + c.digitValue();
    }
    return n;
  };
  const qint64 n = number(w.JpNumber);
  return n != 0 ? n : number(w.RecordId);
}

// Writes the records and slots, then the control record and the lists. The store result.
int WriteRegistration(CounterState& program, CounterRegistration& reg, const WebSyosiResult& w, const QString& code,
                      bool newArrival) {
  CirculationDesk& d = program.desk;
  frame::Session& s = program.session;
  store::TextRegistration t;
  t.materialNumber = reg.materialNumber;
  t.placeFile = reg.placeFile;
  t.placeRecord = reg.placeRecord;
  t.basicText = reg.basicText;
  t.holdingText = reg.holdingText;
  t.entry.provisional = static_cast<quint8>(reg.provisionalFlag);
  t.bibliographicNumber = BibliographicNumber(w);
  const int r = store::RegisterRecordTexts(s, t);
  if (r != store::kTextRegistered) {
    // The store took back what it wrote and gave the place back.
    reg.placeFile = reg.placeRecord = -1;
    ForgetDeskPlace();
    return r;
  }
  // Dropped only after the store has finished, so a counter killed during the write still leaves
  // its note behind.
  ForgetDeskPlace();
  WriteEbaseAtCounter(d, program.ebase, reg.materialNumber);
  const qint16 pf = static_cast<qint16>(reg.placeFile), pr = static_cast<qint16>(reg.placeRecord);
  // Only a looked-up book with real data is a new arrival; RegisterEmptyBook passes false.
  if (newArrival && program.addNewArrivals == 1 && !reg.empty)
    store::AppendSintyakuList(s, {reg.materialNumber, pf, pr, static_cast<qint16>(reg.classDigit), 0, 0});
  // Books that need another look go on the re-registration list: empty, forthcoming, unclassified
  // or provisional ones. A complete record skips it.
  if (reg.empty || w.Forthcoming == 1 || reg.classDigit == 10 || reg.provisionalFlag == 1) {
    reg.emptyRecordFlag = reg.empty ? 1 : 0;
    store::AppendSaitourokuList(s, reg.materialNumber, pf, pr, static_cast<qint16>(reg.classDigit),
                                reg.provisionalFlag == 1, w.Forthcoming == 1 ? 1 : 0, reg.empty ? 1 : 0, 0, code);
  }
  // The place is the book's own now; the desk takes it as the item in hand.
  d.placeFile = reg.placeFile;
  d.placeRecord = reg.placeRecord;
  // File and record packed into one number: file 3, record 45 gives 3045.
  d.placeNumber = reg.placeFile * 1000 + reg.placeRecord;
  d.provisional = reg.provisionalFlag;
  // Ownership has passed to the book. Left set, these values would let the next release free the
  // slot of a registered book.
  reg.placeFile = reg.placeRecord = -1;
  reg.materialNumber = 0;
  return r;
}

QString FailureText(int stored) {
  if (stored == store::kTextNumberTaken) return kNumberTakenText;
  return stored == store::kTextRecordFailed ? kRecordNotWrittenText : kEntryNotWrittenText;
}

}  // namespace

// May be called repeatedly: without a number and a place it only resets the fields. The number
// goes along with the place so that the store knows whose reservation is meant.
void ReleaseRegistrationPlace(CounterState& program) {
  CounterRegistration& reg = program.registration;
  if (reg.materialNumber > 0 && reg.placeFile >= 0 && reg.placeRecord >= 0 &&
      store::ReleaseSentorySlot(program.session, reg.placeFile, reg.placeRecord, reg.materialNumber) >= 0)
    ForgetDeskPlace();  // a slot that could not be written stays noted for the next start
  reg.materialNumber = 0;
  reg.placeFile = reg.placeRecord = -1;
}

int GiveBackDeskPlacesOfEndedCounters(frame::Session& session) {
  return store::GiveBackPlacesOfEndedProcesses(session, kDeskPlaceNoteName);
}

int OpenDeskRegistration(CounterState& program, QStringList& messages) {
  CirculationDesk& d = program.desk;
  const int m = d.scan.currentMaterialNumber;
  store::ZentorySlot slot;
  // A number below 1 has no entry slot; a discarded number is never given to a new book.
  if (m < 1 || store::ReadZentorySlot(m, slot) < 0) {
    messages << kEntryFileFaultText;
    return -1;
  }
  if (slot.state != store::kStateUnregistered) {
    messages << kDiscardedItemText;
    return -2;
  }
  // A place still held from an earlier panel is returned before another is reserved, since
  // `registration` can hold only one. It comes after the checks, so a refused number leaves the
  // earlier reservation alone.
  ReleaseRegistrationPlace(program);
  program.registration.web.Clear();
  // Read afresh because the search below starts from its lastPlaceFile.
  ReadEbaseAtCounter(program.ebase);
  // The place is reserved for the number under the lock in which it was found; it is noted right before its
  // slot is written.
  if (FindFreeSentorySlotAtCounter(d, program.ebase, program.ebase.lastPlaceFile, m,
                                   [m](const QList<store::SentoryPlace>& chosen) {
                                     NoteDeskPlace(m, chosen[0].placeFile, chosen[0].placeRecord);
                                   }) < 0) {
    // The callback may have written the note before the reservation failed, so it is cleared here
    // too.
    ForgetDeskPlace();
    messages << kNoFreePlaceText;
    return -3;
  }
  NoteDeskPlace(m, d.placeFile, d.placeRecord);
  CounterRegistration& reg = program.registration;
  reg.materialNumber = m;
  reg.placeFile = d.placeFile;
  reg.placeRecord = d.placeRecord;
  // The panel starts from the per-library defaults. BuildLsyosiText reads kobetu itself, not these
  // copies.
  program.panelMiseIndex = program.kobetu.mise.index;
  program.panelMise = program.kobetu.mise.text;
  program.panelUkey = program.kobetu.ukey;
  d.Eisbn.clear();
  d.Popac = true;
  return 1;
}

void CancelDeskRegistration(CounterState& program) {
  program.desk.Popac = false;
  ReleaseRegistrationPlace(program);
}

DeskRegistrationResult RegisterLookedUpBook(CounterState& program, const QString& typed, const RegistrationAsker& asker) {
  DeskRegistrationResult out;
  CirculationDesk& d = program.desk;
  CounterRegistration& reg = program.registration;
  // Kept in a local because WriteRegistration sets reg.materialNumber to 0 on success, while the
  // edit lock must still be ended for this number.
  const int m = reg.materialNumber;
  out.materialNumber = m;
  d.Eisbn = typed;
  if (typed.isEmpty() || typed.startsWith(QLatin1String("888"))) {
    ClosePanel(program);
    ReleaseRegistrationPlace(program);
    out.kind = DeskRegistrationResult::kClosed;
    return out;
  }
  // The lookup gets a bare code with a capital check letter: "0-8044-2957-x" becomes "080442957X".
  // `typed` keeps its original form for the record.
  QString code = typed;
  code.remove(QLatin1Char('-'));
  if (const qsizetype x = code.indexOf(QLatin1Char('x')); x >= 0) code[x] = QLatin1Char('X');
  reg.materialNumberText = QString::number(m);
  const QString detail = reg.materialNumberText;

  // The lookup: the sources by the search depth and the failures so far; several SRU hits take the last.
  weblookup::WebLookup& web = program.web;
  web.webErrorEventCode = QStringLiteral("201127");
  const weblookup::CascadeOutcome o = web.RunWebLookupCascade(code, program.webLookupDepth, true);
  WebSyosiResult& w = web.result();
  // Copied before the title is replaced and the fields are cleaned, so RegisterEmptyBook can start
  // from what the lookup really returned. `w` itself still refers to the lookup's own result.
  reg.web = w;
  reg.empty = false;
  // A hit without a title counts as nothing found.
  if (o.kind != weblookup::CascadeOutcome::kFound || w.Title.isEmpty()) {
    if (!asker.ask(kNothingFoundCaption, kNothingFoundQuestion)) {
      // The panel stays open for another code; nothing is written.
      d.Eisbn.clear();
      out.kind = DeskRegistrationResult::kLookupDeclined;
      return out;
    }
    // Only title and remark are replaced; anything else the lookup returned still goes into the
    // record.
    reg.empty = true;
    w.Title = kEmptyRecordTitle;
    w.SpecialNote = QStringLiteral("書誌なし図書");
  }
  if (w.IsbnCode.isEmpty()) w.IsbnCode = typed.isEmpty() ? code : typed;
  reg.listPrice = IntegerPrice(w.Price);
  reg.provisionalFlag = 0;
  reg.acceptanceYear = 0;
  reg.expenseItemCode = 0;
  reg.classDigit = 10;

  // The record-edit lock.
  reg.editLockHeld = 1;
  if (program.session.lockMode > 2) {
    reg.editLockHeld = frame::LockZnRecord(program.session, m, program.session.terminalNumber, 1);
    if (reg.editLockHeld != 1) {
      asker.tell(kEditLockedText);
      if (!asker.ask(kEditLockedCaption, kEditLockedQuestion)) {
        // Marked as not held, but the number and place stay reserved because the panel remains
        // open.
        reg.editLockHeld = 0;
        out.kind = DeskRegistrationResult::kEditDeclined;
        return out;
      }
      reg.editLockHeld = frame::LockZnRecord(program.session, m, program.session.terminalNumber, 2);
    }
  }
  reg.editLockMaterialNumber = m;
  // This order is required: the first builder sets classDigit and cleans the fields that the
  // second one uses.
  BuildBsyosiText(reg, w);
  BuildLsyosiText(reg, w, program.kobetu);
  out.kind = DeskRegistrationResult::kWritten;
  out.stored = WriteRegistration(program, reg, w, code, true);
  out.empty = reg.empty;
  // A failed write still returns kWritten, so callers must check `stored`. The place needs no
  // release here, as WriteRegistration has dealt with it.
  if (out.stored != store::kTextRegistered) {
    const bool record = out.stored == store::kTextRecordFailed;
    asker.tell(FailureText(out.stored));
    const CounterLogCodes& codes = d.codes();
    d.OpLog(record ? codes.lookupRecordFailed : codes.lookupEntryFailed,
            codes.registrationDetailIsStatus ? QString::number(out.stored) : detail);
  }
  // Reached after a failed write as well, so the lock does not outlive the attempt.
  if (program.session.lockMode > 2 && reg.editLockHeld > 0)
    reg.editLockHeld = frame::LockZnRecord(program.session, m, program.session.terminalNumber, 9);
  ClosePanel(program);
  return out;
}

// Runs without lookup, edit lock or questions. Failure texts are returned in `messages`, because
// the panel is closed before the write.
DeskRegistrationResult RegisterEmptyBook(CounterState& program) {
  DeskRegistrationResult out;
  CirculationDesk& d = program.desk;
  CounterRegistration& reg = program.registration;
  const int m = reg.materialNumber;
  out.materialNumber = m;
  ClosePanel(program);
  reg.materialNumberText = QString::number(m);
  // What an earlier declined entry found is kept; the title and the remark are replaced.
  WebSyosiResult w = reg.web;
  w.Title = kEmptyRecordTitle;
  w.SpecialNote = QStringLiteral("書誌なし図書//NOJAN");
  reg.empty = true;
  reg.listPrice = IntegerPrice(w.Price);
  reg.provisionalFlag = reg.acceptanceYear = reg.expenseItemCode = 0;
  reg.classDigit = 10;
  BuildBsyosiText(reg, w);
  BuildLsyosiText(reg, w, program.kobetu);
  out.kind = DeskRegistrationResult::kWritten;
  out.stored = WriteRegistration(program, reg, w, QString(), false);
  out.empty = true;
  if (out.stored != store::kTextRegistered) {
    const bool record = out.stored == store::kTextRecordFailed;
    out.messages << FailureText(out.stored);
    const CounterLogCodes& codes = d.codes();
    const QString status = QString::number(out.stored);
    // The log detail takes one of three forms. For number 1234 and status s it is "1234" when the
    // edition logs numbers, otherwise "s" for a failed record and "1234/s" for other failures.
    const QString detail = !codes.registrationDetailIsStatus ? reg.materialNumberText
                           : record                          ? status
                                                             : reg.materialNumberText + QLatin1Char('/') + status;
    d.OpLog(record ? codes.emptyRecordFailed : codes.emptyEntryFailed, detail);
  }
  return out;
}

}  // namespace lx::circulation
