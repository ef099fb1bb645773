/*
 * Keeps the loans of the library's own items to other schools: it lists the loan register, takes a
 * new or changed loan, marks loans deleted or live again, and prints slips and lists.
 * LoadSougoKasidasi copies the register lines to be shown into rows_, and grid row n shows
 * rows_[n], so a clicked row leads straight to its loan. A click fills the entry fields and sets
 * selected_ and updateMode_, which decide whether BtourokuClick changes that loan or adds one.
 * Every change goes to the register by loan number first, then the list is read again, then
 * ClearKasiEntry ends the round. Printing takes the slip from the entry fields, so it has to come
 * before they are cleared.
 */
#include "U_kasi.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "menus/MakerPages.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "ui/CalendarPanel.h"
#include "ui/FormScaler.h"
#include "ui/Gestures.h"
#include "ui/GridPainter.h"
#include "ui/GridScroll.h"
#include "platform/ShellOpen.h"
#include "store/collection/SyosiRecords.h"
#include "store/lending/SougoKasidasiFile.h"
#include "ui/MessageBox.h"
#include "ui/CellWidth.h"
#include "ui/CutText.h"
#include "ui/NamedControls.h"
#include "ui/SpreadsheetPrint.h"
#include "ui/WaitCursor.h"

namespace lx::sougo {

namespace lend = store::lending;

// Builds all controls in code, then connects them. `remembering` is asked each time the dialog is
// shown and each time it finishes, so it must hold a callable: calling an empty std::function
// throws.
TKasiDialog::TKasiDialog(CSougo& program, QWidget* parent, std::function<bool()> remembering)
    : QDialog(parent), program_(program) {
  setObjectName(QStringLiteral("TKasiDialog"));
  setWindowTitle(QStringLiteral("相互貸借　他館への貸出"));
  resize(900, 620);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  Lschool = ui::Named(new QLabel(this), "Lschool");
  Lkasicount = ui::Named(new QLabel(this), "Lkasicount");
  Ltoday = ui::Named(new QLabel(this), "Ltoday");
  // Never seen by the user: the label only holds today's date, set by FormActivate, for BkasiClick
  // and BhenClick to copy.
  Ltoday->hide();
  CBdelhyouzi = ui::Named(new QCheckBox(QStringLiteral("削除データを表示"), this), "CBdelhyouzi");
  top->addWidget(new QLabel(QStringLiteral("自館学校名："), this));
  top->addWidget(Lschool);
  top->addStretch();
  top->addWidget(new QLabel(QStringLiteral("貸出数："), this));
  top->addWidget(Lkasicount);
  top->addWidget(CBdelhyouzi);
  auto* red = new QLabel(QStringLiteral("赤表示＝貸出中"), this);
  red->setStyleSheet(QStringLiteral("color: red"));
  top->addWidget(red);
  top->addWidget(new QLabel(QStringLiteral("グレー表示＝削除データ"), this));
  layout->addLayout(top);
  Lhaitaexp = ui::Named(new QLabel(QStringLiteral("他館への貸出・返却処理は排他制御しません。１端末のみで作業して下さい。"), this), "Lhaitaexp");
  Lhaitaexp->setStyleSheet(QStringLiteral("color: red"));
  Lhaitaexp->hide();
  layout->addWidget(Lhaitaexp);
  // The 20 columns match the fixed loop over fields 0 to 19 in LoadSougoKasidasi; change both
  // together. Field 1 is the loan number, fields 2 to 9 are the eight entry values, and field 8
  // among them is the state.
  SGdata = ui::Named(new QTableWidget(0, 20, this), "SGdata");
  SGdata->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGdata->setSelectionBehavior(QAbstractItemView::SelectRows);
  SGdata->verticalHeader()->hide();
  SGdata->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  SGdata->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
  ui::WidenAgainOnChange(SGdata, [this] { KeepLoanValuesWhole(); });
  // Taken before any data widens a column, because ResizeKit1ExitResize scales from these widths
  // and not from the current ones. Taken later, they would carry the widening into every resize.
  for (int c = 0; c < SGdata->columnCount(); ++c) designWidths_ << SGdata->columnWidth(c);
  // A title is of free length; the entry field shows it whole once its row is chosen.
  ui::MarkFreeLength(SGdata, 3);
  auto* gridRow = new QHBoxLayout;
  gridRow->addWidget(SGdata, 1);
  auto* scroll = new QVBoxLayout;
  Bup = ui::Named(new QPushButton(QStringLiteral("∧"), this), "Bup");
  Bdown = ui::Named(new QPushButton(QStringLiteral("∨"), this), "Bdown");
  for (QPushButton* b : {Bup, Bdown}) b->setFixedWidth(28);
  scroll->addWidget(Bup);
  scroll->addStretch();
  scroll->addWidget(Bdown);
  gridRow->addLayout(scroll);
  layout->addLayout(gridRow, 1);
  Image1 = ui::Named(ui::GestureHintPicture(this, QStringLiteral(
      "Windows Touch&Gesture のスペースです。Gesture= チェック 動作＝閉じる、左右＝列、上下＝行、半円＝拡大・縮小")), "Image1");
  layout->addWidget(Image1);

  auto* entry = new QGridLayout;
  auto edit = [this](const char* name) { return ui::Named(new QLineEdit(this), name); };
  Lkasinum = ui::Named(new QLabel(this), "Lkasinum");
  Ebookbar = edit("Ebookbar");
  Etitle = edit("Etitle");
  Ebunrui = edit("Ebunrui");
  Ekasidasikou = edit("Ekasidasikou");
  Ekasidate = edit("Ekasidate");
  Ekasikigen = edit("Ekasikigen");
  Ezyoutai = edit("Ezyoutai");
  Ebikou = edit("Ebikou");
  CBuser = ui::Named(new QComboBox(this), "CBuser");
  Lkasidate = ui::Named(new QPushButton(QStringLiteral("貸出年月日："), this), "Lkasidate");
  Lkasikigen = ui::Named(new QPushButton(QStringLiteral("返却期限："), this), "Lkasikigen");
  for (QPushButton* b : {Lkasidate, Lkasikigen}) b->setFlat(true);
  // The running grid row: r++ stands in the last widget of a row, so a control added to the end of
  // a row must take over the increment.
  int r = 0;
  entry->addWidget(new QLabel(QStringLiteral("貸出番号："), this), r, 0);
  entry->addWidget(Lkasinum, r, 1);
  Bnextnum = ui::Named(new QPushButton(QStringLiteral("再採番"), this), "Bnextnum");
  entry->addWidget(Bnextnum, r++, 2);
  entry->addWidget(new QLabel(QStringLiteral("資料バーコード："), this), r, 0);
  entry->addWidget(Ebookbar, r++, 1);
  entry->addWidget(new QLabel(QStringLiteral("タイトル："), this), r, 0);
  entry->addWidget(Etitle, r++, 1, 1, 2);
  entry->addWidget(new QLabel(QStringLiteral("分類番号："), this), r, 0);
  entry->addWidget(Ebunrui, r++, 1);
  entry->addWidget(new QLabel(QStringLiteral("グループ校："), this), r, 0);
  entry->addWidget(CBuser, r++, 1);
  entry->addWidget(new QLabel(QStringLiteral("貸出校："), this), r, 0);
  entry->addWidget(Ekasidasikou, r++, 1, 1, 2);
  entry->addWidget(Lkasidate, r, 0);
  entry->addWidget(Ekasidate, r++, 1);
  entry->addWidget(Lkasikigen, r, 0);
  entry->addWidget(Ekasikigen, r++, 1);
  entry->addWidget(new QLabel(QStringLiteral("状態："), this), r, 0);
  entry->addWidget(Ezyoutai, r, 1);
  Bkasi = ui::Named(new QPushButton(QStringLiteral("貸出"), this), "Bkasi");
  Bhen = ui::Named(new QPushButton(QStringLiteral("返却"), this), "Bhen");
  auto* marks = new QHBoxLayout;
  marks->addWidget(Bkasi);
  marks->addWidget(Bhen);
  entry->addLayout(marks, r++, 2);
  entry->addWidget(new QLabel(QStringLiteral("備考："), this), r, 0);
  entry->addWidget(Ebikou, r++, 1, 1, 2);
  Btouroku = ui::Named(new QPushButton(QStringLiteral("登録"), this), "Btouroku");
  Bcan = ui::Named(new QPushButton(QStringLiteral("中止"), this), "Bcan");
  CBprint = ui::Named(new QCheckBox(QStringLiteral("登録後貸出伝票を印刷する"), this), "CBprint");
  CBprint->setChecked(true);
  entry->addWidget(Btouroku, r, 0);
  entry->addWidget(Bcan, r, 1);
  entry->addWidget(CBprint, r++, 2);
  BBprint = ui::Named(new QPushButton(QStringLiteral("貸出伝票を印刷"), this), "BBprint");
  CBpre = ui::Named(new QCheckBox(QStringLiteral("プレビューを表示"), this), "CBpre");
  BBprint2 = ui::Named(new QPushButton(QStringLiteral("一覧印刷"), this), "BBprint2");
  CBpre2 = ui::Named(new QCheckBox(QStringLiteral("プレビューを表示"), this), "CBpre2");
  entry->addWidget(BBprint, r, 0);
  entry->addWidget(CBpre, r, 1);
  entry->addWidget(BBprint2, r, 2);
  entry->addWidget(CBpre2, r++, 3);
  BBdel = ui::Named(new QPushButton(QStringLiteral("選択したデータを削除"), this), "BBdel");
  Bdeltorikesi = ui::Named(new QPushButton(QStringLiteral("選択したデータの削除取消"), this), "Bdeltorikesi");
  Bdelcan = ui::Named(new QPushButton(QStringLiteral("中止"), this), "Bdelcan");
  entry->addWidget(BBdel, r, 0);
  entry->addWidget(Bdeltorikesi, r, 1);
  entry->addWidget(Bdelcan, r++, 2);
  auto* Lmacro = ui::Named(new QPushButton(QStringLiteral("印刷マクロダウンロード"), this), "Lmacro");
  Lmacro->setFlat(true);
  BBclose = ui::Named(new QPushButton(QStringLiteral("閉じる"), this), "BBclose");
  entry->addWidget(Lmacro, r, 0);
  entry->addWidget(BBclose, r++, 2);
  auto* bottom = new QHBoxLayout;
  bottom->addLayout(entry, 1);
  const ui::CalendarPanel panel = ui::MakeCalendarPanel(this, "CALdate");
  Pcal = panel.Pcal;
  CALdate = panel.calendar;
  Bcalclose = panel.Bcalclose;
  bottom->addWidget(Pcal);
  layout->addLayout(bottom);

  connect(Ebookbar, &QLineEdit::returnPressed, this, &TKasiDialog::EbookbarKeyPress);
  connect(Btouroku, &QPushButton::clicked, this, &TKasiDialog::BtourokuClick);
  connect(Bnextnum, &QPushButton::clicked, this, &TKasiDialog::BnextnumClick);
  // activated fires only when the user picks an entry, so filling the box or setting its index to
  // -1 in code does not overwrite the borrowing school.
  connect(CBuser, &QComboBox::activated, this, &TKasiDialog::CBuserClick);
  connect(Bkasi, &QPushButton::clicked, this, &TKasiDialog::BkasiClick);
  connect(Bhen, &QPushButton::clicked, this, &TKasiDialog::BhenClick);
  connect(SGdata, &QTableWidget::cellClicked, this, &TKasiDialog::SGdataClick);
  connect(Bcan, &QPushButton::clicked, this, &TKasiDialog::BcanClick);
  connect(Bdelcan, &QPushButton::clicked, this, &TKasiDialog::BcanClick);
  connect(BBdel, &QPushButton::clicked, this, &TKasiDialog::BBdelClick);
  connect(Bdeltorikesi, &QPushButton::clicked, this, &TKasiDialog::BdeltorikesiClick);
  connect(CBdelhyouzi, &QCheckBox::clicked, this, [this] { LoadSougoKasidasi(CBdelhyouzi->isChecked()); });
  connect(BBprint, &QPushButton::clicked, this, &TKasiDialog::PrintLentSlip);
  connect(BBprint2, &QPushButton::clicked, this, &TKasiDialog::BBprint2Click);
  connect(Lmacro, &QPushButton::clicked, this, [this] {
    platform::OpenAddress(menus::MakerWorkbookAddress(kWorkbook, program_.session.spreadsheet == 1));
  });
  connect(BBclose, &QPushButton::clicked, this, &QDialog::accept);
  // Both date buttons share one panel, and calendarTarget_ remembers which field gets the date.
  // While the panel is open, either button only closes it; changing from the lend date to the due
  // date therefore takes a second press.
  auto calendar = [this](QLineEdit* target) {
    if (Pcal->isVisible()) {
      Pcal->hide();
      return;
    }
    calendarTarget_ = target;
    Pcal->show();
  };
  // The lambda is captured by value because it is a local of the constructor and is gone when the
  // button is pressed.
  connect(Lkasidate, &QPushButton::clicked, this, [this, calendar] { calendar(Ekasidate); });
  connect(Lkasikigen, &QPushButton::clicked, this, [this, calendar] { calendar(Ekasikigen); });
  connect(CALdate, &QCalendarWidget::clicked, this, &TKasiDialog::CALdateClick);
  connect(Bup, &QPushButton::clicked, this, &TKasiDialog::BupClick);
  connect(Bdown, &QPushButton::clicked, this, &TKasiDialog::BdownClick);
  // Gives the start state of buttons and modes. It touches the entry fields, the group box, the
  // buttons and the calendar panel, so it must stay after all of them are made.
  ClearKasiEntry();

  // The dialog keeps its own window state while the program remembers window states.
  designSize_ = size();
  remembering_ = std::move(remembering);
  windowState_.Load(this, QStringLiteral("lxz_sougo_2"));
  // finished comes from accept and reject alike, so closing by button, gesture or window frame all
  // pass here. The setting is asked at that moment and not at construction, so a change made in
  // between counts.
  connect(this, &QDialog::finished, this, [this] {
    if (remembering_()) windowState_.Save(true);
  });
  // The gestures asked for here are the eight that FormGesture handles; keep the list and its
  // switch in step.
  auto* gestures = new ui::GestureArea(this, {ui::sgiLeft, ui::sgiRight, ui::sgiUp, ui::sgiDown, ui::sgiCheck,
                                              ui::sgiSemiCircleLeft, ui::sgiSemiCircleRight, ui::sgiChevronDown});
  gestures->setActive(program_.session.touchMode == 1);
  connect(gestures, &ui::GestureArea::Gesture, this, &TKasiDialog::FormGesture);
  auto* scaler = new ui::FormScaler(this, size());
  connect(scaler, &ui::FormScaler::ExitResize, this, &TKasiDialog::ResizeKit1ExitResize);
}

// The remembered window state is applied first, then the contents are filled, so each time the
// dialog is shown it starts from a fresh reading of the register.
void TKasiDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (remembering_()) ui::ApplyLabelDialogWindowState(windowState_);
  FormActivate();
}

