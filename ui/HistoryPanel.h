#pragma once
// The update-history panel of a program's main form, shown by the help item "このメニューの更新情報" (or
// "このメニューの更新履歴"): the heading, a read-only memo with the change notes of the builds and the link
// "このパネルを閉じる", which hides it. Hidden until shown; the form places it in its layout.
//
//   Prireki = lx::ui::UpdateHistoryPanel(central, QString());
//   help->addAction(QStringLiteral("このメニューの更新情報"), Prireki, &QWidget::show);
#include <QString>

class QFrame;
class QWidget;

namespace lx::ui {

QFrame* UpdateHistoryPanel(QWidget* parent, const QString& notes);

}  // namespace lx::ui
