#pragma once
// The web result record: what the sources of one lookup gather for one book, and its 34-line list form.
//
// Every source writes into the same record, mostly only into fields that are still empty, so the first
// source that supplies a field wins; the normalisation then turns the gathered material (candidates, lists)
// into the texts the registration form shows. The record is cleared at the start of every lookup.
//
// WebDataList: 34 lines, numbered 0 to 33, one form field per line (the line numbers below); a line holds the
// field's text, or exactly "nodata" when the field is empty. WebKensakuHandoffFile C:\LX4TMP\webkensaku1.txt
// holds one such list as CP932 text with CR LF line ends and no byte-order mark.
//
//   0 Title  1 Title2  2 TitleReading  3 Title2Reading  4-7 Author1-4  8-11 AuthorReading1-4  12 Series
//   13 SeriesReading  14 Subjects  15 SubjectReadings  16 Publisher  17 PubDate  18 Pages  19 Size  20 Edition
//   21 OriginalTitle  22 Price  23 Ndc  24 Volume  25 Isbn  26 IsbnCode  27 JpNumber  28 RecordId
//   29 ContentsNote  30 IncludedWorks  31 AuthorDetails  32 GeneralNote  33 References
#include <QString>
#include <QStringList>

#include <array>

namespace lx::weblookup {

inline const QString kWebKensakuHandoffFile = QStringLiteral("C:\\LX4TMP\\webkensaku1.txt");
inline const QString kNoData = QStringLiteral("nodata");
inline constexpr int kWebDataLines = 34;

struct WebSyosiResult {
  // Shown on the registration form.
  QString Title, Title2, TitleReading, Title2Reading;
  std::array<QString, 4> Author;         // Author1..Author4
  std::array<QString, 4> AuthorReading;  // AuthorReading1..AuthorReading4
  QString Series, SeriesReading, Subjects, SubjectReadings, Publisher, PubDate, Pages, Size, Edition;
  QString OriginalTitle, Price, Ndc, Volume, Isbn, IsbnCode, JpNumber, RecordId;
  QString ContentsNote, IncludedWorks, AuthorDetails, GeneralNote, References;
  QString PublisherReading, SpecialNote, VolumeReading, AltTitle;
  QString Extent;  // the national library's extent when it is not "pages ; size"

  // Material gathered for the normalisation.
  QString CreatorText1, CreatorText2;
  std::array<QString, 30> SubjectList;
  int SubjectCount = 0;
  std::array<QString, 30> SubjectReadingList;
  int SubjectReadingCount = 0;
  std::array<QString, 4> WorksCandidates;
  std::array<QString, 10> PartTitles;
  int PartTitleCount = 0;
  std::array<QString, 4> SummaryCandidates;
  std::array<QString, 10> Abstracts;
  int AbstractCount = 0;
  std::array<QString, 4> NoteCandidates;
  std::array<QString, 10> NoteList;
  int NoteCount = 0;
  std::array<QString, 3> AuthorDetailCandidates;
  QString TableOfContents;
  QString PubPlace, NsMarkNumber, NdlscNumber, Audience, MaterialKind, Language, ClassKeyword;
  int Forthcoming = 0;
  // The item of the form's material-kind list the books page chose (1, 2 or 3; -1 none chosen).
  int MaterialKindItem = -1;

  void Clear() { *this = WebSyosiResult{}; }
};

// The 34 lines of the record's form fields, "nodata" for an empty field.
QStringList MakeWebDataList(const WebSyosiResult& r);
// Cleans every value the record shows as a typed value is cleaned (half-width commas and blanks to full width;
// the code fields without commas and blanks), so that no value from an answer adds a field to a record text.
void CleanWebResultValues(WebSyosiResult& r);

}  // namespace lx::weblookup
