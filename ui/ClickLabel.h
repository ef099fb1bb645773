#pragma once
// A label that takes clicks and double clicks, as the form library's labels do (link labels, hidden corner
// labels that staff double-click, column titles that sort a grid).
#include <QLabel>

namespace lx::ui {

class ClickLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ClickLabel(const QString& text = QString(), QWidget* parent = nullptr);
  // A link label: underlined blue text and the hand cursor.
  void setLinkStyle();

 signals:
  void clicked();
  void doubleClicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// A new link label (setLinkStyle).
ClickLabel* LinkLabel(const QString& text, QWidget* parent);

}  // namespace lx::ui
