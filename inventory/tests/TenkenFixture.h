/*
 * Gives a test its own data root and drive folder, then turns a list of items into the raw record
 * files that store code reads. The constructor points LX_DRIVE_E into the temporary root and the
 * destructor puts the old value back, so later tests in the same process see the environment
 * unchanged. Build gathers whole files in memory by file number and writes them at the end through
 * PutFile.
 */
#pragma once
// A small hand-built collection and an empty medium drive E: on fresh temporary roots.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/TestRoots.h"
#include "store/collection/CollectionLayout.h"

namespace lx::tenken::testing {

class TenkenFixture : public ::testing::Test {
 protected:
  TenkenFixture() {
    old_ = qgetenv("LX_DRIVE_E");
    qputenv("LX_DRIVE_E", (roots.base() + "/driveE").toLocal8Bit());
    QDir().mkpath(Drive());
  }
  ~TenkenFixture() override {
    // A null value means the variable was not set before, so it is removed; one that was set but
    // empty is put back as empty.
    if (old_.isNull()) qunsetenv("LX_DRIVE_E");
    else qputenv("LX_DRIVE_E", old_);
  }
  QString Drive() const { return roots.base() + "/driveE"; }
  QString Data(const QString& rel) const { return roots.data() + "/" + rel; }

  static void PutFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // A failed assertion leaves only this function; the calling test runs on, with the failure
    // recorded.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  static QByteArray GetFile(const QString& path) {
    QFile f(path);
    // A file that cannot be opened and an empty file give the same result.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QByteArray MediumFile(const QString& name) const { return GetFile(Drive() + "/" + name); }

  // One item: material number n at place (f, r) with a holding text and a lending state.
  struct Item {
    int number;
    int placeFile, placeRecord;
    quint8 state = store::kStateRegistered;
    QString holding;  // record text without the stamp; empty: no holding record written
    char lent = 0, mark = 0;
    QString basic;    // basic record text; empty: none
  };
  void Build(const QList<Item>& items) {
    QHash<int, QByteArray> zentory, lsyosi, bsyosi, kasi, sentory, ztoukei;
    for (const Item& it : items) {
      // Material numbers count from 1, with 1000 to a file: number 1000 is slot 999 of file 0,
      // number 1001 is slot 0 of file 1.
      const int k = (it.number - 1) / 1000, s = (it.number - 1) % 1000;
      if (!zentory.contains(k)) zentory[k] = store::NewZentoryFile();
      store::ZentorySlot slot;
      slot.placeFile = static_cast<qint16>(it.placeFile);
      slot.placeRecord = static_cast<qint16>(it.placeRecord);
      slot.state = it.state;
      slot.webLevel = 20;
      slot.webRegistered = 1;
      zentory[k].replace(s * 8, 8, store::EncodeZentorySlot(slot));
      // An item with a negative place file gets its entry slot only, no place records.
      if (it.placeFile < 0) continue;
      const int f = it.placeFile, r = it.placeRecord;
      if (!sentory.contains(f)) sentory[f] = store::NewSentoryFile();
      store::PutLe32(sentory[f].data() + r * 4, it.number);
      if (!it.holding.isEmpty()) {
        // Records sit at fixed offsets, so record 2 starts at byte 2048; the new text must fill
        // exactly 1024 bytes or all later records shift.
        if (!lsyosi.contains(f)) lsyosi[f] = store::NewLsyosiFile(f);
        lsyosi[f].replace(r * 1024, 1024, store::AssembleLsyosiRecord(f, r, it.holding));
      }
      if (!it.basic.isEmpty()) {
        if (!bsyosi.contains(f)) bsyosi[f] = store::NewBsyosiFile(f);
        bsyosi[f].replace(r * 4096, 4096, store::AssembleBsyosiRecord(f, r, it.basic));
      }
      if (!kasi.contains(f)) kasi[f] = QByteArray(1001 * 32, '\0');
      kasi[f][r * 32] = it.lent;
      kasi[f][r * 32 + 1] = it.mark;
      if (!ztoukei.contains(f)) ztoukei[f] = store::NewZtoukeiFile();
      ztoukei[f][r * 20 + 17] = static_cast<char>(it.state == store::kStateWithdrawn ? 1 : 0);
    }
    // Only file numbers some item touched are written, so a place file whose items all have an
    // empty holding text gets no LSYOSI file.
    for (auto it = zentory.cbegin(); it != zentory.cend(); ++it) PutFile(Data(QStringLiteral("LXBASEDAT/ZENTORY/Zentory%1").arg(it.key())), it.value());
    for (auto it = sentory.cbegin(); it != sentory.cend(); ++it) PutFile(Data(QStringLiteral("LXBASEDAT/SENTORY/Sentory%1").arg(it.key())), it.value());
    for (auto it = lsyosi.cbegin(); it != lsyosi.cend(); ++it) PutFile(Data(QStringLiteral("LXBASEDAT/ZLDATA/LSYOSI%1").arg(it.key())), it.value());
    for (auto it = bsyosi.cbegin(); it != bsyosi.cend(); ++it) PutFile(Data(QStringLiteral("LXBASEDAT/ZBDATA/BSYOSI%1").arg(it.key())), it.value());
    for (auto it = kasi.cbegin(); it != kasi.cend(); ++it) PutFile(Data(QStringLiteral("LXBASEDAT/KASIDASI/KASI_%1").arg(it.key())), it.value());
    for (auto it = ztoukei.cbegin(); it != ztoukei.cend(); ++it) PutFile(Data(QStringLiteral("LXBASEDAT/ZTOUKEI/Ztoukei%1").arg(it.key())), it.value());
  }

  platform::TestRoots roots;

 private:
  QByteArray old_;
};

}  // namespace lx::tenken::testing
