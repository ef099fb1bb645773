/*
 * Builds the counter's settings dialog and moves its values between the controls, the running
 * counter state, the settings file and a few controls of the main window reached through links_.
 * The constructor lays everything out and ends in FormCreate, which loads the lending conditions
 * once; FormActivate reloads this terminal's options and the calendar at each Open. Radio buttons,
 * check boxes and the timer choice mostly act on the running state at once, while saving collects
 * all conditions through Choices. The calendar half edits grid_, a view of one month over the
 * shared slot calendars[1].
 */
#include "windows/counter/TKenvDialog.h"

#include "ui/Gestures.h"
#include "ui/NamedControls.h"

#include "windows/counter/CalendarGrid.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTableWidget>

#include "frame/OpLog.h"
#include "platform/Clock.h"
#include "store/lending/EntyouCalendar.h"
#include "store/lending/LendingPaths.h"
#include "ui/Gestures.h"
#include "ui/NamedControls.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::counterwindow {

namespace lend = store::lending;

namespace {

// The position is the key: the same index picks the entry of options.checkStates and the row of
// CBchbooks, so the order here must not change on its own.
const std::array<QString, 6> kStateNames = {
    QStringLiteral("禁帯資料"),         QStringLiteral("教科資料"),         QStringLiteral("閉架資料"),
    QStringLiteral("除籍資料"),         QStringLiteral("仮登録資料･返却"), QStringLiteral("未登録資料･返却")};

// Both ends are included: Days(1, 3) gives "1 日", "2 日" and "3 日". When from is greater than to,
// the list is empty.
QStringList Days(int from, int to, const QString& gap = QStringLiteral(" ")) {
  QStringList out;
  for (int d = from; d <= to; ++d) out << QString::number(d) + gap + QStringLiteral("日");
  return out;
}

// The choices are only suggestions, because the boxes that take them are editable. The last one is
// an empty text.
QStringList LimitChoices() {
  return {QStringLiteral("0 制限しない"), QStringLiteral("1 冊"), QStringLiteral("2 冊"), QStringLiteral("3 冊"),
          QStringLiteral("4 冊"),         QStringLiteral("5 冊"), QStringLiteral("10 冊"), QString()};
}

// Gives ten texts, 10 to 16 and then 18 to 20; another day can still be typed into the editable
// box.
QStringList VacationChoices() {
  QStringList out = Days(10, 16);
  out << Days(18, 20);
  return out;
}

}  // namespace

// A depth outside 0 to 4 is clamped to the nearest end, so 7 reads as 4 and -1 as 0.
QString SimpleLookupDepthText(int depth) {
  static const QString kNames[] = {QStringLiteral("0:NDL軽"), QStringLiteral("1:WebCat内容"), QStringLiteral("2:NDL詳細"),
                                   QStringLiteral("3:OPAC全て"), QStringLiteral("4:最低限の")};
  return kNames[qBound(0, depth, 4)] + QStringLiteral("データを検索");
}

// Both prefixes are two characters long, so marked and unmarked texts have the same length. An
// index outside the table gives an empty text.
QString StateCheckText(int index, bool on) {
  if (index < 0 || index >= static_cast<int>(kStateNames.size())) return QString();
  return (on ? QStringLiteral("ﾚ ") : QStringLiteral("  ")) + kStateNames[index];
}

// The present state is read from the item's text, not from the options: a text with the mark turns
// off, one without it turns on. This works because no state name contains the mark itself. The
// caller must put the returned text back into the item, or the next click would start from the old
// state. An index out of range changes nothing and returns the text as it came.
QString ToggleStateCheck(circulation::CounterTerminalOptions& options, int index, const QString& itemText) {
  if (index < 0 || index >= static_cast<int>(options.checkStates.size())) return itemText;
  const bool on = !itemText.contains(QStringLiteral("ﾚ"));
  options.checkStates[index] = on ? 1 : 0;
  return StateCheckText(index, on);
}

