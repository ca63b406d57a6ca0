#pragma once

#include <string_view>

#include "platform/environment.h"
#include "platform/files.h"
#include "sources/store_page.h"

// What is kept to find out why a store gave nothing. A failure to write it is ignored.
namespace quilora {

// In the source tree when the program runs from there, else in the data folder. Not created here.
Path get_diagnostico_dir(const Path& executable = executable_path());

// One file for each store, whose first line is "<!-- address · time -->". The store's token, and
// any token in the address, is masked.
void save_diagnosis_page(std::string_view store_name, const StorePage& page,
                         std::string_view token);

// Leaves navegador.log in the data folder.
void save_browser_log(std::string_view url, std::string_view details);

}  // namespace quilora
