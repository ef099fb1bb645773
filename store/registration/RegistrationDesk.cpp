/*
 * Carries one material at a time through the registration form, with all state in one
 * RegistrationDesk: the form, the entry state, the edit lock and the record place in hand. Opening
 * a number splits the typed text, takes the edit lock, reads the entry slot and then either
 * reserves a place or shows the stored records. Lock and place outlive that call, so the next
 * entry or an abandon has to let them go. Around this path stand the field helpers: defaults and
 * prices, splitting of names and readings, code lists, and the order of fields on Enter.
 */
#include "store/registration/RegistrationDesk.h"

#include <QMap>

#include <utility>

#include "frame/OpLog.h"
#include "frame/HaitaLock.h"
#include "frame/TanmatuSettings.h"
#include "platform/CommaText.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/MaterialNumber.h"
#include "store/collection/Prices.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"
#include "store/registration/FormRecordText.h"
#include "store/registration/KobetuDefaultsFile.h"

namespace lx::store {

using platform::FieldAt;
using platform::FieldInt;

void RegistrationDesk::Log(int kind, int serial, const QString& message, const QString& detail) {
  frame::AppendOpLog(session, kind, frame::EventCode(programCode, serial), message, detail);
}

QString RegistrationDesk::LogDetail() const {
  return QString::number(state.materialNumber) + QLatin1Char('/') + QString::number(state.placeFile) +
         QLatin1Char('/') + QString::number(state.placeRecord);
}

void LoadIndexWordSettings(RegistrationDesk& p) {
  p.cutter.LoadDictionaries();
  ReadIndexSettings(p.indexSettings);
  // The copy is the baseline SaveIndexSettings compares with. Taken right after the read, it makes
  // later changes of the switches count as this program's own.
  p.indexSettingsSaved = p.indexSettings;
}

// The context receives pointers to the desk's session and word cutter, so it must not be used
// after the desk is gone.
RegistrationContext DeskRegistrationContext(RegistrationDesk& p, const std::function<bool()>& confirmMissing) {
  RegistrationContext context;
  context.session = &p.session;
  context.indexSettings = p.indexSettings;
  context.cutter = &p.cutter;
  context.sintyakuOn = p.options.sintyaku;
  context.warnMissingHoldingData = p.options.warnMissing;
  context.completeHoldingData = p.options.completeHolding;
  context.confirmMissingHoldingData = confirmMissing;
  return context;
}

int StepToFreeNumber(RegistrationDesk& p, bool up) {
  if (!up && p.lastEnteredNumber <= 1) return 0;
  // The search starts at the neighbour: from 5 it begins at 6 going up and at 4 going down.
  // lastEnteredNumber moves only when a number was found, so a failed step can be repeated from
  // the same point.
  const int n = FindFreeMaterialNumber(p.lastEnteredNumber + (up ? 1 : -1), up ? 0 : 1);
  if (n < 1) return 0;
  p.lastEnteredNumber = n;
  return n;
}

// The desk's waiting messages come before those of the registration steps, and are cleared so that
// they are handed out once.
QStringList TakeRegistrationMessages(RegistrationDesk& p, const RegistrationSteps& steps) {
  QStringList all = p.messages + steps.messages;
  p.messages.clear();
  return all;
}

bool TakeEditLock(RegistrationDesk& p, const std::function<bool()>& continueWhenLocked) {
  // A lock still held for another number is released first: the field never drops a lock it holds.
  ReleaseEditLock(p);
  p.editLockState = 1;
  // In lock modes up to 2 no record lock is taken: the state says 1, but editLockNumber stays 0,
  // so ReleaseEditLock has nothing to undo.
  if (p.session.lockMode <= 2) return true;
  const int owner = p.session.terminalNumber;
  const int number = p.state.materialNumber;
  if (frame::LockZnRecord(p.session, number, owner, 1) == 1) {
    p.editLockNumber = number;
    return true;
  }
  // Without a callback the entry counts as given up. When the user goes on, the entry opens
  // whatever the second call returns; a result other than 1 sets the state to -1 and leaves
  // editLockNumber at 0, so the later release does not touch a lock this desk does not hold.
  if (continueWhenLocked && continueWhenLocked()) {
    p.editLockState = frame::LockZnRecord(p.session, number, owner, 2) == 1 ? 1 : -1;
    if (p.editLockState > 0) p.editLockNumber = number;
    return true;
  }
  p.editLockState = 0;
  return false;
}

namespace {

// A number without a record place: a place is taken in hand for it, from the last one taken.
void TakeNewPlace(RegistrationDesk& p, int materialNumber, EntryOutcome& out) {
  store::EntryState& st = p.state;
  p.unsavedEntry = false;
  st.correctionMode = false;
  const int from = st.lastPlaceFile;
  const int a = store::TakePlaceFor(p.session, p.placeInHand, materialNumber, from);
  if (a >= 0 && p.placeInHand.held()) {
    st.SetPlace(p.placeInHand.placeFile, p.placeInHand.placeRecord);
    st.lastPlaceFile = static_cast<qint16>(p.placeInHand.placeFile);
    st.lastPlaceRecord = static_cast<qint16>(p.placeInHand.placeRecord);
  }
  // The caller comes here with st.place below 0, so a place that was not set above is caught by
  // the second test even if the allocation reported no error.
  if (a < 0 || st.place < 0) {
    p.Log(1, p.noPlaceLogSerial, QStringLiteral("書誌エントリー取得失敗"),
          QString::number(materialNumber) + QLatin1Char('/') + QString::number(from));
    out.result = kEntryNoPlace;
    out.message = kNoPlaceText;
    return;
  }
  out.result = kEntryOpened;
}

// A registered number: its records as stored onto the form, for a correction.
void LoadStoredEntry(RegistrationDesk& p, int materialNumber, EntryOutcome& out) {
  store::RegistrationForm& f = p.form;
  store::EntryState& st = p.state;
  // Both records are read into locals before the state takes either, so a failed second read
  // doesn't leave a new basic record beside an old holding record.
  QString basic, holding;
  if (store::ReadBsyosiRecord(st.placeFile, st.placeRecord, basic) != 0) {
    f.Mbsyosi = kBsyosiErrorText;
    p.unsavedEntry = false;
    out.result = kEntryBsyosiError;
    return;
  }
  if (store::ReadLsyosiRecord(st.placeFile, st.placeRecord, holding) != 0) {
    p.unsavedEntry = false;
    out.result = kEntryLsyosiError;
    return;
  }
  // ShowStoredRecords takes its texts from the state, so both records must be stored there before
  // the call.
  st.basicRecord = basic;
  st.holdingRecord = holding;
  ShowStoredRecords(p);
  if ((st.forthcomingMark > 0 || st.noBibliographyMark > 0 || st.researchMark > 0) && !f.Eisbn.isEmpty())
    f.Ejan = f.Eisbn;
  f.Eznum = QString::number(materialNumber);
  f.Lznum = QString::number(materialNumber);
  // Raised although nothing has been typed yet. The copy that NoteCalledUp takes of the form lets
  // EntryNeedsRegistering tell an untouched record from a changed one.
  p.unsavedEntry = true;
  st.correctionMode = true;
  out.existing = true;
  if (!p.options.noExistingNotice) out.message = kExistingText;
  out.result = kEntryOpened;
}

// Declared ahead because MaterialNumberEntry, outside this unnamed namespace, calls it before its
// definition.
EntryOutcome OpenMaterialNumber(RegistrationDesk& p, const QString& text, const std::function<bool()>& continueWhenLocked);
}  // namespace

void ShowStoredRecords(RegistrationDesk& p) {
  store::EntryState& st = p.state;
  // The page switch resets the entry state. These three values are carried over it and put back
  // before the records are shown, since the functions that show them work on the same state.
  const qint16 withdrawn = st.withdrawnState, provisional = st.provisional;
  const int web = st.webLevel;
  store::SwitchEntryPage(p.form, st, 3);
  st.withdrawnState = withdrawn;
  st.provisional = provisional;
  st.webLevel = web;
  p.form.Mbsyosi = store::RecordBody(st.basicRecord);
  store::ShowBsyosiOnForm(p.form, st, p.values);
  p.form.Mlsyosi = store::RecordBody(st.holdingRecord);
  if (p.simpleEdition) store::ShowLsyosiOnFormSimple(p.form, st);
  else store::ShowLsyosiOnForm(p.form, st);
}


EntryOutcome MaterialNumberEntry(RegistrationDesk& p, const QString& text, const std::function<bool()>& continueWhenLocked) {
  // The copy belongs to the entry called up before; kept longer, it would be compared with the
  // form of another number.
  p.calledUpForm.reset();
  // With empty text or a waiting cancel the inner call returns before it touches form or state.
  // The number on the form stays, and so must its lock and its place.
  if (text.isEmpty() || p.cancelPending) return OpenMaterialNumber(p, text, continueWhenLocked);
  // The number on the form leaves it: its lock goes now; its place is handed on to a new number, or given
  // back when the entry opens a stored material or fails.
  ReleaseEditLock(p);
  const EntryOutcome out = OpenMaterialNumber(p, text, continueWhenLocked);
  // Example: a place is held for the unregistered 500. Entering the new number 501 passes that
  // place on inside OpenMaterialNumber; entering the stored 300, or a text that is refused, gives
  // it back here. Giving it back before the open would leave nothing to hand on.
  const bool newNumberOpened = out.result == kEntryOpened && !out.existing;
  if (!newNumberOpened) store::GiveBackPlace(p.session, p.placeInHand);
  // A failed open leaves no lock behind either.
  if (out.result != kEntryOpened) ReleaseEditLock(p);
  return out;
}

namespace {

EntryOutcome OpenMaterialNumber(RegistrationDesk& p, const QString& text, const std::function<bool()>& continueWhenLocked) {
  EntryOutcome out;
  store::RegistrationForm& f = p.form;
  store::EntryState& st = p.state;
  if (text.isEmpty()) return out;
  // The cancel is used up by one entry, so the next one opens normally.
  if (p.cancelPending) {
    p.cancelPending = false;
    out.result = kEntryCancelled;
    return out;
  }
  // The reset has to come before the defaults, which would otherwise be wiped again. Mode 2
  // applies the lines read earlier and does not go to the file. Without automatic defaults the
  // remembered tax rate is filled in; below 0 means none is remembered, while 0 is a valid rate.
  store::ResetEntryState(st, p.values);
  p.showNdlResearch = false;
  if (p.options.autoLoad) LoadKobetuSettings(p, 2);
  else if (p.rememberedTaxRate >= 0) f.Eszei = QString::number(p.rememberedTaxRate);
  f.CBzyoseki = 0;
  st.withdrawnState = 0;

  st.ownSchoolNumber = p.session.school.schoolNumber;
  const store::RegistrationNumber n =
      store::SplitRegistrationNumber(text, p.layout, st.ownSchoolNumber, p.options.schoolCheck);
  f.Eznum = n.showInField ? QString::number(n.materialNumber) : text;
  st.schoolNumber = n.schoolNumber;
  // Both refusals, this one and that of another school's number, come before TakeEditLock, so they
  // return with no lock to undo.
  if (n.materialNumber == 0) {
    f.Eznum.clear();
    out.result = kEntryBadFormat;
    out.message = kBadFormatText;
    return out;
  }
  if (p.options.schoolCheck == store::kSchoolCheckRefuse && n.schoolNumber != st.ownSchoolNumber) {
    st.schoolNumber = 0;
    f.Eznum.clear();
    out.result = kEntryOtherSchool;
    out.message = kOtherSchoolText;
    return out;
  }
  // Set before the lock is asked for, because TakeEditLock locks the number it finds in the state.
  st.materialNumber = n.materialNumber;
  st.searchNumber = n.materialNumber;
  f.Lznum = QString::number(n.materialNumber);
  p.lastEnteredNumber = n.materialNumber;

  // On giving up, the state's number goes back to 0, but lastEnteredNumber keeps the refused
  // number, so StepToFreeNumber goes on from there.
  if (!TakeEditLock(p, continueWhenLocked)) {
    st.materialNumber = 0;
    f.Eznum.clear();
    out.result = kEntryLockGivenUp;
    return out;
  }

  // Read after the lock question is settled, so that with a lock held the slot and the records are
  // those of a number already locked.
  const int rc = store::ReadZentorySlot(p.session, st, n.materialNumber);
  if (rc < 0) {
    p.unsavedEntry = false;
    out.result = kEntrySlotFailed;
    out.message = kEntryFileText;
    return out;
  }
  // A slot that was read well but names no place means the number is not registered yet.
  if (st.place < 0) {
    TakeNewPlace(p, n.materialNumber, out);
    return out;
  }
  LoadStoredEntry(p, n.materialNumber, out);
  return out;
}

}  // namespace

void ReleaseEditLock(RegistrationDesk& p) {
  // All three conditions matter: the mode uses record locks, the lock was obtained, and a number
  // is noted. Clearing the number below makes a second call harmless, so callers may release
  // without first checking whether a lock is held.
  if (p.session.lockMode > 2 && p.editLockState > 0 && p.editLockNumber > 0)
    p.editLockState = frame::LockZnRecord(p.session, p.editLockNumber, p.session.terminalNumber, 9);
  p.editLockNumber = 0;
}

void LetGoOfEntry(RegistrationDesk& p) {
  ReleaseEditLock(p);
  store::GiveBackPlace(p.session, p.placeInHand);
}

// To be called once the form is completely filled: whatever is written into it afterwards counts
// as a change. A new number gets no copy, so there the unsaved flag alone decides.
void NoteCalledUp(RegistrationDesk& p) {
  if (p.state.correctionMode && p.unsavedEntry) p.calledUpForm = p.form;
  else p.calledUpForm.reset();
}

bool EntryNeedsRegistering(const RegistrationDesk& p) {
  // The whole form is compared, so a change that was typed and then undone needs no registering.
  return p.unsavedEntry && !(p.calledUpForm && *p.calledUpForm == p.form);
}

void AbandonEntry(RegistrationDesk& p) {
  p.unsavedEntry = false;
  p.calledUpForm.reset();
  // The lock and the place are found through the desk's own fields, not through the form, so the
  // page can be switched afterwards.
  LetGoOfEntry(p);
  store::SwitchEntryPage(p.form, p.state, 2);
}

namespace {
// The one place where form fields become price inputs, so both computations start from the same
// values. The two formulas go in as list positions; reordering the items of CBwsiki or CBzsiki
// would change the computation.
store::PriceFields PriceFieldsOf(const store::RegistrationForm& f) {
  store::PriceFields pf;
  pf.listPrice = f.Eteika;
  pf.discountRate = f.Ewari;
  pf.taxRate = f.Eszei;
  pf.discountFormula = f.CBwsiki.itemIndex;
  pf.taxRounding = f.CBzsiki.itemIndex;
  pf.purchasePrice = f.Ekprice;
  return pf;
}
}  // namespace

void ComputePricesFromTeika(store::RegistrationForm& f) {
  const store::Prices pr = store::ComputePricesFromTeika(PriceFieldsOf(f));
  f.Ekprice = pr.purchasePrice;
  f.Ezprice = pr.taxedPrice;
}

// The purchase price is input and output here: the field takes the value as the computation
// returns it.
void ComputePricesFromKprice(store::RegistrationForm& f) {
  const store::Prices pr = store::ComputePricesFromKprice(PriceFieldsOf(f));
  f.Ekprice = pr.purchasePrice;
  f.Ezprice = pr.taxedPrice;
}

int SelectMiseByCode(RegistrationDesk& p) {
  store::RegistrationForm& f = p.form;
  const int code = FieldInt(f.CBmise.text);
  if (code != 0) {
    // The code serves as the position in the list. With 10 items, 9 is the last one accepted; 10
    // or a negative code returns -1 before any field has changed.
    if (code < 0 || code >= f.CBmise.items.size()) return -1;
    f.CBmise.Select(code);
  } else {
    f.CBmise.Clear();
    f.Ewari = QStringLiteral("0");
  }
  if (f.CBmise.itemIndex >= 0) {
    // The bookshop's defaults, by the code of the chosen item.
    const int shop = FieldInt(f.CBmise.text);
    // The list position was checked against the list's size; the code in the chosen item's text is
    // a separate number and indexes the shop tables, so it needs its own bound, which includes
    // kMaxBookshopCode.
    if (shop >= 0 && shop <= frame::kMaxBookshopCode) {
      const auto i = static_cast<size_t>(shop);
      f.Ewari = QString::number(p.mise.discountRate[i]);
      f.CBwsiki.Select(p.mise.discountComputation[i]);
      f.CBzsiki.Select(p.mise.taxComputation[i]);
    }
  }
  // Done on the cleared path too, since the discount was just set to 0 there.
  ComputePricesFromTeika(f);
  return 0;
}

namespace {

// The result points into the form passed in, so writing through it changes that form. An unknown
// or empty name gives null, which callers must test.
QString* FieldOf(store::RegistrationForm& f, const QString& name) {
  static const QList<std::pair<const char*, QString store::RegistrationForm::*>> fields = {
      {"EbookN", &store::RegistrationForm::EbookN},       {"EbookY", &store::RegistrationForm::EbookY},
      {"EsrN", &store::RegistrationForm::EsrN},           {"EsrY", &store::RegistrationForm::EsrY},
      {"EwriterN", &store::RegistrationForm::EwriterN},   {"EwriterY", &store::RegistrationForm::EwriterY},
      {"EpubN", &store::RegistrationForm::EpubN},         {"EpubYomi", &store::RegistrationForm::EpubYomi},
      {"Ebook2N", &store::RegistrationForm::Ebook2N},     {"Ebook2Y", &store::RegistrationForm::Ebook2Y},
      {"EkenmeiN", &store::RegistrationForm::EkenmeiN},   {"EkenmeiY", &store::RegistrationForm::EkenmeiY},
      {"Ewriter2N", &store::RegistrationForm::Ewriter2N}, {"Ewriter2Y", &store::RegistrationForm::Ewriter2Y},
      {"Ewriter3N", &store::RegistrationForm::Ewriter3N}, {"Ewriter3Y", &store::RegistrationForm::Ewriter3Y},
  };
  for (const auto& [n, m] : fields)
    if (name == QLatin1String(n)) return &(f.*m);
  return nullptr;
}

// The separator is looked for in the first 998 characters of a title or its reading, 498 of another field;
// the second field receives the rest of that window.
constexpr qsizetype kTitleSplitWindow = 998;
constexpr qsizetype kSplitWindow = 498;

// Moves the text after the first `sep` of `from` (within its window) into `to` (replacing it); true when the
// separator was there.
bool SplitInto(QString& from, QString& to, const QString& sep, qsizetype window = kSplitWindow) {
  // The search runs on a copy, so `from` stays whole when there is no separator. Only the first
  // one splits: "A｜B｜C" leaves "A" and moves "B｜C".
  const QString head = from.left(window);
  const qsizetype at = head.indexOf(sep);
  if (at < 0) return false;
  to = head.mid(at + sep.size());
  from = from.left(at);
  return true;
}

const QString kBar = QStringLiteral("｜");
const QString kSlash = QStringLiteral("／");

}  // namespace

// The publisher's reading is EpubYomi, not EpubY, which is a separate field. A name without a
// reading gives an empty string, for which FieldOf then returns null.
QString ReadingFieldOf(const QString& nameField) {
  static const QMap<QString, QString> pairs = {
      {QStringLiteral("EbookN"), QStringLiteral("EbookY")},     {QStringLiteral("EsrN"), QStringLiteral("EsrY")},
      {QStringLiteral("EwriterN"), QStringLiteral("EwriterY")}, {QStringLiteral("EpubN"), QStringLiteral("EpubYomi")},
      {QStringLiteral("Ebook2N"), QStringLiteral("Ebook2Y")},   {QStringLiteral("EkenmeiN"), QStringLiteral("EkenmeiY")},
      {QStringLiteral("Ewriter2N"), QStringLiteral("Ewriter2Y")},
      {QStringLiteral("Ewriter3N"), QStringLiteral("Ewriter3Y")}};
  return pairs.value(nameField);
}

void NameFieldExit(store::RegistrationForm& f, const QString& field, const QString& reading) {
  QString* name = FieldOf(f, field);
  if (!name) return;
  if (!reading.isEmpty()) {
    // A reading already there is kept and the new one follows after a full-width space, so a name
    // typed in several parts collects its reading part by part.
    if (QString* r = FieldOf(f, ReadingFieldOf(field))) *r = r->isEmpty() ? reading : *r + QChar(0x3000) + reading;
  }
  if (field == QLatin1String("EbookN")) {
    SplitInto(f.EbookN, f.Ebook2N, kBar, kTitleSplitWindow);
  } else if (field == QLatin1String("EwriterN")) {
    // The bar comes first, so the slash is then looked for in the first author alone. "甲／コウ｜乙"
    // first gives "甲／コウ" and "乙", then "甲" with the reading "コウ". If a reading is already present,
    // the slash stays part of the name.
    SplitInto(f.EwriterN, f.Ewriter2N, kBar);
    if (f.EwriterY.isEmpty()) SplitInto(f.EwriterN, f.EwriterY, kSlash);
  } else if (field == QLatin1String("EpubN")) {
    // Here a reading already in EpubYomi is replaced when the name holds a slash; the author
    // fields split only while their reading is empty.
    SplitInto(f.EpubN, f.EpubYomi, kSlash);
  } else if (field == QLatin1String("Ewriter2N")) {
    if (f.Ewriter2Y.isEmpty()) SplitInto(f.Ewriter2N, f.Ewriter2Y, kSlash);
  } else if (field == QLatin1String("Ewriter3N")) {
    if (f.Ewriter3Y.isEmpty()) SplitInto(f.Ewriter3N, f.Ewriter3Y, kSlash);
  }
}

void ReadingFieldExit(RegistrationDesk& p, const QString& field) {
  store::RegistrationForm& f = p.form;
  // Made before the readings are split below, so it is built from the full text of the field just
  // left, second part included.
  if (field == QLatin1String("EbookY") || field == QLatin1String("EwriterY"))
    f.Etosyo = store::MakeTosyoKigou(p.tosyoMode, f.EwriterY, f.EbookY);
  if (field == QLatin1String("EbookY")) SplitInto(f.EbookY, f.Ebook2Y, kBar, kTitleSplitWindow);
  if (field == QLatin1String("EwriterY")) SplitInto(f.EwriterY, f.Ewriter2Y, kBar);
}

// Returns true only when the user declined and the field was emptied; an empty or other class
// returns false unchanged.
bool BunruiExit(RegistrationDesk& p, const std::function<bool(const QString&, const QString&)>& ask) {
  QString& text = p.form.Ebunrui;
  if (text.isEmpty()) return false;
  // The first letter alone decides, in either case: "e" and "E12" both end as "E726" once the
  // option is on.
  const QChar c = text.at(0).toUpper();
  bool* option = nullptr;
  QString replaced, caption, question;
  if (c == QLatin1Char('E')) {
    option = &p.options.bunE;
    replaced = QStringLiteral("E726");
    caption = QStringLiteral("Ｅ→絵本の置換設定");
    question = QStringLiteral("絵本の置換を設定しますか？");
  } else if (c == QLatin1Char('C')) {
    option = &p.options.bunC;
    replaced = QStringLiteral("C779.8");
    caption = QStringLiteral("Ｃ→紙芝居の置換設定");
    question = QStringLiteral("紙芝居の置換を設定しますか？");
  } else {
    return false;
  }
  // Agreement is saved with the terminal's options, so the question is not put again. A refusal is
  // not remembered, and a missing callback counts as one.
  if (!*option) {
    if (!(ask && ask(caption, question))) {
      text.clear();
      return true;
    }
    *option = true;
    SaveZtourokuTerminalSettings(p.session, p.options);
  }
  text = replaced;
  return false;
}

QStringList SubjectAuthorityTerms(const QString& subject) {
  QString t = subject;
  // The double hyphen is replaced as a pair and yields one comma; a single hyphen stays in the
  // term. "日本--歴史／近代" becomes "日本,歴史,近代", three terms.
  t.replace(QStringLiteral("--"), QStringLiteral(","));
  for (const char16_t sep : {u'/', u'／', u'－'}) t.replace(QChar(sep), QLatin1Char(','));
  if (t.isEmpty()) return {};
  QStringList terms = platform::SplitCommaText(t);
  // A separator at the end stands for an empty last term. It is added when the split did not
  // deliver it, so "歴史／" gives "歴史" and an empty term.
  if (t.endsWith(QLatin1Char(',')) && (terms.isEmpty() || !terms.last().isEmpty())) terms << QString();
  return terms;
}

void LoadKobetuSettings(RegistrationDesk& p, int mode) {
  // Mode 0 only reads the file, mode 1 reads and applies it, and another mode such as 2 applies
  // the lines read earlier, or does nothing if none were loaded.
  if (mode == 0 || mode == 1) {
    p.kobetuLoaded = false;
    if (store::ReadKobetuDefaults(1, p.kobetuLines) != 0) {
      p.kobetuLines.clear();
      // Without the file automatic loading is switched off, so OpenMaterialNumber falls back to
      // the remembered tax rate.
      p.options.autoLoad = false;
      return;
    }
    p.kobetuLoaded = true;
    if (mode == 0) return;
  }
  if (!p.kobetuLoaded) return;
  store::RegistrationForm& f = p.form;
  const QString bookshop =
      store::ApplyKobetuDefaults(f, p.kobetuLines, p.receivingOrder, p.rememberedTaxRate);
  if (!bookshop.isEmpty()) {
    // The bookshop's own discount and rounding replace those of the file.
    f.CBmise.text = bookshop;
    if (SelectMiseByCode(p) < 0) f.CBmise.text = bookshop;
  }
  // Needed even without a bookshop, because the file may have set the rates and formulas the
  // prices depend on.
  ComputePricesFromTeika(f);
}

QString SaveKobetuSettings(RegistrationDesk& p, bool framedOnly) {
  // Only this program's tags are rewritten; the counter's own lines in the same file stay.
  if (store::RewriteKobetuDefaults(p.session, 1, store::KobetuSaveLines(p.form, framedOnly)) != 0)
    return QStringLiteral("設定を更新できませんでした！");
  // Brings the cached lines up to the file as it now stands, including lines of tags that other
  // programs wrote.
  store::ReadKobetuDefaults(1, p.kobetuLines);
  return QStringLiteral("個別館１ファイルを更新しました。");
}

QString SaveTaxRate(RegistrationDesk& p) {
  if (store::SaveTaxRateFile(p.form.Eszei) != 0) return QStringLiteral("消費税率を保存できませんでした！");
  // Changed only after the file was written, so the rate offered to the next entry is the saved
  // one.
  p.rememberedTaxRate = FieldInt(p.form.Eszei);
  return QStringLiteral("消費税率を保存しました。");
}

int SelectListByCode(store::ListField& list, bool zeroIsChoice) {
  const int code = FieldInt(list.text);
  // With 5 items, "3" selects position 3 and returns 0, while "5" clears the list and returns -1.
  // Code 0 also clears it, and zeroIsChoice tells whether that counts as an answer (0) or as
  // nothing chosen (1).
  if (code == 0) {
    list.Clear();
    return zeroIsChoice ? 0 : 1;
  }
  if (code < 0 || code >= list.items.size()) {
    list.Clear();
    return -1;
  }
  list.Select(code);
  return 0;
}

// Both codes start with the digit 0, so the letter after it decides the item. Other text is left
// as it is.
void KyoukaEnter(store::ListField& list) {
  if (list.text.startsWith(QLatin1String("0a"))) list.Select(0);
  else if (list.text.startsWith(QLatin1String("0b"))) list.Select(1);
}

// The result points into a static table and stays valid while the program runs; null means the
// list has no such button.
const CodeTableButton* CodeTableButtonOf(const QString& list) {
  static const CodeTableButton buttons[] = {{"CBmise", "1", 0},   {"CBsyubetu", "2", 1}, {"CBhimoku", "3", 2},
                                            {"CBbetu", "4", 3},   {"CBtana", "5", 4},    {"CBkyouka", "6", 5},
                                            {"CBsiryou", "8", 6}};
  for (const CodeTableButton& b : buttons)
    if (list == QLatin1String(b.list)) return &b;
  return nullptr;
}

void ReloadCodeTable(RegistrationDesk& p, const QString& list) {
  const CodeTableButton* b = CodeTableButtonOf(list);
  if (!b) return;
  store::RegistrationForm& f = p.form;
  if (b->reload == 0) {
    // Starts from an empty table, so a shop no longer in the file does not keep its old discount
    // and formulas.
    p.mise = frame::MiseTable{};
    frame::LoadMiseTable(p.mise);
    f.CBmise.items = p.mise.list;
    f.CBmise.Clear();
    return;
  }
  // Table numbers start at 1 and positions at 0: CBtana has number 4 and uses codeLists[3] and
  // fields[3]. The order of `fields` must match the table numbers and the assignments in
  // LoadCodeTablesIntoForm.
  QStringList& items = p.codeLists[static_cast<size_t>(b->reload - 1)];
  items.clear();
  frame::LoadCodeTables(b->reload, items);
  store::ListField* fields[] = {&f.CBsyubetu, &f.CBhimoku, &f.CBbetu, &f.CBtana, &f.CBkyouka, &f.CBsiryou};
  store::ListField* target = fields[b->reload - 1];
  target->items = items;
  // The earlier choice was made in the old list, where its position may have meant another item.
  target->Clear();
}

int LookUpReferenceRecord(RegistrationDesk& p, const QString& text, QString* basicText) {
  const store::RegistrationNumber n =
      store::SplitRegistrationNumber(text, p.layout, p.session.school.schoolNumber, p.options.schoolCheck);
  // A separate state takes the slot, so looking up another record doesn't disturb the entry on
  // screen.
  store::EntryState other;
  // Reset before the lookup, so a failed one leaves -1 and UseReferenceRecord refuses instead of
  // using the record found before.
  p.referenceFile = p.referenceRecord = -1;
  if (n.materialNumber <= 0 || store::ReadZentorySlot(other, n.materialNumber) < 0 || other.place < 0) return -1;
  QString units;
  if (store::ReadBsyosiRecord(other.placeFile, other.placeRecord, units) != 0) return -2;
  p.referenceFile = other.placeFile;
  p.referenceRecord = other.placeRecord;
  if (basicText) *basicText = store::RecordBody(units);
  return 0;
}

int UseReferenceRecord(RegistrationDesk& p) {
  store::EntryState& st = p.state;
  const qint16 withdrawn = st.withdrawnState, provisional = st.provisional;
  const int web = st.webLevel;
  store::SwitchEntryPage(p.form, st, 3);
  // Lowered while the form is rebuilt and raised again after both records were shown. A failed
  // read thus leaves a form that does not ask to be registered.
  p.unsavedEntry = false;
  // The form reset clears the withdrawn mark of the item on screen (the simple edition keeps it); its
  // provisional flag and web level stay.
  if (p.simpleEdition) st.withdrawnState = withdrawn;
  st.provisional = provisional;
  st.webLevel = web;
  // The texts go to the form only. Unlike a stored entry opened for correction, basicRecord and
  // holdingRecord are not assigned here, as these are another material's records.
  QString basic, holding;
  if (p.referenceFile < 0 || store::ReadBsyosiRecord(p.referenceFile, p.referenceRecord, basic) != 0) return -1;
  p.form.Mbsyosi = store::RecordBody(basic);
  store::ShowBsyosiOnForm(p.form, st, p.values);
  if (store::ReadLsyosiRecord(p.referenceFile, p.referenceRecord, holding) != 0) return -1;
  p.form.Mlsyosi = store::RecordBody(holding);
  if (p.simpleEdition) store::ShowLsyosiOnFormSimple(p.form, st);
  else store::ShowLsyosiOnForm(p.form, st);
  p.unsavedEntry = true;
  p.Log(0, p.referenceLogSerial, QStringLiteral("他書誌参照"), QString::number(p.referenceFile) + QLatin1Char('/') + QString::number(p.referenceRecord));
  return 0;
}

void LoadCodeTablesIntoForm(RegistrationDesk& p) {
  frame::LoadMiseTable(p.mise);
  // Table n goes into codeLists[n - 1], the same mapping ReloadCodeTable uses; a change of order
  // has to be made in both.
  for (int n = 1; n <= 6; ++n) frame::LoadCodeTables(n, p.codeLists[static_cast<size_t>(n - 1)]);
  store::RegistrationForm& f = p.form;
  f.CBmise.items = p.mise.list;
  f.CBsyubetu.items = p.codeLists[0];
  f.CBhimoku.items = p.codeLists[1];
  f.CBbetu.items = p.codeLists[2];
  f.CBtana.items = p.codeLists[3];
  f.CBkyouka.items = p.codeLists[4];
  f.CBsiryou.items = p.codeLists[5];
  // These three lists come from the form class and not from a code table, so they have no entry in
  // CodeTableButtonOf.
  f.CBsyozou.items = store::RegistrationForm::SyozouItems();
  f.CBwsiki.items = store::RegistrationForm::WsikiItems();
  f.CBzsiki.items = store::RegistrationForm::ZsikiItems();
}

namespace {
// One field's step on Enter: the field that follows, empty where the chain stops, and the mode
// letter InputModeOf returns for it.
struct ChainEntry {
  const char* field;
  const char* next;
  char mode;
};
// The search takes the first match, so a field should have one row. A following field need not
// have a row itself: EsyosiID leads to CBmise, and the chain ends there.
const ChainEntry kChain[] = {
    {"EbookN", "EbookY", 'h'},     {"EbookY", "EsrN", 'k'},        {"EsrN", "EsrY", 'h'},
    {"EsrY", "EwriterN", 'k'},     {"EwriterN", "EwriterY", 'h'},  {"EwriterY", "EpubN", 'k'},
    {"EpubN", "EpubY", 'h'},       {"EpubYomi", "", 'k'},          {"EpubY", "Ebunrui", 'c'},
    {"Ebunrui", "Epage", 'c'},     {"Epage", "Esize", 'c'},        {"Esize", "Eteika", 'c'},
    {"Eteika", "Eisbn", 'c'},      {"Eisbn", "Ezenkoku", 'c'},     {"Ezenkoku", "EsyosiID", 'c'},
    {"EsyosiID", "CBmise", 'c'},   {"Ekprice", "Ezprice", 'c'},    {"Ezprice", "CBsyubetu", 'c'},
    {"Eukey", "Ebunrui2", 'c'},    {"Ebunrui2", "CBsiryou", 'c'},  {"Eszei", "", 'c'},
    {"Ewari", "", 'c'},            {"Etosyo", "", 'k'},            {"CBsyozou", "Egenbo", 'c'},
    {"Egenbo", "Ehukuhon", 'c'},   {"Etuika", "", 'h'},            {"Ehukuref", "", 'c'},
    {"Ebook2N", "Ebook2Y", 'h'},   {"Ebook2Y", "Ewriter2N", 'k'},  {"Ewriter2N", "Ewriter2Y", 'h'},
    {"Ewriter2Y", "Egensyo", 'k'}, {"Egensyo", "EkenmeiN", 'h'},   {"EkenmeiN", "EkenmeiY", 'h'},
    {"EkenmeiY", "Ehanb", 'k'},    {"Ehanb", "Ekanzi", 'h'},       {"Ekanren", "Etokki", 'h'},
    {"Etokki", "", 'h'},           {"Ewriter3N", "Ewriter3Y", 'h'}, {"Ewriter3Y", "Egensyo", 'k'},
    {"Ekanzi", "", 'h'},
};
const ChainEntry* ChainOf(const QString& field) {
  for (const ChainEntry& e : kChain)
    if (field == QLatin1String(e.field)) return &e;
  return nullptr;
}
}  // namespace

// The result is empty both for a field outside the table and for one that ends its chain, so
// isEmpty() covers the two cases.
QString NextFieldOnEnter(const QString& field) {
  const ChainEntry* e = ChainOf(field);
  return e ? QString::fromLatin1(e->next) : QString();
}

char InputModeOf(const QString& field) {
  if (const ChainEntry* e = ChainOf(field)) return e->mode;
  // Fields outside the chain: the code lists, the copy number and the prices' formulas take their keys past
  // the method, the shelf and subject lists open it.
  static const std::pair<const char*, char> kOthers[] = {
      {"CBmise", 'c'},  {"CBsyubetu", 'c'}, {"CBhimoku", 'c'},  {"CBsiryou", 'c'},  {"CBzsiki", 'c'},
      {"CBwsiki", 'c'}, {"CBbetu", 'c'},    {"CBsyozou", 'c'},  {"CBkinka", 'c'},   {"CBhukuref", 'c'},
      {"Ehukuhon", 'c'}, {"CBtana", 'h'},   {"CBkyouka", 'h'}};
  for (const auto& [name, mode] : kOthers)
    if (field == QLatin1String(name)) return mode;
  // The null character, not the digit '0', for a field in neither table.
  return 0;
}

// Names must match exactly. Fields missing here, such as CBmise or Ekprice, return false, so a new
// field whose keys mark the entry as unsaved has to be added.
bool KeyRaisesUnsavedEntry(const QString& field) {
  static const char* const kFields[] = {
      "EbookN",   "EbookY",   "EsrN",     "EsrY",      "EwriterN",  "EwriterY",  "EpubN",    "EpubY",
      "Ebunrui",  "Epage",    "Esize",    "Eteika",    "Eisbn",     "Ezenkoku",  "EsyosiID", "CBbetu",
      "CBtana",   "CBkyouka", "CBsyozou", "Egenbo",    "Ehukuhon",  "Ebook2N",   "Ebook2Y",  "Ewriter2N",
      "Ewriter2Y", "Egensyo", "EkenmeiN", "EkenmeiY",  "Ehanb",     "Ekanren",   "Etokki",   "Ewriter3N",
      "Ewriter3Y"};
  for (const char* f : kFields)
    if (field == QLatin1String(f)) return true;
  return false;
}

QString NormalizeSeparator(const QString& field, const QString& text) {
  if (text.isEmpty()) return text;
  QStringList seps;
  QChar by;
  if (field == QLatin1String("Epage")) seps = {"/", "*", ",", " "}, by = QLatin1Char('+');
  else if (field == QLatin1String("Esize")) seps = {"*", "/", ",", " "}, by = QLatin1Char('X');
  else if (field == QLatin1String("EpubY")) seps = {"/", ",", " ", "*"}, by = QLatin1Char('.');
  else return text;
  // Separators are tried in list order, not in the order they stand in the text, and one character
  // is replaced. For Epage, "12,34/5" becomes "12,34+5", since the slash is tried first; the comma
  // stays.
  for (const QString& sep : seps) {
    const qsizetype at = text.indexOf(sep);
    if (at >= 0) {
      QString t = text;
      t[at] = by;
      return t;
    }
  }
  return text;
}

void MarkNdlResearch(store::RegistrationForm& f) {
  // Text already in the field is kept: "初版" becomes "初版／NDL再検索".
  f.Etokki = f.Etokki.isEmpty() ? QStringLiteral("NDL再検索") : f.Etokki + QStringLiteral("／NDL再検索");
}

}  // namespace lx::store
