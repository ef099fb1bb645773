/*
 * Builds and runs the main window for loans and overdue items: a loan list, a list by borrower, a
 * page for reservation files and a detailed check of lending records, with floating panels for
 * output and batch return. Handlers change the filter, ticks or marks in the CTien object, which
 * recomputes its grids, and the Show methods then copy those grids into the tables, where table
 * row r stands for grid row r + 1. Scans and batch returns run as LongJob work off the window's
 * thread, and the widgets are refreshed in the function given for the end of the job. The last two
 * pages read a lending record into a set of fields, keep a copy of it as first seen, and pass both
 * to the writer when the user saves. These two pages share currentPlace, the position of the
 * record being edited, which is cleared before another item is shown.
 */
#include "U_tien.h"

#include "U_seisan.h"

#include <tuple>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

#include "frame/HaitaLock.h"
#include "frame/OpLog.h"
#include "windows/frame/ProgramWindow.h"
#include "windows/overdue/ListOutput.h"
#include "windows/overdue/LoanGridView.h"
#include "platform/CommaText.h"
#include "store/users/UserIndex.h"
#include "ui/CellWidth.h"
#include "ui/CutText.h"
#include "ui/FormEvents.h"
#include "ui/FixedCells.h"
#include "ui/FormScaler.h"
#include "ui/GridPainter.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/LongJob.h"
#include "ui/WaitCursor.h"
#include "ui/WindowChecks.h"
#include "DetailCheck.h"
#include "KasiRecordFields.h"
#include "KasiRecordView.h"
#include "ReservationFiles.h"

namespace lx::tien {
namespace {

using overduewindow::AddTotalLabel;

// A panel floating over the page: opaque, so nothing of the page shows through it.
void FloatingPanelLook(QFrame* panel) {
  panel->setFrameShape(QFrame::Panel);
  panel->setAutoFillBackground(true);
}

// Shows or hides a floating panel; shown, it is as large as its texts ask and lies above the page.
void ToggleFloatingPanel(QWidget* panel, bool show) {
  panel->setVisible(show);
  if (!show) return;
  // The size is worked out anew at each showing, so texts or fonts that grew since the last one
  // still fit.
  panel->adjustSize();
  // The panels and the tab widget are siblings under the same parent, so the stacking order alone
  // decides which of them is seen.
  panel->raise();
}

// A floating output panel: its heading, the option and preview check boxes, the file and print buttons and
// the close link; hidden.
struct OutputPanel {
  QFrame* panel;
  QCheckBox *option, *preview;
  QPushButton *file, *print, *close;
};
OutputPanel MakeOutputPanel(QWidget* parent, const QString& heading, const QString& option) {
  auto* p = new QFrame(parent);
  FloatingPanelLook(p);
  auto* l = new QVBoxLayout(p);
  l->addWidget(new QLabel(heading, p));
  // The braces fill the struct by position, so these must follow the declared order: option,
  // preview, file, print, close. Two exchanged buttons would still compile, since their types are
  // the same.
  const OutputPanel o{p,
                      new QCheckBox(option, p),
                      new QCheckBox(QStringLiteral("プレビューを表示"), p),
                      new QPushButton(QStringLiteral("ファイル"), p),
                      new QPushButton(QStringLiteral("印刷"), p),
                      new QPushButton(QStringLiteral("閉じる"), p)};
  for (QWidget* w : std::initializer_list<QWidget*>{o.option, o.preview, o.file, o.print, o.close}) l->addWidget(w);
  p->adjustSize();
  // The panel belongs to no layout of its parent, so it keeps this place, given in the parent's
  // coordinates.
  p->move(200, 120);
  p->hide();
  return o;
}

// Gives the headings of the borrower grid: seven fixed ones, then 44 numbered loan columns, then
// empty ones up to 153. That total must agree with the column count set in the constructor and
// with the limit in ShowUserGrid.
QStringList UserKasiHeader() {
  QStringList h{QStringLiteral("ﾚ選択"), QStringLiteral("番号"), QStringLiteral("利用者ID"), QStringLiteral("所属"),
                QStringLiteral("氏名"), QStringLiteral("貸出残"), QStringLiteral("遅延数")};
  // Loans start at column 7, so the number is the column less 6: column 7 is headed 1 and column
  // 50 is headed 44.
  for (int c = 7; c <= 50; ++c) h << QStringLiteral("貸出資料 ") + QString::number(c - 6);
  // The columns past the loans carry no heading (not Qt's numbers).
  while (h.size() < 153) h << QString();
  return h;
}

// The question before a lending record is rewritten from a panel.
bool AskKasiUpdate(QWidget* owner) {
  // Anything but Yes counts as a refusal, so the caller then leaves the record as it is.
  return ui::AskYesNo(owner, QStringLiteral("貸出データ更新の確認"), QStringLiteral("貸出データを更新します、よろしいか?")) ==
         ui::Answer::Yes;
}

}  // namespace

// The order matters here: the controls come first, then the frame and menus, then the connections,
// and FormCreate last, because it fills combo boxes and labels that must already exist. The first
// scan is not started here but at the first activation.
TMainForm::TMainForm(CTien& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kTienCaption);
  // The FormScaler made further down takes size() as its starting size, so a change here also
  // changes what the rescaling is measured against.
  resize(1000, 640);
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  auto* totals = new QHBoxLayout;
  Ltkasinum = AddTotalLabel(central, totals, QStringLiteral("貸出累計"));
  Lnkasinum = AddTotalLabel(central, totals, QStringLiteral("年度内貸出累計"));
  Lckasinum = AddTotalLabel(central, totals, QStringLiteral("貸出残"));
  Lcyoyakunum = AddTotalLabel(central, totals, QStringLiteral("現在の予約数"));
  Lchikiate = AddTotalLabel(central, totals, QStringLiteral("現在の予約引当数"));
  totals->addStretch();
  // Today's date: year, month and day without leading zeros.
  for (auto [label, name, unit] : {std::tuple{&Ltyear, "Ltyear", "年"}, std::tuple{&Ltmonth, "Ltmonth", "月"},
                                   std::tuple{&Ltday, "Ltday", "日"}}) {
    *label = ui::Named(new QLabel(central), name);
    // The loop holds the address of the member, so the label is stored in Ltyear, Ltmonth or Ltday
    // and also added to the row.
    totals->addWidget(*label);
    // The unit label's name is built from the date label's, for instance Ltyearunit. The temporary
    // byte array lives until the end of this statement, so the pointer holds for the whole call.
    totals->addWidget(ui::Named(new QLabel(QString::fromUtf8(unit), central), (QByteArray(name) + "unit").constData()));
  }
  Lschname = new QLabel(central);
  Lkasidir = new QLabel(central);
  Lhaita = new QLabel(central);
  Lidhttp = new QLabel(central);
  for (QLabel* l : {Lschname, Lkasidir, Lhaita, Lidhttp}) totals->addWidget(l);
  layout->addLayout(totals);

