// The registration panel of the counter's main window.
#include "RegistrationPanel.h"

#include <algorithm>

#include "windows/counter/HourglassAsker.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "U_counter.h"
#include "windows/counter/TKobetuDialog.h"
#include "ui/ImeMode.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/PanelDrag.h"

namespace lx::counter {

namespace circ = lx::circulation;

namespace {
const QString kPanelHint = QStringLiteral(
    "現在の個別館データの一部です。個別館データを確認、あるいは変更する場合は＜個別館データを表示＞をクリックして下さい。");
QLabel* Red(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setStyleSheet(QStringLiteral("color: red"));
  return l;
}
}  // namespace

// Builds the panel hidden. It is placed by coordinates, not by a layout of the parent, so it can
// lie over the page; from then on ShowState opens and closes it.
TRegistrationPanel::TRegistrationPanel(CCounter& program, TMainForm& main, QWidget* parent)
    : QObject(parent), program_(program), main_(main) {
  Popac = new QWidget(parent);
  Popac->setObjectName(QStringLiteral("Popac"));
  Popac->setAutoFillBackground(true);
  auto* g = new QGridLayout(Popac);
  g->addWidget(new QLabel(QStringLiteral("未登録書誌の登録："), Popac), 0, 0, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("ISBN・JAN："), Popac), 1, 0);
  Eisbn = new QLineEdit(Popac);
  ui::SetImeMode(Eisbn, ui::ImeMode::Off);
  Eisbn->setToolTip(QStringLiteral("資料のJANコードをスキャンするか、ISBN番号（ハイフン省略）を入力して下さい。"));
  g->addWidget(Eisbn, 1, 1);
  g->addWidget(Red(QStringLiteral("ｴﾝﾀｰ"), Popac), 1, 2);
  Bisbncan = new QPushButton(QStringLiteral("検索中止"), Popac);
  Bisbncan->setToolTip(QStringLiteral("書誌の検索を中止し、「未入力資料」として登録します。"));
  g->addWidget(Bisbncan, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("購入書店："), Popac), 2, 0);
  CBmise = new QComboBox(Popac);
  CBmise->setToolTip(kPanelHint);
  g->addWidget(CBmise, 2, 1, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("受入年月日："), Popac), 3, 0);
  Eukey = new QLineEdit(Popac);
  ui::SetImeMode(Eukey, ui::ImeMode::Off);
  Eukey->setToolTip(kPanelHint);
  g->addWidget(Eukey, 3, 1);
  g->addWidget(Red(QStringLiteral("ｴﾝﾀｰ"), Popac), 3, 2);
  g->addWidget(new QLabel(QStringLiteral("YYYY/MM/DD"), Popac), 4, 1);
  Btoday = new QPushButton(QStringLiteral("今日"), Popac);
  g->addWidget(Btoday, 3, 3);
  Bkobetukan = new QPushButton(QStringLiteral("個別館データを表示"), Popac);
  Bkobetukan->setToolTip(QStringLiteral("個別館情報ダイアログを表示します。"));
  g->addWidget(Bkobetukan, 5, 0, 1, 2);
  Bsyosican = new QPushButton(QStringLiteral("登録中止"), Popac);
  Bsyosican->setToolTip(QStringLiteral("この資料の書誌登録を中止し、貸出も中止します。"));
  g->addWidget(Bsyosican, 5, 3);
  auto* note = new QLabel(QStringLiteral(
      "個別館データを変更する場合は、NDLを検索する前に修正して下さい。下記以外の個別館データを変更する場合は、｛メニュー｝から、「個別館書誌」を開いて下さい。"),
      Popac);
  note->setWordWrap(true);
  g->addWidget(note, 6, 0, 1, 4);
  // As high as its lines take, so that it reaches no further down the page than it must.
  Popac->resize(560, Popac->heightForWidth(560) > 0 ? Popac->heightForWidth(560) : Popac->sizeHint().height());
  Popac->move(180, 120);
  Popac->hide();
  ui::DragWithMouse(Popac);

  // Enter in the two fields and focus on the panel itself are caught in eventFilter, so each of
  // these widgets needs the filter installed.
  Eisbn->installEventFilter(this);
  Eukey->installEventFilter(this);
  Popac->installEventFilter(this);
  connect(Bisbncan, &QPushButton::clicked, this, &TRegistrationPanel::BisbncanClick);
  connect(Bsyosican, &QPushButton::clicked, this, &TRegistrationPanel::BsyosicanClick);
  // activated is raised by the user's choice, not by setCurrentIndex, so filling the box by code
  // does not count as choosing a shop.
  connect(CBmise, &QComboBox::activated, this, &TRegistrationPanel::CBmiseClick);
  connect(Btoday, &QPushButton::clicked, this, &TRegistrationPanel::BtodayClick);
  connect(Bkobetukan, &QPushButton::clicked, this, &TRegistrationPanel::BkobetukanClick);
  LX_NAME_CONTROLS(Eisbn, Bisbncan, CBmise, Eukey, Btoday, Bkobetukan, Bsyosican);
}

