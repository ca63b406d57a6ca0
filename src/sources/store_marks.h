#pragma once

#include <string>

#include "settings/config.h"

// What the program has learnt about each store, kept in buscadores.json.
namespace quilora {

enum class ReadMode { Direct, Browser, Manual };

// The key of everything learnt about the store.
std::string get_store_home_page(const Fuente& store);
ReadMode get_store_read_mode(const Fuente& store);
void forget_store_marks(const Fuente& store);

}  // namespace quilora
