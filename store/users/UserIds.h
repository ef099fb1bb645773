#pragma once
// User IDs and the card layouts of the system settings.
//
// Standard user ID, ten ASCII digits:
//   position 1     kind digit: 1 pupil, 2 staff, 3 general user (also the folder letter S, T, E)
//   positions 2-4  school number, the last three digits of 1000 + the school number of school.txt
//   positions 5-6  admission year: last two digits of the year the pupil's first school year began; 00 for
//                  staff and general users (also the folder's two year characters)
//   positions 7-10 user number 0001..9999
// Inside the suite a user ID is always the standard ID; cards may carry another layout, chosen by record
// type 5 of \LXBASEGYO\LXI\lsysenv.txt (see UserIdFormat), and the scanning programs convert them.
//
// Custom layout file \LXBASEGYO\LXI\u<name>.txt (mode 3 only): exactly five lines; lines 3, 4 and 5 are
// comma lists of the identification codes of general users, pupils and staff (the first code of each is
// the one compared); line 2 must hold a field. <name> is the three-digit school number followed by the
// custom-setting number, reordered by ReorderCustomFileName.
#include <QString>
#include <QStringList>

#include <array>

namespace lx::store::users {

// User kinds as the ID's kind digit gives them.
enum UserKind { kKindPupil = 1, kKindStaff = 2, kKindGeneral = 3 };

// Card layout modes of record type 5, field 1.
enum UserBarcodeMode { kBarcode10 = 0, kBarcode7 = 1, kBarcodeV3 = 2, kBarcodeCustom = 3 };

// Record type 5 of the system settings, fields 1..13 (read until the first empty field). The default line
// reads "5,0,10,1,1,1,1,2,3,5,2,7,4,0,".
struct UserIdFormat {
  int mode = 0;          // f1 card layout mode
  int digits = 0;        // f2 number of characters of a user barcode
  int kindStart = 0, kindLength = 0;      // f3, f4
  int identStart = 0, identLength = 0;    // f5, f6 identification field of a custom layout
  int schoolStart = 0, schoolLength = 0;  // f7, f8
  int yearStart = 0, yearLength = 0;      // f9, f10
  int numberStart = 0, numberLength = 0;  // f11, f12
  QString customNumber;  // f13 names the custom layout file ("0" or empty when none)
  // The thirteen fields as written (empty when not read), for the window's labels.
  std::array<QString, 13> texts;
  bool digitsFound = false;  // field 2 was read: a digit setting exists
};

// Fills `format` from the fields of one type-5 line (field 0 the record type), fields 1..13 in turn up to
// the first empty one; fields not reached keep their values, so a later line wins field by field.
void FillUserIdFormat(const QStringList& fields, UserIdFormat& format);
// "10桁標準", "7桁標準", "V3互換6桁", "カスタム設定"; empty for any other mode.
QString UserBarcodeModeLabel(int mode);

// The three-digit school number: the last three digits of 1000 + n (7 gives "007", 1234 gives "234").
QString ThreeDigitSchoolNumber(int schoolNumber);
// The ID prefix of a kind ("1", "2" or "3" and the three-digit school number).
QString IdPrefixOf(int kind, const QString& school3);

// The standard ID of a kind (2 staff, 3 general, any other pupil), the three-digit school number, the
// folder's two year characters and the user number (its last four digits).
QString MakeStandardUserId(int kind, const QString& school3, const QString& yearText, int number);
// The user number read from an ID by the card layout mode, plus one: mode 0 characters 7-10, mode 1
// characters 4-7, mode 2 characters 4-6, mode 3 none. 0 when the part is not a number from 1 to 99999.
int NextUserNumberFromId(int kind, int mode, const QString& id);
// 0 when the text has exactly the number of characters of the layout (field 2), else -1.
int CheckUserIdLength(const QString& text, const UserIdFormat& format);

// The custom layout file name part reordered by the suite's fixed position table (at most ten characters;
// a longer text comes back unchanged).
QString ReorderCustomFileName(const QString& text);

// The custom layout as loaded.
struct CustomIdLayout {
  QStringList lines;                 // the five lines, whole
  std::array<QString, 4> parts;      // first fields of lines 2..5
};
inline const QString kCustomFileMissingMessage = QStringLiteral("カスタム設定ファイルが見つかりません！");
inline const QString kCustomFileInvalidMessage = QStringLiteral("カスタム設定ファイルが不正です！");
// The suite path of the custom layout file; empty when school number and custom number do not make a safe
// name (letters and digits, at most ten characters).
QString CustomIdFormatPath(const QString& school3, const QString& customNumber);
// Loads the custom layout. 0 loaded; -1 file missing (or no safe name); -2 not exactly five lines;
// -3, -4, -5, -6 line 2, 3, 4 or 5 holds no field. Shows nothing: the window shows the message of
// CustomIdFormatMessage for -1 and -2.
int LoadCustomIdFormat(const QString& school3, const QString& customNumber, CustomIdLayout& layout);
// The message a window shows for a LoadCustomIdFormat result (empty for the results it shows none for).
QString CustomIdFormatMessage(int result);

// The parts SplitUserIdByFormat takes from an ID. A part the form does not give keeps its earlier value.
struct UserIdParts {
  QString kind;
  QString ident;
  QString year;
  QString school;
};
// Checks an ID against a card layout form (0 "10桁標準", 1 "7桁標準", 2 "V3互換6桁", 3 "カスタム設定") and
// takes out its parts. Returns the kind (1 pupil, 2 staff, 3 general user; 0 a general user or not recognised
// in the custom form and in form 2), or -1 wrong length, -2 kind character out of range, -3 wrong leading
// character. Any other form gives 0. Form 3 takes its positions from `format` and its codes from `custom`.
int SplitUserIdByFormat(int form, const QString& id, const UserIdFormat& format, const CustomIdLayout& custom,
                        UserIdParts& parts);
// The same check under the name the simple user registration uses.
inline int DecodeUserId(int form, const QString& id, const UserIdFormat& format, const CustomIdLayout& custom,
                        UserIdParts& parts) {
  return SplitUserIdByFormat(form, id, format, custom, parts);
}

}  // namespace lx::store::users
