#pragma once
// The index settings: which of 20 record items the index words of a record are built from.
//
// \LXBASEGYO\LXI\indexset.txt, CP932, CR LF: lines "<code>,<state>", code 0..19, state "1" on or "0" off,
// written as exactly 20 lines in code order. A missing file means the standard settings. These codes are
// the file's for every program: the index builder, whose panel lists the items in another order, maps its
// items to them by caption.
#include <QString>

#include <array>

#include "frame/Session.h"

namespace lx::store {

inline const QString kIndexSettingsPath = QStringLiteral("\\LXBASEGYO\\LXI\\indexset.txt");
inline constexpr int kIndexItemCount = 20;
inline const QString kIndexSettingsLockName = QStringLiteral("indexset");

// Index items of the registration program (the codes of the file).
enum IndexItem {
  kIndexTitle = 0,            // タイトル: T1, T2
  kIndexTitleReading = 1,     // タイトルヨミ: t1, t2
  kIndexSeries = 2,           // シリーズ: S
  kIndexSeriesReading = 3,    // シリーズヨミ: s
  kIndexAuthor = 4,           // 著者: A1..A4
  kIndexAuthorReading = 5,    // 著者ヨミ: a1..a4
  kIndexSubject = 6,          // 件名: K and the classification keywords
  kIndexSubjectReading = 7,   // 件名ヨミ: k
  kIndexPublisher = 8,        // 出版者: P, V
  kIndexClass = 9,            // 分類番号: b
  kIndexIsbn = 10,            // ISBN・JAN: i
  kIndexNationalNumber = 11,  // 全国書誌番号: L
  kIndexSourceTitle = 12,     // 原書名: J
  kIndexWorks = 13,           // 収録作品: I
  kIndexAuthorDetails = 14,   // 著者詳細: W
  kIndexContents = 15,        // 内容詳細: N
  kIndexNote = 16,            // 注記: D
  kIndexLedger = 17,          // 原簿番号: G
  kIndexAcceptDate = 18,      // 受入年月日: u
  kIndexAdditional = 19,      // 追加データ: O
};

struct IndexSettings {
  std::array<bool, kIndexItemCount> on{};
  // On: codes 0-7, 9, 10, 11 and 15.
  static IndexSettings Standard();
  bool operator==(const IndexSettings&) const = default;
};

// The caption of an item on the settings panel ("タイトル" … "追加データ"); empty outside 0..19.
QString IndexItemCaption(int code);

// Sets the switches from the file: all off, then every line of exactly two comma fields whose first field
// (read as an integer) is 0..19 switches that item on when its second field is "1", else off. Without the
// file the switches stay as they are. Returns 0.
int ReadIndexSettings(IndexSettings& settings);
// The writer of the file (every program's): under the lock "indexset" the file is read again (a missing file
// counts as the standard set) and only the switches that differ between `saved` (the caller's view of the
// file, as it read or last saved it) and `now` take `now`'s state; the others stay as the file has them, so
// a switch another terminal saved meanwhile is kept. The file is rewritten whole as 20 lines, through a new
// file renamed over it; `saved` becomes `now`, so that the next save again writes only the caller's changes. 0; -1 not written (the old file stays); -999 the
// lock was not obtained (nothing written).
int SaveIndexSettings(frame::Session& session, IndexSettings& saved, const IndexSettings& now);

}  // namespace lx::store
