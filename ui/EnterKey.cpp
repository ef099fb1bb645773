/*
 * Gives a widget its own action for Return and the keypad's Enter through an event filter; other
 * events pass on unchanged.
 */
#include "ui/EnterKey.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace lx::ui {
namespace {

// Lives as long as the field (its parent).
class EnterKeyFilter : public QObject {
 public:
  EnterKeyFilter(QWidget* field, std::function<void()> onEnter) : QObject(field), onEnter_(std::move(onEnter)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        onEnter_();
        // Stops the key here: neither the field nor a dialog around it gets to see it. Of two
        // actions set on one field only the later runs, since Qt asks the newest filter first.
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> onEnter_;
};

}  // namespace

void OnEnter(QWidget* field, std::function<void()> onEnter) {
  field->installEventFilter(new EnterKeyFilter(field, std::move(onEnter)));
}

}  // namespace lx::ui
