/*
 * Builds the diary's main window and keeps its three month calendars, two memos and phrase panel
 * in step with the dates held in the shared CDialy object. A day click writes the picked date into
 * program_.dates and reloads both memos from that day's file; a page change shifts all three
 * months together. Saving sends the memo texts to SaveDiaryDay, and shownSchedule_ and shownDiary_
 * keep the last loaded or saved texts, so activation can tell unsaved typing from what is on file.
 * The constructor creates the controls, then runs FormCreate, and makes the dialogs and the minute
 * timer only if that sets started_.
 */
#include "U_dialy.h"

#include <QCalendarWidget>
#include <QDir>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "U_alarm.h"
#include "U_entyou.h"
#include "U_nissi.h"
#include "U_yotei.h"
#include "frame/ProgramStart.h"
#include "windows/frame/ProgramWindow.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "ui/ClickLabel.h"
#include "ui/FormEvents.h"
#include "ui/FormScaler.h"
#include "ui/HistoryPanel.h"
#include "ui/WindowPlace.h"
#include "ui/ImeMode.h"
#include "ui/MessageBox.h"
#include "ui/PanelDrag.h"
#include "ui/NamedControls.h"

namespace lx::dialy {
namespace {

const QString kCalendarHint = QStringLiteral("日付をクリックすると、その日のスケジュール・図書館日誌を表示し、編集できます。");
const QString kNewYoteiText =
    QStringLiteral("スケジュールを入力して下さい。（アラームの設定変更は、メニューバー＜アラーム一覧＞でも行えます。）");
const QString kNewNikkiText =
    QStringLiteral("日誌を記入して下さい。　（他の日の日誌の修正は、メニューバー＜図書館日誌の閲覧・出力＞で行います。）");
const QString kUpToDateText = QStringLiteral("お使いのBldは最新版です。");
const QString kUpdatedText = QStringLiteral("更新しました。");

QCalendarWidget* MonthCalendar(QWidget* parent) {
  // The week starts on Sunday here, while the grid of the extension dialog has Saturday in column
  // 5 and Sunday in column 6, so column numbers do not carry over between the two.
  auto* c = new QCalendarWidget(parent);
  c->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
  c->setFirstDayOfWeek(Qt::Sunday);
  c->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  c->setToolTip(kCalendarHint);
  return c;
}

QLabel* MonthLabel(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold;"));
  return l;
}

// Turns a memo into the line list that saving and the alarm dialog take. Splitting an empty string
// would give one empty line, so empty text returns an empty list instead. Blank lines inside the
// text are kept: "a\n\nb" gives three entries.
QStringList MemoLinesOf(const QPlainTextEdit* memo) {
  const QString text = memo->toPlainText();
  return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// A calendar set to (year, month) on `day`, or on the month's last day when it has no such day.
void SetCalendar(QCalendarWidget* c, int year, int month, int day) {
  // Selecting a date or changing the page emits currentPageChanged, which is connected to
  // CalendarPaged. Without the blocker, placing one calendar from code would be taken for a user's
  // move and start another round of placing.
  const QSignalBlocker block(c);
  const QDate first(year, month, 1);
  // Clamps the day into the month: day 31 in a 30-day month selects the 30th, and a day of 0
  // selects the 1st.
  c->setSelectedDate(QDate(year, month, qMin(qMax(day, 1), first.daysInMonth())));
  c->setCurrentPage(year, month);
}

}  // namespace

TMainForm::TMainForm(CDialy& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kDialyCaption);
  resize(785, 582);
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);

  auto* calendars = new QGridLayout;
  MCbefour = MonthCalendar(central);
  MCcurrent = MonthCalendar(central);
  MCnext = MonthCalendar(central);
  Lbefour = MonthLabel(QStringLiteral("前月"), central);
  Lcurrent = MonthLabel(QStringLiteral("今月"), central);
  Lnext = MonthLabel(QStringLiteral("来月"), central);
  Bbefour = new QPushButton(QStringLiteral("≪"), central);
  Bnext = new QPushButton(QStringLiteral("≫"), central);
  Bbefour->setToolTip(QStringLiteral("前月に移動"));
  Bnext->setToolTip(QStringLiteral("翌月に移動"));
  auto* middleHead = new QHBoxLayout;
  middleHead->addWidget(Bbefour);
  middleHead->addStretch();
  middleHead->addWidget(Lcurrent);
  middleHead->addStretch();
  middleHead->addWidget(Bnext);
  calendars->addWidget(Lbefour, 0, 0, Qt::AlignHCenter);
  calendars->addLayout(middleHead, 0, 1);
  calendars->addWidget(Lnext, 0, 2, Qt::AlignHCenter);
  calendars->addWidget(MCbefour, 1, 0);
  calendars->addWidget(MCcurrent, 1, 1);
  calendars->addWidget(MCnext, 1, 2);
  layout->addLayout(calendars);
  layout->addWidget(new QLabel(QStringLiteral("カレンダーをクリックすると、任意の日のスケジュールや日誌を編集できます。"), central));

