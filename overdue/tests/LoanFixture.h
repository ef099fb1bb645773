#pragma once
// Hand-built files of the overdue programs' tests: lending records, place and entry slots, holding
// records, user files, the lending summary and the users' summaries, laid out byte by byte.
#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "ui/FormScaler.h"

namespace lx::overdue::testing {

inline QByteArray Crlf(const QStringList& lines) {
  QByteArray b;
  for (const QString& l : lines) b += platform::ToCp932(l) + "\r\n";
  return b;
}

inline void Put(const QString& suitePath, const QByteArray& bytes) {
  const QString native = platform::MapPath(suitePath);
  platform::MakeFolders(QFileInfo(native).path());
  ASSERT_TRUE(platform::WriteFileAtomic(native, bytes));
}

inline QByteArray Read(const QString& suitePath) {
  QByteArray b;
  platform::ReadWholeFile(platform::MapPath(suitePath), b);
  return b;
}

template <typename T>
void Le(QByteArray& b, int off, T v) {
  qToLittleEndian<T>(v, b.data() + off);
}

struct Kasi {
  quint8 lent = 0, mark = 0, relend = 0, kind = 0;
  qint16 timesLent = 0, timesReserved = 0;
  qint64 user = 0;
  qint32 lendDate = 0, dueDate = 0, lastLend = 0;
  qint16 group = 0;
  quint8 copy = 0;
};

inline QByteArray KasiBytes(const Kasi& k) {
  QByteArray b(32, '\0');
  b[0] = char(k.lent);
  b[1] = char(k.mark);
  b[2] = char(k.relend);
  b[3] = char(k.kind);
  Le<qint16>(b, 4, k.timesLent);
  Le<qint16>(b, 6, k.timesReserved);
  Le<qint64>(b, 8, k.user);
  Le<qint32>(b, 16, k.lendDate);
  Le<qint32>(b, 20, k.dueDate);
  Le<qint32>(b, 24, k.lastLend);
  Le<qint16>(b, 28, k.group);
  b[30] = char(k.copy);
  return b;
}

// A lending file of 1000 records, the given ones at the front.
inline QByteArray KasiFile(const QList<Kasi>& records) {
  QByteArray b;
  for (const Kasi& k : records) b += KasiBytes(k);
  b += QByteArray((1000 - records.size()) * 32, '\0');
  return b;
}

inline QByteArray SentoryFile(const QList<qint32>& first) {
  QByteArray b(4000, '\0');
  for (qsizetype i = 0; i < first.size(); ++i) Le<qint32>(b, int(i * 4), first[i]);
  return b;
}

// Holding records of 1024 bytes: UTF-16LE text, zero units after it.
inline QByteArray LsyosiFile(const QStringList& texts) {
  QByteArray b(1000 * 1024, '\0');
  for (qsizetype i = 0; i < texts.size(); ++i) {
    const QByteArray t = platform::ToUtf16Le(texts[i]);
    b.replace(int(i * 1024), t.size(), t);
  }
  return b;
}

// An entry slot file: material number n (1..1000) at slot n - 1 with its place and state.
struct Slot {
  int number, file, record, state;
};
inline QByteArray ZentoryFile(const QList<Slot>& entries) {
  QByteArray b(8000, '\0');
  for (int s = 0; s < 1000; ++s) Le<qint16>(b, s * 8, -1);
  for (const Slot& s : entries) {
    const int off = (s.number - 1) % 1000 * 8;
    Le<qint16>(b, off, qint16(s.file));
    Le<qint16>(b, off + 2, qint16(s.record));
    b[off + 4] = char(s.state);
  }
  return b;
}

inline QByteArray Kasiinfo(qint32 kasirui, qint16 ckasi, qint16 cyoyaku, qint16 nkasi) {
  QByteArray b(2416, '\0');
  Le<qint32>(b, 0, kasirui);
  Le<qint16>(b, 4, ckasi);
  Le<qint16>(b, 6, cyoyaku);
  Le<qint16>(b, 8, nkasi);
  return b;
}

inline QStringList UserLines(const QString& id, const QString& grade, const QString& cls, const QString& seat,
                             const QString& name) {
  return {"0,1", "1," + id, "2,0", "3,1", "4," + grade, "5," + cls, "6," + seat, "7," + name, "10," + name};
}

inline void BaseSettings() {
  Put("\\LXBASEGYO\\LXI\\school.txt", Crlf({"0,5", "1,青葉小学校", "2,6", "3,4", "4,40"}));
  Put("\\LXBASEGYO\\LXI\\SIRYOU.csv", Crlf({"1,図書", "2,絵本", "3,紙芝居"}));
  Put("\\LXBASEGYO\\LXI\\lsysenv.txt", Crlf({"3,1,5,", "5,0,10,1,1,1,1,2,3,5,2,7,4,0,", "7,1,", "9,1,"}));
  Put("C:\\LX4LENV\\ltanmatu.txt", Crlf({"0,0", "19,0", "49,1"}));
  platform::MakeFolders(platform::MapPath("\\LXBASEGYO\\KIDOU"));
  platform::MakeFolders(platform::MapPath("\\LXBASEGYO\\HAITA"));
  platform::MakeFolders(platform::MapPath("\\LXBASEDAT"));
}

// The collection of the tests, on 10 June 2025 (school year 2025):
//   KASI_0 record 0 free; 1 lent to pupil 1001250001, due 20 June (42); 2 the same pupil, due today (43);
//   3 lent to staff 2001250002, due yesterday and reserved (44); 4 held for the pupil, not lent (45);
//   5 returned earlier (46); 6 lent to the staff, its place discarded (-9)
//   SOUGO\77.txt a borrowed item lent to the pupil, due 1 June; SOUGO\78sumi.txt a finished loan
inline const int kToday = 20250610;
inline void Collection() {
  BaseSettings();
  const qint64 pupil = 1001250001, staff = 2001250002;
  Put("\\LXBASEDAT\\KASIDASI\\KASI_0",
      KasiFile({Kasi{},
                Kasi{1, 0, 1, 1, 5, 0, pupil, 20250601, 20250620, 20250601, 0, 0},
                Kasi{1, 0, 0, 1, 2, 0, pupil, 20250527, 20250610, 20250527, 0, 0},
                Kasi{1, 1, 0, 2, 7, 3, staff, 20250520, 20250609, 20250520, 0, 0},
                Kasi{0, 2, 0, 1, 1, 1, pupil, 20250608, 20250612, 20250301, 0, 0},
                Kasi{0, 0, 0, 0, 9, 0, 0, 0, 0, 20250401, 0, 0},
                Kasi{1, 0, 0, 2, 1, 0, staff, 20250602, 20250616, 20250602, 0, 0}}));
  Put("\\LXBASEDAT\\SENTORY\\Sentory0", SentoryFile({0, 42, 43, 44, 45, 46, -9}));
  Put("\\LXBASEDAT\\ZLDATA\\LSYOSI0",
      LsyosiFile({"", "0000001,$T1ぐりとぐら,$q1,$b913,$C1000,$c900,$d990,$R0,$r0,$",
                  "0000002,$Tはらぺこ あおむし,$q2,$b,$C1200,$c1100,$d1210,$R0,$r0,$",
                  "0000003,$T1日本の歴史,$q1,$b210,$C3000,$c2800,$d3080,$R0,$r0,$", "0000004,$T1かいけつゾロリ,$q1,$b913,$",
                  "", "0000006,$T1古い本,$q1,$b000,$"}));
  Put("\\LXBASEDAT\\ZENTORY\\Zentory0", ZentoryFile({{42, 0, 1, 1}, {43, 0, 2, 1}, {44, 0, 3, 1}, {45, 0, 4, 1}}));
  Put("\\LXBASEGYO\\KASIDASI\\S25\\1001250001", Crlf(UserLines("1001250001", "1", "2", "15", "山田　太郎")));
  Put("\\LXBASEGYO\\KASIDASI\\T25\\2001250002", Crlf(UserLines("2001250002", "0", "0", "0", "鈴木　先生")));
  Put("\\LXBASEDAT\\KASIDASI\\SOUGO\\77.txt",
      Crlf({"77", "x", "x", "1001250001", "x", "x", "x", "20250501", "20250601"}));
  Put("\\LXBASEDAT\\KASIDASI\\SOUGO\\78sumi.txt",
      Crlf({"78", "x", "x", "1001250001", "x", "x", "x", "20250501", "20250601"}));
  Put("\\LXBASEDAT\\SOUGO\\77.txt", Crlf({"77", "x", "x", "x", "よそのとしょかんの本", "x"}));
  Put("\\LXBASEGYO\\KASIDASI\\kasiinfo.2025", Kasiinfo(1200, 9, 0, 300));
  QByteArray uk(2001 * 512, '\0');
  Le<qint16>(uk, 1 * 512 + 2, 3);
  Put("\\LXBASEGYO\\KASIDASI\\S25\\userkasi.lxi", uk);
}

// Zooms the window in three times, as the zoom gesture does (1.2 times each), and expects `cut` (what the
// checks find cut) empty at each size: once the fonts have grown, before the grids are rescaled, and after.
inline void ExpectNothingCutAtEachZoom(QWidget* window, const std::function<std::string()>& cut) {
  auto* scaler = window->findChild<ui::FormScaler*>(QStringLiteral("ResizeKit1"));
  ASSERT_NE(scaler, nullptr);
  for (int zoom = 1; zoom <= 3; ++zoom) {
    window->resize(window->size() * 1.2);
    QCoreApplication::processEvents();
    ASSERT_GT(std::min(scaler->horizontal(), scaler->vertical()), 1.0 + 0.19 * zoom);
    EXPECT_EQ(cut(), "") << "zoom " << zoom << ", before the grids are rescaled";
    scaler->FinishResize();
    EXPECT_EQ(cut(), "") << "zoom " << zoom;
  }
}

}  // namespace lx::overdue::testing
