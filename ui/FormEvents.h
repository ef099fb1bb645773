#pragma once
// The form events that Qt does not give in the form library's shape: Activate and CloseQuery.
//
// A form (TMainForm, a dialog) creates one FormEvents in its constructor and connects its handlers:
//
//   auto* events = new lx::ui::FormEvents(this);
//   connect(events, &lx::ui::FormEvents::Activate, this, &TMainForm::FormActivate);
//   events->closeQuery = [this] { return FormCloseQuery(); };
//
// Create is the form's constructor: it builds the controls and ends by calling the form's FormCreate.
//
// Activate fires
//   - once when the form is first shown (posted: it runs when the event loop next runs, after show()), and
//   - again each time the form becomes active after another window of the program took the activation
//     from it: when that window (a dialog, a modeless window) closes, or when the user comes back from it;
//     also when the form was hidden and is shown again over that window (a dialog kept for the whole run).
// It does not fire when the user comes back from another program (unless the form sets
// activatesOnReturnFromOtherPrograms), nor after the layer's message boxes and file dialogs, except for a box
// shown with AfterBox::Reactivate (MessageBox.h), after which it fires once.
// Several reasons to fire before the event loop runs give one Activate.
//
// CloseQuery: when set, it is asked before the form closes; returning false keeps the form open.
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace lx::ui {

// Set (true) on the layer's own message boxes and file dialogs: they do not count as another form.
inline constexpr char kBoxProperty[] = "lxUiBox";

class FormEvents : public QObject {
  Q_OBJECT

 public:
  explicit FormEvents(QWidget* form);

  // The FormEvents of `widget`'s window, or nullptr when that window has none.
  static FormEvents* Of(QWidget* widget);

  std::function<bool()> closeQuery;
  // Set by a form whose activation steps also run when the user comes back to it from another program.
  bool activatesOnReturnFromOtherPrograms = false;

  // How often Activate has fired.
  int activations() const { return activations_; }

  // Called by the layer's boxes and dialogs when they return; `reactivate` fires Activate once more.
  void AfterModal(bool reactivate);

 signals:
  void Activate();
  // The form is closing (CloseQuery, when set, allowed it).
  void Close();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PostActivate();
  void Watch(QWidget* window);
  void Regain(bool fire);

  QWidget* form_;
  bool shown_ = false;
  bool active_ = false;
  bool posted_ = false;
  bool reshownOver_ = false;  // shown again while another window of the program was active
  bool leftProgram_ = false;  // the activation went to no window of the program (another program)
  int activations_ = 0;
  QPointer<QWidget> lostTo_;  // the program's window that took the activation from the form
};

// Ends the program once the event loop runs, so that the rest of FormCreate still runs (the form library's
// Application->Terminate).
void TerminateApplication();

}  // namespace lx::ui