TKenvDialog::TKenvDialog(circulation::CounterState& program, CounterWindowLinks& links, QWidget* parent)
    : QDialog(parent), program_(program), links_(links) {
  setWindowTitle(kKenvCaption);
  auto* grid = new QGridLayout(this);
  int row = 0;
  grid->addWidget(new QLabel(QStringLiteral("カウンターの環境設定"), this), row++, 0, 1, 3);
  QLabel* lastLabel = nullptr;
  // Adds one condition row. The code is the index into numberBox, and FormCreate and Choices use
  // the same index for the text, so a box must keep its code. The title takes row 0, which puts
  // code n in grid row n.
  const auto box = [&](int code, const QString& caption, const QStringList& items, const QString& after = QString()) {
    lastLabel = new QLabel(caption, this);
    grid->addWidget(lastLabel, row, 0);
    auto* b = new QComboBox(this);
    // The box must be editable for setEditText in FormCreate to have any effect, and it lets a
    // stored value that is not among the choices be shown.
    b->setEditable(true);
    b->addItems(items);
    numberBox[code] = b;
    grid->addWidget(b, row, 1);
    if (!after.isEmpty()) grid->addWidget(new QLabel(after, this), row, 2);
    ++row;
  };
  box(1, QStringLiteral("生徒通常貸出数："), LimitChoices());
  box(2, QStringLiteral("生徒特別貸出数："), LimitChoices());
  box(3, QStringLiteral("職員貸出数："), LimitChoices());
  box(4, QStringLiteral("一般貸出数："), LimitChoices());
  const QStringList periods = {QStringLiteral("7 日／1週間"), QStringLiteral("14 日／2週間"),
                               QStringLiteral("21 日／3週間")};
  box(5, QStringLiteral("生徒貸出期間："), periods);
  box(6, QStringLiteral("職員貸出期間："), periods);
  box(7, QStringLiteral("一般貸出期間："),
      {QStringLiteral("7  日／1週間"), QStringLiteral("14  日／2週間"), QStringLiteral("21  日／3週間")});
  box(8, QStringLiteral("予約有効期間："), Days(1, 7));
  // lastLabel is the label of the row made last, so this line has to follow its box directly. What
  // is collected in editionOnly_ is hidden by FormCreate for the simple counter.
  editionOnly_ << lastLabel << CByoyakukikan;
  box(9, QStringLiteral("夏休み特別貸出開始日："), VacationChoices(), QStringLiteral("７月"));
  box(10, QStringLiteral("冬休み特別貸出開始日："), VacationChoices(), QStringLiteral("１２月"));
  box(11, QStringLiteral("春休み特別貸出開始日："), Days(10, 24), QStringLiteral("３月"));
  box(12, QStringLiteral("雑誌貸出期間："), Days(1, 7));
  // The box cannot be changed by the operator, but its text is still loaded by FormCreate and
  // written back through Choices.
  CBzassikikan->setEnabled(false);
  editionOnly_ << lastLabel << CBzassikikan;

  // Adds a row with two radio buttons and hands them back through ra and rb. It also sets
  // lastLabel, as box does.
  const auto pair = [&](const QString& caption, const QString& a, const QString& b, QRadioButton*& ra,
                        QRadioButton*& rb, bool enabled = true) {
    lastLabel = new QLabel(caption, this);
    grid->addWidget(lastLabel, row, 0);
    // Each pair needs a group of its own. All the radio buttons have the dialog as parent, and
    // without groups Qt would let only one of them all be checked.
    auto* group = new QButtonGroup(this);
    ra = new QRadioButton(a, this);
    rb = new QRadioButton(b, this);
    group->addButton(ra);
    group->addButton(rb);
    ra->setEnabled(enabled);
    rb->setEnabled(enabled);
    grid->addWidget(ra, row, 1);
    grid->addWidget(rb, row++, 2);
  };
  pair(QStringLiteral("雑誌の最新号："), QStringLiteral("貸し出さない"), QStringLiteral("貸し出す"), RBzassinewNO,
       RBzassinewOK, false);
  editionOnly_ << lastLabel << RBzassinewNO << RBzassinewOK;
  pair(QStringLiteral("未登録資料："), QStringLiteral("貸し出す"), QStringLiteral("貸し出さない"), RBmitourokuOK,
       RBmitourokuNO);
  pair(QStringLiteral("書誌自動登録："), QStringLiteral("登録する"), QStringLiteral("登録しない"), RBopacOK, RBopacNO);
  CBsatday = new QCheckBox(QStringLiteral("土曜日を開館日にする"), this);
  grid->addWidget(CBsatday, row++, 1, 1, 2);
  auto* satNote = new QLabel(
      QStringLiteral("この設定は「貸出条件の設定値」として保存されますが、設定結果は、「返却延長カレンダー」に影響を与えます。"), this);
  satNote->setObjectName(QStringLiteral("Lsatnote"));
  satNote->setWordWrap(true);
  grid->addWidget(satNote, row++, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("処理タイマーの設定："), this), row, 0);
  CBtimer = new QComboBox(this);
  // Items are added in order from 0 because the item's index is itself the stored value:
  // CBtimerClick passes it to TimerChoiceSteps.
  for (int i = 0; i <= 8; ++i) CBtimer->addItem(lend::TimerChoiceText(i));
  grid->addWidget(CBtimer, row++, 1);
  lastLabel = new QLabel(QStringLiteral("予約引当期限切れ処理："), this);
  grid->addWidget(lastLabel, row, 0);
  CBhikiatekigengire = new QComboBox(this);
  editionOnly_ << lastLabel << CBhikiatekigengire;
  // Here too the index is the value, 0 to 2, that becomes expiredHoldMode.
  for (int i = 0; i <= 2; ++i) CBhikiatekigengire->addItem(lend::ExpiredHoldChoiceText(i));
  grid->addWidget(CBhikiatekigengire, row++, 1);
  pair(QStringLiteral("相互貸借メニューの起動："), QStringLiteral("起動する"), QStringLiteral("起動しない"), RBsougoOK,
       RBsougoNO);
  editionOnly_ << lastLabel << RBsougoOK << RBsougoNO;
  Lopacmode = new QLabel(this);
  grid->addWidget(Lopacmode, row++, 1, 1, 2);

  CBbkhyouji = new QCheckBox(QStringLiteral("書名を表示しない"), this);
  CBbkprint = new QCheckBox(QStringLiteral("書名を印刷しない"), this);
  CBushyouji = new QCheckBox(QStringLiteral("利用者名を表示しない"), this);
  CBusprint = new QCheckBox(QStringLiteral("利用者名を印刷しない"), this);
  CBkasibtn = new QCheckBox(QStringLiteral("チェックボタンを表示する"), this);
  // This PC's options stand in a column of their own, right of the calendar: below the conditions they made
  // the dialog taller than a 1280x800 screen.
  // The simple counter heads each group of them with its caption.
  const auto caption = [this, grid](const char* text, const char* name, int at) {
    QLabel* l = ui::NamedLabel(QString::fromUtf8(text), name, this);
    simpleOnly_ << l;
    grid->addWidget(l, at, 7, 1, 2);
  };
  int prow = 0;
  caption("プライバシー保護：", "Lprivacy", prow++);
  for (QCheckBox* c : {CBbkhyouji, CBbkprint, CBushyouji, CBusprint}) {
    c->setStatusTip(QStringLiteral("プライバシー保護と貸出状況ボタンの表示は、端末設定データです。"));
    grid->addWidget(c, prow++, 7, 1, 2);
  }
  caption("貸出状況の表示：", "Lkasibtn", prow++);
  grid->addWidget(CBkasibtn, prow++, 7, 1, 2);
  caption("スキャン資料の状態", "Lchbooks", prow++);
  CBchbooksText = new QLabel(kStateCheckCaption, this);
  grid->addWidget(CBchbooksText, prow++, 7, 1, 2);
  CBchbooks = new QListWidget(this);
  // All six start unmarked; FormActivate writes the real states before the dialog is shown by
  // Open.
  for (int i = 0; i < 6; ++i) CBchbooks->addItem(StateCheckText(i, false));
  // Tall enough for the six checks, so that none is scrolled away.
  CBchbooks->setFixedHeight(CBchbooks->count() * CBchbooks->sizeHintForRow(0) + 2 * CBchbooks->frameWidth());
  grid->addWidget(CBchbooks, prow, 7, 6, 2, Qt::AlignTop);

  Bkasisave = new QPushButton(QStringLiteral("貸出条件の保存"), this);
  BBclose = new QPushButton(QStringLiteral("閉じる"), this);
  BBclose->setStatusTip(
      QStringLiteral("設定を保存しないで、このダイアログを閉じます。変更した設定は、今回の作業でのみ有効です。"));
  grid->addWidget(Bkasisave, row, 1);
  grid->addWidget(BBclose, row++, 2);
  // Right half: the extension calendar.
  int crow = 1;
  grid->addWidget(new QLabel(QStringLiteral("返却日の延長カレンダー："), this), crow++, 4, 1, 3);
  Nbeformon = new QPushButton(QStringLiteral("前月"), this);
  Lcaldate2 = new QLabel(this);
  Bnextmon = new QPushButton(QStringLiteral("翌月"), this);
  grid->addWidget(Nbeformon, crow, 4);
  grid->addWidget(Lcaldate2, crow, 5);
  grid->addWidget(Bnextmon, crow++, 6);
  SGentyouCal = new QTableWidget(7, 7, this);
  SGentyouCal->setStatusTip(
      QStringLiteral("返却日と市内日付をクリックして、赤表示にして下さい。再度クリックすると、解除されます。"));
  SGentyouCal->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (int c = 0; c < 7; ++c) SGentyouCal->setColumnWidth(c, 25);
  for (int r = 0; r < 7; ++r) SGentyouCal->setRowHeight(r, 22);
  grid->addWidget(SGentyouCal, crow, 4, 8, 3);
  // Skips the eight rows the table spans.
  crow += 8;
  // The touch panel of the calendar: a swipe left or right shows the month before or after.
  PgesCal = new QLabel(QStringLiteral("Windows Touch&Gesture のスペースです。Gesture= ← →　動作＝前月・翌月に移動"), this);
  PgesCal->setWordWrap(true);
  PgesCal->setVisible(program_.session.touchMode == 1);
  grid->addWidget(PgesCal, crow++, 4, 1, 3);
  Bentyousave = new QPushButton(QStringLiteral("貸出延長日の保存"), this);
  grid->addWidget(Bentyousave, crow++, 4, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("作成し直し："), this), crow, 4);
  CBsaisakusei = new QComboBox(this);
  CBsaisakusei->setStatusTip(QStringLiteral("既に作成した年度別の返却カレンダーを、年度を指定して初期化します。"));
  grid->addWidget(CBsaisakusei, crow++, 5, 1, 2);
  const QString reflectHint = QStringLiteral("特別貸出開始日の設定を、返却延長カレンダーに反映させます。");
  BnatuOK = new QPushButton(QStringLiteral("反映"), this);
  BhuyuOK = new QPushButton(QStringLiteral("反映"), this);
  BharuOK = new QPushButton(QStringLiteral("反映"), this);
  for (QPushButton* b : {BnatuOK, BhuyuOK, BharuOK}) b->setStatusTip(reflectHint);
  // Rows 9, 10 and 11 are those of the boxes with codes 9, 10 and 11, so each button stands beside
  // its starting day. A row inserted above those boxes would have to shift these numbers too.
  grid->addWidget(BnatuOK, 9, 3);
  grid->addWidget(BhuyuOK, 10, 3);
  grid->addWidget(BharuOK, 11, 3);
  for (const char* note : {"平日でもカレンダーの日付が赤表示の日は、「貸出延長日」に設定されています。",
                           "通常日と延長日は、クリックする度に交互に変わります。土曜・日曜も変更できます。",
                           "※返却予定日が、貸出延長日の場合は、自動的に返却予定日が翌日になります。",
                           "すでに作成済みの延長データを変更するには、該当の年度のファイルを作成し直して下さい。"}) {
    auto* l = new QLabel(QString::fromUtf8(note), this);
    l->setWordWrap(true);
    grid->addWidget(l, crow++, 4, 1, 5);
  }
  SBhelp = new QStatusBar(this);
  // The left and right halves count their rows separately, so the larger count puts the bar below
  // both.
  grid->addWidget(SBhelp, qMax(row, crow), 0, 1, 9);
  // The signals used from here on, clicked, activated and the item clicks, come from the
  // operator's actions and not from setChecked or setCurrentIndex. FormCreate and FormActivate can
  // therefore fill the controls without running the handlers, which would write to the counter
  // state.
  connect(Nbeformon, &QPushButton::clicked, this, &TKenvDialog::NbeformonClick);
  connect(Bnextmon, &QPushButton::clicked, this, &TKenvDialog::BnextmonClick);
  connect(SGentyouCal, &QTableWidget::cellClicked, this, &TKenvDialog::SGentyouCalClick);
  connect(Bentyousave, &QPushButton::clicked, this, &TKenvDialog::BentyousaveClick);
  // The month number tells the shared handler which box and which remembered start to use: 7
  // summer, 12 winter, 3 spring.
  connect(BnatuOK, &QPushButton::clicked, this, [this] { BnatuOKClick(7); });
  connect(BhuyuOK, &QPushButton::clicked, this, [this] { BnatuOKClick(12); });
  connect(BharuOK, &QPushButton::clicked, this, [this] { BnatuOKClick(3); });
  connect(CBsaisakusei, &QComboBox::activated, this, &TKenvDialog::CBsaisakuseiClick);

  connect(RBmitourokuOK, &QRadioButton::clicked, this, &TKenvDialog::RBmitourokuOKClick);
  connect(RBmitourokuNO, &QRadioButton::clicked, this, &TKenvDialog::RBmitourokuNOClick);
  connect(RBopacOK, &QRadioButton::clicked, this, &TKenvDialog::RBopacOKClick);
  connect(RBopacNO, &QRadioButton::clicked, this, &TKenvDialog::RBopacNOClick);
  connect(CBtimer, &QComboBox::activated, this, &TKenvDialog::CBtimerClick);
  connect(CBhikiatekigengire, &QComboBox::activated, this, &TKenvDialog::CBhikiatekigengireClick);
  connect(CBsatday, &QCheckBox::clicked, this, &TKenvDialog::CBsatdayClick);
  connect(CBbkhyouji, &QCheckBox::clicked, this, &TKenvDialog::CBbkhyoujiClick);
  connect(CBbkprint, &QCheckBox::clicked, this, &TKenvDialog::CBbkprintClick);
  connect(CBushyouji, &QCheckBox::clicked, this, &TKenvDialog::CBushyoujiClick);
  connect(CBusprint, &QCheckBox::clicked, this, &TKenvDialog::CBusprintClick);
  connect(CBkasibtn, &QCheckBox::clicked, this, &TKenvDialog::CBkasibtnClick);
  connect(CBchbooks, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { CBchbooksClick(CBchbooks->row(item)); });
  connect(RBsougoOK, &QRadioButton::clicked, this, &TKenvDialog::RBsougoOKClick);
  connect(RBsougoNO, &QRadioButton::clicked, this, &TKenvDialog::RBsougoNOClick);
  connect(Bkasisave, &QPushButton::clicked, this, &TKenvDialog::BkasisaveClick);
  // Closing only skips the files: what the handlers have already put into the running state stays
  // there.
  connect(BBclose, &QPushButton::clicked, this, &QDialog::reject);
  // Needs every control above to exist, and has to run before the minimum height is taken, because
  // it hides rows and adds the gesture note.
  FormCreate();
  // The wrapped notes take the lines they need at the smallest width.
  setMinimumHeight(layout()->totalHeightForWidth(layout()->totalMinimumSize().width()));
  LX_NAME_CONTROLS(CBsatday, CBtimer, CBhikiatekigengire, Lopacmode, CBbkhyouji, CBbkprint, CBushyouji, CBusprint,
                   CBkasibtn, CBchbooksText, CBchbooks, Bkasisave, BBclose, Nbeformon, Lcaldate2, Bnextmon,
                   SGentyouCal, PgesCal, Bentyousave, CBsaisakusei, BnatuOK, BhuyuOK, BharuOK, SBhelp);
  LX_NAME_CONTROLS(CBseitokasimax1, CBseitokasimax2, CBsyokukasimax, CBgaibukasimax, CBseitokikan, CBsyokukikan,
                   CBgaibukikan, CByoyakukikan, CBnatu, CBhuyu, CBharu, CBzassikikan, RBzassinewNO, RBzassinewOK,
                   RBmitourokuOK, RBmitourokuNO, RBopacOK, RBopacNO, RBsougoOK, RBsougoNO);
}

