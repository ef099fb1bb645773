#pragma once
// The system check window ("LXBASEV4　システム検査"): the twelve options, the run with its progress bar, the
// report list and its saving as a text or CSV file.
#include <QMainWindow>

#include <array>

#include "frame/ProgramInfo.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace lx::chsys {

inline const QString kCaption = QStringLiteral("LXBASEV4　システム検査");
// The program as the frame knows it: no code, no single instance, no log, no settings.
const frame::ProgramInfo& Info();

class TMainForm : public QMainWindow {
 public:
  explicit TMainForm(QWidget* parent = nullptr);

  QLabel *Lsyspath = nullptr, *Ldrv = nullptr, *Lexp = nullptr, *Lver = nullptr;
  std::array<QCheckBox*, 12> CB{};
  QPushButton *Bstartch = nullptr, *BBclose = nullptr, *Bsave = nullptr;
  QProgressBar* PBkensa = nullptr;
  QListWidget* LBkensa = nullptr;
  QCheckBox* CBlook = nullptr;

  void FormCreate();
  void BstartchClick();
  void BsaveClick();
  // The drive text of the start folder, as the drive line and Ldrv show it.
  QString DriveText() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BoxClicked(int index);
  void SetBox(int index, bool checked);
};

}  // namespace lx::chsys
