#include "store/registration/IndexEntries.h"

#include <memory>
#include <vector>

#include <algorithm>

#include <optional>

#include "frame/HaitaLock.h"
#include "frame/HaitaLockSet.h"
#include "store/collection/IndexWordFile.h"
#include "platform/Paths.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/RecordFile.h"
#include "store/collection/TextUnits.h"
#include "store/registration/RegistrationLocks.h"

namespace lx::store {

int IndexSettingsCode(int builderItem) {
  const QString caption = index::BuildItemCaption(builderItem);
  for (int code = 0; code < kIndexItemCount; ++code)
    if (IndexItemCaption(code) == caption) return code;
  return builderItem;
}

index::RecordCutting RecordCuttingOf(const IndexSettings& settings) {
  index::RecordCutting how;
  for (int item = 0; item < index::kBuildItemCount; ++item)
    how.items[static_cast<size_t>(item)] = settings.on[static_cast<size_t>(IndexSettingsCode(item))];
  index::BuildItemSwitches standard = index::StandardBuildItems();
  standard[index::kItemIsbn] = how.items[index::kItemIsbn];
  how.selectItems = how.items != standard;
  return how;
}

QStringList BuildIndexWords(const RegistrationForm& form, const IndexSettings& settings, index::RecordIndexCutter& cutter) {
  return cutter.RecordWords(form.Mbsyosi, form.Mlsyosi, RecordCuttingOf(settings));
}

namespace {

// A number above the control record's last material number has never been registered, so the index holds
// no line of it yet and its lines are only appended. Any doubt (no control record) merges.
index::IndexWrite WriteModeFor(int materialNumber, int last) {
  return last > 0 && materialNumber > last ? index::IndexWrite::NewNumber : index::IndexWrite::Merge;
}

}  // namespace

int WriteIndexEntries(frame::Session& session, int materialNumber, const QStringList& words) {
  QByteArray bytes;
  const int last = ReadRangeOf(EbasePath(), ebase::kLastMaterialNumber, 4, bytes) == 0 ? GetLe32(bytes.constData()) : 0;
  return WriteIndexEntries(session, materialNumber, words, last);
}

namespace {

// The words' index word files, by lock name: files under one lock name are written under one take of it.
QList<index::IndexFileWords> IndexFileGroups(const QStringList& words) {
  QStringList prepared;
  for (const QString& w : words) {
    if (w.size() <= 1) continue;
    prepared.append(LeftUnits(w, index::kMaxIndexWordLength));
  }
  QList<index::IndexFileWords> groups = index::GroupIndexWordsByFile(prepared);
  std::stable_sort(groups.begin(), groups.end(), [](const index::IndexFileWords& x, const index::IndexFileWords& y) {
    return index::IndexLockName(x.key) < index::IndexLockName(y.key);
  });
  return groups;
}

}  // namespace

QStringList IndexEntryLockNames(const QStringList& words) {
  QStringList names;
  for (const index::IndexFileWords& g : IndexFileGroups(words)) {
    const QString name = index::IndexLockName(g.key);
    if (names.isEmpty() || names.back() != name) names << name;
  }
  return names;
}

QList<IndexEntryFile> IndexEntryFiles(const QStringList& words) {
  QList<IndexEntryFile> files;
  for (const index::IndexFileWords& g : IndexFileGroups(words))
    files.append({index::IndexWordFilePath(g.key), index::IndexLockName(g.key), static_cast<int>(g.words.size())});
  return files;
}

namespace {

// A new number's lines, with every file's lock held by the registration's lock set where calls go side by
// side (a share): the files are appended to side by side. False, writing nothing, when a lock is not held.
bool AppendNewNumberTogether(frame::Session& session, const QString& number,
                             const QList<index::IndexFileWords>& groups, int& failed) {
  if (!session.lockSet || !CallsSideBySide(session)) return false;
  for (const index::IndexFileWords& g : groups)
    if (!session.lockSet->Holds(index::IndexLockName(g.key))) return false;
  // Each lock joined once, as the files are written under it; a lock taken fresh spares the looks at the
  // files' ends.
  std::vector<std::unique_ptr<frame::ScopedHaitaLock>> joined;
  QList<index::IndexAppend> appends;
  QString lockName;
  index::IndexTail tail = index::IndexTail::Unknown;
  for (const index::IndexFileWords& g : groups) {
    const QString name = index::IndexLockName(g.key);
    if (joined.empty() || name != lockName) {
      joined.push_back(std::make_unique<frame::ScopedHaitaLock>(session, name, frame::kLockAutomatic));
      lockName = name;
      tail = joined.back()->held() ? index::IndexTailAfterTake(joined.back()->take(), name) : index::IndexTail::Unknown;
    }
    appends.append({g.key, g.words, tail});
  }
  const QList<int> results = index::AppendNewNumberLines(*session.lanes, number, appends);
  for (qsizetype i = 0; i < results.size(); ++i)
    if (results[i] != index::kIndexWritten) failed += static_cast<int>(groups[i].words.size());
  return true;
}

}  // namespace

int WriteIndexEntries(frame::Session& session, int materialNumber, const QStringList& words, int lastBefore) {
  const index::IndexWrite mode = WriteModeFor(materialNumber, lastBefore);
  const QString number = index::IndexEntryNumberText(materialNumber);
  int failed = 0;
  if (mode == index::IndexWrite::NewNumber && AppendNewNumberTogether(session, number, IndexFileGroups(words), failed))
    return failed;
  std::optional<frame::ScopedHaitaLock> lock;
  QString lockName;
  index::IndexTail tail = index::IndexTail::Unknown;
  const QList<index::IndexFileWords> groups = IndexFileGroups(words);
  for (const index::IndexFileWords& g : std::as_const(groups)) {
    const QString name = index::IndexLockName(g.key);
    if (!lock || name != lockName) {
      lock.reset();
      lock.emplace(session, name, frame::kLockAutomatic);
      lockName = name;
      if (lock->held()) tail = index::IndexTailAfterTake(lock->take(), name);
    }
    const int rc =
        lock->held() ? index::WriteIndexFileWords(g.key, number, g.words, mode, tail) : index::kIndexLockRefused;
    if (rc != index::kIndexWritten) failed += static_cast<int>(g.words.size());
  }
  return failed;
}

qint64 NationalNumberOf(const QString& nationalNumber, const QString& bibliographicId) {
  const qint64 n = LeadingNumber(nationalNumber);
  return n != 0 ? n : LeadingNumber(bibliographicId);
}

}  // namespace lx::store
