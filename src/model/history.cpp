#include "model/history.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "base/json_record.h"
#include "base/lists.h"
#include "model/data_file.h"
#include "platform/environment.h"
#include "platform/file_lock.h"

namespace quilora {

constexpr auto fields_of(Tag<Point>) {
    using T = Point;
    return record("Point", required("day", &T::day), required("price", &T::price));
}

// The last field is required, so the array form has to give the image too.
constexpr auto fields_of(Tag<Entry>) {
    using T = Entry;
    return record("Entry", required("title", &T::title), required("source", &T::source),
                  optional("image", &T::image), required("points", &T::points));
}

constexpr auto fields_of(Tag<History>) {
    return record("History", required("items", &History::items));
}

namespace {

bool is_recordable(const Offer& offer) {
    return offer.url.starts_with("http") && offer.price > 0 && std::isfinite(offer.price);
}

void record_price(Entry& entry, std::string_view day, const Offer& offer) {
    entry.title = offer.name;
    entry.source = offer.store;
    if (offer.image) entry.image = *offer.image;
    if (entry.points.empty() || entry.points.back().day != day) {
        entry.points.push_back({.day = std::string(day)});
    }
    entry.points.back().price = offer.price;
}

// A day that reads as a date and has this length is written in full ("%Y-%m-%d" with every digit),
// so texts of such days sort in calendar order.
bool is_written_in_full(std::string_view day) {
    return day.size() == std::string_view("2025-01-31").size();
}

// Which points pruning against a day keeps.
class PruneLine {
public:
    // `days_read`: every point is known to have a day that reads as a date, so that a day written
    // in full needs no reading: on the day a point of every address expires, none is read.
    PruneLine(Day today, bool days_read)
        : first_kept_(today - DAYS_KEPT),
          first_kept_text_(format_day(first_kept_)),
          days_read_(days_read) {}

    bool keeps(const Point& point) const {
        if (days_read_ && is_written_in_full(point.day)) return point.day >= first_kept_text_;
        const std::optional<Day> day = parse_day(point.day);
        return day && *day >= first_kept_;
    }

    void prune(std::vector<Point>& points) const {
        std::erase_if(points, [&](const Point& point) { return !keeps(point); });
    }

private:
    Day first_kept_;
    std::string first_kept_text_;
    bool days_read_;
};

// The oldest of days that read as dates; only the oldest of those written in full is read.
class OldestDay {
public:
    explicit OldestDay(Day today) : oldest_(today) {}

    void note(std::string_view day) {
        if (!is_written_in_full(day)) {
            if (const std::optional<Day> read = parse_day(day)) oldest_ = std::min(oldest_, *read);
        } else if (oldest_written_.empty() || day < oldest_written_) {
            // A copy: the point it came from moves while its entry is pruned.
            oldest_written_ = day;
        }
    }

