#pragma once
// The two hold panels of the counter's main window: the hold-notice panel Phikiaterenraku (the holders still
// to be told, printed through the notice template) and the expired-holds panel Phikiatekigen (holds ending
// today and those past their deadline, released by hand or by the lending conditions' mode). The rules are
// the reservation store's (HikiateNotices.h, ExpiredHolds.h); the panels show what they leave.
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

class THikiatePanels : public QObject {
  Q_OBJECT

 public:
  THikiatePanels(CCounter& program, TMainForm& main, QWidget* parent);

  // The notice list as the store holds it (start, after a hold); the expired-holds panel after the first
  // activation.
  void ShowNotices();
  void ShowExpiredHolds();

  void LhikiatesyoriClick();
  void CLBhikiaterenrakuClickCheck();
  void BselallClick();
  void BdelrenrakuClick();
  void BdelsaveClick();
  void BprintallClick(bool selected);  // "全て印刷" / "選択を印刷"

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

  CCounter& program_;
  TMainForm& main_;
  bool filling_ = false;
};

}  // namespace lx::counter
