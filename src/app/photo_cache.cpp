/*
 * Hands out pictures as textures while background jobs fetch them. The first request for an
 * address gives it an empty slot and starts a job; the job leaves its result under the mutex and
 * wakes the window, and `take_results` turns that into a texture or a mark of failure. The slots
 * and the count of downloads are used without the lock, so they belong to the window's thread
 * alone.
 */
#include "app/photo_cache.h"

#include <utility>

#include "app/jobs.h"

namespace quilora {
namespace {

constexpr std::size_t MAX_DOWNLOADS = 6;
constexpr double RETRY_SECONDS = 0.15;

}  // namespace

std::optional<Texture> ImageLoader::texture(Ui& ui, Jobs& jobs, const std::string& address,
                                            PhotoKind kind) {
    if (address.empty()) return std::nullopt;
    if (const auto slot = slots_.find(address); slot != slots_.end()) return slot->second.texture;

    if (in_flight_ < MAX_DOWNLOADS) {
        start_download(jobs, address, kind);
    } else {
        // Nothing is queued: the address has no slot yet, so the repaint has to ask again. With
        // six downloads under way, a seventh is retried after 0.15 seconds.
        ui.repaint_after(RETRY_SECONDS);
    }
    return std::nullopt;
}

bool ImageLoader::failed(const std::string& address) const {
    const auto slot = slots_.find(address);
    return slot != slots_.end() && slot->second.failed;
}

void ImageLoader::start_download(Jobs& jobs, const std::string& address, PhotoKind kind) {
    ++in_flight_;
    // The slot goes in before the job starts, so that the next frame finds it and starts no second
    // download.
    slots_[address] = {};
    jobs.start([this, address, kind](Jobs& own) {
        Result<Image> picture = run_image_download_job(address, kind, cache_folder_);
        {
            const std::lock_guard lock(mutex_);
            results_.push_back({address, std::move(picture)});
        }
        own.wake();
    });
}

void ImageLoader::take_results(Ui& ui) {
    std::vector<ImageDownloadResult> results;
    {
        const std::lock_guard lock(mutex_);
        // Swapping keeps the lock short: the textures are loaded after it is released.
        results.swap(results_);
    }
    for (const auto& [address, picture] : results) {
        --in_flight_;
        slots_[address] =
            picture ? ImageSlot{ui.load_texture(*picture)} : ImageSlot{.failed = true};
    }
}

std::optional<Texture> get_photo_texture(Ui& ui, App& app, const std::string& address,
                                         PhotoKind kind) {
    return app.images->texture(ui, *app.jobs, address, kind);
}

bool is_photo_failed(const App& app, const std::string& address) {
    return app.images->failed(address);
}

}  // namespace quilora
