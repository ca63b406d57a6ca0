#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"

// What the page readers make of one page, as lines to print: for finding out why a store gives
// nothing.
namespace quilora {

// A page saved for diagnosis is read against its own address; a file that does not read is empty.
std::string report_saved_page(const Path& file);
// Reads the page with the headless browser, or with the kept one when `visible`, and leaves no
// browser.
std::string report_address(std::string_view url, bool visible);

}  // namespace quilora
