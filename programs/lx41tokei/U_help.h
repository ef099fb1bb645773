#pragma once
// The help and settings dialog of numeral 12: the guide, the colours, the sounds and the two switches.
#include <QDialog>

#include <array>

#include "C_tokei.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace lx::tokei {

class TMainForm;

class THelpDialog : public QDialog {
  Q_OBJECT

 public:
  THelpDialog(CTokei& program, TMainForm* clock);

  enum Colour { kFrame, kMojiban, kToumei, kZisin, kHunsin, kByousin, kClose, kColourCount };
  std::array<QLabel*, kColourCount> samples{};
  std::array<QLineEdit*, kSoundCount> soundEdits{};  // Eseiji, Ehan, Etimer, Ealarm1 .. Ealarm3
  QCheckBox* CBkidousize = nullptr;
  QCheckBox* CBtatanmatu = nullptr;
  QLabel* Lsetumei = nullptr;

  // A colour button: the colour dialog (scriptable: "#rrggbb" or Cancel), then SetColour.
  void ColourClick(int which);
  void SetColour(int which, const QColor& c);
  // A sound button: the file dialog; the working name takes the chosen path cut to 99 characters.
  void SoundClick(int which);
  void PlayClick(int which);
  void BokClick();
  void LverClick();
  // What the settings record takes from the dialog: the two switches.
  void CollectSettings();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CTokei& program_;
  TMainForm* clock_;
  QHash<QObject*, QString> hovers_;
};

}  // namespace lx::tokei
