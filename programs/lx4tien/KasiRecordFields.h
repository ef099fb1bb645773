#pragma once
// The ten fields of a lending record on a correction panel (the reservation page's and the detail page's):
// four choice lists and six edits, shown from and read into a KasiRecordView.
#include "KasiRecordView.h"

class QComboBox;
class QLineEdit;
class QWidget;

namespace lx::tien {

struct KasiRecordFields {
  QComboBox *lent = nullptr, *mark = nullptr, *relend = nullptr, *userKind = nullptr;
  QLineEdit *timesLent = nullptr, *timesReserved = nullptr, *userId = nullptr, *lendDate = nullptr,
            *dueDate = nullptr, *lastLendDate = nullptr;

  void Show(const KasiRecordView& v) const;
  // The view of what the fields hold; a list without a choice gives position 0.
  KasiRecordView Read() const;
  // No choice in the lists, the edits empty.
  void Clear() const;
};

// The ten controls under `parent`, the lists without a choice.
KasiRecordFields MakeKasiRecordFields(QWidget* parent);

}  // namespace lx::tien
