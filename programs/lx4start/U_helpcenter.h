/*
 * Declares a page widget whose controls are public pointers that start out null, and a dialog
 * around one text field whose activation and closing steps are told whether to remember the
 * window.
 */
#pragma once
// The help-center page of the start menu (TSMhelp) and the glossary dialog (TYogoDialog).
#include <QDialog>
#include <QWidget>

#include <array>

#include "frame/WindowState.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace lx::start {

class THelpCenterPage : public QWidget {
  Q_OBJECT

 public:
  explicit THelpCenterPage(QWidget* parent = nullptr);

  QLineEdit* Ehelpcenter = nullptr;
  QPushButton* Bhelpagain = nullptr;
  QWidget* Phelplist = nullptr;
  QListWidget* LBhelplist = nullptr;
  QPlainTextEdit* Mhelpcenter = nullptr;
  QWidget* PhelpBtn = nullptr;
  // The braces value-initialise the array, so all five pointers are null until they are assigned.
  std::array<QPushButton*, 5> Bhelp{};
  QWidget* Phelpyogo = nullptr;
  std::array<QLabel*, 5> Lyogo{};
  QLabel* Lhelpprint = nullptr;
};

class TYogoDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TYogoDialog(QWidget* parent = nullptr);
  void FormCreate();
  void FormActivate(bool remember);
  void FormCloseQuery(bool remember);

  QPlainTextEdit* Myogo = nullptr;

 private:
  frame::WindowState state_;
};

}  // namespace lx::start
