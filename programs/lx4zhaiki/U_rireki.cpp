/*
 * Builds the history window in its constructor and turns each user action into a call of
 * LoadHaikiRireki, which fills listing_ and copies its first rows into the grid. The selectors,
 * the date fields and the tidy-up buttons differ mainly in the kind and the filter indexes they
 * pass. listing_ and shown_ are the state shared with the output side: the file output and the
 * re-tally take the rows shown, while the archive update is handed the whole listing_. Start and
 * end dates are held as parsed numbers, with 0 meaning no usable date.
 */
#include "U_rireki.h"

#include <algorithm>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "C_zhaiki.h"
#include "FormParts.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "ui/CellWidth.h"
#include "ui/FormEvents.h"
#include "ui/MessageBox.h"

namespace lx::zhaiki {

namespace {
// Both date messages promise that all data will be shown; LoadHaikiRireki keeps that promise by
// falling back to kind 0 after showing them.
const QString kBadDate = QStringLiteral("指定年月日が不正です！\n全データを表示します。");
const QString kBadRange = QStringLiteral("指定年月日の範囲不正です！\n全データを表示します。");
const QString kOverflow = QStringLiteral("データがオーバーフロウしました。\n絞り込んで、表示して下さい。");

// Each selector starts at entry 0, its "all" entry. The handlers pass the index on unchanged, so
// real choices begin at 1: in the class list "０：総記" is index 1 and "２：歴史" is index 3. Inserting or
// reordering entries therefore changes what the filter receives.
QComboBox* Selector(const char* name, const QStringList& items, QWidget* parent) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QLatin1String(name));
  c->addItems(items);
  c->setCurrentIndex(0);
  return c;
}
}  // namespace

