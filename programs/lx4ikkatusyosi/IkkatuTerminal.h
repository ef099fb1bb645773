#pragma once
// The per-PC options of the batch correction in the terminal settings file C:\LX4LENV\ltanmatu.txt: the
// registration-type items it shows (31-37, 40) and its own batch items (50-56), which only it writes.
#include <QString>
#include <QStringList>

#include "correction/CorrectionEditor.h"
#include "frame/Session.h"

namespace lx::ikkatu {

struct IkkatuTerminal {
  int terminalNumber = 0;  // item 0
  // Registration-type items, shown only (31 drives the dialog's automatic preset loading, 36 its readings).
  bool autoload31 = false, ndl32 = false, school33 = false, sintyaku34 = true, kobetuMinyuu35 = true,
       hurigana36 = false, hokan40 = true;
  bool bunE37 = true, bunC37 = true, bunK37 = true;
  // Batch items.
  bool noOther50 = false;   // CBnoother
  int koumokuCode51 = 0;    // CBkoumokuCode item
  int kihonsyosi52 = 0;     // CBkihonsyosi item
  int siryouHokan53 = 0;    // CBsiryouhokan item
  int usyubetuHokan54 = 0;  // CBusyubetuhokan item
  bool ibunE55 = false, ibunC55 = false, ibunK55 = false;
  bool autoexe56 = false;   // CBautoexe
};

// The correction editor's switches from the batch items.
correction::CorrectionSwitches SwitchesOf(const IkkatuTerminal& t);

// "この端末の端末設定ファイルを、メイン端末として初期化しました。"
extern const QString kIkkatuTanmatuInitialised;
// The set written when the file is missing at start, and the one a save starts from.
QStringList IkkatuTerminalDefaultSet();
QStringList IkkatuTerminalSaveSet();

// Reads the file into `t` (and session.terminalNumber). 0 read; -1 the file was missing and the default set
// was written (`message` gets the text to show); -2 the file is there but cannot be read: it is left as it is,
// the default set holds in memory and `message` says so.
int ReadIkkatuTerminalSettings(frame::Session& session, IkkatuTerminal& t, QString* message);
// The lines of items 50-56 as `t` holds them.
QStringList IkkatuBatchLines(const IkkatuTerminal& t);
// Replaces the first line of each of items 50-56 (or appends it), keeping every other line, under the lock
// "ltanmatu" when the lock mode is above 0. A missing file starts from the save set (`message` gets the
// initialised text). 0 saved, -999 lock refused, -1 write failure.
int SaveIkkatuTerminalSettings(frame::Session& session, const IkkatuTerminal& t, QString* message);

}  // namespace lx::ikkatu
