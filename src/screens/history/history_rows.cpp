/*
 * Supplies the rows of the history list, sorted and filtered, and keeps them between calls so that
 * an unchanged history is not sorted again. The cache lives in the App and depends on two things:
 * the history revision, which rebuilds it, and the folded filter text, which narrows it.
 */
#include "screens/history/history_rows.h"

#include <algorithm>
#include <tuple>

#include "base/text.h"

namespace quilora {

// The pointers lead into app.history.items. A change to the history has to change history_revision
// as well, or the old pointers stay in use.
struct HistoryRows {
    std::uint64_t revision = 0;
    std::vector<const HistoryItem*> sorted;
    // The folded filter that `shown` is for.
    std::string filter;
    std::vector<const HistoryItem*> shown;
};

namespace {

std::vector<const HistoryItem*> sort_items(const History& history) {
    // Side by side, the keys are compared without a walk through each entry.
    struct Key {
        std::string_view day;
        std::string_view title;
        const HistoryItem* item;
    };
    std::vector<Key> keys;
    for (const HistoryItem& item : history.items) {
        // The views borrow from the history, or from the static point that last_point returns for
        // an entry without points, so they outlive the sort.
        keys.push_back({last_point(item.second).day, item.second.title, &item});
    }
    std::ranges::sort(keys, [](const Key& a, const Key& b) {
        // Swapping a and b for the day alone puts the latest day first, while title and then
        // address still run upwards.
        return std::tie(b.day, a.title, a.item->first) < std::tie(a.day, b.title, b.item->first);
    });
    std::vector<const HistoryItem*> items(keys.size());
    std::ranges::transform(keys, items.begin(), &Key::item);
    return items;
}

// `filter` must already be folded like the text here. Title and source are joined, so a filter may
// match across both.
bool history_entry_matches_filter(std::string_view filter, const Entry& entry) {
    return filter.empty() || contains(fold_accents_lower(entry.title + ' ' + entry.source), filter);
}

}  // namespace

std::span<const HistoryItem* const> collect_history_rows(App& app) {
    // A rebuild leaves the filter empty and `shown` complete, so a filter in use differs again
    // below and is applied afresh.
    if (!app.history_rows || app.history_rows->revision != app.history_revision) {
        const std::vector<const HistoryItem*> sorted = sort_items(app.history);
        app.history_rows = std::make_shared<HistoryRows>(
            HistoryRows{.revision = app.history_revision, .sorted = sorted, .shown = sorted});
    }
    HistoryRows& rows = *app.history_rows;
    if (std::string filter = fold_accents_lower(trim(app.history_filter)); filter != rows.filter) {
        rows.filter = std::move(filter);
        // Starts from the full list, because a shorter filter has to bring rows back.
        rows.shown = rows.sorted;
        std::erase_if(rows.shown, [&](const HistoryItem* item) {
            return !history_entry_matches_filter(rows.filter, item->second);
        });
    }
    return rows.shown;
}

const Point& last_point(const Entry& entry) {
    // Static, so that the returned reference stays valid.
    static const Point none;
    return entry.points.empty() ? none : entry.points.back();
}

}  // namespace quilora
