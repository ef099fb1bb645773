#pragma once
// The menu panels of the counters' main windows: the barcode-format panel Pbarcodeformat (the formats in
// force and the tail rule for codes outside them) and the update-history panel Pkousinrireki. The rules are
// the circulation core's (circulation/CounterBarcodePanel.h); the panels only show them.
#include <QObject>

#include <QString>

#include "circulation/CounterSettings.h"
#include "windows/counter/CounterWindowLinks.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace lx::counterwindow {

class TMenuPanels : public QObject {
  Q_OBJECT

 public:
  // `window`: the main window (the panels' boxes belong to it); `history`: the update-history text.
  TMenuPanels(circulation::CounterState& program, CounterWindowLinks& links, QWidget* window, QWidget* parent,
              const QString& history);

  // The labels from the barcode settings read at start, the boxes from the tail rule (the box handlers run,
  // as a check from the program runs them).
  void ShowBarcodeSettings();

  void N8Click();
  void BbfcloseClick();
  void CBbkawsnumClick();
  void CBbkawsnum2Click();
  void BbkforceokClick();
  void N33Click();
  void LclosePrirekiClick();

  QWidget* Pbarcodeformat = nullptr;
  QLabel* Lubarmode = nullptr;
  QLabel* Lsbarmode = nullptr;
  // The format fields: labels named as the settings' fields (Luzenketa, Lusyust … Lusippan, Lszenketa …
  // Lbksikibetu), children of the panel and of its custom sub-panels.
  QWidget* Puscustum = nullptr;
  QWidget* Pbkcustum = nullptr;
  QCheckBox* CBbkawsnum = nullptr;
  QCheckBox* CBbkawsnum2 = nullptr;
  QPushButton* Bbkforceok = nullptr;
  QPushButton* Bbfclose = nullptr;

  QWidget* Pkousinrireki = nullptr;
  QPlainTextEdit* Mrireki = nullptr;
  QPushButton* LclosePrireki = nullptr;

 private:
  void TailRuleBoxClicked(bool six, bool checked);

  circulation::CounterState& program_;
  CounterWindowLinks& links_;
  QWidget* window_;
};

}  // namespace lx::counterwindow
