#pragma once
// The detail check of one block of lending files (KASI_<10b> .. KASI_<10b+9>): per file four rows of
// symbols, one column per record, in record-place order. It reads the files, the place entries, one
// listing of the reservation folder and the copy-group files it needs, and changes nothing.
//
//   registration number   the place entry's number, "-" below 1
//   lent state            "□" not lent, "■" lent, "×" any other value
//   reservation state     "○" none, "●" reserved, "◎" held, "×" other; with no mark and a copy group
//                         "★" when the group is reserved
//   reservation file      "◆" Y<nnnnnn>.txt (or H<gggggg>.txt for a reserved group) exists, else "◇"
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace lx::tien {

struct DetailGroup {
  int fileNumber = 0;
  std::array<QStringList, 4> rows;  // one cell per record read
};

// RunDetailCheck: the groups of the block's lending files that exist and can be read, in file order.
QList<DetailGroup> RunDetailCheck(bool rootMoved, int block);
// The caption of block b: "<first entry>-<last entry>" ("10001-20000" for block 1).
QString DetailBlockCaption(int block);
// The place-entry number of record place (file, record), 0 when there is none.
int PlaceEntryNumber(int fileNumber, int record);

}  // namespace lx::tien
