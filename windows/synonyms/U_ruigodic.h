#pragma once
// The synonym dictionary editor TRuigoDialog: pairs of a base word and the word a search should also try
// for it are prepared in a provisional list, saved to and loaded from text files, and registered into the
// synonym dictionary (search/Synonyms.h); the dialog also lists, exports and imports the whole dictionary.
//
// A provisional item is "<flag>,<base word>,<replacement>", flag 1 when the reverse replacement is
// registered too.
#include <QDialog>
#include <QPoint>

#include "frame/Session.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace lx::ruigo {

class TRuigoDialog : public QDialog {
  Q_OBJECT

 public:
  // `startFolder` is made current again after each file dialog.
  TRuigoDialog(frame::Session& session, const QString& startFolder, QWidget* parent = nullptr);

  void EmotoKeyPress();   // Enter in 元の言葉
  void EtikanKeyPress();  // Enter in 置き換える言葉
  void BaddClick();
  void BagainClick();
  void LBkaridataClick();
  void BdellClick();
  void BhensyuuClick();
  void BhozonkariClick();
  void BloadClick();
  void BzisyotourokuClick();
  void BtourokuClick();
  void BcanClick();
  void LexportClick();
  void LinportClick();
  void LruigoitiranClick();
  void LruigolistClick();

  // The provisional items, in list order.
  QStringList KariItems() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 public:
  bool editMode() const { return baddTag_ == 1; }

  QLineEdit* Emoto = nullptr;
  QLineEdit* Etikan = nullptr;
  QLineEdit* Eimeclose = nullptr;  // takes the focus, with the input method closed, before each file dialog
  QPushButton* Bagain = nullptr;
  QPushButton* Badd = nullptr;
  QCheckBox* CBsougo = nullptr;
  QLabel* Lhensyuu = nullptr;
  QListWidget* LBkaridata = nullptr;
  QPushButton* Bhensyuu = nullptr;
  QPushButton* Bdell = nullptr;
  QPushButton* Bhozonkari = nullptr;
  QPushButton* Bload = nullptr;
  QPushButton* Bzisyotouroku = nullptr;
  QFrame* Ptouroku = nullptr;
  QRadioButton* RBadd = nullptr;
  QRadioButton* RBnew = nullptr;
  QPushButton* Btouroku = nullptr;
  QPushButton* Bcan = nullptr;
  QLabel* Lexport = nullptr;
  QLabel* Linport = nullptr;
  QLabel* Lruigoitiran = nullptr;
  QFrame* Pruigo = nullptr;
  QLabel* LruigoNUM = nullptr;
  QListWidget* LBruigo = nullptr;
  QLabel* Lruigolist = nullptr;
  QPushButton* BBclose = nullptr;

 private:
  QString ChooseFile(const QString& title, const QString& fileName, bool save);

  frame::Session& session_;
  QString startFolder_;
  QString defaultExt_ = QStringLiteral("csv");  // one file dialog: the last extension set stays
  int baddTag_ = 0;
};

}  // namespace lx::ruigo
