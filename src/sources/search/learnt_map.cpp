#include "sources/search/learnt_map.h"

#include <mutex>

#include "base/json_record.h"
#include "model/data_file.h"
#include "platform/environment.h"
#include "platform/file_lock.h"
#include "platform/files.h"

namespace quilora {
namespace {

// Short, because the window reads the marks every frame under the same mutex.
constexpr Milliseconds LOCK_PATIENCE{500};

struct LearntMap {
    Path file;
    SearchTemplateCache entries;
    // Kept until a write succeeds.
    LearntChanges unsaved;
};

std::mutex learnt_mutex;

std::optional<SearchTemplateCache> read_entries(const Path& file) {
    return read_data_file(file, parse_search_template_cache);
}

// The map of the current data folder. The caller holds the mutex.
LearntMap& current_map() {
    static LearntMap map;
    const Path file = get_data_dir() / "buscadores.json";
    if (map.file != file) {
        map = {.file = file, .entries = read_entries(file).value_or(SearchTemplateCache())};
    }
    return map;
}

void apply_changes(const LearntChanges& changes, SearchTemplateCache& entries) {
    for (const auto& [key, value] : changes) {
        if (value) {
            entries[key] = *value;
        } else {
            entries.erase(key);
        }
    }
}

void save(LearntMap& map) {
    const Result<FileLock> lock = FileLock::acquire(map.file, LOCK_PATIENCE);
    if (!lock) return;
    SearchTemplateCache stored = read_entries(map.file).value_or(map.entries);
    apply_changes(map.unsaved, stored);
    if (replace_data_text(map.file, serialize_search_template_cache(stored))) map.unsaved.clear();
}

}  // namespace

Result<SearchTemplateCache> parse_search_template_cache(std::string_view text) {
    return parse_json<SearchTemplateCache>(text);
}

Result<std::string> serialize_search_template_cache(const SearchTemplateCache& cache) {
    return serialize_json(cache, JsonForm::Indented);
}

std::optional<std::string> find_learnt(std::string_view key) {
    const std::lock_guard lock(learnt_mutex);
    const SearchTemplateCache& entries = current_map().entries;
    const auto found = entries.find(key);
    if (found == entries.end()) return std::nullopt;
    return found->second;
}

void change_learnt(const LearntChanges& changes) {
    const std::lock_guard lock(learnt_mutex);
    LearntMap& map = current_map();
    apply_changes(changes, map.entries);
    for (const auto& [key, value] : changes) map.unsaved[key] = value;
    save(map);
}

}  // namespace quilora
