/*
 * Writes a synthetic collection below the data root and offers candidate words for searching it.
 * Each generated record becomes a registration form, and that one form supplies both the record
 * files and the index words, so the two agree. Entry, place, basic and holding files are written
 * as soon as their block of up to 1000 materials is complete. Index lines gather in memory across
 * all blocks and are written after the last one.
 */
#include "tools/bench/SearchLayout.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntryState.h"
#include "store/collection/IndexWordFile.h"
#include "store/registration/FormRecordText.h"
#include "tools/bench/BenchLayouts.h"
#include "tools/bench/SyntheticForm.h"

namespace lx::bench {
namespace {

using lx::store::RegistrationForm;

// The layout writes plainly (no sync per file): it only prepares the benchmark's data root.
bool WriteNative(const QString& suitePath, const QByteArray& bytes) {
  const QString native = lx::platform::MapPath(suitePath);
  lx::platform::MakeFolders(QFileInfo(native).absolutePath());
  QFile file(native);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

}  // namespace

QStringList LayOutSearchCollection(int n, lx::bench::SyntheticCollection& gen, lx::index::RecordIndexCutter& cutter,
                             qint64* indexBytesOut, qint64* indexFilesOut, QList<lx::bench::AnchorText>& texts) {
  using namespace lx::store;
  QHash<QString, QByteArray> indexFiles;
  QStringList titles;
  const IndexSettings settings = IndexSettings::Standard();
  // Rounds up, so a last, partly filled block still gets its files: n = 2500 gives 3, and the
  // third fills slots 0 to 499.
  const int files = (n + 999) / 1000;
  for (int f = 0; f < files; ++f) {
    QByteArray entries = NewZentoryFile();
    QByteArray places = NewSentoryFile();
    QByteArray basic = NewBsyosiFile(f);
    QByteArray holding = NewLsyosiFile(f);
    for (int s = 0; s < 1000 && f * 1000 + s < n; ++s) {
      // Numbers count from 1 but slots from 0: block 1, slot 0 holds material 1001.
      const int number = f * 1000 + s + 1;
      ZentorySlot slot;
      slot.placeFile = static_cast<qint16>(f);
      slot.placeRecord = static_cast<qint16>(s);
      slot.state = kStateRegistered;
      entries.replace(s * kZentorySlotSize, kZentorySlotSize, EncodeZentorySlot(slot));
      PutLe32(places.data() + s * kSentorySlotSize, number);
      RegistrationForm form;
      FillForm(form, gen.Next(), number, false);
      EntryState state;
      EntryValues values;
      // Must run before the two assemble calls below: FillForm resets the form and sets neither
      // Mbsyosi nor Mlsyosi, which those calls read.
      BuildBsyosiFromForm(form, state, values);
      BuildLsyosiFromForm(form, state, values);
      basic.replace(s * kBsyosiRecordSize, kBsyosiRecordSize, AssembleBsyosiRecord(f, s, form.Mbsyosi));
      holding.replace(s * kLsyosiRecordSize, kLsyosiRecordSize, AssembleLsyosiRecord(f, s, form.Mlsyosi));
      titles.append(form.EbookN);
      texts.append({number, form.Mbsyosi, form.EbookN});
      const QStringList words = BuildIndexWords(form, settings, cutter);
      // One index file can take lines from materials of different blocks, so none is complete
      // until the outer loop ends.
      AddIndexLines(indexFiles, number, words);
    }
    WriteNative(ZentoryPath(f), entries);
    WriteNative(SentoryPath(f), places);
    WriteNative(BsyosiPath(f), basic);
    WriteNative(LsyosiPath(f), holding);
  }
  EbaseRecord e;
  e.lastMaterialNumber = n;
  WriteNative(EbasePath(), EncodeEbase(e));
  qint64 bytes = 0;
  for (auto it = indexFiles.cbegin(); it != indexFiles.cend(); ++it) {
    WriteNative(it.key(), it.value());
    bytes += it.value().size();
  }
  *indexBytesOut = bytes;
  *indexFilesOut = indexFiles.size();
  return titles;
}

// Reads the heads of lists the generator also uses by default; it weights early entries most, so
// these words are likely to occur in titles.
QStringList ListedWords(int perList, int minLength) {
  QStringList words;
  for (const char* list : {"nouns.tsv", "katakana.tsv"}) {
    QFile f(QStringLiteral(LX_SOURCE_DIR "/tools/data/ja-words/") + QLatin1String(list));
    if (!f.open(QIODevice::ReadOnly)) continue;
    int taken = 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
      const QString w = QString::fromUtf8(line.left(line.indexOf('\t')));
      // Rejected words do not count towards perList, so a katakana word already taken as a noun
      // costs the second list nothing.
      if (w.size() < minLength || words.contains(w)) continue;
      words << w;
      if (++taken >= perList) break;
    }
  }
  return words;
}

}  // namespace lx::bench