    Day get() const {
        const std::optional<Day> written = parse_day(oldest_written_);
        return written ? std::min(oldest_, *written) : oldest_;
    }

private:
    Day oldest_;
    std::string oldest_written_;
};

std::optional<PruneLine> owed_line(const History& history) {
    if (!history.prune_owed) return std::nullopt;
    return PruneLine(*history.prune_owed, history.oldest_day.has_value());
}

void prune_entries(History& history, Day today) {
    history.pruned_on = today;
    if (history.oldest_day && today - *history.oldest_day <= DAYS_KEPT) return;
    const PruneLine line(today, history.oldest_day.has_value());
    OldestDay oldest(today);
    for (auto item = history.items.begin(); item != history.items.end();) {
        std::vector<Point>& points = item->second.points;
        std::erase_if(points, [&](const Point& point) {
            if (!line.keeps(point)) return true;
            oldest.note(point.day);
            return false;
        });
        item = points.empty() ? history.items.erase(item) : std::next(item);
    }
    history.oldest_day = oldest.get();
}

// Leaves what pruning against `today` drops where it is: the readers here pass over it, and
// whatever lists or saves the whole history settles it first. On the day a point of every address
// expires, walking them all would take longer than a frame has.
void owe_pruning(History& history, Day today) {
    if (history.oldest_day && today - *history.oldest_day <= DAYS_KEPT) {
        history.pruned_on = today;
        return;
    }
    history.prune_owed = today;
    history.pruned_on.reset();
}

// Nothing when there are no points, or something that any pruning would remove.
std::optional<Day> find_oldest_day(const History& history) {
    std::optional<Day> oldest;
    for (const auto& [url, entry] : history.items) {
        if (entry.points.empty()) return std::nullopt;
        for (const Point& point : entry.points) {
            const std::optional<Day> day = parse_day(point.day);
            if (!day) return std::nullopt;
            if (!oldest || *day < *oldest) oldest = day;
        }
    }
    return oldest;
}

std::string_view last_day(const Entry& entry) {
    return entry.points.empty() ? std::string_view() : entry.points.back().day;
}

// Our price wins on a day that both have; the names are those of whoever saw the offer last.
void merge_entry(Entry& ours, Entry theirs) {
    const bool theirs_is_later = last_day(theirs) > last_day(ours);
    if (theirs_is_later) {
        ours.title = std::move(theirs.title);
        ours.source = std::move(theirs.source);
    }
    if (ours.image.empty() || (theirs_is_later && !theirs.image.empty())) {
        ours.image = std::move(theirs.image);
    }
    for (Point& point : theirs.points) {
        if (find_first(ours.points, [&](const Point& own) { return own.day == point.day; }))
            continue;
        const auto later = std::ranges::find_if(
            ours.points, [&](const Point& own) { return own.day > point.day; });
        ours.points.insert(later, std::move(point));
    }
}

void merge_history(History& ours, History theirs) {
    // Moves over the addresses that we lack, and leaves them the shared ones.
    ours.items.merge(theirs.items);
    for (auto& [url, entry] : theirs.items) merge_entry(ours.items[url], std::move(entry));
    // The file may still hold points that we had dropped.
    ours.oldest_day.reset();
    if (ours.pruned_on) prune_entries(ours, *ours.pruned_on);
}

}  // namespace

void record_prices(History& history, std::string_view day, std::span<const Offer> offers) {
    const std::optional<Day> today = parse_day(day);
    // An owed pruning holds for the days after its own; before any other it has to be done.
    if (history.prune_owed && (!today || *today < *history.prune_owed)) settle_history(history);
    const std::optional<PruneLine> owed = owed_line(history);
    for (const Offer& offer : offers) {
        if (!is_recordable(offer)) continue;
        Entry& entry = history.items[offer.url];
        // The new price follows the points that the entry still has.
        if (owed) owed->prune(entry.points);
        record_price(entry, day, offer);
    }
    // A day that is no date sorts before every other, and so leaves the oldest one unknown.
    history.oldest_day = std::min(history.oldest_day, today);
    if (today) {
        owe_pruning(history, *today);
    } else {
        history.pruned_on.reset();
    }
}

void record_prices_today(History& history, std::span<const Offer> offers) {
    record_prices(history, today_iso(), offers);
}

void prune_history(History& history, std::string_view day) {
    const std::optional<Day> today = parse_day(day);
    if (!today) return;
    // Pruning against the later day drops all that the earlier one would.
    if (history.prune_owed > today) settle_history(history);
    history.prune_owed.reset();
    prune_entries(history, *today);
}

bool settle_history(History& history) {
    const std::optional<Day> owed = std::exchange(history.prune_owed, std::nullopt);
    if (owed) prune_entries(history, *owed);
    return owed.has_value();
}

std::vector<Point> kept_points(const History& history, const Entry& entry) {
    std::vector<Point> points = entry.points;
    if (const std::optional<PruneLine> owed = owed_line(history)) owed->prune(points);
    return points;
}

std::optional<PreviousPrice> find_previous_price(const History& history, const std::string& url,
                                                 double current_price, std::string_view day) {
    const auto item = history.items.find(url);
    if (item == history.items.end()) return std::nullopt;
    const std::vector<Point>& points = item->second.points;
    const std::optional<PruneLine> owed = owed_line(history);
    const auto previous = std::find_if(points.rbegin(), points.rend(), [&](const Point& point) {
        return point.day < day && (!owed || owed->keeps(point));
    });
    if (previous == points.rend() || previous->price <= 0) return std::nullopt;
    return PreviousPrice{previous->day, previous->price,
                         (current_price - previous->price) / previous->price};
}

Result<History> parse_history(std::string_view text) {
    return parse_json<History>(text);
}

Result<std::string> serialize_history(const History& history) {
    if (!history.prune_owed) return serialize_json(history, JsonForm::Compact);
    History settled = history;
    settle_history(settled);
    return serialize_json(settled, JsonForm::Compact);
}

Path history_path() {
    return get_data_dir() / "historial.json";
}

History load_history(const Path& path) {
    // Stamp first: a write in between then shows as a change, not as something we have seen.
    const std::optional<FileStamp> stamp = file_stamp(path);
    std::optional<History> history = read_data_file(path, parse_history);
    if (!history) return {};
    history->stamp = stamp;
    history->oldest_day = find_oldest_day(*history);
    return *std::move(history);
}

Result<void> save_history(History& history, const Path& path) {
    settle_history(history);
    const Result<FileLock> lock = FileLock::acquire(path);
    if (!lock) return save_error(path, lock.error());
    if (!history.stamp || history.stamp != file_stamp(path)) {
        Result<std::optional<History>> stored = inspect_data_file(path, parse_history);
        if (!stored) return stored.error();
        if (*stored) merge_history(history, **std::move(stored));
    }
    const Result<void> written = replace_data_text(path, serialize_history(history));
    if (written) history.stamp = file_stamp(path);
    return written;
}

}  // namespace quilora