// Both Enter keys, main and keypad, run the field's handler and are consumed, so the line edit
// never sees them. Other keys, and the panel's own FocusIn, pass on as usual.
bool TRegistrationPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Popac && event->type() == QEvent::FocusIn) PopacEnter();
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (watched == Eisbn) {
        EisbnKeyPress();
        return true;
      }
      if (watched == Eukey) {
        EukeyKeyPress();
        return true;
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

// Acts only when the desk's flag differs from shown_, so it may be called repeatedly: while the
// panel stays open, a half-typed number or date is not overwritten.
void TRegistrationPanel::ShowState() {
  const bool open = program_.desk.Popac;
  if (open && !shown_) {
    panelFillGuard = 1;
    const QSignalBlocker block(CBmise);
    CBmise->clear();
    CBmise->addItems(program_.kobetuLists.mise);
    CBmise->setCurrentIndex(program_.panelMiseIndex);
    panelFillGuard = 0;
    Eukey->setText(program_.panelUkey);
    Eisbn->clear();
    // It opens below the page's item field, which keeps the scanned number in sight.
    const int page = program_.desk.page;
    const QWidget* item = page == circ::kPageReturn        ? main_.Ehensiryoubar
                          : page == circ::kPageReservation ? main_.Eyoyakusiryoubar
                                                           : main_.Ekasisiryoubar;
    // The panel moves down only if it would cover the item field, and no lower than the window
    // allows. With the field ending at 196, below is 200; a panel 260 high at y 120 in a window
    // 600 high moves to 200, but in one 400 high it stops at 140. A panel taller than the window
    // goes to 0. The horizontal position is kept.
    const int below = item->mapTo(Popac->parentWidget(), QPoint(0, item->height())).y() + 4;
    const int lowest = std::max(Popac->parentWidget()->height() - Popac->height(), 0);
    Popac->move(Popac->x(), std::min(std::max(Popac->y(), below), lowest));
    Popac->show();
    Popac->raise();
    Eisbn->setFocus();
  } else if (!open && shown_) {
    Popac->hide();
  }
  shown_ = open;
}

void TRegistrationPanel::Done(const PageAction& action) {
  // Read before CarryAction, so the branch follows the state the routine left, whatever carrying
  // out the action does to the desk.
  const bool closed = !program_.desk.Popac;
  main_.CarryAction(action);
  if (!closed) {
    // The panel is still open, so the field takes the desk's text and the focus for another entry.
    Eisbn->setText(program_.desk.Eisbn);
    Eisbn->setFocus();
    return;
  }
  const int page = program_.desk.page;
  (page == circ::kPageReturn ? main_.Ehensiryoubar
                             : page == circ::kPageReservation ? main_.Eyoyakusiryoubar : main_.Ekasisiryoubar)
      ->setFocus();
}

void TRegistrationPanel::EisbnKeyPress() {
  PageAction a;
  // The hourglass stays up through the lookups; the questions are asked with the normal cursor.
  counterwindow::RunWithHourglass(&main_, [&](const RegistrationAsker& shown) { a = EisbnEnter(program_, Eisbn->text(), shown); });
  // The lambda fills a by reference, so the result is carried out only after the lookups have
  // returned.
  Done(a);
}

// The counter:: prefix is needed: without it the name would find this member and not the free
// function.
void TRegistrationPanel::BisbncanClick() { Done(counter::BisbncanClick(program_)); }

void TRegistrationPanel::BsyosicanClick() {
  // Done replaces the field's text with the desk's if the panel stays open, so the typed number is
  // saved first and put back afterwards.
  const QString kept = Eisbn->text();
  Done(counter::BsyosicanClick(program_));
  Eisbn->setText(kept);  // the next opening empties it
}

void TRegistrationPanel::CBmiseClick(int index) {
  if (panelFillGuard == 1) {
    panelFillGuard = 0;
    return;
  }
  // The dialog's shop follows, with the shop's discount and formulas.
  ChooseShop(program_.kobetu, program_.kobetuLists, index);
  // Follows ChooseShop, because the shop name stored next is read from the defaults it has just
  // changed. The index and name kept here are what ShowState and BkobetukanClick put back in the
  // box.
  program_.panelMiseIndex = index;
  program_.panelMise = program_.kobetu.mise.text;
  if (main_.KobetuDialog) main_.KobetuDialog->ShowValues();
}

// Stores the text as typed, both in the per-library defaults and in panelUkey, which refills the
// field at the next opening. Text typed without Enter is not stored, and BkobetukanClick replaces
// it.
void TRegistrationPanel::EukeyKeyPress() {
  program_.kobetu.ukey = Eukey->text();
  program_.panelUkey = Eukey->text();
  if (main_.KobetuDialog) main_.KobetuDialog->ShowValues();
}

void TRegistrationPanel::BtodayClick() {
  Eukey->setText(TodaySlashText());
  // Setting the text raises no key event, so the Enter handler is called directly to store the
  // date.
  EukeyKeyPress();
  Eisbn->setFocus();
}

void TRegistrationPanel::BkobetukanClick() {
  main_.KobetuDialog->Open();
  const QSignalBlocker block(CBmise);
  CBmise->setCurrentIndex(program_.panelMiseIndex);
  if (program_.panelMiseIndex < 0) CBmise->setEditText(program_.panelMise);
  Eukey->setText(program_.panelUkey);
}

// Reached when Popac itself gets the focus; a field inside it receives its own FocusIn and does
// not lead here.
void TRegistrationPanel::PopacEnter() { StopPrivacy(program_, 0); }

}  // namespace lx::counter
