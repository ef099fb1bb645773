#pragma once
// The rules of the reservation list editing on the reservation page and of the reservation-file panel
// Pyoyakukakunin (menu "予約確認・f4"): waiting reservations are checked, removed on the screen and saved
// through the reservation store; when the last one goes the file is deleted (after the operator agrees) and
// the item's lending record loses its reservation mark. YoyakuPanels.h shows them.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "C_counter.h"

namespace lx::counter {

inline const QString kHolderNotRemovableText = QStringLiteral("既に予約引当を行った予約者は削除できません。");
inline const QString kYoyakuDeletedText = QStringLiteral("削除しました。");
inline const QString kNoYoyakuFilesText = QStringLiteral("予約ファイルはありません。");
inline const QString kYoyakuFileMissingText = QStringLiteral("予約ファイルが見つかりません！");
inline const QString kHukuhonFaultText = QStringLiteral("複本データに問題があります”");
inline const QString kNoBookReferenceText = QStringLiteral("この予約ファイルは、正しい書誌参照を保持していません！");
inline const QString kSaveYoyakuCaption = QStringLiteral("予約更新の確認");
inline const QString kSaveYoyakuQuestion = QStringLiteral("変更した予約データを保存しますか？");
inline const QString kDeleteYoyakuCaption = QStringLiteral("予約ファイル削除の確認");
inline const QString kDeleteYoyakuQuestion = QStringLiteral("予約が無くなりました！\n予約ファイルを削除します。");
inline const QString kDeleteHeldYoyakuQuestion =
    QStringLiteral("予約が無くなりました！\n引当処理は、既に完了しています。\n予約ファイルを削除します。");
inline const QString kYoyakuKeptText =
    QStringLiteral("他の端末で予約が追加されたため、予約ファイルは削除しませんでした。");
inline const QString kYoyakuLockRefusedText =
    QStringLiteral("排他抑制により、予約ファイルを更新できませんでした！\n時間をおいて、もう一度保存して下さい。");
inline const QString kYoyakuNotWrittenText = QStringLiteral("予約ファイルを保存できませんでした！");

// An entry of the holder ("<ID>,<user text>/引当"): it can be neither checked nor removed.
bool IsHolderEntry(const QString& entry);

// "全て選択": the rows of the entries that may be checked (every entry but the holder's); the remove button
// is enabled when there is one.
QList<int> CheckAllYoyakuEntries(CCounter& program);
// An entry was checked (`checked`) or unchecked. False when it must be unchecked again (the holder's entry,
// with its message in `action`); checking any other entry enables the remove button.
bool CheckYoyakuEntry(CCounter& program, int row, bool checked, PageAction& action);
// "チェックした予約を取り消す": the checked rows leave the list on the screen; the file is not touched until
// "変更を保存".
void RemoveCheckedYoyakuEntries(CCounter& program, const QList<int>& checkedRows);

// Saves the edited list of the reservation file in hand (SaveYoyakuChanges): the number of entries written,
// or -1 when the list ran empty. An empty list asks `askDelete` (kDeleteYoyakuCaption, and
// kDeleteHeldYoyakuQuestion when the list held a hold, else kDeleteYoyakuQuestion) before the file is
// deleted; the item's lending record then loses its reservation mark, except a hold's (mark 2), which stays
// for its holder. Messages go to `action`.
using AskYesNoFn = std::function<bool(const QString& caption, const QString& question)>;
int SaveYoyakuChanges(CCounter& program, const AskYesNoFn& askDelete, PageAction& action);
// "変更を保存" after its question (answered `yes`): saved on Yes; either way the list, the item line and the
// borrower line are emptied and the button disabled.
void Bhozon2Answered(CCounter& program, bool yes, const AskYesNoFn& askDelete, PageAction& action);

// The privacy countdown ran out in file-view mode (page mark 4): the edits are saved without asking when
// "変更を保存" is enabled (a list that ran empty keeps its file: nobody agreed to the deletion), then the file
// list, the entry list and the item and borrower lines are emptied, the panel hidden and the buttons disabled.
void YoyakuFileViewTimeOut(CCounter& program, PageAction& action);

// "予約確認・f4": closes the panel when it is shown, else lists the reservation files and shows it on the
// reservation page ("予約ファイルはありません。" when there is none).
void ToggleYoyakuFilePanel(CCounter& program, PageAction& action);
// A listed file clicked: the page shows its item, its borrower, its holder and its waiting reservations.
void OpenListedYoyakuFile(CCounter& program, const QString& listEntry, PageAction& action);
// "閉じる": the panel hidden and emptied, the countdown stopped, the lending page in front.
void CloseYoyakuFilePanel(CCounter& program);
// The reservation page's reset (unless it keeps the file list): the panel hidden, its list and the unsaved
// removals dropped, the edit buttons disabled.
void ForgetYoyakuFilePanel(CCounter& program);

}  // namespace lx::counter
