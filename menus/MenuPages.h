#pragma once
// The pages of the start menu and the tiles of its category page, as data.
//
// Page numbers (the one argument a started program receives):
//   1 the simple-launch page, 2..7 the category page with tab 蔵書管理 業務管理 事務管理 システム管理 補助機能
//   簡単運用, 8 the purpose page. The help-center tab leaves the page number as it was.
// Each category tab holds eight tiles, two columns by four rows, numbered left to right, then top to bottom.
// A menu number has a fixed tile or none (kTilePlaces).
#include <QString>

#include <array>

#include "menus/MenuCatalogue.h"

namespace lx::menus {

inline constexpr int kCategoryTabs = 6;
inline constexpr int kTilesPerTab = 8;

// Caption and tile-name prefix of the six category tabs.
struct CategoryTab {
  const char* caption;  // UTF-8
  const char* prefix;   // "Pz", "Pg", ...
};
extern const std::array<CategoryTab, kCategoryTabs> kCategoryTabsInfo;

// The fixed menu number of each tile (0: the tile stays empty).
extern const std::array<std::array<int, kTilesPerTab>, kCategoryTabs> kTilePlaces;

// The page number of category tab `tab` (0..5): 2..7.
inline int CategoryPageNumber(int tab) { return tab + 2; }

enum class TileColour { Purple, Gray, Red, Yellow, White };

struct Tile {
  int menuNumber = 0;  // tag; 0 for an empty tile
  QString caption;
  TileColour colour = TileColour::Purple;  // an empty tile keeps its initial look
  bool enabled = true;
};

using CategoryTiles = std::array<std::array<Tile, kTilesPerTab>, kCategoryTabs>;

// Colour and enabled state of a filled tile from the row's state, latest build and installed build.
void TileLook(const ProgramRow& row, TileColour& colour, bool& enabled);

// The look of a quick-start button bound to `menuNumber`, as a tile of that menu shows it: grey and not
// startable for a menu that is not implemented or suppressed, or that has no program file in the list (a
// free button, tag 0, too); otherwise the tile's colour, and startable.
void QuickButtonLook(const MenuCatalogue& catalogue, int menuNumber, TileColour& colour, bool& startable);

// Fills the tiles from the program table: every row 1..699 with a program file and a fixed tile.
CategoryTiles LayoutMenuTiles(const MenuCatalogue& catalogue);

// Where menu `menuNumber` has its tile: tab and index, false when it has none.
bool TilePlace(int menuNumber, int& tab, int& index);

}  // namespace lx::menus
