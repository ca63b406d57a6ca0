#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/function_ref.h"
#include "ui/options.h"

namespace quilora {

struct TableColumn {
    std::string title;
    // One column may be FILL.
    float width = 80;
    // Where set, the column cuts off what does not fit, and gives way down to this width in a
    // narrow table. Any other column widens to the widest of its cells in view, so that no amount
    // is cut while there is room for it...
    float min_width = 0;
    // ...and no further than this, where set: wider texts end in an ellipsis, as they do where the
    // table has no room left for them.
    float max_width = 0;
    // The user cannot drag it, even in a resizable table.
    bool fixed = false;
};

// Striped rows under a header. Only the rows in view are built, and a table too wide for its room
// scrolls sideways.
struct Table {
    // Of the whole table, header included; column widths are kept under its id too.
    Scroll scroll;
    std::vector<TableColumn> columns;
    std::size_t rows = 0;
    float header_height = 26;
    float row_height = 44;
    bool resizable = false;

    // With every row in view.
    float whole_height() const { return header_height + static_cast<float>(rows) * row_height; }
};

class TableRow {
public:
    using CellDrawer = FunctionRef<void(FunctionRef<void()>)>;

    TableRow(std::size_t row, CellDrawer draw) : index(row), draw_(draw) {}

    // Fills the next cell: a column, centred in the row's height.
    void cell(FunctionRef<void()> content) const { draw_(content); }

    const std::size_t index;

private:
    CellDrawer draw_;
};

}  // namespace quilora