// Rows count from the first line of the register: "at least 1" is index 0, "at most 997" index 996.
void TKasiDialog::FormGesture(int g) {
  switch (g) {
    case ui::sgiCheck:
    case ui::sgiChevronDown: accept(); break;
    // The step of 10 is larger than the cap of 9, so from column 0 one gesture gives min(10, 9) =
    // 9, and the opposite one gives max(-1, 0) = 0.
    case ui::sgiRight: ui::SetLeftCol(SGdata, std::min(ui::LeftCol(SGdata) + 10, 9)); break;
    case ui::sgiLeft: ui::SetLeftCol(SGdata, std::max(ui::LeftCol(SGdata) - 10, 0)); break;
    // From top row 990 the sum 1002 is cut to 996; upwards, row 5 gives -7, which is raised to 0.
    case ui::sgiDown: ui::SetTopRow(SGdata, std::min(ui::TopRow(SGdata) + 12, 996)); break;
    case ui::sgiUp: ui::SetTopRow(SGdata, std::max(ui::TopRow(SGdata) - 12, 0)); break;
    case ui::sgiSemiCircleRight: ui::ZoomWindowIn(this); break;
    case ui::sgiSemiCircleLeft: ui::ZoomWindowOut(this, designSize_); break;
    default: break;
  }
}

