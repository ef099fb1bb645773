#pragma once
// Data roots laid out for the benchmarks that run the counter and the registration on them.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include "store/registration/IndexEntries.h"
#include "tools/bench/SyntheticCollection.h"

namespace lx::bench {

// The user id of pupil n (1..200) of the counter layout.
QString PupilId(int n);
// The counter's files under `data`: 200 pupils' user files, the loan list of 2,000 slots, ten lending
// record files of 1,001 records and the entry slots of materials 1..10000 (number k + 1 at place
// (k / 1000, k % 1000)), which the lend commit reads again.
void LayOutCounter(const QString& data);
// A collection of n registered materials, numbers 1..n at places (k / 1000, k % 1000), on the current data
// root: entry slots, place slots, statistics records, the control record, record files of full size (sparse),
// the number index and the index word files holding the lines of every material (built with the
// registration's own word builder).
void LayOutCollection(int n, SyntheticCollection& gen, index::RecordIndexCutter& cutter);
// Both under `data` (the current data root): false, said on stderr, when the word lists are not found.
bool LayOutCounterAndCollection(const QString& data, int n, SyntheticCollection& gen, index::RecordIndexCutter& cutter);

// Adds the index lines of material `number` for its index `words` (those of two characters and more) to the
// bytes of their index word files, by file path.
void AddIndexLines(QHash<QString, QByteArray>& indexFiles, int number, const QStringList& words);

}  // namespace lx::bench
