#pragma once
// Recording the result of a check in the collection: every item of the working list is marked missing
// (",$U2", entry slot state 3) or found again (",$U0", state 1) in its basic and holding records, its entry
// slot and its statistics record, after the basic and holding files concerned were copied to
// \LXBASEDAT\BKup. Each record is read and written under its own lock.
#include <QString>
#include <QStringList>

#include "frame/Session.h"
#include "store/collection/RecordText.h"

namespace lx::tenken {

enum class CheckStateMode { Missing, Found };

inline const QString kRecordQuestionCaption = QStringLiteral("不明記録の確認");
inline const QString kRecordMissingQuestion =
    QStringLiteral("対処書誌を \\OLDBASEDAT\\Bkup にバックアップ後\n照合結果を利用して、書誌に不明を記録します。");
inline const QString kRecordFoundQuestion =
    QStringLiteral("対象書誌を \\OLDBASEDAT\\BKup\\ にバックアップ後\n照合結果を利用して、書誌に発見を記録します。\n　（不明を解除）");
inline const QString kRecordedText = QStringLiteral("記録しました。");
inline const QString kRecordFailuresText = QStringLiteral("記録できなかった資料が %1 件あります。");
inline const QString kBackupFailedText = QStringLiteral("バックアップを作成できませんでした！\n書誌には記録していません。");

// The state change of one record text. 0 changed; -1 withdrawn and kept; -2 already missing; -3 already
// normal; -4 nothing to mark found; -5 no field to insert before.
int SetCheckState(QString& text, store::RecordKind kind, CheckStateMode mode, bool excludeWithdrawn);

// Copies BSYOSI<n> and LSYOSI<n> of every place file of the list to the backup folder, named with the
// suffix. 0 copied; -1 no usable entry; -2 a copy failed.
int BackupSyosiFiles(const QStringList& entries, const QString& suffix);

struct RecordOutcome {
  int written = 0;    // items with at least one record rewritten
  int unchanged = 0;  // items already in the state (or kept as withdrawn)
  int moved = 0;      // the entry's place no longer holds the item: left alone
  int failed = 0;     // a record, slot or statistics record could not be read or written, or did not fit
};
RecordOutcome RecordCheckResults(frame::Session& session, const QStringList& entries, CheckStateMode mode,
                                 bool excludeWithdrawn);

}  // namespace lx::tenken
