#pragma once
// The discard history dialog (TRirekiDialog, "廃棄履歴"): the archive's discards, narrowed by class, cost
// item, reason, process and a range of acceptance or discard dates; the file output, the tidy-up (old
// discards, repeated numbers) with the archive update, and the re-tally of the statistics from the list.
#include <QDialog>

#include "HaikiReports.h"
#include "windows/frame/DialogWindowState.h"

class QCalendarWidget;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace lx::zhaiki {

class CZhaiki;

class TRirekiDialog : public QDialog {
 public:
  TRirekiDialog(CZhaiki& program, QWidget* parent);
  QComboBox *CBbunrui = nullptr, *CBhimoku = nullptr, *CBriyuu = nullptr, *CBsyori = nullptr;
  QLineEdit *Estnendo = nullptr, *Eednendo = nullptr;
  QRadioButton *RBukeire = nullptr, *RBhaiki = nullptr;
  QPushButton *SBstcal = nullptr, *SBedcal = nullptr;
  QCalendarWidget* MCcal = nullptr;
  QTableWidget* SGrireki = nullptr;
  QPushButton *Bhaikiseiri = nullptr, *Bhaikitoukei = nullptr, *BBfile = nullptr, *Bup = nullptr, *Bdown = nullptr,
              *BBclose = nullptr;
  QFrame* Pseiri = nullptr;
  QLineEdit* Eseiriyear = nullptr;
  QPushButton *Byearok = nullptr, *Bdupriok = nullptr, *Bseirihozon = nullptr;
  QLabel *Lruisekisuu = nullptr, *Lseirigo = nullptr;

  // Lists the archive. 0; -1 the archive is missing or cannot be read (the list stays empty).
  int LoadHaikiRireki(int kind, int cls, int himoku, int reason, int process);
  const RirekiListing& listing() const { return listing_; }

  void FormActivate();
  void FormCloseQuery();
  void SelectorChosen();
  void EstnendoKeyPress();
  void EednendoKeyPress();
  void ByearokClick();
  void BdupriokClick();
  void BseirihozonClick();
  void BhaikitoukeiClick();
  void BBfileClick();
  void CalendarDayClicked();

 private:
  void DateEntered(QLineEdit* own, QLineEdit* other, int* ownValue, int* otherValue);
  CZhaiki& program_;
  RirekiListing listing_;
  static constexpr int kRirekiRows = 9999;  // data rows of the grid
  int shown_ = 0;                           // rows of listing_ in the grid
  bool counted_ = false;     // Lruisekisuu is set by the first listing
  int startValue_ = 0;
  int endValue_ = 0;
  QLineEdit* calendarFor_ = nullptr;
  ui::DialogWindowState place_;
};

}  // namespace lx::zhaiki
