#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "model/proveedor.h"
#include "net/services.h"
#include "settings/config.h"

// The shared catalogue of small shops without a web page, published as a spreadsheet.
namespace quilora {

// Trimmed, so empty when the setting is blank.
std::string catalog_csv_address(const Config& config);
std::string catalog_form_address(const Config& config);

std::vector<Proveedor> load_locales();

// Where a sheet's CSV is, given its editing or its published link. Other links stay as they are.
std::string catalog_download_address(const Services& services, std::string_view link);

// Verified by hand, or on the map with stars and enough reviews.
bool is_listed_local(const Proveedor& shop);
// Asks Google Places, when there is a key, for the missing ratings; gives the listed shops. Blocks.
std::vector<Proveedor> add_google_ratings(const Services& services, std::vector<Proveedor> shops,
                                          std::string_view places_key);

// Downloads, imports and rates the sheet; saving the list is up to the caller. Blocks.
Result<std::vector<Proveedor>> fetch_catalog(const Services& services, std::string_view link,
                                             std::string_view places_key);

}  // namespace quilora