TRirekiDialog::TRirekiDialog(CZhaiki& program, QWidget* parent) : QDialog(parent), program_(program) {
  setWindowTitle(QStringLiteral("廃棄履歴"));
  setObjectName(QStringLiteral("RirekiDialog"));
  auto* v = new QVBoxLayout(this);
  auto* filters = new QHBoxLayout;
  CBbunrui = Selector("CBbunrui",
                      {QStringLiteral("全ての分類"), QStringLiteral("０：総記"), QStringLiteral("１：哲学"),
                       QStringLiteral("２：歴史"), QStringLiteral("３：社会"), QStringLiteral("４：自然"),
                       QStringLiteral("５：技術"), QStringLiteral("６：産業"), QStringLiteral("７：芸術"),
                       QStringLiteral("８：言語"), QStringLiteral("９：文学"), QStringLiteral("10:分類不明")},
                      this);
  CBhimoku = Selector("CBhimoku", QStringList{QStringLiteral("全ての費目")} + program_.himokuChoices, this);
  CBriyuu = Selector("CBriyuu", QStringList{QStringLiteral("全ての理由")} + kReasonTexts, this);
  CBsyori = Selector("CBsyori", QStringList{QStringLiteral("全ての処理")} + kProcessTexts, this);
  // The activated signal comes only from a choice by the user, so setting an index from code does
  // not reload the list.
  for (QComboBox* c : {CBbunrui, CBhimoku, CBriyuu, CBsyori}) {
    filters->addWidget(c);
    connect(c, &QComboBox::activated, this, &TRirekiDialog::SelectorChosen);
  }
  v->addLayout(filters);
  auto* dates = new QHBoxLayout;
  RBukeire = new QRadioButton(QStringLiteral("受入年月日"), this);
  RBukeire->setObjectName(QStringLiteral("RBukeire"));
  RBukeire->setChecked(true);
  RBhaiki = new QRadioButton(QStringLiteral("廃棄年月日"), this);
  RBhaiki->setObjectName(QStringLiteral("RBhaiki"));
  Estnendo = new QLineEdit(this);
  Estnendo->setObjectName(QStringLiteral("Estnendo"));
  Eednendo = new QLineEdit(this);
  Eednendo->setObjectName(QStringLiteral("Eednendo"));
  SBstcal = NamedButton(QStringLiteral("…"), "SBstcal", this);
  SBedcal = NamedButton(QStringLiteral("…"), "SBedcal", this);
  // The list type is spelled out because the elements are pointers to different widget classes,
  // from which a plain braced list could not deduce a common type.
  for (QWidget* w : std::initializer_list<QWidget*>{RBukeire, RBhaiki, Estnendo, SBstcal, new QLabel(QStringLiteral("～"), this),
                                                    Eednendo, SBedcal}) {
    dates->addWidget(w);
  }
  dates->addStretch();
  v->addLayout(dates);
  MCcal = new QCalendarWidget(this);
  MCcal->setObjectName(QStringLiteral("MCcal"));
  MCcal->hide();
  v->addWidget(MCcal);
  SGrireki = NamedGrid("SGrireki",
                       {QStringLiteral("No."), QStringLiteral("登録番号"), QStringLiteral("タイトル"), QStringLiteral("シリーズ"),
                        QStringLiteral("著者"), QStringLiteral("出版者"), QStringLiteral("出版年"), QStringLiteral("分類番号"),
                        QStringLiteral("費目"), QStringLiteral("受入年月日"), QStringLiteral("ＩＳＢＮ"),
                        QStringLiteral("廃棄理由"), QStringLiteral("廃棄処理"), QStringLiteral("廃棄年月日")},
                       this);
  // Numbers, dates and ISBNs (a hyphenated ISBN-13 at the longest) are shown whole.
  const std::pair<int, const char*> samples[] = {{0, "9999"},        {1, "0000000000"},        {9, "0000/00/00"},
                                                 {10, "000-0-0000-0000-0"}, {13, "0000/00/00"}};
  for (const auto& [column, sample] : samples) ui::KeepColumnFor(SGrireki, column, QLatin1String(sample));
  v->addWidget(SGrireki, 1);

  Pseiri = new QFrame(this);
  Pseiri->setObjectName(QStringLiteral("Pseiri"));
  Pseiri->setFrameShape(QFrame::StyledPanel);
  auto* p = new QGridLayout(Pseiri);
  p->addWidget(new QLabel(QStringLiteral("《廃棄データの整理》"), Pseiri), 0, 0, 1, 3);
  Eseiriyear = new QLineEdit(Pseiri);
  Eseiriyear->setObjectName(QStringLiteral("Eseiriyear"));
  Byearok = NamedButton(QStringLiteral("整理実行"), "Byearok", Pseiri);
  // Enabled by the first edit of the cutoff date below, and disabled again by ByearokClick.
  Byearok->setEnabled(false);
  Bdupriok = NamedButton(QStringLiteral("重複削除"), "Bdupriok", Pseiri);
  Bseirihozon = NamedButton(QStringLiteral("廃棄データ更新"), "Bseirihozon", Pseiri);
  Bseirihozon->setEnabled(false);
  Lruisekisuu = NamedLabel("Lruisekisuu", Pseiri);
  // A placeholder until the first successful listing writes the real count.
  Lruisekisuu->setText(QStringLiteral("00000"));
  Lseirigo = NamedLabel("Lseirigo", Pseiri);
  p->addWidget(new QLabel(QStringLiteral("yyyy/mm/dd 形式で入力"), Pseiri), 1, 0);
  p->addWidget(Eseiriyear, 1, 1);
  p->addWidget(Byearok, 1, 2);
  p->addWidget(Bdupriok, 2, 2);
  p->addWidget(new QLabel(QStringLiteral("まだデータは更新されません。"), Pseiri), 1, 3, 2, 1);
  p->addWidget(new QLabel(QStringLiteral("現在の累積廃棄データ件数："), Pseiri), 3, 0);
  p->addWidget(Lruisekisuu, 3, 1);
  p->addWidget(new QLabel(QStringLiteral("整理後のデータ件数："), Pseiri), 4, 0);
  p->addWidget(Lseirigo, 4, 1);
  p->addWidget(Bseirihozon, 4, 2);
  auto* close = NamedButton(QStringLiteral("閉じる"), "Lseiriclose", Pseiri);
  p->addWidget(close, 5, 2);
  p->addWidget(new QLabel(QStringLiteral("全データを読み込む為、9999件以上のデータがある場合は、先に「古い廃棄データを削除」して下さい。"),
                          Pseiri),
               6, 0, 1, 4);
  Pseiri->hide();
  v->addWidget(Pseiri);

  auto* buttons = new QHBoxLayout;
  Bhaikiseiri = NamedButton(QStringLiteral("廃棄データの整理"), "Bhaikiseiri", this);
  Bhaikitoukei = NamedButton(QStringLiteral("廃棄統計の再集計"), "Bhaikitoukei", this);
  Bhaikitoukei->setStatusTip(
      QStringLiteral("現在の廃棄履歴一覧から、廃棄統計を再集計します。履歴一覧に無い廃棄データの統計は無視されます。"));
  BBfile = NamedButton(QStringLiteral("ファイル出力"), "BBfile", this);
  Bup = NamedButton(QStringLiteral("↑"), "Bup", this);
  Bdown = NamedButton(QStringLiteral("↓"), "Bdown", this);
  BBclose = NamedButton(QStringLiteral("閉じる"), "BBclose", this);
  for (QPushButton* b : {Bhaikiseiri, Bhaikitoukei, BBfile, Bup, Bdown, BBclose}) buttons->addWidget(b);
  v->addLayout(buttons);

  connect(Estnendo, &QLineEdit::returnPressed, this, &TRirekiDialog::EstnendoKeyPress);
  connect(Eednendo, &QLineEdit::returnPressed, this, &TRirekiDialog::EednendoKeyPress);
  // Switching between acceptance and discard dates drops the old range. The parsed values are
  // zeroed along with the texts, so a range typed for one kind of date is not carried over to the
  // other. Clearing a field does not emit returnPressed, so the list stays as it is until new
  // dates are entered.
  for (QRadioButton* r : {RBukeire, RBhaiki}) {
    connect(r, &QRadioButton::clicked, this, [this] {
      Estnendo->clear();
      Eednendo->clear();
      startValue_ = endValue_ = 0;
      Estnendo->setFocus();
    });
  }
  // One calendar serves both date fields; calendarFor_ remembers which button opened it, and
  // CalendarDayClicked writes the day there.
  connect(SBstcal, &QPushButton::clicked, this, [this] {
    calendarFor_ = Estnendo;
    MCcal->show();
  });
  connect(SBedcal, &QPushButton::clicked, this, [this] {
    calendarFor_ = Eednendo;
    MCcal->show();
  });
  connect(MCcal, &QCalendarWidget::clicked, this, &TRirekiDialog::CalendarDayClicked);
  connect(Bhaikiseiri, &QPushButton::clicked, Pseiri, &QWidget::show);
  connect(close, &QPushButton::clicked, Pseiri, &QWidget::hide);
  // ByearokClick disables its button, so the cutoff text has to change before the same tidy-up can
  // be run again.
  connect(Eseiriyear, &QLineEdit::textChanged, this, [this] { Byearok->setEnabled(true); });
  connect(Byearok, &QPushButton::clicked, this, &TRirekiDialog::ByearokClick);
  connect(Bdupriok, &QPushButton::clicked, this, &TRirekiDialog::BdupriokClick);
  connect(Bseirihozon, &QPushButton::clicked, this, &TRirekiDialog::BseirihozonClick);
  connect(Bhaikitoukei, &QPushButton::clicked, this, &TRirekiDialog::BhaikitoukeiClick);
  connect(BBfile, &QPushButton::clicked, this, &TRirekiDialog::BBfileClick);
  // Moves up twenty rows from the topmost visible one, stopping at the first: from row index 45 to
  // 25, from 12 to 0.
  connect(Bup, &QPushButton::clicked, this, [this] { SGrireki->scrollToItem(SGrireki->item(std::max(0, SGrireki->rowAt(0) - 20), 0)); });
  // Moves down twenty rows, stopping at the last: from row index 45 to 65, or to 49 in a list of
  // 50. PositionAtTop is needed because the default hint would not scroll at all for a row that is
  // already visible.
  connect(Bdown, &QPushButton::clicked, this, [this] {
    if (SGrireki->rowCount() > 0)
      SGrireki->scrollToItem(SGrireki->item(std::min(SGrireki->rowCount() - 1, SGrireki->rowAt(0) + 20), 0),
                             QAbstractItemView::PositionAtTop);
  });
  connect(BBclose, &QPushButton::clicked, this, &QDialog::accept);
  // The finished signal follows accept and reject alike, so the window place is saved whether the
  // dialog is closed by its button or by Escape.
  connect(this, &QDialog::finished, this, &TRirekiDialog::FormCloseQuery);
  AttachReportGestures(this, SGrireki, 7, program_.session.touchMode == 1);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TRirekiDialog::FormActivate);
  resize(980, 600);
  // A successfully loaded place turns on rememberWindows for the whole program object, which
  // FormActivate and FormCloseQuery then consult.
  if (place_.Load(this, QStringLiteral("lxz_zhaiki_4"))) program_.rememberWindows = true;
}

