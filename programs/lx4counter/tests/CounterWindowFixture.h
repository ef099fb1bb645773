#pragma once
// The counter's main window on fresh roots: the settings every start needs (school, system settings with
// lock mode 3, departments, terminal settings), a small hand-made collection built item by item, and the
// window made and activated as the program does. Message boxes are answered from `script`.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>

#include <memory>

#include "C_counter.h"
#include "U_counter.h"
#include "circulation/tests/DeskFixture.h"
#include "platform/Clock.h"
#include "store/lending/KasiRecordFormat.h"
#include "ui/Script.h"

namespace lx::counter::testing {

class CounterWindowTest : public circulation::testing::DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    qputenv("LX_OPENER", "/bin/true");
    qputenv("LX_SPREADSHEET", "/bin/true");
    WriteText("LXBASEGYO/LXI/school.txt", "0,12\r\n1,テスト小学校\r\n2,6\r\n");
    WriteText("LXBASEGYO/LXI/lsysenv.txt", "3,3,2,\r\n4,0,10,\r\n5,0,10,\r\n7,1,\r\n9,1,\r\n");
    WriteText("LXBASEGYO/LXI/KYOUKA.csv", "1:国語\r\n2:数学\r\n3:理科\r\n");
    QDir().mkpath(Path("LXBASEGYO/KIDOU"));
    WriteLocal("LX4LENV/ltanmatu.txt", "0,1\r\n19,0\r\n23,0,0,0,0\r\n24,0,0,0,0,0,0\r\n25,0\r\n34,1\r\n49,0\r\n");
  }
  void TearDown() override {
    form.reset();
    program.reset();
    DeskTest::TearDown();
  }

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
  // The program and its window, activated.
  void Start() {
    program = std::make_unique<CCounter>();
    form = std::make_unique<TMainForm>(*program);
    form->FormActivate();
  }

  // Digits typed into a field, then Enter, as a scanner does.
  static void Type(QWidget* field, const QString& text) {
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
  // Today's operation log.
  QString TodayLog() const {
    return Text(QStringLiteral("LXBASEGYO/LXLGS/") + platform::Today().toString(QStringLiteral("yyyyMMdd")) +
                QStringLiteral(".log"));
  }
  // The texts of the boxes shown so far.
  QStringList Texts() const {
    QStringList out;
    for (const ui::ShownBox& b : script.boxes()) out << b.text;
    return out;
  }

  ui::TestScript script;
  std::unique_ptr<CCounter> program;
  std::unique_ptr<TMainForm> form;
};

}  // namespace lx::counter::testing
