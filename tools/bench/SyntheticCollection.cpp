/*
 * Generates bibliographic records from ranked word lists and small weighted tables. The
 * constructor loads the lists and builds running weight totals, which Pick needs before its first
 * draw. Next then assembles one record per call, keeping each word with its reading. All draws
 * share one random engine, so adding, removing or reordering a draw changes the values that follow
 * for the same seed.
 */
#include "tools/bench/SyntheticCollection.h"

#include <QFile>

#include <algorithm>

#ifndef LX_SOURCE_DIR
#define LX_SOURCE_DIR "."
#endif

namespace lx::bench {
namespace {

// Line order matters: an entry's position becomes its rank in Build. A file that cannot be opened
// gives an empty list, and lines without a tab or with nothing before it are skipped.
std::vector<std::pair<QString, QString>> Load(const QString& dir, const char* name) {
  std::vector<std::pair<QString, QString>> out;
  QFile f(dir + QLatin1Char('/') + QLatin1String(name));
  if (!f.open(QIODevice::ReadOnly)) return out;
  for (const QByteArray& line : f.readAll().split('\n')) {
    const int tab = line.indexOf('\t');
    if (tab <= 0) continue;
    out.emplace_back(QString::fromUtf8(line.left(tab)), QString::fromUtf8(line.mid(tab + 1)).trimmed());
  }
  return out;
}

struct Fixed {
  const char* text;
  const char* kana;
};
// A title is a list of parts: 'a', 'b' (nouns) and 'k' (a katakana word) draw a word; the others are fixed.
const char* const kTitles[] = {"a", "a|の|b", "a|と|b", "はじめての|a", "a|のひみつ", "a|入門", "k|の|a",
                               "a|をさがせ", "a|図鑑", "a|物語", "a|と|k", "よくわかる|a", "a|のふしぎ", "k", "a|b"};
// Each fixed part used in kTitles needs an entry here, since Next drops a part it cannot find from
// both title and reading.
const Fixed kFixed[] = {{"の", "ノ"},         {"と", "ト"},         {"はじめての", "ハジメテノ"}, {"のひみつ", "ノヒミツ"},
                        {"入門", "ニュウモン"}, {"をさがせ", "ヲサガセ"}, {"図鑑", "ズカン"},         {"物語", "モノガタリ"},
                        {"よくわかる", "ヨクワカル"}, {"のふしぎ", "ノフシギ"}};
// Weights are relative and need not add up to 100. They total 115 here, so 913.6 comes up in about
// 30 of 115 records.
const std::pair<const char*, int> kNdc[] = {
    {"913.6", 30}, {"913", 6}, {"933", 5}, {"726.6", 8}, {"779.8", 2}, {"007", 2}, {"210", 3}, {"290", 3},
    {"369", 2},    {"407", 3}, {"440", 2}, {"460", 3},   {"480", 4},   {"490", 2}, {"596", 3}, {"750", 2},
    {"780", 3},    {"810", 2}, {"031", 2}, {"159", 3},   {"289", 2},   {"375", 2}, {"410", 2}, {"450", 2},
    {"470", 3},    {"520", 1}, {"540", 1}, {"610", 1},   {"645", 2},   {"660", 1}, {"686", 1}, {"720", 1},
    {"760", 1},    {"798", 2}, {"908", 2}, {"916", 1}};
const int kSizes[] = {15, 18, 19, 21, 22, 26, 27, 30};

}  // namespace

void SyntheticCollection::Zipf::Build() {
  double total = 0;
  cum.clear();
  for (size_t i = 0; i < items.size(); ++i) {
    total += 1.0 / static_cast<double>(i + 10);
    cum.push_back(total);
  }
}

SyntheticCollection::SyntheticCollection(unsigned seed, const QString& wordsDir) : rng_(seed) {
  const QString dir = wordsDir.isEmpty() ? QStringLiteral(LX_SOURCE_DIR "/tools/data/ja-words") : wordsDir;
  nouns_z_.items = Load(dir, "nouns.tsv");
  kata_z_.items = Load(dir, "katakana.tsv");
  sei_z_.items = Load(dir, "surnames.tsv");
  mei_z_.items = Load(dir, "given-names.tsv");
  pub_z_.items = Load(dir, "publishers.tsv");
  for (Zipf* z : {&nouns_z_, &kata_z_, &sei_z_, &mei_z_, &pub_z_}) z->Build();
}

// Needs a non-empty list with Build done. A draw of 0.15 passes the first total, 0.1, and stops at
// the second, about 0.191, so it selects item 1; the min keeps the index inside the list.
const SyntheticCollection::Word& SyntheticCollection::Pick(const Zipf& z) {
  std::uniform_real_distribution<double> d(0.0, z.cum.back());
  const auto it = std::lower_bound(z.cum.begin(), z.cum.end(), d(rng_));
  return z.items[static_cast<size_t>(std::min<std::ptrdiff_t>(it - z.cum.begin(), static_cast<std::ptrdiff_t>(z.items.size()) - 1))];
}

SyntheticRecord SyntheticCollection::Next() {
  SyntheticRecord r;
  r.number = next_++;
  // Without nouns the record carries its number only, and the number still advances.
  if (!ok()) return r;
  auto uni = [this](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); };
  // All three are drawn whatever the title pattern uses, so the pattern does not shift later
  // draws.
  const Word a = Pick(nouns_z_), b = Pick(nouns_z_), k = Pick(kata_z_);
  const QStringList parts = QString::fromUtf8(kTitles[uni(0, std::size(kTitles) - 1)]).split(QLatin1Char('|'));
  for (const QString& p : parts) {
    if (p == QLatin1String("a")) { r.title += a.first; r.titleKana += a.second; continue; }
    if (p == QLatin1String("b")) { r.title += b.first; r.titleKana += b.second; continue; }
    if (p == QLatin1String("k")) { r.title += k.first; r.titleKana += k.second; continue; }
    for (const Fixed& f : kFixed) {
      if (p == QString::fromUtf8(f.text)) {
        r.title += p;
        r.titleKana += QString::fromUtf8(f.kana);
      }
    }
  }
  const Word s = Pick(sei_z_), m = Pick(mei_z_), pub = Pick(pub_z_);
  r.authorSei = s.first;
  r.authorMei = m.first;
  r.authorKana = s.second + QStringLiteral(", ") + m.second;
  r.publisher = pub.first;
  r.publisherKana = pub.second;
  if (uni(0, 99) < 15) {
    const Word sn = Pick(nouns_z_);
    r.series = sn.first + QStringLiteral("シリーズ");
    r.seriesKana = sn.second + QStringLiteral("シリーズ");
    r.volume = uni(1, 29);
  }
  if (uni(0, 99) < 40) {
    const Word sj = Pick(nouns_z_);
    r.subject = sj.first;
    r.subjectKana = sj.second;
  }
  r.year = uni(1975, 2026);
  r.month = uni(1, 12);
  int totalWeight = 0;
  for (const auto& n : kNdc) totalWeight += n.second;
  int w = uni(0, totalWeight - 1);
  for (const auto& n : kNdc) {
    // Walks the weights down until the draw is used up: w = 32 becomes 2 after 913.6, then -4 at
    // 913, which is chosen.
    if ((w -= n.second) < 0) {
      r.ndc = QString::fromUtf8(n.first);
      break;
    }
  }
  QString body = QStringLiteral("9784");
  for (int i = 0; i < 8; ++i) body += QChar(u'0' + uni(0, 9));
  int sum = 0;
  for (int i = 0; i < 12; ++i) sum += (body[i].unicode() - u'0') * ((i % 2) ? 3 : 1);
  // The outer remainder turns 10 into 0: 978400000000 sums to 50 and gets 0, while 978410000000
  // sums to 51 and gets 9.
  r.isbn = body + QChar(u'0' + (10 - sum % 10) % 10);
  r.price = uni(5, 49) * 100;
  r.pages = uni(24, 479);
  r.sizeCm = kSizes[uni(0, std::size(kSizes) - 1)];
  return r;
}

}  // namespace lx::bench
