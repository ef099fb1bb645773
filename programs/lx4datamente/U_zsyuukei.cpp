/*
 * Drives a maintenance dialog with three jobs: starting an external recount program, browsing
 * entry files and deleting one that holds no used entry, and finding registered numbers without a
 * bibliographic record so that they can be repaired or set back to unregistered. The member
 * panelMode decides which panel stays open and whether the mouse may preview one. Clicking a
 * finding parses its row into storedNumber, storedFile and storedRecord, and the single-record
 * buttons work from those three values. Deletions and repairs done by the dialog itself ask for
 * confirmation first, then stop if MaintenanceRefusal returns a text.
 */
#include "U_zsyuukei.h"

#include <memory>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "EntryTools.h"
#include "RepairRuns.h"
#include "TitlelessCheck.h"
#include "platform/Launch.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"
#include "ui/ClickLabel.h"
#include "ui/LongJob.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::datamente {

namespace {
// Status tip for the risk labels of the two "検査" sections; the recount section, marked as without
// risk, does not get it.
const QString kRiskHint = QStringLiteral("操作を行うことにより、かえって危険な状態になる場合があるので、注意して下さい。");


// Replaces the list's content with one tickable, unticked row per line. The row text stays exactly
// the line passed in, because CLBdataClick and BsyosiMsyuuhukuClick parse it back with
// ParseCheckedLine.
void AddChecked(QListWidget* list, const QStringList& lines) {
  list->clear();
  for (const QString& line : lines) {
    // Giving the list as parent appends the item at once and makes the list its owner. The two
    // setters below therefore already raise itemChanged, which runs the AnyDataChecked handler
    // while the list is still being filled.
    auto* item = new QListWidgetItem(line, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Qt draws a check box only once the item has a check state, so the user-checkable flag alone
    // would show none.
    item->setCheckState(Qt::Unchecked);
  }
}

// Starts a program and waits for it, so a caller can read again what the program may have changed.
// The current directory is set first because the programs are given by bare file name; it applies
// to the whole process and is not put back afterwards.
int StartWaited(QWidget* owner, const QString& folder, const QString& name, const QString& argument) {
  QDir::setCurrent(folder);
  const int r = platform::StartProgram(name, argument, platform::StartKind::Wait);
  // Only these two results bring up the "not installed" message; any other value goes back to the
  // caller without one.
  if (r == platform::kStartNotFound || r == platform::kStartFailed)
    ui::ShowMessage(owner, QStringLiteral("プログラム（") + name + QStringLiteral("）がインストールされていません！"));
  return r;
}
}  // namespace

// Builds the three sections, the two hidden panels and the bottom row, then connects them. The
// button members get their values in the section loop, so the event filters and connections have
// to come after it.
TZsyuukeiDialog::TZsyuukeiDialog(CDatamente& program, QWidget* parent) : QDialog(parent), program_(program) {
  setWindowTitle(QStringLiteral("蔵書統計データの再集計と未登録データの再構成"));
  resize(900, 640);
  auto* v = new QVBoxLayout(this);
  v->addWidget(new QLabel(QStringLiteral("蔵書統計データの再集計と未登録データの再構成"), this));
  auto* warning = new QLabel(
      QStringLiteral("このメニューの操作は、ＬＸＢＡＳＥＶ４での書誌データに関する十分な知識が必要です。操作が必要になったときは、必ず事前にデータのバックアップを行って下さい。不用意に操作すると、データを失う場合があるので、不安な場合はＱＶＮのサポートを受けることをお勧めします。"),
      this);
  warning->setWordWrap(true);
  warning->setStyleSheet(QStringLiteral("color: purple;"));
  v->addWidget(warning);
  // One row per section. The target field points at the dialog's own button member, so the loop
  // both creates the button and stores it; the texts are narrow UTF-8 literals, hence fromUtf8
  // below.
  struct Section {
    const char* title;
    const char* risk;
    const char* button;
    const char* name;
    const char* text;
    QPushButton** target;
  } const sections[] = {
      {"◆蔵書統計データの再集計", "危険性 なし", "再集計実行", "Bzsyuukei",
       "現在の書誌ﾃﾞｰﾀで、蔵書統計を再集計します。集計結果が正しくない場合は、①②の順に、未使用蔵書ｴﾝﾄﾘｰの整理と、未登録ﾃﾞｰﾀの再構成を行ってから、再度「蔵書統計ﾃﾞｰﾀを再集計」して下さい。",
       &Bzsyuukei},
      {"①◆未使用蔵書エントリーの整理", "危険性 中", "検査", "BsyosiZkensa",
       "検査をクリックすると、蔵書エントリーファイル番号のリストが表示されます。ファイル番号をクリックして、エントリー一覧を確認して下さい。「-1,-1」が未使用のエントリーです。1000件全てが未使用のファイルは,削除して下さい。",
       &BsyosiZkensa},
      {"②◆未登録データの再構成", "危険性 大", "検査", "BsyosiSkensa",
       "「未登録データの再構成」を実行すると、書誌実体がない登録データから登録番号を削除して未登録の状態にします。＜検査＞で対象データを抽出し、＜修復＞で選択したデータを「未登録」の状態に修正します。",
       &BsyosiSkensa},
  };
  auto* top = new QHBoxLayout;
  for (const Section& s : sections) {
    auto* box = new QGroupBox(QString::fromUtf8(s.title), this);
    auto* g = new QVBoxLayout(box);
    auto* risk = new QLabel(QString::fromUtf8(s.risk), box);
    // The target address tells the sections apart: the recount is the one whose target is
    // Bzsyuukei.
    if (s.target != &Bzsyuukei) risk->setStatusTip(kRiskHint);
    g->addWidget(risk);
    auto* text = new QLabel(QString::fromUtf8(s.text), box);
    text->setWordWrap(true);
    g->addWidget(text);
    *s.target = new QPushButton(QString::fromUtf8(s.button), box);
    (*s.target)->setObjectName(QString::fromLatin1(s.name));
    g->addWidget(*s.target);
    top->addWidget(box);
  }
  v->addLayout(top);

  PsyosiZkensa = new QGroupBox(QStringLiteral("未使用蔵書エントリーの整理"), this);
  PsyosiZkensa->setObjectName(QStringLiteral("PsyosiZkensa"));
  auto* z = new QGridLayout(PsyosiZkensa);
  LBzentoryList = new QListWidget(PsyosiZkensa);
  LBzentoryList->setObjectName(QStringLiteral("LBzentoryList"));
  LBzentory = new QListWidget(PsyosiZkensa);
  LBzentory->setObjectName(QStringLiteral("LBzentory"));
  Lusednum = ui::Named(new QLabel(QStringLiteral("0"), PsyosiZkensa), "Lusednum");
  Lnousednum = ui::Named(new QLabel(QStringLiteral("0"), PsyosiZkensa), "Lnousednum");
  LnoZentory = ui::Named(new QLabel(QStringLiteral("蔵書エントリーの無いエントリーファイルです。"), PsyosiZkensa), "LnoZentory");
  LnoZentory->setStyleSheet(QStringLiteral("color: red;"));
  // Shown again only by LBzentoryListClick, together with enabling the delete button below it.
  LnoZentory->hide();
  BdelZetrFile = new QPushButton(QStringLiteral("このエントリーファイルを削除"), PsyosiZkensa);
  BdelZetrFile->setObjectName(QStringLiteral("BdelZetrFile"));
  // Stays off until a clicked file gives the result that permits deletion, and goes off again at
  // each new click and after each attempt.
  BdelZetrFile->setEnabled(false);
  auto* closeZ = new ui::ClickLabel(QStringLiteral("このパネルを閉じる"), PsyosiZkensa);
  closeZ->setObjectName(QStringLiteral("LpZkensaClose"));
  closeZ->setLinkStyle();
  z->addWidget(LBzentoryList, 0, 0, 4, 1);
  z->addWidget(LBzentory, 0, 1, 4, 1);
  z->addWidget(new QLabel(QStringLiteral("使用："), PsyosiZkensa), 0, 2);
  z->addWidget(Lusednum, 0, 3);
  z->addWidget(new QLabel(QStringLiteral("未使用："), PsyosiZkensa), 1, 2);
  z->addWidget(Lnousednum, 1, 3);
  z->addWidget(LnoZentory, 2, 2, 1, 2);
  z->addWidget(BdelZetrFile, 3, 2, 1, 2);
  z->addWidget(closeZ, 4, 2, 1, 2);
  PsyosiZkensa->hide();

  PsyosiSkensa = new QGroupBox(QStringLiteral("未登録データの再構成"), this);
  PsyosiSkensa->setObjectName(QStringLiteral("PsyosiSkensa"));
  auto* s = new QGridLayout(PsyosiSkensa);
  CLBdata = new QListWidget(PsyosiSkensa);
  CLBdata->setObjectName(QStringLiteral("CLBdata"));
  CLBdataL = new QListWidget(PsyosiSkensa);
  CLBdataL->setObjectName(QStringLiteral("CLBdataL"));
  s->addWidget(new QLabel(QStringLiteral("基本書誌なし番号："), PsyosiSkensa), 0, 0);
  s->addWidget(new QLabel(QStringLiteral("個別館書誌なし番号："), PsyosiSkensa), 0, 1);
  s->addWidget(CLBdata, 1, 0, 6, 1);
  s->addWidget(CLBdataL, 1, 1, 6, 1);
  Lznum = ui::Named(new QLabel(PsyosiSkensa), "Lznum");
  Lzfn = ui::Named(new QLabel(PsyosiSkensa), "Lzfn");
  Lzdn = ui::Named(new QLabel(PsyosiSkensa), "Lzdn");
  auto* place = new QHBoxLayout;
  place->addWidget(new QLabel(QStringLiteral("登録番号："), PsyosiSkensa));
  place->addWidget(Lznum);
  place->addWidget(new QLabel(QStringLiteral("蔵書エントリー："), PsyosiSkensa));
  place->addWidget(Lzfn);
  place->addWidget(Lzdn);
  s->addLayout(place, 0, 2);
  s->addWidget(new QLabel(QStringLiteral("基本書誌データ："), PsyosiSkensa), 1, 2);
  Mbsyosi = new QPlainTextEdit(PsyosiSkensa);
  Mbsyosi->setObjectName(QStringLiteral("Mbsyosi"));
  // Display only: a record is changed through the registration program that Bsyosisyuusei starts,
  // not by typing here.
  Mbsyosi->setReadOnly(true);
  s->addWidget(Mbsyosi, 2, 2);
  LerrBsyosi = ui::Named(new QLabel(PsyosiSkensa), "LerrBsyosi");
  s->addWidget(LerrBsyosi, 3, 2);
  s->addWidget(new QLabel(QStringLiteral("個別館書誌データ："), PsyosiSkensa), 4, 2);
  Mlsyosi = new QPlainTextEdit(PsyosiSkensa);
  Mlsyosi->setObjectName(QStringLiteral("Mlsyosi"));
  Mlsyosi->setReadOnly(true);
  s->addWidget(Mlsyosi, 5, 2);
  LerrLsyosi = ui::Named(new QLabel(PsyosiSkensa), "LerrLsyosi");
  s->addWidget(LerrLsyosi, 6, 2);
  LsyosiErr = ui::Named(new QLabel(PsyosiSkensa), "LsyosiErr");
  LsyosiErr->setWordWrap(true);
  LzetryErr = ui::Named(new QLabel(PsyosiSkensa), "LzetryErr");
  LzetryErr->setWordWrap(true);
  s->addWidget(LsyosiErr, 7, 0, 1, 3);
  s->addWidget(LzetryErr, 8, 0, 1, 3);
  BwriteZetry = new QPushButton(QStringLiteral("蔵書エントリーを修正"), PsyosiSkensa);
  BwriteZetry->setObjectName(QStringLiteral("BwriteZetry"));
  Bsyosisyuusei = new QPushButton(QStringLiteral("この資料の書誌を修正"), PsyosiSkensa);
  Bsyosisyuusei->setObjectName(QStringLiteral("Bsyosisyuusei"));
  BsyosiMsyuuhuku = new QPushButton(QStringLiteral("未登録にする"), PsyosiSkensa);
  BsyosiMsyuuhuku->setObjectName(QStringLiteral("BsyosiMsyuuhuku"));
  BsyosiMsyuuhuku->setStatusTip(QStringLiteral("チェックが付いた資料を、一括して初期化（未登録の状態）に修正します。バックアップが無ければ、元に戻せないので注意して下さい。"));
  // Nothing is selected or ticked yet. ShowDetail switches the first two according to the clicked
  // record, while the third follows the ticks in the two lists.
  for (QPushButton* b : {BwriteZetry, Bsyosisyuusei, BsyosiMsyuuhuku}) b->setEnabled(false);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BwriteZetry);
  buttons->addWidget(Bsyosisyuusei);
  buttons->addWidget(BsyosiMsyuuhuku);
  auto* closeS = new ui::ClickLabel(QStringLiteral("このパネルを閉じる"), PsyosiSkensa);
  closeS->setObjectName(QStringLiteral("Label18"));
  closeS->setLinkStyle();
  buttons->addWidget(closeS);
  s->addLayout(buttons, 9, 0, 1, 3);
  // Both panels open in the room under the sections, one at a time: over nothing, the sections' buttons free.
  PsyosiSkensa->hide();
  v->addWidget(PsyosiZkensa, 1);
  v->addWidget(PsyosiSkensa, 1);
  PBsel = new QProgressBar(this);
  PBsel->hide();
  v->addWidget(PBsel);
  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  close->setObjectName(QStringLiteral("BBclose"));
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(close);
  v->addLayout(bottom);