// The column widths the dialog was made with are its design widths.
void TKasiDialog::ResizeKit1ExitResize(double horizontal, double vertical) {
  // Scaling works from the design widths and may make a column too narrow for its text, so the two
  // protected columns are widened again afterwards.
  ui::RescaleGrid(SGdata, QSize(845, 269), designWidths_, 18, horizontal, vertical, ui::ScaleRounding::Nearest);
  KeepLoanValuesWhole();
}

// The scroll buttons move the grid as the up and down gestures do, ten rows a press.
void TKasiDialog::BupClick() { ui::SetTopRow(SGdata, std::max(ui::TopRow(SGdata) - 10, 0)); }

void TKasiDialog::BdownClick() { ui::SetTopRow(SGdata, std::min(ui::TopRow(SGdata) + 10, 996)); }

void TKasiDialog::ShowHeadings() {
  // The columns past the ten headed ones are headed empty: Qt would number them.
  QStringList headings = lend::SougoKasidasiHeadings();
  while (headings.size() < SGdata->columnCount()) headings << QString();
  SGdata->setHorizontalHeaderLabels(headings);
}

// Prepares the dialog for use: headings, group schools, today's date, the list without deleted
// loans, and the next loan number.
void TKasiDialog::FormActivate() {
  ShowHeadings();
  CBuser->clear();
  CBuser->addItems(program_.groupLines);
  // Adding items to an empty combo box selects the first one; -1 shows that no group school has
  // been chosen yet.
  CBuser->setCurrentIndex(-1);
  Ltoday->setText(platform::Today().toString(QStringLiteral("yyyy/MM/dd")));
  CALdate->setSelectedDate(platform::Today());
  Lschool->setText(program_.ownSchool);
  LoadSougoKasidasi(false);
  Lkasinum->setText(QString::number(lend::NextSougoKasiNumber(program_.rootMoved())));
  Lhaitaexp->setVisible(false);  // the register is changed under its lock
  Image1->setVisible(program_.session.touchMode == 1);
  Ebookbar->setFocus();
}

