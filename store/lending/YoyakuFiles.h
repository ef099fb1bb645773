#pragma once
// The reservation folder <lending root>\YOYAKU: Y<six digits>.txt holds the reservations of one item,
// H<six digits>.txt those of a group of duplicate copies.
#include <QSet>

namespace lx::store::lending {

struct YoyakuFileCount {
  int itemFiles = 0;   // Y*.txt
  int groupFiles = 0;  // H*.txt
  QSet<int> itemNumbers;  // the material numbers of the Y<number>.txt files
  int total() const { return itemFiles + groupFiles; }
};

// Counts the reservation files with one listing of the folder (ListYoyakuFiles).
YoyakuFileCount ListYoyakuFiles(bool rootMoved);

}  // namespace lx::store::lending
