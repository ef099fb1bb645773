#pragma once
// One scanning session on a loaded medium: loading, each scan with its cautions and log lines, undo,
// re-tally and the saves at closing. The scanning window shows what these steps leave; the inventory
// program and the portable checker share it.
#include <QString>
#include <QStringList>

#include "inventory/CheckMedium.h"
#include "inventory/ScanRules.h"

namespace lx::tenken {

inline const QString kNoMediumText = QStringLiteral("点検作業ファイルが見つかりません！\n作業ドライブを指定して下さい。");
inline const QString kAlreadyWorkingText =
    QStringLiteral("既に現在のファイルで点検作業中です。別の作業ファイルで作業する場合は、\n一度この点検作業を終了して下さい。");
inline const QString kNoBlockListText = QStringLiteral("点検ファイルが見つかりません！");
inline const QString kNoBlocksText = QStringLiteral("指定したドライブに、点検ファイルが見つかりません！");
inline const QString kNoHistoryFileText = QStringLiteral("指定した履歴ファイルが見つかりません！");
inline const QString kCloseSaveFailedText =
    QStringLiteral("点検結果を作業メディアに保存できませんでした！\nメディアを確認して下さい。今回の点検番号は %1 に残しました。");

// What the window shows after one scan.
struct ScanOutcome {
  QString msg;      // Lmsg
  QString msg2;     // Lmsg2
  bool lock = false;
  bool beep = false;
  bool clearEntry = false;
  int result = 0;   // WriteCheckRecord's code, or 1 for a format error
};

class ScanSession {
 public:
  explicit ScanSession(CheckMedium& medium, bool portable = false) : m_(medium), portable_(portable) {}

  // Loads the medium of `drive`: the base file, key locks, history (with this run's line) and re-tally.
  // 0 loaded; 1 refused (scans of this run are pending); -1 no base file; -2/-3 re-tally failures
  // (the base is loaded). `message` gets the text to show, if any.
  int LoadMedium(QChar drive, QString& message);
  // The re-tally of all blocks of the scanning drive. 0; -1 no block list; -2 no blocks.
  int ReTally();
  ScanOutcome HandleScan(const QString& text);
  // Takes back the number at the start of `text`. 0 done (msg set); 1 nothing to undo; <0 failed (lock).
  int Undo(const QString& text, QString& msg);
  // The log line and the saves at closing. 0 saved (or nothing to save); -1 a save failed, in which
  // case the run's list is kept in a file on this PC (`keptPath`).
  int Close(QString& keptPath);

  CheckMedium& medium() { return m_; }
  const QStringList& blockEntries() const { return blockEntries_; }
  QString lastEntry() const { return m_.runList.isEmpty() ? QString() : m_.runList.last(); }

 private:
  CheckMedium& m_;
  bool portable_;
  QStringList blockEntries_;  // "N,LX4TENKEN.N"
};

}  // namespace lx::tenken
