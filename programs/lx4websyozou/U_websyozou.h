#pragma once
// The web holdings upload's main window TMainForm: the pending list with its ticks, the level buttons, the
// add panel for a range of numbers, the re-extraction panel and the send.
#include <QMainWindow>
#include <QStringList>

#include "C_websyozou.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace lx::frame {
class ProgramFrame;
}
namespace lx::ui {
class ClickLabel;
}

namespace lx::websyozou {

class TMainForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TMainForm(CWebSyozou& program, QWidget* parent = nullptr);
  ~TMainForm() override;

  void FormCreate();
  void FormActivate();
  void CLBdataClick();
  void BallkaizyoClick();
  void BaoosetClick();
  void BdelselClick();
  void BtourokuClick();
  // The four level buttons: "00", "10", "20", "30".
  void SetTickedWebLevel(const QString& level);
  void BwebtestClick();
  void BBsousinClick();
  void BaddClick();
  void BdataaddClick();
  void SBcloseClick();
  void BnumresetClick();
  void BchagainClick();
  void EstartKeyEnter();
  void EendKeyEnter();

  const PendingList& pending() const { return list_; }
  bool listChanged() const { return changed_; }

  QLabel* Lusername = nullptr;
  QLabel* Lfileexist = nullptr;
  QListWidget* CLBdata = nullptr;
  QPushButton* Ballkaizyo = nullptr;
  QPushButton* Baooset = nullptr;
  QPushButton* Bdelsel = nullptr;
  QPushButton* Btouroku = nullptr;
  QPushButton* Bdel = nullptr;
  QPushButton* Bhyouzi = nullptr;
  QPushButton* Beturan = nullptr;
  QPushButton* Bkasi = nullptr;
  QLabel* Lschlnum = nullptr;
  QLabel* Luserid = nullptr;
  QLabel* Lurl = nullptr;
  QPushButton* Bwebtest = nullptr;
  QLabel* Lselnum = nullptr;
  QPushButton* BBsousin = nullptr;
  QCheckBox* CBchdata = nullptr;
  QPushButton* Badd = nullptr;
  QFrame* SPadd = nullptr;
  QLineEdit* Estart = nullptr;
  QLineEdit* Eend = nullptr;
  QComboBox* CBkoukai = nullptr;
  QPushButton* Bdataadd = nullptr;
  QPushButton* SBclose = nullptr;
  QFrame* Panel2 = nullptr;
  QRadioButton* RBall = nullptr;
  QRadioButton* RBmisousin = nullptr;
  QComboBox* CBmisitei = nullptr;
  QLineEdit* Estnum = nullptr;
  QLineEdit* Eednum = nullptr;
  QPushButton* Bnumreset = nullptr;
  QPushButton* Bchagain = nullptr;
  ui::ClickLabel* Lver = nullptr;
  QLabel* Lidhttp = nullptr;
  QPushButton* BBclose = nullptr;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void ShowList();
  void ShowCount();
  void ShowStatus(const QString& text);
  // Writes the list into the pending list file; false (after a message) when it could not be written.
  bool SaveList();

  CWebSyozou& program_;
  frame::ProgramFrame* frame_ = nullptr;
  bool started_ = false;
  bool activated_ = false;
  bool changed_ = false;
  PendingList list_;
  QStringList saved_;  // the pending list file as last read or written
};

}  // namespace lx::websyozou
