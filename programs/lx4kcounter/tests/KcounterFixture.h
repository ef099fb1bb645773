#pragma once
// The simple counter's window on fresh roots (counterwindow/tests/CounterFormFixture.h) with its subjects and
// terminal settings, two pupils and two registered items.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "C_kcounter.h"
#include "U_kcounter.h"
#include "circulation/LendCommit.h"
#include "circulation/LendSet.h"
#include "circulation/ReturnSet.h"
#include "windows/counter/TKenvDialog.h"
#include "windows/counter/TKobetuDialog.h"
#include "windows/counter/tests/CounterFormFixture.h"
#include "store/users/UserFile.h"

namespace lx::kcounter::testing {

inline const QString kUser = QStringLiteral("1012240005");
inline const QString kOther = QStringLiteral("1012240009");

class KcounterWindowTest : public counterwindow::testing::CounterFormTest<CKcounter, TMainForm> {
 protected:
  void SetUp() override {
    CounterFormTest::SetUp();
    WriteText("LXBASEGYO/LXI/KYOUKA.csv", "1:国語\r\n2:数学\r\n");
    WriteLocal("LX4LENV/ltanmatu.txt", "0,1\r\n19,0\r\n23,0,0,0,0\r\n24,0,0,0,0,0,0\r\n25,1\r\n34,1\r\n49,0\r\n");
    PutKasiinfo(2024, 100, 10, 1, 20);
    PutPupil(kUser, "2", "3", "15", "山田　花子");
    PutPupil(kOther, "2", "1", "4", "佐藤　一郎");
    Item(1, 0, 3, "はらぺこあおむし", "913");
    Item(2, 0, 4, "ぐりとぐら", "E");
  }
  // The field emptied by hand (a click into it, Ctrl+A, Backspace), then digits typed into it and Enter, as a
  // scanner does.
  static void Type(QLineEdit* field, const QString& text) {
    ui::testing::Retype(field, {});
    TypeKeys(field, text);
  }
};

}  // namespace lx::kcounter::testing