  // Needed for the hover preview: without the filters, eventFilter would not see the mouse
  // entering and leaving these two buttons.
  BsyosiZkensa->installEventFilter(this);
  BsyosiSkensa->installEventFilter(this);
  connect(Bzsyuukei, &QPushButton::clicked, this, &TZsyuukeiDialog::BzsyuukeiClick);
  connect(BsyosiZkensa, &QPushButton::clicked, this, &TZsyuukeiDialog::BsyosiZkensaClick);
  connect(BsyosiSkensa, &QPushButton::clicked, this, &TZsyuukeiDialog::BsyosiSkensaClick);
  connect(LBzentoryList, &QListWidget::itemClicked, this, &TZsyuukeiDialog::LBzentoryListClick);
  connect(BdelZetrFile, &QPushButton::clicked, this, &TZsyuukeiDialog::BdelZetrFileClick);
  connect(closeZ, &ui::ClickLabel::clicked, this, &TZsyuukeiDialog::ClosePanels);
  connect(closeS, &ui::ClickLabel::clicked, this, &TZsyuukeiDialog::ClosePanels);
  // Both lists share one handler, which needs to know the list clicked because each list keeps a
  // current row of its own.
  connect(CLBdata, &QListWidget::itemClicked, this, [this] { CLBdataClick(CLBdata); });
  connect(CLBdataL, &QListWidget::itemClicked, this, [this] { CLBdataClick(CLBdataL); });
  // Ticking or unticking in either list looks at both lists again, so clearing the last tick in
  // one leaves the button on while the other still has one.
  connect(CLBdata, &QListWidget::itemChanged, this, [this] { BsyosiMsyuuhuku->setEnabled(AnyDataChecked()); });
  connect(CLBdataL, &QListWidget::itemChanged, this, [this] { BsyosiMsyuuhuku->setEnabled(AnyDataChecked()); });
  connect(BwriteZetry, &QPushButton::clicked, this, &TZsyuukeiDialog::BwriteZetryClick);
  connect(Bsyosisyuusei, &QPushButton::clicked, this, &TZsyuukeiDialog::BsyosisyuuseiClick);
  connect(BsyosiMsyuuhuku, &QPushButton::clicked, this, &TZsyuukeiDialog::BsyosiMsyuuhukuClick);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  LX_NAME_CONTROLS(PBsel);
}

