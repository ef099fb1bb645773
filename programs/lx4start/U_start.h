#pragma once
// The start menu's main form.
#include <QMainWindow>

#include <array>

#include "C_start.h"
#include "menus/BackgroundImages.h"
#include "menus/StartUp.h"
#include "platform/Http.h"
#include "platform/Launch.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace lx::frame {
class ProgramFrame;
}
namespace lx::ui {
class BackgroundPicture;
class TrayIcon;
}

namespace lx::start {

class TBackupPanel;
class TMsgDialog;
class THelpCenterPage;
class TYogoDialog;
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

  // Commands of the main menu, the right-click menu and the buttons.
  void N11Click();  // *メニュー管理
  void N3Click();   // カテゴリーメニュー
  void N4Click();   // 目的からメニューを開く
  void N12Click();  // メッセージ
  void N16Click();  // デスクトップにショートカットを作成する
  void N18Click();  // この端末の環境設定
  void N19Click();  // ･起動中の端末・メニューの検査
  void N22Click();  // プリンターの設定
  void N25Click();  // ＱＶＮのホームページ
  void N26Click();  // ･排他制御の状態の検査
  void LX41Click(); // *LX4アップデートを実行
  void N68Click();  // 時計: 表示しない
  void N69Click();  // 時計: 表示する
  void N71Click();  // 時計: 今だけ表示
  void N73Click();  // オリジナルに戻す
  void N74Click();  // 終了時の状態を保存
  void BBdialyClick();
  void BBcloseLX4Click();
  void LsupportClick();
  void LsaveSubMenuClick();
  // The click on the last balloon of the tray icon.
  void TrayIconMessage();
  // Gestures by the form library's ids (touch mode only): on the page pictures and on the category tabs.
  void IMGmokutekiGesture(int gestureId);
  void PCcategoryGesture(int gestureId);
  // The Windows version label and the desktop shortcut (created on a fresh start when it is missing).
  void CreateDesktopShortcut();

  // Help center and purpose search.
  int FilterMenusByPurpose();
  void EmokutekiKeyPress();
  void Bmenu1Click(int k);  // the nine purpose buttons
  int SearchHelpCenter();
  void EhelpcenterKeyPress();
  void LBhelplistClick();
  int ShowHelpCenterTopic(int i);
  void BhelpagainClick();
  void Bhelp1Click(int k);  // the five related-menu buttons
  void Lyogo1Click(int k);  // the five glossary labels
  int ShowYogoEntry(int n);
  void LhelpprintClick();

  // Background pictures.
  int LoadBackgroundImages(bool show);
  int SaveBackgroundImages();
  void N45Click();  // 背景画像を表示しない
  void N46Click();  // 背景画像を表示する
  void N34Click();  // 基本背景
  void N36Click();  // 簡単メニュー背景
  void N38Click();  // カテゴリー背景
  void N40Click();  // 目的メニュー背景
  void N67Click();  // カテゴリーのタブ
  void N49Click();  // 全ての背景に基本画像を表示
  void N44Click();  // 設定を保存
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
  TMsgDialog* MsgDialog = nullptr;
  THelpCenterPage* help = nullptr;  // TSMhelp
  TYogoDialog* yogo = nullptr;
  QLabel* Losversion = nullptr;
  QLabel* Lsupport = nullptr;
  QLabel* Image1 = nullptr;  // the menu pages' gesture hints, shown in touch mode
  QLabel* Image2 = nullptr;
  QLabel* Image3 = nullptr;
  QPushButton* BBdialy = nullptr;
  QPushButton* BBcloseLX4 = nullptr;
  QAction* N12 = nullptr;
  QAction* N19 = nullptr;
  QAction* N26 = nullptr;
  QAction* N68 = nullptr;
  QAction* N69 = nullptr;
  QAction* N45 = nullptr;
  QAction* N46 = nullptr;
  QAction* N67 = nullptr;
  std::array<QMenu*, 4> N30to33{};  // 基本背景, 簡単メニュー背景, カテゴリー背景, 目的メニュー背景
  // Picture places: base, quick launch, category page, purpose page; the six category tabs.
  ui::BackgroundPicture* IMGback = nullptr;
  ui::BackgroundPicture* IMGkantan = nullptr;
  ui::BackgroundPicture* IMGcate = nullptr;
  ui::BackgroundPicture* IMGmokuteki = nullptr;
  std::array<ui::BackgroundPicture*, 6> IMGold{};
  menus::BackgroundImages pictureNames;  // Limg0name .. Limg4name
  QStringList helpIndex_;  // LBhelpcenter: the lines of the help-center index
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
  // Minimised while the started program runs, brought back when it ends.
  platform::WaitHooks ReturnHooks();
  void LoginEnter(bool fromPassword);
  void SchoolYearStart();  // the April question of the activation
  void BuildMenus();
  void AttachPictures(QWidget* central);
  // The gesture areas of the pages' pictures and of the category tabs (taking gestures in touch mode).
  void AttachGestures();
  // Starts a program of \LX4\Bin; says so when it is not installed. The start's result.
  int StartProgramOrSay(const QString& file, const QString& argument, platform::StartKind kind);
  // On a read-only terminal: shows the refusal and returns true.
  bool RefusedOnReadOnly();
  void ChoosePicture(int place);
  void ShowPictures();
  void BuildPictureMenu(QMenu* n9);
  void SetClockAtStart(bool on);
  void CreateMessageWindow();
  void AttachHelpCenter();
  void SaveOptions();

  CStart& program_;
  menus::StartMenuState& state_;
  frame::ProgramFrame* frame_ = nullptr;
  platform::HttpSession web_;
  bool started_ = false;
  bool closing_ = false;
  bool forcedEnd_ = false;  // Lxb1: the end leaves the start log, launch record and end line alone
  QSize createdSize_;       // the form's size at its creation: the gestures never make it smaller
};

}  // namespace lx::start
