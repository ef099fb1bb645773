#pragma once
// The holdings-list program lx4siryou (program code 103): the catalogue window and the lists of materials.
#include <QString>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"
#include "ui/FileDialog.h"

class QWidget;

namespace lx::siryou {

inline const QString kMokurokuCaption = QStringLiteral("LXBASEV4・蔵書目録");

const frame::ProgramInfo& SiryouProgramInfo();

class CSiryou {
 public:
  CSiryou() { session.programCode = 103; }
  frame::Session session;
  QString todayText;  // MakeTodayText, made when the catalogue window is created
};

// Writes a log line of the program (kind 0 unless given) with event serial `serial` (103<serial>).
void LogSiryou(CSiryou& program, int serial, const QString& message, const QString& detail, int kind = 0);

// Opens the browser on the download of the print workbook LX4fpmoku: the OpenDocument workbook when the
// spreadsheet kind (terminal setting 49) is 1, else the Excel workbook.
void OpenPrintWorkbookDownload(int spreadsheet);

// Printing of both lists once their print data are written: the hint to run the macro, then the workbook.
void OpenMokuWorkbook(QWidget* owner, int spreadsheet);
// The save dialog of both lists' file output: text, CSV (chosen) or HTML, extension "csv".
ui::FileDialogOptions ListFileDialogOptions();

}  // namespace lx::siryou
