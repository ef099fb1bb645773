#pragma once
// What both counter editions (the counter and the simple counter) hold and read at start: the session and
// the data layers' contexts with the circulation desk, the per-PC options of the terminal settings, and the
// school and system settings as the counters read them. Each program's main unit owns one CounterState (its
// own program struct derives from it); nothing here is global and nothing here is a widget.
#include <QString>
#include <QStringList>

#include <array>

#include "circulation/CirculationDesk.h"
#include "circulation/CounterLog.h"
#include "circulation/DeskRegistration.h"
#include "circulation/ItemLookup.h"
#include "frame/ProgramInfo.h"
#include "frame/Session.h"
#include "platform/Http.h"
#include "store/lending/LendingContext.h"
#include "store/registration/CounterKobetu.h"
#include "store/reservations/CounterContext.h"
#include "weblookup/WebLookup.h"

namespace lx::circulation {

// The privacy countdown's mark while it is idle.
inline const QString kTimerIdleMark = QStringLiteral("／");

// The messages both counters show alike.
inline const QString kSchoolSettingsMissingText =
    QStringLiteral("学校設定ファイルが見つかりません！\n設定メニューを起動します。");
inline const QString kSystemSettingsMissingText =
    QStringLiteral("システム設定ファイルが見つかりません！\n設定メニューを起動します。");
inline const QString kUnreadableCodeText = QStringLiteral("処理できないバーコードがスキャンされました！");
inline const QString kUnregisteredText = QStringLiteral("未登録の資料");
inline const QString kBasicRecordErrorText = QStringLiteral("基本書誌エラー！");
inline const QString kReturnEntryErrorText =
    QStringLiteral("この資料の登録状況にエラーがあります！\n貸出を中止するか、返却後に点検して下さい。");
inline const QString kProvisionalText = QStringLiteral("この資料は「仮登録」です！");

inline const QString kDigitSettingsMissingText =
    QStringLiteral("蔵書登録番号の桁数設定が取得できません！\n最初に｛システム設定｝を行って下さい。");

// The counters' per-PC option flags (terminal settings records 23, 24 and 25).
struct CounterTerminalOptions {
  int hideTitles = 0, noPrintTitles = 0, hideUserNames = 0, noPrintUserNames = 0;
  std::array<int, 6> checkStates{};  // 禁帯, 教科, 閉架, 除籍, 仮登録･返却, 未登録･返却
  int showLoanCheckButton = 0;
};

struct CounterState {
  // `programCode`: 201 the counter, 602 the simple counter.
  explicit CounterState(int programCode);
  CounterState(const CounterState&) = delete;
  CounterState& operator=(const CounterState&) = delete;

  frame::Session session;
  store::lending::LendingContext lending;
  store::reservations::CounterContext counter;
  CirculationDesk desk;
  CounterLog log;

  // Terminal settings.
  CounterTerminalOptions options;
  int addNewArrivals = 1;
  int spreadsheetKind = 0;
  QString LsintyakuOK = QStringLiteral("新着追加=OK");

  // School and system settings as the counters read them.
  QString Lschoolnum;
  int webLookupDepth = 0;
  QString Lopacmode = QStringLiteral("検索モード");
  bool variantCharSearch = false;
  bool makerWebOff = false;
  bool autoMenu = false;
  QStringList affiliations;  // CBsyozoku

  // The per-library defaults of the registration of unregistered books (the per-library dialog shows them)
  // and their code lists; the registration panel's bookshop (item index) and acceptance date, which the
  // dialog copies on close.
  store::KobetuValues kobetu;
  store::KobetuLists kobetuLists;
  int panelMiseIndex = -1;
  QString panelMise;
  QString panelUkey;

  // The web lookup of the registration of unregistered books (its service addresses from the environment),
  // the registration in progress and the control record as the counters hold it.
  platform::HttpSession http;
  weblookup::WebLookup web{http, session, weblookup::WebLookupSettings::FromEnvironment()};
  CounterRegistration registration;
  EbaseAtCounter ebase;

  // The user's-loans panel (Pkozinkasi) and what it lists.
  bool Pkozinkasi = false;
  UserLoanList loans;

  // The privacy countdown's animation: its step and the mark shown (Ltimer).
  int animationStep = 0;
  QString Ltimer = kTimerIdleMark;

  // The window states of the main window and the two settings dialogs are applied and saved while this is
  // on: set when any of their files was loaded and by "終了時の状態を保存", cleared by "オリジナルに戻す".
  bool rememberWindowState = false;
};

// What the frame knows of a counter edition: `fileName` its executable, `windowStatePrefix` + "_1".."_3" the
// window-state files of the main window and the two settings dialogs. Both counters share one single-instance
// name and its message, so only one of them runs on a PC; they read the terminal, school and system settings
// with their own readers.
frame::ProgramInfo CounterEditionInfo(int code, const QString& fileName, const QString& caption,
                                      const QString& windowStatePrefix, const char* buildText);

// Terminal settings (C:\LX4LENV\ltanmatu.txt). A missing file is written with the full default set and
// `message` gets the initialisation notice; a file that cannot be read is left as it is, the defaults hold in
// memory and `message` says so. 0.
int LoadCounterTerminalSettings(CounterState& program, QString& message);
// Writes records 23, 24 and 25 from the options, keeping every other line. 0; -1 when it could not be written.
int SaveCounterTerminalFlags(CounterState& program);
// School settings: the school number and the number of grades. 0; -1 the file is missing.
int ReadSchoolSettingsAtCounter(CounterState& program);
// Class list and system settings: lock mode and wait, the barcode digit modes, the web lookup depth, the
// maker-web, tail-rule, automatic-menu and (not for the simple counter, `simpleEdition`) variant-character
// switches, and the library number. The simple counter reads the depth from the whole value, the full counter
// from its first character. 0; -2 the system settings are missing, or (with `refusal` set to the refusal text)
// their digit settings are.
int LoadCounterSettings(CounterState& program, QString& refusal, bool simpleEdition = false);
QString WebLookupDepthText(int depth);

}  // namespace lx::circulation