  // The order of the addTab calls below fixes the page numbers 0 to 3, which PCkasidasiChange,
  // N8Click and N9Click use as bare numbers. A page put in between means changing them there too.
  PCkasidasi = new QTabWidget(central);
  // 貸出・遅延状況
  auto* page1 = new QWidget;
  auto* p1 = new QVBoxLayout(page1);
  auto* filters = new QHBoxLayout;
  CBskubun = new QComboBox(page1);
  CBskubun->addItems({QStringLiteral("全ての貸出状況"), QStringLiteral("自館資料の貸出状況"),
                      QStringLiteral("他館資料の貸出状況（既借受）"), QStringLiteral("他館資料の貸出状況（未借受）")});
  CBukubun = new QComboBox(page1);
  CBssyubetu = new QComboBox(page1);
  CBssort = new QComboBox(page1);
  CBssort->addItems(overduewindow::LoanSortChoices());
  RBasnd = new QRadioButton(QStringLiteral("昇順"), page1);
  RBdsnd = new QRadioButton(QStringLiteral("降順"), page1);
  // Descending is set at the start, so the first ResetChoices finds ascending off, filters the
  // list once and switches to ascending.
  RBdsnd->setChecked(true);
  CByohiki = new QCheckBox(QStringLiteral("予約引当資料も表示"), page1);
  for (QWidget* w : std::initializer_list<QWidget*>{CBskubun, CBukubun, CBssyubetu, CBssort, RBasnd, RBdsnd, CByohiki})
    filters->addWidget(w);
  filters->addStretch();
  // The buttons for ticked loans have a row of their own that keeps its room while they are hidden: showing
  // them at the first tick neither widens the window nor moves the grid.
  auto* ticked = new QHBoxLayout;
  Btokusoku = new QPushButton(QStringLiteral("選択データの督促状発行"), page1);
  CBtokuPre = new QCheckBox(QStringLiteral("プレビュー"), page1);
  Bsyosihenkou = new QPushButton(QStringLiteral("選択した書誌を修正する"), page1);
  Bsyosihenkou->setToolTip(QStringLiteral("チェックを付けた資料の書誌情報を修正します。"));
  for (QWidget* w : std::initializer_list<QWidget*>{Btokusoku, CBtokuPre, Bsyosihenkou}) {
    QSizePolicy kept = w->sizePolicy();
    kept.setRetainSizeWhenHidden(true);
    w->setSizePolicy(kept);
    ticked->addWidget(w);
    w->hide();
  }
  ticked->addStretch();
  p1->addLayout(filters);
  p1->addLayout(ticked);
  SGdata = ui::Named(overduewindow::MakeLoanGrid(page1), "SGdata");
  // Widens the columns so that the loan values can be read whole; the title column marked next is
  // the exception, as a title may have any length.
  overduewindow::KeepLoanValuesWhole(SGdata, true);
  ui::MarkFreeLength(SGdata, 3);  // titles
  p1->addWidget(SGdata);
  PCkasidasi->addTab(page1, QStringLiteral("貸出・遅延状況"));
  // 利用者別貸出遅延状況
  auto* page2 = new QWidget;
  auto* p2 = new QVBoxLayout(page2);
  auto* userBar = new QHBoxLayout;
  CBukubun2 = new QComboBox(page2);
  Lselall_tien = new QPushButton(QStringLiteral("全て選択"), page2);
  Lkaizyo_toku = new QPushButton(QStringLiteral("全て解除"), page2);
  Bdelsiryou = new QPushButton(QStringLiteral("選択した資料データを除外する"), page2);
  // Stays off until SGuserkasiClick finds a loan cell with text, because the exclusion works on
  // the current cell.
  Bdelsiryou->setEnabled(false);
  Bagain = new QPushButton(QStringLiteral("除外を再表示"), page2);
  // The clicked loan cell's text whole: it takes the bar's free width and as many lines as a long title needs.
  Lusdata = new QLabel(page2);
  Lusdata->setWordWrap(true);
  for (QWidget* w : std::initializer_list<QWidget*>{CBukubun2, Lselall_tien, Lkaizyo_toku, Bdelsiryou, Bagain})
    userBar->addWidget(w);
  userBar->addWidget(Lusdata, 1);
  p2->addLayout(userBar);
  SGuserkasi = new QTableWidget(page2);
  // Seven borrower columns and 146 for loans; UserKasiHeader pads its list to the same 153.
  SGuserkasi->setColumnCount(153);
  SGuserkasi->setHorizontalHeaderLabels(UserKasiHeader());
  SGuserkasi->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGuserkasi->verticalHeader()->hide();
  SGuserkasi->setWordWrap(false);  // one line a cell, as the loan grid
  // The borrower's ID and name whole, again whenever the fonts grow, and the rescales start from these widths;
  // a loan cell holds a title of free length, which Lusdata shows whole once the cell is clicked.
  ui::WidenAgainOnChange(SGuserkasi, [this] { KeepBorrowerValuesWhole(); });
  // These widths are recorded before the FormScaler exists. ResizeKit1ExitResize goes back to them
  // at each resize, so the factors of successive resizes do not multiply.
  for (int c = 0; c < SGuserkasi->columnCount(); ++c) userKasiDesignWidths_ << SGuserkasi->columnWidth(c);
  for (int c = 7; c < SGuserkasi->columnCount(); ++c) ui::MarkFreeLength(SGuserkasi, c);
  p2->addWidget(SGuserkasi);
  PCkasidasi->addTab(page2, QStringLiteral("利用者別貸出遅延状況"));
  auto* page3 = new QWidget;
  auto* p3v = new QVBoxLayout(page3);
  auto* p3 = new QHBoxLayout;
  Lyokasinum = AddTotalLabel(page3, p3, QStringLiteral("予約貸出中数"));
  Lhikiatenum = AddTotalLabel(page3, p3, QStringLiteral("予約引当中数"));
  p3->addStretch();
  Lyofilenum = AddTotalLabel(page3, p3, QStringLiteral("予約ﾌｧｲﾙ数："));
  p3v->addLayout(p3);
  Pyonumerr = new QFrame(page3);
  auto* pe = new QVBoxLayout(Pyonumerr);
  auto* peWarn = new QLabel(QStringLiteral("予約のある貸出データ数と予約ファイル数が一致しません！"), Pyonumerr);
  peWarn->setStyleSheet(QStringLiteral("color: red"));
  pe->addWidget(peWarn);
  pe->addWidget(new QLabel(QStringLiteral("貸出データを優先する時は、該当する「予約ファイル」を削除して下さい。"), Pyonumerr));
  pe->addWidget(new QLabel(QStringLiteral("予約ファイルを優先する時は、貸出データを「予約・引当て」に変更して下さい。"), Pyonumerr));
  Bchkasidata = new QPushButton(QStringLiteral("貸出データを予約引き当て状態に変更"), Pyonumerr);
  pe->addWidget(Bchkasidata);
  // PCkasidasiChange shows this warning when the number of reservation files fits none of the
  // counts from the scan.
  Pyonumerr->hide();
  p3v->addWidget(Pyonumerr);
  auto* files = new QHBoxLayout;
  LByoyakufile = new QListWidget(page3);
  files->addWidget(LByoyakufile);
  auto* reservation = new QFormLayout;
  CByoList = new QComboBox(page3);
  CBhikiList = new QComboBox(page3);
  reservation->addRow(QStringLiteral("予約資料："), CByoList);
  reservation->addRow(QStringLiteral("引当資料："), CBhikiList);
  Lyoyakutouroku = new QLabel(QStringLiteral("登録番号"), page3);
  Lyoyakutourokunum = new QLabel(page3);
  reservation->addRow(Lyoyakutouroku, Lyoyakutourokunum);
  Lyoyakutitle = new QLabel(page3);
  reservation->addRow(QStringLiteral("タイトル："), Lyoyakutitle);
  CByoyaku = new QComboBox(page3);
  CByoyaku->addItems({QStringLiteral("0:有効"), QStringLiteral("1:受付停止")});
  // Index -1 leaves the box blank, so that no state is shown before a reservation file has been
  // loaded.
  CByoyaku->setCurrentIndex(-1);
  reservation->addRow(QStringLiteral("予約受付："), CByoyaku);
  Eyoyakucount = new QLineEdit(page3);
  reservation->addRow(QStringLiteral("予約数："), Eyoyakucount);
  Eyoyakuhikiateid = new QLineEdit(page3);
  Lyoyakuhikiateinfo = new QLabel(page3);
  // The ID field stands where a form row normally has its caption, with the borrower's details
  // beside it.
  reservation->addRow(Eyoyakuhikiateid, Lyoyakuhikiateinfo);
  Ehikiatedate = new QLineEdit(page3);
  reservation->addRow(QStringLiteral("引当期限："), Ehikiatedate);
  Lhhikiatenum = new QLabel(page3);
  Lhhikiate = new QLabel(QStringLiteral("複本引当番号："), page3);
  reservation->addRow(Lhhikiate, Lhhikiatenum);
  // Shown only for the copy-hold line of a copy group's file.
  Lhhikiate->hide();
  Lhhikiatenum->hide();
  CLByoyakudata = new QListWidget(page3);
  reservation->addRow(CLByoyakudata);
  Bdelyfile = new QPushButton(QStringLiteral("選択した予約ファイルを削除"), page3);
  Bdelyfile->setEnabled(false);
  Bckhuitti = new QPushButton(QStringLiteral("予約数の検査"), page3);
  reservation->addRow(Bdelyfile, Bckhuitti);
  files->addLayout(reservation);
  p3v->addLayout(files, 1);
  // The lending record of the item stands beside its reservation file, so that the page fits the window.
  auto* lending = new QFormLayout;
  EtourokuNUM = new QLineEdit(page3);
  lending->addRow(QStringLiteral("登録番号："), EtourokuNUM);
  // The named members below are further pointers to the same controls. itemFields_ shows, reads
  // and clears them as one set, while the handlers use the names to reach a single control.
  itemFields_ = MakeKasiRecordFields(page3);
  CBkasiflag = itemFields_.lent;
  CByoyakuflag = itemFields_.mark;
  CBsaikasidasi = itemFields_.relend;
  CBusersyubetu = itemFields_.userKind;
  Ekasikaisuu = itemFields_.timesLent;
  Eyoyakukaisuu = itemFields_.timesReserved;
  Ekasiuserid = itemFields_.userId;
  Ekasidate = itemFields_.lendDate;
  Ekasikigen = itemFields_.dueDate;
  Elastkasidate = itemFields_.lastLendDate;
  LX_NAME_CONTROLS(CBkasiflag, CByoyakuflag, CBsaikasidasi, CBusersyubetu, Ekasikaisuu, Eyoyakukaisuu, Ekasiuserid,
                   Ekasidate, Ekasikigen, Elastkasidate);
  lending->addRow(QStringLiteral("貸出状態："), CBkasiflag);
  lending->addRow(QStringLiteral("予約状態："), CByoyakuflag);
  lending->addRow(QStringLiteral("再貸出フラグ："), CBsaikasidasi);
  lending->addRow(QStringLiteral("利用者種別："), CBusersyubetu);
  lending->addRow(QStringLiteral("貸出回数："), Ekasikaisuu);
  lending->addRow(QStringLiteral("予約回数："), Eyoyakukaisuu);
  lending->addRow(QStringLiteral("貸出ユーザーID："), Ekasiuserid);
  lending->addRow(QStringLiteral("貸出年月日："), Ekasidate);
  lending->addRow(QStringLiteral("貸出期限："), Ekasikigen);
  lending->addRow(QStringLiteral("最後の貸出日："), Elastkasidate);
  Lkasiuserinfo = new QLabel(page3);
  Lkasiusername = new QLabel(page3);
  Ltien = new QLabel(page3);
  Ltien->setStyleSheet(QStringLiteral("color: red"));
  Lmikousin = new QLabel(page3);
  auto* who = new QHBoxLayout;
  for (QLabel* l : {Lkasiuserinfo, Lkasiusername, Ltien, Lmikousin}) who->addWidget(l);
  lending->addRow(who);
  Bmikasidasi = new QPushButton(QStringLiteral("未貸出にする"), page3);
  Bmikasidasi->setEnabled(false);
  BchkasiOK = new QPushButton(QStringLiteral("貸出データの変更を記録する"), page3);
  // Off until the user edits a field, or until BmikasidasiClick or BchkasidataClick fills in new
  // values.
  BchkasiOK->setEnabled(false);
  lending->addRow(Bmikasidasi, BchkasiOK);
  files->addLayout(lending);
  PCkasidasi->addTab(page3, QStringLiteral("予約状況"));
  auto* page4 = new QWidget;
  auto* p4 = new QVBoxLayout(page4);
  // The ten data blocks in their panel, two rows of five, beside the page buttons.
  auto* blocks = new QGridLayout;
  Lsup = new QPushButton(QStringLiteral("▲"), page4);
  Lsdown = new QPushButton(QStringLiteral("▼"), page4);
  blocks->addWidget(Lsup, 0, 0);
  Psfile = new QWidget(page4);
  Psfile->setObjectName(QStringLiteral("Psfile"));
  Psfile->setToolTip(QStringLiteral("データブロックを変更します。"));
  auto* blockButtons = new QGridLayout(Psfile);
  blockButtons->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 10; ++i) {
    RB[i] = new QRadioButton(Psfile);
    // The number is padded to two digits, so the names run from RB00 to RB09.
    RB[i]->setObjectName(QStringLiteral("RB%1").arg(i, 2, 10, QLatin1Char('0')));
    // Five buttons to a row: button 7 goes to row 1, column 2.
    blockButtons->addWidget(RB[i], i / 5, i % 5);
    // The index is captured by value, but detailPage is read at the moment of the click: with page
    // 20 shown, button 7 chooses block 27.
    connect(RB[i], &QRadioButton::clicked, this, [this, i] { detailBlock = detailPage + i; });
  }
  RB[0]->setChecked(true);
  blocks->addWidget(Psfile, 0, 1, 2, 1);
  blocks->addWidget(Lsdown, 1, 0);
  Bchsyousai = new QPushButton(QStringLiteral("詳細検査"), page4);
  blocks->addWidget(Bchsyousai, 0, 2);
  p4->addLayout(blocks);
  p4->addWidget(new QLabel(QStringLiteral("※貸出データは、「登録番号順」ではなく「書誌エントリー順」に連続検査します。"), page4));
  // Row 0 holds the record places, and up to twelve groups of four rows follow, ending at row 48.
  // Column 0 holds the names and columns 1 to 1000 the records, so 50 by 1005 leaves a little to
  // spare.
  SGsyousai = new QTableWidget(50, 1005, page4);
  SGsyousai->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Row 0 (the record places) and column 0 (the item names) stay while the rest scrolls.
  SGsyousai->horizontalHeader()->hide();
  SGsyousai->verticalHeader()->hide();
  syousaiFixed_ = new ui::FixedCells(SGsyousai);
  syousaiFixed_->setFixedRows(1);
  syousaiFixed_->setFixedCols(1);
  p4->addWidget(SGsyousai);
  // The fields of the chosen lending record in two rows, so that the page fits the window.
  auto* detail = new QGridLayout;
  // A second set of the same fields, apart from itemFields_, so the two pages do not overwrite
  // each other's input.
  detailFields_ = MakeKasiRecordFields(page4);
  CBkasiflag2 = detailFields_.lent;
  CByoyakuflag2 = detailFields_.mark;
  CBsaikasidasi2 = detailFields_.relend;
  CBusersyubetu2 = detailFields_.userKind;
  Ekasikaisuu2 = detailFields_.timesLent;
  Eyoyakucount2 = detailFields_.timesReserved;
  Ekasiuserid2 = detailFields_.userId;
  Ekasidate2 = detailFields_.lendDate;
  Ekasikigen2 = detailFields_.dueDate;
  Elastkasidate2 = detailFields_.lastLendDate;
  LX_NAME_CONTROLS(CBkasiflag2, CByoyakuflag2, CBsaikasidasi2, CBusersyubetu2, Ekasikaisuu2, Eyoyakucount2,
                   Ekasiuserid2, Ekasidate2, Ekasikigen2, Elastkasidate2);
  Ltourokunum = new QLabel(page4);
  detail->addWidget(Ltourokunum, 0, 0);
  // Cell 0 is taken by Ltourokunum. With six cells to a row, the first five fields fill row 0 from
  // column 1, and the other five fill row 1 from column 0 to 4, which leaves columns 5 and 6 for
  // the two buttons.
  int cell = 1;
  for (QWidget* w : std::initializer_list<QWidget*>{CBkasiflag2, CByoyakuflag2, CBsaikasidasi2, CBusersyubetu2, Ekasikaisuu2,
                                                    Eyoyakucount2, Ekasiuserid2, Ekasidate2, Ekasikigen2, Elastkasidate2}) {
    detail->addWidget(w, cell / 6, cell % 6);
    ++cell;
  }
  Bsavekasikiroku2 = new QPushButton(QStringLiteral("貸出データの変更を記録する"), page4);
  Bsavekasikiroku2->setToolTip(QStringLiteral("貸出ﾃﾞｰﾀを、上記のﾃﾞｰﾀに更新します。"));
  // SGsyousaiClick turns this on once a record has been read, and ClearDetailPanel turns it off
  // again.
  Bsavekasikiroku2->setEnabled(false);
  Bselkaizyo = new QPushButton(QStringLiteral("選択解除"), page4);
  detail->addWidget(Bsavekasikiroku2, 1, 5);
  detail->addWidget(Bselkaizyo, 1, 6);
  p4->addLayout(detail);
  PCkasidasi->addTab(page4, QStringLiteral("貸出予約データ詳細検査"));
  CaptionDetailBlocks();
  layout->addWidget(PCkasidasi);
  setCentralWidget(central);
  statusBar();

  // The floating panels.
  Phenkyaku = new QFrame(central);
  FloatingPanelLook(Phenkyaku);
  auto* ph = new QVBoxLayout(Phenkyaku);
  ph->addWidget(new QLabel(QStringLiteral("◆一括返却◆"), Phenkyaku));
  auto* warn = new QLabel(QStringLiteral("ここでの返却処理は、個別の貸出情報を確認しません。選択に間違いがないか、十分に注意して下さい。"), Phenkyaku);
  warn->setStyleSheet(QStringLiteral("color: red"));
  warn->setWordWrap(true);
  ph->addWidget(warn);
  Phenkyaku->setToolTip(QStringLiteral("一括返却は、貸し出す状態を強制的に変更します。通常処理ではありませんので、可能な限り{カウンター｝メニューで返却処理して下さい。"));
  Bselhenall = new QPushButton(QStringLiteral("全て選択"), Phenkyaku);
  Bselhencan = new QPushButton(QStringLiteral("全て解除"), Phenkyaku);
  Bhenok = new QPushButton(QStringLiteral("返却処理実行"), Phenkyaku);
  Bhencan = new QPushButton(QStringLiteral("中止"), Phenkyaku);
  Lphenclose = new QPushButton(QStringLiteral("このパネルを閉じる"), Phenkyaku);
  for (QWidget* w : std::initializer_list<QWidget*>{Bselhenall, Bselhencan, Bhenok, Bhencan, Lphenclose}) ph->addWidget(w);
  // Nothing is ticked yet; TicksChanged enables the button as soon as at least one loan is.
  Bhenok->setEnabled(false);
  Phenkyaku->adjustSize();
  Phenkyaku->move(300, 120);
  Phenkyaku->hide();

  // MakeOutputPanel returns the controls in one struct. They are copied into members because the
  // handlers and the output functions reach them later by name.
  const OutputPanel out1 = MakeOutputPanel(central, QStringLiteral("◆貸出遅延状況の出力◆"), QStringLiteral("選択したデータのみ出力"));
  Pout1 = out1.panel;
  CBout1SEL = out1.option;
  CBout1prev = out1.preview;
  Bfile1 = out1.file;
  Bprint1 = out1.print;
  Lcloseout1 = out1.close;
  const OutputPanel out2 = MakeOutputPanel(central, QStringLiteral("◆利用者別貸出遅延状況の出力◆"), QStringLiteral("遅延図書に督促状を発行"));
  Pout2 = out2.panel;
  // The floating panels lie over their page's grid, which fills the window.
  for (QWidget* panel : {static_cast<QWidget*>(Phenkyaku), static_cast<QWidget*>(Pout1)})
    ui::MarkLiesOver(panel, {QStringLiteral("PCkasidasi"), QStringLiteral("SGdata")});
  // The strings repeat the names of the tab widget and the grid, so renaming one of those controls
  // means changing it here as well.
  ui::MarkLiesOver(Pout2, {QStringLiteral("PCkasidasi"), QStringLiteral("SGuserkasi")});
  CBtokusoku = out2.option;
  CBout2prev = out2.preview;
  Bfile2 = out2.file;
  Bprint2 = out2.print;
  Lcloseout2 = out2.close;
  LX_NAME_CONTROLS(Pout1, CBout1SEL, CBout1prev, Bfile1, Bprint1, Lcloseout1, Pout2, CBtokusoku, CBout2prev, Bfile2,
                   Bprint2, Lcloseout2);

  frame_ = new frame::ProgramFrame(this, program_.session, TienProgramInfo());
  frame_->AttachLabels(Lhaita, nullptr, Lidhttp);
  QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル"));
  file->setObjectName(QStringLiteral("Mfile"));
  N8 = file->addAction(QStringLiteral("一覧出力"));
  N9 = file->addAction(QStringLiteral("一括返却"));
  N13 = file->addAction(QStringLiteral("紛失精算"));
  N3 = file->addAction(QStringLiteral("このメニューを終了する"));
  connect(N13, &QAction::triggered, this, &TMainForm::N13Click);
  connect(N8, &QAction::triggered, this, &TMainForm::N8Click);
  connect(N9, &QAction::triggered, this, &TMainForm::N9Click);
  connect(N3, &QAction::triggered, this, &QWidget::close);
  QMenu* menu = menuBar()->addMenu(QStringLiteral("メニュー"));
  menu->setObjectName(QStringLiteral("Mmenu"));
  N11 = menu->addAction(QStringLiteral("*利用者管理"));
  N11->setStatusTip(QStringLiteral("｛貸出状況｝メニューを終了して、｛利用者管理｝メニューを起動します。利用者の登録や変更を行います。"));
  N10 = menu->addAction(QStringLiteral("*カウンター"));
  N10->setStatusTip(QStringLiteral("｛貸出状況｝メニューを終了して、｛カウンター｝メニューを起動します。資料の貸し出しや返却を行います。"));
  N15 = menu->addAction(QStringLiteral("*相互貸借"));
  N15->setStatusTip(QStringLiteral("｛貸出状況｝メニューを終了して、｛相互貸借｝メニューを起動します。他館の資料を受け入れたり、貸出・返却を行います。"));
  connect(N10, &QAction::triggered, this, &TMainForm::N10Click);
  connect(N11, &QAction::triggered, this, &TMainForm::N11Click);
  connect(N15, &QAction::triggered, this, &TMainForm::N15Click);
  frame_->AddHelpItems(ui::Named(menuBar()->addMenu(QStringLiteral("ヘルプ")), "Mhelp"));

  connect(SGdata, &QTableWidget::cellClicked, this, &TMainForm::SGdataClick);
  connect(Bselhenall, &QPushButton::clicked, this, &TMainForm::BselhenallClick);
  connect(Bselhencan, &QPushButton::clicked, this, &TMainForm::BselhencanClick);
  connect(Bhencan, &QPushButton::clicked, this, &TMainForm::BhencanClick);
  connect(Bhenok, &QPushButton::clicked, this, &TMainForm::BhenokClick);
  // Closing the panel this way keeps the ticks, whereas Bhencan clears them before it hides the
  // panel.
  connect(Lphenclose, &QPushButton::clicked, Phenkyaku, &QWidget::hide);
  connect(Lcloseout1, &QPushButton::clicked, Pout1, &QWidget::hide);
  connect(CByohiki, &QCheckBox::clicked, this, &TMainForm::CByohikiClick);
  // The activated signal comes from a choice by the user, not from setCurrentIndex. ResetChoices
  // can therefore set five boxes back without filtering the list once for each of them.
  connect(CBskubun, &QComboBox::activated, this, &TMainForm::CBskubunClick);
  connect(CBukubun, &QComboBox::activated, this, &TMainForm::CBukubunClick);
  connect(CBssyubetu, &QComboBox::activated, this, &TMainForm::CBssyubetuClick);
  connect(CBssort, &QComboBox::activated, this, &TMainForm::CBssortClick);
  // Both radio buttons use the handler of the sort box, which reads the key and the direction
  // together.
  connect(RBasnd, &QRadioButton::clicked, this, &TMainForm::CBssortClick);
  connect(RBdsnd, &QRadioButton::clicked, this, &TMainForm::CBssortClick);
  connect(CBukubun2, &QComboBox::activated, this, &TMainForm::CBukubun2Click);
  connect(SGuserkasi, &QTableWidget::cellClicked, this, &TMainForm::SGuserkasiClick);
  connect(Lselall_tien, &QPushButton::clicked, this, &TMainForm::Lselall_tienClick);
  connect(Lkaizyo_toku, &QPushButton::clicked, this, &TMainForm::Lkaizyo_tokuClick);
  connect(Bdelsiryou, &QPushButton::clicked, this, &TMainForm::BdelsiryouClick);
  connect(Bagain, &QPushButton::clicked, this, &TMainForm::BagainClick);
  connect(Bprint2, &QPushButton::clicked, this, &TMainForm::Bprint2Click);
  connect(Bfile2, &QPushButton::clicked, this, &TMainForm::Bfile2Click);
  connect(Lcloseout2, &QPushButton::clicked, Pout2, &QWidget::hide);
  connect(EtourokuNUM, &QLineEdit::returnPressed, this, &TMainForm::EtourokuNUMEnter);
  // Connected after the pages were added and N8 was made. Adding the first page already changes
  // the current index, and the handler, which uses N8, would then run with that action not yet
  // created.
  connect(PCkasidasi, &QTabWidget::currentChanged, this, &TMainForm::PCkasidasiChange);
  connect(Lsup, &QPushButton::clicked, this, &TMainForm::LsupClick);
  connect(Lsdown, &QPushButton::clicked, this, &TMainForm::LsdownClick);
  connect(Bchsyousai, &QPushButton::clicked, this, &TMainForm::BchsyousaiClick);
  connect(SGsyousai, &QTableWidget::cellClicked, this, &TMainForm::SGsyousaiClick);
  connect(Bsavekasikiroku2, &QPushButton::clicked, this, &TMainForm::Bsavekasikiroku2Click);
  connect(Bselkaizyo, &QPushButton::clicked, this, &TMainForm::ClearDetailPanel);
  connect(LByoyakufile, &QListWidget::itemClicked, this, &TMainForm::LByoyakufileClick);
  connect(Bdelyfile, &QPushButton::clicked, this, &TMainForm::BdelyfileClick);
  connect(Bchkasidata, &QPushButton::clicked, this, &TMainForm::BchkasidataClick);
  connect(Bckhuitti, &QPushButton::clicked, this, &TMainForm::BckhuittiClick);
  connect(CByoList, &QComboBox::textActivated, this, &TMainForm::CByoListClick);
  connect(CBhikiList, &QComboBox::textActivated, this, &TMainForm::CByoListClick);
  connect(Bmikasidasi, &QPushButton::clicked, this, &TMainForm::BmikasidasiClick);
  connect(BchkasiOK, &QPushButton::clicked, this, &TMainForm::BchkasiOKClick);
  // Choosing an entry by hand makes the record worth saving. Values set by code do not send
  // activated, so showing a record leaves the button as it was.
  for (QComboBox* c : {CBkasiflag, CByoyakuflag, CBsaikasidasi, CBusersyubetu})
    connect(c, &QComboBox::activated, BchkasiOK, [this] { BchkasiOK->setEnabled(true); });
  // For the same reason this is textEdited and not textChanged: setText and clear would send the
  // latter.
  for (QLineEdit* e : {Ekasikaisuu, Eyoyakukaisuu, Ekasiuserid, Ekasidate, Ekasikigen, Elastkasidate})
    connect(e, &QLineEdit::textEdited, BchkasiOK, [this] { BchkasiOK->setEnabled(true); });
  connect(Bprint1, &QPushButton::clicked, this, &TMainForm::Bprint1Click);
  connect(Bfile1, &QPushButton::clicked, this, &TMainForm::Bfile1Click);
  connect(Btokusoku, &QPushButton::clicked, this, &TMainForm::BtokusokuClick);
  connect(Bsyosihenkou, &QPushButton::clicked, this, &TMainForm::BsyosihenkouClick);

  // Gives a widget's tool tip to the status bar too, unless it has a status tip of its own. The
  // search finds the children that exist at this point, so it has to follow their creation.
  for (QWidget* w : findChildren<QWidget*>())
    if (!w->toolTip().isEmpty() && w->statusTip().isEmpty()) w->setStatusTip(w->toolTip());
  auto* ResizeKit1 = new ui::FormScaler(this, size());
  ResizeKit1->setObjectName(QStringLiteral("ResizeKit1"));
  connect(ResizeKit1, &ui::FormScaler::ExitResize, this, &TMainForm::ResizeKit1ExitResize);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  // The close query is answered by FormCloseQuery, which lets the frame do its closing work first.
  events->closeQuery = [this] { return FormCloseQuery(); };
  BuildExtras();
  FormCreate();
  LX_NAME_CONTROLS(Lschname, Lkasidir, Lhaita, Lidhttp, PCkasidasi, CBskubun, CBukubun, CBssyubetu, CBssort, RBasnd,
                   RBdsnd, CByohiki, Btokusoku, CBtokuPre, Bsyosihenkou, CBukubun2, Lselall_tien, Lkaizyo_toku,
                   Bdelsiryou, Bagain, Lusdata, SGuserkasi, Pyonumerr, Bchkasidata, LByoyakufile, CByoList,
                   CBhikiList, Lyoyakutouroku, Lyoyakutourokunum, Lyoyakutitle, CByoyaku, Eyoyakucount,
                   Eyoyakuhikiateid, Lyoyakuhikiateinfo, Ehikiatedate, Lhhikiate, Lhhikiatenum, CLByoyakudata, Bdelyfile,
                   Bckhuitti, EtourokuNUM, Lkasiuserinfo, Lkasiusername, Ltien, Lmikousin, Bmikasidasi, BchkasiOK,
                   Lsup, Lsdown, Bchsyousai, SGsyousai, Ltourokunum, Bsavekasikiroku2, Bselkaizyo, Phenkyaku,
                   Bselhenall, Bselhencan, Bhenok, Bhencan, Lphenclose);
  LX_NAME_CONTROLS(Ltkasinum, Lnkasinum, Lckasinum, Lcyoyakunum, Lchikiate, Lyokasinum, Lhikiatenum, Lyofilenum);
  LX_NAME_CONTROLS(N10, N11, N13, N15, N3, N8, N9);
  LX_NAME_CONTROLS(SGdata);
}

