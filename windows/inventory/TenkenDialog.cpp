/*
 * Runs the window in which an inventory check is carried out by scanning barcodes. The work is
 * done by session_, while medium_ holds the loaded data, and the handlers here pass input to the
 * session and then redraw from the medium. Control runs from choosing a drive to loading it, which
 * opens the scan field; each scan then goes through the session and may end in a key lock that has
 * to be released by button. ShowBase is the common last step, so the counts on screen follow the
 * medium after a load, scan, undo or recount.
 */
#include "windows/inventory/TenkenDialog.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Drives.h"
#include "ui/FormEvents.h"
#include "ui/ImeMode.h"
#include "ui/FormScaler.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::tenken {

namespace {
inline const QString kActivateText =
    QStringLiteral("点検作業メディアをセットしたドライブを指定し\n＜点検データ再読込＞ボタンをクリックして下さい。");
inline const QString kKeyLockSavedText = QStringLiteral("設定を保存しました。");
inline const QString kKeyLockSaveFailedText = QStringLiteral("設定を保存できませんでした！");

// A value label: room for a count when empty, never narrower than what it shows.
class ValueLabel : public QLabel {
 public:
  using QLabel::QLabel;
  // The width is at least 60 pixels: an empty label or a text 25 wide gets 60, a text 140 wide
  // gets 140. Because the minimum follows the text, a layout does not squeeze a long value.
  QSize minimumSizeHint() const override {
    QSize s = QLabel::minimumSizeHint();
    s.setWidth(std::max(s.width(), 60));
    return s;
  }
  // The preferred size is raised to the minimum as well, so the two hints cannot contradict each
  // other.
  QSize sizeHint() const override { return minimumSizeHint().expandedTo(QLabel::sizeHint()); }
};

QLabel* Value(QWidget* parent) { return new ValueLabel(parent); }
}  // namespace

