#pragma once
// The per-library registration defaults \LXBASEGYO\LXI\個別館<n>.csv (n = 1, 2 or 3).
//
// One line per field, "$<tag>,<text>": the tag is one letter, the text the field as the form shows it
// ("1:切り捨て" for a formula box). The registration program keeps twenty tags in 個別館1.csv, the counter
// fifteen of them in any of the three files. Every writer rewrites only the tags it owns, under the lock
// "kobetu1" from the read to the write: the lines of other tags, and lines that are no tag line at all, stay
// as they were, so one program's save never loses what the other stored.
#include <QString>
#include <QStringList>

#include "frame/Session.h"

namespace lx::store {

inline const QString kKobetuDefaultsLock = QStringLiteral("kobetu1");

// The suite path of file n ("\LXBASEGYO\LXI\個別館1.csv").
QString KobetuDefaultsPath(int n);

// The file's lines. 0 read, -1 missing.
int ReadKobetuDefaults(int n, QStringList& lines);

// Replaces, in file n, the line of each tag of `ownLines` (each "$<tag>,<text>") by that line, and appends
// the tags the file does not have yet, in the order given; a missing file is created. Under the lock
// (lock mode 1 and above). 0 written, -999 lock not obtained, -1 the file could not be written.
int RewriteKobetuDefaults(frame::Session& session, int n, const QStringList& ownLines);

}  // namespace lx::store
