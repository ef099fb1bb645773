/*
 * Builds the check window and looks one item up in two ways: by material number through its entry
 * slot, or by a file number and data number typed in directly. Both lookups end in the shared pair
 * zfn_, zdn_, read the basic and lending records at that place and fill their own half of the
 * window for comparison. The forced return acts on that pair and on registrationNumber_, so a
 * lookup must come first; its button is enabled only when the lending record just read shows a
 * loan.
 */
#include "U_zdatakobetu.h"

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "ItemCheck.h"
#include "frame/SystemSettings.h"
#include "frame/TanmatuSettings.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "store/lending/LendingPaths.h"
#include "ui/ClickLabel.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/WindowPlace.h"

extern const char kLxBuildText[];

namespace lx::zdkobetu {

namespace {
// The digits hint only steers input methods and rejects nothing, so the handlers still test what
// toInt makes of the text.
QLineEdit* NumberField(const char* name, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  e->setInputMethodHints(Qt::ImhDigitsOnly);
  return e;
}
void ShowError(QWidget* owner, const QString& text, int code) { ui::ShowMessage(owner, text + QString::number(code)); }
}  // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("LXBASEV4　登録データ個別検査"));
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* v = new QVBoxLayout(central);
  v->addWidget(new QLabel(QStringLiteral("登録番号がわかる場合は、下のテキストボックスに登録番号を入力して，エンターキーを押して下さい。"), central));
  Eznum = NumberField("Eznum", central);
  v->addWidget(Eznum);
  v->addWidget(new QLabel(QStringLiteral("書誌エントリー番号がわかる場合は、エントリーファイル番号とエントリーデータ番号を入力して下さい。"), central));
  auto* entry = new QHBoxLayout;
  Ezfn = NumberField("Ezfn", central);
  Ezdn = NumberField("Ezdn", central);
  entry->addWidget(new QLabel(QStringLiteral("エントリーファイル番号(ZFN)："), central));
  entry->addWidget(Ezfn);
  entry->addWidget(new QLabel(QStringLiteral("エントリーデータ番号(ZDN)："), central));
  entry->addWidget(Ezdn);
  v->addLayout(entry);
  auto* g = new QGridLayout;
  Mzsyosi = new QPlainTextEdit(central);
  Mzsyosi->setObjectName(QStringLiteral("Mzsyosi"));
  Mzsyosi->setReadOnly(true);
  Mesyosi = new QPlainTextEdit(central);
  Mesyosi->setObjectName(QStringLiteral("Mesyosi"));
  Mesyosi->setReadOnly(true);
  Lzfn = ui::NamedLabel(QStringLiteral("-"), "Lzfn", central);
  Lzdn = ui::NamedLabel(QStringLiteral("-"), "Lzdn", central);
  Lzkasi = ui::NamedLabel(QStringLiteral("-/-"), "Lzkasi", central);
  Lznum = ui::NamedLabel(QStringLiteral("-"), "Lznum", central);
  Lekasi = ui::NamedLabel(QStringLiteral("-/-"), "Lekasi", central);
  g->addWidget(new QLabel(QStringLiteral("蔵書番号でリードした書誌データ："), central), 0, 0, 1, 4);
  g->addWidget(Mzsyosi, 1, 0, 1, 4);
  g->addWidget(new QLabel(QStringLiteral("ZFN番号："), central), 2, 0);
  g->addWidget(Lzfn, 2, 1);
  g->addWidget(new QLabel(QStringLiteral("ZDN番号："), central), 2, 2);
  g->addWidget(Lzdn, 2, 3);
  g->addWidget(new QLabel(QStringLiteral("蔵書番号でリードした貸出データ："), central), 3, 0, 1, 2);
  g->addWidget(Lzkasi, 3, 2);
  g->addWidget(new QLabel(QStringLiteral("エントリー番号でリードした書誌データ："), central), 4, 0, 1, 4);
  g->addWidget(Mesyosi, 5, 0, 1, 4);
  g->addWidget(new QLabel(QStringLiteral("登録番号："), central), 6, 0);
  g->addWidget(Lznum, 6, 1);
  g->addWidget(new QLabel(QStringLiteral("エントリー番号でリードした貸出データ："), central), 7, 0, 1, 2);
  g->addWidget(Lekasi, 7, 2);
  v->addLayout(g);
  auto* note = new QLabel(QStringLiteral("上下の検査結果は同じでなければなりません。異なる場合は、書誌データを廃棄して再登録して下さい。"
                                         "貸出データが異なる場合は、ここで返却処理を行って下さい。"),
                          central);
  note->setWordWrap(true);
  v->addWidget(note);
  auto* buttons = new QHBoxLayout;
  Bhenkyaku = ui::NamedButton(QStringLiteral("この資料を返却する"), "Bhenkyaku", central);
  Bhenkyaku->setEnabled(false);
  Bchagain = ui::NamedButton(QStringLiteral("再検査"), "Bchagain", central);
  Bclose = ui::NamedButton(QStringLiteral("閉じる"), "Bclose", central);
  buttons->addWidget(Bhenkyaku);
  buttons->addWidget(Bchagain);
  buttons->addStretch();
  buttons->addWidget(Bclose);
  v->addLayout(buttons);
  Lkasidir = ui::NamedLabel(QString(), "Lkasidir", this);
  auto* version = ui::Named(new ui::ClickLabel(QStringLiteral("バージョン"), this), "Lversion");
  version->setLinkStyle();
  statusBar()->addWidget(Lkasidir);
  statusBar()->addPermanentWidget(version);
  connect(version, &ui::ClickLabel::clicked, this, [this] {
    ui::ShowMessage(this, QString::fromLatin1(kLxBuildText) + QStringLiteral("\nLXBASEV4・登録データ個別検査 lx4zdkobetu"));
  });
  connect(Eznum, &QLineEdit::returnPressed, this, &TMainForm::EznumKeyPress);
  connect(Ezfn, &QLineEdit::returnPressed, this, &TMainForm::EzfnKeyPress);
  connect(Ezdn, &QLineEdit::returnPressed, this, &TMainForm::EzdnKeyPress);
  connect(Bhenkyaku, &QPushButton::clicked, this, &TMainForm::BhenkyakuClick);
  connect(Bchagain, &QPushButton::clicked, this, &TMainForm::BchagainClick);
  connect(Bclose, &QPushButton::clicked, this, &QWidget::close);
  resize(640, 620);
  ui::CenterOnScreen(this);
  // Runs after the widgets are built because it writes to Lkasidir, and before any lookup because
  // those need rootMoved_ and the return needs session_.
  FormCreate();
  LX_NAME_CONTROLS(Eznum, Ezfn, Ezdn, Mzsyosi, Mesyosi, Lzfn, Lzdn, Lzkasi, Lznum, Lekasi, Lkasidir, Bhenkyaku,
                   Bchagain, Bclose);
}

