// The main window's tagged-file panel, its sample header panel and the file run; the result log save.
#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QListWidget>
#include <QVBoxLayout>

#include <memory>

#include "CorrectionRuns.h"
#include "FormParts.h"
#include "U_ikkatu.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/ShellOpen.h"
#include "platform/Files.h"
#include "ui/FileDialog.h"
#include "ui/MessageBox.h"

namespace lx::ikkatu {

// Builds two panels: one to choose a correction file, tick its lines and start the run, and one to
// tick items for a sample header. The handlers are connected after the item list is filled, so
// filling it does not set them off.
void TMainForm::BuildFilePanel(QWidget* parent) {
  Ptextfile = NamedPanel("Ptextfile", parent);
  auto* g = new QGridLayout(Ptextfile);
  int row = 0;
  for (const QString& t : {QStringLiteral("使用するテキストデータは、先頭行に「タグ付きの項目名」データが必要です。"),
                           QStringLiteral("v；登録番号，項目タグ；項目データ，項目タグ；項目データ，・・・・"),
                           QStringLiteral("修正に使用するデータは、項目タグ記号は不要ですが、データの順は、項目データと同じでなければなりません。"),
                           QStringLiteral("例）　v；登録番号，C；定価，Y；費目，u；受入年月日\n　　　123，1000，公費，2015/8/8")}) {
    auto* l = new QLabel(t, Ptextfile);
    l->setWordWrap(true);
    g->addWidget(l, row++, 0, 1, 3);
  }
  Ltestinport = NamedLink(QStringLiteral("入力用ファイル作成"), "Ltestinport", Ptextfile);
  Binportfile = NamedButton(QStringLiteral("ファイルを指定"), "Binportfile", Ptextfile);
  EinportFname = NamedEdit("EinportFname", Ptextfile);
  EinportFname->setReadOnly(true);
  CLBinportdata = Named(new QListWidget(Ptextfile), "CLBinportdata");
  BinportOK = NamedButton(QStringLiteral("一括修正を開始"), "BinportOK", Ptextfile);
  // Stays disabled until BinportfileClick has accepted a header.
  BinportOK->setEnabled(false);
  LclosePinport = NamedLink(QStringLiteral("閉じる"), "LclosePinport", Ptextfile);
  g->addWidget(Ltestinport, row, 0);
  g->addWidget(Binportfile, row, 1);
  g->addWidget(EinportFname, row++, 2);
  g->addWidget(CLBinportdata, row++, 0, 1, 3);
  g->addWidget(BinportOK, row, 1);
  g->addWidget(LclosePinport, row, 2);
  Ptextfile->resize(640, 460);
  Ptextfile->move(8, 98);

  Pmihon = NamedPanel("Pmihon", parent);
  auto* v = new QVBoxLayout(Pmihon);
  CLBsyosi = Named(new QListWidget(Pmihon), "CLBsyosi");
  // Row and slot number are the same here, because the texts come in slot order. The export passes
  // the ticks on by row, so the list must not be sorted or filtered.
  for (const QString& t : SampleItemTexts()) {
    auto* item = new QListWidgetItem(t, CLBsyosi);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  BexportChecked = NamedButton(QStringLiteral("チェックした項目を出力"), "BexportChecked", Pmihon);
  LclosePmihon = NamedLink(QStringLiteral("閉じる"), "LclosePmihon", Pmihon);
  v->addWidget(CLBsyosi);
  v->addWidget(BexportChecked);
  v->addWidget(LclosePmihon);
  Pmihon->resize(420, 420);

  connect(Ltestinport, &ui::ClickLabel::clicked, this, &TMainForm::LtestinportClick);
  connect(Binportfile, &QPushButton::clicked, this, &TMainForm::BinportfileClick);
  connect(BinportOK, &QPushButton::clicked, this, &TMainForm::BinportOKClick);
  // Closing just hides the panel; the loaded file and its ticks stay as they are.
  connect(LclosePinport, &ui::ClickLabel::clicked, Ptextfile, &QWidget::hide);
  connect(BexportChecked, &QPushButton::clicked, this, &TMainForm::BexportCheckedClick);
  connect(LclosePmihon, &ui::ClickLabel::clicked, Pmihon, &QWidget::hide);
  // A click on an item's text ticks or unticks it; a click on its box has toggled the box already (the list
  // tells the change between the press and the click). Item 0 (the registration number) is always written: unticking it
  // says so and leaves it ticked.
  auto boxToggled = std::make_shared<QListWidgetItem*>(nullptr);
  // The pointer is shared because the three handlers outlive this function. A click on the box
  // gives press, change, click: the click finds its own item recorded and leaves it alone. A click
  // on the text gives press, click: nothing is recorded, so the click toggles the item.
  connect(CLBsyosi, &QListWidget::itemChanged, this, [this, boxToggled](QListWidgetItem* item) {
    *boxToggled = item;
    if (CLBsyosi->row(item) == 0 && item->checkState() != Qt::Checked) {
      // Ticking the item again would fire itemChanged a second time; the block keeps the handler
      // from calling itself.
      const QSignalBlocker block(CLBsyosi);
      item->setCheckState(Qt::Checked);
      ui::ShowMessage(this, QStringLiteral("登録番号は必ず出力されます。"));
    }
  });
  // Cleared at each press, because the toggle made by a text click is recorded too and would
  // otherwise swallow the next click on the same item.
  connect(CLBsyosi, &QListWidget::itemPressed, this, [boxToggled] { *boxToggled = nullptr; });
  connect(CLBsyosi, &QListWidget::itemClicked, this, [boxToggled](QListWidgetItem* item) {
    if (*boxToggled != item) item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  });
  connect(CLBinportdata, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    const int r = CLBinportdata->row(item);
    // Keeps fileTicks in step with the boxes, row by row. The range check covers a row that has no
    // tick entry.
    if (r >= 0 && r < program_.fileTicks.size()) program_.fileTicks[r] = item->checkState() == Qt::Checked;
  });
}

// Toggles the file panel after hiding the other floating panels, so they do not overlap.
void TMainForm::N9Click() {
  for (QFrame* p : {Pikkatu, Pkobetukan, PznumSet, Pbkup}) p->hide();
  Ptextfile->setVisible(!Ptextfile->isVisible());
  if (Ptextfile->isVisible()) Ptextfile->raise();
}

void TMainForm::LtestinportClick() {
  {
    // The list is built with nothing ticked, so the registration number is ticked here before the
    // panel appears. The block keeps this from being recorded as a click on the box.
    const QSignalBlocker block(CLBsyosi);
    CLBsyosi->item(0)->setCheckState(Qt::Checked);
  }
  if (Pmihon->isVisible()) Pmihon->hide();
  else ShowBesideList(Pmihon);
}

void TMainForm::BexportCheckedClick() {
  QList<bool> ticked;
  // One entry per row, which SampleHeaderLines reads as one per slot.
  for (int i = 0; i < CLBsyosi->count(); ++i) ticked << (CLBsyosi->item(i)->checkState() == Qt::Checked);
  const QString native = platform::MapPath(kMihonPath);
  // The folder has to exist before the sample can be saved into it.
  platform::MakeFolders(platform::MapPath(QStringLiteral("C:\\LX4TMP")));
  QFile::remove(native);
  platform::SaveTextLines(native, SampleHeaderLines(ticked));
  platform::OpenDocument(native);
  Ptextfile->hide();
}

void TMainForm::ShowFileLines() {
  // Setting flags and check state reports a change for each item, and the handler would write the
  // still unticked box into fileTicks before the tick is read from there. The block prevents that.
  const QSignalBlocker block(CLBinportdata);
  CLBinportdata->clear();
  for (qsizetype i = 0; i < program_.fileLines.size(); ++i) {
    auto* item = new QListWidgetItem(program_.fileLines.at(i), CLBinportdata);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(program_.fileTicks.value(i) ? Qt::Checked : Qt::Unchecked);
  }
}

void TMainForm::BinportfileClick() {
  // Withdrawn before the dialog opens, so a cancelled choice or an unusable file leaves the run
  // disabled even when an earlier file was accepted.
  program_.headerColumns = 0;
  BinportOK->setEnabled(false);
  ui::FileDialogOptions o;
  o.filter = QStringLiteral("CSVファイル|*.csv|テキストファイル|*.txt|全てのファイル|*.*");
  o.mustExist = false;
  const ui::FileChoice c = ui::OpenFileDialog(this, o);
  if (!c.ok) return;
  EinportFname->setText(c.path);
  QStringList lines;
  const int read = platform::LoadBoundedTextLines(c.path, lines, kMaxCorrectionFileBytes, kMaxCorrectionFileLines);
  if (read != 0) {
    // -2 stands for a file over the byte or line limit; any other failure gets the not-found text.
    ui::ShowMessage(this, read == -2 ? kCorrectionFileTooLargeText : QStringLiteral("指定したファイルを見つかりません！"));
    return;
  }
  program_.fileLines = lines;
  // Sized with the lines, since the two lists are used by the same index. All start unticked.
  program_.fileTicks = QList<bool>(lines.size(), false);
  // A header alone has nothing to correct, so at least two lines are needed. The lines are still
  // listed, so the user can see what was read.
  if (lines.size() < 2) {
    ShowFileLines();
    ui::ShowMessage(this, QStringLiteral("修正データが不正です！"));
    return;
  }
  QString message;
  const int n = ParseCorrectionHeader(lines.at(0), program_.header, &message);
  if (n < 0) {
    ShowFileLines();
    ui::ShowMessage(this, message);
    ui::ShowMessage(this, kHeaderFollowMessage);
    return;
  }
  for (qsizetype i = 1; i < lines.size(); ++i) program_.fileTicks[i] = true;
  ShowFileLines();
  // Set last, when lines, ticks and header all belong to the same file; the run tests this count.
  program_.headerColumns = n;
  BinportOK->setEnabled(true);
}

void TMainForm::BinportOKClick() {
  // Repeats the condition behind the button: without an accepted header the count is 0 and nothing
  // runs.
  if (program_.headerColumns <= 1 || Refused()) return;
  program_.fileRun = true;
  ReadFixedValues();
  // Taken from the terminal options at the start of each run, so a change made since the last run
  // takes effect.
  program_.editor.switches = SwitchesOf(program_.terminal);
  CorrectionRunner runner(program_.session, program_.editor);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  runner.RunBatchCorrection(program_.header, program_.fileLines, program_.fileTicks, program_.resultLog);
  // Override cursors stack, so each set needs its restore; a return added between the two would
  // leave the wait cursor on.
  QApplication::restoreOverrideCursor();
  program_.fileRun = false;
  ShowResultLog(true);
  ui::ShowMessage(this, kFileRunDoneMessage);
  // The same file does not run twice by a second click: it has to be chosen again first.
  BinportOK->setEnabled(false);
}

void TMainForm::BsaveLogClick() {
  // An empty log is not worth a file, so no dialog opens.
  if (program_.resultLog.isEmpty()) return;
  ui::FileDialogOptions o;
  o.defaultExt = QStringLiteral("csv");
  o.filter = QStringLiteral("CSVファイル|*.csv|テキストファイル|*.txt");
  const ui::FileChoice c = ui::SaveFileDialog(this, o);
  if (!c.ok) return;
  if (SaveResultLog(c.path, program_.resultLog) == 0) ui::ShowMessage(this, c.path + QStringLiteral(" に保存しました。"));
  else ui::ShowMessage(this, QStringLiteral("保存できませんでした！"));
}

}  // namespace lx::ikkatu
