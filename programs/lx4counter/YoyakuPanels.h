#pragma once
// The reservation-file panel Pyoyakukakunin ("予約ファイル一覧：", menu "予約確認・f4") with its hint panels
// Padd1 and Padd2, and the edit buttons of the reservation page's list ("チェックした予約を取り消す", "全て選択",
// "変更を保存"). The rules are C_yoyakuedit.h's; the panel shows what they leave.
#include <QObject>

#include "C_yoyakuedit.h"

class QAction;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

namespace lx::counter {

class TMainForm;

class TYoyakuPanels : public QObject {
  Q_OBJECT

 public:
  TYoyakuPanels(CCounter& program, TMainForm& main, QWidget* parent);

  // The panel and the buttons as the program's state says.
  void ShowState();

  void f41Click();
  void LByoyakufileClick(const QString& entry);
  void BcloseykakuClick();
  void Byoyakuallcheck2Click();
  void CLByoyakudataClickCheck(int row);
  void Bremoveyoyakusiryou2Click();
  void Bhozon2Click();

  QAction* f41 = nullptr;
  QWidget* Pyoyakukakunin = nullptr;
  QListWidget* LByoyakufile = nullptr;
  QPushButton* Bcloseykaku = nullptr;
  QLabel* Padd1 = nullptr;
  QLabel* Padd2 = nullptr;
  QPushButton* Bremoveyoyakusiryou2 = nullptr;
  QPushButton* Byoyakuallcheck2 = nullptr;
  QPushButton* Bhozon2 = nullptr;
  QLabel* Lhukuhoninfo = nullptr;

 private:
  void Show(const PageAction& action);
  QList<int> CheckedRows() const;
  // While the file panel is shown, the reservation page keeps a column of its own at its left for it and the
  // two hints, so that they cover no field or button of the page, nor the notice strip under the pages.
  void KeepFileColumn(bool shown);
  void PlaceFileColumn();
  bool eventFilter(QObject* watched, QEvent* event) override;

  CCounter& program_;
  TMainForm& main_;
  bool checking_ = false;
  bool column_ = false;
  int pageLeft_ = 0;
};

}  // namespace lx::counter
