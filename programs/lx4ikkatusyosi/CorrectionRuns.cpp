/*
 * Corrects materials one after another, each through the same path: take the record-edit lock
 * where the lock mode asks for it, load the stored records into the shared editor, change the
 * form, build both texts, write them and release the lock. The file run changes the form from the
 * columns of a line; the list run relies on the values put in during loading or on a dialog. Both
 * runs use one editor and one lock number, so materials cannot overlap, and each step leaves the
 * editor switched back for the next one.
 */
#include "CorrectionRuns.h"

#include <QFile>

#include "correction/CorrectionRecords.h"
#include "frame/HaitaLock.h"
#include "platform/CommaText.h"
#include "platform/SettingsText.h"
#include "store/collection/EntryState.h"
#include "store/collection/SyosiRecords.h"
#include "store/registration/FormRecordText.h"

namespace lx::ikkatu {

using namespace correction;

const QString kFileRunDoneMessage = QStringLiteral("作業を終了しました。\n作業結果は、結果ログを参照して下さい。");

QString RunRefusal(const frame::Session& session) {
  // Terminal number 0 passes under every lock mode, and with lock mode 0 every terminal passes.
  if (session.lockMode > 0 && session.terminalNumber != 0)
    return QStringLiteral("一括修正はメイン端末で実行して下さい。\n（この端末の端末番号：") +
           QString::number(session.terminalNumber) + QStringLiteral("）\n他の端末を停止してメイン端末で実行して下さい。");
  return {};
}

void CorrectionRunner::ReleaseEditLock() {
  if (editLockNumber_ > 0) frame::LockZnRecord(session_, editLockNumber_, session_.terminalNumber, 9);
  // Zero makes a repeated call do nothing, so the runs can call this after each material and once
  // more at the end.
  editLockNumber_ = 0;
}

bool CorrectionRunner::LoadForRun(int number, QString* failure) {
  // At most one material is locked at a time: a lock left from the previous material, for example
  // after a failed load, goes before the next one is asked for.
  ReleaseEditLock();
  if (number <= 0) {
    *failure = QStringLiteral(",失敗,Zentory不正");
    store::SwitchEntryPage(editor_.form, editor_.entry, 2);
    return false;
  }
  if (session_.lockMode >= frame::kLockFull) {
    // A registration window that has the material open holds its record-edit lock: the run leaves it.
    if (frame::LockZnRecord(session_, number, session_.terminalNumber, 1) != 1) {
      // The first line of the lock file goes into the log as the holder's terminal; "?" stands in
      // when there is no such line.
      QStringList holder;
      platform::LoadTextLines(frame::HaitaLockPath(QStringLiteral("ZN") + QString::number(number)), holder);
      *failure = kEditedElsewhereFailure.arg(holder.value(0, QStringLiteral("?")));
      store::SwitchEntryPage(editor_.form, editor_.entry, 2);
      return false;
    }
    // Noted only after the lock was granted, so ReleaseEditLock cannot release a lock that another
    // terminal holds. From here on a failed load leaves the lock to the next ReleaseEditLock call.
    editLockNumber_ = number;
  }
  int code = 0;
  const int rc = LoadCorrectionMaterial(editor_, number, false, &code);
  switch (rc) {
    case kCorrectionLoaded: return true;
    case kCorrectionEntryUnreadable: *failure = QStringLiteral(",失敗,Zentory不正"); break;
    case kCorrectionNoRecords: *failure = QStringLiteral(",失敗,書誌なし"); break;
    case kCorrectionBasicUnreadable: *failure = QStringLiteral(",失敗,基本書誌リードエラー,") + QString::number(code); break;
    default: *failure = QStringLiteral(",失敗,個別館書誌リードエラー,") + QString::number(code); break;
  }
  store::SwitchEntryPage(editor_.form, editor_.entry, 2);
  return false;
}

int CorrectionRunner::CorrectOneMaterial(int placeFile, int placeRecord, bool rewriteBasic) {
  // Both texts are built before anything is written: a text too long for its record changes neither.
  bool fits = !rewriteBasic || BuildBsyosiFromEditor(editor_);
  // The build call stands first in the condition, so the holding text is built even when the basic
  // text did not fit.
  fits = BuildLsyosiFromEditor(editor_) && fits;
  int rc = -1;
  if (fits) {
    rc = store::WriteLsyosiRecord(session_, placeFile, placeRecord, editor_.lsyosiText);
    // The basic record is written only after the holding record's writer returned 0.
    if (rc == 0 && rewriteBasic) rc = store::WriteBsyosiRecord(session_, placeFile, placeRecord, editor_.bsyosiText);
  }
  store::SwitchEntryPage(editor_.form, editor_.entry, 2);
  editor_.entryChanged = false;
  return rc < 0 ? -1 : 1;
}

void CorrectionRunner::RunBatchCorrection(const CorrectionHeader& header, const QStringList& lines,
                                          const QList<bool>& ticks, QStringList& log) {
  const int numberColumn = header.columns[0];
  for (qsizetype i = 1; i < lines.size(); ++i) {
    if (i >= ticks.size() || !ticks.at(i)) continue;
    store::SwitchEntryPage(editor_.form, editor_.entry, 2);
    const QStringList fields = platform::SplitCommaText(lines.at(i));
    if (fields.size() != header.columnCount) {
      // Not used; its line says so, so that the log accounts for every ticked line.
      const QString number = platform::FieldAt(fields, numberColumn);
      // A line without a number is named by its position: index 3 gives "4行目". Four fields under a
      // five-column header end in "（4/5）".
      log << (number.isEmpty() ? QString::number(i + 1) + QStringLiteral("行目") : number) +
                 QStringLiteral(",失敗,項目数不一致（") + QString::number(fields.size()) + u'/' +
                 QString::number(header.columnCount) + QStringLiteral("）");
      continue;
    }
    const QString numberText = fields.at(numberColumn);
    QString failure;
    if (!LoadForRun(NumberValue(numberText), &failure)) {
      log << numberText + failure;
      continue;
    }
    // Slot 0 is the material number and is not written into the form. A negative column means the
    // file lacks that item, so the loaded value stays. As this runs after the load, a value from
    // the file replaces a fixed value put in during loading.
    for (int slot = 1; slot < kItemSlots; ++slot)
      if (header.columns[slot] >= 0) SetSlotField(editor_.form, slot, fields.at(header.columns[slot]));
    const int rc = CorrectOneMaterial(editor_.entry.placeFile, editor_.entry.placeRecord, true);
    ReleaseEditLock();
    log << numberText + (rc == 1 ? QStringLiteral(",完了") : QStringLiteral(",失敗,") + QString::number(rc));
  }
  ReleaseEditLock();
}

void CorrectionRunner::RunListCorrection(CorrectionTargets& targets, bool automatic, bool rewriteBasic,
                                         const std::function<int()>& showDialog, QStringList& log,
                                         const std::function<void(const QString&)>& shown) {
  log.clear();
  for (int i = 0; i < targets.size(); ++i) {
    if (!targets.entries().at(i).ticked) continue;
    store::SwitchEntryPage(editor_.form, editor_.entry, 2);
    const QString numberText = CorrectionTargets::Unmarked(targets.entries().at(i).text);
    QString failure;
    if (!LoadForRun(NumberValue(numberText), &failure)) {
      log << numberText + failure;
      // A material that could not be loaded is marked but keeps its tick, unlike one whose
      // correction returned a failure other than 9.
      targets.Mark(i, u'-');
      continue;
    }
    if (shown) shown(editor_.form.EbookN);
    // Without a dialog function the result is 0, which is logged as not saved.
    const int result = automatic ? CorrectOneMaterial(editor_.entry.placeFile, editor_.entry.placeRecord, rewriteBasic)
                                 : (showDialog ? showDialog() : 0);
    ReleaseEditLock();
    if (result == 1) {
      log << numberText + QStringLiteral(",完了");
      targets.Mark(i, u'+');
      targets.SetTicked(i, false);
      continue;
    }
    log << numberText + QStringLiteral(",失敗,") + QString::number(result);
    targets.Mark(i, u'-');
    // 9 ends the run before the tick is removed: this entry stays ticked, and the ones after it
    // keep both tick and text.
    if (result == 9) break;
    targets.SetTicked(i, false);
  }
  ReleaseEditLock();
  store::SwitchEntryPage(editor_.form, editor_.entry, 2);
}

int SaveResultLog(const QString& nativePath, const QStringList& log) {
  // The old file goes first because success is read from the file's presence after the save; one
  // left behind would count as saved.
  QFile::remove(nativePath);
  platform::SaveTextLines(nativePath, log);
  return QFile::exists(nativePath) ? 0 : -1;
}

}  // namespace lx::ikkatu
