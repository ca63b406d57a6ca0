#include "app/price_recording.h"

#include <mutex>
#include <tuple>
#include <utility>

#include "app/demo.h"
#include "app/history_rows.h"
#include "app/jobs.h"
#include "base/dates.h"

namespace quilora {

// Keeps the file's own copy of the history, which only the job that is saving touches.
class HistoryWriter {
public:
    // True when a job must be started to `save_all`.
    bool add(std::string day, std::span<const Offer> offers) {
        const std::lock_guard lock(mutex_);
        waiting_.push_back({std::move(day), {offers.begin(), offers.end()}});
        return !std::exchange(saving_, true);
    }

    void save_all() {
        if (!stored_) stored_ = load_history(path_);
        for (std::vector<Batch> batches; !(batches = take_waiting()).empty();) {
            for (const Batch& batch : batches) record_prices(*stored_, batch.day, batch.offers);
            // What could not be written stays here, and goes with the next prices.
            std::ignore = save_history(*stored_, path_);
        }
    }

private:
    struct Batch {
        std::string day;
        std::vector<Offer> offers;
    };

    std::vector<Batch> take_waiting() {
        const std::lock_guard lock(mutex_);
        saving_ = !waiting_.empty();
        return std::exchange(waiting_, {});
    }

    const Path path_ = history_path();
    std::optional<History> stored_;
    std::mutex mutex_;
    std::vector<Batch> waiting_;
    bool saving_ = false;
};

void record_offers(App& app, std::span<const Offer> offers) {
    if (offers.empty()) return;
    const std::string today = today_iso();
    record_prices(app.history, today, offers);
    note_recorded_offers(app, offers);
    if (app.screenshot_path) return;
    // The history in view is the example's; the user's own, kept aside, and the file get only the
    // real prices that their work read meanwhile.
    std::vector<Offer> real;
    if (app.demo_mode) {
        real = record_own_prices(app, today, offers);
        offers = real;
    }
    if (offers.empty()) return;

    if (!app.history_writer) app.history_writer = std::make_shared<HistoryWriter>();
    if (app.history_writer->add(today, offers)) {
        app.jobs->start([writer = app.history_writer](Jobs&) { writer->save_all(); });
    }
}

}  // namespace quilora
