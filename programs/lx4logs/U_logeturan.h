#pragma once
// The log viewer's main form: the file list, the log grid with sorting and narrowing, deletion and export.
#include <QList>
#include <QMainWindow>
#include <QSize>

#include "C_logeturan.h"

class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTableWidget;

namespace lx::frame {
class ProgramFrame;
}
namespace lx::ui {
class ClickLabel;
class GestureArea;
}

namespace lx::logs {

class TMenuDialog;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(CLogs& program, QWidget* parent = nullptr);
  bool started() const { return started_; }

  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();
  void LBlogClick(int row);
  void CBsortChange(int index);
  void SGlogsClick(int row, int column);
  void LlogtypeClick();
  void BdelClick();
  void BexportClick();
  void N3Click();  // "ログの設定"
  // Gestures in touch mode: on the window (the grid, closing, zooming) and on the touch area over the file list.
  void FormGesture(int gesture);
  void Image1Gesture(int gesture);
  // After a resize: the grid's columns and rows follow the factors.
  void ResizeKit1ExitResize(double horizontal, double vertical);
  // The time, code, menu and place columns wide enough for their longest texts: at the start, at every resize
  // (the fonts follow the window at once, the column widths only once the resize has settled) and after it.
  void KeepLongestTextsWhole();
  // Every activation lists the daily logs; the first also shows the newest.
  const QStringList& loadedLines() const { return lines_; }
  TMenuDialog* menuDialog() const { return menuDialog_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 public:

  QListWidget* LBlog = nullptr;
  QLabel* Llogfile = nullptr;
  QComboBox* CBsort = nullptr;
  QTableWidget* SGlogs = nullptr;
  ui::ClickLabel* Llogtype = nullptr;
  QPushButton* Bdel = nullptr;
  QPushButton* Bexport = nullptr;
  QPushButton* BBterm = nullptr;
  QLabel* Lidhttp = nullptr;
  QMenu* Mmenu = nullptr;
  QMenu* Mhelp = nullptr;
  QLabel* Image1 = nullptr;  // touch area of the file list
  QLabel* Image2 = nullptr;  // touch areas of the grid
  QLabel* Image3 = nullptr;
  ui::GestureArea* gestures = nullptr;
  ui::GestureArea* image1Gestures = nullptr;

 private:
  void SetHeadings();
  void ClearGrid();
  void ShowRows(const QList<QStringList>& rows);
  void ShowLogLines(int sortColumn);
  void List();

  CLogs& program_;
  frame::ProgramFrame* frame_ = nullptr;
  TMenuDialog* menuDialog_ = nullptr;
  QStringList lines_;
  QList<QStringList> rows_;
  QString selected_;
  bool setup_ = false;
  bool firstActivation_ = true;
  bool started_ = false;
  QSize activationSize_;  // the least size of the shrink gesture
  QList<int> designWidths_;
};

}  // namespace lx::logs
