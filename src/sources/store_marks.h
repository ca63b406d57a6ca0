#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "settings/config.h"

// What the program has learnt about each store, kept in buscadores.json.
namespace quilora {

enum class ReadMode { Direct, Browser, Manual };

// Left to the user; read by the headless browser; read by the off-screen one.
enum class StoreMark { Manual, Nav, Vis };

// The key of everything learnt about the store.
std::string get_store_home_page(const Fuente& store);
ReadMode get_store_read_mode(const Fuente& store);

bool has_store_mark(const Fuente& store, StoreMark mark);
// The mark replaces any other.
void set_store_mark(const Fuente& store, StoreMark mark);
// Also forgets which addresses were tried in vain; the learnt address stays.
void forget_store_marks(const Fuente& store);

// With its query placeholder.
std::optional<std::string> get_learnt_address(const Fuente& store);
// No address forgets the one there was.
void set_learnt_address(const Fuente& store, std::optional<std::string> address);

// Addresses that a browser tried in vain are remembered for a while, and only in memory.
bool was_tried_in_vain(const Fuente& store, std::string_view address);
void note_tried_in_vain(const Fuente& store, std::string_view address);

}  // namespace quilora
