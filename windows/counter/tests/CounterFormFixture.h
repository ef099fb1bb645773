#pragma once
// Either counter's main window on fresh roots: the settings every start needs (school, system settings with
// lock mode 3, the start records' folder), items built one by one, the program and its window made and
// activated as the program does, digits typed as a scanner does. Message boxes are answered from `script`.
// Each counter's fixture adds its own subjects and terminal settings.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QProcess>
#include <QtEndian>

#include <memory>

#include "circulation/tests/DeskFixture.h"
#include "platform/CodePage.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"
#include "store/lending/KasiRecordFormat.h"
#include "ui/FormEvents.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

namespace lx::counterwindow::testing {

template <class Program, class Form>
class CounterFormTest : public circulation::testing::DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    WriteText("LXBASEGYO/LXI/school.txt", "0,12\r\n1,テスト小学校\r\n2,6\r\n");
    WriteText("LXBASEGYO/LXI/lsysenv.txt", "3,3,2,\r\n4,0,10,\r\n5,0,10,\r\n7,1,\r\n9,1,\r\n");
    QDir().mkpath(Path("LXBASEGYO/KIDOU"));
  }
  void TearDown() override {
    form.reset();
    program.reset();
    DeskTest::TearDown();
  }

  // A file below the local root, written in the local code page.
  void WriteLocal(const QString& rel, const QString& text) {
    const QString path = roots.local() + QLatin1Char('/') + rel;
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(platform::ToCp932(text));
  }
  // A registered item: its entry slot, place slot, holding and basic records.
  void Item(int material, int file, int index, const QString& title, const QString& klass) {
    PutZentory(material, file, index, 1);
    PutSentory(file, index, material);
    PutHolding(file, index, QStringLiteral(",$v%1,$T%2,$$").arg(material, 6, 10, QLatin1Char('0')).arg(title));
    PutBasic(file, index, QStringLiteral(",$TX,$b") + klass + QStringLiteral(",$$"));
  }
  // The program and its window, shown and active as the program starts it (the window's first activation
  // runs its FormActivate).
  void Start() {
    program = std::make_unique<Program>();
    form = std::make_unique<Form>(*program);
    ASSERT_TRUE(ui::testing::ShowStarted(form.get()));
    ASSERT_EQ(ui::FormEvents::Of(form.get())->activations(), 1);
  }
  // The start of a counter whose desk registration was killed with its panel open on this PC (a note of an
  // ended process naming `material` at place 0/7): the place is given back; a running process's note (999 at
  // 0/8) is left.
  void StartGivesBackTheDeskPlaceOfAKilledCounter(int material) {
    QProcess ended;
    ended.start(QStringLiteral("true"));
    ASSERT_TRUE(ended.waitForStarted(10000));
    const qint64 endedPid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished(10000));
    PutSentory(0, 7, material);
    PutSentory(0, 8, 999);
    const QString endedNote = QStringLiteral("LX4LENV/desk_place.%1.txt").arg(endedPid);
    const QString runningNote = QStringLiteral("LX4LENV/desk_place.%1.txt").arg(QCoreApplication::applicationPid());
    WriteLocal(endedNote, QStringLiteral("%1,0,7\r\n").arg(material));
    WriteLocal(runningNote, QStringLiteral("999,0,8\r\n"));
    Start();
    EXPECT_EQ(SentoryAt(0, 7), 0);
    EXPECT_EQ(SentoryAt(0, 8), 999);
    EXPECT_FALSE(QFile::exists(roots.local() + QLatin1Char('/') + endedNote));
    EXPECT_TRUE(QFile::exists(roots.local() + QLatin1Char('/') + runningNote));
  }
  // A function key pressed where the focus is (F2: the return page, F5: commit, F8: cancel ...).
  void FKey(int n) {
    QWidget* at = QApplication::focusWidget();
    ui::testing::Press(at ? at : form.get(), Qt::Key_F1 + n - 1);
  }
  // Digits typed into a field, then Enter, as a scanner does.
  static void TypeKeys(QWidget* field, const QString& text) {
    for (const QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (c.unicode() - '0'), Qt::NoModifier, QString(c));
      QApplication::sendEvent(field, &press);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    QApplication::processEvents();
    QApplication::processEvents();
  }
  // The ten-digit code of an item of this library (library 12).
  static QString Item10(int material) { return QStringLiteral("0012%1").arg(material, 6, 10, QLatin1Char('0')); }
  store::lending::KasiRecord Record(int file, int index) const {
    return store::lending::DecodeKasiRecord(KasiAt(file, index));
  }
  static QStringList Lines(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
  }
  // What a registration wrote: the entry slot of a material number, the place slot of a record, the basic
  // and holding records' bodies.
  static store::ZentorySlot Slot(int m) {
    store::ZentorySlot s;
    store::ReadZentorySlot(m, s);
    return s;
  }
  qint32 SentoryAt(int f, int r) const {
    const QByteArray b = Bytes(QStringLiteral("LXBASEDAT/SENTORY/Sentory%1").arg(f));
    return b.size() >= (r + 1) * 4 ? qFromLittleEndian<qint32>(b.constData() + r * 4) : -1;
  }
  static QString Basic(int f, int r) {
    QString u;
    store::ReadBsyosiRecord(f, r, u);
    return store::RecordBody(u);
  }
  static QString Holding(int f, int r) {
    QString u;
    store::ReadLsyosiRecord(f, r, u);
    return store::RecordBody(u);
  }
  // The texts of the boxes shown so far.
  QStringList Texts() const {
    QStringList out;
    for (const ui::ShownBox& b : script.boxes()) out << b.text;
    return out;
  }

  ui::TestScript script;
  std::unique_ptr<Program> program;
  std::unique_ptr<Form> form;
};

}  // namespace lx::counterwindow::testing