// Reads the register afresh and rebuilds both rows_ and the grid. Deleted lines are taken only on
// request, live ones only with a number of at least 1. The result is the number of the last line
// read, even when that line is not shown, and 0 when no lines were read. Row indexes from before
// the call no longer stand for the same loans.
int TKasiDialog::LoadSougoKasidasi(bool showDeleted) {
  QList<lend::KariukeLine> lines;
  rows_.clear();
  lend::ReadSougoKasidasi(program_.rootMoved(), lines);
  for (const lend::KariukeLine& l : lines)
    if (l.deleted ? showDeleted : l.number >= 1) rows_.append(l);
  SGdata->setRowCount(static_cast<int>(rows_.size()));
  ShowHeadings();
  for (int r = 0; r < rows_.size(); ++r) {
    // Deletion is tested before the state, so a deleted line whose state still reads 貸出中 does not
    // turn red. The state must match that text exactly, as BkasiClick writes it.
    const QColor colour = rows_[r].deleted                                        ? QColor(128, 128, 0)
                          : rows_[r].Field(8) == QStringLiteral("貸出中") ? QColor(Qt::red)
                                                                                  : QColor(Qt::black);
    for (int c = 0; c < 20; ++c) {
      // The table takes ownership of the item and deletes the one it replaces, so a reload leaves
      // nothing to free here.
      auto* item = new QTableWidgetItem(rows_[r].Field(c));
      item->setForeground(colour);
      SGdata->setItem(r, c, item);
    }
  }
  // Counts the rows listed, whatever their state: returned loans are included, and deleted ones
  // too while they are shown.
  Lkasicount->setText(QString::number(rows_.size()));
  KeepLoanValuesWhole();
  return lines.isEmpty() ? 0 : lines.last().number;
}

