#pragma once
// Expired holds. The check of the lending counts lists the holds ending today and those already ended as
// entries "<file number>,<record index>,<holder's user ID>,<deadline yyyymmdd>", in the order of its scan;
// the counter's hold-deadline panel shows both lists, the expired one with a check mark per entry (all
// ticked at first).
//
// Release modes (lending conditions code 18): 0 "自動削除しない" the panel offers kReleaseButtonText; 1
// "確認して自動削除" the panel shows kReleaseNoticeText and closing it releases; 2 "確認無しで自動削除" the
// release runs at start without the panel. With modes 0 and 1 the panel is shown when either list has an
// entry.
#include <QList>
#include <QString>
#include <QStringList>

#include "store/reservations/CounterContext.h"

namespace lx::store::reservations {

struct HoldEntry {
  QString text;
  bool checked = true;
};

// What the counter does with the panel at its first activation, by the release mode.
struct ExpiredHoldPanel {
  bool showPanel = false;       // modes 0 and 1, when either list has an entry
  bool showReleaseButton = false;  // mode 0: BkaizyoOK
  bool showNotice = false;      // mode 1: Lkigengire
  bool releaseNow = false;      // mode 2 with expired entries
  bool releaseOnClose = false;  // modes 1 and 2 with expired entries, when the panel is closed
};
ExpiredHoldPanel ExpiredHoldPanelFor(int mode, int dueTodayCount, int expiredCount);

// The counter's first activation: the panel by the mode, and with mode 2 the release at once (its message in
// *message). The number released.
int StartExpiredHolds(CounterContext& ctx, int mode, const QStringList& dueToday, QList<HoldEntry>& expired,
                      ExpiredHoldPanel* panel, QString* message = nullptr);
// "このパネルを閉じる": with mode 1 or 2 and expired entries left, the release. The number released, -1 when
// the mode releases nothing on closing.
int CloseExpiredHoldPanel(CounterContext& ctx, int mode, QList<HoldEntry>& expired, QString* message = nullptr);

// Releases every checked entry of the expired list, from the last to the first: the lending record becomes
// reserved (mark 1) when the item or its group still has waiting reservations, else free (mark 0), the
// holder and dates cleared; the entry leaves the list; a copy's group file follows. Each release holds the
// lock "counter<material number>" (lock mode 3) around the record's read and write, and releases only a
// record that still holds that hold: an entry whose item was collected or changed since the scan leaves the
// list without its record being touched. Entries that do not have four fields, a negative file number or an
// index outside 0..999, and entries whose lock was not obtained, stay in the list.
// The number released; *message gets "<count> 件の｢期限切れ予約引当｣を解除しました。".
int ReleaseExpiredHikiate(CounterContext& ctx, QList<HoldEntry>& expired, QString* message = nullptr);

// Writes the report of both lists to the file the operator chose (CP932, CR LF): today's date, the
// due-today heading and lines, the expired heading and lines (checked or not). 0 written; -1 both lists are
// empty (an old file at the path is deleted and nothing written); -2 the file could not be written.
int ReportExpiringHikiate(CounterContext& ctx, const QString& path, const QStringList& dueToday,
                          const QList<HoldEntry>& expired);

inline const QString kReleaseButtonText = QStringLiteral("期限切れ引当を解除");
inline const QString kReleaseNoticeText =
    QStringLiteral("チェックが付いた引当は、自動的に引当解除されます。解除しない場合は、チェックをはずして下さい。");
inline const QString kReportSavedSuffix = QStringLiteral(" に保存しました。");
inline const QString kReportNotSavedText = QStringLiteral("保存できませんでした！");

}  // namespace lx::store::reservations