// Qt passes a status tip up from the widget under the mouse through its parents. Taking it here
// shows it in the dialog's own bar and keeps it from going further up. Leaving a widget sends an
// empty tip, which clears the bar.
bool TKenvDialog::event(QEvent* e) {
  if (e->type() == QEvent::StatusTip) {
    SBhelp->showMessage(static_cast<QStatusTipEvent*>(e)->tip());
    return true;
  }
  return QDialog::event(e);
}

void TKenvDialog::FormCreate() {
  // The lending start has read KASIENV.csv into the context; the dialog shows what it read.
  const lend::KasienvChoices& c = program_.lending.conditionChoices;
  // Codes run from 1 to 12, so index 0 is not used. Choices reads the boxes back with the same
  // loop.
  for (int code = 1; code <= 12; ++code) numberBox[code]->setEditText(c.text[code]);
  // A value other than 0 or 1 leaves both buttons unchecked, and Choices turns that back into -1.
  RBzassinewNO->setChecked(c.magazineNewest == 0);
  RBzassinewOK->setChecked(c.magazineNewest == 1);
  (c.lendUnregistered ? RBmitourokuOK : RBmitourokuNO)->setChecked(true);
  (c.registerUnregistered ? RBopacOK : RBopacNO)->setChecked(true);
  CBsatday->setChecked(c.saturdayOpen);
  CBtimer->setCurrentIndex(c.timerChoice);
  CBhikiatekigengire->setCurrentIndex(c.expiredHoldChoice);
  (c.startSougo ? RBsougoOK : RBsougoNO)->setChecked(true);
  Lopacmode->setText(links_.simpleEdition ? SimpleLookupDepthText(program_.webLookupDepth)
                                          : lend::LookupDepthText(program_.webLookupDepth));
  if (links_.simpleEdition) {
    // The simple counter has no reservations, holds or inter-library loan.
    for (QWidget* w : editionOnly_) w->hide();
  }
  // The counterpart of editionOnly_: these captions show in the simple counter and are hidden
  // otherwise.
  for (QWidget* w : simpleOnly_) w->setVisible(links_.simpleEdition);
  // This button belongs to the main window, so its visibility is set as soon as the dialog is
  // built, not first when it opens.
  links_.Buskakunin->setVisible(program_.options.showLoanCheckButton == 1);
  for (const int year : lend::ListEntyouYears()) CBsaisakusei->addItem(QString::number(year));
  // Adding the first item to an empty combo box selects it. Going back to -1 leaves no year chosen
  // until the operator picks one.
  CBsaisakusei->setCurrentIndex(-1);
  // A window state that loads switches remembering on in the shared counter state; a failed load
  // leaves the setting as it was.
  if (windowState.Load(this, links_.kenvWindowStateName)) program_.rememberWindowState = true;
  auto* calendarGestures = new ui::GestureArea(PgesCal, {ui::sgiLeft, ui::sgiRight});
  calendarGestures->setActive(true);
  connect(calendarGestures, &ui::GestureArea::Gesture, this, &TKenvDialog::PgesCalGesture);
  IMGgest = new QLabel(QStringLiteral("Windows Touch&Gesture のスペースです。Gesture=Check　動作＝フォームを閉じる"), this);
  IMGgest->setVisible(program_.session.touchMode == 1);
  layout()->addWidget(IMGgest);
  GMtouch2 = new ui::GestureArea(this, {ui::sgiCheck, ui::sgiChevronDown, ui::sgiSemiCircleLeft, ui::sgiSemiCircleRight});
  GMtouch2->setActive(true);
  connect(GMtouch2, &ui::GestureArea::Gesture, this, &TKenvDialog::FormGesture);
  LX_NAME_CONTROLS(IMGgest, GMtouch2);
}

