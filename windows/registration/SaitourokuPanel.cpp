/*
 * Shows a list of materials and keeps the widget in step with the stored state, row by row. Open
 * loads the state and fills the widget, a click enables the actions, and then a line is either
 * taken, which saves at once, or deleted, which waits for a later save. Both rely on widget row n
 * being list.lines[n].
 */
#include "windows/registration/SaitourokuPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace lx::registrationwindow {

namespace {
QPushButton* Button(QWidget* parent, const QString& caption, const char* name) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}
}  // namespace

SaitourokuPanel::SaitourokuPanel(QWidget* parent, const QString& title) : QFrame(parent) {
  setFrameShape(QFrame::StyledPanel);
  setObjectName(QStringLiteral("Psai"));
  auto* layout = new QVBoxLayout(this);
  if (!title.isEmpty()) layout->addWidget(new QLabel(title, this));
  LBsai = new QListWidget(this);
  LBsai->setObjectName(QStringLiteral("LBsai"));
  layout->addWidget(LBsai);
  BsaiOK = Button(this, QStringLiteral("再登録開始"), "BsaiOK");
  BsaiDEL = Button(this, QStringLiteral("削除"), "BsaiDEL");
  BsaiKOUSIN = Button(this, QStringLiteral("変更を保存"), "BsaiKOUSIN");
  Lpsaiclose = Button(this, QStringLiteral("閉じる"), "Lpsaiclose");
  auto* row = new QHBoxLayout;
  for (QPushButton* b : {BsaiOK, BsaiDEL, BsaiKOUSIN, Lpsaiclose}) row->addWidget(b);
  layout->addLayout(row);
  hide();
  connect(Lpsaiclose, &QPushButton::clicked, this, &QWidget::hide);
}

QString SaitourokuPanel::Open(bool numberOpen) {
  const QString refusal = store::SaitourokuPanelRefusal(store::LoadSaitourokuList(list), numberOpen);
  if (!refusal.isEmpty()) return refusal;
  LBsai->clear();
  LBsai->addItems(list.lines);
  for (QPushButton* b : {BsaiOK, BsaiDEL, BsaiKOUSIN}) b->setEnabled(false);
  show();
  return {};
}

void SaitourokuPanel::LineClicked() {
  BsaiOK->setEnabled(true);
  BsaiDEL->setEnabled(true);
}

int SaitourokuPanel::TakeChosenLine(frame::Session& session, store::SaitourokuChoice& choice) {
  const int row = LBsai->currentRow();
  if (row < 0) return 0;
  // The state is asked first; the widget's row and the file follow on success, so -1 leaves both
  // as they were.
  if (!store::TakeSaitourokuLine(list, row, choice)) return -1;
  delete LBsai->takeItem(row);
  store::SaveSaitourokuList(session, list);
  return 1;
}

void SaitourokuPanel::DeleteChosenLine() {
  const int row = LBsai->currentRow();
  if (row < 0) return;
  delete LBsai->takeItem(row);
  list.lines.removeAt(row);
  // Qt moves the current row to a neighbour after a removal; with both buttons off, a second press
  // cannot act on a line nobody clicked.
  BsaiOK->setEnabled(false);
  BsaiDEL->setEnabled(false);
  BsaiKOUSIN->setEnabled(true);
}

}  // namespace lx::registrationwindow
