#pragma once
// The part both user programs' dialogs "ファイルを利用して利用者を登録する" share: the kind row with the pupils'
// grade and admission year, the file button and the guidance above the roster list, the controls of the range,
// the mapping, the start number and the run, and the kind, grade and V3 choices' handlers. Each program's
// TFileDialog lays the rest out with its own captions and guidance and runs the registration.
#include <QDialog>

#include "store/users/UserProgramState.h"
#include "ui/WidgetsFwd.h"

class QHBoxLayout;
class QVBoxLayout;

namespace lx::ui {
class MappingGrid;
}

namespace lx::userforms {

class RosterFileDialog : public QDialog {
 public:
  QComboBox* CBusersyubetu = nullptr;  // 生徒, 職員, 一般, ファイルで指定
  QWidget* Pseito = nullptr;
  QComboBox* CBgakunen = nullptr;
  QLineEdit* Enendo = nullptr;
  QPushButton* Bfile = nullptr;
  QListWidget* LBkari = nullptr;
  QLineEdit *Estartnum = nullptr, *Eendnum = nullptr;
  QPushButton *Bst = nullptr, *Bed = nullptr;
  ui::MappingGrid* SGtaiou = nullptr;
  QPushButton *Bcan = nullptr, *Bclearset = nullptr;
  QCheckBox* CBv3 = nullptr;
  QLineEdit* Estartid = nullptr;
  QCheckBox* CBuwagaki = nullptr;
  QPushButton* Btouroku = nullptr;
  QComboBox* CBkekka = nullptr;

  // A kind chosen (ShowRosterKind, with the program's V3 note), a grade chosen (its admission year), the V3
  // import switched (ApplyV3Mapping).
  void CBusersyubetuClick();
  void CBgakunenClick();
  void CBv3Click();

 protected:
  // The window's title, ①, the kind row (`yearCaption` before the admission year), ② with the file button
  // and ③ laid out in `layout_`; the other controls made for the program to lay out. `state` outlives the
  // dialog.
  RosterFileDialog(QWidget* parent, const store::users::UserProgramState& state, const QString& yearCaption);
  // "ファイルを選択": the roster file chosen with `filter` read into the list, the ID item mapped to field 1.
  bool LoadRoster(const QString& filter);
  // Tab moves through the controls in the order the window lays them out (the program calls this when its
  // layout is complete).
  void OrderTabsByLayout();
  // Shown at least as high as its wrapped captions need at its width, so that no caption lies over the grid.
  void showEvent(QShowEvent* event) override;

  QVBoxLayout* layout_ = nullptr;
  QHBoxLayout* kindRow_ = nullptr;  // the program adds its own controls after the grade panel
  QWidget* v3Note_ = nullptr;       // the program's note beside the V3 import box

 private:
  const store::users::UserProgramState& state_;
};

}  // namespace lx::userforms
