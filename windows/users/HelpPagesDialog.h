#pragma once
// The help dialog "このメニューについて" of the user programs: fixed texts on tab pages, shown without blocking
// the window, hidden by "閉じる". Each program gives its own pages.
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>

#include <utility>

class QTabWidget;

namespace lx::userforms {

class HelpPagesDialog : public QDialog {
  Q_OBJECT

 public:
  // `pages`: each page's tab caption and text, in order.
  HelpPagesDialog(QWidget* parent, const QSize& size, const QList<std::pair<QString, QString>>& pages);
  QTabWidget* PageControl1 = nullptr;
  // Shows the dialog with page `page` in front (a page number out of range: the nearest page).
  // Over a modal dialog it is shown as that dialog's own window, in front of it.
  void ShowPage(int page);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> home_;  // the window that made it
};

}  // namespace lx::userforms