  auto* memos = new QHBoxLayout;
  auto* yotei = new QVBoxLayout;
  Lyoteititle = new QLabel(QStringLiteral("今日のスケジュール："), central);
  Lnewyotei = new QLabel(kNewYoteiText, central);
  Lnewyotei->setStyleSheet(QStringLiteral("color: red;"));
  Lnewyotei->setWordWrap(true);
  Myotei = new QPlainTextEdit(central);
  Myotei->setStyleSheet(QStringLiteral("color: navy;"));
  ui::SetImeMode(Myotei, ui::ImeMode::Hiragana);
  Myotei->setToolTip(QStringLiteral("このメモに直接入力するか、予定リストから選択して下さい。"));
  yotei->addWidget(Lyoteititle);
  yotei->addWidget(Lnewyotei);
  yotei->addWidget(Myotei);
  auto* nikki = new QVBoxLayout;
  Lnikkititle = new QLabel(QStringLiteral("今日の図書館日誌を記入："), central);
  Lnewnikki = new QLabel(kNewNikkiText, central);
  Lnewnikki->setStyleSheet(QStringLiteral("color: red;"));
  Lnewnikki->setWordWrap(true);
  Mnikki = new QPlainTextEdit(central);
  Mnikki->setStyleSheet(QStringLiteral("color: navy;"));
  ui::SetImeMode(Mnikki, ui::ImeMode::Hiragana);
  Mnikki->setToolTip(QStringLiteral("このメモに直接図書館日誌を入力して下さい。"));
  nikki->addWidget(Lnikkititle);
  nikki->addWidget(Lnewnikki);
  nikki->addWidget(Mnikki);
  // The window opens with the keys in today's schedule, the first thing a librarian writes.
  Myotei->setFocus();
  memos->addLayout(yotei, 1);
  // The room the phrase panel opens in, beside the schedule memo it writes into (the memos narrower meanwhile).
  auto* phrasesRoom = new QWidget(central);
  memos->addWidget(phrasesRoom);
  memos->addLayout(nikki, 1);
  layout->addLayout(memos, 1);

  auto* bottom = new QHBoxLayout;
  Lidhttp = new QLabel(QStringLiteral("◇"), central);
  Lcdate = new QLabel(central);
  Ladate = new QLabel(central);
  Lcdate->hide();
  Ladate->hide();
  Balarmset = new QPushButton(QStringLiteral("アラームセット"), central);
  Balarmset->setToolTip(QStringLiteral("アラームをセットすると、このスケジュールを監視して、前日と当日にLXBASEを起動した時にメッセージを表示します。"));
  Bkasiinfo = new QPushButton(QStringLiteral("貸出情報"), central);
  Bkasiinfo->setToolTip(QStringLiteral("指定日の貸出情報を取得します。重複する情報や不要な情報は削除して下さい。"));
  Bkasiinfo->hide();
  Bsave = new QPushButton(QStringLiteral("保存更新"), central);
  Bsave->setStyleSheet(QStringLiteral("font-weight: bold;"));
  Bsave->setToolTip(QStringLiteral("表示の日のスケジュールと図書館日誌を保存します。"));
  BBclose = new QPushButton(QStringLiteral("閉じる"), central);
  bottom->addWidget(Lidhttp);
  bottom->addStretch();
  bottom->addWidget(Balarmset);
  bottom->addWidget(Bkasiinfo);
  bottom->addWidget(Bsave);
  bottom->addWidget(BBclose);
  layout->addLayout(bottom);
  setCentralWidget(central);
  statusBar();