void TKasiDialog::KeepLoanValuesWhole() {
  // The borrowing school as wide as the widest one listed, the state with a return date whole.
  ui::KeepColumnFor(SGdata, 5, ui::WidestCellText(*SGdata, 5));
  // The zeros stand for any date: the pattern is as long as the state BhenClick writes, for
  // example 返却/2024/05/01.
  ui::KeepColumnFor(SGdata, 8, QStringLiteral("返却/0000/00/00"));
}

// The values go in by position, so the order here must stay that of the members of
// SougoKasidasiEntry. Texts are passed just as typed, and the loan number is not among them.
lend::SougoKasidasiEntry TKasiDialog::Entry() const {
  return {Ebookbar->text(), Etitle->text(),     Ebunrui->text(),  Ekasidasikou->text(),
          Ekasidate->text(), Ekasikigen->text(), Ezyoutai->text(), Ebikou->text()};
}

// Ends any entry or selection: fields empty, update mode off, no row selected, button text back to
// 登録. Lkasinum is left alone, so callers set the next number themselves. The print check boxes
// also keep their state. Calling it twice does no harm.
void TKasiDialog::ClearKasiEntry() {
  for (QLineEdit* e : {Ebookbar, Etitle, Ebunrui, Ekasidasikou, Ekasidate, Ekasikigen, Ezyoutai, Ebikou}) e->clear();
  CBuser->setCurrentIndex(-1);
  Btouroku->setEnabled(false);
  Bcan->setEnabled(false);
  Pcal->hide();
  updateMode_ = false;
  selected_ = -1;
  Btouroku->setText(QStringLiteral("登録"));
  BBprint->setEnabled(false);
  BBdel->setEnabled(false);
  Bdeltorikesi->setEnabled(false);
  Bdelcan->setEnabled(false);
}