// Builds the controls, connects them and lists the drives; no medium is loaded yet. The session
// and the dialog are given the same medium, because the handlers read from medium_ what the
// session has done to it. The portable flag changes captions, some rows and buttons, and the
// scaling.
TTenkenDialog::TTenkenDialog(CheckMedium& medium, bool portable, QWidget* parent)
    : QDialog(parent), medium_(medium), session_(medium, portable), portable_(portable) {
  setWindowTitle(portable ? QStringLiteral("LXBASEV4・蔵書点検実行") : QStringLiteral("LXBASE V4  蔵書点検実行"));
  auto* top = new QVBoxLayout(this);

  // Entry.
  auto* entry = new QHBoxLayout;
  Ebookbar = new QLineEdit(this);
  ui::SetImeMode(Ebookbar, ui::ImeMode::Off);
  // Scanning stays off until ShowLoaded enables the field after a medium has been loaded.
  Ebookbar->setEnabled(false);
  Llock = new QLabel(QStringLiteral("キーロック中！"), this);
  Llock->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
  Llock->hide();
  Brelrock = new QPushButton(QStringLiteral("キーロック解除"), this);
  Etaihi = new QLineEdit(this);
  // A read-only field one pixel wide: Lock moves the focus here, so that keys sent by the scanner
  // during a lock leave no text anywhere.
  Etaihi->setFixedWidth(1);
  Etaihi->setReadOnly(true);
  entry->addWidget(Ebookbar, 1);
  entry->addWidget(Llock);
  entry->addWidget(Brelrock);
  entry->addWidget(Etaihi);
  top->addLayout(entry);

  auto* middle = new QHBoxLayout;
  top->addLayout(middle);
  // Status.
  auto* status = new QGroupBox(QStringLiteral("点検状況："), this);
  auto* sg = new QGridLayout(status);
  const QStringList statusCaptions{QStringLiteral("点検予定数："), QStringLiteral("点検総数："), QStringLiteral("貸出中資料数："),
                                   QStringLiteral("未登録資料数："), QStringLiteral("仮登録資料数："), QStringLiteral("除籍資料数："),
                                   QStringLiteral("異状資料数：")};
  // Pairs with statusCaptions by index, so both lists must keep the same order and length. The
  // loop creates each label through the address of its member.
  QLabel** statusLabels[] = {&Lyoteisuu, &Lsumi, &Lkasi, &Lmitouroku, &Lkaritouroku, &Lzyoseki, &Lizyou};
  for (int i = 0; i < 7; ++i) {
    sg->addWidget(new QLabel(statusCaptions[i], status), i, 0);
    *statusLabels[i] = Value(status);
    sg->addWidget(*statusLabels[i], i, 1);
  }
  Bsaisyuukei = new QPushButton(QStringLiteral("点検状況の再集計"), status);
  Bsaisyuukei->setEnabled(false);
  sg->addWidget(Bsaisyuukei, 7, 0, 1, 2);
  middle->addWidget(status);

  auto* right = new QVBoxLayout;
  middle->addLayout(right, 1);
  auto* info = new QGroupBox(QStringLiteral("情報："), this);
  auto* ig = new QVBoxLayout(info);
  Lmsg = new QLabel(info);
  Lmsg2 = new QLabel(info);
  Lmsg2->setStyleSheet(QStringLiteral("color: red;"));
  ig->addWidget(Lmsg);
  ig->addWidget(Lmsg2);
  right->addWidget(info);

  auto* driveBox = new QGroupBox(QStringLiteral("作業ドライブ："), this);
  auto* dg = new QHBoxLayout(driveBox);
  CBdrive = new QComboBox(driveBox);
  // The drive selector carries a different object name in the portable form, so it is named here
  // and left out of the common name table below.
  CBdrive->setObjectName(portable ? QStringLiteral("DCBdrive") : QStringLiteral("CBdrive"));
  if (portable) CBdrive->setToolTip(QStringLiteral("作業ファイルを作成するドライブを選び、下の「再読込」ボタンをクリックして下さい。"));
  Bchdrive = new QPushButton(QStringLiteral("更新"), driveBox);
  Bloadbase = new QPushButton(QStringLiteral("点検データ再読込"), driveBox);
  Bloadbase->setEnabled(false);
  dg->addWidget(CBdrive);
  dg->addWidget(Bchdrive);
  dg->addWidget(Bloadbase);
  right->addWidget(driveBox);

  auto* keyBox = new QGroupBox(QStringLiteral("キーロック項目："), this);
  auto* kg = new QGridLayout(keyBox);
  CBkasi = new QCheckBox(QStringLiteral("貸出中資料"), keyBox);
  CBheika = new QCheckBox(QStringLiteral("閉架資料"), keyBox);
  CBkyouka = new QCheckBox(QStringLiteral("教科資料"), keyBox);
  CBzyoseki = new QCheckBox(QStringLiteral("除籍資料"), keyBox);
  CBmitouroku = new QCheckBox(QStringLiteral("未登録資料"), keyBox);
  CBkaritouroku = new QCheckBox(QStringLiteral("仮登録資料"), keyBox);
  CBhukuhon = new QCheckBox(QStringLiteral("複本資料"), keyBox);
  CBother = new QCheckBox(QStringLiteral("その他の問題"), keyBox);
  const QList<QCheckBox*> boxes = keyLockBoxes();
  // Four boxes to a row: index 5 lands in row 1, column 1. Eight boxes fill rows 0 and 1, which
  // leaves row 2 for the save button.
  for (int i = 0; i < boxes.size(); ++i) kg->addWidget(boxes[i], i / 4, i % 4);
  LkeyLKsave = new QPushButton(QStringLiteral("設定を保存"), keyBox);
  kg->addWidget(LkeyLKsave, 2, 3);
  right->addWidget(keyBox);

  // Base information: its heading line, and under it the rows "詳細" shows and hides.
  Psyousai = new QFrame(this);
  Psyousai->setFrameShape(QFrame::StyledPanel);
  auto* pv = new QVBoxLayout(Psyousai);
  auto* head = new QHBoxLayout;
  head->addWidget(new QLabel(QStringLiteral("基本情報："), Psyousai));
  Lschoolname = Value(Psyousai);
  head->addWidget(Lschoolname, 1);
  Lsyousai = new QPushButton(QStringLiteral("詳細"), Psyousai);
  Lsyousai->setFlat(true);
  head->addWidget(Lsyousai);
  pv->addLayout(head);
  // The foldable rows sit in a widget of their own, so LsyousaiClick can hide them with one call
  // while the heading line stays.
  syousaiRows_ = new QWidget(Psyousai);
  auto* pg = new QGridLayout(syousaiRows_);
  pg->setContentsMargins(0, 0, 0, 0);
  const QStringList baseCaptions{
      portable ? QStringLiteral("作業ディスク作成日：") : QStringLiteral("作業メディア作成日："),
      QStringLiteral("登録最終番号："), QStringLiteral("全登録資料数："), QStringLiteral("点検開始番号："),
      QStringLiteral("点検終了番号："), QStringLiteral("点検対象資料数："), QStringLiteral("点検対象貸出数："),
      QStringLiteral("バーコード形式：")};
  // Matches baseCaptions by index, as the status labels do with theirs.
  QLabel** baseLabels[] = {&Lmakedate, &Llastznum, &Lzensuu, &Lstartnum, &Lendnum, &Ltenkennum, &Lkasisuu, &Lbarkeisiki};
  for (int i = 0; i < 8; ++i) {
    // Two caption and value pairs to a row: index 5 gives row 2, with the caption in column 2 and
    // the value in column 3.
    pg->addWidget(new QLabel(baseCaptions[i], syousaiRows_), i / 2, (i % 2) * 2);
    *baseLabels[i] = Value(syousaiRows_);
    pg->addWidget(*baseLabels[i], i / 2, (i % 2) * 2 + 1);
  }
  if (!portable) {
    pg->addWidget(new QLabel(QStringLiteral("(ﾓｰﾄﾞ,全桁,種別開始,種別長,館番開始,館番長,登録番号開始,登録番号長)"), syousaiRows_), 4, 0, 1, 4);
    pg->addWidget(new QLabel(QStringLiteral("※バーコード形式の変更は、｛システム設定｝で行います。"), syousaiRows_), 5, 0, 1, 4);
  }
  // Row 6 is used in both forms. In the portable one rows 4 and 5 stay empty and an empty grid row
  // has no content to show.
  pg->addWidget(new QLabel(QStringLiteral("点検日履歴："), syousaiRows_), 6, 0);
  CBrireki = new QComboBox(syousaiRows_);
  pg->addWidget(CBrireki, 6, 1, 1, 3);
  pv->addWidget(syousaiRows_);
  top->addWidget(Psyousai);
  top->addStretch(1);  // folded, the panel is its heading line tall and the bottom rows stay at the bottom

  // Bottom, in two rows: the run's scans and progress, then the times and counts of the runs.
  auto* bottom = new QHBoxLayout;
  auto* runs = new QHBoxLayout;
  bottom->addWidget(new QLabel(QStringLiteral("点検済み番号："), this));
  CBtenkensumi = new QComboBox(this);
  // Editable, so a number can be typed as well as picked; BcanbefClick reads the text and not the
  // index.
  CBtenkensumi->setEditable(true);
  CBtenkensumi->setMinimumWidth(160);
  bottom->addWidget(CBtenkensumi);
  Bcanbef = new QPushButton(QStringLiteral("点検取消"), this);
  bottom->addWidget(Bcanbef);
  bottom->addWidget(new QLabel(QStringLiteral("残り点検数："), this));
  Lzan = Value(this);
  bottom->addWidget(Lzan);
  PBdata = new QProgressBar(this);
  bottom->addWidget(PBdata, 1);
  runs->addWidget(new QLabel(QStringLiteral("最終点検日時："), this));
  Llasttenken = Value(this);
  runs->addWidget(Llasttenken);
  runs->addSpacing(24);
  runs->addWidget(new QLabel(QStringLiteral("今回点検数："), this));
  Lkonkai = Value(this);
  runs->addWidget(Lkonkai);
  runs->addStretch();
  Lhelp = new QPushButton(QStringLiteral("ヘルプ"), this);
  Lhelp->setFlat(true);
  Lhelp->setToolTip(QStringLiteral("蔵書点検の手順について説明を表示します。"));
  Lbuild = new QPushButton(QStringLiteral("V4 Bld.134"), this);
  Lbuild->setFlat(true);
  Lbuild->setToolTip(QStringLiteral("バージョン情報"));
  // Both buttons are created in either form, so their pointers are valid, and only the portable
  // form shows them.
  Lhelp->setVisible(portable);
  Lbuild->setVisible(portable);
  runs->addWidget(Lhelp);
  runs->addWidget(Lbuild);
  BBclose = new QPushButton(QStringLiteral("閉じる"), this);
  runs->addWidget(BBclose);
  top->addLayout(bottom);
  top->addLayout(runs);

  // History panel.
  Prireki = new QFrame(this);
  Prireki->setFrameShape(QFrame::Panel);
  // A child widget does not paint a background of its own by default; without this the controls
  // underneath would show through the panel.
  Prireki->setAutoFillBackground(true);
  auto* rg = new QVBoxLayout(Prireki);
  rg->addWidget(new QLabel(QStringLiteral("点検の履歴："), Prireki));
  Lrirekiname = new QLabel(Prireki);
  rg->addWidget(Lrirekiname);
  LBtenkensumi = new QListWidget(Prireki);
  rg->addWidget(LBtenkensumi);
  Lpclose = new QPushButton(QStringLiteral("閉じる"), Prireki);
  rg->addWidget(Lpclose);
  Prireki->resize(260, 300);
  Prireki->move(300, 80);
  Prireki->hide();

  // activated fires only on a choice by the user. The refilling in ListCheckDrives and ShowLoaded
  // therefore does not run the handlers of this box and of CBrireki.
  connect(CBdrive, &QComboBox::activated, this, &TTenkenDialog::CBdriveClick);
  connect(Bchdrive, &QPushButton::clicked, this, &TTenkenDialog::BchdriveClick);
  connect(Bloadbase, &QPushButton::clicked, this, &TTenkenDialog::BloadbaseClick);
  connect(Ebookbar, &QLineEdit::returnPressed, this, &TTenkenDialog::EbookbarEnter);
  connect(Brelrock, &QPushButton::clicked, this, &TTenkenDialog::BrelrockClick);
  connect(Bcanbef, &QPushButton::clicked, this, &TTenkenDialog::BcanbefClick);
  connect(Bsaisyuukei, &QPushButton::clicked, this, &TTenkenDialog::BsaisyuukeiClick);
  connect(LkeyLKsave, &QPushButton::clicked, this, &TTenkenDialog::LkeyLKsaveClick);
  connect(CBrireki, &QComboBox::activated, this, &TTenkenDialog::CBrirekiClick);
  connect(Lpclose, &QPushButton::clicked, Prireki, &QWidget::hide);
  connect(Lsyousai, &QPushButton::clicked, this, &TTenkenDialog::LsyousaiClick);
  connect(BBclose, &QPushButton::clicked, this, &QDialog::close);

  // The controls' own names, as scripts and tests address them.
  const std::pair<QObject*, const char*> names[] = {
      {Ebookbar, "Ebookbar"}, {Etaihi, "Etaihi"}, {Llock, "Llock"}, {Brelrock, "Brelrock"}, {Lyoteisuu, "Lyoteisuu"},
      {Lsumi, "Lsumi"}, {Lkasi, "Lkasi"}, {Lmitouroku, "Lmitouroku"}, {Lkaritouroku, "Lkaritouroku"},
      {Lzyoseki, "Lzyoseki"}, {Lizyou, "Lizyou"}, {Bsaisyuukei, "Bsaisyuukei"}, {Lmsg, "Lmsg"}, {Lmsg2, "Lmsg2"},
      {Bchdrive, "Bchdrive"}, {Bloadbase, "Bloadbase"}, {LkeyLKsave, "LkeyLKsave"}, {CBtenkensumi, "CBtenkensumi"},
      {Bcanbef, "Bcanbef"}, {Lzan, "Lzan"}, {PBdata, "PBdata"}, {Llasttenken, "Llasttenken"}, {Lkonkai, "Lkonkai"},
      {BBclose, "BBclose"}, {Psyousai, "Psyousai"}, {Lschoolname, "Lschoolname"}, {Lmakedate, "Lmakedate"},
      {CBrireki, "CBrireki"}, {Prireki, "Prireki"}, {LBtenkensumi, "LBtenkensumi"}, {Lhelp, "Lhelp"}, {Lbuild, "Lbuild"},
      {CBkasi, "CBkasi"}, {CBheika, "CBheika"}, {CBkyouka, "CBkyouka"}, {CBzyoseki, "CBzyoseki"},
      {CBmitouroku, "CBmitouroku"}, {CBkaritouroku, "CBkaritouroku"}, {CBhukuhon, "CBhukuhon"}, {CBother, "CBother"}};
  for (const auto& [object, name] : names) object->setObjectName(QLatin1String(name));
  // The inventory program's window scales with its size from its design size; the portable checker's does not.
  if (!portable) new ui::FormScaler(this, QSize(826, 508));
  else resize(826, 508);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TTenkenDialog::FormActivate);
  // The callback captures this; the events object is a child of the dialog and is destroyed with
  // it.
  events->closeQuery = [this] { return FormCloseQuery(); };
  if (!portable) ListCheckDrives();
  else ListCheckDrives();  // the drive selector lists the drives of the PC
  LX_NAME_CONTROLS(Lsyousai, Lrirekiname, Lpclose, Llastznum, Lzensuu, Lstartnum, Lendnum, Ltenkennum, Lkasisuu,
                   Lbarkeisiki);
}

