/*
 * Builds the viewer's window and fills it in answer to clicks. The constructor makes the controls,
 * connects the lists and then calls FormCreate, which starts the log session, shows the last
 * number and lists the files. A click on a list item takes the file number from its text, has that
 * file read, and puts the result into the grid and the count label of the same side. The entry
 * side and the place side work alike and independently of each other.
 */
#include "U_chsyosi.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

#include "EntryView.h"
#include "frame/OpLog.h"
#include "frame/ProgramInfo.h"
#include "ui/ClickLabel.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

// Declared outside the namespace, because inside it the same line would name a different variable.
extern const char kLxBuildText[];

namespace lx::chsyosi {

namespace {

// The 1000 rows match the slots of one file, so Fill never has to resize the grid. The parent
// widget owns it.
QTableWidget* Grid(const char* name, const QStringList& titles, QWidget* parent) {
  auto* g = new QTableWidget(1000, 4, parent);
  g->setObjectName(QLatin1String(name));
  g->setHorizontalHeaderLabels(titles);
  g->verticalHeader()->hide();
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  return g;
}

// setItem hands the new item to the grid, which deletes the one it replaces, so repeated clicks do
// not pile up items.
void Fill(QTableWidget* grid, const EntryRows& rows) {
  for (int r = 0; r < rows.rows.size(); ++r)
    for (int c = 0; c < rows.rows[r].size(); ++c) grid->setItem(r, c, new QTableWidgetItem(rows.rows[r][c]));
}

}  // namespace

const frame::ProgramInfo& Info() {
  // Built once, on the first call; the reference handed out stays valid for the rest of the run.
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = kProgramCode;
    i.fileName = QStringLiteral("lx4chsyosi");
    i.caption = kCaption;
    i.mutexName = QStringLiteral("lx4chsyosi015");
    i.buildText = kLxBuildText;
    return i;
  }();
  return info;
}

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(kCaption);
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* g = new QGridLayout(central);
  Llastzn = new QLabel(QStringLiteral("00000000"), central);
  Llastzn->setObjectName(QStringLiteral("Llastzn"));
  g->addWidget(new QLabel(QStringLiteral("登録最終番号："), central), 0, 0);
  g->addWidget(Llastzn, 0, 1);
  Lver = ui::LinkLabel(QStringLiteral("バージョン情報"), central);
  g->addWidget(Lver, 0, 3, Qt::AlignRight);
  // Lver is held as a plain QLabel, which has no clicked signal. The cast relies on LinkLabel
  // having made a ClickLabel.
  connect(static_cast<ui::ClickLabel*>(Lver), &ui::ClickLabel::clicked, this,
          [this] { ui::ShowMessage(this, frame::VersionText(Info())); });

  Ezousyo = new QLineEdit(central);
  Ezousyo->setObjectName(QStringLiteral("Ezousyo"));
  Esyosi = new QLineEdit(central);
  Esyosi->setObjectName(QStringLiteral("Esyosi"));
  g->addWidget(new QLabel(QStringLiteral("蔵書エントリーファイル番号："), central), 1, 0);
  g->addWidget(Ezousyo, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("書誌エントリーファイル番号："), central), 1, 2);
  g->addWidget(Esyosi, 1, 3);
  LBzousyo = new QListWidget(central);
  LBzousyo->setObjectName(QStringLiteral("LBzousyo"));
  LBsyosi = new QListWidget(central);
  LBsyosi->setObjectName(QStringLiteral("LBsyosi"));
  SGzousyo = Grid("SGzousyo", {QStringLiteral("番号："), QStringLiteral("ﾌｧｲﾙ番号："), QStringLiteral("ﾃﾞｰﾀ番号："),
                               QStringLiteral("ｴﾝﾄﾘ番号：")}, central);
  SGsyosi = Grid("SGsyosi", {QStringLiteral("番号："), QStringLiteral("ﾌｧｲﾙ番号："), QStringLiteral("ﾃﾞｰﾀ番号："),
                             QStringLiteral("蔵書番号：")}, central);
  g->addWidget(LBzousyo, 2, 0);
  g->addWidget(SGzousyo, 2, 1);
  g->addWidget(LBsyosi, 2, 2);
  g->addWidget(SGsyosi, 2, 3);
  Lzentorynum = new QLabel(central);
  Lzentorynum->setObjectName(QStringLiteral("Lzentorynum"));
  Lsentorynum = new QLabel(central);
  Lsentorynum->setObjectName(QStringLiteral("Lsentorynum"));
  g->addWidget(Lzentorynum, 3, 1);
  g->addWidget(Lsentorynum, 3, 3);
  g->setRowStretch(2, 1);
  connect(LBzousyo, &QListWidget::itemClicked, this, [this] { LBzousyoClick(); });
  connect(LBsyosi, &QListWidget::itemClicked, this, [this] { LBsyosiClick(); });
  resize(900, 600);
  // Has to come after the controls are made: it writes to Llastzn and to both lists, whose
  // pointers are null until then.
  FormCreate();
  LX_NAME_CONTROLS(Llastzn, Ezousyo, Esyosi, LBzousyo, LBsyosi, SGzousyo, SGsyosi, Lzentorynum, Lsentorynum, Lver);
}

