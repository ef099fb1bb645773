/*
 * Lists the days of a school year that have a diary file, shows a clicked day for correction and
 * puts out a range of days. One list click does two jobs: it always shows the day, and if a range
 * button was pressed just before, pending_ makes it set that end of the range too. The range is
 * kept as list positions plus one, so it is valid only for the current contents of keys_ and is
 * reset whenever the list is refilled. Saving goes by the date key in Lcdate instead, independent
 * of the list.
 */
#include "U_nissi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Paths.h"
#include "ui/FileDialog.h"
#include "ui/FormEvents.h"
#include "ui/ImeMode.h"
#include "ui/MessageBox.h"
#include "ui/SpreadsheetPrint.h"
#include "ui/NamedControls.h"

namespace lx::dialy {

TNissiDialog::TNissiDialog(CDialy& program, QWidget* parent) : QDialog(parent), program_(program) {
  setWindowTitle(QStringLiteral("ダイアリー･図書館日誌"));
  resize(742, 506);
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  CBnendo = new QComboBox(this);
  CBnendo->setToolTip(QStringLiteral("過去の日誌を参照できます。"));
  left->addWidget(CBnendo);
  left->addWidget(new QLabel(QStringLiteral("日誌一覧："), this));
  LBlist = new QListWidget(this);
  LBlist->setToolTip(QStringLiteral("リストのデータをクリックすると、その日の日誌を表示します。"));
  left->addWidget(LBlist, 1);
  layout->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  auto* l3 = new QLabel(QStringLiteral("ダイアリーを出力する場合は、範囲を指定して下さい。"), this);
  auto* l4 = new QLabel(QStringLiteral("下の開始番号を指定・終了番号を指定のボタンをクリックした直後に、日誌一覧をクリックしてデータを指定して下さい。"), this);
  l4->setStyleSheet(QStringLiteral("color: red;"));
  l4->setWordWrap(true);
  right->addWidget(l3);
  right->addWidget(l4);
  auto* range = new QGridLayout;
  Bstart = new QPushButton(QStringLiteral("開始番号を指定"), this);
  Bend = new QPushButton(QStringLiteral("終了番号を指定"), this);
  for (QPushButton* b : {Bstart, Bend})
    b->setToolTip(QStringLiteral("このボタンをクリックした直後に、左の日誌一覧のデータをクリックして下さい。"));
  Lstart = new QLabel(this);
  Lend = new QLabel(this);
  Lstart->setAlignment(Qt::AlignCenter);
  Lend->setAlignment(Qt::AlignCenter);
  range->addWidget(Bstart, 0, 0);
  range->addWidget(Lstart, 0, 1);
  range->addWidget(Bend, 1, 0);
  range->addWidget(Lend, 1, 1);
  right->addLayout(range);
  auto* out = new QHBoxLayout;
  Bfilesel = new QPushButton(QStringLiteral("選択をファイル出力"), this);
  Bfilesel->setToolTip(QStringLiteral("選択した日のダイアリーをファイル出力します。"));
  Bprintsel = new QPushButton(QStringLiteral("選択を印刷"), this);
  Bprintsel->setToolTip(QStringLiteral("選択した日のダイアリーを印刷する。"));
  // Output stays off until both ends of a range are set; LBlistClick turns it on.
  Bfilesel->setEnabled(false);
  Bprintsel->setEnabled(false);
  CBpre = new QCheckBox(QStringLiteral("プレビューを表示"), this);
  out->addWidget(Bfilesel);
  out->addWidget(Bprintsel);
  out->addWidget(CBpre);
  right->addLayout(out);
  right->addWidget(new QLabel(QStringLiteral("左の日誌一覧をクリックすると、その日の日誌を確認・変更できます。"), this));
  auto* day = new QHBoxLayout;
  // The shown day's date: empty until a day is chosen (its form's sample date named no day), and "の日誌"
  // beside it only then.
  Ldate = new QLabel(this);
  day->addWidget(Ldate);
  Label2 = new QLabel(QStringLiteral("の日誌"), this);
  Label2->hide();
  day->addWidget(Label2);
  day->addStretch();
  right->addLayout(day);
  Mnissi = new QPlainTextEdit(this);
  Mnissi->setStyleSheet(QStringLiteral("color: navy;"));
  ui::SetImeMode(Mnissi, ui::ImeMode::Hiragana);
  Mnissi->setToolTip(QStringLiteral("選択した日誌を変更する場合は、このメモを直接編集して下さい。"));
  right->addWidget(Mnissi, 1);
  auto* bottom = new QHBoxLayout;
  Btouroku = new QPushButton(QStringLiteral("登録・更新"), this);
  Btouroku->setToolTip(QStringLiteral("変更した日誌を更新保存します。"));
  auto* BBclose = ui::Named(new QPushButton(QStringLiteral("閉じる"), this), "BBclose");
  bottom->addWidget(Btouroku);
  bottom->addStretch();
  bottom->addWidget(BBclose);
  right->addLayout(bottom);
  layout->addLayout(right, 2);

  // itemClicked also fires for the row that is already current, so the same day can be clicked as
  // start and then as end for a one-day range. A signal for row changes would miss the second
  // click.
  connect(LBlist, &QListWidget::itemClicked, this, [this] { LBlistClick(); });
  connect(Bstart, &QPushButton::clicked, this, &TNissiDialog::BstartClick);
  connect(Bend, &QPushButton::clicked, this, &TNissiDialog::BendClick);
  connect(Btouroku, &QPushButton::clicked, this, &TNissiDialog::BtourokuClick);
  connect(Bprintsel, &QPushButton::clicked, this, &TNissiDialog::BprintselClick);
  connect(Bfilesel, &QPushButton::clicked, this, &TNissiDialog::BfileselClick);
  connect(BBclose, &QPushButton::clicked, this, &QDialog::reject);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TNissiDialog::FormActivate);

