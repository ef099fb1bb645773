#pragma once
// Hand-built collection, statistics and user files for the tests of the lending statistics.
#include <QStringList>

#include "LendingFixture.h"
#include "platform/CodePage.h"
#include "store/lending/LendingStatistics.h"
#include "store/lending/UserkasiFormat.h"

namespace lx::store::lending::testing {

class StatisticsTest : public LendingTest {
 protected:
  // An entry file of 1000 free slots with the given material numbers placed.
  void PlaceNumber(int n, int placeFile, int placeRecord) {
    const QString rel = QStringLiteral("LXBASEDAT/ZENTORY/Zentory%1").arg((n - 1) / 1000);
    QByteArray b = Bytes(rel);
    if (b.isEmpty()) {
      b = QByteArray(8000, '\0');
      for (int s = 0; s < 1000; ++s) Put16(b, s * 8, -1), Put16(b, s * 8 + 2, -1);
    }
    const int s = (n - 1) % 1000;
    Put16(b, s * 8, placeFile);
    Put16(b, s * 8 + 2, placeRecord);
    b[s * 8 + 4] = 1;
    Write(rel, b);
    QByteArray sent = Bytes(QStringLiteral("LXBASEDAT/SENTORY/Sentory%1").arg(placeFile));
    if (sent.isEmpty()) sent = QByteArray(4000, '\0');
    Put32(sent, placeRecord * 4, n);
    Write(QStringLiteral("LXBASEDAT/SENTORY/Sentory%1").arg(placeFile), sent);
  }
  // A record text into a basic (4096-byte) or holding (1024-byte) record file of 1000 records.
  void PutRecordText(bool basic, int placeFile, int placeRecord, const QString& text) {
    const int size = basic ? 4096 : 1024;
    const QString rel = basic ? QStringLiteral("LXBASEDAT/ZBDATA/BSYOSI%1").arg(placeFile)
                              : QStringLiteral("LXBASEDAT/ZLDATA/LSYOSI%1").arg(placeFile);
    QByteArray b = Bytes(rel);
    if (b.isEmpty()) b = QByteArray(1000 * size, '\0');
    const QString units = QStringLiteral("%1/%2").arg(placeFile, 4, 10, QLatin1Char('0')).arg(placeRecord, 4, 10, QLatin1Char('0')) + text + QStringLiteral("\r\n");
    QByteArray rec = platform::ToUtf16Le(units);
    rec.append(QByteArray(size - rec.size(), '\0'));
    b.replace(placeRecord * size, size, rec);
    Write(rel, b);
  }
  // A Ktoukei of 373 zero day records.
  static QByteArray EmptyKtoukei() { return QByteArray(kKtoukeiRecords * kKtkSize, '\0'); }
  static void PutPupil(QByteArray& k, int day, int group, int grade, int klass, int v) {
    k[(day - 1) * kKtkSize + ktk::SktOffset(group, grade, klass)] = static_cast<char>(v);
  }
  static void PutStaff(QByteArray& k, int day, int group, int v) { Put16(k, (day - 1) * kKtkSize + 2 * group, v); }
  static void PutGeneral(QByteArray& k, int day, int group, int v) {
    Put16(k, (day - 1) * kKtkSize + ktk::kGkt + 2 * group, v);
  }
  // A user folder's summary file with the given words of given users.
  void PutUserWord(const QString& label, int n, int word, int v) {
    const QString rel = QStringLiteral("LXBASEGYO/KASIDASI/%1/userkasi.lxi").arg(label);
    QByteArray b = Bytes(rel);
    if (b.isEmpty()) b = QByteArray(kUserkasiRecords * kUserkasiRecordSize, '\0');
    Put16(b, n * kUserkasiRecordSize + 2 * word, v);
    Write(rel, b);
  }
  void PutUserFile(const QString& id, const QStringList& lines) {
    const QString folder = (id[0] == u'1' ? QStringLiteral("S") : id[0] == u'2' ? QStringLiteral("T") : QStringLiteral("E")) + id.mid(4, 2);
    Write(QStringLiteral("LXBASEGYO/KASIDASI/%1/%2").arg(folder, id), platform::ToCp932(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
  }
  // History lines of one month file (UTF-16LE, CR LF each).
  void PutHistory(int year, int month, const QStringList& lines, QChar tree = u'B') {
    QString text;
    for (const QString& l : lines) text += l + QStringLiteral("\r\n");
    Write(QStringLiteral("LXBASEGYO/KASIDASI/KIROKU-%1/%2/%3.txt").arg(tree).arg(year).arg(month), platform::ToUtf16Le(text));
  }
};

}  // namespace lx::store::lending::testing
