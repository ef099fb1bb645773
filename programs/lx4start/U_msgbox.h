#pragma once
// The message box (TBoxDialog, "メッセージ送受信箱"): the local copies of the messages received and sent on
// this PC, read and deleted here.
#include <QDialog>

class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;

namespace lx::start {

class TBoxDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TBoxDialog(QWidget* parent = nullptr);

  // Creates the folders of the boxes and lists them (again at every showing, so new copies appear).
  void FormCreate();
  void Open();

  void FLBrcvClick(QListWidgetItem* item);
  void FLBsendClick(QListWidgetItem* item);
  void BdelselClick();

  QListWidget* FLBrcv = nullptr;
  QListWidget* FLBsend = nullptr;
  QPlainTextEdit* Mmsg = nullptr;
  QPushButton* Brcvallsel = nullptr;
  QPushButton* Brcvallcan = nullptr;
  QPushButton* Bsndallsel = nullptr;
  QPushButton* Bsndallcan = nullptr;
  QPushButton* Bdelsel = nullptr;
  QPushButton* BBclose = nullptr;
};

}  // namespace lx::start
