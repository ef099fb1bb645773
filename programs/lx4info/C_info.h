#pragma once
// The kiosk's project unit: its identity, the state of one run shared by all kiosk screens, the kiosk
// settings file, the window states of the kiosk's windows, the keyboard's keys and the screen texts.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QWidget;

#include "frame/ProgramInfo.h"
#include "frame/Session.h"
#include "frame/WindowState.h"
#include "kiosk/KioskLendingDay.h"
#include "search/KioskSearch.h"

namespace lx::info {

inline const QString kInfoCaption = QStringLiteral("LXBASEV4・インフォメーション");
inline const QString kReadonlyRefusal =
    QStringLiteral("LXBASEデータドライブが書き込み禁止の為\nこの機能を実行することはできません！");

// Program code 501, build 78, single instance lx4info501 (a second start ends silently); on a read-only
// terminal the log goes to C:\LX4LGS and no lock is taken.
const frame::ProgramInfo& InfoProgramInfo();

// Exactly one argument whose first character is "j": the Jr mode.
bool JrModeOf(const QStringList& arguments);

// ---- the kiosk settings file C:\LX4LENV\INFO.txt ----
inline const QString kInfoSettingsPath = QStringLiteral("C:\\LX4LENV\\INFO.txt");
inline constexpr int kInfoCodes = 150;

struct KioskSettings {
  int startPage = 0;
  int searchTimerChoice = 3, newBooksTimerChoice = 3, lendingTimerChoice = 3;
  int searchTimerSeconds = 30, newBooksTimerSeconds = 30, lendingTimerSeconds = 30;
  int useMypage = 0;
  int lendingReturnSeconds = 10, lendingReturnTicks = 40;
  int lendingMessageSeconds = 5, lendingMessageTicks = 20;
  int lendOnRecordError = 0, lendUnregistered = 0;
  int customLendingTexts = 0, customSearchTexts = 0, customNewBooksTexts = 0, customListTexts = 0,
      customDetailTexts = 0;
};

// The settings table (SGgamen): the value of each code read, as read; a code without a row is absent.
using SettingsTable = QMap<int, QString>;

// Text codes keep their text; every other code is a number code.
bool IsTextCode(int code);
// The seconds of a timer choice 0-7 (0, 10, 20, 30, 60, 180, 300, 600); any other choice 0.
int TimerChoiceSeconds(int choice);
// Sets the seconds of screen 0 (search), 1 (new arrivals) or 2 (lending) from its choice.
void ApplyTimerChoice(KioskSettings& settings, int screen);
// Reads the file (defaults when missing or empty); a start page 2 is kept only in the Jr mode and not on a
// read-only terminal. 0, or -1 when the file is there but cannot be read (the defaults then stand).
int LoadInfoSettings(KioskSettings& settings, SettingsTable& table, bool jrMode, bool readOnly);
// Writes the table, one line per code in ascending order (an empty number value as 0), under the lock
// "info" when the lock mode is above 1. 0 written; -999 lock not obtained; -1 the file cannot be written.
int SaveInfoSettings(frame::Session& session, const SettingsTable& table);

// ---- window states: C:\LX4LENV\LXZ\lxz_info.txt (settings dialog) and lxz_info_1 .. _5 ----
enum KioskWindow : int { kEnvWindow = 0, kMainWindow = 1, kNewWindow = 2, kKasiWindow = 3, kItiranWindow = 4,
                         kSyousaiWindow = 5, kKioskWindows = 6 };
QString KioskStateFile(int window);  // the suite path
inline const QString kKioskMoveFile = QStringLiteral("C:\\LX4LENV\\LXZ\\lxz_info_move.txt");

struct KioskWindowStates {
  bool restore = false;  // restoreWindowStates
  bool save = false;     // saveWindowStates
  int screenWidth = 0, screenHeight = 0;
  std::array<frame::Bounds, kKioskWindows> kept{};
  std::array<frame::Bounds, kKioskWindows> first{};
  std::array<bool, kKioskWindows> firstTaken{};
};
// LoadKioskWindowStates: makes C:\LX4LENV\LXZ, reads the switch file and, when lxz_info.txt exists, the kept
// bounds of every window (`own` gives a window's bounds now, for a left or top out of range).
void LoadKioskWindowStates(KioskWindowStates& s, const std::array<frame::Bounds, kKioskWindows>& own);
// The bounds a window takes on activation (the appliers); the result- list differs (a kept left or top
// of 0 is not kept).
frame::Bounds ApplyKioskState(KioskWindowStates& s, int window, const frame::Bounds& current);
// The savers: when saving is on, the window's bounds (width and height at most the screen's, left and top at
// least 0) become its kept bounds and its file. True when written.
bool SaveKioskState(KioskWindowStates& s, int window, const frame::Bounds& current);
// A window's bounds now.
frame::Bounds BoundsOf(const QWidget* window);
// A window given the bounds ApplyKioskState answers for it at activation (a minimised one keeps them).
void PlaceKioskWindow(KioskWindowStates& s, int window, QWidget* w);
// SaveKioskState for a window whose states are restored: its bounds as it leaves.
void KeepKioskWindow(KioskWindowStates& s, int window, const QWidget* w);
// SaveKioskMoveFlag.
void SaveKioskMoveFlag(KioskWindowStates& s, int flag);

// The settings dialog's window-state controls (the dialog itself comes with the kiosk's settings screen):
// `created` is the dialog's creation mark, `moveChecked` notes that CBwin_move was checked by a click in
// this run. CBwin_moveClick returns whether CBwin_state is to be checked; CBwin_stateClick whether the
// settings dialog's state is to be saved now (SaveKioskEnvState).
struct KioskStateSwitches {
  bool created = false;
  bool moveChecked = false;
};
bool CBwin_moveClick(KioskWindowStates& s, KioskStateSwitches& sw, bool checked);
bool CBwin_stateClick(KioskWindowStates& s, const KioskStateSwitches& sw, bool checked);
// Bwin_kaijoClick: deletes the seven files and switches restoring off; the settings dialog's kept bounds go
// back to its first bounds.
void Bwin_kaijoClick(KioskWindowStates& s);

// ---- the keyboard ----
// The 98 key characters and their companions, column by column (key n is character n - 1 of each).
extern const QString kKeyText;
extern const QString kCompanionText;
// ConvertKeyChar: mode 0 kana to katakana, full-width letters and digits to ASCII; mode 1 the voiced and
// mode 2 the semi-voiced form of a katakana; the empty text when there is none.
QString ConvertKeyChar(const QString& c, int mode);
// The keyboard keyword after a key (BkeyClick's rule): a voiced or semi-voiced mark changes the last
// character when it has such a form, every other key appends its conversion.
QString KeywordAfterKey(const QString& keyword, QChar key);

// ---- screen texts of the Jr mode ----
// One text of a screen: its slot code in the settings file (0: a text without a slot), the control it
// labels ("" for the window title) and its Jr-mode text.
struct ScreenText {
  int code;
  QString control;
  QString jr;
};
QList<ScreenText> SearchPageTexts();
QList<ScreenText> NewBooksTexts();  // the new-arrivals page (TNewDialog)
QList<ScreenText> LendingTexts();   // the lending page (TKasiDialog)
QList<ScreenText> ItiranTexts();
QList<ScreenText> SyousaiTexts();
// Puts a screen's texts on `form`: the Jr-mode window title, and on each named label or button its Jr text
// (`custom` null) or the settings table's text of its slot (controls without a slot keep theirs).
void ApplyScreenTexts(QWidget* form, const QList<ScreenText>& texts, const SettingsTable* custom);

// LoadBetuButtons: the shelf-location names of codes 1-4 of \LXBASEGYO\LXI\BETU.csv, up to the first empty
// line. -1 when the table is missing, else 0.
int LoadBetuButtons(QMap<int, QString>& names);

// ---- the state of one run ----
struct CInfo {
  frame::Session session;
  bool jrMode = false;
  bool kasiDirMarker = false;
  int openerPage = 0;      // 0 search page, 1 new arrivals, 2 lending page, 4 result list
  int rememberedOpener = 0;
  int idleTicks = 0;
  bool adminMode = false;
  // Asks the staff login of the staff mode (false: the user gave up). Unset: the login dialog.
  std::function<bool(QString& user, QString& password)> askLogin;
  KioskSettings settings;
  SettingsTable table;     // SGgamen
  KioskWindowStates windows;
  kiosk::KioskSchool school;  // Lschoolnum, Lusername
  QString startFolder;     // Lsyspath
  search::KioskSearchState search;
};

// A result dialog of the kiosk (the list, the details) closing: its bounds kept, the idle count started
// again, then `closed`, its opener's step.
void LeaveKioskDialog(CInfo& p, int window, const QWidget* dialog, const std::function<void()>& closed);
// A check or a chevron down closes a kiosk dialog: true when `gesture` was one and `dialog` was closed.
bool CloseOnGesture(QWidget* dialog, int gesture);

}  // namespace lx::info
