#include "U_start.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QVBoxLayout>

#include "frame/ProgramWindow.h"
#include "frame/ReadonlyCheck.h"
#include "ui/FormEvents.h"

namespace lx::start {

TMainForm::TMainForm(CStart& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kStartCaption);
  resize(1000, 700);
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  auto* top = new QHBoxLayout;
  Lreadonly = new QLabel(frame::kReadonlyLabelText, central);
  Lreadonly->setToolTip(frame::kReadonlyLabelHint);
  Lreadonly->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
  Lreadonly->hide();
  top->addWidget(Lreadonly);
  top->addStretch();
  Lhaita = new QLabel(central);
  Lhaitawait = new QLabel(central);
  Lidhttp = new QLabel(central);
  top->addWidget(Lhaita);
  top->addWidget(Lhaitawait);
  top->addWidget(Lidhttp);
  layout->addLayout(top);
  layout->addStretch();
  setCentralWidget(central);
  statusBar();

  frame_ = new frame::ProgramFrame(this, program_.session, StartProgramInfo());
  frame_->AttachLabels(Lhaita, Lhaitawait, Lidhttp);
  frame_->AddHelpItems(menuBar()->addMenu(QStringLiteral("ヘルプ")));

  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  connect(events, &ui::FormEvents::Close, this, &TMainForm::FormClose);
  FormCreate();
}

void TMainForm::FormCreate() {
  PrepareStartFolders(program_);
  if (program_.session.readOnly) Lreadonly->show();
  frame_->FormCreate();
}

void TMainForm::FormActivate() { frame_->FormActivate(); }

void TMainForm::FormClose() { frame_->FormClose(); }

}  // namespace lx::start