// Turns a scanned barcode into title and class: the material number is cut from the scan,
// ReadItemPlace gives its record place, and the holding record there is parsed. On an unknown item
// or an entry file error it stops with a message and changes no field or button.
void TKasiDialog::EbookbarKeyPress() {
  const QString scan = Ebookbar->text();
  if (scan.isEmpty()) return;
  int place = -1;
  // Two different failures follow: a negative result means the entry file is missing or
  // unreadable, while a place below 0 means the file was read but the item has no record.
  const int rc = ReadItemPlace(ScannedMaterialNumber(scan), place);
  if (rc < 0) {
    ui::ShowMessage(this, QStringLiteral("蔵書エントリーの問題があります！ err=") + QString::number(rc));
    return;
  }
  if (place < 0) {
    ui::ShowMessage(this, QStringLiteral("未登録の資料です！\n先に登録を行って下さい。"));
    return;
  }
  QString text, title, cls;
  // The place splits into a thousands part and a remainder: 12345 is read as 12 and 345. If the
  // record cannot be read, title and class stay empty and the entry goes on, so the user can type
  // them.
  if (store::ReadLsyosiRecord(place / 1000, place % 1000, text) == 0) ParseHoldingTitleClass(text, title, cls);
  Etitle->setText(lend::KariukeFieldText(title));
  Ebunrui->setText(lend::KariukeFieldText(cls));
  Ekasidasikou->setFocus();
  Btouroku->setEnabled(true);
  Bcan->setEnabled(true);
  BBprint->setEnabled(true);
}

