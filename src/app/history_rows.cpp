#include "app/history_rows.h"

#include <algorithm>
#include <iterator>
#include <tuple>

#include "base/text.h"

namespace quilora {

struct HistoryRows {
    struct Row {
        const HistoryItem* item = nullptr;
        // What the filter is looked for in; empty until one is typed.
        std::string folded;
    };

    std::uint64_t revision = 0;
    std::optional<Day> pruned_on;
    std::vector<Row> sorted;
    // The entries whose place in `sorted` is yet to be found.
    std::unordered_set<const HistoryItem*> recorded;
    // The folded filter that `shown` is for.
    std::optional<std::string> filter;
    std::vector<const HistoryItem*> shown;
};

namespace {

using Row = HistoryRows::Row;

// Side by side, the keys are compared without a walk through each entry.
struct SortKey {
    explicit SortKey(const HistoryItem* of)
        : day(last_point(of->second).day), title(of->second.title), item(of) {}

    bool operator<(const SortKey& other) const {
        return std::tie(other.day, title, item->first) <
               std::tie(day, other.title, other.item->first);
    }

    std::string_view day;
    std::string_view title;
    const HistoryItem* item;
};

std::vector<Row> sort_rows(std::vector<SortKey> keys) {
    std::sort(keys.begin(), keys.end());
    std::vector<Row> rows;
    rows.reserve(keys.size());
    for (const SortKey& key : keys) rows.push_back({key.item});
    return rows;
}

HistoryRows make_rows(const App& app) {
    std::vector<SortKey> keys;
    keys.reserve(app.history.items.size());
    for (const HistoryItem& item : app.history.items) keys.emplace_back(&item);
    return {app.history_revision, app.history.pruned_on, sort_rows(std::move(keys))};
}

void place_recorded(HistoryRows& rows) {
    std::erase_if(rows.sorted, [&](const Row& row) { return rows.recorded.contains(row.item); });
    std::vector<Row> moved =
        sort_rows(std::vector<SortKey>(rows.recorded.begin(), rows.recorded.end()));
    rows.sorted.resize(rows.sorted.size() + moved.size());
    // From the back, so that each of the other rows moves once.
    for (auto end = rows.sorted.end() - std::ssize(moved); !moved.empty(); moved.pop_back()) {
        const auto place = std::partition_point(rows.sorted.begin(), end, [&](const Row& row) {
            return SortKey(row.item) < SortKey(moved.back().item);
        });
        const auto after = std::move_backward(place, end, end + std::ssize(moved));
        *std::prev(after) = std::move(moved.back());
        end = place;
    }
    rows.recorded.clear();
    rows.filter.reset();
}

bool history_entry_matches_filter(std::string_view filter, Row& row) {
    if (filter.empty()) return true;
    const Entry& entry = row.item->second;
    if (row.folded.empty()) row.folded = fold_accents_lower(entry.title + ' ' + entry.source);
    return contains(row.folded, filter);
}

void apply_filter(HistoryRows& rows, std::string filter) {
    rows.shown.clear();
    for (Row& row : rows.sorted) {
        if (history_entry_matches_filter(filter, row)) rows.shown.push_back(row.item);
    }
    rows.filter = std::move(filter);
}

}  // namespace

std::span<const HistoryItem* const> collect_history_rows(App& app) {
    // The rows are the whole history, so what its recordings left to prune goes first.
    if (settle_history(app.history)) ++app.history_revision;
    if (!app.history_rows || app.history_rows->revision != app.history_revision) {
        app.history_rows = std::make_shared<HistoryRows>(make_rows(app));
    }
    HistoryRows& rows = *app.history_rows;
    if (!rows.recorded.empty()) place_recorded(rows);
    std::string filter = fold_accents_lower(trim(app.history_filter));
    if (filter != rows.filter) apply_filter(rows, std::move(filter));
    return rows.shown;
}

void note_recorded_offers(App& app, std::span<const Offer> offers) {
    HistoryRows* rows = app.history_rows.get();
    // Pruning may have dropped entries that the rows point to.
    const bool usable =
        rows && rows->revision == app.history_revision && rows->pruned_on == app.history.pruned_on;
    ++app.history_revision;
    if (!usable) return;
    rows->revision = app.history_revision;
    for (const Offer& offer : offers) {
        const auto item = app.history.items.find(offer.url);
        if (item != app.history.items.end()) rows->recorded.insert(&*item);
    }
}

const Point& last_point(const Entry& entry) {
    static const Point none;
    return entry.points.empty() ? none : entry.points.back();
}

}  // namespace quilora
