#pragma once
// The main form of the search-terminal menu: the title screen with its large menu buttons, and the screen
// settings panel (background, highlight colour, the font of each text, which buttons appear).
#include <QMainWindow>

#include <array>

#include "C_kensakutanmatu.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace lx::kensakutanmatu {

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(frame::Session& session, QWidget* parent = nullptr);

  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();
  void Bl01Click(int button);  // 0..5
  void Timer1Timer();
  void Lenv1DblClick();
  void LcopyrightClick();
  void LversionClick();
  void Bimage1Click();
  void Bimage1NoneClick();
  void BhaikeiClick();
  void BtransColorClick();
  void BfontClick(int text);      // Btitle1Click, Btitle2Click, BschoolClick, BcopyrightClick, BtokeiClick
  void BsetTransClick(int text);  // BsetTransT1Click … BsetTransTKClick
  void BsaveenvClick();
  void CsetenvClick();
  void LcancelClick();

  // What the colour and font dialogs hand back (the dialogs call these after OK).
  void SetBackgroundColour(const QColor& c);
  void SetHighlightColour(const QColor& c);
  void SetTextFont(int text, const QFont& font, const QColor& colour);
  // Applies the panel to the title screen.
  void ApplySearchTerminalSettings();

  bool started() const { return started_; }
  const ScreenSettings& panel() const { return panel_; }

  QLabel* Ltitle1 = nullptr;
  QLabel* Ltitle2 = nullptr;
  QLabel* Lschool = nullptr;
  QLabel* Lcopyright = nullptr;
  QLabel* Ldate = nullptr;
  QLabel* Ltime = nullptr;
  QLabel* Lreadonly = nullptr;
  QLabel* Losversion = nullptr;
  QLabel* Lversion = nullptr;
  QLabel* Lenv1 = nullptr;
  QLabel* IMGmenu = nullptr;
  QPushButton* BBcloseLX4 = nullptr;
  std::array<QPushButton*, 6> Bl{};
  QFrame* Psettei = nullptr;
  QLineEdit* Eimage1 = nullptr;
  QLabel* IMGtest = nullptr;
  QFrame* Phaikei = nullptr;
  QFrame* PtransColor = nullptr;
  std::array<QLineEdit*, 5> Efont{};    // Etitle1, Etitle2, Eschool, Ecopyright, Etokei
  std::array<QLabel*, 5> Ltest{};       // Ltitle1test … Ltokeitest
  std::array<QCheckBox*, 6> CBmenu{};
  QPushButton* Bsaveenv = nullptr;
  QPushButton* Csetenv = nullptr;
  QLabel* Lcancel = nullptr;
  QTimer* Timer1 = nullptr;

 private:
  void ShowPanel();
  void DrawPreview(int text);
  void DrawScreen();
  QLabel* ScreenText(int text) const;

  frame::Session& session_;
  QString startFolder_;
  ScreenSettings panel_;    // what the panel shows and saves
  ScreenSettings applied_;  // what the title screen shows
  std::array<QFont, 5> designFonts_;
  bool started_ = false;
};

}  // namespace lx::kensakutanmatu