// Loads the settings and fills the choices that depend on them. started_ is set at the very end,
// and FormActivate does nothing without it.
void TMainForm::FormCreate() {
  // When the frame refuses, started_ stays false, so no scan is started by a later activation.
  if (!frame_->FormCreate()) return;
  CTien& p = program_;
  p.LoadSettings();
  Lschname->setText(p.schoolName);
  // Both borrower boxes get the same entries, so an index means the same choice in either of them.
  const QStringList users = UserChoiceEntries(p.gradeCount);
  CBukubun->addItems(users);
  CBukubun2->addItems(users);
  QStringList kinds;
  const int kindsRead = LoadMaterialKinds(kinds);
  // The entries are added before the result is looked at, so whatever was read can be chosen even
  // when the message follows.
  CBssyubetu->addItems(kinds);
  if (kindsRead != 0) ui::ShowMessage(this, kNoMaterialKindsText);
  Lkasidir->setText(p.rootMoved ? QStringLiteral("*") : QString());
  ActivateGestures();
  started_ = true;
}

// The first activation starts the scan, and later ones only put the choices back. An activation
// while a job is running is left alone, since the box that is reset here would belong to data
// still being read.
void TMainForm::FormActivate() {
  if (!started_) return;
  ui::LongJob& job = ui::LongJob::Of(this);
  if (job.running()) return;  // activated again during the first scan, whose end resets the choices
  if (!activated_) {
    // Set before the job starts, so that no further activation can take itself for the first.
    activated_ = true;
    // The first scan reads every lending record and each borrower's file (seconds on a share) off the
    // window's thread, which paints under the wait cursor and takes no command until the list is shown
    // (ui/LongJob.h).
    job.Run(
        [this](ui::LongJob&) {
          // This part runs off the window's thread, so it works on program_ alone and leaves the
          // widgets to the second function.
          program_.ShowTotals(0);
          program_.Scan();
        },
        [this] {
          // The grids are complete at this point, so the results can be put into the widgets.
          // ShowOverdueList builds the borrower list from them, and ResetChoices comes last
          // because it may filter the loan list once more.
          ShowGrid();
          ShowTotalsLabels();
          ShowOverdueList();
          ReportTotalsWrite();
          PCkasidasi->setCurrentIndex(0);
          ResetChoices();
        });
    return;
  }
  ResetChoices();
}

