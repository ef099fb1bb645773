#pragma once
// Hand-built collection, index and lending files for the search tests, written byte by byte from the file
// layouts (not through the routines under test).
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>

#include "frame/Session.h"
#include "platform/CodePage.h"
#include "platform/TestRoots.h"
#include "search/SearchState.h"

namespace lx::search::test {

class SearchTest : public ::testing::Test {
 protected:
  void SetUp() override { roots_ = std::make_unique<platform::TestRoots>(); }
  void TearDown() override { roots_.reset(); }

  // A native path under the data root from a relative path with "/".
  QString Data(const QString& rel) const { return roots_->data() + QLatin1Char('/') + rel; }
  QString Local(const QString& rel) const { return roots_->local() + QLatin1Char('/') + rel; }

  static void Put(const QString& native, const QByteArray& bytes) {
    QDir().mkpath(native.left(native.lastIndexOf(QLatin1Char('/'))));
    QFile f(native);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  static QByteArray Get(const QString& native) {
    QFile f(native);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static void PutLe(QByteArray& b, int at, qint64 v, int size) {
    for (int i = 0; i < size; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  }
  // CP932 lines with CR LF.
  void PutLines(const QString& native, const QStringList& lines) {
    QString text;
    for (const QString& l : lines) text += l + QStringLiteral("\r\n");
    Put(native, platform::Encode(text, platform::Encoding::Cp932));
  }
  QStringList GetLines(const QString& native) {
    QString t = platform::Decode(Get(native), platform::Encoding::Cp932);
    QStringList l = t.split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
  }

  // Entry slot of material number n: place (f, r) and state.
  void SetEntry(int n, int f, int r, int state) {
    const QString path = Data(QStringLiteral("LXBASEDAT/ZENTORY/Zentory%1").arg((n - 1) / 1000));
    QByteArray b = Get(path);
    if (b.isEmpty()) {
      b = QByteArray(8000, '\0');
      for (int s = 0; s < 1000; ++s) { PutLe(b, s * 8, -1, 2); PutLe(b, s * 8 + 2, -1, 2); }
    }
    const int at = ((n - 1) % 1000) * 8;
    PutLe(b, at, f, 2);
    PutLe(b, at + 2, r, 2);
    b[at + 4] = static_cast<char>(state);
    Put(path, b);
  }
  // Place slot (f, r) holds material number n.
  void SetPlace(int f, int r, int n) {
    const QString path = Data(QStringLiteral("LXBASEDAT/SENTORY/Sentory%1").arg(f));
    QByteArray b = Get(path);
    if (b.isEmpty()) b = QByteArray(4000, '\0');
    PutLe(b, r * 4, n, 4);
    Put(path, b);
  }
  // A basic (4096 bytes) or holding (1024 bytes) record: place stamp, text, CR LF, zero units.
  void SetRecord(bool basic, int f, int r, const QString& text) {
    const int size = basic ? 4096 : 1024;
    const QString path = Data(basic ? QStringLiteral("LXBASEDAT/ZBDATA/BSYOSI%1").arg(f)
                                    : QStringLiteral("LXBASEDAT/ZLDATA/LSYOSI%1").arg(f));
    QByteArray b = Get(path);
    if (b.isEmpty()) b = QByteArray(size * 1000, '\0');
    const QString units = QStringLiteral("%1/%2").arg(f, 4, 10, QLatin1Char('0')).arg(r, 4, 10, QLatin1Char('0')) + text +
                          QStringLiteral("\r\n");
    QByteArray rec(size, '\0');
    for (qsizetype i = 0; i < units.size(); ++i) PutLe(rec, static_cast<int>(i * 2), units[i].unicode(), 2);
    b.replace(r * size, size, rec);
    Put(path, b);
  }
  // One registered item: entry, place, basic and holding record.
  void AddItem(int n, int f, int r, const QString& basic, const QString& holding, int state = 1) {
    SetEntry(n, f, r, state);
    SetPlace(f, r, n);
    SetRecord(true, f, r, basic);
    if (!holding.isNull()) SetRecord(false, f, r, holding);
  }
  // The index word file of a word: \LXBASEIDX\<u1 & 127>\<(u2 >> 7) & 127>\<u2 & 127>.
  QString IndexPath(const QString& word) {
    const char16_t u1 = word[0].unicode(), u2 = word[1].unicode();
    return Data(QStringLiteral("LXBASEIDX/%1/%2/%3").arg(u1 & 0x7F).arg((u2 >> 7) & 0x7F).arg(u2 & 0x7F));
  }
  void AppendIndexLines(const QString& word, const QStringList& lines) {
    const QString p = IndexPath(word);
    QByteArray b = Get(p);
    QString text;
    for (const QString& l : lines) text += l + QStringLiteral("\r\n");
    Put(p, b + platform::Encode(text, platform::Encoding::Cp932));
  }

  std::unique_ptr<platform::TestRoots> roots_;
  frame::Session session_;
};

// A state with every dictionary step off and the plain switches of a new window.
inline SearchState PlainState() {
  SearchState s;
  s.switches.kanaDictionary = false;
  s.switches.compoundDictionary = false;
  s.switches.singleKanjiDictionary = false;
  s.switches.kanaExtension = false;
  s.switches.synonyms = false;
  return s;
}

}  // namespace lx::search::test