// The order is the index into medium_.keyLock, both when ShowLoaded sets the boxes and when
// LkeyLKsaveClick reads them. Changing it here would tie settings to the wrong boxes.
QList<QCheckBox*> TTenkenDialog::keyLockBoxes() const {
  return {CBkasi, CBheika, CBkyouka, CBzyoseki, CBmitouroku, CBkaritouroku, CBhukuhon, CBother};
}

void TTenkenDialog::ListCheckDrives() {
  CBdrive->clear();
  for (QChar c : platform::PresentDriveLetters()) CBdrive->addItem(QString(c) + QLatin1Char(':'));
  // Adding items to an empty combo box selects the first one. Resetting to -1 leaves no drive
  // chosen, so the user has to pick one.
  CBdrive->setCurrentIndex(-1);
}

// The label itself is the lock state. isHidden looks at the label's own flag, so a lock also
// counts while the dialog is not on screen, when isVisible would be false.
bool TTenkenDialog::locked() const { return Llock->isVisible() || !Llock->isHidden(); }

void TTenkenDialog::FormActivate() {
  // The times are refreshed first, because the log line below takes its clock text from them.
  medium_.RefreshCheckTimes();
  medium_.AppendCheckLog(QStringLiteral("Start tenken//") + medium_.times().clockText + QStringLiteral("\r\n"));
  if (onActivate) onActivate();
  ui::ShowMessage(this, kActivateText);
  // With a medium loaded the scanner's keys go to the scan field; without one the drive comes first.
  if (Ebookbar->isEnabled()) Ebookbar->setFocus();
  else CBdrive->setFocus();
}