void TMainForm::ResetChoices() {
  // The choices go back to their first entries, and the list shows what they show.
  const bool refilter = !RBasnd->isChecked() || program_.filter.source != 0 || program_.filter.user != 0 ||
                        program_.filter.materialKind != 0 || CBssort->currentIndex() != 0;
  // refilter is worked out above this line because the resets wipe out the very states it
  // compares.
  for (QComboBox* c : {CBskubun, CBukubun, CBssyubetu, CBssort, CBukubun2}) c->setCurrentIndex(0);
  RBasnd->setChecked(true);
  // Set by hand, since setCurrentIndex does not run the handlers that normally carry a choice into
  // the filter.
  program_.filter.source = program_.filter.user = program_.filter.materialKind = 0;
  // An activation with the choices already at their first entries skips the filtering, and so
  // leaves the buttons for ticked loans in view.
  if (refilter) FilterLoanList(0);
  Lidhttp->setText(program_.session.makerWebDisabled ? QString() : QStringLiteral("◆"));
  frame_->FormActivate();
}

// Closing is never refused here: the result is true whatever the frame does.
bool TMainForm::FormCloseQuery() {
  frame_->FormClose();
  return true;
}

// Copies the date and the counts of the latest scan into the labels. OutputOverdueList later takes
// its totals from these labels, so the list that is printed or saved carries the numbers last
// shown.
void TMainForm::ShowTotalsLabels() {
  // The first four texts are used by position: loans in total, loans in the school year, loans
  // still out, and reservations.
  const QStringList t = program_.TotalsTexts();
  Ltyear->setText(QString::number(program_.dates.year));
  Ltmonth->setText(QString::number(program_.dates.month));
  Ltday->setText(QString::number(program_.dates.day));
  Ltkasinum->setText(t[0]);
  Lnkasinum->setText(t[1]);
  Lckasinum->setText(t[2]);
  Lcyoyakunum->setText(t[3]);
  Lchikiate->setText(QString::number(program_.scan.holdCount));
  Lyokasinum->setText(QString::number(program_.scan.reservationCount));
  Lhikiatenum->setText(QString::number(program_.scan.holdCount));
}

