#pragma once
// The national library's OPAC record in the web book search: the detail table of a record id, which gives
// the title split into title, volume and subtitle, the extent, notes and original title, contents and
// synopsis, price, personal author headings with readings, subject headings and the class. The OPAC works
// with sessions, so a lookup takes two requests:
//
//   record page   <opac host>/recordid/<record id>/jpn       names the session path "…jp/F/<session>?func=find"
//   detail page   <opac host>/F/<session>?func=find-c&ccl_term=001%20%3D%20<record id>
//
// The detail table runs from ">タイトル<" to the "表示形式" after it (or to the end of the page) and is read
// by its labels. Every row found overwrites its field; notes and contents are appended to.
#include <QString>

#include "weblookup/KensakuFetch.h"
#include "weblookup/KensakuResult.h"

namespace lx::weblookup {

inline constexpr int kOpacMaxSubjects = 10;

class NdlOpacRecord {
 public:
  NdlOpacRecord(PageFetcher& fetcher, KensakuResult& r) : fetcher_(fetcher), r_(r) {}

  // `query` is the path under the OPAC host, "recordid/<id>/jpn". 0 parsed; -2 the record page did not
  // arrive; -3 no session path or no record id; -4 no ">タイトル<" in the detail page; -9 no title cell.
  int LookupNdlOpacRecord(const QString& query);
  // The session path followed by the find query of the record id, or empty.
  static QString BuildOpacFindQuery(const QString& recordPage, const QString& recordId);
  // Reads OpacText into the record: 0, or -9 when it has no "=TAG".
  int ParseOpacDetailTable();

  QString SecondPageText;  // the whole detail page
  QString OpacText;        // its detail table, cleaned

 private:
  PageFetcher& fetcher_;
  KensakuResult& r_;
};

// The title cell "title : subtitle.volume (volume note)": volume and note only when the cell has "." and,
// after it, " ("; the subtitle only when it has " :" (else ":").
void SplitOpacTitle(const QString& text, KensakuResult& r);
// The extent "pages ; size": pages "xii, 300p" become "xii+300p".
void SplitOpacExtent(const QString& text, KensakuResult& r);
// "name||reading" into author k and its reading (k = 1-4); without "||" the first 20 characters are the
// name and the reading is empty.
void SplitOpacAuthorHeading(const QString& text, int k, KensakuResult& r);

}  // namespace lx::weblookup
