#pragma once
// Building the corrected record texts from the correction editor and saving them.
//
// Both texts are rebuilt whole, in a fixed order, from the editor alone (a tag the editor does not hold is
// not kept); every field is cleaned and the cleaned value written back so that the editor shows what is
// stored. The number field ",$v" is always written; any other field only when its editor field is not
// empty (its tag also when cleaning left nothing).
//
// A text longer than its record holds (2035 units of basic text, 499 of holding text) is never written:
// the save refuses it with a message and keeps the editor as it is.
#include <QString>

#include "correction/CorrectionEditor.h"
#include "frame/Session.h"

namespace lx::correction {

// Cleaning of one field: mode 0 (codes, numbers, dates) removes every "," and half-width blank; mode 1
// (texts) turns " ; " and ", " into "；", any other "," into "，" and half-width blanks into "　".
QString CleanFieldText(const QString& text, int mode);

// Build the texts into editor.bsyosiText / lsyosiText, shown in form.Mbsyosi / Mlsyosi with their sizes.
// True when the text fits its record.
bool BuildBsyosiFromEditor(CorrectionEditor& editor);
bool BuildLsyosiFromEditor(CorrectionEditor& editor);

// The message for a text that does not fit: which record, its length and the room.
QString TextTooLongMessage(bool basic, qsizetype units);

// Results of SaveCorrectedRecord.
inline constexpr int kCorrectionSaved = 0;
inline constexpr int kCorrectionWriteFailed = -1;
inline constexpr int kCorrectionTextTooLong = -2;

// Saves the editor's material at (placeFile, placeRecord): logs 107010 "書誌修正", builds the basic text when
// switch 52 is on (or `basicToo`, the batch run from a correction file) and the holding text, writes the
// holding record and then, when that succeeded, the basic record, through the collection's record writers
// (which take their locks as the lock mode asks). After a save the editor is emptied; after a refused text
// or a failed write it is kept, so nothing typed is lost. `message` gets the refusal's text.
int SaveCorrectedRecord(frame::Session& session, CorrectionEditor& editor, int placeFile, int placeRecord, int extra,
                        bool basicToo = false, QString* message = nullptr);

}  // namespace lx::correction