// Shows a panel on Enter only while panelMode is 0, and hides it on Leave unless a click has made
// it the open one. The event always goes on to QDialog, so the buttons keep working normally.
bool TZsyuukeiDialog::eventFilter(QObject* watched, QEvent* event) {
  // While no panel is open, the mouse over a "検査" button shows that button's panel as a preview.
  QWidget* panel = watched == BsyosiZkensa ? PsyosiZkensa : watched == BsyosiSkensa ? PsyosiSkensa : nullptr;
  // For a watched object other than the two buttons this yields 3 as well, which does no harm
  // because both tests below require a panel first.
  const int mode = watched == BsyosiZkensa ? 2 : 3;
  if (panel && event->type() == QEvent::Enter && panelMode == 0) panel->show();
  if (panel && event->type() == QEvent::Leave && panelMode != mode) panel->hide();
  return QDialog::eventFilter(watched, event);
}

void TZsyuukeiDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

// Fills the file list afresh at each show event; clearing first keeps a second showing from
// doubling the rows. Each row holds just the file number, which the click and delete handlers turn
// back with toInt.
void TZsyuukeiDialog::FormActivate() {
  LBzentoryList->clear();
  for (int k : ListZentoryFiles()) LBzentoryList->addItem(QString::number(k));
}

// Switches the three section buttons together. They are off while a panel is open, so a second
// panel or a second check cannot be started from them until ClosePanels turns them on.
void TZsyuukeiDialog::SetButtons(bool enabled) {
  for (QPushButton* b : {Bzsyuukei, BsyosiZkensa, BsyosiSkensa}) b->setEnabled(enabled);
}

