/*
 * Puts lookup values on the registration form, either from a result record or from a list of
 * hand-off lines. Both ways go through kLines, which ties a line index to a form field and a way
 * of cleaning. ShowWebResultOnForm first turns the record into such a list with MakeWebDataList,
 * so the table and that function must agree on the line order. They treat kNoData differently:
 * showing a result empties the field, applying a list keeps it.
 */
#include "weblookup/ResultOnForm.h"

#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/collection/RecordText.h"

namespace lx::weblookup {

namespace {

using store::CleanCodeValue;
using store::CleanTextValue;
using store::RegistrationForm;

// A memo keeps its line breaks; each line is cleaned.
QString CleanMemo(const QString& text) {
  QString t = text;
  // Line ends are unified before the split, so no "\r" is left at the end of a line for the
  // cleaning to meet. The result has CR LF throughout, also where the input had a bare LF.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QStringList lines = t.split(QLatin1Char('\n'));
  for (QString& l : lines) l = CleanTextValue(l);
  return lines.join(QStringLiteral("\r\n"));
}

enum class Kind { kText, kCode, kMemo };

// One row of the table below, found by its position. Swapping two rows sends two values into each
// other's fields without a compile error, and a row missing at the end would be a null member
// pointer.
struct Line {
  QString RegistrationForm::*field;
  Kind kind;
};

// The form field of each hand-off line 0..33.
const Line kLines[kWebDataLines] = {
    {&RegistrationForm::EbookN, Kind::kText},    {&RegistrationForm::Ebook2N, Kind::kText},
    {&RegistrationForm::EbookY, Kind::kText},    {&RegistrationForm::Ebook2Y, Kind::kText},
    {&RegistrationForm::EwriterN, Kind::kText},  {&RegistrationForm::Ewriter2N, Kind::kText},
    {&RegistrationForm::Ewriter3N, Kind::kText}, {&RegistrationForm::Ewriter4N, Kind::kText},
    {&RegistrationForm::EwriterY, Kind::kText},  {&RegistrationForm::Ewriter2Y, Kind::kText},
    {&RegistrationForm::Ewriter3Y, Kind::kText}, {&RegistrationForm::Ewriter4Y, Kind::kText},
    {&RegistrationForm::EsrN, Kind::kText},      {&RegistrationForm::EsrY, Kind::kText},
    {&RegistrationForm::EkenmeiN, Kind::kText},  {&RegistrationForm::EkenmeiY, Kind::kText},
    {&RegistrationForm::EpubN, Kind::kText},     {&RegistrationForm::EpubY, Kind::kText},
    {&RegistrationForm::Epage, Kind::kText},     {&RegistrationForm::Esize, Kind::kText},
    {&RegistrationForm::Ehanb, Kind::kText},     {&RegistrationForm::Egensyo, Kind::kText},
    {&RegistrationForm::Eteika, Kind::kCode},    {&RegistrationForm::Ebunrui, Kind::kCode},
    {&RegistrationForm::Ekanzi, Kind::kText},    {&RegistrationForm::Eisbn, Kind::kCode},
    {&RegistrationForm::Ljan, Kind::kCode},      {&RegistrationForm::Ezenkoku, Kind::kCode},
    {&RegistrationForm::EsyosiID, Kind::kCode},  {&RegistrationForm::Mnaiyou, Kind::kMemo},
    {&RegistrationForm::Msyuuroku, Kind::kMemo}, {&RegistrationForm::Mtyosya, Kind::kMemo},
    {&RegistrationForm::Mtyuuki, Kind::kMemo},   {&RegistrationForm::Msankou, Kind::kMemo},
};

QString Clean(const QString& v, Kind k) {
  switch (k) {
    case Kind::kCode: return CleanCodeValue(v);
    case Kind::kMemo: return CleanMemo(v);
    case Kind::kText: break;
  }
  return CleanTextValue(v);
}

}  // namespace

QString ShowWebResultOnForm(WebSyosiResult& r, RegistrationForm& form) {
  // The record itself is changed, and this must happen before the list is made from it. Call this
  // once per result: a second call would append the volume again.
  if (!r.Volume.isEmpty()) r.Title += QStringLiteral("　") + r.Volume;
  if (!r.VolumeReading.isEmpty()) r.TitleReading += QStringLiteral("　") + r.VolumeReading;
  if (r.Title2.isEmpty() && !r.AltTitle.isEmpty()) r.Title2 = r.AltTitle;
  const QStringList list = MakeWebDataList(r);
  for (int i = 0; i < kWebDataLines; ++i)
    form.*kLines[i].field = list[i] == kNoData ? QString() : Clean(list[i], kLines[i].kind);
  // These two fields have no line in the hand-off list, so they are written directly.
  form.EpubYomi = CleanTextValue(r.PublisherReading);
  form.Etokki = CleanTextValue(r.SpecialNote);
  // An index outside the list leaves the current selection as it is.
  if (r.MaterialKindItem >= 0 && r.MaterialKindItem < form.CBsiryou.items.size()) form.CBsiryou.Select(r.MaterialKindItem);
  return r.Forthcoming > 0 ? kForthcomingMessage : QString();
}

int ApplyWebDataList(const QStringList& lines, RegistrationForm& form) {
  if (lines.size() < 29) return -1;
  for (int i = 0; i < lines.size() && i < kWebDataLines; ++i)
    if (lines[i] != kNoData) form.*kLines[i].field = Clean(lines[i], kLines[i].kind);
  return 0;
}

int ReadWebKensakuHandoffFile(QStringList& lines) {
  lines.clear();
  return platform::LoadTextLines(platform::MapPath(kWebKensakuHandoffFile), lines) == 0 ? 0 : -1;
}

}  // namespace lx::weblookup