// Closes the session and then lets the window close in every case: a failed save is reported, with
// the text the session returned in kept or a dash when that is empty, but does not hold the window
// open.
bool TTenkenDialog::FormCloseQuery() {
  QString kept;
  if (session_.Close(kept) != 0) {
    ui::ShowMessage(this, kCloseSaveFailedText.arg(kept.isEmpty() ? QStringLiteral("－") : kept));
  }
  if (onClose) onClose();
  return true;
}

void TTenkenDialog::CBdriveClick() {
  Bloadbase->setEnabled(true);
  if (onDriveChosen) onDriveChosen(CBdrive->currentText());
}

void TTenkenDialog::BchdriveClick() { ListCheckDrives(); }

void TTenkenDialog::BloadbaseClick() {
  // Each load needs a new choice of drive: only CBdriveClick enables this button again, also after
  // a load that failed.
  Bloadbase->setEnabled(false);
  const QString t = CBdrive->currentText();
  QString message;
  // The drive is passed as its letter, so E: becomes E. After the list has been refreshed nothing
  // is selected, and the empty text is turned into a null QChar instead of being indexed.
  const int r = session_.LoadMedium(t.isEmpty() ? QChar() : t[0], message);
  // The block list is handed on before the result is examined, so the receiver gets the session's
  // current entries after a failed load too.
  if (onBlockList) onBlockList(session_.blockEntries());
  if (!message.isEmpty()) ui::ShowMessage(this, message);
  // Results 1 and -1 leave the window's contents and the scan field as they were. Any other result
  // counts as loaded, even when a message has been shown with it.
  if (r == 1 || r == -1) return;
  ShowLoaded();
}

