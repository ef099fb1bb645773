#pragma once
// The variant-character dictionary dialog TIzitaiDialog: entries "崎,埼,碕,﨑" (the standard character, then
// its variants), read once at program start and kept for the whole run.
#include <QDialog>
#include <QStringList>

#include "C_dictionary.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;

namespace lx::dictionary {

// The clean-up after every change: sorted, no entry of fewer than two fields, of two neighbours with the
// same standard character the one with more fields (the upper one when equal).
void CleanVariantList(QStringList& list);
// The entry of a typed text: its characters comma-separated, up to an asterisk after the first character.
QString MakeVariantEntry(const QString& input);

class TIzitaiDialog : public QDialog {
  Q_OBJECT
 public:
  TIzitaiDialog(CDictionary& program, QWidget* parent = nullptr);

  void LBzisyoClick();
  void EwordChange();
  void BaddClick();
  void BkousinClick();
  void BdelClick();
  void BcanClick();
  void BsavezisyoClick();

  const QStringList& entries() const { return entries_; }

  QListWidget* LBzisyo = nullptr;
  QLineEdit* Eword = nullptr;
  QLabel* Lcount = nullptr;
  QPushButton* Badd = nullptr;
  QPushButton* Bkousin = nullptr;
  QPushButton* Bdel = nullptr;
  QPushButton* Bcan = nullptr;
  QPushButton* Bsavezisyo = nullptr;
  QPushButton* BBclose = nullptr;
  QStatusBar* StatusBar1 = nullptr;  // the hint of the control under the mouse

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void ShowList();
  void AfterChange();

  CDictionary& program_;
  QStringList opened_;   // as read from the file (or last saved)
  QStringList entries_;  // the list
  bool selected_ = false;
};

}  // namespace lx::dictionary
