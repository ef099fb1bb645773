/*
 * Runs one print job without any input: the first activation loads the list and record, sets up
 * the page, prints and ends the program. Each early exit leaves the result at -1.
 */
#include "U_barcard.h"

#include <QApplication>
#include <QListWidget>
#include <QTimer>

#include "C_barcard.h"
#include "ui/FormEvents.h"
#include "ui/JobWindow.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::barcard {

TMainForm::TMainForm(const frame::ProgramInfo& info, QWidget* parent) : QMainWindow(parent) {
  const ui::JobWindowParts parts = ui::BuildJobWindow(this, info.caption, frame::VersionText(info) + QStringLiteral("\n利用者カード印刷"));
  LBdata = parts.list;
  Lversion = parts.version;
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  LX_NAME_CONTROLS(LBdata, Lversion);
}

void TMainForm::FormActivate() {
  if (activated_) return End();  // a later activation (a preview closed) ends the program
  activated_ = true;
  QStringList lines;
  if (LoadCardNumbers(lines) < 1) return End();
  LBdata->addItems(lines);
  barcodes::BarcardRecord record;
  int rows = 0;
  // The return value can be ignored: a failed read leaves rows at 0, and SetupCardPage then
  // refuses the page with its message.
  LoadBarcardRecord(record, rows);
  barcodes::CardPage page;
  if (SetupCardPage(record, rows, page, this) != 0) return End();
  const CardDesign design = ApplyCardDesign(record, page);
  if (lines.size() < 2) return End();
  QString message;
  // The first line is the header, whose second character 1 asks for a preview.
  result_ = PrintCardPages(design, lines.mid(1), lines[0].size() > 1 && lines[0][1] == QLatin1Char('1'), this, &message);
  if (!message.isEmpty()) ui::ShowMessage(this, message);
  End();
}

// Quits through the event loop, after the running handler has returned.
void TMainForm::End() { QTimer::singleShot(0, qApp, &QCoreApplication::quit); }

}  // namespace lx::barcard