  // The schedule phrase panel, over the form, moved by dragging.
  PyoteiBTN = new QFrame(central);
  PyoteiBTN->setObjectName(QStringLiteral("PyoteiBTN"));
  PyoteiBTN->setFrameShape(QFrame::Panel);
  PyoteiBTN->setFrameShadow(QFrame::Raised);
  PyoteiBTN->setAutoFillBackground(true);
  // QLabel derives from QFrame, so a plain QFrame rule would also colour the labels inside the
  // panel. The #PyoteiBTN selector limits it to the panel itself and relies on the object name set
  // above.
  PyoteiBTN->setStyleSheet(QStringLiteral("QFrame#PyoteiBTN { background: rgb(255,217,179); }"));
  PyoteiBTN->setToolTip(QStringLiteral("このパネルは、マウスドラッグで表示位置を移動させることができます。"));
  PyoteiBTN->setCursor(Qt::SizeAllCursor);
  auto* panel = new QVBoxLayout(PyoteiBTN);
  auto* l3 = new QLabel(QStringLiteral("予定リスト"), PyoteiBTN);
  l3->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
  auto* l4 = new QLabel(QStringLiteral("リストにない予定は、直接スケジュール欄に入力して下さい。"), PyoteiBTN);
  l4->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold;"));
  l4->setWordWrap(true);
  CByotei = new QComboBox(PyoteiBTN);
  CByotei->setEditable(true);
  // NoInsert keeps Enter from adding the typed text to the combo box by itself. Entries come from
  // LoadPhraseList at start, and later from the lists that AddPhrase and RemovePhrase hand back.
  CByotei->setInsertPolicy(QComboBox::NoInsert);
  BokList = new QPushButton(QStringLiteral("スケジュールに採用"), PyoteiBTN);
  BaddList = new QPushButton(QStringLiteral("追加"), PyoteiBTN);
  BdelList = new QPushButton(QStringLiteral("削除"), PyoteiBTN);
  // All three start disabled: choosing a phrase enables adopt and delete, and pressing Enter in
  // the edit field enables add.
  for (QPushButton* b : {BokList, BaddList, BdelList}) b->setEnabled(false);
  auto* l1 = new QLabel(QStringLiteral("任意の予定を、リストに追加できます。上のコンボボックスに予定を入力してエンターキーを押し、次の追加ボタンをクリックして下さい。"), PyoteiBTN);
  auto* l2 = new QLabel(QStringLiteral("リストの予定項目を削除する場合は、リストを選択してから次の削除ボタンをクリックして下さい。"), PyoteiBTN);
  l1->setWordWrap(true);
  l2->setWordWrap(true);
  LinitList = new ui::ClickLabel(QStringLiteral("リストを初期化"), PyoteiBTN);
  LinitList->setToolTip(QStringLiteral("予定リストを初期状態に戻します。初期化リストは、再起動後に有効になります。"));
  LclosePyotei = new ui::ClickLabel(QStringLiteral("このパネルを閉じる"), PyoteiBTN);
  for (QLabel* l : {LinitList, LclosePyotei}) {
    l->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    l->setCursor(Qt::PointingHandCursor);
  }
  // Close set, each button beside its instruction, so that the panel fits in the memos' height.
  panel->setContentsMargins(6, 4, 6, 4);
  panel->setSpacing(3);
  // The list type is spelled out because the elements have different pointer types, from which no
  // common type could be deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{l3, l4, CByotei, BokList}) panel->addWidget(w);
  for (auto [text, button] : {std::pair{l1, BaddList}, std::pair{l2, BdelList}}) {
    auto* row = new QHBoxLayout;
    row->addWidget(text, 1);
    row->addWidget(button, 0, Qt::AlignBottom);
    panel->addLayout(row);
  }
  auto* links = new QHBoxLayout;
  links->addWidget(LinitList);
  links->addStretch();
  links->addWidget(LclosePyotei);
  panel->addLayout(links);
  // The Part's 268 wide, and as high as its instructions need to read whole (270 cut their last lines).
  PyoteiBTN->resize(268, std::max(270, panel->totalHeightForWidth(268)));
  PyoteiBTN->hide();
  ui::OpenInRoom(PyoteiBTN, phrasesRoom);

  // The update notes.
  Pkousinrireki = ui::UpdateHistoryPanel(this, QStringLiteral("（４０）貸出延長カレンダーの設定変更と記憶の動作を修正しました。こ\n"
                                                              "れまでは、土曜日を開館ととする設定が正しく動作しなかった点を修正し\nました。"));