void TMainForm::FormCreate() {
  session_.programCode = kProgramCode;
  // Read into session_ before the first log entry is written from that same session.
  frame::ReadLogSettings(session_, kProgramCode);
  frame::AppendOpLog(session_, 0, frame::EventCode(kProgramCode, 1), QStringLiteral("起動"), QStringLiteral("－"));
  int last = 0;
  // On a failure the label keeps its "00000000" and no message appears.
  if (ShowLastMaterialNumber(last) == 0) Llastzn->setText(QString::number(last));
  // Every entry and place file there is (the store allows a thousand of each).
  LBzousyo->addItems(ListEntryFiles());
  LBsyosi->addItems(ListPlaceFiles());
}

void TMainForm::LBzousyoClick() {
  if (!LBzousyo->currentItem()) return;
  const int k = FileNumberOfItem(LBzousyo->currentItem()->text());
  if (k < 0) return;
  // Set before the file is read, so after an error the field names the file just chosen while the
  // grid still shows the last one read.
  Ezousyo->setText(QString::number(k));
  EntryRows rows;
  const int r = ShowZentoryFile(k, rows);
  if (r < 0) {
    Lzentorynum->setText(QStringLiteral("蔵書エントリーエラーerr=") + QString::number(r));
    return;
  }
  Fill(SGzousyo, rows);
  Lzentorynum->setText(QString::number(rows.used));
}

void TMainForm::LBsyosiClick() {
  if (!LBsyosi->currentItem()) return;
  const int k = FileNumberOfItem(LBsyosi->currentItem()->text());
  if (k < 0) return;
  Esyosi->setText(QString::number(k));
  EntryRows rows;
  const int r = ShowSentoryFile(k, rows);
  // As on the entry side, an error only replaces the count in the label; the grid is left alone.
  if (r < 0) {
    Lsentorynum->setText(QStringLiteral("書誌エントリーエラーerr=") + QString::number(r));
    return;
  }
  Fill(SGsyosi, rows);
  Lsentorynum->setText(QString::number(rows.used));
}

// closed_ limits the end entry to one per window, even when the close event comes more than once.
void TMainForm::FormCloseQuery() {
  if (closed_) return;
  closed_ = true;
  frame::AppendOpLog(session_, 0, frame::EventCode(kProgramCode, 2), QStringLiteral("終了"), QStringLiteral("－"));
}

void TMainForm::closeEvent(QCloseEvent* event) {
  FormCloseQuery();
  event->accept();
}

}  // namespace lx::chsyosi
