#pragma once
// The result list window of the web book search (TItiranDialog "検索データ一覧"): the rows of the keyword
// search, read on page by page; a row opens its book in the detail window. The grid follows the window's
// size, shades its even rows, and takes touch gestures on touch terminals.
#include <QDialog>
#include <QList>
#include <QSize>

#include <functional>

#include "C_webkensaku.h"
#include "windows/frame/DialogWindowState.h"

class QLabel;
class QPushButton;
class QStatusBar;
class QTableWidget;

namespace lx::frame {
class ProgramFrame;
}
namespace lx::ui {
class ColumnHeadings;
class FormScaler;
class GestureArea;
}

namespace lx::webkensaku {

class TSyousaiDialog;

// The design values of the list window: client size, grid size, the ten column widths and the row height.
inline const QSize kListDesignSize(898, 562);
inline const QSize kListGridDesignSize(832, 422);
inline const QList<int> kListColumnWidths = {39, 320, 448, 116, 105, 80, 188, 24, 24, 24};
inline constexpr int kListRowHeight = 18;

class TItiranDialog : public QDialog {
  Q_OBJECT

 public:
  TItiranDialog(CWebkensaku& program, frame::ProgramFrame& frame, TSyousaiDialog& detail, QWidget* parent = nullptr);

  void FormActivate();
  void ShowRows();
  void SGlistClick(int row);
  void BupClick();
  void BdownClick();
  void BragainClick();
  // The end of a resize: grid, column widths and row height times the factors, to the nearest pixel.
  void ResizeKit1ExitResize(double horizontal, double vertical);
  void FormGesture(int gesture);

  std::function<void(QDialog&)> runModal;

  QTableWidget* SGlist;
  ui::ColumnHeadings* headings = nullptr;
  QLabel *Lkeyword, *Lhitnum, *Lreadsumi, *Image1, *Image2;
  QPushButton *Bup, *Bdown, *Bragain, *BBclose;
  QStatusBar* SBhelp;
  ui::GestureArea* gestures;
  ui::FormScaler* scaler;
  QSize creationSize;  // the window at creation: the lower limit of the shrink gesture

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  CWebkensaku& program_;
  frame::ProgramFrame& frame_;
  TSyousaiDialog& detail_;
  ui::DialogWindowState place_;
};

}  // namespace lx::webkensaku
