#pragma once
// The alarm list dialog: every alarm line for editing, and the start menu's switch for the alarm viewer.
#include <QDialog>

#include "C_dialy.h"
#include "windows/frame/DialogWindowState.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace lx::dialy {

class TYoteiDialog : public QDialog {
  Q_OBJECT

 public:
  TYoteiDialog(CDialy& program, QWidget* parent = nullptr);

  QListWidget* LBalarm = nullptr;
  QLineEdit* Ealdate = nullptr;
  QPlainTextEdit* Mmsg = nullptr;
  QPushButton* Bdel = nullptr;
  QPushButton* Bhenkou = nullptr;
  QPushButton* Bcan = nullptr;
  QPushButton* Bsaveyotei = nullptr;
  QCheckBox* CBchyoteikidou = nullptr;
  QPushButton* Bsavesysenv = nullptr;

  // The main window's "アラーム一覧" (not modal).
  void ShowList();

  void FormActivate();
  void LBalarmClick();
  void EditEnter();
  void BcanClick();
  void BhenkouClick();
  void BdelClick();
  void BsaveyoteiClick();
  void CBchyoteikidouClick();
  void BsavesysenvClick();

  // The copy the dialog edits, and the list it started from.
  QStringList rows() const;

 protected:
  void done(int r) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetRows(const QStringList& rows);
  CDialy& program_;
  ui::DialogWindowState place_;
  QStringList startedFrom_;
  int notedViewer_ = 0;
  bool created_ = false;
};

}  // namespace lx::dialy
