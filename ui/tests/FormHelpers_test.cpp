// Status-bar hints, dragged panels, window placement with the waited start, and the tray icon.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QFrame>
#include <QElapsedTimer>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QStatusBar>
#include <QToolTip>
#include <QVBoxLayout>

#include <functional>

#include "platform/Launch.h"
#include "platform/TestRoots.h"
#include "ui/CutText.h"
#include "ui/EnterKey.h"
#include "ui/HistoryPanel.h"
#include "ui/Hints.h"
#include "ui/PanelDrag.h"
#include "ui/PanelSlide.h"
#include "ui/TrayIcon.h"
#include "ui/WindowPlace.h"
#include "ui/tests/TestApp.h"

namespace lx::ui {
namespace {

using lx::ui::testing::App;
using lx::ui::testing::Settle;

void Hover(QWidget* w) {
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QCoreApplication::sendEvent(w, &enter);
}

TEST(HintsTest, TheLongPartShowsInTheStatusBar) {
  App();
  lx::platform::TestRoots roots;
  EXPECT_EQ(ShortHint(QStringLiteral("全て選択に|全て選択状態にします。")), QStringLiteral("全て選択に"));
  EXPECT_EQ(LongHint(QStringLiteral("全て選択に|全て選択状態にします。")), QStringLiteral("全て選択状態にします。"));
  EXPECT_EQ(ShortHint(QStringLiteral("再指定")), QStringLiteral("再指定"));
  EXPECT_EQ(LongHint(QStringLiteral("再指定")), QStringLiteral("再指定"));

  QMainWindow form;
  auto* Bdel = new QPushButton(QStringLiteral("削除"), &form);
  form.setCentralWidget(Bdel);
  form.statusBar();  // the form's status bar
  SetHint(Bdel, QStringLiteral("削除|選択したデータを削除します。"));
  form.show();
  Hover(Bdel);
  EXPECT_EQ(form.statusBar()->currentMessage(), QStringLiteral("選択したデータを削除します。"));
  EXPECT_EQ(Bdel->toolTip(), QStringLiteral("削除"));

  QDialog dialog;  // a form that is not a main window, with a status bar of its own
  auto* layout = new QVBoxLayout(&dialog);
  auto* Bok = new QPushButton(QStringLiteral("OK"), &dialog);
  auto* bar = new QStatusBar(&dialog);
  layout->addWidget(Bok);
  layout->addWidget(bar);
  ShowHintsIn(&dialog, bar);
  SetHint(Bok, QStringLiteral("|設定を保存して閉じます。"));
  dialog.show();
  Hover(Bok);
  EXPECT_EQ(bar->currentMessage(), QStringLiteral("設定を保存して閉じます。"));
}

// A dialog has no status bar: the status tips of its controls show with their tool tips, as the mouse resting
// on each asks for them; where a bar shows them, the tool tip stays the short part.
TEST(HintsTest, AStatusTipOnADialogWithoutABarShowsAsItsToolTip) {
  App();  // the application shows every hint from its start
  QDialog dialog;
  dialog.setObjectName(QStringLiteral("TLogDialog"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* Bsave = new QPushButton(QStringLiteral("設定を保存"), &dialog);
  Bsave->setObjectName(QStringLiteral("Bsave"));
  Bsave->setStatusTip(QStringLiteral("変更内容を保存します。"));
  auto* Ldel = new QLabel(QStringLiteral("未登録にする"), &dialog);
  Ldel->setObjectName(QStringLiteral("Ldel"));
  SetHint(Ldel, QStringLiteral("削除|選択したデータを削除します。"));
  auto* Eplain = new QLineEdit(&dialog);
  layout->addWidget(Bsave);
  layout->addWidget(Ldel);
  layout->addWidget(Eplain);
  dialog.show();
  Settle();
  EXPECT_FALSE(ShowsStatusTips(Bsave));
  EXPECT_EQ(SeenHint(Bsave), QStringLiteral("変更内容を保存します。"));
  EXPECT_EQ(SeenHint(Ldel), QStringLiteral("削除\n選択したデータを削除します。"));
  EXPECT_EQ(UnseenHints(&dialog), QStringList());

  QMainWindow form;
  auto* Bdel = new QPushButton(QStringLiteral("削除"), &form);
  form.setCentralWidget(Bdel);
  form.statusBar();
  SetHint(Bdel, QStringLiteral("削除|選択したデータを削除します。"));
  form.show();
  Settle();
  EXPECT_TRUE(ShowsStatusTips(Bdel));
  EXPECT_EQ(SeenHint(Bdel), QStringLiteral("削除"));
  EXPECT_EQ(UnseenHints(&form), QStringList());
  QToolTip::hideText();
}

// A frame is put back inside the screen and made to fit it, never below its least size.
TEST(WindowPlaceTest, AFrameIsPutBackInsideTheScreen) {
  const QRect screen(0, 0, 1280, 800);
  struct Case {
    QRect frame;
    QSize least;
    QRect inside;
  };
  const Case cases[] = {
      {{189, 77, 902, 645}, {0, 0}, {189, 77, 902, 645}},     // inside: kept
      {{-1, -20, 902, 645}, {0, 0}, {0, 0, 902, 645}},        // above and left of the screen
      {{600, 500, 902, 645}, {0, 0}, {378, 155, 902, 645}},   // past the right and bottom edges
      {{100, 0, 1093, 924}, {0, 0}, {100, 0, 1093, 800}},     // taller than the screen: made to fit
      {{100, 0, 1093, 924}, {500, 900}, {100, 0, 1093, 900}}, // unless its least size is taller still
  };
  for (const Case& c : cases) EXPECT_EQ(InsideArea(c.frame, c.least, screen), c.inside) << c.frame.x() << "," << c.frame.y();
}

TEST(HintsTest, AHintLongerThanTheWindowIsWideIsReadWholeOnTwoLines) {
  App();
  lx::platform::TestRoots roots;
  QMainWindow form;
  auto* Limgbkup = new QPushButton(QStringLiteral("イメージバックアップを実行"), &form);
  form.setCentralWidget(Limgbkup);
  QLabel* hint = ShowHintsWrapped(&form);
  const QString text = QStringLiteral(
      "場所を指定して<LXBASEDAT>フォルダーと<LXBASEGYO>フォルダーをバックアップします。主要なデータは全てバックアップされます。");
  Limgbkup->setStatusTip(text);
  form.resize(640, 300);
  form.show();
  Settle();
  const int barHeight = form.statusBar()->height();
  Hover(Limgbkup);
  Settle();
  EXPECT_EQ(hint->text(), text);
  EXPECT_TRUE(form.statusBar()->currentMessage().isEmpty());
  EXPECT_GT(hint->fontMetrics().horizontalAdvance(text), hint->width());  // longer than one line
  EXPECT_EQ(CutLabels(form), QStringList());
  EXPECT_EQ(form.statusBar()->height(), barHeight);
}

QMouseEvent Mouse(QEvent::Type type, QPoint global, Qt::MouseButtons held) {
  return QMouseEvent(type, QPointF(5, 5), QPointF(global), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                     held, Qt::NoModifier);
}

TEST(PanelDragTest, ThePanelFollowsThePointerInScreenCoordinates) {
  App();
  lx::platform::TestRoots roots;
  QWidget form;
  form.resize(400, 300);
  auto* Pmsg = new QWidget(&form);
  Pmsg->setGeometry(10, 10, 100, 50);
  PanelDrag* drag = DragWithMouse(Pmsg);
  QPoint dropped;
  QObject::connect(drag, &PanelDrag::Dropped, [&](QPoint p) { dropped = p; });
  form.show();

  QMouseEvent press = Mouse(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
  QCoreApplication::sendEvent(Pmsg, &press);
  QMouseEvent move = Mouse(QEvent::MouseMove, {130, 90}, Qt::LeftButton);
  QCoreApplication::sendEvent(Pmsg, &move);
  EXPECT_EQ(Pmsg->pos(), QPoint(40, 0));
  QMouseEvent release = Mouse(QEvent::MouseButtonRelease, {140, 95}, Qt::NoButton);
  QCoreApplication::sendEvent(Pmsg, &release);
  EXPECT_EQ(Pmsg->pos(), QPoint(50, 5));
  EXPECT_EQ(dropped, QPoint(50, 5));
  EXPECT_FALSE(drag->dragging());
  // Moving without the button does nothing.
  QMouseEvent idle = Mouse(QEvent::MouseMove, {300, 300}, Qt::NoButton);
  QCoreApplication::sendEvent(Pmsg, &idle);
  EXPECT_EQ(Pmsg->pos(), QPoint(50, 5));
}

TEST(WindowPlaceTest, CentringAndTheMainWindowWhileAStartedProgramIsWaitedFor) {
  App();
  lx::platform::TestRoots roots;
  EXPECT_FALSE(ScreenSize().isEmpty());
  QMainWindow form;
  form.resize(300, 200);
  form.show();
  Settle();
  CenterOnScreen(&form);
  EXPECT_LE((form.frameGeometry().center() - WorkArea().center()).manhattanLength(), 2);
  QDialog dialog(&form);
  dialog.resize(100, 80);
  CenterOver(&dialog, &form);
  EXPECT_LE((dialog.frameGeometry().center() - form.frameGeometry().center()).manhattanLength(), 2);

  lx::platform::WaitHooks hooks = MinimizedWhileWaiting(&form);
  bool minimisedDuringWait = false;
  lx::platform::WaitHooks watched{[&] {
                                    hooks.beforeWait();
                                    minimisedDuringWait = form.isMinimized();
                                  },
                                  hooks.afterWait};
  EXPECT_EQ(lx::platform::StartProgramFile(QStringLiteral("/bin/true"), {}, lx::platform::StartKind::Wait, watched), 0);
  EXPECT_TRUE(minimisedDuringWait);
  EXPECT_FALSE(form.isMinimized());
  EXPECT_TRUE(form.isVisible());

  // A window closed while it was down stays closed when the wait ends.
  lx::platform::WaitHooks closing{[&] {
                                    hooks.beforeWait();
                                    form.close();
                                  },
                                  hooks.afterWait};
  EXPECT_EQ(lx::platform::StartProgramFile(QStringLiteral("/bin/true"), {}, lx::platform::StartKind::Wait, closing), 0);
  EXPECT_FALSE(form.isVisible());
}

TEST(TrayIconTest, RecordsItsTipAndBalloonsWhereNothingShows) {
  App();
  lx::platform::TestRoots roots;
  TrayIcon tray(QIcon(), QStringLiteral("LXBASEV4・スタートメニュー"));
  tray.Show();
  tray.SetTip(QStringLiteral("LXBASEV4・スタートメニュー（新着メッセージ）"));
  tray.ShowBalloon({QStringLiteral("メッセージ"), QStringLiteral("新しいメッセージがあります。\nクリックして表示"),
                    BalloonIcon::Info, 5000});
  EXPECT_TRUE(tray.visible());
  EXPECT_EQ(tray.tip(), QStringLiteral("LXBASEV4・スタートメニュー（新着メッセージ）"));
  EXPECT_EQ(tray.balloons(), 1);
  EXPECT_EQ(tray.lastBalloon().title, QStringLiteral("メッセージ"));
  EXPECT_EQ(tray.lastBalloon().timeoutMs, 5000);
  int clicks = 0;
  QObject::connect(&tray, &TrayIcon::BalloonClicked, [&] { ++clicks; });
  tray.Hide();
  EXPECT_EQ(clicks, 0);
}

// Two panels of one window shown together, each opened centred over it, stand side by side: neither hides the
// other, and both stay on the screen.
TEST(HistoryPanelTest, PanelsShownTogetherStandSideBySide) {
  App();
  QMainWindow form;
  form.setGeometry(200, 150, 800, 500);
  form.show();
  QLabel* panels[2];
  for (QLabel*& p : panels) {
    p = new QLabel(QStringLiteral("抽出・集計条件の設定"), &form);
    p->setFixedSize(300, 200);
    OpenAsWindow(p, p->text());
  }
  panels[0]->show();
  Settle();
  panels[1]->show();
  Settle();
  EXPECT_FALSE(panels[0]->frameGeometry().intersects(panels[1]->frameGeometry()))
      << panels[0]->frameGeometry().x() << " " << panels[1]->frameGeometry().x();
  for (QLabel* p : panels) EXPECT_TRUE(WorkArea().contains(p->frameGeometry()));
}

// The notes keep the lines they are written in: a line of 34 characters shows in one row of the memo, not
// broken again by the memo's width.
TEST(HistoryPanelTest, TheNotesShowEachLineInOneRow) {
  App();
  QMainWindow form;
  form.resize(600, 400);
  form.show();
  QFrame* panel = UpdateHistoryPanel(&form, QStringLiteral("（４０）貸出延長カレンダーの設定変更と記憶の動作を修正しました。こ\n"
                                                            "れまでは、土曜日を開館ととする設定が正しく動作しなかった点を修正し\nました。"));
  panel->show();
  Settle();
  auto* memo = panel->findChild<QPlainTextEdit*>(QStringLiteral("Mrireki"));
  ASSERT_TRUE(memo);
  for (QTextBlock b = memo->document()->firstBlock(); b.isValid(); b = b.next())
    EXPECT_EQ(b.layout()->lineCount(), 1) << b.text().toStdString();
  EXPECT_TRUE(WorkArea().contains(panel->frameGeometry()));
}

}  // namespace
}  // namespace lx::ui

namespace lx::ui {
namespace {

bool WaitFor(const std::function<bool()>& done) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return done();
}

TEST(PanelSlide, GrowsAndShrinksInStepsThenHides) {
  // Each side moves by its own step and stops at the target.
  EXPECT_EQ(SlideStep({0, 0}, {10, 2}, 3, 1), QSize(3, 1));
  EXPECT_EQ(SlideStep({9, 2}, {10, 2}, 3, 1), QSize(10, 2));
  EXPECT_EQ(SlideStep({10, 5}, {0, 0}, 3, 1), QSize(7, 4));
  EXPECT_EQ(SlideStep({1, 5}, {0, 0}, 3, 0), QSize(0, 0));

  QWidget window;
  QWidget panel(&window);
  panel.hide();
  window.show();
  PanelSlide slide(&panel, 30, 10, 1);
  bool opened = false;
  slide.Open({0, 0}, {90, 20}, [&] { opened = true; });
  EXPECT_TRUE(panel.isVisible());
  EXPECT_TRUE(slide.running());
  EXPECT_LT(panel.width(), 90);
  EXPECT_TRUE(WaitFor([&] { return opened; }));
  EXPECT_EQ(panel.size(), QSize(90, 20));
  bool closed = false;
  slide.Close(panel.size(), {0, 0}, true, [&] { closed = true; });
  EXPECT_TRUE(panel.isVisible());
  EXPECT_TRUE(WaitFor([&] { return closed; }));
  EXPECT_FALSE(panel.isVisible());
  // Without a tick interval the end size comes at once.
  slide.setInterval(0);
  slide.Open({0, 0}, {40, 40});
  EXPECT_EQ(panel.size(), QSize(40, 40));
  EXPECT_FALSE(slide.running());
}

TEST(OnEnter, ReturnAndKeypadEnterAreTheFieldsEnterOtherKeysAreTyped) {
  App();
  QLineEdit field;
  int enters = 0;
  OnEnter(&field, [&] { ++enters; });
  for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_A)}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_A ? QStringLiteral("a") : QString());
    QCoreApplication::sendEvent(&field, &press);
  }
  EXPECT_EQ(enters, 2);
  EXPECT_EQ(field.text(), QStringLiteral("a"));
}


