#pragma once
// The settings the registration programs (the full registration and its simple edition) read from the
// system settings, the terminal settings, the tax-rate file SZEI.txt and the per-library defaults
// 個別館1.csv, and how they write them back.
#include <QMap>
#include <QString>
#include <QStringList>

#include "frame/Session.h"
#include "store/collection/MaterialNumber.h"
#include "store/registration/RegistrationForm.h"

namespace lx::store {

inline const QString kTaxRatePath = QStringLiteral("\\LXBASEGYO\\LXI\\SZEI.txt");

extern const QString kNumberFormatIncompleteText;  // "蔵書登録番号の桁数設定が取得できません！…"
extern const QString kCustomNumberMissingText;     // "バーコードの形式が「カスタム設定」が…"
extern const QString kTanmatuInitialisedText;      // "この端末の端末設定ファイルを、メイン端末として初期化しました。"

// What the system settings give the registration: the material-number layout (type 4), the custom number
// (field 9), the web search depth (type 6), the book-symbol mode (type 10), the maker-web switch (type 7)
// and the type-9 flag.
struct RegistrationSettings {
  MaterialNumberLayout layout;
  QString customNumberText;
  int webSearchDepth = -1;
  int tosyoMode = 0;
  bool makerWebOff = false;
  bool type9Flag = false;
  // Read by the simple edition's reader: the lock mode and retry count (type 3) and the name of the number
  // format (Lbarmode).
  int lockMode = 0;
  int lockRetry = 5;
  QString numberModeText;
};

// 0 usable; -1 file missing; -2 fewer than 7 number-format fields; -3 custom layout without a custom number
// (`message` gets the text to show for -2 and -3). The simple edition's reader (`simpleEdition`) also reads
// type 3 and the format's name and ignores type 10 (it has no book-symbol choice).
int ReadRegistrationSettings(RegistrationSettings& settings, QString* message, bool simpleEdition = false);
// The simple edition's school settings: the number of the last code-0 line (`schoolNumber` its leading
// digits, `schoolNumberText` its text). 0 read; -1 \LXBASEGYO\LXI\school.txt missing.
int ReadSchoolSettingsSimple(int* schoolNumber, QString* schoolNumberText);
// The simple edition's web data range: every type-6 line becomes "6,<entry>" (entry 0..3, anything else 0),
// or the line is appended. 0 saved; -2 file missing; -999 lock "lsysenv" refused; -1 not written.
int SaveWebDataRange(frame::Session& session, int entry);
// "Web検索の取得範囲を保存できませんでした！" and why, for a result of SaveWebDataRange other than 0.
QString WebDataRangeNotSavedText(int result);
// Rewrites the two web options (types 6 and 10) under the settings lock: 0 written, -2 file missing or not
// written, -999 lock refused.
int SaveSystemSettingsWebOptions(frame::Session& session, const RegistrationSettings& settings);

// The registration program's records of the terminal settings file and their run-time switches.
struct ZtourokuOptions {
  bool autoLoad = false;           // 31
  bool ndlSearch = false;          // 32: the lookup panel
  int schoolCheck = 0;             // 33: item of CBschool
  bool sintyaku = true;            // 34: SintyakuSwitch
  bool warnMissing = true;         // 35
  bool hurigana = false;           // 36: HuriganaSwitch
  bool bunE = true, bunC = true, bunK = true;  // 37
  bool noExistingNotice = false;   // 38: CBchuwagaki
  bool completeHolding = true;     // 40
  bool operator==(const ZtourokuOptions&) const = default;
};

// The registration records of the terminal settings (and the terminal number and touch mode into the
// session). 0 read; -1 the file was missing and the default set was written (`message` gets the text); -2
// the file is there but cannot be read: it is left as it is and the defaults hold in memory (`message` says so).
int ReadZtourokuTerminalSettings(frame::Session& session, ZtourokuOptions& options, QString* message);
QStringList ZtourokuTerminalDefaultSet();
// Writes records 31..38 and 40 (keeping every other line): 0, -999 lock refused, -1 failure.
int SaveZtourokuTerminalSettings(frame::Session& session, const ZtourokuOptions& options);
// The lines of records 31..38 and 40 for the options.
QMap<int, QString> ZtourokuTerminalLines(const ZtourokuOptions& o);

// The first line of SZEI.txt as an integer, -1 when the file is missing or empty.
int ReadTaxRateFile();
// Writes SZEI.txt with the one line `rate`: 0, or -1 when it could not be written.
int SaveTaxRateFile(const QString& rate);

// The per-library defaults (lines "$<tag>,<value>" of 個別館1.csv) put on the form: discount and tax rate as
// numbers, the rounding choices, lists by their stored text, the others as stored; an empty value changes
// nothing. The budget item and the bookshop are left alone while receiving an order; without a tax-rate
// line a remembered rate (0 or more) is used. Returns the bookshop text for the caller to select by its
// code (empty: none).
QString ApplyKobetuDefaults(RegistrationForm& form, const QStringList& lines, bool orderReceiving,
                            int rememberedTaxRate);
// The lines of a save: all twenty fields in file order, or only the four framed ones (受入年月日, 支出費目,
// 受入種別, 資料種別).
QStringList KobetuSaveLines(const RegistrationForm& form, bool framedOnly = false);

}  // namespace lx::store
