#include "store/registration/IndexEntries.h"

#include <memory>
#include <vector>

#include <algorithm>

#include <optional>

#include "frame/HaitaLock.h"
#include "frame/HaitaLockSet.h"
#include "store/collection/IndexWordFile.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/RecordFile.h"
#include "store/collection/TextUnits.h"
#include "store/registration/RegistrationLocks.h"
#include "store/registration/SubjectWords.h"

namespace lx::store {
namespace {

// " : ", "　:　", " ; ", "　;　": the first form that occurs splits at its first occurrence.
void SplitSubtitle(const QString& x, QString* main, QString* subtitle) {
  static const QString kForms[] = {QStringLiteral(" : "), QStringLiteral("　:　"), QStringLiteral(" ; "),
                                   QStringLiteral("　;　")};
  for (const QString& f : kForms) {
    const qsizetype at = x.indexOf(f);
    if (at < 0) continue;
    if (at == 0) {
      *main = x.mid(f.size());
      subtitle->clear();
    } else {
      *main = x.left(at);
      *subtitle = x.mid(at + f.size());
    }
    return;
  }
  *main = x;
  subtitle->clear();
}

QString StripSeriesMarks(QString s) {
  s.remove(QLatin1Char('-'));
  s.remove(QLatin1Char('('));
  s.remove(QLatin1Char(')'));
  return s;
}

void TitleSteps(IndexWordCutter& cutter, const QString& item, bool series) {
  QString main, subtitle;
  SplitSubtitle(FoldAsciiCase(item), &main, &subtitle);
  for (QString part : {main, subtitle}) {
    if (part.isEmpty()) continue;
    if (series) part = StripSeriesMarks(part);
    cutter.AddPhraseWords(part);
    cutter.SplitSegments(cutter.MarkWordBreaks(part, true));
  }
}

// The author's words by the index builder's rule, so a registration writes what a rebuild writes.
void AuthorSteps(IndexWordCutter& cutter, const QString& item) {
  const AuthorIndexName n = SplitAuthorIndexName(FoldAsciiCase(item));
  if (!n.family.isEmpty()) cutter.AddIndexWord(n.family);
  if (!n.given.isEmpty()) cutter.AddIndexWord(n.given);
  const QString joined = n.family + n.given;
  if (!joined.isEmpty()) cutter.AddIndexWord(joined);
}

void NoteSteps(IndexWordCutter& cutter, const QString& item) {
  const QString x = FoldAsciiCase(item);
  cutter.AddPhraseWords(x);
  cutter.SplitSegments(cutter.MarkWordBreaks(x, false));
}

void DateWord(IndexWordCutter& cutter, QString u) {
  u.replace(QLatin1Char('-'), QLatin1Char(','));
  u.replace(QLatin1Char('/'), QLatin1Char(','));
  u.replace(QLatin1Char('.'), QLatin1Char(','));
  const QStringList f = platform::SplitCommaText(u);
  if (f.size() <= 2) return;
  const qint64 v = static_cast<qint64>(platform::FieldInt(f[0])) * 10000 + platform::FieldInt(f[1]) * 100 +
                   platform::FieldInt(f[2]);
  cutter.AddIndexWord(QString::number(v));
}

bool SmallKanaStart(const QString& w) {
  static const QString kKana = QStringLiteral("ぁぃぅぇぉっゃゅょゎをんァィゥェォッャュョヮヲン");
  return !w.isEmpty() && kKana.contains(w.at(0));
}

}  // namespace

IndexRecordItems IndexItemsFromForm(const RegistrationForm& form, const EntryValues& values) {
  IndexRecordItems it;
  it.T1 = form.EbookN;
  it.T2 = form.Ebook2N;
  it.t1 = form.EbookY;
  it.t2 = form.Ebook2Y;
  it.S = form.EsrN;
  it.s = form.EsrY;
  it.A = {form.EwriterN, form.Ewriter2N, form.Ewriter3N, form.Ewriter4N};
  it.a = {form.EwriterY, form.Ewriter2Y, form.Ewriter3Y, form.Ewriter4Y};
  it.K = form.EkenmeiN;
  it.k = form.EkenmeiY;
  it.P = form.EpubN;
  it.V = form.EpubYomi;
  it.J = form.Egensyo;
  it.I = form.Msyuuroku;
  it.W = form.Mtyosya;
  it.N = form.Mnaiyou;
  it.D = form.Mtyuuki;
  it.O = form.Etuika;
  it.b = form.Ebunrui;
  it.i = form.Eisbn;
  it.L = form.Ezenkoku;
  it.G = form.Egenbo;
  it.u = form.Eukey;
  it.m = form.Ekanren;
  it.classKeywords = values.classKeywords;
  // The words of the values as the record keeps them (the record texts clean a typed value the same way), so
  // that a registration and a later rebuild from the records index one text.
  for (QString* text : {&it.T1, &it.T2, &it.t1, &it.t2, &it.S, &it.s, &it.K, &it.k, &it.P, &it.J, &it.I, &it.W,
                        &it.N, &it.D, &it.O, &it.m})
    *text = CleanTextValue(*text);
  for (QString& name : it.A) name = CleanTextValue(name);
  for (QString& reading : it.a) reading = CleanTextValue(reading);
  return it;
}

QStringList BuildIndexWords(const IndexRecordItems& it, const IndexSettings& settings, IndexWordCutter& cutter) {
  cutter.Clear();
  auto on = [&](int code) { return settings.on[static_cast<size_t>(code)]; };
  if (on(kIndexTitle)) {
    for (const QString* x : {&it.T1, &it.T2})
      if (!x->isEmpty()) TitleSteps(cutter, *x, false);
  }
  if (on(kIndexTitleReading)) {
    for (const QString* x : {&it.t1, &it.t2})
      if (!x->isEmpty()) TitleSteps(cutter, *x, false);
  }
  if (on(kIndexSeries) && !it.S.isEmpty()) TitleSteps(cutter, it.S, true);
  if (on(kIndexSeriesReading) && !it.s.isEmpty()) TitleSteps(cutter, it.s, true);
  if (on(kIndexAuthor)) {
    for (const QString& x : it.A)
      if (!x.isEmpty()) AuthorSteps(cutter, x);
  }
  if (on(kIndexAuthorReading)) {
    for (const QString& x : it.a)
      if (!x.isEmpty()) AuthorSteps(cutter, x);
  }
  if (on(kIndexSubject)) {
    const QString keywords = it.classKeywords.isEmpty() ? it.m : it.classKeywords;
    AddSubjectItemWords(cutter, it.K, keywords);
  }
  if (on(kIndexSubjectReading) && !it.k.isEmpty()) AddSubjectItemWords(cutter, it.k, QString());
  if (on(kIndexPublisher)) {
    if (!it.P.isEmpty()) cutter.SplitSegments(it.P);
    if (!it.V.isEmpty()) NormalizeNumberText(cutter, it.V);
  }
  if (on(kIndexClass) && !it.b.isEmpty()) NormalizeNdcNumber(cutter, it.b);
  if (on(kIndexIsbn) && !it.i.isEmpty()) {
    QString isbn = it.i;
    const qsizetype paren = isbn.indexOf(QLatin1Char('('));
    if (paren >= 0) isbn = isbn.left(paren);
    isbn.remove(QLatin1Char('-'));
    cutter.AddIndexWord(isbn);
  }
  if (on(kIndexNationalNumber) && !it.L.isEmpty()) cutter.AddIndexWord(FoldAsciiCase(it.L));
  if (on(kIndexSourceTitle) && !it.J.isEmpty()) cutter.SplitSegments(FoldAsciiCase(it.J));
  if (on(kIndexWorks) && !it.I.isEmpty()) NoteSteps(cutter, it.I);
  if (on(kIndexAuthorDetails) && !it.W.isEmpty()) NoteSteps(cutter, it.W);
  if (on(kIndexContents) && !it.N.isEmpty()) NoteSteps(cutter, it.N);
  if (on(kIndexNote) && !it.D.isEmpty()) NoteSteps(cutter, it.D);
  if (on(kIndexLedger) && !it.G.isEmpty()) cutter.AddIndexWord(FoldAsciiCase(it.G));
  if (on(kIndexAcceptDate) && !it.u.isEmpty()) DateWord(cutter, it.u);
  if (on(kIndexAdditional) && !it.O.isEmpty()) NoteSteps(cutter, it.O);
  cutter.CutSegments();

  QStringList w = cutter.words();
  for (qsizetype i = w.size() - 1; i >= 1; --i) {
    const QString& cur = w.at(i);
    if (cur.isEmpty()) continue;
    if (cur == QLatin1String("*") || (cur.size() <= 2 && cur.at(0).unicode() < 0x7B)) {
      w.removeAt(i);
      continue;
    }
    const QString& prev = w.at(i - 1);
    if (!prev.isEmpty() && cur.startsWith(prev)) w.removeAt(i - 1);
  }
  for (qsizetype i = w.size() - 1; i >= 1; --i) {
    if (SmallKanaStart(w.at(i))) w.removeAt(i);
  }
  return w;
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
