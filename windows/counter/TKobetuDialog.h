#pragma once
// The per-library settings dialog of the counter (〈カウンター〉　個別館書誌): the registration defaults of
// unregistered books, their three files, the code-table editor for each list, and two switches that last
// only while the counter runs (the web lookup's search range, new-arrival entries). The values live in the
// program unit (CCounter::kobetu, C_kobetu.h); the dialog shows them and takes its controls back into them.
#include <QDialog>

#include "circulation/CounterSettings.h"
#include "windows/counter/CounterWindowLinks.h"
#include "windows/frame/DialogWindowState.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStatusBar;

namespace lx::ui {
class GestureArea;
}

namespace lx::counterwindow {

inline const QString kKobetuDialogCaption = QStringLiteral("〈カウンター〉　個別館書誌");

class TKobetuDialog : public QDialog {
  Q_OBJECT

 public:
  TKobetuDialog(circulation::CounterState& program, CounterWindowLinks& links, QWidget* parent = nullptr);

  // Shows the dialog modally (N15 and the registration panel's "個別館データを表示").
  void Open();

  void FormCreate();
  void FormActivate();
  void FormCloseQuery();
  void FormGesture(int id);
  void BloadClick();
  void BsaveClick();
  void BclsClick();
  void BtodayClick();
  void CBmiseClick(int index);
  void EwariExit();
  void EszeiExit();
  // The seven "設定" buttons: the code-table editor with the table's number, then the list read again.
  void BlistClick(int table);
  void CBopacClick(int index);
  void CBnbookClick(int index);

  // The controls into the program's values, and back.
  void TakeControls();
  void ShowValues();
  // The lists into the boxes (the texts stay).
  void ShowLists();

  QComboBox* CBmise = nullptr;
  QLineEdit* Ewari = nullptr;
  QSpinBox* UDwari = nullptr;
  QComboBox* CBwsiki = nullptr;
  QLineEdit* Eszei = nullptr;
  QSpinBox* UDzei = nullptr;
  QComboBox* CBzsiki = nullptr;
  QComboBox* CBsyubetu = nullptr;
  QComboBox* CBsiryou = nullptr;
  QComboBox* CBhimoku = nullptr;
  QLineEdit* Eukey = nullptr;
  QPushButton* Btoday = nullptr;
  QLineEdit* Etuika = nullptr;
  QPlainTextEdit* Mtuika = nullptr;
  QComboBox* CBbetu = nullptr;
  QComboBox* CBtana = nullptr;
  QComboBox* CBkyouka = nullptr;
  QComboBox* CBkinka = nullptr;
  QComboBox* CBsyozou = nullptr;
  QRadioButton* RBkobetu1 = nullptr;
  QRadioButton* RBkobetu2 = nullptr;
  QRadioButton* RBkobetu3 = nullptr;
  QPushButton* Bload = nullptr;
  QPushButton* Bsave = nullptr;
  QPushButton* Bcls = nullptr;
  QPushButton* Bmise = nullptr;
  QPushButton* Bsyubetu = nullptr;
  QPushButton* Bhimoku = nullptr;
  QPushButton* Bsiryou = nullptr;
  QPushButton* Bbetu = nullptr;
  QPushButton* Btana = nullptr;
  QPushButton* Bkyouka = nullptr;
  QComboBox* CBopac = nullptr;
  QComboBox* CBnbook = nullptr;
  QLabel* IMGresize = nullptr;
  QStatusBar* SBhelp = nullptr;
  ui::GestureArea* GMtouch3 = nullptr;
  ui::DialogWindowState windowState;

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int FileNumber() const;

  circulation::CounterState& program_;
  CounterWindowLinks& links_;
  bool modal_ = false;
  bool filling_ = false;
};

}  // namespace lx::counterwindow