void TMainForm::FormCreate() {
  today_ = platform::Today();
  // The return locks as the counter does: the lock mode of the system settings and this PC's terminal number.
  frame::ReadSystemSettings(session_);
  frame::ReadTanmatuNumberIfPresent(session_);
  // Taken once here: the lending reads and the forced return all get this value, so a marker file
  // that appears later counts only in a new window.
  rootMoved_ = QFile::exists(platform::MapPath(store::lending::kKasiDirIdouMarker));
  Lkasidir->setText(rootMoved_ ? QStringLiteral("貸出フォルダー移動完了") : QStringLiteral("貸出フォルダー移動未完了"));
}

// Reads the lending record at zfn_, zdn_, so the caller must set the pair first. The button
// follows this record: "1/1" enables it and "0/1" disables it. A failed read disables it too, as
// there is then no known loan to clear.
void TMainForm::ShowKasi(QLabel* label) {
  store::lending::KasiRecord r;
  const int rc = ReadItemKasi(rootMoved_, zfn_, zdn_, &r);
  if (rc < 0) {
    ShowError(this, QStringLiteral("貸出データリードエラー/err="), rc);
    Bhenkyaku->setEnabled(false);
    return;
  }
  label->setText(KasiLabel(r));
  Bhenkyaku->setEnabled(r.lent != 0);
}

