#pragma once
// The simple counter's window on fresh roots: the settings every start needs (school, system settings with
// lock mode 3, subjects, terminal settings), two pupils and two registered items, and the window made and
// activated as the program does. Message boxes are answered from `script`.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QListWidget>
#include <QPushButton>

#include <memory>

#include "C_kcounter.h"
#include "U_kcounter.h"
#include "circulation/LendCommit.h"
#include "circulation/LendSet.h"
#include "circulation/ReturnSet.h"
#include "circulation/tests/DeskFixture.h"
#include "store/lending/KasiRecordFormat.h"
#include "store/users/UserFile.h"
#include "counterwindow/TKenvDialog.h"
#include "counterwindow/TKobetuDialog.h"
#include "ui/Script.h"
#include <QComboBox>
#include <QRadioButton>


namespace lx::kcounter::testing {

inline const QString kUser = QStringLiteral("1012240005");
inline const QString kOther = QStringLiteral("1012240009");

class KcounterWindowTest : public circulation::testing::DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    WriteText("LXBASEGYO/LXI/school.txt", "0,12\r\n1,テスト小学校\r\n2,6\r\n");
    WriteText("LXBASEGYO/LXI/lsysenv.txt", "3,3,2,\r\n4,0,10,\r\n5,0,10,\r\n7,1,\r\n9,1,\r\n");
    WriteText("LXBASEGYO/LXI/KYOUKA.csv", "1:国語\r\n2:数学\r\n");
    QDir().mkpath(Path("LXBASEGYO/KIDOU"));
    const QString tanmatu = roots.local() + QStringLiteral("/LX4LENV/ltanmatu.txt");
    QDir().mkpath(QFileInfo(tanmatu).path());
    QFile f(tanmatu);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0,1\r\n19,0\r\n23,0,0,0,0\r\n24,0,0,0,0,0,0\r\n25,1\r\n34,1\r\n49,0\r\n");
    f.close();
    PutKasiinfo(2024, 100, 10, 1, 20);
    PutPupil(kUser, "2", "3", "15", "山田　花子");
    PutPupil(kOther, "2", "1", "4", "佐藤　一郎");
    Item(1, 0, 3, "はらぺこあおむし", "913");
    Item(2, 0, 4, "ぐりとぐら", "E");
  }
  void TearDown() override {
    form.reset();
    program.reset();
    DeskTest::TearDown();
  }
  void Item(int material, int file, int index, const QString& title, const QString& klass) {
    PutZentory(material, file, index, 1);
    PutSentory(file, index, material);
    PutHolding(file, index, QStringLiteral(",$v%1,$T%2,$$").arg(material, 6, 10, QLatin1Char('0')).arg(title));
    PutBasic(file, index, QStringLiteral(",$TX,$b") + klass + QStringLiteral(",$$"));
  }
  void Start() {
    program = std::make_unique<CKcounter>();
    form = std::make_unique<TMainForm>(*program);
    form->FormActivate();
  }
  static void Type(QLineEdit* field, const QString& text) {
    // Digits typed as a scanner does, then Enter.
    field->clear();
    for (const QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (c.unicode() - '0'), Qt::NoModifier, QString(c));
      QApplication::sendEvent(field, &press);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    QApplication::processEvents();
    QApplication::processEvents();
  }
  static QString Item10(int material) { return QStringLiteral("0012%1").arg(material, 6, 10, QLatin1Char('0')); }
  store::lending::KasiRecord Record(int file, int index) const {
    return store::lending::DecodeKasiRecord(KasiAt(file, index));
  }
  static QStringList Lines(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
  }
  QStringList Texts() const {
    QStringList out;
    for (const ui::ShownBox& b : script.boxes()) out << b.text;
    return out;
  }

  ui::TestScript script;
  std::unique_ptr<CKcounter> program;
  std::unique_ptr<TMainForm> form;
};

}  // namespace lx::kcounter::testing
