/*
 * Assembles the bottom row, status bar and menus around a form the caller has begun, and in a
 * separate pass copies tool tips into status tips.
 */
#include "windows/frame/ToolFoot.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "ui/NamedControls.h"
#include "windows/frame/ProgramWindow.h"

namespace lx::frame {

ToolFoot AddToolFoot(QMainWindow* form, QWidget* central, QVBoxLayout* layout, Session& session,
                     const ProgramInfo& info) {
  ToolFoot foot;
  auto* bottom = new QHBoxLayout;
  foot.Lidhttp = ui::Named(new QLabel(QStringLiteral("◇"), central), "Lidhttp");
  foot.BBterm = ui::Named(new QPushButton(QStringLiteral("終　　了"), central), "BBterm");
  bottom->addWidget(foot.Lidhttp);
  bottom->addStretch();
  bottom->addWidget(foot.BBterm);
  // The row lands below whatever the layout already holds, so the caller adds its panels first.
  layout->addLayout(bottom);
  form->setCentralWidget(central);
  form->setStatusBar(new QStatusBar(form));

  // The frame keeps references to session and info, so both must outlive it.
  foot.frame = new ProgramFrame(form, session, info);
  foot.frame->AttachLabels(nullptr, nullptr, foot.Lidhttp);
  QMenu* menu = ui::Named(form->menuBar()->addMenu(QStringLiteral("メニュー")), "Mmenu");
  foot.N2 = ui::Named(menu->addAction(QStringLiteral("このメニューを終了する")), "N2");
  QMenu* help = ui::Named(form->menuBar()->addMenu(QStringLiteral("ヘルプ")), "Mhelp");
  foot.frame->AddHelpItems(help);
  // Menu item and button both go through QWidget::close, so the form's closeEvent runs either way
  // and can refuse.
  QObject::connect(foot.N2, &QAction::triggered, form, &QWidget::close);
  QObject::connect(foot.BBterm, &QPushButton::clicked, form, &QWidget::close);
  return foot;
}

void ToolTipsOnStatusLine(QWidget* form) {
  // The search is recursive but sees just the widgets present now; controls or tips added later
  // need another call.
  for (QWidget* w : form->findChildren<QWidget*>())
    if (!w->toolTip().isEmpty() && w->statusTip().isEmpty()) w->setStatusTip(w->toolTip());
}

}  // namespace lx::frame
