#pragma once
// The record detail dialog: one item's basic record on two tabs, its holding record with the lending status
// on a third; file and print output of the item; the look-up by material number.
#include <QDialog>
#include <QHash>

#include "C_skensaku.h"
#include "frame/WindowState.h"
#include "search/HitRows.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class QFrame;

namespace lx::skensaku {

class TSyousaiDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TSyousaiDialog(CSkensaku& program, QWidget* parent = nullptr);

  // Empties every record field, Lznum, Lsentory and Lhenkigen, and the lending status.
  void ClearDetailFields();
  // Fills the dialog for a material number through the engine's OpenSearchResult: 0, or -1 when the item
  // has no record place (the message is shown by the caller).
  int ShowItem(int materialNumber, const QString& keyword);
  // Fills the dialog from a record place (the result list's row). 0, or -1 when the basic record cannot be
  // read.
  int ShowItemAtPlace(int materialNumber, int placeFile, int placeRecord, const QString& keyword, const QString& mark);
  // The lending status of the item on show.
  void ShowLendingStatus();
  void LookUpByNumber();
  void BfileClick();
  void BprintClick();
  void BdelsyosiClick();
  void BhenkouClick();
  void BniiClick();
  bool FormCloseQuery();
  void FormActivate();

  QString Field(const QString& name) const;
  const DetailOutput& output() const { return output_; }

  int modeTag = 0;  // 1: look-up by material number
  QLabel* Lkeyword = nullptr;
  QLabel* Lznum = nullptr;
  QLabel* Lsentory = nullptr;
  QLabel* Lzyoseki = nullptr;
  QLabel* Lhenkigen = nullptr;
  QComboBox* CBkasidasi = nullptr;
  QTabWidget* PCbase = nullptr;
  QPushButton* BBclose = nullptr;
  QPushButton* Bfile = nullptr;
  QPushButton* Bprint = nullptr;
  QPushButton* Bnii = nullptr;
  QPushButton* Bdelsyosi = nullptr;
  QPushButton* Bhenkou = nullptr;
  QCheckBox* CBpre = nullptr;
  QFrame* Pbangou = nullptr;
  QLineEdit* Etourokubangou = nullptr;
  QPushButton* Bbangouenter = nullptr;

 private:
  void SetField(const QString& name, const QString& value);
  void Fill(const search::DetailFields& fields);

  void LoadDialogState();
  void SaveDialogState();

  CSkensaku& program_;
  frame::WindowState windowState_;
  QHash<QString, QWidget*> fields_;
  DetailOutput output_;       // what the outputs write: Mbsyosi, Mlsyosi and the header texts
  search::SearchSlot slot_;   // the entry slot of the item on show
};

}  // namespace lx::skensaku
