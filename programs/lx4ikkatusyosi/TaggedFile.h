#pragma once
// The tagged correction file: a header line that names items by their tags, then one line per material with
// its registration number and the new values of those items.
//
//   v;登録番号,C;定価,Y;費目,u;受入年月日      header: "v;" is required; two-letter tags T1 T2 t1 t2 A1-A4
//   123,1000,1:公費,2015/8/8                   a1-a4 b1 b2, or a one-letter tag followed by ";"
//
// Each header field selects one of 58 item slots (0-57, slot 0 the registration number); a field with a ";"
// second but an unknown letter is a column whose values are ignored; the first field of neither form ends the
// header. Lines are split by the suite's comma-text rule; a line with another field count than the header is
// not used (the run logs it). The sample header file C:\lx4tmp\IkkatuMihon.csv lists the chosen items.
#include <QString>
#include <QStringList>

#include <array>

#include "store/registration/RegistrationForm.h"

namespace lx::ikkatu {

inline constexpr int kSlotCount = 60;
inline constexpr int kItemSlots = 58;
// The largest correction file read (a whole collection's corrections take some megabytes); a larger one is
// refused before it is read into lines.
inline constexpr qint64 kMaxCorrectionFileBytes = qint64(32) << 20;
inline constexpr qsizetype kMaxCorrectionFileLines = 200000;
inline const QString kCorrectionFileTooLargeText = QStringLiteral(
    "ファイルが大きすぎます！\n修正データは32MB、200,000行までです。ファイルを分けて修正して下さい。");
inline const QString kMihonPath = QStringLiteral("C:\\LX4TMP\\IkkatuMihon.csv");

struct CorrectionHeader {
  std::array<int, kSlotCount> columns{};  // column of each slot, -1 when not named
  int columnCount = 0;
};

// The 58 item texts of the sample list, in slot order ("v;登録番号", "T1タイトル１", ...).
QStringList SampleItemTexts();
// The two lines of the sample header file for the ticked items (item 0 is always written).
QStringList SampleHeaderLines(const QList<bool>& ticked);

// Results of ParseCorrectionHeader: the column count (above 1), or
inline constexpr int kHeaderTooFew = -1;    // "項目データが不足です！"
inline constexpr int kHeaderNoNumber = -2;  // "登録番号が指定されていません！"
int ParseCorrectionHeader(const QString& line, CorrectionHeader& header, QString* message = nullptr);
// "先頭行のデータは、タグ付き項目名データでなければなりません！"
extern const QString kHeaderFollowMessage;

// Sets the editor field of slot 1..57 to `value` (code lists take it as their text).
void SetSlotField(store::RegistrationForm& form, int slot, const QString& value);

}  // namespace lx::ikkatu