// Runs the dialog modally from start to end. FormActivate must come first, as it refreshes what
// may have changed since the last opening. modal_ is true only while exec runs, and FormClose
// follows however the dialog was ended.
void TKenvDialog::Open() {
  FormActivate();
  if (program_.rememberWindowState) ui::ApplyLabelDialogWindowState(windowState);
  modal_ = true;
  exec();
  modal_ = false;
  FormClose();
}

void TKenvDialog::FormClose() {
  // The window's state is written only while remembering is on; the callback after it is optional
  // and runs in either case.
  if (program_.rememberWindowState) windowState.Save(true);
  if (links_.kenvClosed) links_.kenvClosed();
}

void TKenvDialog::PgesCalGesture(int id) {
  if (id == ui::sgiLeft) NbeformonClick();
  else if (id == ui::sgiRight) BnextmonClick();
}

void TKenvDialog::FormGesture(int id) {
  if (id == ui::sgiCheck || id == ui::sgiChevronDown) {
    // In a modal run reject ends exec and Open then calls FormClose; calling it here as well would
    // run it twice. Outside a modal run nobody else would call it.
    if (modal_) reject();
    else FormClose();
    return;
  }
  if (id != ui::sgiSemiCircleLeft && id != ui::sgiSemiCircleRight) return;
  if (id == ui::sgiSemiCircleRight) ui::ZoomWindowIn(this);
  else ui::ZoomWindowOut(this, QSize(windowState.state().start.width, windowState.state().start.height));
}

