/*
 * Builds the dialog in its constructor, fills it from the stored record of alarm n and writes the
 * controls back when 登録 is clicked. The alarm table in program_ is shared: opening the dialog
 * reloads the whole table, the enable box changes its flag at once, and the other values enter the
 * table only on registering. The clock's numeral 8 + n shows the result through MarkNumeral, so
 * both the constructor and BtourokuClick update it.
 */
#include "U_alarm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "U_tokei.h"
#include "platform/Clock.h"
#include "ui/EnterKey.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::tokei {
namespace {

// The lower limit is only noted as a property and the box does not enforce it: the year field,
// with a low of 1950, still accepts 0.
QSpinBox* Field(int low, int high, QWidget* parent) {
  auto* s = new QSpinBox(parent);
  // 0 stands for "any" in the date fields, so the range opens down to 0.
  s->setRange(0, high);
  s->setProperty("low", low);
  return s;
}

}  // namespace

// The clock is also the Qt parent, so the dialog is destroyed with it at the latest. The controls
// belong to the dialog in the same way and need no delete.
TAlarmDialog::TAlarmDialog(CTokei& program, int n, TMainForm* clock)
    : QDialog(clock), program_(program), n_(n), clock_(clock) {
  setWindowTitle(AlarmName(n));
  resize(522, 327);
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  Eyear = Field(1950, 2050, this);
  Emon = Field(1, 12, this);
  Eday = Field(1, 31, this);
  Ehour = Field(0, 23, this);
  Emin = Field(0, 59, this);
  Esec = Field(0, 59, this);
  // These values remain only when the alarm table cannot be loaded; otherwise the stored ones
  // replace them below.
  Eyear->setValue(1950);
  Emon->setValue(1);
  Eday->setValue(1);
  const QList<QPair<QSpinBox*, const char*>> fields = {{Eyear, "年"}, {Emon, "月"}, {Eday, "日"},
                                                      {Ehour, "時"}, {Emin, "分"}, {Esec, "秒"}};
  for (int i = 0; i < 6; ++i) {
    // Two rows of three, each box followed by its unit: field 4, the minute, lands in row 1 with
    // its box in column 2 and its label in column 3.
    grid->addWidget(fields[i].first, i / 3, (i % 3) * 2);
    grid->addWidget(new QLabel(QString::fromUtf8(fields[i].second), this), i / 3, (i % 3) * 2 + 1);
  }
  CBdate = new QCheckBox(QStringLiteral("日付を指定しない"), this);
  CBtime = new QCheckBox(QStringLiteral("時刻を指定しない"), this);
  auto* Btoday = ui::Named(new QPushButton(QStringLiteral("今日"), this), "Btoday");
  auto* Bnow = ui::Named(new QPushButton(QStringLiteral("今時"), this), "Bnow");
  grid->addWidget(CBdate, 0, 6);
  grid->addWidget(Btoday, 0, 7);
  grid->addWidget(CBtime, 1, 6);
  grid->addWidget(Bnow, 1, 7);
  layout->addLayout(grid);
  Mdata = new QPlainTextEdit(this);
  layout->addWidget(Mdata, 1);
  CBalarm = new QCheckBox(QStringLiteral("アラームを有効にする"), this);
  CBmessage = new QCheckBox(QStringLiteral("メッセージを表示する"), this);
  CBsound = new QCheckBox(QStringLiteral("アラーム音を鳴らす"), this);
  auto* switches = new QHBoxLayout;
  for (QCheckBox* c : {CBalarm, CBmessage, CBsound}) switches->addWidget(c);
  layout->addLayout(switches);
  auto* buttons = new QHBoxLayout;
  auto* Btouroku = ui::Named(new QPushButton(QStringLiteral("登録"), this), "Btouroku");
  auto* BBclose = ui::Named(new QPushButton(QStringLiteral("閉じる"), this), "BBclose");
  buttons->addStretch();
  buttons->addWidget(Btouroku);
  buttons->addWidget(BBclose);
  layout->addLayout(buttons);
  // Enter moves on through the fields as they are filled in; the day goes to the message text when there is
  // no time to give.
  const QList<QPair<QWidget*, QWidget*>> order = {{Eyear, Emon}, {Emon, Eday}, {Ehour, Emin}, {Emin, Esec}, {Esec, Mdata}};
  for (const auto& [from, to] : order) {
    // A structured binding cannot be captured by a lambda before C++20, so the target is copied to
    // a plain pointer, which the handler keeps after the loop ends.
    QWidget* next = to;
    ui::OnEnter(from, [next] { next->setFocus(Qt::TabFocusReason); });
  }
  // The hour box is looked at when Enter is pressed, so the jump follows the present state of
  // CBtime.
  ui::OnEnter(Eday, [this] { (Ehour->isEnabled() ? static_cast<QWidget*>(Ehour) : Mdata)->setFocus(Qt::TabFocusReason); });
  connect(Btoday, &QPushButton::clicked, this, &TAlarmDialog::BtodayClick);
  connect(Bnow, &QPushButton::clicked, this, &TAlarmDialog::BnowClick);
  // clicked answers the user only; the setChecked calls further down do not emit it, so filling in
  // the dialog runs none of these handlers.
  connect(CBdate, &QCheckBox::clicked, this, &TAlarmDialog::CBdateClick);
  connect(CBtime, &QCheckBox::clicked, this, &TAlarmDialog::CBtimeClick);
  connect(CBalarm, &QCheckBox::clicked, this, &TAlarmDialog::CBalarmClick);
  connect(Btouroku, &QPushButton::clicked, this, &TAlarmDialog::BtourokuClick);
  connect(BBclose, &QPushButton::clicked, this, &QDialog::reject);

  // Creation: the alarm table and this alarm's message.
  const int loaded = LoadAlarmTable(program_.alarms);
  QStringList message;
  // The message is read only when the table was; rc is 0 when both succeeded.
  const int rc = loaded == 0 ? LoadAlarmMessage(n_, message) : -1;
  const ClockAlarm& a = program_.alarms.alarms[static_cast<size_t>(n_)];
  if (loaded == 0) {
    const int values[] = {a.year, a.month, a.day, a.hour, a.minute, a.second};
    QSpinBox* boxes[] = {Eyear, Emon, Eday, Ehour, Emin, Esec};
    // setValue holds a value within the box's range, so a stored year of 2060 shows as 2050, while
    // 0 stays 0 and keeps its meaning of "any".
    for (int i = 0; i < 6; ++i) boxes[i]->setValue(values[i]);
    CBmessage->setChecked(a.message != 0);
    CBsound->setChecked(a.sound != 0);
    Mdata->setPlainText(message.join(QLatin1Char('\n')));
  }
  if (rc == 0) {
    // The enabled state is shown only when the message file was read as well; without it the box
    // stays unchecked.
    CBalarm->setChecked(a.enabled != 0);
    // Has to come after the boxes are filled, since FieldTexts reads them and not the table.
    if (a.enabled == 1) clock_->MarkNumeral(8 + n_, QColor(Qt::red), AlarmSetText(n_, FieldTexts()));
  }
  LX_NAME_CONTROLS(Eyear, Emon, Eday, Ehour, Emin, Esec, CBdate, CBtime, Mdata, CBalarm, CBmessage, CBsound);
}

