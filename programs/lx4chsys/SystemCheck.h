#pragma once
// The system check report: which of the suite's folders exist on the data drive and on this PC's drive C:,
// and which files they hold, with each file's date and size. It only reads.
//
// Every line is a row of comma-separated fields whose leading empty fields give its depth (root folders in
// the first column, one file per row from the fifth on), so the saved report opens in a spreadsheet as an
// indented outline. A field that holds a comma, a double quote or a line break (a file name) is quoted as
// a CSV field, so that it stays in its column.
//
// Paths in the report are the suite's paths: the data drive's folders from its root without a letter
// (\LXBASEDAT\ZENTORY), this PC's folders on C: (C:\LX4LENV); the drive line names the folder that stands
// for the data drive.
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace lx::chsys {

// The twelve check options CB01..CB12 (index 0..11).
using CheckOptions = std::array<bool, 12>;
// The progress weights of the options; a run's progress maximum is the sum of the checked ones.
inline constexpr std::array<int, 12> kWeights = {20, 0, 4, 8, 16, 20, 10, 10, 10, 49, 125, 328};
int ProgressMaximum(const CheckOptions& options);

// The date and size texts of a file ("2016/8/5", "1234"; the size empty for 0 bytes). False when the file
// cannot be opened for reading.
bool ReadFileDateSize(const QString& nativePath, QString& date, QString& size);

// Appends the report's lines, section by section as the options ask; `step` is called with the progress
// each finished section adds (together exactly ProgressMaximum). `driveText` is shown in the drive line.
void RunSystemCheck(const QString& driveText, const CheckOptions& options, QStringList& report,
                    const std::function<void(int)>& step = {});

}  // namespace lx::chsys