void TZsyuukeiDialog::BzsyuukeiClick() {
  panelMode = 1;
  ui::ShowMessage(this, QStringLiteral("外部プログラムで集計を実行します。"));
  StartWaited(this, program_.startFolder, QStringLiteral("lx4ztksyuukei.exe"), QString());
}

void TZsyuukeiDialog::BsyosiZkensaClick() {
  // Set so that the mouse leaving the button no longer hides the panel: the filter compares
  // against 2 for this one.
  panelMode = 2;
  PsyosiZkensa->show();
  SetButtons(false);
}

// Puts counts, warning, delete button and entry list back to their empty state before reading, so
// nothing from the previously clicked file remains if there is no current row.
void TZsyuukeiDialog::LBzentoryListClick() {
  Lusednum->setText(QStringLiteral("0"));
  Lnousednum->setText(QStringLiteral("0"));
  LnoZentory->hide();
  BdelZetrFile->setEnabled(false);
  LBzentory->clear();
  QListWidgetItem* item = LBzentoryList->currentItem();
  if (!item) return;
  QStringList lines;
  int used = 0, unused = 0;
  const int rc = ShowZentoryFile(item->text().toInt(), lines, used, unused);
  LBzentory->addItems(lines);
  Lusednum->setText(QString::number(used));
  Lnousednum->setText(QString::number(unused));
  // The only result that offers deletion. It just opens the button: DeleteFreeZentoryFile decides
  // again when the file is really deleted.
  if (rc == -9) {
    LnoZentory->show();
    BdelZetrFile->setEnabled(true);
  }
}