// Refreshes only the terminal options, the calendar and the remembered holiday starts. The lending
// conditions are loaded in FormCreate alone, so a dialog object that is opened again still shows
// what was last entered there.
void TKenvDialog::FormActivate() {
  const circulation::CounterTerminalOptions& o = program_.options;
  CBbkhyouji->setChecked(o.hideTitles == 1);
  CBbkprint->setChecked(o.noPrintTitles == 1);
  CBushyouji->setChecked(o.hideUserNames == 1);
  CBusprint->setChecked(o.noPrintUserNames == 1);
  CBkasibtn->setChecked(o.showLoanCheckButton == 1);
  // Every row is rewritten from the options, which also brings the marks that ToggleStateCheck
  // reads back in step with them.
  for (int i = 0; i < 6; ++i) CBchbooks->item(i)->setText(StateCheckText(i, o.checkStates[i] == 1));
  PrepareCalendar();
  // The starting days as they stand at opening. BnatuOKClick needs them to know which marks to
  // take off before it sets new ones.
  Lnatumemo = CBnatu->currentText();
  Lhuyumemo = CBhuyu->currentText();
  Lharumemo = CBharu->currentText();
}

void TKenvDialog::RBmitourokuOKClick() {
  // Takes effect at once in conditions, the values in force; conditionChoices, the copy for this
  // dialog, changes only after a successful save. The main window's label is updated here because
  // nothing else in this handler would tell it.
  program_.lending.conditions.lendUnregistered = true;
  links_.LmitourokuOK->setText(QStringLiteral("未登録貸出=OK"));
}
void TKenvDialog::RBmitourokuNOClick() {
  program_.lending.conditions.lendUnregistered = false;
  links_.LmitourokuOK->setText(QStringLiteral("未登録貸出=NO"));
}
void TKenvDialog::RBopacOKClick() {
  program_.lending.conditions.registerUnregistered = true;
  links_.LopacOK->setText(QStringLiteral("OPAC自動登録=ON"));
  // The lookup depth is shown in the main window only while automatic registration is on; the
  // handler below hides it again.
  links_.Lopacmode->show();
}
void TKenvDialog::RBopacNOClick() {
  program_.lending.conditions.registerUnregistered = false;
  links_.LopacOK->setText(QStringLiteral("OPAC自動登録=OFF"));
  links_.Lopacmode->hide();
}
void TKenvDialog::CBtimerClick() {
  const int index = CBtimer->currentIndex();
  lend::KasienvSettings& c = program_.lending.conditions;
  // No selection, index -1, counts as choice 0. Choice 0 means zero steps, and zero steps hide the
  // main window's timer label.
  c.timerChoice = index < 0 ? 0 : index;
  c.privacySteps = index <= 0 ? 0 : lend::TimerChoiceSteps(index);
  links_.Ltimer->setVisible(c.privacySteps != 0);
}
void TKenvDialog::CBhikiatekigengireClick() {
  const int index = CBhikiatekigengire->currentIndex();
  program_.lending.conditions.expiredHoldMode = index < 0 ? 0 : index;
  // The expired-holds panel's button and note follow the choice.
  if (links_.expiredHoldChoiceChanged) links_.expiredHoldChoiceChanged(index, CBhikiatekigengire->currentText());
}
void TKenvDialog::CBsatdayClick() {
  // The simple counter takes the box only from a save, at its next start: the calendar stays as it is.
  if (links_.simpleEdition) return;
  program_.lending.conditions.saturdayOpen = CBsatday->isChecked();
  // Works on the month shown and the present grid_, followed by a repaint only. Going through
  // ShowMonth would lay grid_ out anew and drop days toggled but not yet saved.
  lend::MarkSaturdaysClosed(program_.lending.calendars[1], calMonth_, program_.lending.conditions.saturdayOpen, grid_);
  PaintGrid();
}
// The options are kept as 0 or 1, not as bool. This and the next three handlers change them in
// memory; BkasisaveClick passes them on for saving.
void TKenvDialog::CBbkhyoujiClick() { program_.options.hideTitles = CBbkhyouji->isChecked() ? 1 : 0; }
void TKenvDialog::CBbkprintClick() { program_.options.noPrintTitles = CBbkprint->isChecked() ? 1 : 0; }
void TKenvDialog::CBushyoujiClick() { program_.options.hideUserNames = CBushyouji->isChecked() ? 1 : 0; }
void TKenvDialog::CBusprintClick() { program_.options.noPrintUserNames = CBusprint->isChecked() ? 1 : 0; }
void TKenvDialog::CBkasibtnClick() {
  program_.options.showLoanCheckButton = CBkasibtn->isChecked() ? 1 : 0;
  // The main window's button follows at once, by the same test FormCreate uses.
  links_.Buskakunin->setVisible(program_.options.showLoanCheckButton == 1);
}
void TKenvDialog::CBchbooksClick(int row) {
  // QListWidget::row gives -1 for an item it does not hold, so the range is checked before the
  // item is fetched.
  if (row >= 0 && row < CBchbooks->count()) {
    QListWidgetItem* item = CBchbooks->item(row);
    item->setText(ToggleStateCheck(program_.options, row, item->text()));
  }
  // Selection and current row are both cleared, so the mark in the text is the only sign of a
  // row's state.
  CBchbooks->clearSelection();
  CBchbooks->setCurrentRow(-1);
  CBchbooksText->setText(kStateCheckCaption);
}
void TKenvDialog::RBsougoOKClick() { program_.lending.conditions.startSougo = true; }
void TKenvDialog::RBsougoNOClick() { program_.lending.conditions.startSougo = false; }

