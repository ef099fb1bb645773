#include "menus/MenuPages.h"

#include "platform/CommaText.h"

namespace lx::menus {

const std::array<CategoryTab, kCategoryTabs> kCategoryTabsInfo = {{
    {"蔵書管理", "Pz"},
    {"業務管理", "Pg"},
    {"事務管理", "Pm"},
    {"システム管理", "Ps"},
    {"補助機能", "Ph"},
    {"簡単運用", "Pk"},
}};

const std::array<std::array<int, kTilesPerTab>, kCategoryTabs> kTilePlaces = {{
    {101, 102, 103, 104, 105, 106, 110, 408},
    {201, 202, 203, 204, 207, 206, 0, 0},
    {301, 302, 303, 304, 0, 0, 0, 0},
    {401, 402, 403, 404, 405, 406, 407, 0},
    {501, 502, 503, 504, 505, 506, 0, 0},
    {601, 602, 603, 604, 605, 606, 607, 0},
}};

bool TilePlace(int menuNumber, int& tab, int& index) {
  if (menuNumber <= 0) return false;
  for (int t = 0; t < kCategoryTabs; ++t)
    for (int i = 0; i < kTilesPerTab; ++i)
      if (kTilePlaces[static_cast<size_t>(t)][static_cast<size_t>(i)] == menuNumber) {
        tab = t;
        index = i;
        return true;
      }
  return false;
}

void TileLook(const ProgramRow& row, TileColour& colour, bool& enabled) {
  const int latest = platform::FieldInt(row.latestBuild);
  const int installed = platform::FieldInt(row.installedBuild);
  enabled = true;
  if (row.state == QLatin1String("*") || row.state == QLatin1String("-")) {
    colour = TileColour::Gray;
    enabled = false;
  } else if (latest > 0 && installed < 1) {
    colour = TileColour::Red;
  } else if (latest > 0 && latest > installed) {
    colour = TileColour::Yellow;
  } else {
    colour = TileColour::White;
  }
}

void QuickButtonLook(const MenuCatalogue& catalogue, int menuNumber, TileColour& colour, bool& startable) {
  const ProgramRow* row = menuNumber > 0 ? catalogue.Row(menuNumber) : nullptr;
  if (!row || row->file.isEmpty()) {
    colour = TileColour::Gray;
    startable = false;
    return;
  }
  TileLook(*row, colour, startable);
}

CategoryTiles LayoutMenuTiles(const MenuCatalogue& catalogue) {
  CategoryTiles tiles{};
  for (int n = 1; n < kProgramTableRows; ++n) {
    const ProgramRow& row = catalogue.rows[static_cast<size_t>(n)];
    int tab = 0;
    int index = 0;
    if (row.file.isEmpty() || !TilePlace(n, tab, index)) continue;
    Tile& tile = tiles[static_cast<size_t>(tab)][static_cast<size_t>(index)];
    tile.caption = row.name;
    tile.menuNumber = platform::FieldInt(row.number);
    TileLook(row, tile.colour, tile.enabled);
  }
  return tiles;
}

}  // namespace lx::menus