// Deletes the file of the current row after a confirmation and the maintenance check. Whatever the
// outcome, the button goes off and the entry list is emptied, so another attempt needs a new click
// on a file.
void TZsyuukeiDialog::BdelZetrFileClick() {
  QListWidgetItem* item = LBzentoryList->currentItem();
  if (!item) return;
  if (ui::AskYesNo(this, QStringLiteral("更新の確認"),
                   QStringLiteral("削除予定のファイルのエントリーが、全て未使用（ﾏｲﾅｽ）であることを確認して下さい。\n未確認の場合は｢いいえ」で中止して下さい。\n指定のファイルを削除します。よろしいか？")) !=
      ui::Answer::Yes)
    return;
  const QString refusal = MaintenanceRefusal(program_.session);
  if (!refusal.isEmpty()) {
    ui::ShowMessage(this, refusal);
    return;
  }
  // Deleted only while every slot is still unused, read again under the file's lock.
  const int rc = store::DeleteFreeZentoryFile(program_.session, item->text().toInt());
  // Both results drop the row from the list. takeItem hands ownership to the caller, so the item
  // has to be deleted here.
  if (rc == 0 || rc == -1) delete LBzentoryList->takeItem(LBzentoryList->row(item));
  else if (rc == -3) ui::ShowMessage(this, QStringLiteral("使用中のエントリーがあるので、削除できません！"));
  else ui::ShowMessage(this, QStringLiteral("エントリーファイルを削除できませんでした！ err=") + QString::number(rc));
  BdelZetrFile->setEnabled(false);
  LnoZentory->hide();
  LBzentory->clear();
}

// Returns to the state with no open panel: panelMode 0 allows the hover preview again, and the
// section buttons come back on. The lists keep their content.
void TZsyuukeiDialog::ClosePanels() {
  panelMode = 0;
  PsyosiZkensa->hide();
  PsyosiSkensa->hide();
  SetButtons(true);
}

