#pragma once
// A fresh data root, a session, the lending and counter contexts and a circulation desk for every test, with
// a test clock; every file is built here by hand as bytes, from the formats in the store headers.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QtEndian>

#include <chrono>
#include <thread>

#include <sys/inotify.h>
#include <unistd.h>

#include "circulation/CirculationDesk.h"
#include "frame/HaitaLock.h"
#include "frame/Session.h"
#include "platform/CallLanes.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/TestRoots.h"
#include "store/lending/LendingContext.h"
#include "store/lending/Userkasi.h"
#include "store/reservations/CounterContext.h"
#include "store/reservations/CounterUserFile.h"

namespace lx::circulation::testing {

// One lending record as its 32 bytes (layout: store/lending/KasiRecordFormat.h).
struct Kasi {
  int lent = 0, mark = 0, kind = 0, timesLent = 0, timesReserved = 0;
  qint64 user = 0;
  int lendDate = 0, dueDate = 0, lastLendDate = 0, group = 0, copy = 0;
};

// The lock files made in the lock folder while it lives, by name (the writers' hidden files left out): each
// take of a lock makes its file once.
class LockTakes {
 public:
  explicit LockTakes(const QString& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0) inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO);
  }
  ~LockTakes() {
    if (fd_ >= 0) ::close(fd_);
  }
  LockTakes(const LockTakes&) = delete;
  LockTakes& operator=(const LockTakes&) = delete;
  // Lock name -> takes seen so far.
  QMap<QString, int> Takes() {
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
      const ssize_t n = fd_ < 0 ? -1 : ::read(fd_, buffer, sizeof buffer);
      if (n <= 0) break;
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
        const QString name = e->len > 0 ? QFile::decodeName(e->name) : QString();
        if (name.endsWith(QStringLiteral("_H.txt")) && !name.startsWith(QLatin1Char('.'))) ++takes_[name.chopped(6)];
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
    }
    return takes_;
  }

 private:
  int fd_;
  QMap<QString, int> takes_;
};

class DeskTest : public ::testing::Test {
 protected:
  DeskTest() : lending(session), counter(lending), desk(counter) {}
  void SetUp() override {
    session.terminalNumber = 1;
    session.lockMode = 3;
    session.lockWait = 2;
    SetDay(2024, 6, 10);
    QDir().mkpath(Path(QStringLiteral("LXBASEGYO/HAITA")));
    QDir().mkpath(Path(QStringLiteral("LXBASEGYO/KASIDASI")));
    lending.log.detail = [this](int kind, const QString& ev, const QString& msg, const QString& det) {
      logged << QStringLiteral("%1|%2|%3|%4").arg(kind).arg(ev, msg, det);
    };
    lending.log.op = [this](int kind, const QString& ev, const QString& msg, const QString& det) {
      opLogged << QStringLiteral("%1|%2|%3|%4").arg(kind).arg(ev, msg, det);
    };
    lending.conditions.periodPupils = 14;
    desk.barcode.ownLibraryNumber = 12;
  }
  void TearDown() override { platform::ClearTestClock(); }

  static void SetDay(int y, int m, int d) { platform::SetTestClock(QDateTime(QDate(y, m, d), QTime(10, 0))); }

