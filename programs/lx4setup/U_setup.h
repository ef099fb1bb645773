#pragma once
// The installer's main window ("LXBASEV4　セットアップ") with its school panel, and the dialog that writes a
// school's setup-information file.
#include <QDialog>
#include <QMainWindow>

#include <functional>

#include "C_setup.h"
#include "frame/ProgramInfo.h"
#include "frame/Session.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lx::setup {

inline const QString kCaption = QStringLiteral("LXBASEV4　セットアップ");
// The program as the frame knows it: code 000, single instance "lx4setup000", its own setup log only.
const frame::ProgramInfo& Info();

class TSetDialog : public QDialog {
 public:
  explicit TSetDialog(QWidget* parent = nullptr);
  QLineEdit *Eschoolnum = nullptr, *Eschoolname = nullptr, *Egakunen = nullptr, *Eclass = nullptr,
            *Eninzu = nullptr, *Eaccount = nullptr, *Egroup = nullptr, *Efilename = nullptr;
  QCheckBox* CBweb = nullptr;
  QComboBox* CBserver = nullptr;
  QPushButton *Bsetok = nullptr, *Bsetclose = nullptr;
  void BsetokClick();
  void BsetcloseClick();
  std::function<void()> quit;  // ends the installer at once (tests record it)
};

class TMainForm : public QMainWindow {
 public:
  explicit TMainForm(QWidget* parent = nullptr);

  QLabel *Ldrive = nullptr, *Lsystem = nullptr, *Lstep1 = nullptr, *Lstep2 = nullptr, *Lfolder = nullptr,
         *Lfile = nullptr, *LsetD = nullptr, *Lver = nullptr, *Lweb = nullptr, *Lexist = nullptr;
  QPushButton *Bstart = nullptr, *Bcansel = nullptr, *Bclose = nullptr;
  QFrame* Pschool = nullptr;
  QLineEdit *Eschoolnum = nullptr, *Eschoolname = nullptr, *Egakunen = nullptr, *Eclass = nullptr, *Eninzu = nullptr;
  QCheckBox *CBqvnweb = nullptr, *CBbldcheck = nullptr;
  QPushButton *Bschoolok = nullptr, *Bschoolclose = nullptr, *Busgroup = nullptr;
  TSetDialog* SetDialog = nullptr;

  // Starts lx4start in place of the installer; returns only when that failed. Tests record it.
  std::function<int()> startMenu;
  // The pauses between the steps (tests set 0).
  int folderPauseMs = 200;
  int filePauseMs = 2000;

  void FormCreate();
  void FormActivate();
  void BstartClick();
  void BcanselClick();
  void BschoolokClick();
  void BschoolcloseClick();
  void BusgroupClick();
  void LsetDDblClick();
  void Finish();

  int closeCode() const { return closeCode_; }
  bool foldersMade() const { return foldersMade_; }
  bool settingsWritten() const { return settingsWritten_; }
  bool ended() const { return ended_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void Log(const QString& event, const QString& detail);
  void Pause(int ms);
  void StartMenuInPlace();
  void CreateDesktopShortcut();
  void ShowValues(const SchoolValues& v);
  SchoolValues PanelValues() const;
  void End();

  frame::Session session_;
  SetupLog log_;
  bool logFailureShown_ = false;
  int closeCode_ = kCloseNone;
  bool foldersMade_ = false;
  bool settingsWritten_ = false;
  bool finished_ = false;
  bool ended_ = false;
  bool activating_ = false;
  QStringList loadedSchoolLines_;
};

}  // namespace lx::setup