// The reverse of FormCreate: gathers all controls into one value without touching the running
// state. The magazine choice has three results: 0 for the first button, 1 for the second and -1
// when neither is checked.
lend::KasienvChoices TKenvDialog::Choices() const {
  lend::KasienvChoices c;
  for (int code = 1; code <= 12; ++code) c.text[code] = numberBox[code]->currentText();
  c.magazineNewest = RBzassinewNO->isChecked() ? 0 : RBzassinewOK->isChecked() ? 1 : -1;
  c.lendUnregistered = RBmitourokuOK->isChecked();
  c.registerUnregistered = RBopacOK->isChecked();
  c.saturdayOpen = CBsatday->isChecked();
  c.timerChoice = CBtimer->currentIndex();
  c.expiredHoldChoice = CBhikiatekigengire->currentIndex();
  c.startSougo = RBsougoOK->isChecked();
  return c;
}

void TKenvDialog::BkasisaveClick() {
  // The terminal options are saved first and on their own; whatever becomes of the conditions
  // below does not undo them.
  const int flags = circulation::SaveCounterTerminalFlags(program_);
  const bool simple = links_.simpleEdition;
  if (simple) {
    if (flags == 0)
      frame::AppendOpLog(program_.session, 1, QStringLiteral("602017"), QStringLiteral("端末設定保存：成功"), QString::number(flags));
    else
      frame::AppendOpLog(program_.session, 1, QStringLiteral("602018"), QStringLiteral("端末設定保存：失敗"), QString::number(flags));
  }
  // Taken once, so that the values written to the file and those kept in conditionChoices
  // afterwards are the same.
  const lend::KasienvChoices choices = Choices();
  // The simple counter writes codes 1 to 17 and keeps the counter's lines after them as they are.
  const int r = lend::SaveKasienvSettings(program_.session, choices, simple ? 17 : 19);
  if (r != 0) {
    // -999 means the lock was refused. It gets its own text first, and then the general failure
    // text with the number appended, so two boxes appear. The early return below leaves
    // conditionChoices unchanged and the dialog open for another try.
    if (r == -999) ui::ShowMessage(this, lend::kKasienvLockRefusedText);
    ui::ShowMessage(this, kKenvSaveFailedText + QString::number(r));
    if (simple)
      frame::AppendOpLog(program_.session, 1, QStringLiteral("602020"), QStringLiteral("貸出条件保存：失敗"), QString::number(r));
    else
      frame::AppendOpLog(program_.session, 1, QStringLiteral("201054"), QStringLiteral("貸出条件ファイル保存：失敗"),
                         QString::number(r));
    return;
  }
  // Only now does the file hold these values, so only now do they replace the ones read at the
  // start.
  program_.lending.conditionChoices = choices;
  ui::ShowMessage(this, kKenvSavedText);
  if (simple)
    frame::AppendOpLog(program_.session, 0, QStringLiteral("602019"), QStringLiteral("貸出条件保存：成功"), QString::number(r));
  else
    frame::AppendOpLog(program_.session, 0, QStringLiteral("201053"), QStringLiteral("貸出条件ファイル保存：成功"),
                       QStringLiteral("－"));
  // accept ends the exec call in Open; outside a modal run there is none to end.
  if (modal_) accept();
}

