#pragma once
// The suite's own print workbooks: for each workbook name the print data files it reads under C:\LX4FPTMP
// and the reader that turns them into a PrintDocument.
//
// Every print data file is CP932 text with CR LF, fields joined by plain commas (a field never holds one
// once written: the writers clean them). Its first line says what to print (usually "<kind>,<preview>",
// some files put the preview flag elsewhere, see each reader); the rest are the lines of the list.
#include <QString>
#include <QStringList>

#include "printing/PrintReport.h"

namespace lx::printing {

// The fields of a print data line (split at every comma, nothing unquoted).
QStringList Fields(const QString& line);

// Whether the workbook name (any letter case) is one of ours.
bool IsOwnWorkbook(const QString& workbook);
// The suite paths of the print data files a workbook reads (empty for a name that is not ours).
QStringList WorkbookDataFiles(const QString& workbook);
// The most a workbook's print data may hold, far above the largest list the suite writes (a catalogue of
// 100,000 items, about 20 MB in 200,000 lines), so that a document read from it fits in memory: bytes and
// lines of each data file, fields (commas and lines) of all its files together.
inline constexpr qint64 kMaxPrintDataBytes = qint64(32) << 20;
inline constexpr qsizetype kMaxPrintDataLines = 250000;
inline constexpr qsizetype kMaxPrintDataFields = 2400000;
// The message for print data past those bounds.
QString PrintDataTooLargeMessage();

// Reads the workbook's print data files into a document. 0 read; -1 not one of ours; -2 a data file is
// missing or cannot be read; -3 the file holds nothing to print; -4 the data is past the bounds above
// (nothing read).
int ReadWorkbookDocument(const QString& workbook, PrintDocument& doc);
// The same from lines already read (one list of lines per data file, in WorkbookDataFiles' order).
int ReadWorkbookLines(const QString& workbook, const QList<QStringList>& files, PrintDocument& doc);

}  // namespace lx::printing