void TMainForm::ShowGrid() { overduewindow::ShowLoanGrid(SGdata, program_.grid, true); }

// Rebuilds the borrower list from the program's data before showing it, which also brings back
// items left out by hand. ShowUserGrid alone keeps marks and exclusions, so handlers that change
// those call it instead.
void TMainForm::ShowOverdueList() {
  program_.RebuildUserGrid();
  ShowUserGrid();
}

// Row 0 of the list is not shown, so grid row 1 becomes table row 0: a list of 5 rows gives 4 in
// the table. Columns from 153 on are cut off.
void TMainForm::ShowUserGrid() {
  const QList<QStringList>& rows = program_.userGrid;
  SGuserkasi->clearContents();
  // An empty list would give -1 rows, so the number is held at 0.
  SGuserkasi->setRowCount(static_cast<int>(qMax<qsizetype>(0, rows.size() - 1)));
  QFont bold = SGuserkasi->font();
  bold.setBold(true);
  for (qsizetype r = 1; r < rows.size(); ++r)
    for (qsizetype c = 0; c < rows[r].size() && c < 153; ++c) {
      auto* item = new QTableWidgetItem(rows[r][c]);
      // From column 6 on, the overdue count and the loans, a plus sign makes the cell red and
      // bold. In the columns before that, a plus sign is plain text.
      if (c >= 6 && rows[r][c].contains(QLatin1Char('+'))) {
        item->setForeground(Qt::red);
        item->setFont(bold);
      }
      // The table takes ownership of the item, and clearContents deletes it at the next showing.
      SGuserkasi->setItem(static_cast<int>(r - 1), static_cast<int>(c), item);
    }
}

// The seven columns up to the overdue count toggle the mark of the borrower, while a loan cell
// shows its whole text in Lusdata and may become the item to leave out.
void TMainForm::SGuserkasiClick(int row, int column) {
  const int r = row + 1;
  if (column <= 6) {
    program_.ToggleUserMark(r);
    ShowUserGrid();
    return;
  }
  // The grid row is checked, and value() gives an empty text for a column past the end of a short
  // row, so a click on an unfilled cell simply clears the label.
  const QString text = r < program_.userGrid.size() ? program_.userGrid[r].value(column) : QString();
  Lusdata->setText(text);
  Bdelsiryou->setEnabled(!text.isEmpty());
}

void TMainForm::Lselall_tienClick() {
  program_.MarkAllUsers(true);
  ShowUserGrid();
}

void TMainForm::Lkaizyo_tokuClick() {
  program_.MarkAllUsers(false);
  ShowUserGrid();
}

// Leaves the item in the current cell out of the list, with the table row moved up by one to match
// the grid. The table is redrawn with ShowUserGrid, because ShowOverdueList would rebuild the list
// and bring the item back.
void TMainForm::BdelsiryouClick() {
  program_.LeaveOutItem(SGuserkasi->currentRow() + 1, SGuserkasi->currentColumn());
  // Off again, so the next exclusion needs a fresh click on a loan cell.
  Bdelsiryou->setEnabled(false);
  ShowUserGrid();
}

void TMainForm::BagainClick() { ShowOverdueList(); }

// Writes the borrower list as it stands, with its marks and exclusions. Mode 0 comes from the
// print button and mode 1 from the file button.
int TMainForm::OutputOverdueByUser(int mode, const QString& path) {
  // Logged before the file is written, so an attempt that fails leaves an entry too. The detail is
  // the mode and the path with a slash between them, starting with 0/ for a print.
  program_.Log(0, QStringLiteral("202013"), QStringLiteral("貸出遅延利用者別一覧出力"), QString::number(mode) + QLatin1Char('/') + path);
  return WriteListFile(path, OverdueByUserLines(program_.userGrid, mode, CBtokusoku->isChecked(), CBout2prev->isChecked(),
                                                program_.schoolName, program_.dates.todayText));
}

// PrintThroughWorkbook is given the place for the data file and calls the lambda to write it. The
// panel closes on a true result and otherwise stays open for another try.
void TMainForm::Bprint2Click() {
  if (overduewindow::PrintThroughWorkbook(this, kTokuPrintDataPath, kTokuWorkbook, program_.session.spreadsheet,
                                          [this](const QString& path) { return OutputOverdueByUser(0, path); }))
    Pout2->hide();
}

void TMainForm::Bfile2Click() {
  if (overduewindow::SaveListToChosenFile(this, [this](const QString& path) { return OutputOverdueByUser(1, path); }))
    Pout2->hide();
}

// The common end of each change to the ticks: the grid is redrawn and the controls that need
// ticked loans follow the count. A caller that changes ticks without passing through here leaves
// them out of step.
void TMainForm::TicksChanged(int ticked) {
  ShowGrid();
  Bhenok->setEnabled(ticked > 0);
  for (QWidget* w : std::initializer_list<QWidget*>{Bsyosihenkou, Btokusoku, CBtokuPre}) w->setVisible(ticked > 0);
}

// Toggles the tick of the clicked loan, whichever column was hit. Rows without a row number hold
// no loan and are ignored.
void TMainForm::SGdataClick(int row, int /*column*/) {
  const int r = row + 1;
  if (r >= program_.grid.size() || program_.grid[r].value(col::kRowNumber).isEmpty()) return;
  // ToggleTick gives back the number of ticked loans, which TicksChanged needs.
  TicksChanged(program_.ToggleTick(r));
}

void TMainForm::BselhenallClick() {
  program_.TickAll(true);
  // The number is counted from the grid rather than assumed, so an empty list gives 0 and the
  // return button stays off.
  TicksChanged(CountTickedRows(program_.grid));
}

