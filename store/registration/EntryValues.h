#pragma once
// The bibliographic values of the entry on screen that the index words are taken from: the cleaned values
// the basic-record builder copies from the form, the holding-side values the holding builder copies, and the
// classification keywords held for the record (from its related items when it was shown, or from a web
// lookup). Emptied by ResetEntryState.
#include <QString>

#include <array>

namespace lx::store {

struct EntryValues {
  QString title, title2, titleReading, title2Reading;
  QString series, seriesReading;
  std::array<QString, 4> authors;
  std::array<QString, 4> authorReadings;
  QString sourceTitle;  // title in the original language
  QString subject, subjectReading;
  QString publisher, publisherReading;
  QString isbn, jan;
  QString classification;  // the stored classification (the value of the basic record's b field)
  QString generalNote, contentsNote, works, authorDetails, reference;
  QString classKeywords;   // 分類キーワード of the record
  // Holding side.
  QString ledgerNumber, bookSymbol, acceptDate, additionalData;

  void Clear() { *this = EntryValues{}; }
};

}  // namespace lx::store
