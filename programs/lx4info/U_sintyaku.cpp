/*
 * Runs the kiosk's new-arrivals page: a grid of class buttons with book counts, where a click
 * lists that class's new books, and ways out to search, lending, my page, settings and program
 * end. FormCreate loads the books into books_, which ClassClick later filters without reading the
 * list again. To leave for another page, a handler first writes the target into
 * program_.openerPage (0 search, 1 this page, 2 lending) and then calls close(); closeEvent passes
 * to FormCloseQuery, which reads the target and shows it. The idle timer takes the same route back
 * to the start page.
 */
#include "U_sintyaku.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <utility>

#include "U_itiran.h"
#include "U_mypagelogin.h"
#include "ui/ClickLabel.h"
#include "ui/Hints.h"
#include "ui/MessageBox.h"

namespace lx::info {

namespace {

// The name is converted as Latin-1 and so has to stay ASCII; caption and hint are converted as
// UTF-8.
struct ClassButton {
  const char* name;
  const char* caption;
  const char* hint;
};

// The position in this table is the button number used by the grid layout, counts, ClassClick and
// kiosk::NewBooksClassKey, so reordering rows would pair captions with the wrong books. Rows 10 to
// 13 can get another caption in FormCreate.
const ClassButton kClassButtons[kiosk::kNewBookCounts] = {
    {"BB00", "総記(000)", "しんぶん（新聞）・ひゃっかじてん（百科事典）　　など"},
    {"BB01", "哲学(100)", "てつがく（哲学）・しんりがく（心理学）・どうとく・しゅうきょう（宗教）　など"},
    {"BB02", "歴史(200)", "れきし（歴史）・でんき（伝記）・ちり（地理）　など"},
    {"BB03", "社会(300)", "せいじ（政治）・ほうりつ（法律）・きょういく（教育）　など"},
    {"BB04", "自然(400)", "すうがく（数学）・しぜん（自然科学）・いがく（医学）　など"},
    {"BB05", "技術(500)", "こうがく（工学）・こうぎょう（工業）・かてい（家庭）　など"},
    {"BB06", "産業(600)", "のうぎょう（農業）・しょうぎょう（商業）　など"},
    {"BB07", "芸術(700)", "えほん（絵本）・びじゅつ（美術）・おんがく（音楽）・スポーツ・げいのう（芸能）・ごらく（娯楽）　など"},
    {"BB08", "言語(800)", "いろいろな国のことが（各国の言語）"},
    {"BB09", "文学(900)", "しょうせつ（章節）・ものがたり（物語）・し（詩）・うた（歌）　など"},
    {"BBt00", "別置０", "この本は、とくべつば本だなにあります。"},
    {"BBt01", "別置１", "この本は、とくべつば本だなにあります。"},
    {"BBt02", "別置２", "この本は、とくべつば本だなにあります。"},
    {"BBt03", "別置３", "この本は、とくべつば本だなにあります。"},
    {"BBav", "映像資料", "ビデオ・カセット￥レコード　など"},
};

QPushButton* Button(QWidget* parent, const QString& name, const QString& text, const QRect& at) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setGeometry(at);
  return b;
}

}  // namespace

