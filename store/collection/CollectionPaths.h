#pragma once
// Suite paths and lock names of the collection files (see CollectionLayout.h for their contents).
#include <QString>

namespace lx::store {

inline const QString kCollectionRoot = QStringLiteral("\\LXBASEDAT");

// Suite paths: ZentoryPath(12) is \LXBASEDAT\ZENTORY\Zentory12.
QString ZentoryFolder();
QString SentoryFolder();
QString BsyosiFolder();
QString LsyosiFolder();
QString ZtoukeiFolder();
QString ZentoryPath(int entryFile);
QString SentoryPath(int placeFile);
QString BsyosiPath(int placeFile);
QString LsyosiPath(int placeFile);
QString ZtoukeiPath(int placeFile);
QString EbasePath();

// Lock names: "zentory<k>", "sentory<f>", "bsyosi<f>", "lsyosi<f>", "ztoukei<f>", "ebase".
QString ZentoryLockName(int entryFile);
QString SentoryLockName(int placeFile);
QString BsyosiLockName(int placeFile);
QString LsyosiLockName(int placeFile);
QString ZtoukeiLockName(int placeFile);
inline const QString kEbaseLockName = QStringLiteral("ebase");

// Entry file and slot of a material number (1..999999).
inline int EntryFileOf(int materialNumber) { return (materialNumber - 1) / 1000; }
inline int EntrySlotOf(int materialNumber) { return (materialNumber - 1) % 1000; }
inline bool ValidMaterialNumber(int n) { return n >= 1 && n <= 999999; }
inline bool ValidPlace(int placeFile, int placeRecord) {
  return placeFile >= 0 && placeFile <= 999 && placeRecord >= 0 && placeRecord <= 999;
}

// Maps a suite path and makes its folder (and \LXBASEDAT) when missing; returns the native path.
QString MapCollectionFile(const QString& suitePath);

}  // namespace lx::store
