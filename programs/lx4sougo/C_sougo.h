#pragma once
// The inter-library-loan program lx4sougo (program code 207): its own state and its rules. The main unit owns
// one CSougo; the window calls the routines here and shows what they leave. The files themselves belong to
// the lending store (store/lending/KariukeFile.h, SougoFiles.h, SougoLending.h).
#include <QDate>
#include <QString>
#include <QStringList>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"
#include "store/lending/KariukeFile.h"
#include "store/lending/LendingContext.h"
#include "store/users/ClassField.h"
#include "platform/Http.h"
#include "weblookup/WebLookup.h"
#include "ui/SpreadsheetPrint.h"

namespace lx::sougo {

inline const QString kSougoCaption = QStringLiteral("LXBASEV4・相互貸借　受入・貸出・返却");
inline const QString kPrintDataPath = QStringLiteral("C:\\LX4FPTMP\\lx4fpsougodata.$$$");
inline const QString kWorkbook = QStringLiteral("LX4fpsougo");
inline const QString& kOpenMacroText = ui::kRunPrintMacroText;
inline const QString kPrintDataFailedText = QStringLiteral("仮ﾌｧｲﾙを作成できませんでした！ ercode=");
inline const QString kLentText = QStringLiteral("この資料は貸出中です！");
inline const QString kNoMaterialText = QStringLiteral("資料が指定されていません！");
inline const QString kNotLentText = QStringLiteral("この資料は貸し出されていません！");
inline const QString kReturnRenameFailedText =
    QStringLiteral("貸出ファイルの名前を変更できませんでした！\n貸出ファイルはそのまま残してあります。");
inline const QString kSaveFailedText = QStringLiteral("登録（更新）できませんでした！");
inline const QString kNoSchoolText = QStringLiteral("借受校を入力（指定）して下さい。");
inline const QString kOwnBarcodeText = QStringLiteral(
    "自館の資料バーコードと区別がつきません！\n＜自動発番＞をクリックして、「仮バーコード」を発番して下さい。");
inline const QString kColonText =
    QStringLiteral("入力形式が不正です！\n学校番号と学校名の間に、「：」コロン\nを入力して下さい。");
inline const QString kBadSchoolNumberText = QStringLiteral("学校番号が不正です！");
inline const QString kBadSchoolLineText = QStringLiteral("指定した学校データが不正です！");
inline const QString kChooseToLendText = QStringLiteral("借受資料リストから、貸し出す資料を指定して下さい。");
inline const QString kChooseText = QStringLiteral("借受資料リストから、処理する資料を指定して下さい。");
inline const QString kNoGroupText = QStringLiteral("グループ一覧不在");

const frame::ProgramInfo& SougoProgramInfo();

enum class StartMode { Normal, User, List };
struct StartArgument {
  StartMode mode = StartMode::Normal;
  QString userId;  // start mode user only
};
// At most one argument: ten characters a user ID, "0" or none normal, anything else the list mode.
StartArgument ParseStartArgument(const QStringList& args);

// Today in the program's forms, taken when asked (a program left running past midnight stays right).
struct SougoDates {
  QString slashed;  // yyyy/mm/dd
  QString plain;    // yyyymmdd
  int schoolYear = 0;
  int month = 0;
  int dayIndex = 0;  // month x 31 + day - 31
};
SougoDates DatesOf(const QDate& d);

// The user of a user ID, from the user file \LXBASEGYO\KASIDASI\<S|T|E><yy>\<ID>.
struct SougoUser {
  QString grade, klass, seat, name;
  int gradeNumber = 0;
  int classNumber = 1;
};
// The class number is the class field's by the suite's one class rule (store/users/ClassField.h: digits are
// the number, a name is looked up in `classes`). 0 found; -1 no user file, an unsafe ID or a kind other than
// 1, 2, 3.
int ReadSougoUser(int kind, const QString& userId, const store::users::ClassNameList& classes, SougoUser& user);
// "<grade>年<class>組<seat>席 <name>", "職員 <name>" or "一般 <name>".
QString SougoUserText(int kind, const SougoUser& user);

// Full-width digits made ASCII; empty when the text holds anything but digits.
QString NormalizeSchoolNumber(const QString& text);
// A typed lending school "<number>:<name>" (either colon): 0 and `out` set; -1 no colon; -2 a bad number.
int NormalizeLendingSchool(const QString& text, QString& out);
// The index of the first group line that begins with the number and a comma, -1 when none.
int FindGroupSchool(const QStringList& groupLines, const QString& number);
// The lending school of a group line chosen from the list: "<field 1>:<field 2>"; empty for a line of four
// fields or fewer.
QString GroupLineSchool(const QString& line);

// The entry of the receiving panel, fields 0 to 8 of a register line.
struct ReceiveEntry {
  QString number, date, material, jan, title, classNumber, school, dueBack, due;
};
// 0 complete; else the first empty field: -1 number, -2 date, -3 material, -5 title, -6 class, -7 school,
// -8 date due back, -9 due date (the JAN may be empty).
int CheckReceiveEntry(const ReceiveEntry& e);
store::lending::KariukeItem ItemOf(const ReceiveEntry& e);

// The print data file C:\LX4FPTMP\lx4fpsougodata.$$$, kinds 0 (borrowed-item slip) and 1 (borrowed-items
// list), written through a temporary file renamed over the old one. 0 written; -1 not written (kind 1
// without a register).
struct SlipData {
  ReceiveEntry entry;
  QString userId, userText;
};
// Kinds 2 (lent-item slip) and 3 (lent-items list) are the dialog of loans to other schools: `lent` gives the
// slip's values (loan number and fields 2 to 9), kind 3 the lines of the register KASIDASI.txt.
struct LentSlipData {
  QString loanNumber;
  QStringList values;  // barcode, title, class, school, lend date, due date, status, remarks
};
int WriteSougoPrintData(int kind, bool preview, const QString& path, const QString& ownSchool, bool rootMoved,
                        const SlipData* slip = nullptr, const LentSlipData* lent = nullptr);

// The material number of a scanned own item: characters 5 to 10 read as a number (up to the first
// non-digit); 0 when there is none.
int ScannedMaterialNumber(const QString& scan);
// Title (first "T" field) and class number (first "b" field, a leading "E" dropped) of a holding record text.
void ParseHoldingTitleClass(const QString& text, QString& title, QString& classNumber);
// ReadItemPlace: 1 and the record place (-1: none) of a material number; -1 the entry file is missing; -2 it
// cannot be read.
int ReadItemPlace(int materialNumber, int& place);

class CSougo {
 public:
  CSougo();
  frame::Session session;
  store::lending::LendingContext lending;
  platform::HttpSession http;
  weblookup::WebLookup web;
  QStringList arguments;  // the command line after the program name
  StartArgument start;
  QString ownSchool;  // "<number>:<name>"
  int ownSchoolNumber = 0;
  QString groupName;
  QStringList groupLines;
  QString startFolder;
  store::users::ClassNameList classes;  // the class-name list, read at start

  // The settings of the program start (after the frame has read the settings files).
  void LoadSettings();
  // ReadSchoolForSougo: 0 when a group name is set, -1 when not. LoadGroupList: the group list
  // \LXBASEGYO\LXI\<group name>.txt into groupLines; 0 loaded, -1 missing (or a group name that cannot be
  // a file name).
  int ReadSchoolForSougo() const { return groupName.isEmpty() ? -1 : 0; }
  int LoadGroupList();
  bool rootMoved() const { return lending.rootMoved; }
  void Log(int kind, int event, const QString& message, const QString& detail);
};

}  // namespace lx::sougo
