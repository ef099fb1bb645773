#pragma once
// The items of the export program: the 58 collection items in their fixed order (the order of the item list,
// of every line's columns and of the item selection file), and the fixed item lists of the order, user and
// lending exports. In tag mode an item shows, and a header line carries, its tag directly followed by its
// name ("v;登録番号", "T1タイトル１"); the plain form is the name alone.
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

namespace lx::exporting {

inline constexpr int kCollectionItems = 58;

struct ExportItem {
  QString tag;           // "v;", "T1", "b2"
  QString name;          // "登録番号"
  bool holding = false;  // the value comes from the holding record (else the basic one)
};

// The 58 items in table order.
const QVector<ExportItem>& ExportItemTable();
// The list text of collection item i: in tag mode tag + name, else the name.
QString CollectionItemText(int i, bool tagMode);
QStringList CollectionItemTexts(bool tagMode);

// The fixed lists of the other exports, in tag-mode or plain form (the plain text is the tag-mode text
// without its first two characters). Each list names exactly the columns its lines carry.
QStringList OrderItemTexts(bool tagMode);    // 24 items
QStringList UserItemTexts(bool tagMode);     // 10 items
QStringList LendingItemTexts(bool tagMode);  // 11 items

using ItemTicks = std::array<bool, kCollectionItems>;
ItemTicks AllTicked();

}  // namespace lx::exporting