void TMainForm::EznumKeyPress() {
  registrationNumber_ = Eznum->text().trimmed();
  bool ok = false;
  const int n = registrationNumber_.toInt(&ok);
  // Text that is not a whole number is looked up as 0. The later steps run even after an error, so
  // one bad number can bring three boxes: a slot without a place gives -4 here, then the basic
  // record and the lending record each report their own failure.
  const int rc = ReadItemEntrySlot(ok ? n : 0, &zfn_, &zdn_);
  if (rc < 0) ShowError(this, QStringLiteral("蔵書エントリーリードエラー/err="), rc);
  Lzfn->setText(QString::number(zfn_));
  Lzdn->setText(QString::number(zdn_));
  QString text;
  const int b = ReadItemBsyosi(zfn_, zdn_, &text);
  Mzsyosi->setPlainText(text);
  if (b < 0) ShowError(this, QStringLiteral("基本書誌リードエラー/err="), b);
  ShowKasi(Lzkasi);
}

// Checks only the field where Enter was pressed: 0 to 1000 passes, 1001 brings the message and
// stops. While the other field is empty LookUpByEntry returns silently, so entering 3 as the file
// number just moves the focus on, and entering 7 as the data number then looks up (3, 7).
void TMainForm::EntryEntered(QLineEdit* own, QLineEdit* other) {
  bool ok = false;
  const int v = own->text().trimmed().toInt(&ok);
  if (!ok || v < 0 || v > 1000) {
    ui::ShowMessage(this, QStringLiteral("値が不正です！"));
    return;
  }
  LookUpByEntry();
  other->setFocus();
}

void TMainForm::EzfnKeyPress() { EntryEntered(Ezfn, Ezdn); }
void TMainForm::EzdnKeyPress() { EntryEntered(Ezdn, Ezfn); }

void TMainForm::LookUpByEntry() {
  bool okF = false, okD = false;
  const int f = Ezfn->text().trimmed().toInt(&okF);
  const int d = Ezdn->text().trimmed().toInt(&okD);
  if (!okF || !okD || f < 0 || f > 1000 || d < 0 || d > 1000) return;
  zfn_ = f;
  zdn_ = d;
  QString text;
  const int b = ReadItemBsyosi(zfn_, zdn_, &text);
  Mesyosi->setPlainText(text);
  if (b < 0) ShowError(this, QStringLiteral("基本書誌リードエラー/err="), b);
  ShowKasi(Lekasi);
  qint32 number = 0;
  const int s = ReadPlaceSentory(zfn_, zdn_, &number);
  if (s < 0) {
    ShowError(this, QStringLiteral("書誌エントリーリードエラー/err="), s);
    return;
  }
  Lznum->setText(QString::number(number));
  // ForceItemReturn writes this text into the history lines, so after this lookup it is the number
  // found at the place, not the text of Eznum.
  registrationNumber_ = QString::number(number);
}

void TMainForm::BhenkyakuClick() {
  // The date is taken at the click, not at start, so a window left open past midnight still
  // records the current day.
  const int rc = ForceItemReturn(session_, rootMoved_, zfn_, zdn_, registrationNumber_, platform::Today());
  if (rc < 0) ShowError(this, QStringLiteral("貸出データライトエラー/err="), rc);
  store::lending::KasiRecord r;
  // The record is read again instead of assuming the outcome, so a refused return still shows the
  // loan. After a good one "1/1" turns into "0/1", because the reservation mark stays.
  if (ReadItemKasi(rootMoved_, zfn_, zdn_, &r) == 0) {
    Lzkasi->setText(KasiLabel(r));
    Lekasi->setText(KasiLabel(r));
  }
  Bhenkyaku->setEnabled(false);
}

void TMainForm::BchagainClick() {
  Eznum->clear();
  Ezfn->clear();
  Ezdn->clear();
  Mzsyosi->clear();
  Mesyosi->clear();
  Lzfn->setText(QStringLiteral("-"));
  Lzdn->setText(QStringLiteral("-"));
  Lznum->setText(QStringLiteral("-"));
  Lzkasi->setText(QStringLiteral("-/-"));
  Lekasi->setText(QStringLiteral("-/-"));
  // zfn_, zdn_ and registrationNumber_ keep the last item, so this is what stops a return from
  // acting on an item no longer shown.
  Bhenkyaku->setEnabled(false);
  Eznum->setFocus();
}

}  // namespace lx::zdkobetu