  const int year = program_.dates.SchoolYear;
  // With a school year of 2016 this adds six entries, 2011 to 2016, and index 5, the newest, is
  // selected. The first four characters must stay the year, since ChosenYear reads it back from
  // the text.
  for (int y = 2011; y <= year; ++y) CBnendo->addItem(QString::number(y) + QStringLiteral(" 年度"));
  CBnendo->setCurrentIndex(CBnendo->count() - 1);
  // activated reports only a choice made by the user, not setCurrentIndex, so code that needs the
  // list refilled calls CBnendoChange itself, as ShowList does.
  connect(CBnendo, qOverload<int>(&QComboBox::activated), this, [this](int) { CBnendoChange(); });
  keys_ = ListDiaryDays(year);
  LBlist->addItems(keys_);
  // The flag belongs to the whole program: a true result switches it on for other windows as well,
  // while a false one leaves it as it was.
  if (place_.Load(this, QStringLiteral("lxz_dialy_4"))) program_.remembering = true;
  LX_NAME_CONTROLS(CBnendo, LBlist, Bstart, Bend, Lstart, Lend, Bfilesel, Bprintsel, CBpre, Ldate, Label2, Mnissi, Btouroku);
}

// Reads the year from the box text: "2016 年度" gives "2016" and so 2016. An empty or unreadable
// text converts to 0, and the current school year is used instead.
int TNissiDialog::ChosenYear() const {
  const int y = CBnendo->currentText().left(4).toInt();
  return y > 0 ? y : program_.dates.SchoolYear;
}

void TNissiDialog::ShowList() {
  // The list is the chosen year's days as the folder holds them now, days saved since included; no day is
  // chosen and its memo is empty until a day is clicked.
  CBnendoChange();
  // An empty Lcdate is what makes BtourokuClick do nothing until a day is clicked, so it must be
  // cleared together with the memo.
  Lcdate.clear();
  Ldate->clear();
  Label2->hide();
  Mnissi->clear();
  show();
  raise();
  activateWindow();
}

// Refills keys_ and the list box together, because a row number is used as an index into keys_ at
// output. Old positions would point at other days in the new list, so the range goes too. The
// shown day and its memo are left alone.
void TNissiDialog::CBnendoChange() {
  keys_ = ListDiaryDays(ChosenYear());
  LBlist->clear();
  LBlist->addItems(keys_);
  LstartTag = LendTag = 0;
  Lstart->clear();
  Lend->clear();
  Bfilesel->setEnabled(false);
  Bprintsel->setEnabled(false);
}

void TNissiDialog::FormActivate() {
  if (program_.remembering) place_.Apply();
}

