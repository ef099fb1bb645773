/*
 * Lays out a user and password panel that starts hidden and checks nothing itself: Enter in a
 * field or a click on the cancel link goes out as a signal for the owner to act on.
 */
#include "U_login.h"
#include "ui/NamedControls.h"
#include "ui/ImeMode.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace lx::start {

TLoginPanel::TLoginPanel(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("Pninsyou"));
  setFrameShape(QFrame::StyledPanel);
  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(QStringLiteral("このメニューの利用には認証が必要です。"), this), 0, 0, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("ユーザー名："), this), 1, 0);
  Euser = new QLineEdit(this);
  Euser->setObjectName(QStringLiteral("Euser"));
  ui::SetImeMode(Euser, ui::ImeMode::Off);
  g->addWidget(Euser, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("エンター"), this), 1, 2);
  g->addWidget(new QLabel(QStringLiteral("パスワード："), this), 2, 0);
  Epass = new QLineEdit(this);
  Epass->setObjectName(QStringLiteral("Epass"));
  Epass->setEchoMode(QLineEdit::Password);
  ui::SetImeMode(Epass, ui::ImeMode::Off);
  g->addWidget(Epass, 2, 1);
  g->addWidget(new QLabel(QStringLiteral("エンター"), this), 2, 2);
  Lninclose = new QLabel(QStringLiteral("<a href=\"#\">　中止　</a>"), this);
  g->addWidget(Lninclose, 3, 1, Qt::AlignRight);
  connect(Euser, &QLineEdit::returnPressed, this, &TLoginPanel::EuserEnter);
  connect(Epass, &QLineEdit::returnPressed, this, &TLoginPanel::EpassEnter);
  connect(Lninclose, &QLabel::linkActivated, this, &TLoginPanel::LnincloseClick);
  hide();
  LX_NAME_CONTROLS(Lninclose);
}

// Leaves the pending fields alone, so they can be set before or after this call.
void TLoginPanel::Open() {
  Euser->clear();
  Epass->clear();
  show();
  raise();
  Euser->setFocus();
}

void TLoginPanel::Close() {
  // Drops the pending start, so that a cancelled one is not carried into the next login. A caller
  // that still needs these values must read them before Close; requiredLevel is kept.
  pendingMenu = pendingKind = pendingPage = 0;
  Euser->clear();
  Epass->clear();
  hide();
}

}  // namespace lx::start