// The update history, shown from the help menu, opens in front of the form as a window of its own, centred
// over it: every field of the form stays uncovered and within reach, and its link closes it.
TEST(HistoryPanelTest, OpensAsItsOwnWindowInFrontOfTheFormCoveringNoField) {
  App();
  QMainWindow form;
  auto* central = new QWidget(&form);
  auto* layout = new QVBoxLayout(central);
  auto* field = new QLineEdit(central);
  layout->addWidget(field);
  layout->addStretch();
  form.setCentralWidget(central);
  form.resize(600, 400);
  QFrame* panel = UpdateHistoryPanel(&form, QStringLiteral("（１００）修正しました。"));
  auto* item = new QAction(QStringLiteral("このメニューの更新情報"), &form);
  QObject::connect(item, &QAction::triggered, panel, &QWidget::show);
  form.show();
  Settle();
  const QRect fieldArea = field->geometry();
  item->trigger();
  Settle();
  ASSERT_TRUE(panel->isVisible());
  EXPECT_TRUE(panel->isWindow());
  EXPECT_EQ(field->geometry(), fieldArea);
  EXPECT_LE((panel->geometry().center() - form.geometry().center()).manhattanLength(), 4);
  auto* link = panel->findChild<QWidget*>(QStringLiteral("LclosePrireki"));
  ASSERT_TRUE(link);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), link->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), link->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(link, &press);
  QCoreApplication::sendEvent(link, &release);
  EXPECT_FALSE(panel->isVisible());
}

// A panel opened as a window of its own goes with the window it belongs to: closing a dialog closes its
// explanation too, which would otherwise stay on the screen alone.
TEST(HistoryPanelTest, APanelsWindowClosesWithItsOwner) {
  App();
  QMainWindow form;
  form.resize(600, 400);
  form.show();
  auto* dialog = new QDialog(&form);
  dialog->resize(400, 300);
  auto* panel = new QLabel(QStringLiteral("説明"), dialog);
  OpenAsWindow(panel, QStringLiteral("説明"));
  dialog->show();
  panel->show();
  Settle();
  ASSERT_TRUE(panel->isVisible() && panel->isWindow());
  dialog->reject();
  Settle();
  EXPECT_FALSE(panel->isVisible());
}

}  // namespace
}  // namespace lx::ui

