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
// Reads the workbook's print data files into a document. 0 read; -1 not one of ours; -2 a data file is
// missing or cannot be read; -3 the file holds nothing to print.
int ReadWorkbookDocument(const QString& workbook, PrintDocument& doc);
// The same from lines already read (one list of lines per data file, in WorkbookDataFiles' order).
int ReadWorkbookLines(const QString& workbook, const QList<QStringList>& files, PrintDocument& doc);

}  // namespace lx::printing
