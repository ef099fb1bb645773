#pragma once
// The update-history panel of a program's main form, shown by the help item "このメニューの更新情報" (or
// "このメニューの更新履歴"): the heading, a read-only memo with the change notes of the builds and the link
// "このパネルを閉じる", which hides it. It opens as a small window of its own in front of the program's
// window, centred over it, so that it lies over none of the form's fields and panels; hidden until shown.
//
//   Prireki = lx::ui::UpdateHistoryPanel(this, QString());
//   help->addAction(QStringLiteral("このメニューの更新情報"), Prireki, &QWidget::show);
#include <QString>

class QFrame;
class QWidget;

namespace lx::ui {

QFrame* UpdateHistoryPanel(QWidget* parent, const QString& notes);
// Makes a form's own history panel (one with members of its own) open the same way: a window in front of the
// program's window, centred over it each time it is shown (beside its other small windows shown, which it would
// cover), and closed with that window.
void OpenAsHistoryWindow(QWidget* panel);
// The same for another panel a person reads and closes (an explanation, a list), with `title` as its window's.
void OpenAsWindow(QWidget* panel, const QString& title);

}  // namespace lx::ui
