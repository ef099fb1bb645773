#pragma once
// The start menu's main form.
#include <QMainWindow>

#include "C_start.h"
#include "menus/StartUp.h"
#include "platform/Http.h"

class QLabel;
class QMenu;
class QTimer;

namespace lx::frame {
class ProgramFrame;
}
namespace lx::ui {
class TrayIcon;
}

namespace lx::start {

class TBackupPanel;
class TLoginPanel;
class TMenuPages;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(CStart& program, QWidget* parent = nullptr);

  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();

  // Starting a menu's program: 0 started (or the login panel shown), -1 no program file, -8 refused on a
  // read-only terminal.
  int LaunchMenuEntry(int menu, int kind, int page);
  int LaunchMenuAfterLogin(int menu, int kind, int page);

  // The close-request timer's work (every ten seconds).
  void TprocessTimer();
  void N5Click();  // このメニューを終了する
  void N7Click();  // メニュー検査
  void N8Click();  // メニューリストのダウンロード
  void K1Click();  // 簡単起動メニューの設定
  // Ending with or without the backup.
  void BbkupClick();    // バックアップして終了 (panel)
  void BnobkupClick();  // バックアップ中止
  void LbksetClick();   // 設定を保存 (panel)
  void N14Click();      // バックアップしないで終了
  void N15Click();      // バックアップして終了 (right-click menu)
  void Lxb1Click();     // LXBASEの強制終了
  void LmenuindexClick();  // the purpose index from the maker's download service

  // Login panel handlers.
  void EuserKeyPress();
  void EpassKeyPress();
  void LnincloseClick();

  bool started() const { return started_; }

  // Labels of the main form.
  QLabel* Lhaita = nullptr;      // lock mode
  QLabel* Lhaitawait = nullptr;  // wait indicator "＊"
  QLabel* Lidhttp = nullptr;     // maker-web permission "◆"/"◇"
  QLabel* Lreadonly = nullptr;   // "LXBASEデータドライブは書き込み禁止です！"
  QLabel* Luser = nullptr;       // school number text and name
  QLabel* Ltanmatu = nullptr;    // terminal number
  QLabel* Ldupri = nullptr;      // duplicate-start mode
  QLabel* Lninsyou = nullptr;    // "認証有効"
  QLabel* Lbkup = nullptr;       // backup of today
  QLabel* Lkasidir = nullptr;    // "移動完了": the lending folders are under \LXBASEGYO
  TBackupPanel* Pbkup = nullptr;
  QMenu* PopupMenu = nullptr;  // the right-click menu
  TMenuPages* pages = nullptr;
  TLoginPanel* Pninsyou = nullptr;
  QTimer* Tprocess = nullptr;
  ui::TrayIcon* tray = nullptr;  // only on a fresh start

  // The last balloon notice shown (its kind is what a click on the balloon does).
  menus::Notice lastNotice;
  bool noticeWasShown = false;

 private:
  void Message(const QString& text);
  int RunAndWait(const QString& file, const QString& argument);
  void BringBack();
  void LoginEnter(bool fromPassword);
  void SchoolYearStart();  // the April question of the activation
  void SaveOptions();

  CStart& program_;
  menus::StartMenuState& state_;
  frame::ProgramFrame* frame_ = nullptr;
  platform::HttpSession web_;
  bool started_ = false;
  bool closing_ = false;
  bool forcedEnd_ = false;  // Lxb1: the end leaves the start log, launch record and end line alone
};

}  // namespace lx::start
