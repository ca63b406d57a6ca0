#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/app.h"
#include "app/photo_download.h"
#include "ui/ui.h"

namespace quilora {

// The pictures of this run, by address. Each is fetched once, and a failure is final.
class ImageLoader {
public:
    explicit ImageLoader(Path cache_folder) : cache_folder_(std::move(cache_folder)) {}

    // Before anything is drawn, so that every widget of a frame shows the same.
    void take_results(Ui& ui);
    std::optional<Texture> texture(Ui& ui, Jobs& jobs, const std::string& address, PhotoKind kind);
    bool failed(const std::string& address) const;
    bool loading() const { return in_flight_ > 0; }

private:
    // Loading while it has neither.
    struct ImageSlot {
        std::optional<Texture> texture;
        bool failed = false;
    };

    struct ImageDownloadResult {
        std::string address;
        Result<Image> picture;
    };

    void start_download(Jobs& jobs, const std::string& address, PhotoKind kind);

    const Path cache_folder_;
    std::unordered_map<std::string, ImageSlot> slots_;
    std::size_t in_flight_ = 0;
    // All that the jobs share with the window's thread.
    std::mutex mutex_;
    std::vector<ImageDownloadResult> results_;
};

// Nothing until the picture has come; asking is what starts it.
std::optional<Texture> get_photo_texture(Ui& ui, App& app, const std::string& address,
                                         PhotoKind kind = PhotoKind::Product);
bool is_photo_failed(const App& app, const std::string& address);

}  // namespace quilora
