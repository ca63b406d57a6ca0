/*
 * Finds out which models an Ollama server has and how large a model is, and has the server
 * download one. pull_ollama_model feeds the streamed answer to a PullStream, which turns its lines
 * into progress in the shared setup status and keeps the first error reported. The server is then
 * asked for its list again, and that list, not the end of the stream, decides whether the model is
 * ready.
 */
#include "ai/local_models.h"

#include <algorithm>

#include "ai/service_request.h"
#include "base/lists.h"
#include "base/text.h"

namespace quilora {
namespace {

struct ModelName {
    std::string_view repository;
    std::string_view tag;

    bool operator==(const ModelName&) const = default;
};

// A name without a tag means "latest", as in Ollama itself: "llava" and "llava:latest" come out
// equal, while "qwen3:4b" and "qwen3:8b" differ in the tag. Both parts point into the given name,
// which must outlive them.
ModelName split_model_name(std::string_view name) {
    const std::size_t colon = name.find(':');
    if (colon == name.npos) return {name, "latest"};
    return {name.substr(0, colon), name.substr(colon + 1)};
}

bool is_listed(const std::vector<std::string>& models, std::string_view model) {
    return std::ranges::any_of(models, [&](std::string_view listed) {
        return split_model_name(listed) == split_model_name(model);
    });
}

// Follows the answer to a download, one JSON value on each line.
class PullStream {
public:
    explicit PullStream(const SharedAiSetup& setup) : setup_(setup) {}

    // False once Ollama has reported an error.
    bool take(std::string_view piece) {
        // The pieces break anywhere, even within a line, so the unfinished rest waits in line_ for
        // the next piece.
        for (const char c : piece) {
            if (c == '\n') {
                end_line();
            } else {
                line_ += c;
            }
        }
        return !error_;
    }

    void end_line() {
        // The line is emptied as it is read, so the next one starts clean. One that does not parse
        // becomes an empty value and changes nothing.
        const Json line = parse_json_value(std::exchange(line_, "")).value_or(Json());
        // The first error stays, even though lines of the same piece and the final call still come
        // through here.
        if (error_) return;
        const auto done = line["completed"].unsigned_integer();
        const auto total = line["total"].unsigned_integer();
        if (const auto error = line["error"].string()) {
            error_ = *error;
        } else if (done && total) {
            setup_.update([&](AiSetupStatus& status) { status.progress = {*done, *total}; });
        }
    }

    const std::optional<std::string>& error() const { return error_; }

private:
    const SharedAiSetup& setup_;
    std::string line_;
    std::optional<std::string> error_;
};

}  // namespace

// A measured size wins over the approximate one of the recommended models. Without a measurement
// "qwen3:4b" gives 2'500'000'000 and false; a model in neither list gives 0 and false.
ModelSize get_model_size(const AiSetupStatus& status, std::string_view model) {
    for (const auto& [name, bytes] : status.model_sizes) {
        if (name == model) return {bytes, true};
    }
    const RecommendedModel* row = find_first(
        RECOMMENDED_MODELS, [&](const RecommendedModel& other) { return other.name == model; });
    return {row ? row->approx_size : 0, false};
}

// The units are decimal: 3'300'000'000 bytes give "3.3 GB".
std::string format_model_size(std::uint64_t bytes) {
    const auto size = static_cast<double>(bytes);
    if (size >= 1e9) return fmt::format("{:.1f} GB", size / 1e9);
    return fmt::format("{:.0f} MB", size / 1e6);
}

std::optional<std::vector<std::string>> list_local_models(std::string_view ollama_url) {
    const auto answer = ask_service(as_probe({.url = endpoint(ollama_url, "/api/tags")}));
    if (!answer) return std::nullopt;
    return collect_texts((*answer)["models"], "name");
}

// The size is the sum of the layers in the manifest; for "qwen3:4b" that is the one under
// qwen3/manifests/4b. A failed request also ends in a sum of 0, which is returned as nothing so
// that it is not taken for a real size.
std::optional<std::uint64_t> get_registry_model_size(std::string_view model,
                                                     const Services& services) {
    const auto [repository, tag] = split_model_name(model);
    const HttpRequest request = {
        .url =
            fmt::format("{}/v2/library/{}/manifests/{}", services.ollama_registry, repository, tag),
        .headers = {{"Accept", "application/vnd.docker.distribution.manifest.v2+json"}}};
    const Json manifest = ask_service(as_probe(request)).value_or(Json());

    std::uint64_t size = 0;
    for (const Json& layer : manifest["layers"].array()) {
        size += layer["size"].unsigned_integer().value_or(0);
    }
    if (size == 0) return std::nullopt;
    return size;
}

bool pull_ollama_model(const SharedAiSetup& setup, std::string_view ollama_url,
                       std::string_view model) {
    setup.begin_step(fmt::format("Descargando {}…", model), DownloadProgress());

    PullStream stream(setup);
    HttpRequest request = as_long_transfer(json_post(
        endpoint(ollama_url, "/api/pull"), Json::Object{{"model", model}, {"stream", true}}));
    request.on_body = [&](std::string_view piece, auto) { return stream.take(piece); };
    const HttpResult answer = send_request(request);
    // A failure within the body goes on, because it may be take() that stopped the transfer, and
    // then the stream holds the server's own reason.
    if (!answer && !answer.error().in_body) {
        setup.end_step("Ollama no pudo descargar el modelo: " + answer.error().text);
        return false;
    }
    // The last line may come without its line feed.
    stream.end_line();
    std::optional<std::string> error = stream.error();
    if (!error && !answer) error = "se cortó la descarga: " + answer.error().text;

    // Asked even after an error, so that the status shows what the server has now.
    const auto models = list_local_models(ollama_url);
    const bool ready = !error && models && is_listed(*models, model);
    if (models) {
        setup.update([&](AiSetupStatus& status) {
            status.models = *models;
            if (ready) status.notice = fmt::format("{} listo", model);
        });
    }
    setup.end_step(error);
    return ready;
}

}  // namespace quilora
