#pragma once
// The search-index entries a registration writes for its record: the number-index slot of its national
// bibliography number (or bibliographic ID) and the index word lines of the items the index settings switch
// on (formats in store/collection/IndexWordFile.h and store/collection/ZsxFile.h).
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "frame/Session.h"
#include "store/collection/IndexRecordItems.h"
#include "store/registration/IndexSettings.h"
#include "store/registration/RegistrationForm.h"

namespace lx::store {

// The code in the index settings file of one of the index builder's items: the code of the item of the same
// caption (the file's codes 8..15 name the items in another order than the builder's).
int IndexSettingsCode(int builderItem);
// How the index settings choose the items of a record, as the index builder takes the same file: its
// standard items when the settings switch on just those (ISBN on or off), else the items switched on one by
// one; single kanji as a rebuild indexes them by default.
index::RecordCutting RecordCuttingOf(const IndexSettings& settings);

// The index words of the record the form's texts hold (form.Mbsyosi and form.Mlsyosi, built from the form):
// read from the texts and cut as a rebuild cuts the stored record, so that a registered record is found by
// every word a rebuild gives it. The cutter brings the dictionaries.
QStringList BuildIndexWords(const RegistrationForm& form, const IndexSettings& settings, index::RecordIndexCutter& cutter);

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