  frame_ = new frame::ProgramFrame(this, program_.session, DialyProgramInfo());
  frame_->AttachLabels(nullptr, nullptr, Lidhttp);
  QMenu* menu = ui::Named(menuBar()->addMenu(QStringLiteral("メニュー")), "menyu1");
  connect(ui::Named(menu->addAction(QStringLiteral("このメニューを終了する")), "N1"), &QAction::triggered, this, &QWidget::close);
  connect(ui::Named(menuBar()->addAction(QStringLiteral("返却日の延長設定")), "N10"), &QAction::triggered, this, &TMainForm::N10Click);
  connect(ui::Named(menuBar()->addAction(QStringLiteral("アラーム一覧")), "N3"), &QAction::triggered, this, &TMainForm::N3Click);
  connect(ui::Named(menuBar()->addAction(QStringLiteral("図書館日誌の閲覧･出力")), "N4"), &QAction::triggered, this, &TMainForm::N4Click);
  QMenu* help = ui::Named(menuBar()->addMenu(QStringLiteral("ヘルプ")), "N5");
  connect(ui::Named(help->addAction(QStringLiteral("WEBマニュアルを見る")), "N6"), &QAction::triggered, frame_, &frame::ProgramFrame::Web1Click);
  connect(ui::Named(help->addAction(QStringLiteral("このメニューの最新版をダウンロード")), "N8"), &QAction::triggered, this, &TMainForm::N8Click);
  QMenu* window = ui::Named(help->addMenu(QStringLiteral("起動時のウィンドウ表示")), "N11");
  // The window items' hints, as tips and in the status bar.
  const auto hint = [](QAction* a, const QString& text) {
    a->setToolTip(text);
    a->setStatusTip(text);
  };
  // Qt menus do not show the tool tips of their actions unless this is switched on for each menu.
  help->setToolTipsVisible(true);
  window->setToolTipsVisible(true);
  hint(window->menuAction(), QStringLiteral("このメニューを利用するウィンドウの位置とサイズを保存するかどうかを指定します。"));
  QAction* N12 = ui::Named(window->addAction(QStringLiteral("オリジナルに戻す")), "N12");
  hint(N12, QStringLiteral("ウィンドウサイズを規定値に戻します。"));
  connect(N12, &QAction::triggered, this, &TMainForm::N12Click);
  // Kept as a member because FormCreate, N12Click and N13Click set its check mark later.
  N13 = window->addAction(QStringLiteral("終了時の状態を保存"));
  hint(N13, QStringLiteral("変更したウィンドウサイズと位置を記憶し、次回起動時に復元します。"));
  N13->setCheckable(true);
  // Connected to triggered, not toggled, so the setChecked calls in FormCreate and N12Click do not
  // run N13Click.
  connect(N13, &QAction::triggered, this, &TMainForm::N13Click);
  connect(ui::Named(help->addAction(QStringLiteral("このメニューの更新情報")), "N14"), &QAction::triggered, Pkousinrireki, &QWidget::show);
  connect(ui::Named(help->addAction(QStringLiteral("バージョン情報")), "N7"), &QAction::triggered, frame_, &frame::ProgramFrame::N7Click);

  connect(MCbefour, &QCalendarWidget::clicked, this, [this](const QDate& d) { CalendarClick(0, d); });
  connect(MCcurrent, &QCalendarWidget::clicked, this, [this](const QDate& d) { CalendarClick(1, d); });
  connect(MCnext, &QCalendarWidget::clicked, this, [this](const QDate& d) { CalendarClick(2, d); });
  // Page changes come from the calendars' own navigation. The changes PlaceCalendars makes are
  // blocked in SetCalendar and do not arrive here.
  connect(MCbefour, &QCalendarWidget::currentPageChanged, this, [this](int y, int m) { CalendarPaged(0, y, m); });
  connect(MCcurrent, &QCalendarWidget::currentPageChanged, this, [this](int y, int m) { CalendarPaged(1, y, m); });
  connect(MCnext, &QCalendarWidget::currentPageChanged, this, [this](int y, int m) { CalendarPaged(2, y, m); });
  connect(Bbefour, &QPushButton::clicked, this, &TMainForm::BbefourClick);
  connect(Bnext, &QPushButton::clicked, this, &TMainForm::BnextClick);
  connect(Bsave, &QPushButton::clicked, this, &TMainForm::BsaveClick);
  connect(Balarmset, &QPushButton::clicked, this, &TMainForm::BalarmsetClick);
  connect(Bkasiinfo, &QPushButton::clicked, this, &TMainForm::BkasiinfoClick);
  connect(BBclose, &QPushButton::clicked, this, &QWidget::close);
  connect(CByotei, qOverload<int>(&QComboBox::activated), this, [this](int) { CByoteiClick(); });
  // lineEdit() exists only because the combo box was made editable above; on a read-only combo box
  // it would be null.
  connect(CByotei->lineEdit(), &QLineEdit::returnPressed, this, &TMainForm::CByoteiKeyPress);
  connect(BokList, &QPushButton::clicked, this, &TMainForm::BokListClick);
  connect(BaddList, &QPushButton::clicked, this, &TMainForm::BaddListClick);
  connect(BdelList, &QPushButton::clicked, this, &TMainForm::BdelListClick);
  // The members are declared as QLabel, which has no clicked signal. The cast holds as long as
  // both labels are created as ui::ClickLabel above.
  connect(static_cast<ui::ClickLabel*>(LinitList), &ui::ClickLabel::clicked, this, &TMainForm::LinitListClick);
  connect(static_cast<ui::ClickLabel*>(LclosePyotei), &ui::ClickLabel::clicked, PyoteiBTN, &QWidget::hide);
  // A QPlainTextEdit receives mouse presses on its viewport but keyboard focus on itself, so the
  // schedule memo is watched through its viewport and the diary memo directly.
  Myotei->viewport()->installEventFilter(this);
  Mnikki->installEventFilter(this);

