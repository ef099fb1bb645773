#pragma once
// The collection the search benchmarks run on, laid out on the current data root.
#include <QList>
#include <QString>
#include <QStringList>

#include "store/registration/IndexEntries.h"
#include "tools/bench/Fts5Anchor.h"
#include "tools/bench/SyntheticCollection.h"

namespace lx::bench {

// n materials, numbers 1..n at places (k / 1000, k % 1000): entry slots, place slots, full basic and holding
// record files built from synthetic records with the registration's own record builders, and the index word
// files of every material built with the registration's own word builder. Returns the titles (for choosing
// query words); the index files' bytes and count, and each material's basic text and title for FTS5.
QStringList LayOutSearchCollection(int n, SyntheticCollection& gen, index::RecordIndexCutter& cutter, qint64* indexBytesOut,
                                   qint64* indexFilesOut, QList<AnchorText>& texts);

// The first `perList` words of at least `minLength` characters of the noun and the katakana word lists,
// each once: the candidates for query words.
QStringList ListedWords(int perList, int minLength);

}  // namespace lx::bench
