/*
 * Lays out and draws a table inside a scroll view: a header that stays at the top and, below it,
 * the rows in view. Column widths are settled once per pass, from the widths the user dragged and
 * the widest cells of the pass before, both kept in the context's TableState. Header and rows send
 * their cells through the same code, which places each under its column. What it measures is
 * stored at the end, for the next pass.
 */
#include "ui/table.h"

#include <numeric>

#include "ui/detail/context.h"
#include "ui/detail/scroll_view.h"
#include "ui/ui.h"

namespace quilora {

using namespace detail;

namespace {

constexpr float COLUMN_GAP = 8;
constexpr float EDGE = 4;
constexpr float NARROWEST = 24;
constexpr Flow CELL_FLOW = {.gap = {8, 2}, .justify = Align::Center};

float table_width(const std::vector<float>& widths) {
    const float gaps = static_cast<float>(widths.size() - 1) * COLUMN_GAP;
    return std::accumulate(widths.begin(), widths.end(), gaps + 2 * EDGE);
}

std::vector<float> column_widths(const Table& table, const TableState& state, float room) {
    std::vector<float> widths;
    std::vector<float> gives;
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const TableColumn& column = table.columns[i];
        const bool dragged = state.dragged[i] > 0;
        const float width = dragged ? state.dragged[i] : std::max(column.width, column.min_width);
        const float content =
            column.max_width > 0 ? std::min(state.content[i], column.max_width) : state.content[i];
        // Content wins even over a dragged width, so a column without min_width cannot be dragged
        // narrower than its cells, up to max_width. Columns with min_width are not measured, and
        // their content comes out as 0.
        widths.push_back(std::max(width, content));
        gives.push_back(dragged || column.min_width == 0 ? 0 : width - column.min_width);
    }
    const float spare = room - table_width(widths);
    const float can_give = std::accumulate(gives.begin(), gives.end(), 0.0f);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (spare > 0 && table.columns[i].width == FILL) widths[i] += spare;
        // Columns that can shrink lose the same share of what they can give: short by 20, with 30
        // and 10 to give, they lose 15 and 5. The share stops at 1, at min_width; the scroll view
        // takes the rest.
        if (spare < 0 && gives[i] > 0) widths[i] -= gives[i] * std::min(-spare / can_give, 1.0f);
    }
    return widths;
}

class TableDrawer {
public:
    // Must be built inside the table's scope, which picks the state. The resizes come before
    // column_widths, which indexes both vectors; new entries are 0, meaning not dragged.
    TableDrawer(Context& ui, const Table& table, const Viewport& view)
        : ui_(ui), table_(table), view_(view), state_(ui.tables[ui.scope]) {
        state_.dragged.resize(table.columns.size());
        state_.content.resize(table.columns.size());
        widths_ = column_widths(table, state_, view.area.width());
        widest_.resize(table.columns.size());
    }

    // The widths follow the cells just drawn, so that a wide one stops counting once it is gone.
    void keep_widths() {
        for (std::size_t i = 0; i < widest_.size(); ++i) ui_.correct(state_.content[i], widest_[i]);
    }

    Vec2 content_size() const { return {table_width(widths_), table_.whole_height()}; }

    void show_header() {
        // The top comes from the visible area, not the scrolled origin, so the header stays while
        // rows move. The left side that band takes from the origin still follows a sideways
        // scroll.
        const Rect header = band(view_.area.min.y, table_.header_height);
        show_cells(0, header, [&](const TableRow& row) {
            for (const TableColumn& column : table_.columns) {
                // Called for an untitled column too, since each call moves on to the next column.
                row.cell([&] {
                    if (column.title.empty()) return;
                    Ui(ui_).label(column.title, {.size = 10.5f,
                                                 .color = ui_.style.weak_text,
                                                 .overflow = Overflow::Ellipsis});
                });
            }
        });
        if (table_.resizable) show_resize_handles(header);
    }

