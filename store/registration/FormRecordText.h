#pragma once
// Record texts from the registration form and back.
//
// BuildBsyosiFromForm / BuildLsyosiFromForm make the basic and the holding record text of the material on
// the form: every typed value is cleaned (RecordText.h) and put back into its field so that the form shows
// what is stored; a publisher typed with its reading after "‖" is split; a missing JAN code and missing
// prices are filled; the codes the registration needs are set in the EntryState; the cleaned values are
// copied into the EntryValues for the index. The basic builder runs first: the holding builder refines the
// NDC class it left.
//
// ShowBsyosiOnForm / ShowLsyosiOnForm put a stored record's fields onto an emptied form (SwitchEntryPage):
// an unnumbered author or title fills the first empty field, a second classification goes to Ebunrui2.
#include <QString>

#include <functional>

#include "store/collection/EntryState.h"
#include "store/registration/EntryValues.h"
#include "store/registration/RegistrationForm.h"

namespace lx::store {

// "データがオーバーフローしました。\nこの表示が出たらQVNに連絡して下さい。"
extern const QString kRecordOverflowMessage;

// Builds the basic record text into form.Mbsyosi (and its sizes Lkihonsize, Lkihonsize2). Returns true
// when the text is longer than a basic record holds (the window shows kRecordOverflowMessage; the record
// writer will refuse it).
bool BuildBsyosiFromForm(RegistrationForm& form, EntryState& state, EntryValues& values);
// Builds the holding record text into form.Mlsyosi (Lkobetusize, Lkobetusize2); sets kindCode,
// shelvingCode, spendingCode, withdrawnCode, the acceptance date, purchasePrice, taxedPrice, provisional and
// refines ndcClass. Returns true on overflow, as above.
bool BuildLsyosiFromForm(RegistrationForm& form, EntryState& state, EntryValues& values);
// The simple edition's holding text: the same fields, but "O" before "R" and "r", which are written as
// typed (list texts); an empty tax-included price is rounded
// half up when the tax rounding choice is past its first item.
bool BuildLsyosiFromFormSimple(RegistrationForm& form, EntryState& state, EntryValues& values);

// The parts of an acceptance date (yyyymmdd, or y/m/d with "/" or "." between): sets year, month and day as
// far as they are valid and returns the school year (April to March), 0 when the date is not valid.
int ParseAcceptDate(const QString& text, int* year, int* month, int* day);

// The NDC main class of a classification text: "E…" 7, "K…" 10, else the leading number / 100 (10 when
// that is above 9: no main class).
int NdcClassOf(const QString& classification);

// Puts the basic record text of form.Mbsyosi onto the form; sets the three marks of the special note and
// the classification keywords of the related items.
void ShowBsyosiOnForm(RegistrationForm& form, EntryState& state, EntryValues& values);

// Where the readers of a basic record text differ (the registration's above, the correction editor's).
struct BsyosiReading {
  // An unnumbered author or author reading (A, a) fills the first empty of this many fields; the others
  // take only a numbered one (A4).
  int openAuthorFields = 4;
  // A numbered field with nothing after its number empties its field (otherwise the field is left).
  bool numberedEmptyClears = false;
  // Applied to both classification fields once the text is read, when it held a classification (b).
  std::function<void(QString&)> convertClass;
  // The state field (U), when the reader takes it.
  std::function<void(const QString&)> state;
};
// The fields of a basic record text onto the form: titles and authors into their numbered or first empty
// fields, the subject headings joined with "／", the three marks of the special note and the classification
// keywords of the related items; then an author typed "name/reading" without a reading is split at its first
// "/", and the mark characters of every author field become blanks.
void ReadBsyosiFields(const QString& text, RegistrationForm& form, EntryState& state, EntryValues& values,
                      const BsyosiReading& reading);
// The price rates a shown holding record gives the price computation.
struct ShownRates {
  int discountRate = 0;
  int taxRate = 0;
};
// Puts the holding record text of form.Mlsyosi onto the form, and the material's state from its entry
// slot (state.provisional, state.withdrawnState, state.webLevel): "仮登録", the withdrawn box, the web
// publication list.
ShownRates ShowLsyosiOnForm(RegistrationForm& form, const EntryState& state);
// The simple edition's reader: no web publication list; the rounding choices are shown as stored, a discount
// rounding holding "0:切り捨て" as "0:税と一括処理".
ShownRates ShowLsyosiOnFormSimple(RegistrationForm& form, const EntryState& state);

// Empties the entry's values before a new entry or a web lookup: the derived codes, the marks and the
// correction mode of the state, and every entry value.
void ResetEntryState(EntryState& state, EntryValues& values);

// Empties the form's pages after a registration: kind 0 the holding fields, 1 the basic fields, 2 both and
// the number fields, 3 both but keeps the numbers. Always empties the record previews and the duplicate-copy
// lists. The withdrawn mark and the withdrawn code of the state go back to 0 with the holding fields.
void SwitchEntryPage(RegistrationForm& form, EntryState& state, int kind);

}  // namespace lx::store
