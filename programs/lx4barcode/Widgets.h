#pragma once
// Small controls of the barcode program's windows.
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QLineEdit>
#include <QSpinBox>
#include <QWidget>

#include "barcodes/CardPainter.h"
#include "windows/frame/DialogWindowState.h"

class QStatusBar;

namespace lx::barcode {

class TMainForm;

// The two layout dialogs: each keeps its window state in its own file while the main window remembers
// states, and hands the samples back to the main window when it closes.
class LayoutDialog : public QDialog {
  Q_OBJECT
 public:
  LayoutDialog(TMainForm* main, QWidget* parent);
  // Activation: the saved state is applied while the main window remembers states.
  void ApplyPlace();
  // Closing: the main window's samples are refreshed and the state saved while it remembers states.
  void FormClose();

  ui::DialogWindowState place;
  QPushButton* Bsave = nullptr;   // "設定を保存"
  QPushButton* Bclose = nullptr;  // "閉じる"
  QStatusBar* StatusBar1 = nullptr;

 protected:
  // The row of the two buttons; "閉じる" closes the dialog.
  QHBoxLayout* SaveCloseButtons();
  // The dialog's own hint bar: while the dialog is active the hints of its controls show here.
  QStatusBar* HintBar();
  void done(int r) override;
  TMainForm* main_;
};

// The name stems of the six adjustments of both layout dialogs: left, right, top and bottom margin,
// horizontal and vertical spacing.
inline const QString kAdjustStems[6] = {QStringLiteral("left"),   QStringLiteral("right"),
                                        QStringLiteral("top"),    QStringLiteral("bottom"),
                                        QStringLiteral("yokokan"), QStringLiteral("tatekan")};

// A box and its up-down adjuster. The box's text is what is printed and saved; Enter in the box sets the
// adjuster to the box's leading digits (0 when none), or with `wholeNumbers` to the box's whole number, a text
// that is not one being refused with a message; a click on the adjuster shows its position in the box.
class AdjustBox : public QWidget {
  Q_OBJECT
 public:
  // `stem` names the box "E<stem>" and the adjuster "UD<stem>" (kAdjustStems: the margins and spacings).
  AdjustBox(int maximum, const QString& stem, QWidget* parent = nullptr);
  QString text() const { return edit->text(); }
  int position() const { return spin->value(); }
  // Box text and adjuster position (set by code, no handler runs).
  void Set(const QString& text, int position);
  void SetBoth(int value) { Set(QString::number(value), value); }
  void EnterPressed();

  QLineEdit* edit;
  QSpinBox* spin;
  bool wholeNumbers = false;
};

// A barcode drawn by the program's own NW-7 painter, centred, as high as the widget.
class BarcodeSample : public QWidget {
  Q_OBJECT
 public:
  explicit BarcodeSample(QWidget* parent = nullptr);
  void SetText(const QString& text);
  void SetBarHeight(int pixels);
  // 0 the normal pattern, 1 the longer small-font pattern.
  void SetPattern(int pattern);
  const QString& text() const { return text_; }
  int pattern() const { return pattern_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QString text_;
  int pattern_ = 0;
};

// A card sample: the card the card printer prints (slot 1, the sample user), scaled to the widget.
class CardSample : public QWidget {
  Q_OBJECT
 public:
  explicit CardSample(QWidget* parent = nullptr);
  // The design to show; its images are loaded here.
  void SetRecord(const barcodes::BarcardRecord& record);
  const barcodes::CardDesign& design() const { return design_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  barcodes::CardDesign design_;
};

}  // namespace lx::barcode
