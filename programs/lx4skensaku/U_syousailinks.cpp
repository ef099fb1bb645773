// The record detail dialog's links to outside services and the small mode of its number panel.
#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "U_syousai.h"
#include "WebLinks.h"
#include "platform/ShellOpen.h"
#include "ui/ClickLabel.h"
#include "ui/NamedControls.h"
#include "ui/PanelDrag.h"

namespace lx::skensaku {
// The numberPanel passed in must already have a box layout holding at least one item: the cast
// result is used unchecked, and the insert position is counted from its last item.
void TSyousaiDialog::BuildLinks(QWidget* numberPanel, QBoxLayout* below) {
  auto* pb = qobject_cast<QBoxLayout*>(numberPanel->layout());
  auto* reset = new ui::ClickLabel(QStringLiteral("再指定"));
  reset->setLinkStyle();
  connect(reset, &ui::ClickLabel::clicked, this, &TSyousaiDialog::LbangouresetClick);
  Lbangoureset = reset;
  // Index count - 1 puts the label before the layout's last item, so that item stays at the end:
  // with four items the label goes in at index 3.
  pb->insertWidget(pb->count() - 1, Lbangoureset);
  // The number panel can be dragged where it does not cover what the user reads.
  ui::DragWithMouse(numberPanel);
  Bsmall = new QPushButton(QStringLiteral("×"));
  Bsmall->setStatusTip(QStringLiteral("パネルを最小化します。"));
  Bsmall->setFixedWidth(32);
  Bsmall->hide();
  // Bsmall goes into the layout below, not into the number panel, so it stays clickable while the
  // panel is hidden and can bring it back.
  below->addWidget(Bsmall, 0, Qt::AlignLeft);
  connect(Bsmall, &QPushButton::clicked, this, &TSyousaiDialog::BsmallClick);

  Paozora = new QFrame;
  auto* links = new QHBoxLayout(Paozora);
  Btenkyo1 = new QPushButton(QStringLiteral("典拠"));
  Btenkyo1->setToolTip(QStringLiteral("著者"));
  Btenkyo2 = new QPushButton(QStringLiteral("典拠"));
  Btenkyo2->setToolTip(QStringLiteral("著者2"));
  Button1 = new QPushButton(QStringLiteral("典拠"));
  Button1->setToolTip(QStringLiteral("件名"));
  links->addWidget(new QLabel(QStringLiteral("著者：")));
  links->addWidget(Btenkyo1);
  links->addWidget(new QLabel(QStringLiteral("著者2：")));
  links->addWidget(Btenkyo2);
  links->addWidget(new QLabel(QStringLiteral("件名：")));
  links->addWidget(Button1);
  links->addSpacing(24);
  links->addWidget(new QLabel(QStringLiteral("青空文庫")));
  CBaozora = new QComboBox;
  CBaozora->setMinimumWidth(280);
  CBaozora->setEnabled(false);
  links->addWidget(CBaozora, 1);
  connect(Btenkyo1, &QPushButton::clicked, this, &TSyousaiDialog::Btenkyo1Click);
  connect(Btenkyo2, &QPushButton::clicked, this, &TSyousaiDialog::Btenkyo2Click);
  connect(Button1, &QPushButton::clicked, this, &TSyousaiDialog::Button1Click);
  // activated fires only when the user picks an entry, not when code changes the index, so
  // refilling the list in ShowChoiceList opens no page.
  connect(CBaozora, &QComboBox::activated, this, &TSyousaiDialog::CBaozoraClick);
  // The list is read once here; ShowChoiceList then filters this copy for each title without
  // touching the file again.
  aozoraList = LoadAozoraList();
  LX_NAME_CONTROLS(Lbangoureset, Bsmall, Paozora, Btenkyo1, Btenkyo2, Button1, CBaozora);
}

// The link buttons and the e-text choice all end here. The address builders return an empty string
// when they have nothing to search for, and then no browser opens and openedAddress keeps its
// previous value.
void TSyousaiDialog::OpenLink(const QString& address) {
  if (address.isEmpty()) return;
  openedAddress = address;
  platform::OpenAddress(address);
}

void TSyousaiDialog::Btenkyo1Click() { OpenLink(AuthoritySearchAddress(Field(QStringLiteral("EwriterN")))); }
void TSyousaiDialog::Btenkyo2Click() { OpenLink(AuthoritySearchAddress(Field(QStringLiteral("Ewriter2N")))); }
void TSyousaiDialog::Button1Click() {
  OpenLink(AuthoritySearchAddress(SubjectAuthorityTerm(Field(QStringLiteral("EkenmeiN")))));
}

void TSyousaiDialog::CBaozoraClick(int index) {
  if (index < 0) return;
  // The entry's text is the complete comma line from the list, and the address is parsed out of
  // it, so entries must not be shortened or reformatted for display.
  OpenLink(AozoraCardAddress(CBaozora->itemText(index)));
}

void TSyousaiDialog::ShowChoiceList(const QString& title) {
  CBaozora->clear();
  if (title.isEmpty()) return;
  const QStringList choices = AozoraChoices(aozoraList, title);
  CBaozora->addItems(choices);
  if (choices.isEmpty()) {
    CBaozora->setEnabled(false);
    return;
  }
  // Adding entries to an empty combo box selects the first one. Index -1 undoes that, so the
  // placeholder shows until the user chooses.
  CBaozora->setCurrentIndex(-1);
  CBaozora->setPlaceholderText(kAozoraChooseText);
  Paozora->setEnabled(true);
  CBaozora->setEnabled(true);
}

void TSyousaiDialog::BsmallClick() {
  // bsmallTag is 0 while the number panel is shown and 1 while it is hidden; panel, caption and
  // status tip must change together with it.
  if (bsmallTag == 0) {
    bsmallTag = 1;
    Pbangou->hide();
    Bsmall->setText(QStringLiteral("□"));
    Bsmall->setStatusTip(QStringLiteral("パネルを通常表示します。"));
  } else {
    bsmallTag = 0;
    Pbangou->show();
    Bsmall->setText(QStringLiteral("×"));
    Bsmall->setStatusTip(QStringLiteral("パネルを最小化します。"));
  }
}

void TSyousaiDialog::LbangouresetClick() {
  ClearDetailFields();
  // The number box is emptied separately from the record fields and takes the focus, so the next
  // number can be typed at once.
  Etourokubangou->clear();
  Etourokubangou->setFocus();
}

}  // namespace lx::skensaku
