/*
 * Remembers how each store has to be read, under keys made from its home page, so that two entries
 * with the same home page share what was learnt. Marks and learnt addresses go through the learnt
 * map: a mark under its name, a colon and the home page, an address under the home page alone.
 * Vain tries live in a map of this process, guarded by a mutex.
 */
#include "sources/store_marks.h"

#include <array>
#include <map>
#include <mutex>

#include "base/clock.h"
#include "base/text.h"
#include "net/url.h"
#include "sources/search/learnt_map.h"
#include "sources/search/search_address.h"

namespace quilora {
namespace {

// In the order of `StoreMark`.
constexpr std::array MARK_NAMES = {"manual", "nav", "vis"};
constexpr std::chrono::minutes VAIN_TRY_MEMORY{30};

// When each address of a store was tried.
using VainTries = std::map<std::string, std::chrono::system_clock::time_point, std::less<>>;

// Held for every use of `vain_tries_by_home`, lookups included.
std::mutex vain_tries_mutex;
std::map<std::string, VainTries> vain_tries_by_home;

std::string mark_key(const Fuente& store, std::string_view name) {
    return fmt::format("{}:{}", name, get_store_home_page(store));
}

// The mark's value is the index into `MARK_NAMES`, so both lists must change together.
std::string mark_key(const Fuente& store, StoreMark mark) {
    return mark_key(store, MARK_NAMES[static_cast<std::size_t>(mark)]);
}

LearntChanges removal_of_marks(const Fuente& store) {
    LearntChanges changes;
    // An empty value stands for removal, so the result lists every mark whether it was set or not.
    for (const char* name : MARK_NAMES) changes[mark_key(store, name)] = std::nullopt;
    return changes;
}

}  // namespace

std::string get_store_home_page(const Fuente& store) {
    if (store.inicio && !is_blank(*store.inicio)) return std::string(trim(*store.inicio));
    // The placeholder is filled in before parsing, with any word, since only the origin is kept.
    // An address that cannot be parsed serves as the key just as it stands.
    const std::optional<Url> url = parse_url(fill_search_address(store.url, "x"));
    return url ? url->origin() + "/" : store.url;
}

ReadMode get_store_read_mode(const Fuente& store) {
    // Manual comes first and outweighs even a browser asked for in the settings.
    if (has_store_mark(store, StoreMark::Manual)) return ReadMode::Manual;
    const bool browser = store.navegador || has_store_mark(store, StoreMark::Nav) ||
                         has_store_mark(store, StoreMark::Vis);
    return browser ? ReadMode::Browser : ReadMode::Direct;
}

bool has_store_mark(const Fuente& store, StoreMark mark) {
    return find_learnt(mark_key(store, mark)).has_value();
}

void set_store_mark(const Fuente& store, StoreMark mark) {
    LearntChanges changes = removal_of_marks(store);
    // Overwrites the removal of this one mark, so the old marks go and the new one comes in a
    // single change.
    changes[mark_key(store, mark)] = "1";
    change_learnt(changes);
}

void forget_store_marks(const Fuente& store) {
    change_learnt(removal_of_marks(store));
    const std::lock_guard lock(vain_tries_mutex);
    vain_tries_by_home.erase(get_store_home_page(store));
}

std::optional<std::string> get_learnt_address(const Fuente& store) {
    return find_learnt(get_store_home_page(store));
}

void set_learnt_address(const Fuente& store, std::optional<std::string> address) {
    change_learnt({{get_store_home_page(store), std::move(address)}});
}

bool was_tried_in_vain(const Fuente& store, std::string_view address) {
    const std::lock_guard lock(vain_tries_mutex);
    // Indexing adds an empty entry for a store not seen before, so even this question writes to
    // the map.
    const VainTries& tries = vain_tries_by_home[get_store_home_page(store)];
    const auto found = tries.find(address);
    // An entry exactly 30 minutes old no longer counts. It stays in the map until it is noted anew
    // or the store's marks are forgotten.
    return found != tries.end() && clock_now() - found->second < VAIN_TRY_MEMORY;
}

void note_tried_in_vain(const Fuente& store, std::string_view address) {
    const std::lock_guard lock(vain_tries_mutex);
    vain_tries_by_home[get_store_home_page(store)][std::string(address)] = clock_now();
}

}  // namespace quilora