// The window flags leave out the close button, so users leave by the page's own controls. Controls
// that depend on mode or settings are created hidden and shown later.
TNewDialog::TNewDialog(CInfo& program, TItiranDialog* itiran, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint),
      program_(program),
      itiran_(itiran) {
  setObjectName(QStringLiteral("TNewDialog"));
  setWindowTitle(QStringLiteral("新着図書案内・図書館に入った新しい本を紹介します。"));
  resize(868, 562);
  for (int i = 0; i < kiosk::kNewBookCounts; ++i) {
    // Buttons 0 to 9 fill two rows of five, 10 to 13 start the third row and 14 takes its last
    // column. Button 7 gets column 2, row 1, thus x 356 and y 180.
    const int col = i < 10 ? i % 5 : (i < 14 ? i - 10 : 4);
    const int row = i < 10 ? i / 5 : 2;
    QWidget* parentOfButton = this;
    QRect at(20 + col * 168, 50 + row * 130, 160, 70);
    // Each of these four buttons sits in its own hidden panel, so that button, count and unit
    // appear together. The panel is 40 pixels taller than the button to hold the labels beneath
    // it.
    if (i >= 10 && i < 14) {
      auto* p = new QWidget(this);
      p->setObjectName(QStringLiteral("Pbetu%1").arg(i - 9));
      p->setGeometry(at.adjusted(0, 0, 0, 40));
      p->hide();
      Pbetu << p;
      parentOfButton = p;
      // Child positions are relative to the panel, so the button and the labels derived from this
      // rectangle start again at its corner.
      at.moveTo(0, 0);
    }
    QPushButton* b = Button(parentOfButton, QString::fromLatin1(kClassButtons[i].name),
                            QString::fromUtf8(kClassButtons[i].caption), at);
    ui::SetHint(b, QString::fromUtf8(kClassButtons[i].hint));
    connect(b, &QPushButton::clicked, this, [this, i] { ClassClick(i); });
    classButtons << b;
    auto* count = new QLabel(i < 10 ? QStringLiteral("999999") : QStringLiteral("0"), parentOfButton);
    count->setObjectName(QStringLiteral("L%1").arg(i, 2, 10, QLatin1Char('0')));
    count->setGeometry(at.x() + 20, at.bottom() + 4, 90, 30);
    count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    counts << count;
    auto* unit = new QLabel(QStringLiteral("冊"), parentOfButton);
    unit->setObjectName(QStringLiteral("Lsatu%1").arg(i));
    unit->setGeometry(at.x() + 115, at.bottom() + 4, 40, 30);
  }
  BBkensaku = Button(this, QStringLiteral("BBkensaku"), QStringLiteral("図書検索"), QRect(20, 470, 160, 60));
  ui::SetHint(BBkensaku, QStringLiteral("「本をさがす」がめんを　ひょうじします。"));
  BBkasi = Button(this, QStringLiteral("BBkasi"), QStringLiteral("貸出"), QRect(190, 470, 160, 60));
  ui::SetHint(BBkasi, QStringLiteral("「かしだし」がめんを、ひょうじします。|低学年用貸出ダイアログを開きます。"));
  BBkasi->hide();
  BBmypage = Button(this, QStringLiteral("BBmypage"), QStringLiteral("マイページ"), QRect(360, 470, 160, 60));
  BBmypage->hide();
  ui::SetHint(BBmypage, QStringLiteral("マイページを開きます。（利用には、登録が必要です。係に相談して下さい。）"));
  Pmypage = new TMypageLogin(this, QRect(20, 360, 590, 100));
  // Page 1 is this one, so it is recorded as the page to come back to before my page opens.
  Pmypage->opened = [this](const QString& id, const QString& account, const QString& password) {
    program_.openerPage = 1;
    if (openMypage) openMypage(id, account, password);
  };
  BBsettei = Button(this, QStringLiteral("BBsettei"), QStringLiteral("設定"), QRect(530, 470, 120, 60));
  BBsettei->hide();
  BBclose = Button(this, QStringLiteral("BBclose"), QStringLiteral("閉じる"), QRect(740, 470, 110, 60));
  BBclose->hide();
  Lkanri = new ui::ClickLabel(QStringLiteral("　　　"), this);
  Lkanri->setObjectName(QStringLiteral("Lkanri"));
  Lkanri->setGeometry(0, 0, 50, 24);
  Lterm = new ui::ClickLabel(QStringLiteral("　　"), this);
  Lterm->setObjectName(QStringLiteral("Lterm"));
  Lterm->setGeometry(828, 0, 40, 24);
  Lnbooknum = new QLabel(this);
  Lnbooknum->setObjectName(QStringLiteral("Lnbooknum"));
  Lnbooknum->hide();
  Timerbase = new QTimer(this);
  Timerbase->setInterval(1000);
  connect(Timerbase, &QTimer::timeout, this, &TNewDialog::TimerbaseTimer);
  connect(BBkensaku, &QPushButton::clicked, this, &TNewDialog::BBkensakuClick);
  connect(BBkasi, &QPushButton::clicked, this, &TNewDialog::BBkasiClick);
  connect(BBclose, &QPushButton::clicked, this, &TNewDialog::BBcloseClick);
  connect(BBsettei, &QPushButton::clicked, this, &TNewDialog::BBsetteiClick);
  connect(BBmypage, &QPushButton::clicked, this, &TNewDialog::BBmypageClick);
  connect(Lkanri, &ui::ClickLabel::doubleClicked, this, &TNewDialog::LkanriDblClick);
  connect(Lterm, &ui::ClickLabel::doubleClicked, this, &TNewDialog::BBcloseClick);
}

void TNewDialog::FormCreate() {
  if (program_.jrMode) BBkasi->show();
  QMap<int, QString> names;
  LoadBetuButtons(names);
  // Keys 1 to 4 name the panels: key 1 shows Pbetu[0] and renames button 10. Other keys are
  // skipped, as they would index outside the four panels.
  for (auto it = names.constBegin(); it != names.constEnd(); ++it) {
    if (it.key() < 1 || it.key() > 4) continue;
    Pbetu[it.key() - 1]->show();
    classButtons[9 + it.key()]->setText(it.value());
  }
  Lnbooknum->setText(QString::number(LoadSintyakuByClass()));
  if (program_.settings.startPage == 1) show();
}

// Works on a copy of books_ and hands it to ShowSintyaku with the raw result, because a negative
// value there means that no list was read. Callers get 0 in that case.
int TNewDialog::LoadSintyakuByClass() {
  kiosk::NewBooks books = books_;
  const int read = kiosk::LoadSintyakuByClass(books);
  ShowSintyaku(std::move(books), read);
  return qMax(read, 0);
}

