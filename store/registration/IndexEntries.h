#pragma once
// The search-index entries a registration writes for its record: the number-index slot of its national
// bibliography number (or bibliographic ID) and the index word lines of the items the index settings switch
// on (formats in store/collection/IndexWordFile.h and store/collection/ZsxFile.h).
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

#include "frame/Session.h"
#include "store/collection/IndexWords.h"
#include "store/registration/EntryValues.h"
#include "store/registration/IndexSettings.h"
#include "store/registration/RegistrationForm.h"

namespace lx::store {

// The record items the index words are built from, by their record-text tags.
struct IndexRecordItems {
  QString T1, T2, t1, t2, S, s;
  std::array<QString, 4> A, a;
  QString K, k, P, V, J, I, W, N, D, O, b, i, L, G, u;
  QString m;              // related items
  QString classKeywords;  // the record's classification keywords (from its related items or a web lookup)
};

// The items as the form holds them when the registration runs (after the record texts were built).
IndexRecordItems IndexItemsFromForm(const RegistrationForm& form, const EntryValues& values);

// The index words of a record: every item whose setting is on and which is not empty goes through its steps,
// the segments are cut, and the list is filtered (lone "*", words of one or two characters below U+007B and
// words that merely begin the next word go; words beginning with a small kana, を or ん go). The cutter
// brings the dictionaries; its lists are emptied first.
QStringList BuildIndexWords(const IndexRecordItems& items, const IndexSettings& settings, IndexWordCutter& cutter);

// Writes the index lines of `words` for a material number, one index word file at a time, each under its
// lock "index<a><b>" (lock mode above 1). Words of one character are skipped, words over 50 characters cut.
// A number above the control record's last material number (one registered for the first time) has its
// lines appended; any other is merged into each file in one pass (store/collection/IndexWordFile.h).
// Returns the number of words that could not be written (their lock refused or their file not written); the
// others are written.
int WriteIndexEntries(frame::Session& session, int materialNumber, const QStringList& words);
// The same for a writer that knows the last material number registered before this one (read under the
// control record's lock, 0 when unknown), so the control record is not read again.
int WriteIndexEntries(frame::Session& session, int materialNumber, const QStringList& words, int lastBefore);

// The locks WriteIndexEntries takes for `words`, one per index word file's lock name, in the order it takes
// them.
QStringList IndexEntryLockNames(const QStringList& words);

// The index word files WriteIndexEntries writes for `words`: each file's suite path, the lock it is
// written under and how many of the words go to it.
struct IndexEntryFile {
  QString path;
  QString lock;
  int words = 0;
};
QList<IndexEntryFile> IndexEntryFiles(const QStringList& words);

// The number the number index files the record under: the national bibliography number's leading digits,
// or the bibliographic ID's when that is 0; 0 when the record has neither.
qint64 NationalNumberOf(const QString& nationalNumber, const QString& bibliographicId);

}  // namespace lx::store
