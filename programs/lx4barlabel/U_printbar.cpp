/*
 * Runs one print job and then ends the program. The constructor loads the lines and the record,
 * and the first activation prints them if both were usable. Both steps finish through End().
 */
#include "U_printbar.h"

#include <QApplication>
#include <QListWidget>
#include <QTimer>

#include "C_barcode.h"
#include "ui/FormEvents.h"
#include "ui/JobWindow.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::barlabel {

TMainForm::TMainForm(const frame::ProgramInfo& info, QWidget* parent) : QMainWindow(parent), info_(info) {
  const ui::JobWindowParts parts = ui::BuildJobWindow(this, info.caption, frame::VersionText(info));
  LBdata = parts.list;
  Lversion = parts.version;
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  FormCreate();
  LX_NAME_CONTROLS(LBdata, Lversion);
}

void TMainForm::FormCreate() {
  if (LoadLabelNumbers(lines_) < 1) return End();  // no list, or the header alone: nothing to print
  LBdata->addItems(lines_);
  const int read = LoadBarlabelRecord(record_);
  if (read == -1) return End();
  if (read == -2) {
    ui::ShowMessage(this, kShortRecordText);
    return End();
  }
  ready_ = true;
}

void TMainForm::FormActivate() {
  if (activated_) return;
  // Set before printing, because a preview or message box can hand activation back to this window,
  // which would start the job again.
  activated_ = true;
  if (!ready_) return;
  QString message;
  result_ = PrintLabelPages(barcodes::MakeLabelJob(lines_, record_), this, &message);
  if (!message.isEmpty()) ui::ShowMessage(this, message);
  End();
}

void TMainForm::End() {
  ready_ = false;
  // Queued, not called at once: a quit before the event loop runs has no effect, and FormCreate()
  // can end the job inside the constructor.
  QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

}  // namespace lx::barlabel
