#pragma once
// The two batch runs of the correction program and their shared steps: loading one material for a run (its
// failure line when it cannot be read), CorrectOneMaterial (build and write both texts), the run over the
// ticked lines of a tagged correction file and the run over the ticked entries of the target list.
//
// Every material gets one line in the result log: its number text and ",完了" or ",失敗,<reason>". A
// material whose entry slot, basic record or holding record cannot be read is skipped (its stored records
// stay as they are: nothing is rebuilt without them).
//
// Records are written through the collection's record writers, which take the record locks the lock mode
// asks for; a run writes only its own records, so a registration into other records of the same files
// meanwhile loses nothing. With lock mode 3 each material is corrected under its record-edit lock
// ("ZN<number>"), as a registration window holds it: a material open in a registration window on another
// terminal fails with a line naming that terminal and is left as it is.
#include <QString>
#include <QStringList>

#include <functional>

#include "CorrectionTargets.h"
#include "TaggedFile.h"
#include "correction/CorrectionEditor.h"
#include "frame/Session.h"

namespace lx::ikkatu {

// The refusal of a run on a terminal other than the main one while a lock mode is set (the window's
// Lhaitaexp asks for the other terminals to be stopped and the run made on the main terminal). Empty when
// the run may start.
QString RunRefusal(const frame::Session& session);

// "作業を終了しました。\n作業結果は、結果ログを参照して下さい。"
extern const QString kFileRunDoneMessage;

class CorrectionRunner {
 public:
  CorrectionRunner(frame::Session& session, correction::CorrectionEditor& editor) : session_(session), editor_(editor) {}

  // Loads material `number` into the editor for a run. True when loaded; otherwise `failure` gets the
  // log suffix (",失敗,Zentory不正", ",失敗,書誌なし", ",失敗,基本書誌リードエラー,<c>",
  // ",失敗,個別館書誌リードエラー,<c>", or ",失敗,他の端末で編集中（端末<n>）" when another terminal holds the
  // material's record-edit lock). The lock taken here is held until ReleaseEditLock.
  bool LoadForRun(int number, QString* failure);
  void ReleaseEditLock();

  // Builds the texts (the basic one only with `rewriteBasic`) and writes the holding record, then the basic
  // record; clears the editor. 1 written; -1 a text did not fit or a write failed.
  int CorrectOneMaterial(int placeFile, int placeRecord, bool rewriteBasic);

  // The file run over lines[1..] whose tick is set (ticks[i] for lines[i]); appends to `log`.
  void RunBatchCorrection(const CorrectionHeader& header, const QStringList& lines, const QList<bool>& ticks,
                          QStringList& log);

  // The list run over the ticked entries. With `automatic` each material is written by CorrectOneMaterial
  // (the basic record too with `rewriteBasic`); otherwise `showDialog` shows the loaded material and returns
  // KobetuResult (1 saved, 0 not saved, 9 stop). Entries get "+" or "-" and corrected ones are unticked.
  // `shown` is told each loaded material's title. Clears and fills `log`.
  void RunListCorrection(CorrectionTargets& targets, bool automatic, bool rewriteBasic,
                         const std::function<int()>& showDialog, QStringList& log,
                         const std::function<void(const QString&)>& shown = {});

 private:
  frame::Session& session_;
  correction::CorrectionEditor& editor_;
  int editLockNumber_ = 0;  // the material whose record-edit lock this run holds (0 none)
};

inline const QString kEditedElsewhereFailure = QStringLiteral(",失敗,他の端末で編集中（端末%1）");

// Writes the result log as a CP932 text file with CR LF, replacing an existing one. 0 saved, -1 not.
int SaveResultLog(const QString& nativePath, const QStringList& log);

}  // namespace lx::ikkatu
