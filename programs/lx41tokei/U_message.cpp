/*
 * Shows an alarm's message text in a window that does not block the clock. ShowAlarm stores the
 * number and FormActivate loads that alarm's file.
 */
#include "U_message.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "C_tokei.h"
#include "ui/FormEvents.h"
#include "ui/NamedControls.h"

namespace lx::tokei {

THalarmDialog::THalarmDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("アラームメッセージ"));
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  resize(315, 164);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  Mdata = new QPlainTextEdit(this);
  Mdata->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
  layout->addWidget(Mdata);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &THalarmDialog::FormActivate);
  LX_NAME_CONTROLS(Mdata);
}

void THalarmDialog::ShowAlarm(int n) {
  shownAlarm = n;
  FormActivate();
  show();
  raise();
}

// This also runs on each activation of the window, so the file is read again and text typed into
// the editor is replaced.
void THalarmDialog::FormActivate() {
  QStringList lines;
  LoadAlarmMessage(shownAlarm, lines);
  Mdata->setPlainText(lines.join(QLatin1Char('\n')));
}

}  // namespace lx::tokei