  // Copies each tool tip to the status bar text where none is set. It has to follow the creation
  // of the controls, because findChildren sees only those that exist by now.
  for (QWidget* w : findChildren<QWidget*>())
    if (!w->toolTip().isEmpty() && w->statusTip().isEmpty()) w->setStatusTip(w->toolTip());
  new ui::FormScaler(this, size());

  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  events->closeQuery = [this] { return FormCloseQuery(); };
  // Runs after the controls and the frame exist, because it fills both. When it returns without
  // setting started_, the dialogs stay null and the timer is not started. Handlers such as N3Click
  // use the dialogs without a null check, so started() must be true before the window is put to
  // use.
  FormCreate();
  if (!started_) return;

  // The dialogs, in the program's order; the alarm dialog loads the alarm list.
  AlarmDialog = new TAlarmDialog(program_, this);
  // Each dialog has this window as its parent, so Qt deletes them together with it.
  YoteiDialog = new TYoteiDialog(program_, this);
  NissiDialog = new TNissiDialog(program_, this);
  EntyouDialog = new TEntyouDialog(program_, this);
  // After a reset of the window states, the flag shared with the dialogs goes off too; otherwise
  // TEntyouDialog would store its place again on closing.
  connect(frame_, &frame::ProgramFrame::WindowStatesReset, this, [this] { program_.remembering = false; });

  midnight_ = new QTimer(this);
  midnight_->setInterval(60 * 1000);
  connect(midnight_, &QTimer::timeout, this, &TMainForm::MidnightCheck);
  midnight_->start();
  // Stands after the dialogs are created because their pointers are in the list; before that they
  // are still null.
  LX_NAME_CONTROLS(MCbefour, MCcurrent, MCnext, Lbefour, Lcurrent, Lnext, Bbefour, Bnext, Lyoteititle, Lnewyotei,
                   Myotei, Lnikkititle, Lnewnikki, Mnikki, Balarmset, Bkasiinfo, Bsave, BBclose, Lidhttp, Lcdate,
                   Ladate, PyoteiBTN, CByotei, BokList, BaddList, BdelList, LinitList, LclosePyotei, Pkousinrireki,
                   N13, AlarmDialog, YoteiDialog, NissiDialog, EntyouDialog);
}

TMainForm::~TMainForm() = default;

// Opens the phrase panel on a press in the schedule memo and hides it when the diary memo gets the
// focus. The event is passed on in both cases, so the caret and the focus behave as usual.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Myotei->viewport() && event->type() == QEvent::MouseButtonPress) MyoteiClick();
  if (watched == Mnikki && event->type() == QEvent::FocusIn) MnikkiEnter();
  return QMainWindow::eventFilter(watched, event);
}

// Loads settings, dates and phrases into the controls. It leaves early if the frame refuses the
// start, and started_ is then still false, which stops the constructor and keeps FormActivate and
// FormCloseQuery from doing their work.
void TMainForm::FormCreate() {
  CDialy& p = program_;
  p.startFolder = QDir::currentPath();
  ReadSchoolName(p.schoolName);
  ReadDiarySystemSettings(p.settings);
  // The start line, the launch record (menu 9) and the build check.
  if (!frame_->FormCreate()) return;
  // The saving methods receive the session, so the lock settings read from file are copied into it
  // before any of them can run.
  p.session.lockMode = p.settings.lockMode;
  p.session.lockWait = p.settings.lockWait;
  p.remembering = frame_->remembering();
  N13->setChecked(frame_->mainWindowState().remember);
  // Must come before the labels, captions and calendars below, which all read program_.dates.
  SetDiaryDates(p.dates, platform::Today());
  Lcdate->setText(p.dates.ShownText);
  Ladate->setText(p.dates.ShownKey);
  ShowMonthCaptions();
  PlaceCalendars();
  CByotei->addItems(LoadPhraseList());
  // Adding items to an empty combo box selects the first one. Index -1 clears that, so no phrase
  // counts as chosen before the user picks one.
  CByotei->setCurrentIndex(-1);
  // Set last, so that code testing started_ finds dates, calendars and phrases in place.
  started_ = true;
}

