#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "platform/files.h"

// The JSON files of the data folder. One that exists but does not read is never lost: the process
// remembers it, and keeps its bytes aside before replacing it.
namespace quilora {

// "No se pudo guardar <name>: <cause>", the form of every error given here.
Error save_error(const Path& path, const Error& cause);

// Hands the file's text, when there is a file, to `read`, which says whether it made sense.
// Fails when the file exists but its bytes can't be had.
Result<void> read_data_text(const Path& path, const std::function<bool(std::string_view)>& read);
// For a file that was just read, or is known not to have changed since it was.
Result<void> replace_data_text(const Path& path, const Result<std::string>& text);

template <class T>
using Parser = Result<T> (*)(std::string_view text);

// What the file holds, ahead of replacing it: nothing when it is missing or broken.
template <class T>
Result<std::optional<T>> inspect_data_file(const Path& path, Parser<T> parse) {
    std::optional<T> stored;
    const Result<void> outcome = read_data_text(path, [&](std::string_view text) {
        if (Result<T> parsed = parse(text)) stored = *std::move(parsed);
        return stored.has_value();
    });
    if (!outcome) return outcome.error();
    return stored;
}

// Nothing when the file is missing or does not read.
template <class T>
std::optional<T> read_data_file(const Path& path, Parser<T> parse) {
    return inspect_data_file(path, parse).value_or(std::nullopt);
}

// Writes what `serialize_json` gave; `parse` judges the file that it replaces.
template <class T>
Result<void> write_data_file(const Path& path, const Result<std::string>& text, Parser<T> parse) {
    if (const auto stored = inspect_data_file(path, parse); !stored) return stored.error();
    return replace_data_text(path, text);
}

}  // namespace quilora