// Gives the six texts in the order AlarmSetText expects. They come from the boxes, so they show
// what is on screen, registered or not.
QStringList TAlarmDialog::FieldTexts() const {
  QStringList texts;
  for (const QSpinBox* b : {Eyear, Emon, Eday, Ehour, Emin, Esec}) texts << QString::number(b->value());
  return texts;
}

// Takes the day the program holds, whereas BnowClick asks the platform clock at the moment of the
// click.
void TAlarmDialog::BtodayClick() {
  const QDate d = program_.today;
  Eyear->setValue(d.year());
  Emon->setValue(d.month());
  Eday->setValue(d.day());
}

void TAlarmDialog::BnowClick() {
  const QTime t = platform::Now().time();
  Ehour->setValue(t.hour());
  Emin->setValue(t.minute());
  Esec->setValue(t.second());
}

// Zeros are the stored form of "no date", and AlarmDateMatches takes 0/0/0 as every day.
// Unchecking opens the boxes again but leaves them at 0; the former date does not come back.
void TAlarmDialog::CBdateClick() {
  for (QSpinBox* b : {Eyear, Emon, Eday}) {
    b->setEnabled(!CBdate->isChecked());
    if (CBdate->isChecked()) b->setValue(0);
  }
}

// The time 0:0:0 makes CheckAlarmDates give the all-day mark. Disabling the hour box also sends
// Enter in the day field straight to the message text.
void TAlarmDialog::CBtimeClick() {
  for (QSpinBox* b : {Ehour, Emin, Esec}) {
    b->setEnabled(!CBtime->isChecked());
    if (CBtime->isChecked()) b->setValue(0);
  }
}

// Changes the shared table at once but not the file. SaveAlarm writes all three flags, so
// registering any alarm stores this one too, unless the table has been reloaded from the file
// before that.
void TAlarmDialog::CBalarmClick() { program_.alarms.alarms[static_cast<size_t>(n_)].enabled = CBalarm->isChecked() ? 1 : 0; }

// Copies the boxes into the table before saving, since SaveAlarm takes alarm n from there and only
// the message text as an argument. An empty text is passed as an empty list, because split would
// turn it into a list with one empty line.
void TAlarmDialog::BtourokuClick() {
  ClockAlarm& a = program_.alarms.alarms[static_cast<size_t>(n_)];
  a.year = Eyear->value();
  a.month = Emon->value();
  a.day = Eday->value();
  a.hour = Ehour->value();
  a.minute = Emin->value();
  a.second = Esec->value();
  a.message = CBmessage->isChecked() ? 1 : 0;
  a.sound = CBsound->isChecked() ? 1 : 0;
  a.enabled = CBalarm->isChecked() ? 1 : 0;
  const QString text = Mdata->toPlainText();
  // "保存しました。" only when both the message and the alarm file were written.
  const int rc = SaveAlarm(program_.alarms, n_, text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')));
  ui::ShowMessage(this, rc == 0 ? QStringLiteral("保存しました。") : QStringLiteral("保存できませんでした！"));
  if (CBalarm->isChecked())
    clock_->MarkNumeral(8 + n_, QColor(Qt::red), AlarmSetText(n_, FieldTexts()));
  else
    clock_->MarkNumeral(8 + n_, QColor(), AlarmName(n_));
}

}  // namespace lx::tokei