// Goes back to the current month and fills calendars[1] for its year. The slot must be prepared
// before ShowMonth reads it. The Saturdays are marked on the grid ShowMonth has just laid out,
// which is why it is painted a second time.
void TKenvDialog::PrepareCalendar() {
  const QDate today = platform::Today();
  calYear_ = today.year();
  calMonth_ = today.month();
  frame::Session& session = program_.session;
  // Lets the calendar code write to the operation log without knowing the session. The session is
  // captured by reference and belongs to program_, so it outlives this call.
  const lend::LogSink log = [&session](int kind, const QString& ev, const QString& msg, const QString& detail) {
    frame::AppendOpLog(session, kind, ev, msg, detail);
  };
  const bool saturdayOpen = program_.lending.conditions.saturdayOpen;
  lend::PrepareEntyouCalendar(calYear_, program_.lending.calendars[1], saturdayOpen, log);
  ShowMonth();
  lend::MarkSaturdaysClosed(program_.lending.calendars[1], calMonth_, saturdayOpen, grid_);
  PaintGrid();
}

// Lays grid_ out from nothing and then applies the slot's marks for the month. Whatever grid_ held
// before is lost, so changes have to be in the slot first if they are to show again.
void TKenvDialog::ShowMonth() {
  grid_ = lend::MonthLayout(calYear_, calMonth_);
  lend::ShowEntyouMonth(calYear_, calMonth_, program_.lending.calendars[1], grid_,
                        program_.lending.conditions.saturdayOpen);
  Lcaldate2->setText(lend::CalendarCaption(calYear_, calMonth_));
  PaintGrid();
}

void TKenvDialog::PaintGrid() { PaintCalendarGrid(SGentyouCal, grid_); }