// Brings the whole window in line with a newly loaded medium and opens it for scanning. It must
// run after LoadMedium, since everything shown here is read from medium_.
void TTenkenDialog::ShowLoaded() {
  const QList<QCheckBox*> boxes = keyLockBoxes();
  for (int i = 0; i < 8; ++i) boxes[i]->setChecked(medium_.keyLock[i]);
  CBrireki->clear();
  CBrireki->addItems(medium_.history);
  // The scan list starts empty here; ShowScanList fills it after the first accepted scan.
  CBtenkensumi->clear();
  // A loaded medium begins a run: what the last run's scans said is gone.
  Lmsg->clear();
  Lmsg2->clear();
  ShowBase();
  Bsaisyuukei->setEnabled(true);
  Ebookbar->setEnabled(true);
  Ebookbar->setFocus();
}

// Copies the medium's figures to the labels and computes no count itself, so it can be called
// again at any time. toCheck is shown twice, in the status group and in the base information.
void TTenkenDialog::ShowBase() {
  const CheckBase& b = medium_.base;
  Lmakedate->setText(b.makeDate);
  Lschoolname->setText(b.schoolText);
  Lbarkeisiki->setText(b.barcodeText);
  Lstartnum->setText(b.rangeStart);
  Lendnum->setText(b.rangeEnd);
  Llastznum->setText(b.lastNumber);
  Lzensuu->setText(b.collectionCount);
  Ltenkennum->setText(QString::number(b.toCheck));
  Lkasisuu->setText(b.lentToCheck);
  Llasttenken->setText(b.lastCheck);
  Lyoteisuu->setText(QString::number(b.toCheck));
  Lsumi->setText(QString::number(b.checked));
  Lkasi->setText(QString::number(b.lent));
  Lmitouroku->setText(QString::number(b.unregistered));
  Lkaritouroku->setText(QString::number(b.provisional));
  Lzyoseki->setText(QString::number(b.withdrawn));
  Lizyou->setText(QString::number(b.anomalies));
  Lzan->setText(QString::number(b.remaining));
  Lkonkai->setText(QString::number(b.runCount));
  // A maximum of 0 with a minimum of 0 would turn the bar into Qt's moving busy indicator, so an
  // empty range gets a maximum of 1.
  PBdata->setMaximum(qMax(1, b.toCheck));
  // QProgressBar ignores values outside its range. With 200 to check and 203 checked the value is
  // held at 200, and the bar shows full instead of staying at an older value.
  PBdata->setValue(qBound(0, b.checked, PBdata->maximum()));
}

