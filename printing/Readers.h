#pragma once
// The readers of the print data files, one per workbook (Workbooks.cpp lists them), and the small steps
// they share. Each gets the lines of its data files (the first line included) and fills the document;
// false when the files hold nothing it can print.
#include <QList>
#include <QString>
#include <QStringList>

#include "printing/PrintReport.h"

namespace lx::printing::readers {

using Files = QList<QStringList>;

bool Kasidasi(const Files& f, PrintDocument& doc);
bool Tien(const Files& f, PrintDocument& doc);
bool Toku(const Files& f, PrintDocument& doc);
bool Sougo(const Files& f, PrintDocument& doc);
bool User(const Files& f, PrintDocument& doc);
bool Kuser(const Files& f, PrintDocument& doc);
bool Syosiken(const Files& f, PrintDocument& doc);
bool Moku(const Files& f, PrintDocument& doc);
bool Tenken(const Files& f, PrintDocument& doc);
bool Haiki(const Files& f, PrintDocument& doc);
bool Ztoukei(const Files& f, PrintDocument& doc);
bool Ktoukei(const Files& f, PrintDocument& doc);
bool Hat(const Files& f, PrintDocument& doc);
bool Kaikei(const Files& f, PrintDocument& doc);
bool Yosan(const Files& f, PrintDocument& doc);
bool Dialy(const Files& f, PrintDocument& doc);

// Shared steps.
QStringList Fields(const QString& line);
// The first `maxFields` fields of the line only (the rest is not split): a reader that uses a known number
// of fields holds no more than that, however many commas the line has.
QStringList Fields(const QString& line, qsizetype maxFields);
// Field i of the line (empty past its end).
QString Field(const QString& line, int i);
// The preview flag: field i of the first line is "1".
bool PreviewAt(const QStringList& lines, int i);
// The lines from `from` on as rows of fields (empty lines skipped), each cut or padded to `columns` when
// columns > 0 (only that many fields are split).
QList<QStringList> Rows(const QStringList& lines, int from, int columns = 0);
// Fields without their trailing empty ones (the writers end many lines with ",").
QStringList Trimmed(QStringList fields);
// A row with repeated groups after `fixed` leading fields, as one row per group: the first row carries the
// leading fields, the others leave them blank.
QList<QStringList> Spread(const QStringList& fields, int fixed, int group);
// A list closed by its count: the total line "<label>：<number of rows>" ("件数：12", followed by `more` when
// the line carries further totals) under the rows, and the part added to the document. True, as a reader
// that printed returns.
bool AddCountedPart(PrintDocument& doc, ReportPart part, const QString& label = QStringLiteral("件数"),
                    const QString& more = QString());
// A yyyymmdd text as yyyy/mm/dd (others as they stand).
QString DateText(const QString& yyyymmdd);

}  // namespace lx::printing::readers

namespace lx::printing::readers {
// A list part: `title`, the headings from line `headingLine` and the rows after it (trailing empty fields
// and empty rows dropped).
ReportPart ListPart(const QString& title, const QStringList& lines, int headingLine);
}  // namespace lx::printing::readers
