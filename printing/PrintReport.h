#pragma once
// What the suite prints from a print data file: a document of one or more parts, each starting on a new
// page. A part is a list (a table with headings over its columns, lines under the title and totals after the
// rows) or a set of letters (one per person, per page). The texts are the file's; the titles, the headings a
// file does not carry and the letters' wording are the print layer's own.
#include <QList>
#include <QString>
#include <QStringList>

namespace lx::printing {

// One person's letter: who, and the items the file names for them (each item's fields, e.g. material number
// and title).
struct Letter {
  QString userId;
  QString userClass;  // "1年2組15席"
  QString name;
  QList<QStringList> items;
};

struct ReportPart {
  enum class Form { List, Letters };
  Form form = Form::List;
  QString title;
  QString school;
  QString date;
  QStringList notes;       // lines under the title, in order
  QStringList headings;    // over the columns, repeated on every page
  QList<QStringList> rows;
  QStringList totals;      // after the last row
  int barcodeColumn = -1;  // a column whose values are also printed as NW-7 bars (a user ID to scan)
  bool newPage = true;     // false: a section that follows the part before it on the same page
  // Letters
  QString letterTitle;     // "督促状"
  QStringList wording;     // the paragraph of every letter
  QStringList itemHeadings;
  QList<Letter> letters;
};

struct PrintDocument {
  bool preview = false;
  QList<ReportPart> parts;
  bool isEmpty() const { return parts.isEmpty(); }
};

}  // namespace lx::printing
