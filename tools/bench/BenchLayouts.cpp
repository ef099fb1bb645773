/*
 * Builds the data roots that the benchmarks run on, writing files directly instead of going
 * through the program's own save routines. The counter layout has fixed contents below a given
 * folder; the collection layout goes to the mapped suite paths and grows with n. Both place
 * material k + 1 at file k / 1000, record k % 1000, and every file written must agree on that.
 * Index files shared by many materials are gathered in memory by path and written once at the end.
 */
#include "tools/bench/BenchLayouts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cstdio>

#include "store/collection/IndexWordFile.h"
#include "store/collection/ZsxFile.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntryState.h"
#include "store/registration/FormRecordText.h"
#include "tools/bench/SyntheticForm.h"

namespace lx::bench {
namespace {

using store::EntryState;
using store::EntryValues;
using store::RegistrationForm;

// The layout writes plainly (no sync per file): it only prepares the benchmark's data root.
bool WriteNative(const QString& suitePath, const QByteArray& bytes) {
  // The suite path is mapped first and its folders are made, because QFile does not create them. A
  // short write counts as a failure, just as a failed open does.
  const QString native = lx::platform::MapPath(suitePath);
  lx::platform::MakeFolders(QFileInfo(native).absolutePath());
  QFile file(native);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Takes a native path as it stands, unlike WriteNative. The section from 0 to -2 is the path
// without its last part, the file name.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Entry file f with its first `count` slots registered: number f × 1000 + s + 1 at place (f, s).
QByteArray RegisteredEntries(int f, int count) {
  // Starts from a new entry file, so slots from `count` on keep their initial contents. Slot s
  // begins at s × kZentorySlotSize.
  QByteArray entries = store::NewZentoryFile();
  for (int s = 0; s < count; ++s) {
    store::ZentorySlot slot;
    slot.placeFile = static_cast<qint16>(f);
    slot.placeRecord = static_cast<qint16>(s);
    slot.state = store::kStateRegistered;
    entries.replace(s * store::kZentorySlotSize, store::kZentorySlotSize, store::EncodeZentorySlot(slot));
  }
  return entries;
}

}  // namespace

// The number is padded to four digits: pupil 7 is 1012240007. The folder S24 in LayOutCounter goes
// with these ids.
QString PupilId(int n) { return QStringLiteral("101224%1").arg(n, 4, 10, QLatin1Char('0')); }

void LayOutCounter(const QString& data) {
  QDir().mkpath(data + QStringLiteral("/LXBASEGYO/HAITA"));
  for (int n = 1; n <= 200; ++n) {
    // The grade runs through 1 to 6 by n % 6: pupil 5 is in grade 6 and pupil 6 in grade 1. %3
    // stands twice, so n is both the seat and the end of the name.
    const QString text = QStringLiteral("0,1\r\n1,%1\r\n3,1\r\n4,%2\r\n5,1\r\n6,%3\r\n7,児童%3\r\n8,\r\n")
                             .arg(PupilId(n)).arg(1 + n % 6).arg(n);
    WriteBytes(data + QStringLiteral("/LXBASEGYO/KASIDASI/S24/") + PupilId(n), platform::ToCp932(text));
  }
  // Zero-filled, with one 512-byte record more than the 2,000 loan slots. The KASI files below
  // likewise have 1,001 records of 32 bytes.
  WriteBytes(data + QStringLiteral("/LXBASEGYO/KASIDASI/S24/userkasi.lxi"), QByteArray(2001 * 512, '\0'));
  for (int f = 0; f < 10; ++f) {
    WriteBytes(data + QStringLiteral("/LXBASEDAT/KASIDASI/KASI_%1").arg(f), QByteArray(1001 * 32, '\0'));
    WriteBytes(data + QStringLiteral("/LXBASEDAT/ZENTORY/Zentory%1").arg(f), RegisteredEntries(f, 1000));
  }
}

void AddIndexLines(QHash<QString, QByteArray>& indexFiles, int number, const QStringList& words) {
  const QString entry = lx::index::IndexEntryNumberText(number);
  for (const lx::index::IndexFileWords& g : lx::index::GroupIndexWordsByFile(words)) {
    // The first use of a path creates an empty entry, and later materials append to it. The
    // reference is used only until the next look-up, as a QHash insertion may move its values.
    QByteArray& bytes = indexFiles[lx::index::IndexWordFilePath(g.key)];
    for (const QString& w : g.words) {
      if (w.size() < 2) continue;
      // The word is cut before conversion, so the limit counts UTF-16 units and not CP932 bytes.
      bytes += lx::platform::ToCp932(lx::index::IndexLine(entry, w.left(lx::index::kMaxIndexWordLength)));
      bytes += "\r\n";
    }
  }
}

void LayOutCollection(int n, SyntheticCollection& gen, index::RecordIndexCutter& cutter) {
  using namespace lx::store;
  // Rounds up: 1,001 materials need two files, and 0 need none.
  const int files = (n + 999) / 1000;
  for (int f = 0; f < files; ++f) {
    // The last file may be partly filled: with n = 2,500, file 2 gets 500 registered slots. The
    // loop below stops at the same material.
    const QByteArray entries = RegisteredEntries(f, qMin(1000, n - f * 1000));
    QByteArray places = NewSentoryFile();
    QByteArray stats = NewZtoukeiFile();
    for (int s = 0; s < 1000 && f * 1000 + s < n; ++s) {
      const int number = f * 1000 + s + 1;
      PutLe32(places.data() + s * kSentorySlotSize, number);
      ZtoukeiRecord z;
      z.materialNumber = number;
      stats.replace(s * kZtoukeiRecordSize, kZtoukeiRecordSize, EncodeZtoukei(z));
    }
    WriteNative(ZentoryPath(f), entries);
    WriteNative(SentoryPath(f), places);
    WriteNative(ZtoukeiPath(f), stats);
    // Record files at their full size; their content does not take part in a registration elsewhere.
    for (const QString& path : {BsyosiPath(f), LsyosiPath(f)}) {
      const QString native = lx::platform::MapPath(path);
      lx::platform::MakeFolders(QFileInfo(native).absolutePath());
      QFile file(native);
      file.open(QIODevice::WriteOnly);
      // Both kinds of record file share this loop, so the path decides which record size applies.
      // resize gives the length without any records being written.
      file.resize(path == BsyosiPath(f) ? kBsyosiRecordSize * 1000 : kLsyosiRecordSize * 1000);
    }
  }
  EbaseRecord e;
  e.lastMaterialNumber = n;
  // The last place follows from n: 1,000 gives file 0, record 999, and 1,001 gives file 1, record
  // 0. Zero is handled apart because -1 % 1000 is -1 in C++.
  e.lastPlaceFile = static_cast<qint16>(n > 0 ? (n - 1) / 1000 : 0);
  e.lastPlaceRecord = static_cast<qint16>(n > 0 ? (n - 1) % 1000 : 0);
  WriteNative(EbasePath(), EncodeEbase(e));

  // The number index of the n materials (each national number's file, written once).
  QHash<QString, QByteArray> zsxFiles;
  for (int number = 1; number <= n; ++number) {
    RegistrationForm form;
    // An empty record is enough here, as only Ezenkoku is read from the form. gen is left alone,
    // so its sequence starts with material 1 in the word loop below.
    lx::bench::FillForm(form, SyntheticRecord{}, number);
    lx::index::ZsxKey key;
    // A number that yields no key gets no slot in the number index.
    if (!lx::index::ZsxKeyOf(form.Ezenkoku.toLongLong(), &key)) continue;
    QByteArray& bytes = zsxFiles[lx::index::ZsxFilePath(key)];
    // A file starts at full size in zeros, so each slot can be replaced at its offset and unused
    // slots stay zero.
    if (bytes.isEmpty()) bytes = QByteArray(lx::index::kZsxFileSize, '\0');
    bytes.replace(key.slot * lx::index::kZsxSlotSize, lx::index::kZsxSlotSize,
                  lx::index::EncodeZsxSlot(static_cast<qint32>(form.Ezenkoku.toLongLong()), number));
  }
  for (auto it = zsxFiles.cbegin(); it != zsxFiles.cend(); ++it) WriteNative(it.key(), it.value());

  // The index word files of the n materials, each file written once.
  QHash<QString, QByteArray> indexFiles;
  const IndexSettings settings = IndexSettings::Standard();
  for (int number = 1; number <= n; ++number) {
    RegistrationForm form;
    // gen.Next() is called once per material in ascending order, so the generator's order decides
    // which record a number gets.
    lx::bench::FillForm(form, gen.Next(), number);
    EntryState state;
    EntryValues values;
    BuildBsyosiFromForm(form, state, values);
    BuildLsyosiFromForm(form, state, values);
    const QStringList words = BuildIndexWords(form, settings, cutter);
    AddIndexLines(indexFiles, number, words);
  }
  for (auto it = indexFiles.cbegin(); it != indexFiles.cend(); ++it) WriteNative(it.key(), it.value());
  std::printf("  laid out: %d materials, %lld index word files, %lld number-index files\n", n,
              static_cast<long long>(indexFiles.size()), static_cast<long long>(zsxFiles.size()));
}

bool LayOutCounterAndCollection(const QString& data, int n, SyntheticCollection& gen, index::RecordIndexCutter& cutter) {
  LayOutCounter(data);
  // The counter's files are already written by now, so they remain when false is returned; only
  // the collection is left out.
  if (!gen.ok()) {
    std::fprintf(stderr, "word lists not found\n");
    return false;
  }
  LayOutCollection(n, gen, cutter);
  return true;
}

}  // namespace lx::bench
