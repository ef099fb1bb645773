#pragma once
// The barcode program's own unit: its description for the frame and the start of the printer programs.
#include <QString>

#include "frame/ProgramInfo.h"

class QWidget;

namespace lx::barcode {

inline constexpr int kProgramCode = 506;

const frame::ProgramInfo& BarcodeProgramInfo();

// Messages of the label and card jobs.
inline const QString kNoDigitsText = QStringLiteral("バーコード桁数が指定されていません！");
inline const QString kTooManyDigitsText = QStringLiteral("15桁までのバーコードが印刷できます！");
inline const QString kListFailedText = QStringLiteral("パターンデータを作成できませんでした！");
inline const QString kLabelRecordFailedText = QStringLiteral("ラベル書式データを作成できませんでした！");
inline const QString kNoLabelSheetText =
    QStringLiteral("ラベルの並びが選ばれていません！\n「ラベルデザイン」で、１行のパターン数と１ページの行数を選んで保存してから、"
                   "印刷して下さい。");
inline const QString kCardRecordFailedText = QStringLiteral("カード書式データを作成できませんでした！");
inline const QString kNoFirstLineText = QStringLiteral("印刷を開始するデータを指定して下さい。");
inline const QString kNoNumberColumnText = QStringLiteral("バーコード番号データを指定して下さい。");
inline const QString kNoTextColumnText = QStringLiteral("テキストデータを指定して下さい。");
inline const QString kClickNumberPrompt = QStringLiteral("バーコード番号データをクリックして下さい。");
inline const QString kClickTextPrompt = QStringLiteral("テキストデータをクリックして下さい。");
inline const QString kInvalidCellText = QStringLiteral("無効なデータをクリックしました！");
inline const QString kDigitsDifferText = QStringLiteral("開始番号と終了番号の桁数を同じにして下さい。");
inline const QString kNoFolderText = QStringLiteral("指定した年度の利用者フォルダーが見つかりません！");
inline const QString kNoUsersText = QStringLiteral("指定した年度の利用者データが見つかりません！");

// Starts printer program `fileName` ("lx4barlabel", "lx4barcard") with the argument "0" and waits for it;
// the main window is minimised meanwhile. A printer that cannot be started is reported. True when it ran.
bool StartPrinter(const QString& fileName, QWidget* mainWindow);

// The digit count of a box: its leading digits (0 when none).
int LeadingDigits(const QString& text);
// A whole number for the digit count of the number range: *ok false when the text is not one.
int WholeNumber(const QString& text, bool* ok);

}  // namespace lx::barcode