void TMainForm::BselhencanClick() {
  program_.TickAll(false);
  TicksChanged(0);
}

// Clears the ticks before closing, so that no loan stays chosen for a return the user gave up.
void TMainForm::BhencanClick() {
  BselhencanClick();
  Phenkyaku->hide();
}

void TMainForm::BhenokClick() {
  if (ui::AskYesNo(this, kReturnCaption, kReturnQuestion) != ui::Answer::Yes) return;
  // The returns and the scan after them run off the window's thread, which paints under the wait cursor
  // (ui/LongJob.h).
  auto returned = std::make_shared<int>(0);
  // Both functions hold the count through the shared pointer. It therefore lives as long as either
  // of them needs it, whatever the moment at which this method returns.
  ui::LongJob::Of(this).Run([this, returned](ui::LongJob&) { *returned = program_.BatchReturn(); },
                            [this, returned] { ShowBatchReturn(*returned); });
}

// Shows the result of a batch return, where n is the number of loans returned. Zero or less gives
// a message of its own and leaves totals and borrower list alone; the grid is redrawn either way.
void TMainForm::ShowBatchReturn(int n) {
  if (n <= 0) {
    ui::ShowMessage(this, kNothingReturnedText);
  } else {
    ShowTotalsLabels();
    ShowOverdueList();
    ui::ShowMessage(this, QString::number(n) + kReturnDoneSuffix);
  }
  // Reported apart from the count, because entries can be listed here whether or not other loans
  // were returned.
  if (!program_.batchChanged.isEmpty()) ui::ShowMessage(this, BatchChangedMessage(program_.batchChanged));
  ShowGrid();
  Bhenok->setEnabled(false);
  Phenkyaku->hide();
  ReportTotalsWrite();
}

// The jobs leave only a flag when the totals could not be written, since a message box must be
// opened on the window's thread. The functions that end a job call this to show it.
void TMainForm::ReportTotalsWrite() {
  if (!program_.totalsWriteFailed) return;
  // Cleared before the box opens, so one failure is reported once.
  program_.totalsWriteFailed = false;
  ui::ShowMessage(this, kTotalsWriteFailedText);
}

void TMainForm::N9Click() {
  if (Phenkyaku->isHidden()) {
    // Batch return works on the ticks of the loan list, so that page comes to the front first.
    PCkasidasi->setCurrentIndex(0);
    HideFloatingPanelsBut(Phenkyaku);
    ToggleFloatingPanel(Phenkyaku, true);
  } else {
    Phenkyaku->hide();
  }
}

// Hands the dialog the borrower choices as they stand in the box, so both offer the same entries
// in the same order.
void TMainForm::N13Click() {
  QStringList users;
  for (int i = 0; i < CBukubun->count(); ++i) users << CBukubun->itemText(i);
  TSeisanDialog dialog(program_, users, this);
  dialog.exec();
}

void TMainForm::N8Click() {
  // Only the first two pages have an output panel; on the others the command does nothing.
  QFrame* panel = PCkasidasi->currentIndex() == 0 ? Pout1 : PCkasidasi->currentIndex() == 1 ? Pout2 : nullptr;
  if (!panel) return;
  if (panel->isHidden()) HideFloatingPanelsBut(panel);
  // HideFloatingPanelsBut spared this panel, so isHidden still tells its earlier state and the
  // call turns that around.
  ToggleFloatingPanel(panel, panel->isHidden());
}

void TMainForm::HideFloatingPanelsBut(const QWidget* panel) {
  // The menus' floating panels do not stack: the one shown before closes.
  for (QWidget* w : {static_cast<QWidget*>(Phenkyaku), static_cast<QWidget*>(Pout1), static_cast<QWidget*>(Pout2)})
    if (w != panel) w->hide();
}

void TMainForm::CByohikiClick() {
  // Set before the job starts, because the scan runs with this choice.
  program_.withReservations = CByohiki->isChecked();
  if (CByohiki->isChecked()) ui::ShowMessage(this, QStringLiteral("未貸出でも予約情報がある資料も表示します。"));
  // The scan again, off the window's thread, which paints under the wait cursor (ui/LongJob.h).
  ui::LongJob::Of(this).Run([this](ui::LongJob&) { program_.Scan(); },
                            [this] {
                              ShowGrid();
                              ShowTotalsLabels();
                              ReportTotalsWrite();
                            });
}

void TMainForm::FilterLoanList(int sortKey) {
  Bhenok->setEnabled(false);
  program_.ApplyFilter(sortKey, RBasnd->isChecked());
  TicksChanged(0);
}

void TMainForm::CBskubunClick() {
  program_.filter.source = CBskubun->currentIndex();
  FilterLoanList(CBssort->currentIndex());
}

void TMainForm::CBukubunClick() {
  // Here the index is not the filter value itself: the text, the index and the school year
  // together decide it, unlike in the two handlers beside this one.
  program_.filter.user = UserFilterOfChoice(CBukubun->currentText(), CBukubun->currentIndex(), program_.dates.schoolYear2);
  FilterLoanList(CBssort->currentIndex());
}

void TMainForm::CBssyubetuClick() {
  program_.filter.materialKind = CBssyubetu->currentIndex();
  FilterLoanList(CBssort->currentIndex());
}

void TMainForm::CBssortClick() { FilterLoanList(CBssort->currentIndex()); }

void TMainForm::CBukubun2Click() {
  // This is the same filter.user that CBukubunClick sets, so the choice stays in force for the
  // next filtering of the loan list until either box or ResetChoices sets it again.
  program_.filter.user = UserFilterOfChoice(CBukubun2->currentText(), CBukubun2->currentIndex(), program_.dates.schoolYear2);
  ShowOverdueList();
}

// Writes the loan list under a heading taken from the labels and boxes as the user sees them. Mode
// 0 comes from Bprint1Click and mode 1 from Bfile1Click.
int TMainForm::OutputOverdueList(int mode, const QString& path) {
  program_.Log(0, QStringLiteral("202012"), QStringLiteral("貸出遅延一覧出力"), QString::number(mode) + QLatin1Char('/') + path);
  ListHead head;
  head.todayText = program_.dates.todayText;
  head.totals[0] = Ltkasinum->text();
  head.totals[1] = Lnkasinum->text();
  head.totals[2] = Lckasinum->text();
  head.totals[3] = Lcyoyakunum->text();
  head.sourceText = CBskubun->currentText();
  head.userText = CBukubun->currentText();
  head.kindText = CBssyubetu->currentText();
  head.sortText = CBssort->currentText();
  head.ascending = RBasnd->isChecked();
  return WriteListFile(path, OverdueListLines(program_.grid, head, mode, CBout1SEL->isChecked(), CBout1prev->isChecked()));
}

// Takes the loans from the loan grid and its ticks, whereas the panel of the second page writes
// from the borrower list.
int TMainForm::PrintTokusoku(const QString& path) {
  program_.Log(0, QStringLiteral("202015"), QStringLiteral("督促状個別印刷"), path);
  return WriteListFile(path, TokusokuLines(program_.grid, program_.schoolName, program_.dates.todayText, CBtokuPre->isChecked()));
}

void TMainForm::Bprint1Click() {
  if (overduewindow::PrintThroughWorkbook(this, kTienPrintDataPath, kTienWorkbook, program_.session.spreadsheet,
                                          [this](const QString& path) { return OutputOverdueList(0, path); }))
    Pout1->hide();
}

void TMainForm::BtokusokuClick() {
  if (overduewindow::PrintThroughWorkbook(this, kTokuPrintDataPath, kTokuWorkbook, program_.session.spreadsheet,
                                          [this](const QString& path) { return PrintTokusoku(path); }))
    Pout2->hide();
}

// Empties the lending record and forgets its place, so a later save does not fall on the item
// shown before. It clears EtourokuNUM as well, so a caller that still needs the number has to keep
// it first.
void TMainForm::ClearItemPanel() {
  Bmikasidasi->setEnabled(false);
  itemFields_.Clear();
  EtourokuNUM->clear();
  for (QLabel* l : {Ltien, Lkasiusername, Lkasiuserinfo, Lmikousin}) l->clear();
  currentPlace = {};
}

// Reads the record at the given place into the panel. A failed read returns its code and leaves
// the fields and itemSeen_ as they were.
int TMainForm::ShowKasiRecord(const RecordPlace& place) {
  KasiRecordView v;
  const int rc = ReadKasiRecordView(program_.rootMoved, place, v);
  if (rc != 0) return rc;
  // Kept as the record was read, so that a save can hand the writer the state the user started
  // from.
  itemSeen_ = v;
  itemFields_.Show(v);
  // An empty or unreadable date becomes 0 and never counts as overdue. The comparison is strict,
  // so an item due today is not marked yet.
  const int due = v.dueDate.toInt();
  Ltien->setText(due != 0 && due < program_.dates.today ? QStringLiteral("遅延") : QString());
  LoanUser u;
  // A borrower who cannot be found is no failure, since the record itself is on show. The name
  // labels then stay empty because the callers cleared the panel beforehand.
  if (ReadLoanUser(v.userKind, v.userId, program_.classes, u) == -1) return 0;
  Lkasiusername->setText(u.name);
  // With a class, grade 3, class 2 and seat 15 give 3年2組15席; without one, the grade stands alone.
  Lkasiuserinfo->setText(u.klass.isEmpty() ? u.grade
                                           : u.grade + QStringLiteral("年") + u.klass + QStringLiteral("組") + u.seat + QStringLiteral("席"));
  Lmikousin->clear();
  return 0;
}

