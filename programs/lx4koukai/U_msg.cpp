/*
 * Displays the library's date and up to three notices, reading them through references from the
 * main window's data whenever the dialog is shown.
 */
#include "U_msg.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "holdinglists/PublishedFiles.h"
#include "ui/NamedControls.h"

namespace lx::koukai {

// Both references are kept, not copied, so the list and the title must outlive the dialog.
TMsgDialog::TMsgDialog(const QStringList& notices, const QString& title, QWidget* parent)
    : QDialog(parent), notices_(notices), title_(title) {
  setWindowTitle(QStringLiteral("お知らせ"));
  resize(640, 600);
  auto* main = new QVBoxLayout(this);
  main->addWidget(new QLabel(QStringLiteral("《図書館からのお知らせ》"), this));
  Ltitle = new QLabel(this);
  main->addWidget(Ltitle);
  Ldate = new QLabel(this);
  main->addWidget(Ldate);
  for (int i = 0; i < 3; ++i) {
    // 0xFF11 is the full-width １, so i = 2 gives ３; the object names use plain digits.
    Lmsg[i] = new QLabel(QStringLiteral("◇お知らせ") + QChar(0xFF11 + i), this);
    Mmsg[i] = new QPlainTextEdit(QStringLiteral("お知らせはありません。"), this);
    Lmsg[i]->setObjectName(QStringLiteral("Lmsg%1").arg(i + 1));
    Mmsg[i]->setObjectName(QStringLiteral("Mmsg%1").arg(i + 1));
    Mmsg[i]->setReadOnly(true);
    Mmsg[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    main->addWidget(Lmsg[i]);
    main->addWidget(Mmsg[i], 1);
  }
  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  close->setObjectName(QStringLiteral("Bclose"));
  main->addWidget(close, 0, Qt::AlignRight);
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  LX_NAME_CONTROLS(Ltitle, Ldate);
}

void TMsgDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Filling on show lets an update received after construction appear.
  FormActivate();
}

void TMsgDialog::FormActivate() {
  Ltitle->setText(title_);
  if (notices_.isEmpty()) return;
  Ldate->setText(notices_.first());
  // Entry 0 is the date, so notices start at 1.
  for (qsizetype i = 1; i < notices_.size(); ++i) {
    QString heading, body;
    const int n = holdinglists::NoticeOfLine(notices_[i], heading, body);
    // 0 means the line belongs to no notice; otherwise n must be 1 to 3, as n - 1 picks the slot.
    if (n == 0) continue;
    Lmsg[n - 1]->setText(heading);
    Mmsg[n - 1]->setPlainText(body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  }
}

}  // namespace lx::koukai
