#pragma once
// The pages of the start menu's main form: the simple-launch page with its twelve buttons and the menu
// assignment, the category page with six tabs of eight tiles, and the purpose page.
#include <QWidget>

#include <array>

#include "menus/LaunchRules.h"
#include "menus/MenuAssignment.h"
#include "menus/MenuPages.h"
#include "menus/StartMenuState.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace lx::start {

class TMenuPages : public QWidget {
  Q_OBJECT

 public:
  TMenuPages(menus::StartMenuState& state, QWidget* parent = nullptr);

  // Lays the tiles out from the program table and the buttons from the terminal settings.
  void LayoutMenuTiles();
  void ApplyStartMenuSettings();
  // Shows the page of the current page number (1..8).
  void ShowPage(int page);
  // Enters the assignment mode (with the reset button unless from the main menu).
  // Shows a page or a category tab without the page-change handling (menu items, gestures): the page
  // number and the entry fields stay as they were.
  void SwitchPage(QWidget* page);
  void SwitchCategoryTab(int index);
  void EnterAssignmentMode(bool withReset);
  void LeaveAssignmentMode();

  // Page control and pages.
  QTabWidget* PCmenu = nullptr;
  QWidget* TSMpage1 = nullptr;
  QWidget* TSMpage2 = nullptr;
  QWidget* TSMpage3 = nullptr;
  QTabWidget* PCcategory = nullptr;
  std::array<std::array<QPushButton*, menus::kTilesPerTab>, menus::kCategoryTabs> tiles{};
  std::array<QPushButton*, 12> Bl{};  // Bl01..Bl12
  std::array<int, 12> blTags{};
  std::array<QPushButton*, 9> Bmenu{};  // Bmenu1..Bmenu9 of the purpose page
  QLabel* Lexeexp01 = nullptr;
  QLabel* Lexeexp02 = nullptr;
  QLabel* Lexeexp03 = nullptr;
  QLabel* Lwarituke = nullptr;
  QLabel* Lwaritukemode = nullptr;
  QLabel* Lwaritukeexp = nullptr;
  QListWidget* LBwarituke = nullptr;
  QPushButton* Bwarituke = nullptr;
  QPushButton* Bwaritukecan = nullptr;
  QPushButton* Bkaizyo = nullptr;
  QPushButton* Binitwarituke = nullptr;
  QCheckBox* CBtop1 = nullptr;
  QCheckBox* CBtop2 = nullptr;
  QCheckBox* CBtop3 = nullptr;
  QLabel* LsaveSubMenu = nullptr;
  QPushButton* BBterminate = nullptr;  // "LXBASEの終了" of the category page
  QLineEdit* Emokuteki = nullptr;
  QLabel* Lmenuindex = nullptr;

  menus::AssignmentState assignment;

 signals:
  // A tile or button asks to start menu `menu` with start kind `kind` (the page is the current page).
  void launchRequested(int menu, int kind);
  void assignmentSaved();
  void assignmentReset();
  void message(const QString& text);
  void menuIndexDownloadRequested();
  void saveSettingsRequested();
  void saveSubMenuRequested();  // LsaveSubMenu
  void helpPageShown();         // the user switched to the help-center page
  void terminateRequested();    // BBterminate

 private:
  void TileClick(int tab, int index);
  void TileHover(int tab, int index);
  void BlClick(int k);
  void BlHover(int k);
  // Button k (1..12) in the look of its program (QuickButtonLook), and whether a click starts it.
  void ShowQuickButtonLook(int k);
  bool QuickButtonStartable(int k) const;
  void LBwaritukeClick();
  void BkaizyoClick();
  void BwaritukeClick();
  void BwaritukecanClick();
  void BinitwaritukeClick();
  void TopPageClick(QCheckBox* box, int page);
  void SetTopChecks(QCheckBox* checked);
  void PageChanged();

  menus::StartMenuState& state_;
  bool settingPage_ = false;
};

// The colour of a tile's caption, and the tile's style sheet.
QString TileColourName(menus::TileColour colour);
QString TileStyle(menus::TileColour colour);

}  // namespace lx::start