// Writes what the fields hold, together with the record as last seen. The reread after a success
// matters for a second save: it would otherwise be sent with the state from before the first one.
int TMainForm::WriteKasiRecordFromForm(const RecordPlace& place) {
  const int rc = WriteKasiRecordView(program_.session, program_.rootMoved, place, itemFields_.Read(), itemSeen_);
  if (rc == 0) ReadKasiRecordView(program_.rootMoved, place, itemSeen_);  // the panel now shows the record
  return rc;
}

// Turns the result of a write into a message: one text for a record that changed, another for any
// other failure. It returns true for 0 alone, so callers can stop on false.
bool TMainForm::KasiRecordWritten(int rc) {
  if (rc == 0) return true;
  ui::ShowMessage(this, rc == kKasiRecordChanged ? kKasiRecordChangedText : kKasiRecordNotWrittenText);
  return false;
}

void TMainForm::ClearReservationPanel() {
  CByoyaku->setCurrentIndex(-1);
  for (QLineEdit* e : {Eyoyakucount, Eyoyakuhikiateid, Ehikiatedate}) e->clear();
  for (QLabel* l : {Lyoyakuhikiateinfo, Lyoyakutourokunum, Lyoyakutitle, Lhhikiatenum}) l->clear();
  CLByoyakudata->clear();
}

void TMainForm::PCkasidasiChange(int page) {
  // Pages 2 and 3 have nothing for the output command to show.
  N8->setEnabled(page <= 1);
  // A page's floating panels work on that page: they close when another comes to the front.
  if (page != 0) {
    Phenkyaku->hide();
    Pout1->hide();
  }
  if (page != 1) Pout2->hide();
  if (page == 3) {
    ui::ShowMessage(this, QStringLiteral("このタブページでの操作は、LXBASEデータについての深い知識が必要です。不用意にデータを変更すると、状況はもっと悪くなる場合があります。"));
    // Also resets currentPlace, which may still hold a record chosen on the reservation page.
    ClearDetailPanel();
    return;
  }
  if (page != 2) return;
  ClearItemPanel();
  ClearReservationPanel();
  Pyonumerr->hide();
  CByoList->clear();
  // Refilled at each visit, because a scan made in between may have changed the two lists.
  CByoList->addItems(program_.scan.reservedItemList);
  CBhikiList->clear();
  CBhikiList->addItems(program_.scan.heldItemList);
  // The folder is read at the first visit only. Later visits keep the list, from which
  // BdelyfileClick removes what it deletes.
  if (reservationsListed_) return;
  reservationsListed_ = true;
  const QStringList names = ListReservationFiles(program_.rootMoved);
  LByoyakufile->clear();
  LByoyakufile->addItems(names);
  const int count = static_cast<int>(names.size());
  Lyofilenum->setText(QString::number(count));
  const int reserved = program_.scan.reservationCount, held = program_.scan.holdCount;
  // A count that fits the reservations, the holds or both together is accepted. With 12
  // reservations and 3 holds, 12, 3 and 15 files pass, while 14 brings up the warning.
  if (count != reserved && count != held && count != reserved + held) Pyonumerr->show();
}

void TMainForm::CaptionDetailBlocks() {
  for (int i = 0; i < 10; ++i) RB[i]->setText(DetailBlockCaption(detailPage + i));
}

void TMainForm::LsupClick() {
  // Pages go in steps of ten from 0 to 90 and wrap around: 30 goes to 20, and 0 goes to 90.
  detailPage = detailPage - 10 < 0 ? 90 : detailPage - 10;
  CaptionDetailBlocks();
}

void TMainForm::LsdownClick() {
  // The other way round, 80 goes to 90, and 90 starts again at 0.
  detailPage = detailPage + 10 > 90 ? 0 : detailPage + 10;
  CaptionDetailBlocks();
}

// Runs the check of the chosen block and lays the result out in groups of four rows, one column
// for each record. It works on the window's own thread, hence the wait cursor.
void TMainForm::BchsyousaiClick() {
  ui::WaitCursor wait;
  SGsyousai->clearContents();
  // clearContents also emptied the fixed row and column, so their texts are set again on each run.
  SGsyousai->setItem(0, 0, new QTableWidgetItem(QStringLiteral("書誌ｴﾝﾄﾘ-")));
  // The headings count records from 0, so column 1 is headed 0 and column 1000 is headed 999.
  // SGsyousaiClick relies on the same shift.
  for (int c = 1; c <= 1000; ++c) SGsyousai->setItem(0, c, new QTableWidgetItem(QString::number(c - 1)));
  const QList<DetailGroup> groups = RunDetailCheck(program_.rootMoved, detailBlock);
  detailFiles_.clear();
  static const char* kLabels[4] = {"登録番号", "　貸出状態", "　予約状態", "　予約ﾌｧｲﾙ"};
  for (qsizetype g = 0; g < groups.size() && g < 12; ++g) {
    // Stored in the order of the groups, so that a click can find the file from the row alone.
    detailFiles_ << groups[g].fileNumber;
    for (int k = 0; k < 4; ++k) {
      // Group g starts at row 4g + 1, below the headings: group 2 takes rows 9 to 12, and the
      // twelfth ends at row 48.
      const int row = static_cast<int>(4 * g + 1 + k);
      SGsyousai->setItem(row, 0, new QTableWidgetItem(QString::fromUtf8(kLabels[k])));
      const QStringList& cells = groups[g].rows[static_cast<size_t>(k)];
      for (qsizetype m = 0; m < cells.size(); ++m)
        SGsyousai->setItem(row, static_cast<int>(m + 1), new QTableWidgetItem(cells[m]));
    }
  }
}

void TMainForm::ClearDetailPanel() {
  Ltourokunum->clear();
  detailFields_.Clear();
  Bsavekasikiroku2->setEnabled(false);
  currentPlace = {};
}

void TMainForm::SGsyousaiClick(int row, int column) {
  // Cleared before the checks, so a click on a heading or an empty cell leaves a blank panel with
  // saving off.
  ClearDetailPanel();
  const QTableWidgetItem* item = SGsyousai->item(row, column);
  if (!item || item->text().isEmpty() || row < 1 || column < 1) return;
  // The four rows of a group belong to the same records. A click at row 7, column 26 gives group 1
  // and record 25.
  const int g = (row - 1) / 4;
  if (g > 9 || g >= detailFiles_.size()) return;
  const RecordPlace place{detailFiles_[g], column - 1};
  const int number = PlaceEntryNumber(place.file, place.record);
  if (number < 1) {
    ui::ShowMessage(this, QStringLiteral("この登録番号に書誌データはありません！"));
    return;
  }
  KasiRecordView v;
  if (ReadKasiRecordView(program_.rootMoved, place, v) != 0) return;
  // The place is taken over once the record has been read, together with the copy the save will
  // need, so the three always belong to one record.
  currentPlace = place;
  detailSeen_ = v;
  detailFields_.Show(v);
  Ltourokunum->setText(QString::number(number));
  Bsavekasikiroku2->setEnabled(true);
}

// Saves the fields to the record chosen by SGsyousaiClick, after a question. A success empties the
// panel, so the next change starts from a record read afresh.
void TMainForm::Bsavekasikiroku2Click() {
  if (!AskKasiUpdate(this)) return;
  if (!KasiRecordWritten(
          WriteKasiRecordView(program_.session, program_.rootMoved, currentPlace, detailFields_.Read(), detailSeen_)))
    return;  // the panel keeps what was typed
  ClearDetailPanel();
}

// Finds the place of an item by its registration number and shows its lending record. The place
// goes straight into currentPlace, where a later save looks for it. A failed search is reported in
// the title label, so callers must fill in the title beforehand.
void TMainForm::ShowItem(int registrationNumber) {
  const int rc = ReadZentorySlotOverdue(registrationNumber, currentPlace);
  if (rc == -4) Lyoyakutitle->setText(QStringLiteral("廃棄データ"));
  else if (rc < 0) Lyoyakutitle->setText(QStringLiteral("書誌データ取得失敗"));
  else if (ShowKasiRecord(currentPlace) == 0) Bmikasidasi->setEnabled(true);
}

// Loads the chosen reservation file into the panel, then the lending record of its item or, for a
// copy group, the list of its copies.
void TMainForm::LByoyakufileClick() {
  QListWidgetItem* chosen = LByoyakufile->currentItem();
  if (!chosen) return;
  const QString name = chosen->text();
  CLByoyakudata->clear();
  ClearItemPanel();
  ClearReservationPanel();
  ReservationView v;
  LoadReservationFile(program_.rootMoved, name, v);
  CByoyaku->setCurrentIndex(v.stopped ? 1 : 0);
  Eyoyakucount->setText(v.count);
  Eyoyakuhikiateid->setText(v.heldId);
  Lyoyakuhikiateinfo->setText(v.heldInfo);
  Ehikiatedate->setText(v.holdExpiry);
  Lyoyakutourokunum->setText(v.registrationNumber);
  Lyoyakutitle->setText(v.title);
  Lhhikiatenum->setText(v.copyHoldNumber);
  const bool copyHold = v.copyHoldShown && name.startsWith(QLatin1Char('H'), Qt::CaseInsensitive);
  Lhhikiate->setVisible(copyHold);
  Lhhikiatenum->setVisible(copyHold);
  CLByoyakudata->addItems(v.entries);
  // The number in the file name means a copy group when the name starts with H, and a registration
  // number otherwise; the branch below keeps the two apart.
  const int n = ReservationFileNumber(name);
  HideCopyList();
  if (name.startsWith(QLatin1Char('H'), Qt::CaseInsensitive)) {
    Lyoyakutouroku->setText(QStringLiteral("複本G番号"));
    ShowCopyGroup(n);
  } else {
    Lyoyakutouroku->setText(QStringLiteral("登録番号"));
    // Six digits after a space, so 123 becomes 000123 with a space before it. The methods that
    // read the field trim it before they convert it.
    EtourokuNUM->setText(QStringLiteral(" %1").arg(n, 6, 10, QLatin1Char('0')));
    ShowItem(n);
  }
  Bdelyfile->setEnabled(true);
  Bmikasidasi->setEnabled(true);
}

