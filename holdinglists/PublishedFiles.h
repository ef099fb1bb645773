#pragma once
// The published catalogue files as a reader meets them (the publishing program writes them into the
// published folder and onto the school's web address). All three are ANSI (CP932) text, CR LF, without a
// byte-order mark (a file that has one is read in its encoding); every line is comma text.
//
//   koukaiinfo.txt  publication settings, "<code>,<value>": 0 the published folder's address (ending "/"),
//                   3 school name, 4 library name, 5 data-update switch, 6 notice switch (integers; 0 off);
//                   a later line of a code wins, other codes are not read here
//   webindex.txt    line 1 the data date yyyymmdd, line 2 a column header, then one book per line, 15 fields:
//                   registration number, title, title reading, series, series reading, author, author
//                   reading, publisher, publication year, acceptance date, class number, contents note,
//                   pages, size, ISBN
//   osirase.txt     line 1 the notice date (a number that grows with each new notice), then notices
//                   "<1|2|3>,<heading>,<body>", "||" in the body a line break
#include <QString>
#include <QStringList>

namespace lx::holdinglists {

inline const QString kPublishedSettingsName = QStringLiteral("koukaiinfo.txt");
inline const QString kWebIndexName = QStringLiteral("webindex.txt");
inline const QString kNoticesName = QStringLiteral("osirase.txt");
inline constexpr int kPublishedBookFields = 15;

struct PublishedSettings {
  QString baseAddress;
  QString schoolName;
  QString libraryName;
  int dataUpdate = 0;
  int notices = 0;
};

// Reads koukaiinfo.txt (a native path): 0 read, -1 missing, -2 empty (the values stay as they were).
int ReadPublishedSettings(const QString& nativePath, PublishedSettings& settings);

// The date of webindex.txt's lines or of osirase.txt's lines: the integer value of the first line, 0 for none.
int PublishedDate(const QStringList& lines);
// Whether lines look like a catalogue extract: a first line of an eight-digit date.
bool HasDataDateLine(const QStringList& lines);

// A notice line's number 1..3 (the first character of field 0), 0 for a line that is no notice (fewer than
// three fields or another first character); `heading` and `body` its fields 1 and 2, the body's "||" made
// CR LF and a remaining "|" LF.
int NoticeOfLine(const QString& line, QString& heading, QString& body);
// A notice body as stored: every "||" becomes CR LF, then each remaining "|" LF.
QString DecodeNoticeText(const QString& text);

}  // namespace lx::holdinglists