    void show_body(FunctionRef<void(const TableRow&)> show_row) {
        // A reveal set earlier is not from a row and is left alone. One set by a row at y 200
        // under a header of 26 is stretched up to 174, so that the row does not end up behind the
        // header.
        const bool revealed_before = ui_.reveal.has_value();
        const float top = view_.origin.y + table_.header_height;
        ui_.with_clip(view_.area.inset({0, table_.header_height, 0, 0}), ui_.reach, [&] {
            for_rows_in_view(ui_, top, table_.row_height, table_.rows,
                             [&](std::size_t row, float y) {
                                 const Rect rect = band(y, table_.row_height);
                                 if (row % 2 == 0)
                                     ui_.painter().fill(rect, ui_.style.stripe_fill, 6);
                                 show_cells(row, rect, show_row);
                             });
        });
        // A row is only in view below the header.
        if (ui_.reveal && !revealed_before) ui_.reveal->min.y -= table_.header_height;
    }

private:
    Rect band(float top, float height) const {
        // At least as wide as the view, so that stripes reach its far edge when the columns do
        // not.
        return Rect::at({view_.origin.x, top},
                        {std::max(table_width(widths_), view_.area.width()), height});
    }

    void show_cells(std::size_t row, Rect rect, FunctionRef<void(const TableRow&)> show_row) {
        std::size_t column = 0;
        float x = rect.min.x + EDGE;
        const auto show_cell = [&](Content content) {
            const Rect cell = Rect::at({x, rect.min.y}, {widths_.at(column), rect.height()});
            const auto draw = [&] {
                return ui_.run_region(make_id(make_id(ui_.scope, "cell"), column), CELL_FLOW, cell,
                                      content);
            };
            if (table_.columns[column].min_width > 0) {
                ui_.with_clip(cell, std::nullopt, draw);
            } else if (state_.content[column] > widths_[column] + 0.5f) {
                // Without min_width, only max_width leaves a column narrower than its content, say
                // 100 for 130. The cell is clipped but still measured, so that the stored content
                // follows what is drawn.
                ui_.with_clip(cell, std::nullopt, [&] { measure(column, draw()); });
            } else {
                measure(column, draw());
            }
            x += widths_[column++] + COLUMN_GAP;
        };
        show_row(TableRow(row, show_cell));
    }

    void measure(std::size_t column, const Demand& cell) {
        widest_[column] = std::max(widest_[column], cell.wanted);
    }

    // The column that fills takes up the difference, so a border moves the one on its other side.
    void show_resize_handles(Rect header) {
        // Half a gap back, so that each step lands in the middle of a gap: after a first column of
        // 80 the border is at 88, between cell edges at 84 and 92.
        float x = header.min.x + EDGE - COLUMN_GAP / 2;
        bool past_fill = false;
        for (std::size_t i = 0; i + 1 < widths_.size(); ++i) {
            x += widths_[i] + COLUMN_GAP;
            past_fill |= table_.columns[i].width == FILL;
            const std::size_t moved = past_fill ? i + 1 : i;
            if (table_.columns[moved].fixed) continue;

            const Vec2 center = {x, header.center().y};
            const Interaction handle = ui_.grab(make_id(make_id(ui_.scope, "border"), i),
                                                Rect::around(center, {8, header.height()}));
            const bool lit = handle.hovered || handle.held;
            if (lit) ui_.output.cursor = Cursor::Resize;
            ui_.painter().fill(Rect::around(center, {1, 12}),
                               lit ? ui_.style.accent : ui_.style.border);
            if (const float delta = ImGui::GetIO().MouseDelta.x; handle.held && delta != 0) {
                // Counts from the width on screen, so the first pull does not jump. Past the FILL
                // column a pull to the right narrows the column, hence the sign. NARROWEST also
                // keeps the value above 0, which would mean not dragged.
                ui_.correct(state_.dragged[moved],
                            std::max(widths_[moved] + (past_fill ? -delta : delta), NARROWEST));
            }
        }
    }

    Context& ui_;
    const Table& table_;
    const Viewport& view_;
    TableState& state_;
    std::vector<float> widths_;
    // Of the cells drawn in this pass.
    std::vector<float> widest_;
};

}  // namespace

void Ui::table(const Table& table, FunctionRef<void(const TableRow&)> show_row) {
    const Id id = make_id(context_.scope, table.scroll.id);
    show_scroll_view(context_, table.scroll, true, [&](const Viewport& view) {
        Demand demand;
        context_.with_scope(id, [&] {
            TableDrawer drawer(context_, table, view);
            drawer.show_header();
            drawer.show_body(show_row);
            drawer.keep_widths();
            demand.size = drawer.content_size();
        });
        return demand;
    });
}

}  // namespace quilora
