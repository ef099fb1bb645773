#pragma once
// The result list window of the web book search (TItiranDialog "検索データ一覧"): the rows of the keyword
// search, read on page by page; a row opens its book in the detail window.
#include <QDialog>

#include <functional>

#include "C_webkensaku.h"
#include "ui/DialogWindowState.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace lx::frame {
class ProgramFrame;
}

namespace lx::webkensaku {

class TSyousaiDialog;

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

  std::function<void(QDialog&)> runModal;

  QTableWidget* SGlist;
  QLabel *Lkeyword, *Lhitnum, *Lreadsumi;
  QPushButton *Bup, *Bdown, *Bragain, *BBclose;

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
