#pragma once
// Synthetic but realistic Japanese bibliographic records for benchmarks, demonstration data and load tests.
//
// Words and readings come from tools/data/ja-words (nouns, katakana words, surnames, given names, publishers),
// drawn with a Zipf-like weight 1/(rank+10) so that common words recur as they do in a real school collection.
// The same seed always gives the same records.
#include <QString>
#include <QStringList>

#include <random>
#include <utility>
#include <vector>

namespace lx::bench {

struct SyntheticRecord {
  int number = 0;  // material number
  QString title, titleKana, series, seriesKana;
  int volume = 0;
  QString authorSei, authorMei, authorKana;  // authorKana: "セイ, メイ"
  QString publisher, publisherKana;
  int year = 0, month = 0;
  QString ndc;   // class number text such as "913.6"
  QString isbn;  // 13 digits with a valid check digit
  int price = 0, pages = 0, sizeCm = 0;
  QString subject, subjectKana;
};

class SyntheticCollection {
 public:
  // wordsDir: the folder of the word lists; empty = the project's tools/data/ja-words.
  explicit SyntheticCollection(unsigned seed = 1, const QString& wordsDir = QString());
  bool ok() const { return !nouns_z_.items.empty(); }
  SyntheticRecord Next();

 private:
  using Word = std::pair<QString, QString>;
  struct Zipf {
    std::vector<Word> items;
    std::vector<double> cum;
    void Build();
  };
  const Word& Pick(const Zipf& z);
  std::mt19937 rng_;
  Zipf nouns_z_, kata_z_, sei_z_, mei_z_, pub_z_;
  int next_ = 1;
};

}  // namespace lx::bench
