#pragma once
// The result record of the web book search: the fields of one found book (the registration hand-off's 34
// fields of WebSyosiResult and what the detail window shows besides), cleared before each search and filled
// by the page parsers, each of which writes only fields that are still empty unless it says otherwise.
#include <QString>

#include <array>

#include "weblookup/WebSyosiResult.h"

namespace lx::weblookup {

struct KensakuResult : WebSyosiResult {
  QString VolumeNote;                    // joined to the title when shown
  std::array<QString, 3> AuthorPages;    // addresses of the authors' pages
  std::array<QString, 3> AuthorNotes;    // notes 2 and 3 start with "∥"
  QString SubjectLink, BooksLink, Ncid, NcidLink, SubjectListText;
  // The title as joined for showing (a later lookup that writes a new title is joined again), and whether
  // the classification keywords were joined to the subject: each is done once per found book.
  QString ShownTitle;
  bool KeywordsJoined = false;

  void Clear() { *this = KensakuResult{}; }
};

// The prefixes of the reference note's parts.
QString AssembleReference(KensakuResult& r);

// Keeps the class characters of the classification, joins volume and volume note to the
// title, takes the alternative title as subtitle when there is none, removes "&#034;" from the contents.
// Showing the record again joins nothing a second time.
void PrepareWebResult(KensakuResult& r);

// The 34 lines of the registration hand-off (text and code fields folded, "nodata" for empty ones); the
// classification keywords are joined to the subject once.
QStringList MakeRegistrationHandoff(KensakuResult& r);
// The ISBN without its "-" when it holds one, else empty.
QString IsbnWithoutHyphens(const QString& isbn);
// Writes the hand-off file C:\LX4TMP\webkensaku1.txt (its folder made when missing, CP932, CR LF): 0, or -1
// with `message` set when it could not be written.
int WriteRegistrationHandoff(KensakuResult& r, QString& message);

}  // namespace lx::weblookup
