#pragma once
// A grid whose own header carries its headings: each shown column at least as wide as its heading needs, so no
// heading is cut (design widths meant for another font, or a rescale, may leave a column narrower).
class QTableView;

namespace lx::ui {

// Widens each shown column of `grid` narrower than its header section's size hint (text, margins) to it.
void WidenColumnsToHeader(QTableView* grid);

}  // namespace lx::ui
