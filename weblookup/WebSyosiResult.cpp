#include "weblookup/WebSyosiResult.h"

#include "store/collection/RecordText.h"

namespace lx::weblookup {

namespace {

// The record's form fields in list order.
template <typename R>
auto ListFields(R& r) {
  return std::array{&r.Title,           &r.Title2,           &r.TitleReading,     &r.Title2Reading,
                    &r.Author[0],       &r.Author[1],        &r.Author[2],        &r.Author[3],
                    &r.AuthorReading[0], &r.AuthorReading[1], &r.AuthorReading[2], &r.AuthorReading[3],
                    &r.Series,          &r.SeriesReading,    &r.Subjects,         &r.SubjectReadings,
                    &r.Publisher,       &r.PubDate,          &r.Pages,            &r.Size,
                    &r.Edition,         &r.OriginalTitle,    &r.Price,            &r.Ndc,
                    &r.Volume,          &r.Isbn,             &r.IsbnCode,         &r.JpNumber,
                    &r.RecordId,        &r.ContentsNote,     &r.IncludedWorks,    &r.AuthorDetails,
                    &r.GeneralNote,     &r.References};
}
static_assert(std::tuple_size_v<decltype(ListFields(std::declval<WebSyosiResult&>()))> == kWebDataLines);

// The list lines that hold codes: price, classification, ISBN, ISBN code, national number, record ID.
constexpr bool IsCodeLine(int line) { return line == 22 || line == 23 || (line >= 25 && line <= 28); }

}  // namespace

QStringList MakeWebDataList(const WebSyosiResult& r) {
  QStringList out;
  for (const QString* f : ListFields(r)) out << (f->isEmpty() ? kNoData : *f);
  return out;
}

void CleanWebResultValues(WebSyosiResult& r) {
  const auto fields = ListFields(r);
  for (int i = 0; i < kWebDataLines; ++i)
    *fields[static_cast<size_t>(i)] = IsCodeLine(i) ? store::CleanCodeValue(*fields[static_cast<size_t>(i)])
                                                    : store::CleanTextValue(*fields[static_cast<size_t>(i)]);
  for (QString* f : {&r.PublisherReading, &r.SpecialNote, &r.VolumeReading, &r.AltTitle, &r.Extent})
    *f = store::CleanTextValue(*f);
}

}  // namespace lx::weblookup