void TMainForm::ShowMonthCaptions() {
  const DiaryDates& d = program_.dates;
  Lbefour->setText(MonthCaption(d.PrevMonth));
  Lcurrent->setText(MonthCaption(d.ShownMonth));
  Lnext->setText(MonthCaption(d.NextMonth));
}

void TMainForm::PlaceCalendars() {
  const DiaryDates& d = program_.dates;
  SetCalendar(MCbefour, d.PrevYear, d.PrevMonth, d.PrevDay);
  SetCalendar(MCcurrent, d.ShownYear, d.ShownMonth, d.ShownDay);
  SetCalendar(MCnext, d.NextYear, d.NextMonth, d.NextDay);
}

// Compares text and not a modified flag, so typing that is undone by hand again counts as
// unedited.
bool TMainForm::MemosEdited() const {
  return Myotei->toPlainText() != shownSchedule_ || Mnikki->toPlainText() != shownDiary_;
}

// Takes the text back from the widgets rather than from the strings that were put in, so both
// sides of the comparison in MemosEdited come from toPlainText.
void TMainForm::NoteMemosShown() {
  shownSchedule_ = Myotei->toPlainText();
  shownDiary_ = Mnikki->toPlainText();
}

// Fills both memos from the file of the shown day. When the read gives anything but 0, the lists
// stay empty, the memos are cleared and the red input prompts appear. Whatever the memos held is
// replaced, which is why FormActivate asks MemosEdited first.
void TMainForm::ShowSelectedDay() {
  QStringList lines;
  const bool found = ReadDiaryDay(program_.dates.ShownText, lines) == 0;
  QStringList schedule, diaryLines;
  if (found) DiaryDayMemos(lines, schedule, diaryLines);
  Myotei->setPlainText(schedule.join(QLatin1Char('\n')));
  Mnikki->setPlainText(diaryLines.join(QLatin1Char('\n')));
  NoteMemosShown();
  Lnewyotei->setVisible(!found);
  Lnewnikki->setVisible(!found);
}

void TMainForm::FormActivate() {
  if (!started_) return;
  // The frame's activation and the renewal of today's date come before the memos and calendars are
  // refreshed.
  frame_->FormActivate();
  MidnightCheck();
  // The day is shown again from its file, unless the memos hold typing not yet saved.
  if (!MemosEdited()) {
    ShowSelectedDay();
    ShowDayLendingTotals(0);
  }
  LoadShownCalendars();
  if (program_.showTodaysAlarm && AlarmDialog) AlarmDialog->ShowTodaysAlarm();
}

// The slots are ordered middle, left, right, unlike the which numbers of the calendars (0 left, 1
// middle, 2 right). With January 2024 in the middle, slot 0 gets 2024, slot 1 gets 2023 and slot 2
// gets 2024. Slot 3 belongs to the extension dialog.
void TMainForm::LoadShownCalendars() {
  const DiaryDates& d = program_.dates;
  LoadEntyouMonth(d.ShownYear, program_.calendars[0], program_.saturdayOpen);
  LoadEntyouMonth(d.PrevYear, program_.calendars[1], program_.saturdayOpen);
  LoadEntyouMonth(d.NextYear, program_.calendars[2], program_.saturdayOpen);
}

// Mode 1 is the button: it appends the totals to the diary memo, where they count as unsaved
// typing until Bsave. Mode 0 is activation: it only fills an empty diary memo, and only if loans,
// returns or reservations of the day are not zero. If the totals cannot be read, nothing changes.
void TMainForm::ShowDayLendingTotals(int mode) {
  LendingTotals t;
  if (ReadLendingTotals(program_.dates.ShownKey, t) != 0) return;
  if (mode == 1) {
    for (const QString& line : LendingTotalsLines(t)) Mnikki->appendPlainText(line);
    return;
  }
  if (Mnikki->toPlainText().isEmpty() && (t.dayLoans != 0 || t.dayReturns != 0 || t.dayReservations != 0)) {
    Mnikki->setPlainText(DayTotalsLine(t));
    // The line was put in by the program, so it is noted as shown. Otherwise MemosEdited would be
    // true and the next activation would not reload the day.
    NoteMemosShown();
  }
}

