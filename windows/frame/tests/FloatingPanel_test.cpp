// A panel shown later floats over its window: the window keeps its size, the panel lies inside it, its text whole.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "ui/tests/TestApp.h"
#include "windows/frame/FloatingPanel.h"

namespace lx::frame {
namespace {

TEST(FloatingPanel, ShowsInsideTheWindowWithoutGrowingItAndFollowsAResize) {
  QMainWindow form;
  auto* central = new QWidget(&form);
  auto* layout = new QVBoxLayout(central);
  auto* tall = new QPlainTextEdit(central);  // the window's own controls fill it
  tall->setMinimumHeight(560);
  layout->addWidget(tall);
  auto* panel = new QWidget(central);
  auto* pv = new QVBoxLayout(panel);
  auto* notes = new QLabel(QString(12, QChar(u'更')) + QStringLiteral("　") + QString(60, QChar(u'新')), panel);
  notes->setWordWrap(true);
  pv->addWidget(notes);
  panel->hide();
  layout->addWidget(panel);
  FloatInParent(panel);
  form.setCentralWidget(central);
  QAction* open = form.menuBar()->addMenu(QStringLiteral("ヘルプ"))->addAction(QStringLiteral("このメニューの更新情報"));
  QObject::connect(open, &QAction::triggered, panel, &QWidget::show);
  form.resize(620, form.minimumSizeHint().height());  // no room left below the controls
  form.show();
  ui::testing::Settle();
  const QSize before = form.size();

  open->trigger();
  ui::testing::Settle();
  EXPECT_EQ(form.size(), before);
  EXPECT_TRUE(central->rect().contains(panel->geometry())) << panel->geometry().x() << "," << panel->geometry().y();
  EXPECT_GE(notes->height(), notes->heightForWidth(notes->width()));  // the wrapped notes are whole
  EXPECT_EQ(central->childAt(panel->geometry().center()), notes);      // over the controls, not under them

  form.resize(900, 700);
  ui::testing::Settle();
  EXPECT_TRUE(central->rect().contains(panel->geometry()));
  EXPECT_EQ(panel->geometry().bottom(), central->height() - 9);  // still at the foot after the resize
}

}  // namespace
}  // namespace lx::frame
