/*
 * Turns a found record into what is shown and into the line file handed to registration. The
 * functions change the record itself: prefixes, joined titles and joined keywords stay in it, and
 * guards against repetition let each be called again for the same book.
 */
#include "weblookup/KensakuResult.h"

#include <QFileInfo>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "weblookup/KensakuText.h"
#include "weblookup/WebText.h"

namespace lx::weblookup {

namespace {

QString Prefixed(QString& field, const QString& prefix) {
  if (field.isEmpty()) return {};
  // The prefix is written back into the field, which is how a second call recognises it.
  if (!field.startsWith(prefix)) field = prefix + field;
  return field;
}

}  // namespace

QString AssembleReference(KensakuResult& r) {
  // A part keeps its prefix; a second assembly does not add it again.
  r.References = Prefixed(r.ClassKeyword, QStringLiteral("分類キーワード：")) +
                 Prefixed(r.PubPlace, QStringLiteral("∥出版地：")) +
                 Prefixed(r.NsMarkNumber, QStringLiteral("∥NSマーク番号：")) +
                 Prefixed(r.NdlscNumber, QStringLiteral("∥NDLSC番号：")) + Prefixed(r.Audience, QStringLiteral("∥対象：")) +
                 Prefixed(r.MaterialKind, QStringLiteral("∥資料種別：")) + Prefixed(r.Language, QStringLiteral("∥言語："));
  return r.References;
}

void PrepareWebResult(KensakuResult& r) {
  if (!r.Ndc.isEmpty()) r.Ndc = KeepClassChars(r.Ndc);
  if (r.ShownTitle.isEmpty() || r.Title != r.ShownTitle) {
    if (!r.Volume.isEmpty()) r.Title += QStringLiteral("　") + r.Volume;
    if (!r.VolumeNote.isEmpty()) r.Title += QStringLiteral("／") + r.VolumeNote;
    r.ShownTitle = r.Title;
  }
  if (r.Title2.isEmpty() && !r.AltTitle.isEmpty()) r.Title2 = r.AltTitle;
  if (!r.ContentsNote.isEmpty()) r.ContentsNote = RemoveAllText(r.ContentsNote, QStringLiteral("&#034;"));
}

QString IsbnWithoutHyphens(const QString& isbn) {
  if (!isbn.contains(u'-')) return {};
  QString out = isbn;
  return out.remove(u'-');
}

QStringList MakeRegistrationHandoff(KensakuResult& r) {
  // AssembleReference writes its prefix into ClassKeyword, so the text joined here depends on
  // whether it ran before.
  if (!r.KeywordsJoined && !r.ClassKeyword.isEmpty()) {
    r.Subjects += QStringLiteral("∥") + r.ClassKeyword;
    r.KeywordsJoined = true;
  }
  const QString digits = IsbnWithoutHyphens(r.Isbn);
  // The order is the file format, and 1 marks a code field. The table must have exactly
  // kWebDataLines entries: fewer would leave null pointers that the loop dereferences.
  const std::array<std::pair<const QString*, int>, kWebDataLines> lines = {{
      {&r.Title, 0}, {&r.Title2, 0}, {&r.TitleReading, 0}, {&r.Title2Reading, 0},
      {&r.Author[0], 0}, {&r.Author[1], 0}, {&r.Author[2], 0}, {&r.Author[3], 0},
      {&r.AuthorReading[0], 0}, {&r.AuthorReading[1], 0}, {&r.AuthorReading[2], 0}, {&r.AuthorReading[3], 0},
      {&r.Series, 0}, {&r.SeriesReading, 0}, {&r.Subjects, 0}, {&r.SubjectReadings, 0}, {&r.Publisher, 0},
      {&r.PubDate, 1}, {&r.Pages, 1}, {&r.Size, 1}, {&r.Edition, 0}, {&r.OriginalTitle, 0}, {&r.Price, 1},
      {&r.Ndc, 1}, {&r.Volume, 1}, {&r.Isbn, 1}, {&digits, 1}, {&r.JpNumber, 1}, {&r.RecordId, 1},
      {&r.ContentsNote, 0}, {&r.IncludedWorks, 0}, {&r.AuthorDetails, 0}, {&r.GeneralNote, 0}, {&r.References, 0},
  }};
  QStringList out;
  for (const auto& [value, mode] : lines) {
    // A value never spans lines: a line break would shift every later field of the registration.
    QString v = *value;
    v.remove(u'\r').replace(u'\n', u' ');
    // Empty values still take a line, which keeps the later ones in position.
    out << (v.isEmpty() ? kNoData : NormalizeFieldText(v, mode));
  }
  return out;
}

int WriteRegistrationHandoff(KensakuResult& r, QString& message) {
  const QString path = platform::MapPath(kWebKensakuHandoffFile);
  platform::MakeFolders(QFileInfo(path).absolutePath());
  if (platform::SaveTextLines(path, MakeRegistrationHandoff(r)) != 0) {
    message = QStringLiteral("登録用の書誌データを書き込めませんでした。\n") + kWebKensakuHandoffFile;
    return -1;
  }
  return 0;
}

}  // namespace lx::weblookup
