#pragma once
// The two hold panels of the counter's main window: the hold-notice panel Phikiaterenraku (the holders still
// to be told, printed through the notice template) and the expired-holds panel Phikiatekigen (holds ending
// today and those past their deadline, released by hand or by the lending conditions' mode). The rules are
// the reservation store's (HikiateNotices.h, ExpiredHolds.h); the panels show what they leave.
#include <QList>
#include <QObject>

#include "C_counter.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

namespace lx::counter {

class TMainForm;

inline const QString kNoticeShowText = QStringLiteral("表示");
inline const QString kNoticeCloseText = QStringLiteral("閉じる");

// The detail row of an expired-holds line "<file>,<record>,<holder ID>,<deadline>".
struct ExpiredHoldDetails {
  int materialNumber = 0;
  QString Lhikizn, Lhikititle, Lhikiuserinfo, Lhikikigen;
};
// Empty details for a line without exactly four fields. The holder: "<ID> 職員：<name>", "<ID> 一般：<name>",
// "<ID> <year>年<class>組<seat>席･<name>", or "利用者不明" for an ID not starting with 1, 2 or 3.
ExpiredHoldDetails ReadExpiredHoldDetails(CCounter& program, const QString& line);

class THikiatePanels : public QObject {
  Q_OBJECT

 public:
  THikiatePanels(CCounter& program, TMainForm& main, QWidget* parent);

  // The notice list as the store holds it (start, after a hold); the expired-holds panel after the first
  // activation.
  void ShowNotices();
  // The notice list again when the store's differs from the one shown (a lend to a holder removed a notice).
  void ShowChangedNotices();
  void ShowExpiredHolds();

  void LhikiatesyoriClick();
  // The opened strip folded back to its first line.
  void Fold();
  void CLBhikiaterenrakuClickCheck();
  void BselallClick();
  void BdelrenrakuClick();
  void BdelsaveClick();
  void BprintallClick(bool selected);  // "全て印刷" / "選択を印刷"

  void CLBhikiatekigengireClick(const QString& line);
  void BsavekigengireClick();
  void BkigenenvClick();
  void BkaizyoOKClick();
  void LphikicloseClick();

  QWidget* Phikiaterenraku = nullptr;
  QLabel* Lhikiatenum = nullptr;
  QPushButton* Lhikiatesyori = nullptr;
  QListWidget* CLBhikiaterenraku = nullptr;
  QPushButton* Bprintall = nullptr;
  QPushButton* Bprintsel = nullptr;
  QPushButton* Bdelrenraku = nullptr;
  QPushButton* Bselall = nullptr;
  QPushButton* Bdelsave = nullptr;
  QCheckBox* CBprintpre = nullptr;
  int BselallTag = 0;

  QWidget* Phikiatekigen = nullptr;
  QListWidget* LBhikiatekigenbi = nullptr;
  QListWidget* CLBhikiatekigengire = nullptr;
  QLabel* Lkigengire = nullptr;
  QLabel* Lhikizn = nullptr;
  QLabel* Lhikititle = nullptr;
  QLabel* Lhikiuserinfo = nullptr;
  QLabel* Lhikikigen = nullptr;
  QPushButton* BkaizyoOK = nullptr;
  QPushButton* Bsavekigengire = nullptr;
  QPushButton* Bkigenenv = nullptr;
  QLabel* Lkigenenv = nullptr;
  QPushButton* Lphikiclose = nullptr;

 private:
  // The check marks of the list into the store's working copy, and back.
  void TakeChecks();
  void EnableSelectionButtons();
  void ShowExpiredOptions();
  // The notice strip opened (its list and buttons shown) or closed to its first line.
  void ShowBody(bool open);
  // The strip at its place under the pages: closed, on it; opened, grown upwards from its bottom.
  void PlaceStrip();
  bool eventFilter(QObject* watched, QEvent* event) override;

  QList<QWidget*> body_;
  QWidget* stripPlace_ = nullptr;
  QLabel* downloadLabel_ = nullptr;
  CCounter& program_;
  TMainForm& main_;
  bool filling_ = false;
};

}  // namespace lx::counter
