/*
 * Turns the address of a photo into a decoded and reduced image, on the thread of the job that
 * calls. Addresses that start with "demo:" are served from embedded bytes; others are looked for
 * in the cache folder and then downloaded. The cache keeps the bytes as they came, not the reduced
 * image, so decoding and shrinking are repeated in each run. A failure to get or decode the bytes
 * comes back as an error in the result.
 */
#include "app/photo_download.h"

#include <algorithm>
#include <array>
#include <span>
#include <tuple>

#include "base/siphash.h"
#include "base/text.h"
#include "net/http.h"
#include "net/url.h"
#include "platform/environment.h"

namespace quilora::embedded {
std::string_view example_bolsa();
std::string_view example_componente();
std::string_view example_gpu();
std::string_view example_tornillos();
}  // namespace quilora::embedded

namespace quilora {
namespace {

using namespace std::string_view_literals;

constexpr int MAX_SIDE = 360;
constexpr std::size_t MAX_BODY_BYTES = 6 << 20;
// A file of a few bytes can announce any size, and six are decoded at a time.
constexpr std::size_t MAX_PIXEL_BYTES = 200 << 20;

Result<Image> decode_built_in(std::string_view address) {
    if (address == "demo:bolsa") return decode_image(embedded::example_bolsa());
    if (address == "demo:componente") return decode_image(embedded::example_componente());
    if (address == "demo:gpu") return decode_image(embedded::example_gpu());
    if (address == "demo:tornillos") return decode_image(embedded::example_tornillos());
    return Error{"no hay tal foto de ejemplo"};
}

// Also of formats that are not decoded, so that those are not downloaded again in every run.
bool has_picture_signature(std::string_view bytes) {
    // The `sv` suffix keeps the full length of each literal, so a mark with a zero byte inside is
    // compared whole.
    constexpr std::array STARTS = {"\x89PNG\r\n\x1a\n"sv,
                                   "\xff\xd8\xff"sv,
                                   "GIF89a"sv,
                                   "GIF87a"sv,
                                   "MM\0*"sv,
                                   "II*\0"sv,
                                   "DDS "sv,
                                   "BM"sv,
                                   "\0\0\1\0"sv,
                                   "#?RADIANCE"sv,
                                   "v/1\1"sv,
                                   "qoif"sv,
                                   "farbfeld"sv};
    const auto says = [&](std::size_t at, std::string_view mark) {
        // `substr` throws when it starts past the end, so the size is tested first.
        return bytes.size() > at && bytes.substr(at).starts_with(mark);
    };
    const bool portable_map =
        says(0, "P") && bytes.size() > 1 && bytes[1] >= '1' && bytes[1] <= '7';
    return portable_map || (says(0, "RIFF") && says(8, "WEBP")) || says(4, "ftypavif") ||
           std::ranges::any_of(STARTS, [&](std::string_view mark) { return says(0, mark); });
}

HttpHeaders store_photo_headers(const std::string& address) {
    return {{"User-Agent",
             "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
             "Chrome/131.0.0.0 Safari/537.36"},
            {"Accept", "image/webp,image/apng,image/*,*/*;q=0.8"},
            {"Referer", photo_referer(address)}};
}

// A body is cut at the limit, and what came is still tried.
Result<std::string> download(const std::string& address, PhotoKind kind) {
    std::string body;
    HttpRequest request{.url = address};
    if (kind == PhotoKind::Product) request.headers = store_photo_headers(address);
    request.on_body = [&](std::string_view piece, std::optional<std::uint64_t>) {
        // Takes only what still fits: with 100 bytes of room left, a piece of 4,000 adds 100. The
        // body therefore never passes the limit, and the subtraction cannot wrap below zero.
        body += piece.substr(0, MAX_BODY_BYTES - body.size());
        return body.size() < MAX_BODY_BYTES;
    };
    const HttpResult answer = send_request(request);
    // A transfer that was stopped at the limit may be reported as an error, so an error counts
    // only when the body is shorter than that.
    if (!answer && body.size() < MAX_BODY_BYTES) return Error{answer.error().text};
    return body;
}

Result<std::string> fetch_picture(const std::string& address, PhotoKind kind,
                                  const Path& cache_folder) {
    // The name depends on the address alone, not on `kind`. A change to the hash or to the byte
    // added to the address would leave the files kept so far unfound.
    const Path file = cache_folder / fmt::format("{:016x}.img", siphash_1_3(address + '\xff'));
    Result<std::string> bytes = read_file(file);
    // A kept file without a known signature counts as absent, and the next good download
    // overwrites it.
    if (bytes && has_picture_signature(*bytes)) return bytes;

    bytes = download(address, kind);
    // Other bytes, such as an error page, are returned but not kept, so a later run asks again. A
    // failed write is ignored because it costs no more than another download.
    if (bytes && has_picture_signature(*bytes)) std::ignore = write_file(file, *bytes);
    return bytes;
}

}  // namespace

Path get_photo_cache_dir() {
    return get_data_dir() / "imagenes";
}

std::string photo_referer(std::string_view address) {
    const std::optional<Url> url = parse_url(address);
    if (!url) return {};
    const std::string& host = url->host;
    const bool second_level =
        host.ends_with(".com.mx") || host.ends_with(".org.mx") || host.ends_with(".gob.mx");
    const std::vector<std::string_view> labels = split(host, '.');
    // A host like a.b.com.mx keeps three labels and a.b.com keeps two. `last` must not be asked
    // for more labels than there are, so a host of a single label keeps one.
    const std::size_t kept = std::min<std::size_t>(second_level ? 3 : 2, labels.size());
    return fmt::format("https://www.{}/", join(std::span(labels).last(kept), "."));
}

Result<Image> run_image_download_job(const std::string& address, PhotoKind kind,
                                     const Path& cache_folder) {
    if (address.starts_with("demo:")) return decode_built_in(address);
    const Result<std::string> bytes = fetch_picture(address, kind, cache_folder);
    if (!bytes) return bytes.error();
    Result<Image> picture = decode_image(*bytes, MAX_PIXEL_BYTES);
    if (!picture) return picture;
    // Shrinking inside the job leaves only the small image to wait for the window's thread.
    return shrink_to_fit(*std::move(picture), MAX_SIDE);
}

}  // namespace quilora
