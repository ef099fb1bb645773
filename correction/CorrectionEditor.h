#pragma once
// The correction editor of the batch correction: one material's basic and holding data as the fields of a
// RegistrationForm (the single-record dialog shows them, the batch runs fill and read them hidden), the
// material it holds, and the per-PC switches that change how records are read and rebuilt.
//
//   CorrectionEditor editor;
//   editor.switches = switchesFromTheMainWindow;
//   editor.fixedValues = [&](RegistrationForm& form) { ... };   // the main window's fixed values
//   if (LoadCorrectionMaterial(editor, 123) == kCorrectionLoaded) { ...edit editor.form... }
//   SaveCorrectedRecord(session, editor, editor.entry.placeFile, editor.entry.placeRecord, 0);
//
// Loading reads the material's entry slot and both records (no lock: readers only). A material without a
// record place is refused: the editor never makes up a place for it.
#include <QString>

#include <array>
#include <functional>

#include "store/collection/EntryState.h"
#include "store/registration/EntryValues.h"
#include "store/registration/RegistrationForm.h"

namespace lx::correction {

// The switches of the correction program, by their terminal settings codes.
struct CorrectionSwitches {
  bool ignoreOthers = false;     // 50: the automatic steps of 51, 53, 54, 55 are skipped
  bool selectByCode = false;     // 51: code lists are selected again from their code
  bool rebuildBasic = false;     // 52: the basic record is rebuilt and rewritten too
  bool kindToBook = false;       // 53: an empty material kind becomes list item 1
  bool acceptToPurchase = false; // 54: an empty acceptance kind becomes list item 1
  bool eTo726 = false;           // 55 "Ｅ→726": classification "726.6" becomes "E726.6"
  bool cTo7798 = false;          // 55 "Ｃ→779.8": "779.8" becomes "C779.8"
};

// The code values taken from the code fields of a holding record.
enum CodeField { kCodeBookshop, kCodeBudget, kCodeAcceptKind, kCodeMaterialKind, kCodeShelving, kCodeShelf,
                 kCodeSubject, kCodeFieldCount };

struct CorrectionEditor {
  store::RegistrationForm form;
  CorrectionSwitches switches;
  // The main window's fixed values, applied at the end of reading a holding record (see
  // ParseLsyosiIntoEditor); none when empty.
  std::function<void(store::RegistrationForm&)> fixedValues;

  // The material: number, record place, item state (0 in collection, 1 withdrawn, 2 missing), the marks of
  // the special note (EntryState), the classification keywords of the related items (values).
  store::EntryState entry;
  store::EntryValues values;
  bool stateShownRed = false;  // the item state box's caption shows a state read from a record
  std::array<int, kCodeFieldCount> codes{};
  int taxRate = 0;
  int discountRate = 0;
  // The rounding choices the last price computation read (indexes of CBwsiki / CBzsiki), -1 before any.
  int wsikiIndex = -1;
  int zsikiIndex = -1;
  // The texts last built (BsyosiText, LsyosiText).
  QString bsyosiText, lsyosiText;
  // Edits, lookups and loading set it; a save clears it.
  bool entryChanged = false;
};

// Puts the basic record text in form.Mbsyosi onto the editor fields.
void ParseBsyosiIntoEditor(CorrectionEditor& editor);
// Shows the item state on CBzyoseki, puts the holding record text in form.Mlsyosi onto the editor fields
// (empty values empty their field), then, when the text held a field, applies the fixed values and the
// completions of switches 53 and 54.
void ParseLsyosiIntoEditor(CorrectionEditor& editor);

// Results of LoadCorrectionMaterial; `readerCode` gets the failing reader's code.
inline constexpr int kCorrectionLoaded = 0;
inline constexpr int kCorrectionNoRecords = 1;        // not registered, or no record place
inline constexpr int kCorrectionEntryUnreadable = -1;
inline constexpr int kCorrectionBasicUnreadable = -2;
inline constexpr int kCorrectionHoldingUnreadable = -3;
// "登録書誌エントリーデータが正しく取得できません！"
extern const QString kNoEntryDataMessage;

// Loads material `number`: empties the editor (unless `keepNumber`, the dialog's number entry keeps what was
// typed), resets the material, reads its entry slot, then its basic and holding records into the memos and
// the fields.
int LoadCorrectionMaterial(CorrectionEditor& editor, int number, bool keepNumber = false, int* readerCode = nullptr);

}  // namespace lx::correction