// Saves the entry as a new loan or as a change to the selected one. Only the borrowing school is
// required; the other fields may be empty. A failed save returns with the fields and the mode
// untouched, so the user can try again without retyping.
void TKasiDialog::BtourokuClick() {
  Pcal->hide();
  if (Ekasidasikou->text().isEmpty()) {
    ui::ShowMessage(this, QStringLiteral("貸出校を入力（指定）して下さい。"));
    Ekasidasikou->setFocus();
    return;
  }
  int rc;
  if (updateMode_ && selected_ >= 0) {
    // The loan is addressed by its register number, not its row. The number has to be read before
    // the reload below, which empties rows_.
    rc = lend::UpdateSougoKasidasi(program_.session, program_.rootMoved(), rows_[selected_].number, Entry());
  } else {
    int loan = 0;
    // The register hands back the number it gave the loan, and that replaces the one shown until
    // now, so the slip printed below carries the stored number.
    rc = lend::AddSougoKasidasi(program_.session, program_.rootMoved(), Entry(), &loan);
    // Adding reports success with a positive value, updating with 0; bringing it to 0 lets one
    // test serve both.
    if (rc > 0) {
      Lkasinum->setText(QString::number(loan));
      rc = 0;
    }
  }
  if (rc != 0) {
    ui::ShowMessage(this, kSaveFailedText);
    return;
  }
  Btouroku->setEnabled(false);
  Bcan->setEnabled(false);
  BBprint->setEnabled(true);
  LoadSougoKasidasi(CBdelhyouzi->isChecked());
  // PrintLentSlip reads the fields and the number label, so the final ClearKasiEntry may not move
  // above this. It also shows the next number itself, which is why only the other branch does so.
  if (CBprint->isChecked()) {
    PrintLentSlip();
  } else {
    Lkasinum->setText(QString::number(lend::NextSougoKasiNumber(program_.rootMoved())));
    Ebookbar->setFocus();
  }
  ClearKasiEntry();
}

// Only refreshes the label. Entry() carries no number, so what is shown here never reaches the
// register when saving: an addition gets its number from the store, and an update keeps the
// selected row's number. A slip, however, prints the label as it stands.
void TKasiDialog::BnextnumClick() {
  Lkasinum->setText(QString::number(lend::NextSougoKasiNumber(program_.rootMoved())));
  Ebookbar->setFocus();
}

// Puts fields 1 and 2 of the group line together as the borrowing school: "a,12,North,b" gives
// "12:North". An index out of range yields an empty line, which splits into one field and so
// leaves the school as it was.
void TKasiDialog::CBuserClick(int index) {
  const QStringList f = program_.groupLines.value(index).split(QLatin1Char(','));
  if (f.size() >= 3) Ekasidasikou->setText(f[1] + QLatin1Char(':') + f[2]);
}

// Fills in the lend date and the state only; nothing is stored until the entry is registered. The
// state text must stay the same as the one compared in LoadSougoKasidasi and SGdataClick.
void TKasiDialog::BkasiClick() {
  Ekasidate->setText(Ltoday->text());
  Ezyoutai->setText(QStringLiteral("貸出中"));
}

// The return date becomes part of the state, so there is no separate field for it, and 貸出中 is
// overwritten. The register changes only when the entry is saved.
void TKasiDialog::BhenClick() { Ezyoutai->setText(QStringLiteral("返却/") + Ltoday->text()); }

// A click on a live loan loads it for updating. A deleted one is only selected, to be restored or
// left, and its values are not put into the fields. Rows with an empty first field are ignored.
void TKasiDialog::SGdataClick(int row, int) {
  if (row < 0 || row >= rows_.size() || rows_[row].Field(0).isEmpty()) return;
  const lend::KariukeLine& l = rows_[row];
  selected_ = row;
  if (l.deleted) {
    BBdel->setEnabled(false);
    Bdeltorikesi->setEnabled(true);
    Bdelcan->setEnabled(true);
    return;
  }
  updateMode_ = true;
  Btouroku->setText(QStringLiteral("更新"));
  Lkasinum->setText(l.Field(1));
  // The same order as in Entry(), shifted by two register fields: index 0 takes field 2, the
  // barcode, and index 7 takes field 9, the remarks. A change of order here must be made there
  // too, or values are saved under the wrong heading.
  QLineEdit* fields[] = {Ebookbar, Etitle, Ebunrui, Ekasidasikou, Ekasidate, Ekasikigen, Ezyoutai, Ebikou};
  for (int c = 0; c < 8; ++c) fields[c]->setText(l.Field(c + 2));
  Btouroku->setEnabled(true);
  Bcan->setEnabled(true);
  BBprint->setEnabled(true);
  if (l.Field(8) != QStringLiteral("貸出中")) {
    BBdel->setEnabled(true);
    Bdelcan->setEnabled(true);
    Bdeltorikesi->setEnabled(false);
  }
}

// Serves both 中止 buttons and also ends deleting and restoring. The number is set after clearing
// because ClearKasiEntry does not touch it.
void TKasiDialog::BcanClick() {
  ClearKasiEntry();
  Lkasinum->setText(QString::number(lend::NextSougoKasiNumber(program_.rootMoved())));
  Ebookbar->setFocus();
}