void TZsyuukeiDialog::BsyosiSkensaClick() {
  panelMode = 3;
  PsyosiSkensa->show();
  SetButtons(false);
  // The bar may still stand where an earlier run left it.
  PBsel->setValue(0);
  PBsel->show();
  // Every basic and holding record is read, seconds on a share: the check runs off the window's thread, which
  // paints and moves the bar meanwhile under the wait cursor (ui/LongJob.h).
  auto f = std::make_shared<TitlelessFindings>();
  // The first function fills the findings, the second puts them into the lists once the check has
  // ended. Both hold the shared pointer, so the findings outlive this method, which may return
  // before they are used.
  ui::LongJob::Of(this).Run(
      [this, f](ui::LongJob& job) {
        *f = RunTitlelessCheck(job.MovesBar(PBsel));
      },
      [this, f] {
        PBsel->hide();
        AddChecked(CLBdata, f->basic);
        AddChecked(CLBdataL, f->holding);
        // The fresh rows are all unticked, so there is nothing to unregister yet.
        BsyosiMsyuuhuku->setEnabled(false);
      });
}

// True at the first ticked row in either list; two empty lists give false.
bool TZsyuukeiDialog::AnyDataChecked() const {
  for (const QListWidget* list : {CLBdata, CLBdataL})
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->checkState() == Qt::Checked) return true;
  return false;
}

void TZsyuukeiDialog::CLBdataClick(QListWidget* list) {
  Lznum->clear();
  Lzfn->clear();
  Lzdn->clear();
  // Zeroed before parsing, so a row that cannot be parsed leaves number 0, which
  // BsyosisyuuseiClick refuses, instead of the previous row's number.
  storedNumber = storedFile = storedRecord = 0;
  Mbsyosi->clear();
  Mlsyosi->clear();
  QListWidgetItem* item = list->currentItem();
  CheckedLine line;
  if (!item || !ParseCheckedLine(item->text(), line)) return;
  storedNumber = line.materialNumber;
  storedFile = line.placeFile;
  storedRecord = line.placeRecord;
  Lznum->setText(QString::number(storedNumber));
  ShowDetail();
}

// Reads both records at storedFile and storedRecord and the entry slot of storedNumber, then sets
// the warnings and buttons from what it finds. Also called after the registration program ends, to
// show the new state.
void TZsyuukeiDialog::ShowDetail() {
  QString basic, holding;
  store::ReadBsyosiRecord(storedFile, storedRecord, basic);
  store::ReadLsyosiRecord(storedFile, storedRecord, holding);
  Mbsyosi->setPlainText(basic);
  Mlsyosi->setPlainText(holding);
  LerrBsyosi->setText(ListMissingBsyosiItems(basic));
  LerrLsyosi->setText(ListMissingLsyosiItems(holding));
  // One missing item in either record is enough: the two labels hold the lists of missing items,
  // and both must be empty for the record to count as complete.
  const bool incomplete = !LerrBsyosi->text().isEmpty() || !LerrLsyosi->text().isEmpty();
  LsyosiErr->setText(incomplete ? QStringLiteral("書誌が不完全です。｛書誌登録｝を呼び出して、この書誌を修正することができます。") : QString());
  Bsyosisyuusei->setEnabled(incomplete);
  store::ZentorySlot slot;
  // After a failed read the slot is replaced by a default one, so the labels and the test below do
  // not depend on a partly filled result.
  if (store::ReadZentorySlot(storedNumber, slot) < 0) slot = store::ZentorySlot();
  Lzfn->setText(QString::number(slot.placeFile));
  Lzdn->setText(QString::number(slot.placeRecord));
  // Tests the signs only: a slot of -1,-1 gives the warning and enables the repair, while 3,120
  // does not, whatever place the clicked row names.
  const bool bad = slot.placeFile < 0 || slot.placeRecord < 0;
  LzetryErr->setText(bad ? QStringLiteral("この登録番号の蔵書エントリーが不正です。正しいエントリーに修正可能です。") : QString());
  BwriteZetry->setEnabled(bad);
  BsyosiMsyuuhuku->setEnabled(AnyDataChecked());
}