// The kind selects the listing: 0 without a date condition, 1 by acceptance date, 2 by discard
// date, 3 the tidy-up by the cutoff in Eseiriyear, 4 the tidy-up of repeated numbers. The other
// arguments are selector indexes, 0 for no narrowing. The date range comes from startValue_ and
// endValue_, which the caller must have set for kinds 1 and 2.
int TRirekiDialog::LoadHaikiRireki(int kind, int cls, int himoku, int reason, int process) {
  // The grid is emptied before anything can fail, so a return of -1 leaves no rows of the previous
  // listing on screen.
  SGrireki->setRowCount(0);
  RirekiFilter f{kind, cls, himoku, reason, process, startValue_, endValue_, 0};
  // The two checks are independent: a positive start with an end of 0 fails both and shows both
  // messages. Equal dates pass, giving a range of one day.
  if (kind == 1 || kind == 2) {
    bool bad = false;
    if (startValue_ == 0 || endValue_ == 0) {
      ui::ShowMessage(this, kBadDate);
      bad = true;
    }
    if (startValue_ > endValue_) {
      ui::ShowMessage(this, kBadRange);
      bad = true;
    }
    if (bad) f.kind = 0;
  }
  if (kind == 3) {
    f.tidy = ParseYmdText(Eseiriyear->text());
    if (f.tidy == 0) {
      ui::ShowMessage(this, kBadDate);
      f.kind = 0;
    }
  }
  if (ListHaikiRireki(f, listing_) != 0) return -1;
  // The grid holds 9,999 rows: the list stops there and says so once its last row is filled. A tidy-up still keeps every record it does
  // not leave out, shown or not.
  shown_ = static_cast<int>(std::min<qsizetype>(listing_.rows.size(), kRirekiRows));
  SGrireki->setRowCount(shown_);
  for (int r = 0; r < shown_; ++r) {
    const RirekiRow& row = listing_.rows[r];
    // The order of the cells must match the header labels given to NamedGrid and the column
    // numbers in the constructor's width samples. The first cell is the position in this listing,
    // counted from 1, and not a stored number.
    const QString cells[] = {QString::number(r + 1), row.number, row.title, row.series, row.author, row.publisher,
                             row.year, row.cls, row.himoku, row.accept, row.isbn, row.reason, row.process, row.date};
    for (int c = 0; c < 14; ++c) SetCell(SGrireki, r, c, cells[c]);
  }
  if (listing_.rows.size() >= kRirekiRows) ui::ShowMessage(this, kOverflow);
  const QString n = QString::number(shown_);
  // The accumulated count is taken once, from the first listing that succeeds; FormActivate asks
  // for an unfiltered one. Later filtered listings must not overwrite it, hence the flag.
  if (!counted_) {
    Lruisekisuu->setText(n);
    counted_ = true;
  }
  // Tests f.kind and not the argument: a rejected cutoff has already turned f.kind into 0, and the
  // full list must not be reported as the result of a tidy-up. The number is that of the rows
  // shown, so it stops at 9,999.
  if (f.kind == 3 || f.kind == 4) Lseirigo->setText(n);
  return 0;
}