// Marks the loan deleted after a question; the line stays in the register, which is what lets
// BdeltorikesiClick take it back. Answering no also drops the selection and empties the entry,
// since BcanClick runs in either case.
void TKasiDialog::BBdelClick() {
  if (selected_ >= 0 &&
      ui::AskYesNo(this, QStringLiteral("削除の確認"), QStringLiteral("選択したデータを削除します、よろしいか？")) ==
          ui::Answer::Yes) {
    // The list is read again even after a failure, so it shows what the register really holds.
    if (lend::SetSougoKasidasiDeleted(program_.session, program_.rootMoved(), rows_[selected_].number, true) != 0)
      ui::ShowMessage(this, kSaveFailedText);
    LoadSougoKasidasi(CBdelhyouzi->isChecked());
  }
  BcanClick();
}

// Clears the deletion mark without asking, and only if the selected row was read as deleted.
void TKasiDialog::BdeltorikesiClick() {
  if (selected_ >= 0 && rows_[selected_].deleted) {
    if (lend::SetSougoKasidasiDeleted(program_.session, program_.rootMoved(), rows_[selected_].number, false) != 0)
      ui::ShowMessage(this, kSaveFailedText);
    LoadSougoKasidasi(CBdelhyouzi->isChecked());
  }
  BcanClick();
}

void TKasiDialog::OpenWorkbook() {
  // The current directory belongs to the whole process and may have moved since the start; after
  // this, relative paths resolve against the start folder again.
  QDir::setCurrent(program_.startFolder);
  ui::OpenPrintWorkbookAfterNote(this, kWorkbook, program_.session.spreadsheet);
}

// Prints the loan now in the fields, either from its own button or right after saving. It writes
// the print data file, opens the workbook that prints it, then empties the entry and shows the
// next number, whether or not the writing worked.
void TKasiDialog::PrintLentSlip() {
  program_.Log(0, 5, QStringLiteral("相互貸借・貸出伝票印刷"), QStringLiteral("0/") + kPrintDataPath);
  const lend::SougoKasidasiEntry e = Entry();
  // The eight values follow the order LentSlipData lays down for them; the loan number comes from
  // the label and travels apart from them.
  LentSlipData lent{Lkasinum->text(), {e.barcode, e.title, e.classNumber, e.school, e.lendDate, e.dueDate, e.status, e.remarks}};
  int rc;
  {
    // The inner block ends the wait cursor before a message or the workbook opens, so the user
    // does not answer a box under a busy pointer.
    ui::WaitCursor wait;
    rc = WriteSougoPrintData(2, CBpre->isChecked(), kPrintDataPath, Lschool->text(), program_.rootMoved(), nullptr, &lent);
  }
  if (rc != 0) ui::ShowMessage(this, kPrintDataFailedText + QString::number(rc));
  else OpenWorkbook();
  ClearKasiEntry();
  Lkasinum->setText(QString::number(lend::NextSougoKasiNumber(program_.rootMoved())));
}

// Prints the list from the register and not from the grid: no entry values are passed, so unsaved
// typing does not appear in it. Unlike the slip, it leaves the entry and the selection as they
// are.
void TKasiDialog::BBprint2Click() {
  program_.Log(0, 6, QStringLiteral("相互貸借・貸出資料一覧"), QStringLiteral("1/") + kPrintDataPath);
  int rc;
  {
    ui::WaitCursor wait;
    rc = WriteSougoPrintData(3, CBpre2->isChecked(), kPrintDataPath, Lschool->text(), program_.rootMoved());
  }
  if (rc != 0) ui::ShowMessage(this, kPrintDataFailedText + QString::number(rc));
  else OpenWorkbook();
}

void TKasiDialog::CALdateClick() {
  // The date goes to the field whose button opened the panel; without a target the click just
  // closes it.
  if (calendarTarget_) calendarTarget_->setText(CALdate->selectedDate().toString(QStringLiteral("yyyyMMdd")));
  Pcal->hide();
}

}  // namespace lx::sougo