// Deletes the chosen reservation file after a question. If the lending record is still marked, a
// second question offers to clear the mark, and that write comes before the deletion.
void TMainForm::BdelyfileClick() {
  QListWidgetItem* chosen = LByoyakufile->currentItem();
  if (!chosen) return;
  if (ui::AskYesNo(this, QStringLiteral("予約ファイル削除の確認"), QStringLiteral("選択した予約ファイルを削除します、よろしいか?")) !=
      ui::Answer::Yes)
    return;
  // Answering no here does not stop the deletion; it only leaves the lending record unwritten.
  if (CByoyakuflag->currentIndex() >= 1 &&
      ui::AskYesNo(this, QStringLiteral("貸出記録更新の確認"),
                   QStringLiteral("貸出記録が予約状態です。予約を解除して\n貸出記録を更新します、よろしいか?")) == ui::Answer::Yes) {
    CByoyakuflag->setCurrentIndex(0);
    // A record left reserved keeps its reservation file.
    if (!KasiRecordWritten(WriteKasiRecordFromForm(currentPlace))) return;
  }
  if (!DeleteReservationFile(program_.rootMoved, chosen->text())) {
    // The file is still there (or was never a file of the folder): it stays in the list.
    ui::ShowMessage(this, kReservationDeleteFailedText);
    return;
  }
  // takeItem takes the entry out of the list but does not free it, so it is deleted here, and
  // chosen must not be used after this.
  delete LByoyakufile->takeItem(LByoyakufile->row(chosen));
  ClearItemPanel();
  ClearReservationPanel();
  Bdelyfile->setEnabled(false);
}

// Fills the fields with a hold for the first entry in the list of reservations. Nothing is written
// yet: the user still has to save with BchkasiOK.
void TMainForm::BchkasidataClick() {
  if (CLByoyakudata->count() > 0) {
    // An entry is split at its commas: the first part is the borrower's ID, and the second holds
    // the details and the name.
    const QStringList f = CLByoyakudata->item(0)->text().split(QLatin1Char(','));
    if (!f.isEmpty() && !f[0].isEmpty()) {
      Ekasiuserid->setText(f[0]);
      Eyoyakuhikiateid->setText(f[0]);
      const QChar k = f[0].at(0);
      // The first character of the ID decides the kind of borrower: 1 and 2 give entries 1 and 2,
      // and any other gives entry 3.
      CBusersyubetu->setCurrentIndex(k == QLatin1Char('1') ? 1 : k == QLatin1Char('2') ? 2 : 3);
    }
    if (f.size() > 1) {
      Lyoyakuhikiateinfo->setText(f[1]);
      const qsizetype dot = f[1].indexOf(QStringLiteral("・"));
      // The dot separates details and name: 3年2組・氏名 gives 3年2組 and 氏名, with at most 30 characters
      // for the name. Without a dot both labels are emptied.
      Lkasiuserinfo->setText(dot >= 0 ? f[1].left(dot) : QString());
      Lkasiusername->setText(dot >= 0 ? f[1].mid(dot + 1, 30) : QString());
    }
  }
  CBkasiflag->setCurrentIndex(0);
  CByoyakuflag->setCurrentIndex(2);
  CBsaikasidasi->setCurrentIndex(0);
  Ekasidate->setText(QString::number(program_.dates.today));
  Ekasikigen->setText(program_.dates.defaultHoldExpiry);
  Ehikiatedate->setText(program_.dates.defaultHoldExpiry);
  CByoyaku->setCurrentIndex(0);
  // Fields set by code do not send the signals that enable this button, so it is done here.
  BchkasiOK->setEnabled(true);
}

// Looks through the listed files for the first one whose number has no loan in the loan grid, then
// selects and opens it. Each press starts from the top again, so the same file comes up until it
// has been dealt with.
void TMainForm::BckhuittiClick() {
  const LoanGrid& g = program_.grid;
  for (int i = 0; i < LByoyakufile->count(); ++i) {
    const QString name = LByoyakufile->item(i)->text();
    if (name.isEmpty()) continue;
    // The first letter is dropped and the part before the dot is the number: from A000123.dat that
    // is 000123. A name without a dot counts as unmatched.
    const QString rest = name.mid(1);
    const qsizetype dot = rest.indexOf(QLatin1Char('.'));
    bool matched = false;
    if (dot >= 0) {
      // The number part matches a loan whose material number is that number (the whole field, not a part).
      const int number = platform::FieldInt(rest.left(dot));
      for (qsizetype r = 1; r < g.size() && r <= 999 && !matched; ++r) {
        const QString& m = g[r].value(col::kMaterialNumber);
        // toInt gives 0 for a text that is no number, so without this flag such a field would
        // match a file numbered 0.
        bool ok = false;
        matched = !m.isEmpty() && m.toInt(&ok) == number && ok;
      }
    }
    if (!matched) {
      LByoyakufile->setCurrentRow(i);
      // Called directly, because setCurrentRow does not send the itemClicked signal that normally
      // runs it.
      LByoyakufileClick();
      return;
    }
  }
}

// Serves both the reserved and the held items. The text is put into the field after the clearing,
// which would otherwise wipe it out.
void TMainForm::CByoListClick(const QString& text) {
  ClearItemPanel();
  ClearReservationPanel();
  EtourokuNUM->setText(text);
  const int n = text.trimmed().toInt();
  if (n >= 1) ShowItem(n);
}

void TMainForm::EtourokuNUMEnter() {
  // Read before ClearItemPanel empties the field, and put back once it proves to be a number above
  // 0. Any other input leaves the panel blank.
  const QString text = EtourokuNUM->text();
  ClearItemPanel();
  const int n = text.trimmed().toInt();
  if (n <= 0) return;
  EtourokuNUM->setText(text);
  ShowItem(n);
}

// Sets the fields to an item not on loan, without writing. The two counters and the last lending
// date stay as they are, so the item keeps its history when the user saves.
void TMainForm::BmikasidasiClick() {
  CBkasiflag->setCurrentIndex(0);
  CByoyakuflag->setCurrentIndex(0);
  CBsaikasidasi->setCurrentIndex(0);
  CBusersyubetu->setCurrentIndex(0);
  for (QLineEdit* e : {Ekasiuserid, Ekasidate, Ekasikigen}) e->clear();
  Lkasiuserinfo->clear();
  Lkasiusername->clear();
  BchkasiOK->setEnabled(true);
}

void TMainForm::BchkasiOKClick() {
  if (!AskKasiUpdate(this)) return;
  // The result is not needed here, as KasiRecordWritten has already told the user of a failure.
  // The button goes off either way, until the next edit.
  KasiRecordWritten(WriteKasiRecordFromForm(currentPlace));
  BchkasiOK->setEnabled(false);
}

// Passes the ticked items to the registration program: the handoff is written first, and the
// program is started only if that gave 0. A negative result brings the message, and a positive one
// starts nothing and says nothing.
void TMainForm::BsyosihenkouClick() {
  const int rc = program_.WriteSyosiHandoff();
  if (rc == 0) {
    program_.StartInPlace(QStringLiteral("lx4ztouroku.exe"), QStringLiteral("k"), QStringLiteral("202008"));
    // This message is for the case in which StartInPlace comes back here.
    ui::ShowMessage(this, kCannotCallRegistrationText);
  } else if (rc < 0) {
    ui::ShowMessage(this, kCannotCallRegistrationText);
  }
  // Hidden until TicksChanged shows it again for ticked loans.
  Bsyosihenkou->hide();
}

// A failed start leaves the program running without a message.
void TMainForm::N10Click() { program_.StartInPlace(QStringLiteral("lx4counter.exe"), QStringLiteral("202"), QStringLiteral("202006")); }
void TMainForm::N11Click() { program_.StartInPlace(QStringLiteral("lx4user.exe"), QStringLiteral("202"), QStringLiteral("202005")); }
void TMainForm::N15Click() { program_.StartInPlace(QStringLiteral("lx4sougo.exe"), QStringLiteral("202"), QStringLiteral("202007")); }

void TMainForm::Bfile1Click() {
  if (overduewindow::SaveListToChosenFile(this, [this](const QString& path) { return OutputOverdueList(1, path); }))
    Pout1->hide();
}

// Holds the ID column wide enough for ten digits and the name column for the widest name in the
// index, since a value cut short there could be taken for another borrower's.
void TMainForm::KeepBorrowerValuesWhole() {
  ui::KeepColumnFor(SGuserkasi, 2, QStringLiteral("0000000000"));
  ui::KeepColumnFor(SGuserkasi, 4, store::users::kWidestIndexedName);
}

void TMainForm::ResizeKit1ExitResize(double horizontal, double vertical) {
  // Each grid from its design size and row height, its columns from their widths at the first rescale.
  overduewindow::RescaleLoanGrid(SGdata, horizontal, vertical);
  // Starts from the design size and the recorded widths rather than the present ones, so rounding
  // does not build up over many resizes.
  ui::RescaleGrid(SGuserkasi, QSize(889, 363), userKasiDesignWidths_, 18, horizontal, vertical,
                  ui::ScaleRounding::Nearest);
  // Comes after the rescale, which sets the widths from the design and may have made these two
  // columns too narrow.
  KeepBorrowerValuesWhole();
  ui::RescaleGrid(SGsyousai, QSize(673, 360), {}, 15, horizontal, vertical, ui::ScaleRounding::Nearest);
}

}  // namespace lx::tien