void TRirekiDialog::FormActivate() {
  LoadHaikiRireki(0, 0, 0, 0, 0);
  if (program_.rememberWindows) ui::ApplyLabelDialogWindowState(place_);
}

void TRirekiDialog::FormCloseQuery() {
  if (program_.rememberWindows) place_.Save(true);
}

// Lists with kind 0, so typed dates are not checked here; a listing by date starts from Enter in a
// date field or from the calendar.
void TRirekiDialog::SelectorChosen() {
  LoadHaikiRireki(0, CBbunrui->currentIndex(), CBhimoku->currentIndex(), CBriyuu->currentIndex(),
                  CBsyori->currentIndex());
}

// Handles Enter in either date field. An unreadable own date ends it without a message, and an
// empty other field merely receives the focus. Otherwise the other text is parsed again, since it
// may have been typed without Enter; if it is unreadable its value becomes 0, and LoadHaikiRireki
// reports it and lists without the range.
void TRirekiDialog::DateEntered(QLineEdit* own, QLineEdit* other, int* ownValue, int* otherValue) {
  *ownValue = ParseYmdText(own->text());
  if (*ownValue == 0) return;
  if (other->text().isEmpty()) {
    other->setFocus();
    return;
  }
  *otherValue = ParseYmdText(other->text());
  LoadHaikiRireki(RBhaiki->isChecked() ? 2 : 1, CBbunrui->currentIndex(), CBhimoku->currentIndex(),
                  CBriyuu->currentIndex(), CBsyori->currentIndex());
}

