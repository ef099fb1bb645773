// Fields and a running Japanese input method on a desktop (ui/tests/ime_desktop.sh starts Xvfb, openbox, a
// session bus and fcitx5 with anthy, and runs this with QT_IM_MODULE=fcitx): keys typed as a person types
// them (xdotool), the method composing and converting them, the fields switching it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QLineEdit>
#include <QProcess>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

#include "ui/ImeMode.h"
#include "ui/ImeReading.h"

namespace lx::ui {
namespace {

bool RunUntil(const std::function<bool()>& done, int ms = 5000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// The method's state for the focused input context: 0 closed, 1 inactive, 2 active.
int MethodState() {
  QDBusMessage m = QDBusMessage::createMethodCall(QStringLiteral("org.fcitx.Fcitx5"), QStringLiteral("/controller"),
                                                  QStringLiteral("org.fcitx.Fcitx.Controller1"), QStringLiteral("State"));
  const QDBusReply<int> reply = QDBusConnection::sessionBus().call(m);
  return reply.isValid() ? reply.value() : -1;
}

void Controller(const char* method) {
  QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
      QStringLiteral("org.fcitx.Fcitx5"), QStringLiteral("/controller"), QStringLiteral("org.fcitx.Fcitx.Controller1"),
      QLatin1String(method)));
}

// Keys through the X server, where the input method takes them.
void Keys(const QStringList& args) {
  ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), args), 0) << args.join(' ').toStdString();
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 300) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A registration form's title with its reading field and a scan field.
struct Form : QWidget {
  QLineEdit* EbookN = new QLineEdit(this);
  QLineEdit* EbookY = new QLineEdit(this);
  QLineEdit* Ezbar = new QLineEdit(this);
  QLineEdit* Ememo = new QLineEdit(this);  // a field with no mode: the method stays as the person set it
  ImeReadingCapture reading;
  int scans = 0;

  Form() {
    auto* layout = new QVBoxLayout(this);
    for (QLineEdit* e : {EbookN, EbookY, Ezbar, Ememo}) layout->addWidget(e);
    EbookN->setObjectName(QStringLiteral("EbookN"));
    EbookY->setObjectName(QStringLiteral("EbookY"));
    Ezbar->setObjectName(QStringLiteral("Ezbar"));
    SetImeMode(EbookN, ImeMode::Hiragana);
    SetImeMode(EbookY, ImeMode::Katakana);
    SetImeMode(Ezbar, ImeMode::Off);
    reading.Watch(EbookN);
    EbookN->installEventFilter(this);
    connect(Ezbar, &QLineEdit::returnPressed, this, [this] { ++scans; });
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == EbookN && e->type() == QEvent::FocusIn) reading.Begin();
    if (o == EbookN && e->type() == QEvent::FocusOut) EbookY->setText(reading.Finish());
    return false;
  }
};

class ImeDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    form.resize(400, 160);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(RunUntil([this] { return form.isActiveWindow(); }));
    ASSERT_NE(MethodState(), -1) << "fcitx5 does not answer on the session bus";
  }
  // A person's click into the field: the focus comes with the mouse.
  void ClickInto(QLineEdit* field) {
    field->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(RunUntil([field] { return field->hasFocus(); }));
  }
  Form form;
};

TEST_F(ImeDesktop, ATitleTypedAndConvertedKeepsItsWholeReading) {
  ClickInto(form.Ememo);
  ASSERT_TRUE(RunUntil([] { return MethodState() > 0; }));
  Controller("Deactivate");
  ClickInto(form.EbookN);
  // The title field switches the method on.
  EXPECT_TRUE(RunUntil([] { return MethodState() == 2; })) << "state " << MethodState();
  Keys({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("toshokan")});
  Keys({QStringLiteral("key"), QStringLiteral("space")});
  Keys({QStringLiteral("key"), QStringLiteral("Return")});
  EXPECT_TRUE(RunUntil([this] { return form.EbookN->text() == QStringLiteral("図書館"); }))
      << form.EbookN->text().toStdString();
  ClickInto(form.Ezbar);
  EXPECT_EQ(form.EbookY->text(), QStringLiteral("トショカン"));
  // Leaving the title for the scan field switches the method back off.
  EXPECT_TRUE(RunUntil([] { return MethodState() != 2; })) << "state " << MethodState();
}

TEST_F(ImeDesktop, AScanFieldTakesTheScannersDigitsWithTheMethodOn) {
  // The person left the method on in another field, then clicks into the scan field.
  ClickInto(form.Ememo);
  // The window's input context reaches the method a moment after its first focus.
  ASSERT_TRUE(RunUntil([] { return MethodState() > 0; }));
  Controller("Activate");
  EXPECT_TRUE(RunUntil([] { return MethodState() == 2; }));
  ClickInto(form.Ezbar);
  // A scanner types the code and Enter: one Enter gives one scan.
  Keys({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("1101210001")});
  Keys({QStringLiteral("key"), QStringLiteral("Return")});
  EXPECT_EQ(form.Ezbar->text(), QStringLiteral("1101210001"));
  EXPECT_EQ(form.scans, 1);
  ClickInto(form.Ememo);
  EXPECT_EQ(MethodState(), 2);
  Controller("Deactivate");
}

}  // namespace
}  // namespace lx::ui
