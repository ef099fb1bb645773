#pragma once
// The counter's lock of an item's lending file ("counter<place file>", the lock the lend commit holds while
// it writes a loan), held by a discard, a destroy or a renumbering from its check that the item is neither
// lent nor reserved until the item is out of the collection. The lend commit reads the item's entry slot
// again under the same lock, so no loan is ever written for an item that is gone, and no item on loan or
// waited for is taken out of the collection.
#include <QString>

#include <optional>

#include "frame/HaitaLock.h"
#include "frame/Session.h"

namespace lx::zhaiki {

// Why an item stays in the collection.
inline constexpr int kItemLent = -11;
inline constexpr int kItemReserved = -12;        // reserved, or held for its reserver
inline constexpr int kLendingLockRefused = -13;  // another terminal keeps the lending file's lock
inline constexpr int kLendingUnreadable = -14;   // the lending record cannot be read

class LendingGuard {
 public:
  // `rootMoved`: the lending-root flag (store/lending/LendingPaths.h).
  LendingGuard(frame::Session& session, bool rootMoved, int placeFile, int placeRecord);
  // Takes the lock (again, after a Release) and reads the item's lending record. 0 neither lent nor reserved
  // (also when its lending file does not exist); else one of the codes above.
  int Check();
  // Lets the lock go while the operator is asked something; Check takes it again.
  void Release() { lock_.reset(); }

 private:
  frame::Session& session_;
  bool rootMoved_;
  int placeFile_;
  int placeRecord_;
  std::optional<frame::ScopedHaitaLock> lock_;
};

// True for the codes above.
inline bool IsLendingRefusal(int code) { return code <= kItemLent && code >= kLendingUnreadable; }
// The reason of a code, as the messages name it: "貸出中", "予約中", "貸出データ使用中", "貸出データ読込失敗".
QString LendingRefusalReason(int code);

}  // namespace lx::zhaiki
