#pragma once
// One item's lending record as the correction panels show and edit it: the four one-byte fields as list
// positions, the counts, the user ID and the three dates as decimal texts. The copy group, copy number and
// the last byte are never shown and keep their stored values when the panel is written back.
#include <QString>
#include <QStringList>

#include "overdue/BatchReturn.h"
#include "frame/Session.h"

namespace lx::tien {
using overdue::RecordPlace;

struct KasiRecordView {
  int lent = 0;        // position in LentFlagItems()
  int mark = 0;        // ReservationMarkItems()
  int relend = 0;      // RelendFlagItems()
  int userKind = 0;    // UserKindItems()
  QString timesLent, timesReserved, userId, lendDate, dueDate, lastLendDate;
  bool operator==(const KasiRecordView&) const = default;
};

QStringList LentFlagItems();         // "0:未貸出", "1:貸出中", "データ不正"
QStringList ReservationMarkItems();  // "0:予約なし", "1:予約中", "2:予約引き当て中", "データ不正"
QStringList RelendFlagItems();       // "0:通常", "1:再貸出", "データ不正"
QStringList UserKindItems();         // "0:未設定", "1:生徒", "2:職員", "3:一般", "データ不正"

// ShowKasiRecord's read (no lock): out-of-range bytes normalised (a lent flag of 2 stays 2, "データ不正").
// 0 read; -1 the file is missing or cannot be opened; -2 the record cannot be read whole.
int ReadKasiRecordView(bool rootMoved, const RecordPlace& place, KasiRecordView& view);

// WriteKasiRecordFromForm under the lock "counter<file>": the ten fields replaced from the view, the rest
// kept, only while the record read under the lock still shows as `seen` (the record the panel was filled
// from). 0 written; 7 lock not obtained (nothing written); 8 the record changed since it was shown (nothing
// written); -1 negative place, missing file or cannot be opened; -2 the record cannot be read; -3 not written
// whole.
inline constexpr int kKasiRecordChanged = 8;
int WriteKasiRecordView(frame::Session& session, bool rootMoved, const RecordPlace& place, const KasiRecordView& view,
                        const KasiRecordView& seen);
// What the window says of a write that did not give 0.
inline const QString kKasiRecordChangedText =
    QStringLiteral("貸出データは表示した後に変更されています！\n表示し直してから更新して下さい。");
inline const QString kKasiRecordNotWrittenText = QStringLiteral("貸出データを更新できませんでした！");

}  // namespace lx::tien
