#pragma once
// The counter's main window on fresh roots (counterwindow/tests/CounterFormFixture.h) with the counter's
// departments and terminal settings; a small hand-made collection is built item by item.
#include "C_counter.h"
#include "U_counter.h"
#include "windows/counter/tests/CounterFormFixture.h"
#include "platform/Clock.h"

#include <QApplication>

namespace lx::counter::testing {

class CounterWindowTest : public counterwindow::testing::CounterFormTest<CCounter, TMainForm> {
 protected:
  void SetUp() override {
    CounterFormTest::SetUp();
    qputenv("LX_OPENER", "/bin/true");
    qputenv("LX_SPREADSHEET", "/bin/true");
    WriteText("LXBASEGYO/LXI/KYOUKA.csv", "1:国語\r\n2:数学\r\n3:理科\r\n");
    WriteLocal("LX4LENV/ltanmatu.txt", "0,1\r\n19,0\r\n23,0,0,0,0\r\n24,0,0,0,0,0,0\r\n25,0\r\n34,1\r\n49,0\r\n");
  }

  // Digits typed into a field, then Enter, as a scanner does.
  static void Type(QWidget* field, const QString& text) { TypeKeys(field, text); }
  // The next scan, into whichever field has the focus, as a scanner types wherever the window left it.
  static void TypeAtFocus(const QString& text) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    TypeKeys(focused, text);
  }
  // Today's operation log.
  QString TodayLog() const {
    return Text(QStringLiteral("LXBASEGYO/LXLGS/") + platform::Today().toString(QStringLiteral("yyyyMMdd")) +
                QStringLiteral(".log"));
  }
};

}  // namespace lx::counter::testing