// Writes the place parsed from the clicked row into the entry slot of its number. The labels
// change only when the write returns 0; the button goes off in every case, also after "no", until
// ShowDetail judges the slot again.
void TZsyuukeiDialog::BwriteZetryClick() {
  if (ui::AskYesNo(this, QStringLiteral("蔵書エントリー修正の確認"),
                   QStringLiteral("この登録番号の蔵書エントリーを修正します、よろしいか？")) == ui::Answer::Yes) {
    const QString refusal = MaintenanceRefusal(program_.session);
    if (!refusal.isEmpty()) {
      ui::ShowMessage(this, refusal);
    } else if (SetZentoryPlaceByRecord(program_.session, storedNumber, storedFile, storedRecord) == 0) {
      Lzfn->setText(QString::number(storedFile));
      Lzdn->setText(QString::number(storedRecord));
    }
  }
  BwriteZetry->setEnabled(false);
}

void TZsyuukeiDialog::BsyosisyuuseiClick() {
  if (storedNumber < 1) {
    ui::ShowMessage(this, QStringLiteral("登録番号が不正です！"));
    return;
  }
  // The argument is the number, a blank and the letter d: for number 1234 the program receives
  // "1234 d".
  StartWaited(this, program_.startFolder, QStringLiteral("lx4ztouroku.exe"),
              QString::number(storedNumber) + QStringLiteral(" d"));
  Bsyosisyuusei->setEnabled(false);
  for (QLabel* l : {LerrBsyosi, LerrLsyosi, LsyosiErr, LzetryErr}) l->clear();
  Mbsyosi->clear();
  Mlsyosi->clear();
  Lznum->setText(QString::number(storedNumber));
  // The program may have changed the records while this dialog waited, so they are read again; the
  // button just disabled comes back on if items are still missing.
  ShowDetail();
}

// Collects the ticked rows of both lists and hands them to UnregisterNumbers in a single call,
// after the confirmation and the maintenance check.
void TZsyuukeiDialog::BsyosiMsyuuhukuClick() {
  if (ui::AskYesNo(this, QStringLiteral("修復開始の確認"),
                   QStringLiteral("チェックを付けたデータを全て未登録の状態にします。\nここで「はい」を選ぶと、途中で中止する事はできません！\n開始してよろしいか？")) !=
      ui::Answer::Yes)
    return;
  const QString refusal = MaintenanceRefusal(program_.session);
  if (!refusal.isEmpty()) {
    ui::ShowMessage(this, refusal);
    return;
  }
  // Rows of the basic list come first, then those of the holding list; a number ticked in both is
  // passed twice, as nothing merges them here.
  QList<CheckedLine> lines;
  for (QListWidget* list : {CLBdata, CLBdataL}) {
    for (int i = 0; i < list->count(); ++i) {
      QListWidgetItem* item = list->item(i);
      if (item->checkState() != Qt::Checked || item->text().isEmpty()) continue;
      CheckedLine l;
      if (!ParseCheckedLine(item->text(), l)) break;
      lines.append(l);
    }
  }
  const UnregisterOutcome out = UnregisterNumbers(program_.session, lines);
  // A code other than 0 means the backup failed and nothing was repaired, so the rows and their
  // ticks stay as they were.
  if (out.code != 0) {
    ui::ShowMessage(this, QStringLiteral("修復前のバックアップができませんでした！\n修復は行いませんでした。\n") + out.failedCopy);
  } else {
    QString text = QString::number(out.freed) + QStringLiteral("件を未登録の状態にしました。");
    if (!out.failed.isEmpty()) text += QStringLiteral("\n次の資料は修正できませんでした！\n") + out.failed.join(u'\n');
    ui::ShowMessage(this, text);
    // Runs from the last row to the first because taking a row moves the later ones up. With rows
    // 1 and 2 ticked, taking 2 leaves 1 in place; going forward, taking 1 would move 2 into its
    // place and the loop would step over it.
    for (QListWidget* list : {CLBdata, CLBdataL})
      for (int i = list->count() - 1; i >= 0; --i)
        if (list->item(i)->checkState() == Qt::Checked) delete list->takeItem(i);
  }
  BsyosiMsyuuhuku->setEnabled(false);
}

}  // namespace lx::datamente
