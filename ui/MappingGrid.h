#pragma once
// The mapping grid of the roster dialogs (which field of a roster line feeds which item): row 0 the item
// names, row 1 the mapping numbers, row 2 the fields of the data line last clicked; column 0 the row captions. A click on an item name selects the item,
// a click on a field of row 2 gives its column number to the selected item, a click on a mapping number
// picks it for removal.
#include <QTableWidget>

namespace lx::ui {

class MappingGrid : public QTableWidget {
  Q_OBJECT

 public:
  MappingGrid(const QStringList& items, QWidget* parent);
  // The mapping number of an item column (0 when empty or not a number).
  int Mapping(int column) const;
  void SetMapping(int column, int number);
  // Shows the fields of a clicked data line in row 2 (cells beyond its last field keep their text).
  void ShowFields(const QStringList& fields);
  QString Cell(int row, int column) const;
  // SGtaiouClick: returns true when a number was given to the selected item.
  bool Click(int row, int column);
  // Bcan: empties the number picked for removal.
  void RemovePicked();
  // Bclearset: empties row 1 of columns 1 .. last.
  void ClearMappings(int last = 29);
  int selectedItem() const { return selected_; }

 private:
  int selected_ = 0;
  int picked_ = 0;
};

}  // namespace lx::ui