void TNissiDialog::LBlistClick() {
  const int row = LBlist->currentRow();
  if (row < 0) return;
  const QString key = LBlist->item(row)->text();
  if (pending_ == 1) {
    Lstart->setText(key);
    // Stored plus one because 0 means not chosen: the first row, 0, becomes 1.
    LstartTag = row + 1;
  } else if (pending_ == 2) {
    Lend->setText(key);
    LendTag = row + 1;
  }
  // A range button covers one click only; later clicks just show their day until a button is
  // pressed again.
  pending_ = 0;
  if (LstartTag > 0 && LendTag > 0) {
    Bprintsel->setEnabled(true);
    Bfilesel->setEnabled(true);
  }
  Lcdate = key;
  // The key is yyyymmdd: "20160804" is shown as 2016/08/04.
  Ldate->setText(key.left(4) + QLatin1Char('/') + key.mid(4, 2) + QLatin1Char('/') + key.mid(6, 2));
  Label2->show();
  // Emptied before the read, so a day that can't be read doesn't appear with the previous day's
  // text.
  Mnissi->clear();
  // A day file holds both memos; the schedule is split off here and not shown, as this dialog
  // edits the diary part alone.
  QStringList lines, schedule, diaryLines;
  if (ReadDiaryDay(key, lines) == 0) {
    DiaryDayMemos(lines, schedule, diaryLines);
    Mnissi->setPlainText(diaryLines.join(QLatin1Char('\n')));
    Mnissi->moveCursor(QTextCursor::Start);
  }
}

void TNissiDialog::BtourokuClick() {
  if (Lcdate.isEmpty()) return;
  const QString text = Mnissi->toPlainText();
  // Splitting an empty text would give a list with one empty line, so an empty memo is passed as
  // an empty list.
  const int rc = SaveDiaryFromList(program_.session, Lcdate, text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')));
  if (rc != 0) {
    ui::ShowMessage(this, rc == -999 ? kLockRefusedText : kWriteFailedText);
    return;
  }
  ui::ShowMessage(this, QStringLiteral("更新しました。"));
}

// Called after output, so the next one needs both ends picked afresh: with both tags at 0, setting
// one end doesn't enable the buttons.
void TNissiDialog::ClearRange() {
  LstartTag = LendTag = 0;
  Bprintsel->setEnabled(false);
  Bfilesel->setEnabled(false);
}

void TNissiDialog::BprintselClick() {
  // The tags go back to zero-based positions in keys_: clicks on the first and second rows gave 1
  // and 2, passed as 0 and 1.
  const QStringList lines = DiaryOutputLines(1, CBpre->isChecked(), program_.schoolName, CBnendo->currentText(),
                                             ChosenYear(), keys_, LstartTag - 1, LendTag - 1);
  // The workbook is opened only once its data file has been written; otherwise it would be opened
  // without this range's data. The range is cleared either way.
  if (WriteDiaryOutput(1, kPrintDataPath, lines) != 0)
    ui::ShowMessage(this, QStringLiteral("仮ファイルを保存できませんでした！"));
  else
    ui::OpenPrintWorkbook(this, kPrintWorkbook, program_.session.spreadsheet);
  ClearRange();
}

// Cancelling the file dialog or failing to write returns before ClearRange, so the user can try
// again with the same range. The suggested name is built from the range labels, for example
// 図書館日誌(20160804-20161201).
void TNissiDialog::BfileselClick() {
  ui::FileDialogOptions o;
  o.defaultExt = QStringLiteral("txt");
  o.filter = QStringLiteral("テキストファイル|*.txt|CSVファイル|*.csv");
  o.fileName = QStringLiteral("図書館日誌(") + Lstart->text() + QLatin1Char('-') + Lend->text() + QLatin1Char(')');
  const ui::FileChoice choice = ui::SaveFileDialog(this, o);
  if (!choice.ok) return;
  const QStringList lines = DiaryOutputLines(0, false, program_.schoolName, CBnendo->currentText(), ChosenYear(),
                                             keys_, LstartTag - 1, LendTag - 1);
  if (WriteDiaryOutput(0, choice.path, lines) != 0) {
    ui::ShowMessage(this, kWriteFailedText);
    return;
  }
  ui::ShowMessage(this, choice.path + QStringLiteral(" に保存しました。"));
  ClearRange();
}

// QDialog's accept and reject both end here, so the close button and Escape save the place too. It
// is saved before the base call, which hides the window.
void TNissiDialog::done(int r) {
  if (program_.remembering) place_.Save(true);
  QDialog::done(r);
}

}  // namespace lx::dialy
