#pragma once

#include <string>
#include <string_view>

#include "base/image.h"
#include "platform/files.h"

namespace quilora {

// A store's photo is asked for as its own page would; a map tile in the program's own name, as the
// tile server's rules require.
enum class PhotoKind { Product, MapTile };

// The folder in the data folder where the photos are kept between runs.
Path get_photo_cache_dir();

// The home page of the site that serves the photo; empty for a text that is no address.
std::string photo_referer(std::string_view address);

// From the program itself ("demo:" addresses), the cache folder or the network, reduced to the
// size the screens need. Blocks.
Result<Image> run_image_download_job(const std::string& address, PhotoKind kind,
                                     const Path& cache_folder);

}  // namespace quilora
