#include "weblookup/WebSyosiResult.h"

namespace lx::weblookup {

QStringList MakeWebDataList(const WebSyosiResult& r) {
  const QStringList fields = {r.Title, r.Title2, r.TitleReading, r.Title2Reading, r.Author[0], r.Author[1],
                              r.Author[2], r.Author[3], r.AuthorReading[0], r.AuthorReading[1],
                              r.AuthorReading[2], r.AuthorReading[3], r.Series, r.SeriesReading, r.Subjects,
                              r.SubjectReadings, r.Publisher, r.PubDate, r.Pages, r.Size, r.Edition,
                              r.OriginalTitle, r.Price, r.Ndc, r.Volume, r.Isbn, r.IsbnCode, r.JpNumber,
                              r.RecordId, r.ContentsNote, r.IncludedWorks, r.AuthorDetails, r.GeneralNote,
                              r.References};
  QStringList out;
  for (const QString& f : fields) out << (f.isEmpty() ? kNoData : f);
  return out;
}

}  // namespace lx::weblookup
