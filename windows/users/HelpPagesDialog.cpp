#include "windows/users/HelpPagesDialog.h"

#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/HelpTextPage.h"
#include "ui/NamedControls.h"

namespace lx::userforms {

HelpPagesDialog::HelpPagesDialog(QWidget* parent, const QSize& size, const QList<std::pair<QString, QString>>& pages)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("このメニューについて"));
  resize(size);
  auto* layout = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  for (const auto& [caption, text] : pages) PageControl1->addTab(ui::HelpTextPage(text, PageControl1), caption);
  layout->addWidget(PageControl1, 1);
  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  close->setObjectName(QStringLiteral("Bclose"));
  layout->addWidget(close, 0, Qt::AlignRight);
  connect(close, &QPushButton::clicked, this, &QDialog::hide);
  LX_NAME_CONTROLS(PageControl1);
}

void HelpPagesDialog::ShowPage(int page) {
  PageControl1->setCurrentIndex(qBound(0, page, PageControl1->count() - 1));
  show();
  raise();
}

}  // namespace lx::userforms