void TKenvDialog::BnextmonClick() {
  // From month 12 the count reaches 13 and wraps to month 1 of the next year. The year must move
  // along, since ShowMonth and BentyousaveClick pass both numbers on.
  if (++calMonth_ > 12) {
    calMonth_ = 1;
    ++calYear_;
  }
  ShowMonth();
}

void TKenvDialog::NbeformonClick() {
  if (--calMonth_ < 1) {
    calMonth_ = 12;
    --calYear_;
  }
  ShowMonth();
}

void TKenvDialog::SGentyouCalClick(int row, int column) {
  // The toggle changes grid_ alone. It reaches the slot and the file through BentyousaveClick, so
  // it has to be saved before another month is shown.
  lend::ToggleGridCell(grid_, row, column);
  PaintGrid();
}

void TKenvDialog::BentyousaveClick() {
  // Saves the month shown: year, month and grid_ have to belong together, which holds because
  // ShowMonth sets grid_ from the same two numbers.
  const int saved =
      lend::SaveEntyouCalendar(calYear_, calMonth_, grid_, program_.lending.calendars[1], &program_.session);
  // The simple counter logs the result whatever it is: saved 0 for year 2030 and month 5 reads
  // "0//2030/5".
  if (links_.simpleEdition)
    frame::AppendOpLog(program_.session, 0, QStringLiteral("602045"), QStringLiteral("貸出延長ファイル記録結果"),
                       QStringLiteral("%1//%2/%3").arg(saved).arg(calYear_).arg(calMonth_));
  if (saved == 0) ui::ShowMessage(this, kCalendarSavedText);
  else if (saved == -999) ui::ShowMessage(this, kCalendarLockedText);
}

// Moves the start of a special lending period in the calendar. Any month other than 7 or 12 is
// taken as the spring one.
void TKenvDialog::BnatuOKClick(int month) {
  QComboBox* box = month == 7 ? CBnatu : month == 12 ? CBhuyu : CBharu;
  QString& memo = month == 7 ? Lnatumemo : month == 12 ? Lhuyumemo : Lharumemo;
  const int newStart = lend::CellDayNumber(box->currentText());
  const int oldStart = lend::CellDayNumber(memo);
  lend::EntyouCalendar& slot = program_.lending.calendars[1];
  const bool saturdayOpen = program_.lending.conditions.saturdayOpen;
  // Only the days marked here reach the file, as it is now under its lock: days other terminals changed
  // meanwhile stay.
  const lend::EntyouCalendar before = slot;
  // Old marks go first, then the new ones are set, each from its start up to day 25. With an old
  // start of 20 and a new one of 18, days 20 to 25 are cleared and 18 to 25 set; in the reverse
  // order 20 to 25 would end up cleared. A start of 0 or above 25 runs no step of its loop.
  for (int d = oldStart; d >= 1 && d <= 25; ++d) lend::SetClosedDayMark(slot, month, d, saturdayOpen, 0);
  for (int d = newStart; d >= 1 && d <= 25; ++d) lend::SetClosedDayMark(slot, month, d, saturdayOpen, 1);
  if (lend::SaveVacationEntyou(&program_.session, calYear_, before, slot) == -999)
    ui::ShowMessage(this, kCalendarLockedText);
  // The slot has changed even if the file was locked, so the grid is built from it again.
  ShowMonth();
  Lnatumemo = CBnatu->currentText();
  Lhuyumemo = CBhuyu->currentText();
  Lharumemo = CBharu->currentText();
}

void TKenvDialog::CBsaisakuseiClick(int index) {
  // No year is chosen at -1, and there is nothing to create.
  if (index < 0) return;
  const QString text = CBsaisakusei->itemText(index);
  // Asked before anything is touched: an answer other than Yes leaves both the file and the slot
  // as they are.
  if (ui::AskYesNo(this, kRecreateCaption, text + QStringLiteral("年の延長ファイルを再作成してよろしいか？")) !=
      ui::Answer::Yes)
    return;
  const int year = text.toInt();
  // calendars[1] is handed over along with the path, so this call works on the same slot that the
  // month view reads.
  const int r = lend::CreateEntyouYearFile(lend::EntyouPath(year), year, program_.lending.calendars[1],
                                           program_.lending.conditions.saturdayOpen);
  // The edition decides only the log codes and texts below; the file is created the same way for
  // both.
  const bool simple = links_.simpleEdition;
  if (r == 0) {
    ui::ShowMessage(this, QStringLiteral("再作成しました。"));
    frame::AppendOpLog(program_.session, 0, simple ? QStringLiteral("602021") : QStringLiteral("201055"),
                       simple ? QStringLiteral("延長ファイル作成：成功") : QStringLiteral("貸出延長ファイル作成：成功"),
                       text + QStringLiteral("年"));
  } else {
    ui::ShowMessage(this, QStringLiteral("再作成できませんでした！"));
    frame::AppendOpLog(program_.session, 1, simple ? QStringLiteral("602022") : QStringLiteral("201056"),
                       simple ? QStringLiteral("延長ファイル作成：失敗") : QStringLiteral("貸出延長ファイル作成：失敗"),
                       text + QStringLiteral("年"));
  }
  // The slot now holds the re-created year: the month shown is read again so that a later save writes the
  // year shown and no other.
  ShowMonth();
}

}  // namespace lx::counterwindow