void TNewDialog::ShowSintyaku(kiosk::NewBooks books, int read) {
  books_ = std::move(books);
  if (read < 0) return;  // no list read: the labels keep what they showed
  for (int i = 0; i < kiosk::kNewBookCounts; ++i) {
    counts[i]->setText(QString::number(books_.counts[i]));
    // ClassClick tests this number instead of the label's text, which starts as a placeholder such
    // as 999999. Before the first successful read the property is unset and converts to 0, so a
    // click opens nothing.
    counts[i]->setProperty("tag", books_.counts[i]);
  }
}

// Returns true only after the list dialog has been shown and closed again, since exec() blocks;
// false for a number out of range, a count of 0 or no matching rows.
bool TNewDialog::ClassClick(int button) {
  if (button < 0 || button >= kiosk::kNewBookCounts) return false;
  program_.idleTicks = 0;
  Timerbase->stop();
  if (counts[button]->property("tag").toInt() == 0) return false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const QList<QStringList> rows = kiosk::NewBooksOfClass(books_, kiosk::NewBooksClassKey(button));
  QApplication::restoreOverrideCursor();
  if (rows.isEmpty()) return false;
  // The list takes the button's present text as its title, so a renamed shelf appears under its
  // new name.
  itiran_->SetRecords(rows, classButtons[button]->text());
  program_.openerPage = 1;
  program_.idleTicks = 0;
  itiran_->exec();
  return true;
}

void TNewDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TNewDialog::FormActivate() {
  if (program_.settings.useMypage == 1) BBmypage->show();
  program_.idleTicks = 0;
  // When this page is itself the start page there is nowhere to return to, so no idle timer runs.
  if (program_.settings.startPage != 1) Timerbase->start();
  PlaceKioskWindow(program_.windows, kNewWindow, this);
}

void TNewDialog::TimerbaseTimer() {
  if (program_.settings.startPage == 1) return;
  ++program_.idleTicks;
  // The limit must be exceeded, not just reached: at one tick a second, a setting of 60 closes the
  // page on the 61st tick.
  if (program_.idleTicks <= program_.settings.newBooksTimerSeconds) return;
  program_.openerPage = program_.settings.startPage;
  close();
}

void TNewDialog::RestartIdleTimer() {
  program_.idleTicks = 0;
  if (program_.settings.startPage != 1) Timerbase->start();
}

void TNewDialog::BBmypageClick() {
  if (program_.session.readOnly) {
    ui::ShowMessage(this, kReadonlyRefusal);
    return;
  }
  Pmypage->Open();
}

void TNewDialog::BBsetteiClick() {
  program_.openerPage = 1;
  if (openSettings) openSettings();
}

void TNewDialog::SaveState() {
  // Uses the same kNewWindow slot as PlaceKioskWindow in FormActivate; the two must stay matched.
  KeepKioskWindow(program_.windows, kNewWindow, this);
}

void TNewDialog::closeEvent(QCloseEvent* event) {
  // While the program is ending, leaving_ skips the page change, which would otherwise bring up a
  // window again.
  if (!leaving_) FormCloseQuery();
  event->accept();
}

void TNewDialog::FormCloseQuery() {
  program_.idleTicks = 0;
  Timerbase->stop();
  Pmypage->hide();
  SaveState();
  // The target is read before the reset to 1, which makes this page the default for the next
  // close.
  const int opener = program_.openerPage;
  program_.openerPage = 1;
  // The window is still closing here, so showing it at once would be undone when the close event
  // finishes. The zero timer waits until control is back in the event loop.
  if (opener == 1) QTimer::singleShot(0, this, [this] { show(); });
  else if (showOpener) showOpener(opener == 2 ? 2 : 0);
}

void TNewDialog::BBkensakuClick() {
  SaveState();
  // Has to be set before close(), which runs FormCloseQuery before it returns.
  program_.openerPage = 0;
  close();
}

void TNewDialog::BBkasiClick() {
  if (program_.session.readOnly) {
    ui::ShowMessage(this, kReadonlyRefusal);
    return;
  }
  SaveState();
  program_.openerPage = 2;
  close();
}

void TNewDialog::ShowAdminControls(bool on) {
  BBsettei->setVisible(on);
  BBclose->setVisible(on);
}

void TNewDialog::LkanriDblClick() {
  if (switchAdminMode) switchAdminMode();
}

void TNewDialog::BBcloseClick() {
  // Saved here because closeEvent no longer reaches FormCloseQuery once leaving_ is set. The flag
  // in turn has to be set before endProgram, which may close this window.
  SaveState();
  leaving_ = true;
  Timerbase->stop();
  if (endProgram) endProgram();
}

// Passes a null table where SetCustomNbookTexts passes the staff's texts; both work on the same
// NewBooksTexts() list.
void TNewDialog::SetDefaultNbookTexts() { ApplyScreenTexts(this, NewBooksTexts(), nullptr); }

void TNewDialog::SetCustomNbookTexts(const SettingsTable& texts) { ApplyScreenTexts(this, NewBooksTexts(), &texts); }

}  // namespace lx::info
