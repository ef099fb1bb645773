/*
 * Lets a pupil type an ID, an account name and a password, and passes the texts on without
 * checking them against anything. TMypageLogin is a complete panel: Open empties and shows it, its
 * event filter moves the focus at Enter, and Accept hands the texts to the `opened` callback.
 * MypageLoginFields owns no widgets; it applies stricter focus rules to fields that belong to
 * another page.
 */
#include "U_mypagelogin.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace lx::info {

TMypageLogin::TMypageLogin(QWidget* parent, const QRect& at) : QWidget(parent) {
  setObjectName(QStringLiteral("Pmypage"));
  setGeometry(at);
  setAutoFillBackground(true);
  const struct {
    QLineEdit** edit;
    const char* name;
    const char* label;
  } fields[] = {{&Eid, "Eid", "ID番号："}, {&Euser, "Euser", "ユーザー名："}, {&Epass, "Epass", "パスワード："}};
  int x = 5;
  for (const auto& f : fields) {
    auto* l = new QLabel(QString::fromUtf8(f.label), this);
    l->setGeometry(x, 0, 180, 18);
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(f.name));
    e->setGeometry(x, 18, 180, 30);
    // The panel sees the key presses of each field before the field does, which is how eventFilter
    // catches Enter.
    e->installEventFilter(this);
    *f.edit = e;
    x += 190;
  }
  Epass->setEchoMode(QLineEdit::Password);
  Bmypageok = new QPushButton(QStringLiteral("開く"), this);
  Bmypageok->setObjectName(QStringLiteral("Bmypageok"));
  Bmypageok->setGeometry(5, 54, 120, 40);
  Bmypagecan = new QPushButton(QStringLiteral("中止"), this);
  Bmypagecan->setObjectName(QStringLiteral("Bmypagecan"));
  Bmypagecan->setGeometry(135, 54, 120, 40);
  auto* enter = new QLabel(QStringLiteral("エンター"), this);
  enter->setGeometry(270, 60, 100, 30);
  hide();
  connect(Bmypageok, &QPushButton::clicked, this, &TMypageLogin::Accept);
  connect(Bmypagecan, &QPushButton::clicked, this, &TMypageLogin::Cancel);
}

void TMypageLogin::Open() {
  for (QLineEdit* e : {Eid, Euser, Epass}) e->clear();
  show();
  raise();
  Eid->setFocus();
}

void TMypageLogin::Cancel() {
  for (QLineEdit* e : {Eid, Euser, Epass}) e->clear();
  hide();
}

bool MypageLoginFields::Filled() const {
  for (QLineEdit* e : {id, user, pass})
    if (e->text().isEmpty()) {
      e->setFocus();
      return false;
    }
  return true;
}

bool MypageLoginFields::Enter(const QObject* field) const {
  if (field == id) {
    if (!id->text().isEmpty()) user->setFocus();
  } else if (field == user) {
    if (!user->text().isEmpty()) pass->setFocus();
  } else if (field == pass) {
    // Enter in an empty password field counts as handled, so the focus stays where it is.
    if (pass->text().isEmpty()) return true;
    ok->setFocus();
    // The button takes the focus first; Filled then pulls it back to the first empty field, and
    // the click happens only when there is none.
    if (Filled()) ok->click();
  } else {
    return false;
  }
  return true;
}

void TMypageLogin::Accept() {
  // Hiding leaves the texts in the fields, so they can still be read for `opened`; they stay there
  // until the next Open or Cancel.
  hide();
  if (opened) opened(Eid->text(), Euser->text(), Epass->text());
}

bool TMypageLogin::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // The content of the field is not looked at here. Enter in the password field moves to the
      // button without pressing it, so a second key press or a click has to follow.
      if (watched == Eid) Euser->setFocus();
      else if (watched == Euser) Epass->setFocus();
      else if (watched == Epass) Bmypageok->setFocus();
      else return QWidget::eventFilter(watched, event);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace lx::info
