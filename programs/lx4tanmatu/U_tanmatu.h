#pragma once
// The terminal settings program's main form and the backup explanation dialog.
#include <QDialog>
#include <QMainWindow>

#include <array>
#include <initializer_list>
#include <vector>

#include "C_tanmatu.h"

namespace lx::ui {
class GestureArea;
}

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLayout;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace lx::frame {
class ProgramFrame;
}

namespace lx::tanmatu {

// "バックアップについて": a text panel and a close button.
class TBKDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TBKDialog(QWidget* parent = nullptr);
  QPushButton* BBclose = nullptr;
};

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(CTanmatu& program, QWidget* parent = nullptr);

  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();

  // Saves with the lock; tells the user when nothing could be written. The result of SaveTanmatuTable.
  int SaveSettings();

  void BsaveClick();
  void CBtanmatuClick();
  void CBtanmatuChange();
  void CBbksetChange();
  void CBcalcChange();
  void CBbksetClick();
  void CBbkupClick();
  void CBbksukeClick();
  void BresetSKJLClick();
  void BsetSKJLClick();
  void CBtoppageClick();
  void LmenuClick(int slot);  // Lmenu1Click .. Lmenu12Click
  void LBmenulistClick();
  void CBninsyouClick();
  void BnimsyouClick();
  void CBcalcClick();
  void LcalcseigenClick();
  void LclosePCClick();
  void PCtanmatuChange();
  // A touch gesture on the tab pages (touch mode only).
  void PCtanmatuGesture(int gesture);
  void N11Click();
  void N2Click();
  void N4Click();
  void N9Click();

  // The seven weekday cells of SGbkSKJL.
  WeekdayCells Weekdays() const;
  void SetWeekdays(const WeekdayCells& cells);

  bool started() const { return started_; }

  // Controls, named as the settings they edit.
  QTabWidget* PCtanmatu = nullptr;
  QComboBox* CBtanmatu = nullptr;
  QLabel* Ltanmatu = nullptr;
  QComboBox* CBbkset = nullptr;
  QComboBox* CBbkup = nullptr;
  QComboBox* CBbksuke = nullptr;
  QTableWidget* SGbkSKJL = nullptr;
  QPushButton* BsetSKJL = nullptr;
  QPushButton* BresetSKJL = nullptr;
  std::array<QLabel*, 12> Lmenu{};
  QListWidget* LBmenulist = nullptr;
  QComboBox* CBninsyou = nullptr;
  QComboBox* CBtoppage = nullptr;
  QPushButton* Bnimsyou = nullptr;
  QLabel* Luserninsyou = nullptr;
  QLabel* Lmenuninsyou = nullptr;
  QLabel* Lsysninsyou = nullptr;
  QCheckBox* CBtoutch = nullptr;
  QCheckBox* CBbookH = nullptr;
  QCheckBox* CBbookP = nullptr;
  QCheckBox* CBuserH = nullptr;
  QCheckBox* CBuserP = nullptr;
  QCheckBox* CBkintai = nullptr;
  QCheckBox* CBkyouka = nullptr;
  QCheckBox* CBheika = nullptr;
  QCheckBox* CBzyoseki = nullptr;
  QCheckBox* CBkari = nullptr;
  QCheckBox* CBmitouroku = nullptr;
  QCheckBox* CBkozinkasi = nullptr;
  QCheckBox* CBautokobetuload = nullptr;
  QCheckBox* CBndlkensaku = nullptr;
  QCheckBox* CBschool = nullptr;
  QCheckBox* CBsintyaku = nullptr;
  QCheckBox* CBkobetukanch = nullptr;
  QCheckBox* CBhurigana = nullptr;
  QCheckBox* CBkobetuhokan = nullptr;
  QComboBox* CBcalc = nullptr;
  QLabel* Lcalcseigen = nullptr;
  QFrame* Pcalcseigen = nullptr;
  QFrame* Pkousinrireki = nullptr;
  QPushButton* Bsave = nullptr;
  QPushButton* BBclose = nullptr;
  QLabel* Lhaita = nullptr;
  QLabel* Lhaitawait = nullptr;
  QLabel* Lidhttp = nullptr;
  TBKDialog* BKDialog = nullptr;
  // The gestures of the tab pages and the pictures that show them, one per page (touch mode only).
  ui::GestureArea* PCtanmatuGestures = nullptr;
  std::array<QLabel*, 5> Image{};

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Switch {
    QCheckBox* box;
    int code;
    int cell;
  };
  QCheckBox* AddSwitch(QWidget* page, QLayout* layout, const QString& caption, int code, int cell);
  // A page of switches only: each check box as AddSwitch makes it, into its member.
  struct SwitchRow {
    QCheckBox* TMainForm::*box;
    const char* caption;
    int code;
    int cell;
  };
  void AddSwitchPage(const QString& caption, std::initializer_list<SwitchRow> rows);
  void ShowTable();
  void ShowBackupSetCells(int set);
  void SwitchClick(const Switch& s);
  bool AskSaveIfChanged();

  CTanmatu& program_;
  frame::ProgramFrame* frame_ = nullptr;
  std::vector<Switch> switches_;
  QStringList menuEntries_;
  bool started_ = false;
  bool activatedOnce_ = false;
  QSize createdSize_;
};

}  // namespace lx::tanmatu
