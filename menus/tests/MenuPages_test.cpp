/*
 * Checks how rows of the menu list become coloured tiles and quick-launch buttons. A row's state
 * and its two build numbers decide the colour and whether the program can be started. The button
 * look follows from the row found under the menu number, and the layout copies rows onto fixed
 * places in a grid of tabs and tiles. The catalogues are built in memory, so these tests touch no
 * settings files.
 */
#include "menus/MenuPages.h"

#include <gtest/gtest.h>

namespace lx::menus {
namespace {

// The number stays 101 whatever index the row is later stored under, so the button test shows that
// a look-up goes by index and not by this text.
ProgramRow Row(const char* state, const char* latest, const char* installed) {
  ProgramRow r;
  r.number = QStringLiteral("101");
  r.name = QStringLiteral("書誌登録");
  r.file = QStringLiteral("lx4ztouroku.exe");
  r.state = QString::fromUtf8(state);
  r.latestBuild = QString::fromUtf8(latest);
  r.installedBuild = QString::fromUtf8(installed);
  return r;
}

TEST(TileLook, ColourTable) {
  struct Case { const char* state; const char* latest; const char* installed; TileColour colour; bool enabled; };
  // With state "+", an installed build of -1 or 0 is red and an older one, 250 against 258, is
  // yellow. States "-" and "*" are gray and disabled even when both builds agree.
  const Case cases[] = {
      {"+", "258", "250", TileColour::Yellow, true},
      {"+", "258", "-1", TileColour::Red, true},
      {"+", "258", "0", TileColour::Red, true},
      {"+", "258", "258", TileColour::White, true},
      {"+", "", "-1", TileColour::White, true},  // latest build 0: never outdated
      {"-", "258", "258", TileColour::Gray, false},
      {"*", "258", "258", TileColour::Gray, false},
  };
  for (const Case& c : cases) {
    TileColour colour;
    bool enabled;
    // Both results are passed in without a value, so TileLook has to set them for each row of the
    // table.
    TileLook(Row(c.state, c.latest, c.installed), colour, enabled);
    EXPECT_EQ(colour, c.colour) << c.state << c.latest << c.installed;
    EXPECT_EQ(enabled, c.enabled);
  }
}

TEST(QuickButtonLook, MissingProgramsAsTheirTilesShowThem) {
  MenuCatalogue c;
  c.rows[101] = Row("+", "", "1");
  c.rows[103] = Row("*", "", "-1");   // listed, not implemented in this installation
  c.rows[103].file = QStringLiteral("lx4siryou.exe");
  c.rows[201] = Row("+", "258", "-1");  // implemented, its file absent
  struct Case { int menu; TileColour colour; bool startable; };
  const Case cases[] = {{101, TileColour::White, true}, {103, TileColour::Gray, false}, {201, TileColour::Red, true},
                        {509, TileColour::Gray, false},  // no line in the list: no caption, nothing to start
                        {0, TileColour::Gray, false}};
  for (const Case& k : cases) {
    TileColour colour;
    bool startable;
    QuickButtonLook(c, k.menu, colour, startable);
    EXPECT_EQ(colour, k.colour) << k.menu;
    EXPECT_EQ(startable, k.startable) << k.menu;
  }
}

TEST(LayoutMenuTiles, PutsMenusOnTheirFixedTiles) {
  MenuCatalogue c;
  auto set = [&](int n, const char* name) {
    ProgramRow& r = c.rows[static_cast<size_t>(n)];
    r.number = QString::number(n);
    r.name = QString::fromUtf8(name);
    r.file = QStringLiteral("p%1.exe").arg(n);
    r.state = QStringLiteral("+");
    r.installedBuild = QStringLiteral("1");
  };
  set(101, "書誌登録");
  set(408, "インデックス構築");
  set(207, "相互貸借");
  set(206, "予約");
  set(205, "番外");  // no tile
  set(607, "簡単");
  c.rows[102].name = QStringLiteral("ファイルなし");  // no program file: tile stays empty
  const CategoryTiles t = LayoutMenuTiles(c);
  EXPECT_EQ(t[0][0].menuNumber, 101);
  EXPECT_EQ(t[0][0].caption, QStringLiteral("書誌登録"));
  EXPECT_EQ(t[0][0].colour, TileColour::White);
  // The hundreds digit does not choose the tab: 408 lies on the first one, beside 101.
  EXPECT_EQ(t[0][7].menuNumber, 408);
  EXPECT_EQ(t[0][1].menuNumber, 0);
  EXPECT_EQ(t[0][1].colour, TileColour::Purple);
  EXPECT_EQ(t[1][4].menuNumber, 207);  // 207 on the fifth tile, 206 on the sixth
  EXPECT_EQ(t[1][5].menuNumber, 206);
  EXPECT_EQ(t[5][6].menuNumber, 607);
  // TilePlace answers false for a number without a place, and 0 is such a number because it marks
  // an empty tile.
  int tab = 0, index = 0;
  EXPECT_FALSE(TilePlace(205, tab, index));
  EXPECT_FALSE(TilePlace(0, tab, index));
  for (const auto& row : t)
    for (const Tile& tile : row) EXPECT_NE(tile.menuNumber, 205);
  // Category tabs count from 0 but their pages start at 2, so tab 5 is page 7.
  EXPECT_EQ(CategoryPageNumber(0), 2);
  EXPECT_EQ(CategoryPageNumber(5), 7);
}

}  // namespace
}  // namespace lx::menus