// The two handlers swap fields and values together, so the start stays the start whichever field
// is completed last.
void TRirekiDialog::EstnendoKeyPress() { DateEntered(Estnendo, Eednendo, &startValue_, &endValue_); }
void TRirekiDialog::EednendoKeyPress() { DateEntered(Eednendo, Estnendo, &endValue_, &startValue_); }

void TRirekiDialog::CalendarDayClicked() {
  if (!calendarFor_) return;
  calendarFor_->setText(MCcal->selectedDate().toString(QStringLiteral("yyyy/MM/dd")));
  // The focus is set before the handler runs, because DateEntered may pass it on to the other
  // field when that one is empty. The handler is called directly since setText does not emit
  // returnPressed.
  calendarFor_->setFocus();
  MCcal->hide();
  if (calendarFor_ == Estnendo) EstnendoKeyPress();
  else EednendoKeyPress();
}

void TRirekiDialog::ByearokClick() {
  Byearok->setEnabled(false);
  // Zeros are passed in place of the selector settings, so this listing is cut by the cutoff date
  // alone, whatever the selectors show.
  LoadHaikiRireki(3, 0, 0, 0, 0);
  Bseirihozon->setEnabled(true);
}

void TRirekiDialog::BdupriokClick() {
  // Ignores the selectors as well, and passes no cutoff date: Eseiriyear is read for kind 3 only.
  LoadHaikiRireki(4, 0, 0, 0, 0);
  Bseirihozon->setEnabled(true);
}

// On failure the archive is listed again, replacing the tidied rows in the grid. On success the
// new total is the count SaveHaikiHozon reports through kept, not shown_, which cannot exceed the
// grid's limit. Either way the tidy-up count is cleared and the panel closes.
void TRirekiDialog::BseirihozonClick() {
  int kept = 0;
  const int rc = SaveHaikiHozon(program_.session, listing_, &kept);
  if (rc != 0) {
    ui::ShowMessage(this, QStringLiteral("更新できませんでした！ err=") + QString::number(rc));
    Lruisekisuu->clear();
    LoadHaikiRireki(0, 0, 0, 0, 0);
  } else {
    ui::ShowMessage(this, QStringLiteral("更新しました。"));
    Lruisekisuu->setText(QString::number(kept));
  }
  Lseirigo->clear();
  Pseiri->hide();
}

void TRirekiDialog::BhaikitoukeiClick() {
  if (ui::AskYesNo(this, QStringLiteral("廃棄統計再集計の確認"), QStringLiteral("履歴データから廃棄統計を再集計します。\nよろしいか?")) !=
      ui::Answer::Yes) {
    return;
  }
  // Only the rows in the grid are tallied, so the active filter and the row limit both shape the
  // statistics: with 12,000 rows listed, the first 9,999 count.
  const int rc = WriteHaikiToukeiAll(program_.session, RetallyRows(listing_.rows.mid(0, shown_)));
  ui::ShowMessage(this, rc == 0 ? QStringLiteral("廃棄統計を再集計しました。") : QStringLiteral("正しく集計できませんでした！"));
}

void TRirekiDialog::BBfileClick() {
  const QString path = AskOutputPath(this);
  if (path.isEmpty()) return;
  QStringList lines;
  // Writes each record's own text and not the grid cells, so the running number of the first
  // column is not added here.
  for (const RirekiRow& row : listing_.rows.mid(0, shown_)) lines << row.text;
  // Success needs both a zero result and a file that exists afterwards.
  const bool ok = platform::SaveTextLines(path, lines) == 0 && QFile::exists(path);
  ui::ShowMessage(this, ok ? path + QStringLiteral(" に保存しました。") : QStringLiteral("保存できませんでした！"));
}

}  // namespace lx::zhaiki
