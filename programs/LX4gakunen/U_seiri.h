#pragma once
// The tidy dialog "不要ファイルの整理": the pupil files of a folder and the lines of one of them.
#include <QDialog>

class QComboBox;
class QListWidget;
class QPushButton;

namespace lx::gakunen {

class TMainForm;

class TSeiriDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TSeiriDialog(TMainForm& main);
  QComboBox* CBuserfnm = nullptr;
  QListWidget *LBuserfiles = nullptr, *LBuserdata = nullptr;
  QPushButton *Bdelfolder = nullptr, *Bdelfile = nullptr;

  // FormActivate and the modal show.
  void Open();
  void FormActivate();
  void CBuserfnmClick();
  void LBuserfilesClick(int row);

 private:
  TMainForm& main_;
};

}  // namespace lx::gakunen
