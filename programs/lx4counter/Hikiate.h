#pragma once
// The hold dialog THikiateDialog ("予約引き当て"): a returned (or about to be lent) reserved item is held for
// one waiting reserver. The opener fills it from a HoldDialogRequest; only "引き当て実行" writes.
#include <QDialog>
#include <QString>
#include <QStringList>


#include "C_counter.h"
#include "frame/HaitaLock.h"
#include "circulation/ReturnSet.h"
#include "ui/SpreadsheetPrint.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;

namespace lx::counter {

inline const QString kHikiateCaption = QStringLiteral("予約引き当て");
inline const QString kHikiateSlipFailedText = QStringLiteral("仮ﾌｧｲﾙを作成できませんでした！ ercode=");
inline const QString& kHikiateMacroText = ui::kRunPrintMacroText;
inline const QString kHikiateStopCaption = QStringLiteral("予約引当中止の確認更新の確認");
inline const QString kHikiateStopQuestion = QStringLiteral(
    "この予約引当処理を中止しすると、\nこの予約の今後の処理に問題が生じる場合があります。\n"
    "問題が出た場合、メニュー｛貸出状況｝で解決できる場合があります。\n予約処理中止を強行しますか？");

inline const QString kHikiateLockRefusedText =
    QStringLiteral("排他抑制により、予約ファイルを更新できませんでした！\n引当は行われていません。もう一度実行して下さい。");
inline const QString kHikiateNotWrittenText =
    QStringLiteral("予約ファイルを更新できませんでした！\n引当は行われていません。");
// The item's lending record changed after the return page's question (another terminal lent or held it).
inline const QString kHikiateRecordChangedText =
    QStringLiteral("この資料の貸出記録が変わりました！\n引当は行われていません。");
// The proposed holder no longer waits in the reservation file (another terminal changed it meanwhile).
inline const QString kHikiateQueueChangedText = QStringLiteral(
    "予約ファイルが他の端末で変更されました！\n引当は行われていません。予約者一覧を確かめて、もう一度実行して下さい。");
// The lending file's lock was taken over by another terminal while the dialog waited.
inline const QString kHikiateLockLostText =
    QStringLiteral("排他抑制により、貸出ファイルを更新できませんでした！\n引当は行われていません。");

// The holder's user kind by the first digit of the ID: 2 staff, 3 general, else 1 (pupil).
int HikiateHolderKind(const QString& holderId);

// What "引き当て実行" did.
inline constexpr int kHikiateRecordChanged = -3;
inline constexpr int kHikiateQueueChanged = -4;
struct HikiateOutcome {
  int left = 0;            // reservers left in the file (negative: WriteYoyakuHold's failure, -999 a lock
                           // refused, kHikiateRecordChanged, kHikiateQueueChanged)
  bool fileDeleted = false;
  int kasiResult = 0;      // WriteKasiRecord
  QString message;         // "予約を引き当てました。…"
  QString noticeLine;      // the hold notice
  int noticeResult = 0;    // AppendHikiateNotice
};

// The allotment for the holder (ID and user line) of the dialog opened with `request`: the reservation file
// rewritten with the hold and the dialog's edited queue (request.data.LByoyakulist) or deleted when nobody
// waits any more, the lending record held for the holder, the copy group updated, and the hold notice added.
// The deadline is the one prepared at start. When the file could not be written (its lock refused, a write
// failure) nothing else is written and `message` says so. `lendingLockHeld`: the opener holds the item's
// lending-file lock (the return commit); otherwise (the return page's question about an item on the shelf)
// the allotment takes it and goes on only while the record is still as the question saw it, on the shelf
// and reserved, or for a copy of a reserved group its group's and held for nobody (kHikiateRecordChanged
// otherwise).
HikiateOutcome ExecuteHikiate(CCounter& program, const circulation::HoldDialogRequest& request,
                              const QString& holderId, const QString& holderText, bool lendingLockHeld = true);

class THikiateDialog : public QDialog {
  Q_OBJECT

 public:
  explicit THikiateDialog(CCounter& program, QWidget* parent = nullptr);

  // Fills the controls from the opener's request and shows the dialog modally. `lendingLockHeld`: the opener
  // holds the item's lending-file lock (ExecuteHikiate); `lendingLock`, when given, keeps it fresh, and the
  // allotment is refused once it is lost.
  void ShowFor(const circulation::HoldDialogRequest& request, bool lendingLockHeld = true,
               frame::HaitaLockKeeper* lendingLock = nullptr);

  void FormActivate();
  void LByoyakulistClick(int row);
  void BhensyuuClick();
  void BdelClick();
  void BhikiatehenkouClick();
  void BhikiateOKClick();
  void BcanClick();

  QLabel* Lsiryounum = nullptr;
  QLabel* Lhikiatesiryounum = nullptr;
  QLabel* Lhikiatesiryouinfo = nullptr;
  QLabel* Lhikiateuserid = nullptr;
  QLabel* Lhikiateuserinfo = nullptr;
  QListWidget* LByoyakulist = nullptr;
  QLineEdit* Ehensyuu = nullptr;
  QPushButton* Bhensyuu = nullptr;
  QPushButton* Bhikiatehenkou = nullptr;
  QPushButton* Bdel = nullptr;
  QListWidget* LByoyaku = nullptr;
  QLabel* Lhmonth = nullptr;
  QLabel* Lhday = nullptr;
  QLabel* Lhweek = nullptr;
  QPushButton* BhikiateOK = nullptr;
  QCheckBox* CBprint = nullptr;
  QPushButton* Bcan = nullptr;

  // The last allotment (for the opener and tests).
  HikiateOutcome outcome;
  bool executed = false;

 protected:
  bool event(QEvent* e) override;

 private:
  void EnableEntryButtons(bool on);
  // The holder, the waiting reservers and the file's lines of request_.data.
  void ShowList();
  void Close();

  CCounter& program_;
  circulation::HoldDialogRequest request_;
  bool lendingLockHeld_ = true;
  frame::HaitaLockKeeper* lendingLock_ = nullptr;
  bool modal_ = false;
  QStatusBar* status_ = nullptr;
};

}  // namespace lx::counter
