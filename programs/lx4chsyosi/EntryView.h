#pragma once
// What the entry file viewer shows of one entry file (Zentory<k>) or one place file (Sentory<k>): the four
// cells of each of its 1000 rows, and how many of them are in use. The files are read whole, once.
#include <QList>
#include <QString>
#include <QStringList>

namespace lx::chsyosi {

struct EntryRows {
  QList<QStringList> rows;  // 1000 rows of four cells
  int used = 0;             // slots with a place (entry file) or with a material number (place file)
};

// Entry file k: material number, place file, place record, combined place or "--" when either part is
// negative. 0 read; -1 missing; -2 cannot be opened; -3 fewer than 1000 slots.
int ShowZentoryFile(int entryFile, EntryRows& out);
// Place file k: record place k * 1000 + r, k, r + 1, the material number or "--" when below 1. The codes of
// ShowZentoryFile.
int ShowSentoryFile(int placeFile, EntryRows& out);
// The last material number given out (the control record's first field). 0 read; -1 \LXBASEDAT missing;
// -2 Ebase missing; -3 it cannot be read.
int ShowLastMaterialNumber(int& number);

// The list items: "Zentory<k>" / "Sentory<k>" for every such file in the folder, ascending.
QStringList ListEntryFiles();
QStringList ListPlaceFiles();
// The file number of a list item ("Zentory12" gives 12), -1 when it holds none.
int FileNumberOfItem(const QString& item);

}  // namespace lx::chsyosi