// Makes the clicked day the shown one. Each calendar keeps its own selected day, while ShownText
// and ShownKey name the single day that the memos, saving and the alarm work on.
void TMainForm::CalendarClick(int which, const QDate& date) {
  DiaryDates& d = program_.dates;
  int* month = which == 0 ? &d.PrevMonth : which == 1 ? &d.ShownMonth : &d.NextMonth;
  // A month page also shows days of the neighbouring months. Clicking one of those only moves the
  // calendars to that month; the memos stay on the day they had.
  if (date.month() != *month) {
    CalendarPaged(which, date.year(), date.month());
    return;
  }
  int* day = which == 0 ? &d.PrevDay : which == 1 ? &d.ShownDay : &d.NextDay;
  *day = date.day();
  d.ShownText = DateText(date);
  // The key is derived from ShownText, so the text has to be set first.
  d.ShownKey = DateKeyOf(d.ShownText);
  Lcdate->setText(d.ShownText);
  Ladate->setText(d.ShownKey);
  // Lending figures are offered for the left calendar and for days up to today. The dates are
  // compared as strings, so the result relies on DateText and TodayText sharing a form that sorts
  // in date order.
  Bkasiinfo->setVisible(which == 0 || d.ShownText <= d.TodayText);
  Lyoteititle->setText(d.ShownText + QStringLiteral(" のスケジュール："));
  Lnikkititle->setText(d.ShownText + QStringLiteral(" の図書館日誌："));
  ShowSelectedDay();
}

// Moves all three calendars when one of them changes month. The shown day and the memos are left
// alone; only years, months, captions and calendar pages change.
void TMainForm::CalendarPaged(int which, int year, int month) {
  DiaryDates& d = program_.dates;
  int* fieldYear = which == 0 ? &d.PrevYear : which == 1 ? &d.ShownYear : &d.NextYear;
  int* fieldMonth = which == 0 ? &d.PrevMonth : which == 1 ? &d.ShownMonth : &d.NextMonth;
  // Counting in months makes year ends plain: December 2023 is 24288 and January 2024 is 24289, so
  // the difference is 1. A difference of 0 means the calendar already stands there and ends the
  // call.
  int diff = (year * 12 + month) - (*fieldYear * 12 + *fieldMonth);
  if (diff == 0) return;
  // The three calendars stay three months in a row: the other two follow the moved one.
  d.ShownYear = year;
  d.ShownMonth = month;
  // Works out the middle month from the one that moved. If the left calendar goes to December
  // 2023, one step forward gives January 2024 in the middle, and the two steps below give December
  // 2023 and February 2024.
  StepMonth(d.ShownYear, d.ShownMonth, which == 0 ? 1 : which == 2 ? -1 : 0);
  d.PrevYear = d.NextYear = d.ShownYear;
  d.PrevMonth = d.NextMonth = d.ShownMonth;
  StepMonth(d.PrevYear, d.PrevMonth, -1);
  StepMonth(d.NextYear, d.NextMonth, 1);
  ShowMonthCaptions();
  PlaceCalendars();
}

// From January the target is December of the year before: 2024/1 becomes 2023/12. CalendarPaged
// moves only dates and widgets, so the extension calendars of the years are loaded afterwards.
void TMainForm::BbefourClick() {
  CalendarPaged(1, program_.dates.ShownYear - (program_.dates.ShownMonth == 1 ? 1 : 0),
                program_.dates.ShownMonth == 1 ? 12 : program_.dates.ShownMonth - 1);
  LoadShownCalendars();
}

// From December the target is January of the next year: 2023/12 becomes 2024/1.
void TMainForm::BnextClick() {
  CalendarPaged(1, program_.dates.ShownYear + (program_.dates.ShownMonth == 12 ? 1 : 0),
                program_.dates.ShownMonth == 12 ? 1 : program_.dates.ShownMonth + 1);
  LoadShownCalendars();
}

// Saves both memos under the shown day. A result of -999 means the lock was refused, any other
// non-zero value a failed write. On both, the method returns before NoteMemosShown, so the typing
// still counts as unsaved and activation does not overwrite it.
void TMainForm::BsaveClick() {
  const int rc = SaveDiaryDay(program_.session, program_.dates.ShownText, MemoLinesOf(Myotei), MemoLinesOf(Mnikki));
  if (rc == -999) {
    ui::ShowMessage(this, kLockRefusedText);
    return;
  }
  if (rc != 0) {
    ui::ShowMessage(this, kWriteFailedText);
    return;
  }
  NoteMemosShown();
  Lnewyotei->hide();
  Lnewnikki->hide();
  ui::ShowMessage(this, kUpdatedText);
}

// Hands over the schedule as it stands in the memo, including typing that has not been saved.
void TMainForm::BalarmsetClick() {
  AlarmDialog->OpenForDay(program_.dates.ShownKey, program_.dates.ShownText, MemoLinesOf(Myotei));
}

void TMainForm::BkasiinfoClick() { ShowDayLendingTotals(1); }

void TMainForm::N3Click() { YoteiDialog->ShowList(); }

void TMainForm::N4Click() { NissiDialog->ShowList(); }

