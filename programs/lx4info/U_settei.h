#pragma once
// The kiosk's settings dialog (staff only, reached through the hidden "設定" buttons of the three pages):
// start page, idle timers, my page and window states; the lending options; the staff's texts of the five
// screens with their switches; the rebuild of the new-arrivals list; the my-page administration tab.
//
// Every control takes effect at once in the running kiosk; only the save buttons write INFO.txt, each
// collecting its own tab into the dialog's copy of the settings table (SGsettei) first, so the rows of the
// other tabs go out as they were read or last collected.
#include <QDialog>
#include <QList>

#include <array>

#include "C_info.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QWidget;

namespace lx::info {

class TMainForm;
class TNewDialog;
class TKasiDialog;
class TItiranDialog;
class TSyousaiDialog;
class TJpegDialog;
class TSmypage;

// The five screens whose texts the staff may edit, in the order their texts are applied.
enum TextScreen : int { kSearchScreen = 0, kNewBooksScreen = 1, kLendingScreen = 2, kListScreen = 3,
                        kDetailScreen = 4, kTextScreens = 5 };

// A screen's switch code (40, 60, 20, 80, 100) and its number of text slots (9, 13, 17, 13, 31).
int SwitchCodeOf(int screen);
int SlotCountOf(int screen);
// The numbered mark of slot n (1-31): ① ... ⑳, ㉑ ... ㉛.
QString SlotMark(int n);
// The eight texts of the timer choices.
QStringList TimerChoiceTexts();

class TEnvDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TEnvDialog(CInfo& program, QWidget* parent = nullptr);

  // The kiosk's other windows; set before FormCreate (the lending page only in the Jr mode).
  TMainForm* mainForm = nullptr;
  TNewDialog* nbook = nullptr;
  TKasiDialog* kasi = nullptr;
  TItiranDialog* itiran = nullptr;
  TSyousaiDialog* syousai = nullptr;
  TJpegDialog* jpeg = nullptr;

  // Creation at program start: fills every control from the settings, applies the timer choices and, in
  // the Jr mode, the screens' texts; then marks the dialog created.
  void FormCreate();
  void FormActivate();
  void FormCloseQuery();

  void CollectBaseSettings();
  void CollectKasiSettings();
  void CollectSearchTexts();
  void CollectNbookTexts();
  void CollectItiranTexts();
  void CollectSyousaiTexts();
  // The save buttons: collect, SaveInfoSettings, and its message. The result of SaveInfoSettings.
  int BsavebaseClick();
  int BsaveKASIClick();
  int BsaveKENClick();
  int BsaveSINClick();
  int BsaveITIRANClick();
  int BsaveSYOUSAIClick();
  // The picture of the search (0), new-arrivals (1) or lending (2) tab in the picture window; false when
  // the picture could not be loaded (reported, the window stays hidden).
  bool BimageClick(int picture);
  // The rebuild of the new-arrivals list, then the page's counts read again and the rebuild's message; it
  // runs off the window's thread and is shown once it has ended.
  void BnbookSaiClick();
  // A switch button of a text tab: 0 "標準表示", 1 "変更表示".
  void SwitchClick(int screen, int value);
  // The slot fields of a screen as a table of its codes.
  SettingsTable SlotTexts(int screen) const;

  const SettingsTable& SGsettei() const { return table_; }
  bool created() const { return switches_.created; }

  QTabWidget* PCenv = nullptr;
  QWidget* TSkihon = nullptr;
  QWidget* TSkensaku = nullptr;
  QWidget* TSsintyaku = nullptr;
  QWidget* TSkasidasi = nullptr;
  QWidget* TSitiran = nullptr;
  QWidget* TSsyousai = nullptr;
  TSmypage* TSmypageTab = nullptr;
  QPushButton* BBclose = nullptr;
  QLabel* Lmode = nullptr;
  QStatusBar* SBhelp = nullptr;

  QComboBox* CBkidoupage = nullptr;
  QComboBox* CBkentimer = nullptr;
  QComboBox* CBsintimer = nullptr;
  QComboBox* CBkasitimer = nullptr;
  QRadioButton* RBmypgOK = nullptr;
  QRadioButton* RBmypgNO = nullptr;
  QCheckBox* CBwin_state = nullptr;
  QCheckBox* CBwin_move = nullptr;
  QPushButton* Bwin_kaijo = nullptr;
  QPushButton* Bsavebase = nullptr;

  QLineEdit* EkasisyoriT = nullptr;
  QLineEdit* EkasimsgT = nullptr;
  QRadioButton* RBerrkasiNO = nullptr;
  QRadioButton* RBerrkasiOK = nullptr;
  QRadioButton* RBmitoukasiNO = nullptr;
  QRadioButton* RBmitoukasiOK = nullptr;
  QPushButton* BimageKasi = nullptr;
  QPushButton* BimageKen = nullptr;
  QPushButton* BimageSin = nullptr;
  QPushButton* BsaveKASI = nullptr;
  QPushButton* BsaveKEN = nullptr;
  QPushButton* BsaveSIN = nullptr;
  QPushButton* BsaveITIRAN = nullptr;
  QPushButton* BsaveSYOUSAI = nullptr;
  QPushButton* BnbookSai = nullptr;

  // Per text screen: the switch buttons ("標準表示", "変更表示") and the slot fields (Eken01 ...).
  std::array<QRadioButton*, kTextScreens> switchNO{};
  std::array<QRadioButton*, kTextScreens> switchOK{};
  std::array<QList<QLineEdit*>, kTextScreens> slotFields{};

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Escape closes the dialog as its close button does.
  void reject() override { close(); }

 private:
  QWidget* BuildBaseTab();
  QWidget* BuildKasiTab();
  QWidget* BuildTextTab(int screen, QWidget* extra);
  int& SwitchField(int screen);
  void ApplyDefaultTexts(int screen);
  void ApplyCustomTexts(int screen);
  void FillStartPages();
  int Save();
  void ApplyEnvState();

  CInfo& program_;
  SettingsTable table_;  // SGsettei
  KioskStateSwitches switches_;
};

}  // namespace lx::info
