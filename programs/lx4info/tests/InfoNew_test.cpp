// The new-arrivals page: counts by class and shelf from the list, a class button listing its books in the
// result list, a class without books doing nothing, the idle timer and the way to the lending page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "C_info.h"
#include "U_info.h"
#include "U_itiran.h"
#include "U_kasidasi.h"
#include "U_settei.h"
#include "U_sintyaku.h"
#include "frame/HaitaLock.h"
#include "store/registration/RegistrationLists.h"
#include "tests/InfoFixture.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

namespace lx::info {
namespace {

using namespace lx::ui::testing;

class InfoNewTest : public test::InfoTest {
 protected:
  void SetUp() override {
    InfoTest::SetUp();
    ui_ = std::make_unique<ui::TestScript>();
    AddItem(4, 0, 3, QStringLiteral(",$T1ほしのほん,$b913"), QStringLiteral(",$T1ほしのほん,$b913,$u20240401"));
    AddItem(5, 0, 4, QStringLiteral(",$T1うみのほん,$b916"), QStringLiteral(",$T1うみのほん,$b916"));
    Put(Data(QStringLiteral("LXBASEDAT/新着.lxi")), Record(4, 0, 3, 9, 0) + Record(5, 0, 4, 9, 2) + Record(1, 0, 0, 10, 0));
  }
  void TearDown() override {
    form_.reset();
    ui_.reset();
    InfoTest::TearDown();
  }
  static QByteArray Record(int n, int f, int r, int c, int shelf) {
    QByteArray b(32, '\0');
    PutLe(b, 0, n, 4);
    PutLe(b, 4, f, 2);
    PutLe(b, 6, r, 2);
    PutLe(b, 8, c, 2);
    PutLe(b, 10, shelf, 2);
    return b;
  }
  TMainForm& Form(const QStringList& settings, const QStringList& args = {}) {
    if (!settings.isEmpty()) PutLines(Local(QStringLiteral("LX4LENV/INFO.txt")), settings);
    form_ = std::make_unique<TMainForm>(program_, args);
    return *form_;
  }
  CInfo program_;
  std::unique_ptr<ui::TestScript> ui_;
  std::unique_ptr<TMainForm> form_;
};

TEST_F(InfoNewTest, ClassButtonsCountAndListTheirBooks) {
  TMainForm& f = Form({});
  TNewDialog& n = *f.nbook;
  EXPECT_EQ(n.counts[9]->text(), QStringLiteral("2"));
  EXPECT_EQ(n.counts[11]->text(), QStringLiteral("1"));
  EXPECT_EQ(n.counts[0]->text(), QStringLiteral("0"));
  EXPECT_EQ(n.counts[14]->text(), QStringLiteral("0"));
  n.show();
  QApplication::processEvents();
  int rows = -1;
  WhenShown(f.itiran, [&] {
    rows = static_cast<int>(f.itiran->records().size());
    f.itiran->close();
  });
  Click(Child(&n, "BB00"));
  EXPECT_EQ(rows, -1) << "no book of class 0: no list";
  Click(Child(&n, "BB09"));
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(f.itiran->records().value(0).value(1), QStringLiteral("ほしのほん"));
  EXPECT_EQ(program_.openerPage, 1);
}

TEST_F(InfoNewTest, TheIdleTimerBringsBackTheSearchPageAndTheLendingButtonOpensTheLendingPage) {
  TMainForm& f = Form({}, {QStringLiteral("j")});
  f.show();
  Click(f.BBnew);
  TNewDialog& n = *f.nbook;
  EXPECT_TRUE(n.isVisible());
  EXPECT_FALSE(n.BBkasi->isHidden());
  for (int i = 0; i < 30; ++i) n.TimerbaseTimer();
  EXPECT_TRUE(n.isVisible());
  n.TimerbaseTimer();
  EXPECT_FALSE(n.isVisible()) << "closed on the 31st second";
  EXPECT_EQ(program_.openerPage, 1);

  Click(f.BBnew);
  Click(Child(&n, "BBkasi"));
  EXPECT_FALSE(n.isVisible());
  EXPECT_TRUE(f.kasi->isVisible());
  Click(Child(f.kasi, "BBnew"));
  EXPECT_TRUE(n.isVisible()) << "the lending page's new-arrivals button";
  EXPECT_FALSE(f.kasi->isVisible());
}

TEST_F(InfoNewTest, AsStartPageTheNewArrivalsPageNeverClosesByItself) {
  TMainForm& f = Form({QStringLiteral("0,1"), QStringLiteral("2,0")});
  TNewDialog& n = *f.nbook;
  EXPECT_TRUE(n.isVisible());
  for (int i = 0; i < 5; ++i) n.TimerbaseTimer();
  EXPECT_TRUE(n.isVisible());
}

// The settings dialog's rebuild, then the page counts the rebuilt list: book 4 listed twice is counted twice
// until the rebuild; a list of materials that have all left the collection is written empty, and the page
// counts no book in any class instead of keeping the counts it had.
TEST_F(InfoNewTest, TheSettingsDialogRebuildsTheListAndThePageCountsAgain) {
  const struct {
    const char* what;
    QByteArray list;
    int before, records, after;
  } cases[] = {
      {"a book listed twice", Record(4, 0, 3, 9, 0) + Record(5, 0, 4, 9, 2) + Record(1, 0, 0, 10, 0) + Record(4, 0, 3, 9, 0),
       3, 3, 2},
      {"no book left", Record(70, 0, 9, 9, 0) + Record(71, 0, 9, 9, 2), 2, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Put(Data(QStringLiteral("LXBASEDAT/新着.lxi")), c.list);
    form_.reset();
    ui_.reset();
    ui_ = std::make_unique<ui::TestScript>();
    TMainForm& f = Form({});
    EXPECT_EQ(f.nbook->counts[9]->text(), QString::number(c.before));
    f.env->show();
    QWidget* rebuild = Child(f.env, "BnbookSai");
    ChoosePageOf(rebuild);
    Click(rebuild);
    ASSERT_TRUE(JobEnded(f.env));
    ASSERT_EQ(ui_->boxes().size(), 1);
    EXPECT_TRUE(ui_->boxes().last().text.startsWith(QStringLiteral("新着データを再構成しました。"))) << ui_->boxes().last().text.toStdString();
    EXPECT_EQ(Get(Data(QStringLiteral("LXBASEDAT/新着.lxi"))).size(), c.records * 32);
    EXPECT_EQ(f.nbook->counts[9]->text(), QString::number(c.after));
    EXPECT_EQ(f.nbook->counts[9]->property("tag").toInt(), c.after) << "what its class button lists";
    EXPECT_EQ(f.nbook->counts[11]->text(), QStringLiteral("0")) << "no holding record names shelf 2";
  }
}

// Paint events a window gets.
class PaintCount : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// Another terminal holds the list while the rebuild waits for it: the settings dialog meanwhile paints and keeps
// its timers under the wait cursor, takes neither its close button nor the rebuild button again, and once the
// list is let go the one rebuild goes through and the page counts again.
TEST_F(InfoNewTest, TheSettingsDialogPaintsAndTakesNoCommandWhileTheRebuildWaits) {
  Put(Data(QStringLiteral("LXBASEDAT/新着.lxi")),
      Record(4, 0, 3, 9, 0) + Record(5, 0, 4, 9, 2) + Record(1, 0, 0, 10, 0) + Record(4, 0, 3, 9, 0));
  TMainForm& f = Form({});
  program_.session.lockMode = frame::kLockSettings;
  program_.session.lockWait = 30;  // the rebuild waits for the list until the test lets it go
  frame::Session other = program_.session;
  other.terminalNumber = program_.session.terminalNumber + 1;
  ASSERT_EQ(frame::AcquireHaitaLock(other, store::kSintyakuLockName, other.terminalNumber, 1), 1);
  f.env->show();
  QWidget* rebuild = Child(f.env, "BnbookSai");
  ChoosePageOf(rebuild);
  PaintCount painted;
  f.env->installEventFilter(&painted);
  int waitingFirings = 0;
  struct Seen {
    int paintsBefore = -1, paints = 0;
    bool open = false;
    int boxes = -1;
  } seen;
  QTimer timer(f.env);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    const QCursor* c = QApplication::overrideCursor();
    if (!c || c->shape() != Qt::WaitCursor) return;
    if (++waitingFirings == 1) {
      seen.paintsBefore = painted.paints;
      f.env->update();
      return;
    }
    if (waitingFirings != 5) return;
    seen.paints = painted.paints - seen.paintsBefore;
    Click(f.env->BBclose);
    Click(rebuild);
    seen.open = f.env->isVisible();
    seen.boxes = static_cast<int>(ui_->boxes().size());
    frame::AcquireHaitaLock(other, store::kSintyakuLockName, other.terminalNumber, 9);
  });
  timer.start(20);
  Click(rebuild);
  ASSERT_TRUE(JobEnded(f.env));
  timer.stop();
  frame::AcquireHaitaLock(other, store::kSintyakuLockName, other.terminalNumber, 9);
  EXPECT_GE(waitingFirings, 5);
  EXPECT_GT(seen.paints, 0) << "a repaint asked for during the rebuild";
  EXPECT_TRUE(seen.open);
  EXPECT_EQ(seen.boxes, 0);
  ASSERT_EQ(ui_->boxes().size(), 1);
  EXPECT_TRUE(ui_->boxes().last().text.startsWith(QStringLiteral("新着データを再構成しました。"))) << ui_->boxes().last().text.toStdString();
  EXPECT_EQ(f.nbook->counts[9]->text(), QStringLiteral("2"));
  EXPECT_TRUE(f.env->isVisible());
}

}  // namespace
}  // namespace lx::info