void TMainForm::N8Click() {
  if (!program_.session.updateAvailable) {
    ui::ShowMessage(this, kUpToDateText);
    return;
  }
  frame_->N29Click();
}

void TMainForm::N10Click() { EntyouDialog->exec(); }

// Clears the frame's state, the check mark and the shared flag together; TEntyouDialog reads that
// flag to decide whether to restore and store its own place.
void TMainForm::N12Click() {
  frame_->N33Click();
  N13->setChecked(false);
  program_.remembering = false;
}

void TMainForm::N13Click() {
  frame_->N34Click();
  // A click on a checkable action flips its mark first, so choosing the item a second time would
  // clear it. Setting it again leaves N12 as the menu item that switches remembering off.
  N13->setChecked(true);
  program_.remembering = true;
}

void TMainForm::MyoteiClick() {
  // The panel opens in its room beside the schedule memo, or wherever it was dragged to before.
  PyoteiBTN->show();
  PyoteiBTN->raise();
}

void TMainForm::MnikkiEnter() { PyoteiBTN->hide(); }

void TMainForm::CByoteiClick() {
  const QString text = CByotei->currentText();
  if (text.isEmpty()) return;
  // Separator entries only divide the list. Choosing one empties the edit field and leaves the
  // buttons as they were.
  if (IsPhraseSeparator(text)) {
    CByotei->setEditText(QString());
    return;
  }
  BokList->setEnabled(true);
  BdelList->setEnabled(true);
}

// Enter is the confirmation that unlocks the add button; the text itself is read only when
// BaddListClick runs.
void TMainForm::CByoteiKeyPress() { BaddList->setEnabled(true); }

void TMainForm::BokListClick() {
  // Both buttons go off first, so each adoption or deletion needs a fresh choice from the list.
  BokList->setEnabled(false);
  BdelList->setEnabled(false);
  const QString text = CByotei->currentText();
  if (text.isEmpty() || IsPhraseSeparator(text)) return;
  // Adds the phrase as a new paragraph in square brackets: a choice of 会議 becomes [会議]. It goes to
  // the end of the memo, not to the caret.
  Myotei->appendPlainText(QLatin1Char('[') + text + QLatin1Char(']'));
}

void TMainForm::BaddListClick() {
  const QString text = CByotei->currentText();
  QStringList shown;
  const int rc = AddPhrase(program_.session, text, shown);
  // On failure the typed phrase and the enabled button stay, so the user can try again without
  // retyping.
  if (rc != 0) {
    ui::ShowMessage(this, rc == -999 ? kLockRefusedText : kWriteFailedText);
    return;
  }
  // The list is rebuilt from what AddPhrase returned, not patched in place. Refilling an emptied
  // combo box selects its first item, hence the reset to -1 and the cleared edit field.
  CByotei->clear();
  CByotei->addItems(shown);
  CByotei->setCurrentIndex(-1);
  CByotei->setEditText(QString());
  BaddList->setEnabled(false);
}

void TMainForm::BdelListClick() {
  BdelList->setEnabled(false);
  // The edit field may hold text that is not in the list, so the phrase to delete is taken by
  // index from the items. With no item selected, the index is -1 and nothing is removed.
  const int index = CByotei->currentIndex();
  if (index < 0) return;
  QStringList shown;
  const int rc = RemovePhrase(program_.session, CByotei->itemText(index), shown);
  if (rc != 0) {
    ui::ShowMessage(this, rc == -999 ? kLockRefusedText : kWriteFailedText);
    return;
  }
  CByotei->clear();
  CByotei->addItems(shown);
  CByotei->setCurrentIndex(-1);
}

// Deletes the stored phrase file; if there is none, it returns without a message. The combo box
// keeps its present entries, because LoadPhraseList runs only in FormCreate, which is why the
// message speaks of a restart.
void TMainForm::LinitListClick() {
  const QString native = platform::MapPath(kYoteiListPath);
  if (!QFileInfo::exists(native)) return;
  if (!QFile::remove(native)) {
    ui::ShowMessage(this, kWriteFailedText);
    return;
  }
  ui::ShowMessage(this, QStringLiteral("初期化しました。このメニュー再起動後に有効になります。"));
}

void TMainForm::MidnightCheck() {
  // Today and the school year follow the clock, so a diary left open past midnight files the new day's
  // entries under the right school year and shows the new day's alarm.
  RenewToday(program_.dates, platform::Today());
}

// The frame's closing work runs only if FormCreate finished. The result is true in both cases, so
// the window is allowed to close.
bool TMainForm::FormCloseQuery() {
  if (started_) frame_->FormClose();
  return true;
}

}  // namespace lx::dialy