// Stops scanning until BrelrockClick: the notice appears, the scan field goes off and the focus
// moves to the read-only Etaihi.
void TTenkenDialog::Lock() {
  Llock->show();
  Ebookbar->setEnabled(false);
  Etaihi->setFocus();
}

void TTenkenDialog::ShowScanList() {
  CBtenkensumi->clear();
  CBtenkensumi->addItems(medium_.runList);
  // Selects the newest entry: with 12 entries index 11, and with none -1, which means no
  // selection.
  CBtenkensumi->setCurrentIndex(static_cast<int>(medium_.runList.size()) - 1);
  // Set last, because choosing an index replaces the text in the edit line.
  CBtenkensumi->setEditText(session_.lastEntry());
}

// Handles one scan, which the scanner ends with the Enter key. The outcome returned by the session
// decides separately about list, beep, clearing and lock, so these can occur in any combination.
void TTenkenDialog::EbookbarEnter() {
  if (!Ebookbar->isEnabled()) return;
  Lmsg->clear();
  Lmsg2->clear();
  const ScanOutcome o = session_.HandleScan(Ebookbar->text());
  Lmsg->setText(o.msg);
  Lmsg2->setText(o.msg2);
  // Only result 0 refreshes the scan list, while the counts below are redrawn for every outcome.
  if (o.result == 0) ShowScanList();
  ShowBase();
  if (o.beep) QApplication::beep();
  // Unless the outcome asks for clearing, the scanned text stays in the field.
  if (o.clearEntry) Ebookbar->clear();
  // Focus is settled last and in one place: a lock sends it to Etaihi, otherwise it returns to the
  // field for the next scan.
  if (o.lock) Lock();
  else Ebookbar->setFocus();
}