  QString Path(const QString& rel) const { return roots.data() + QLatin1Char('/') + rel; }
  static QByteArray ReadPath(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
  }
  QByteArray Bytes(const QString& rel) const { return ReadPath(Path(rel)); }
  QString Text(const QString& rel) const { return platform::FromCp932(Bytes(rel)); }
  void Write(const QString& rel, const QByteArray& bytes) const {
    QDir().mkpath(QFileInfo(Path(rel)).path());
    QFile f(Path(rel));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  void WriteText(const QString& rel, const QString& text) const { Write(rel, platform::ToCp932(text)); }
  bool Exists(const QString& rel) const { return QFileInfo::exists(Path(rel)); }

  static QByteArray KasiBytes(const Kasi& k) {
    QByteArray r(32, '\0');
    r[0] = static_cast<char>(k.lent);
    r[1] = static_cast<char>(k.mark);
    r[3] = static_cast<char>(k.kind);
    qToLittleEndian<qint16>(static_cast<qint16>(k.timesLent), r.data() + 4);
    qToLittleEndian<qint16>(static_cast<qint16>(k.timesReserved), r.data() + 6);
    qToLittleEndian<qint64>(k.user, r.data() + 8);
    qToLittleEndian<qint32>(k.lendDate, r.data() + 16);
    qToLittleEndian<qint32>(k.dueDate, r.data() + 20);
    qToLittleEndian<qint32>(k.lastLendDate, r.data() + 24);
    qToLittleEndian<qint16>(static_cast<qint16>(k.group), r.data() + 28);
    r[30] = static_cast<char>(k.copy);
    return r;
  }
  // Sets record `index` of KASI_<file> (a missing file is made with 1,001 zero records).
  void PutKasi(int file, int index, const Kasi& k) {
    const QString rel = QStringLiteral("LXBASEDAT/KASIDASI/KASI_%1").arg(file);
    QByteArray bytes = Exists(rel) ? Bytes(rel) : QByteArray(1001 * 32, '\0');
    bytes.replace(index * 32, 32, KasiBytes(k));
    Write(rel, bytes);
  }
  QByteArray KasiAt(int file, int index) const {
    return Bytes(QStringLiteral("LXBASEDAT/KASIDASI/KASI_%1").arg(file)).mid(index * 32, 32);
  }

  // Holding records: ZLDATA\LSYOSI<f>, 1,024 bytes per record (place stamp, text, CR LF, UTF-16LE).
  void PutHolding(int file, int index, const QString& text) {
    const QString rel = QStringLiteral("LXBASEDAT/ZLDATA/LSYOSI%1").arg(file);
    QByteArray bytes = Exists(rel) ? Bytes(rel) : QByteArray(1000 * 1024, '\0');
    const QString units = QStringLiteral("%1/%2").arg(file, 4, 10, QLatin1Char('0')).arg(index, 4, 10, QLatin1Char('0')) +
                          text + QStringLiteral("\r\n");
    const QByteArray u = platform::ToUtf16Le(units);
    bytes.replace(index * 1024, u.size(), u);
    Write(rel, bytes);
  }
  // Basic records: ZBDATA\BSYOSI<f>, 4,096 bytes per record (place stamp, text, CR LF, UTF-16LE).
  void PutBasic(int file, int index, const QString& text) {
    const QString rel = QStringLiteral("LXBASEDAT/ZBDATA/BSYOSI%1").arg(file);
    QByteArray bytes = Exists(rel) ? Bytes(rel) : QByteArray(1000 * 4096, '\0');
    const QString units = QStringLiteral("%1/%2").arg(file, 4, 10, QLatin1Char('0')).arg(index, 4, 10, QLatin1Char('0')) +
                          text + QStringLiteral("\r\n");
    const QByteArray u = platform::ToUtf16Le(units);
    bytes.replace(index * 4096, u.size(), u);
    Write(rel, bytes);
  }
  // The item the page has just looked up: its entry slot, its holding and basic records at its place, the
  // scanned number.
  void Scan(int material, int placeFile, int placeRecord, const QString& title, const QString& klass,
            int group = 0, int copy = 0) {
    QString holding = QStringLiteral(",$v%1,$T%2").arg(material, 6, 10, QLatin1Char('0')).arg(title);
    if (group > 0) holding += QStringLiteral(",$R%1,$r%2").arg(group).arg(copy);
    holding += QStringLiteral(",$$");
    PutHolding(placeFile, placeRecord, holding);
    PutBasic(placeFile, placeRecord, QStringLiteral(",$TX,$b") + klass + QStringLiteral(",$$"));
    PutZentory(material, placeFile, placeRecord, 1);
    counter.Mlsyosi = holding;
    counter.scannedNumber = QStringLiteral("%1").arg(material, 6, 10, QLatin1Char('0'));
    counter.materialNumber = material;
    desk.placeFile = placeFile;
    desk.placeRecord = placeRecord;
    desk.Ekasisiryoubar = QStringLiteral("0012%1").arg(material, 6, 10, QLatin1Char('0'));
  }
  // Entry slots: ZENTORY\Zentory<k>, 8 bytes per material number.
  void PutZentory(int material, int placeFile, int placeRecord, int state, int provisional = 0) {
    const int k = (material - 1) / 1000, j = (material - 1) % 1000;
    const QString rel = QStringLiteral("LXBASEDAT/ZENTORY/Zentory%1").arg(k);
    QByteArray bytes = Exists(rel) ? Bytes(rel) : QByteArray(8000, '\0');
    QByteArray s(8, '\0');
    qToLittleEndian<qint16>(static_cast<qint16>(placeFile), s.data());
    qToLittleEndian<qint16>(static_cast<qint16>(placeRecord), s.data() + 2);
    s[4] = static_cast<char>(state);
    s[5] = static_cast<char>(provisional);
    bytes.replace(j * 8, 8, s);
    Write(rel, bytes);
  }
  // Place slots: SENTORY\Sentory<f>, 4 bytes per place.
  void PutSentory(int placeFile, int placeRecord, qint32 material) {
    const QString rel = QStringLiteral("LXBASEDAT/SENTORY/Sentory%1").arg(placeFile);
    QByteArray bytes = Exists(rel) ? Bytes(rel) : QByteArray(4000, '\0');
    qToLittleEndian<qint32>(material, bytes.data() + placeRecord * 4);
    Write(rel, bytes);
  }

  // A pupil's user file and an empty summary file of the pupil's folder.
  void PutPupil(const QString& id, const QString& grade, const QString& klass, const QString& seat,
                const QString& name, const QString& account = QString()) {
    const QString folder = QStringLiteral("LXBASEGYO/KASIDASI/S") + id.mid(4, 2);
    QString text = QStringLiteral("0,1\r\n1,%1\r\n3,1\r\n4,%2\r\n5,%3\r\n6,%4\r\n7,%5\r\n8,\r\n")
                       .arg(id, grade, klass, seat, name);
    if (!account.isEmpty()) text += QStringLiteral("81,") + account + QStringLiteral("\r\n");
    WriteText(folder + QLatin1Char('/') + id, text);
    if (!Exists(folder + QStringLiteral("/userkasi.lxi"))) Write(folder + QStringLiteral("/userkasi.lxi"), QByteArray(2001 * 512, '\0'));
  }
  // The lending page shows pupil `id` (what the page does when the user is scanned).
  void ShowUser(const QString& id) {
    desk.Ekasiuserbar = id;
    desk.userId = id.toLongLong();
    desk.userKind = 1;
    ASSERT_EQ(store::reservations::ReadCounterUserFile(counter, 1, id), 0);
    desk.userGrade = counter.user.gradeNumber;
    desk.userClassNumber = counter.user.classNumber;
    desk.userLoanCount = store::lending::ReadUserkasi(lending, 1, id, 0);
  }
  // The user's summary words (loans in all, items out now, ...).
  qint16 UserkasiWord(const QString& id, int word) const {
    const QByteArray b = Bytes(QStringLiteral("LXBASEGYO/KASIDASI/S") + id.mid(4, 2) + QStringLiteral("/userkasi.lxi"));
    return qFromLittleEndian<qint16>(b.constData() + id.mid(6, 4).toInt() * 512 + word * 2);
  }
  void SetUserkasiWord(const QString& id, int word, int value) {
    const QString rel = QStringLiteral("LXBASEGYO/KASIDASI/S") + id.mid(4, 2) + QStringLiteral("/userkasi.lxi");
    QByteArray b = Bytes(rel);
    qToLittleEndian<qint16>(static_cast<qint16>(value), b.data() + id.mid(6, 4).toInt() * 512 + word * 2);
    Write(rel, b);
  }

  // The lending summary kasiinfo.<school year>: kasirui, ckasi, cyoyaku, nkasi and the day's counters.
  void PutKasiinfo(int schoolYear, int kasirui, int ckasi, int cyoyaku, int nkasi) {
    QByteArray b(2416, '\0');
    qToLittleEndian<qint32>(kasirui, b.data());
    qToLittleEndian<qint16>(static_cast<qint16>(ckasi), b.data() + 4);
    qToLittleEndian<qint16>(static_cast<qint16>(cyoyaku), b.data() + 6);
    qToLittleEndian<qint16>(static_cast<qint16>(nkasi), b.data() + 8);
    Write(QStringLiteral("LXBASEGYO/KASIDASI/kasiinfo.%1").arg(schoolYear), b);
  }
  int KasiinfoI16(int schoolYear, int offset) const {
    const QByteArray b = Bytes(QStringLiteral("LXBASEGYO/KASIDASI/kasiinfo.%1").arg(schoolYear));
    return b.size() < offset + 2 ? -1 : qFromLittleEndian<qint16>(b.constData() + offset);
  }
  int KasiinfoI32(int schoolYear, int offset) const {
    const QByteArray b = Bytes(QStringLiteral("LXBASEGYO/KASIDASI/kasiinfo.%1").arg(schoolYear));
    return b.size() < offset + 4 ? -1 : qFromLittleEndian<qint32>(b.constData() + offset);
  }

  // While a commit of this terminal stands still past the take-over age, another terminal takes every lock
  // over, appends `line` (with CR LF) to June 2024's history trees and lets go.
  void TakeOverAndAppendHistory(const QString& line) {
    platform::SetTestClock(platform::Now().addSecs(frame::kShortLockSeconds + 1));
    for (const QString& lock : QDir(Path("LXBASEGYO/HAITA")).entryList({"*_H.txt"}, QDir::Files))
      QFile::remove(Path("LXBASEGYO/HAITA/" + lock));
    for (const char* tree : {"A", "B"}) {
      QFile f(Path(QStringLiteral("LXBASEGYO/KASIDASI/KIROKU-%1/2024/6.txt").arg(tree)));
      ASSERT_TRUE(f.open(QIODevice::Append));
      f.write(platform::ToUtf16Le(line));
    }
  }

  // The history file of a tree as text (UTF-16LE).
  QString History(QChar tree, int schoolYear, int month) const {
    return platform::FromUtf16Le(
        Bytes(QStringLiteral("LXBASEGYO/KASIDASI/KIROKU-%1/%2/%3.txt").arg(tree).arg(schoolYear).arg(month)));
  }

  // Log lines whose event code is `event`.
  QStringList Logged(const QString& event) const {
    QStringList out;
    for (const QString& l : logged)
      if (l.section(QLatin1Char('|'), 1, 1) == event) out << l;
    return out;
  }
  // The event codes logged, in order.
  QStringList Events() const {
    QStringList out;
    for (const QString& l : logged) out << l.section(QLatin1Char('|'), 1, 1);
    return out;
  }

  platform::TestRoots roots;
  frame::Session session;
  store::lending::LendingContext lending;
  store::reservations::CounterContext counter;
  CirculationDesk desk;
  QStringList logged;
  QStringList opLogged;
};

// Lanes whose calls have been slow, as on a share: a commit's calls go side by side on them.
inline void MakeSlow(platform::CallLanes& lanes) {
  lanes.Spread(3, [](qsizetype) { std::this_thread::sleep_for(std::chrono::milliseconds(5)); });
  lanes.Spread(16, [](qsizetype) { std::this_thread::sleep_for(std::chrono::milliseconds(20)); });
  ASSERT_TRUE(lanes.sideBySide());
}

}  // namespace lx::circulation::testing
