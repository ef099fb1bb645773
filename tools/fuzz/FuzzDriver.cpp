// The plain driver of a fuzz harness, for compilers without libFuzzer: it runs LLVMFuzzerTestOneInput over
// every file of the corpus folders and files named on its command line, then over inputs mutated from them
// (deterministically: the same seed gives the same inputs). It takes the libFuzzer options the suite uses:
//   -runs=N              mutated inputs after the corpus (default 1000)
//   -max_total_time=S    stop mutating after S seconds
//   -seed=K              the mutation seed (default 1)
//   -max_len=L           the longest mutated input (default 4096)
// A crash ends the process (the test fails); the last input tried is in the file named by LX_FUZZ_LAST when
// that is set, to be replayed by hand.
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// Bytes that mean something to the suite's readers: separators, quotes, line ends, tags, CP932 lead bytes.
const char kInteresting[] = {',', '"', '\r', '\n', ' ', '\t', '\0', '/', '$', ';', 'v', 'T', '1', '9', '-', '+',
                             '#', '<', '>', '&', '=', '?', '\x81', '\x82', '\x83', '\x9f', '\xe0', '\xef', '\xfc',
                             '\x40', '\x7f', '\xff'};

QByteArray Mutate(QByteArray in, std::mt19937& rng, int maxLen) {
  const auto pick = [&](int n) { return n <= 0 ? 0 : int(rng() % unsigned(n)); };
  const int steps = 1 + pick(4);
  for (int s = 0; s < steps; ++s) {
    switch (pick(7)) {
      case 0:  // flip a bit
        if (!in.isEmpty()) {
          const int at = pick(in.size());
          in[at] = char(in[at] ^ (1 << pick(8)));
        }
        break;
      case 1:  // insert a meaningful byte
        in.insert(pick(in.size() + 1), kInteresting[pick(sizeof kInteresting)]);
        break;
      case 2:  // erase a run
        if (!in.isEmpty()) {
          const int at = pick(in.size());
          in.remove(at, 1 + pick(std::min<int>(16, in.size() - at)));
        }
        break;
      case 3:  // repeat a run
        if (!in.isEmpty()) {
          const int at = pick(in.size());
          const QByteArray run = in.mid(at, 1 + pick(32));
          in.insert(pick(in.size() + 1), run.repeated(1 + pick(64)));
        }
        break;
      case 4:  // a run of one meaningful byte
        in.insert(pick(in.size() + 1), QByteArray(1 + pick(512), kInteresting[pick(sizeof kInteresting)]));
        break;
      case 5:  // a number at its limits
        in.insert(pick(in.size() + 1), QByteArrayList{"2147483647", "-2147483648", "4294967296", "99999999999", "0",
                                                      "214749/1/1"}[pick(6)]);
        break;
      default:  // overwrite a byte
        if (!in.isEmpty()) in[pick(in.size())] = char(rng());
        break;
    }
  }
  if (in.size() > maxLen) in.truncate(maxLen);
  return in;
}

void Run(const QByteArray& input, const QByteArray& lastPath) {
  if (!lastPath.isEmpty()) {
    QFile f(QString::fromLocal8Bit(lastPath));
    if (f.open(QIODevice::WriteOnly)) f.write(input);
  }
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.constData()), size_t(input.size()));
}

}  // namespace

int main(int argc, char** argv) {
  long runs = 1000, seconds = 0, seed = 1, maxLen = 4096;
  QList<QByteArray> corpus;
  for (int i = 1; i < argc; ++i) {
    const QByteArray a = argv[i];
    const auto value = [&](const char* name, long& out) {
      if (!a.startsWith(name)) return false;
      out = std::strtol(a.constData() + std::strlen(name), nullptr, 10);
      return true;
    };
    if (value("-runs=", runs) || value("-max_total_time=", seconds) || value("-seed=", seed) ||
        value("-max_len=", maxLen))
      continue;
    if (a.startsWith('-')) continue;  // other libFuzzer options mean nothing here
    const QString path = QString::fromLocal8Bit(a);
    QStringList files;
    if (QFileInfo(path).isDir()) {
      QDirIterator it(path, QDir::Files, QDirIterator::Subdirectories);
      while (it.hasNext()) files << it.next();
      files.sort();
    } else {
      files << path;
    }
    for (const QString& file : files) {
      QFile f(file);
      if (f.open(QIODevice::ReadOnly)) corpus << f.readAll();
    }
  }
  if (corpus.isEmpty()) corpus << QByteArray();
  const QByteArray lastPath = qgetenv("LX_FUZZ_LAST");
  for (const QByteArray& input : corpus) Run(input, lastPath);
  std::mt19937 rng(static_cast<unsigned>(seed));
  QElapsedTimer clock;
  clock.start();
  long done = 0;
  for (; done < runs; ++done) {
    if (seconds > 0 && clock.elapsed() > seconds * 1000) break;
    Run(Mutate(corpus[qsizetype(rng() % unsigned(corpus.size()))], rng, int(maxLen)), lastPath);
  }
  std::printf("%lld corpus inputs, %ld mutated inputs, %lld ms\n", static_cast<long long>(corpus.size()), done,
              static_cast<long long>(clock.elapsed()));
  return 0;
}