// Releases the lock and discards messages and any leftover entry text. It does the same when
// nothing is locked.
void TTenkenDialog::BrelrockClick() {
  Llock->hide();
  Lmsg->clear();
  Lmsg2->clear();
  Ebookbar->clear();
  if (medium_.baseLines.isEmpty()) return;  // no medium loaded: the entry stays off
  Ebookbar->setEnabled(true);
  if (portable_) QApplication::beep();
  Ebookbar->setFocus();
}

// Takes back the scan whose number stands in the list's edit line. Result 1 changes nothing on
// screen, any other non-zero result locks the entry without showing the message, and 0 shows it
// and redraws list and counts.
void TTenkenDialog::BcanbefClick() {
  QString msg;
  const int r = session_.Undo(CBtenkensumi->currentText(), msg);
  if (r == 1) return;
  if (r != 0) {
    Lock();
    return;
  }
  Lmsg->setText(msg);
  ShowScanList();
  ShowBase();
}

// Has the session count again and passes on its block list. Results -1 and -2 each bring their own
// message, and the figures are redrawn in every case.
void TTenkenDialog::BsaisyuukeiClick() {
  const int r = session_.ReTally();
  if (onBlockList) onBlockList(session_.blockEntries());
  if (r == -1) ui::ShowMessage(this, kNoBlockListText);
  if (r == -2) ui::ShowMessage(this, kNoBlocksText);
  ShowBase();
}

void TTenkenDialog::LkeyLKsaveClick() {
  const QList<QCheckBox*> boxes = keyLockBoxes();
  // Saving writes the boxes; the locks of this run stay as they were loaded.
  const std::array<bool, 8> inUse = medium_.keyLock;
  for (int i = 0; i < 8; ++i) medium_.keyLock[i] = boxes[i]->isChecked();
  const int r = medium_.SaveKeyLockSettings();
  medium_.keyLock = inUse;
  ui::ShowMessage(this, r == 0 ? kKeyLockSavedText : kKeyLockSaveFailedText);
}

// Opens the scan list of the history entry that was picked. If that fails, the panel keeps its
// earlier contents and is not opened.
void TTenkenDialog::CBrirekiClick() {
  QString title;
  QStringList lines;
  if (medium_.OpenRunScanList(CBrireki->currentText(), title, lines) != 0) {
    ui::ShowMessage(this, kNoHistoryFileText);
    return;
  }
  Lrirekiname->setText(title);
  LBtenkensumi->clear();
  LBtenkensumi->addItems(lines);
  Prireki->show();
  // The panel overlaps its sibling controls, so it is lifted above them each time it is shown.
  Prireki->raise();
}

// Toggles by the rows' own hidden flag, so each click reverses the last one whatever the state of
// the widgets around them.
void TTenkenDialog::LsyousaiClick() {
  // One line: the heading line alone, whole; full: every row under it too.
  syousaiRows_->setVisible(syousaiRows_->isHidden());
}

}  // namespace lx::tenken
