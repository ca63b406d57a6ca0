#pragma once

#include <string>
#include <string_view>

namespace quilora {

// A page's bytes as valid UTF-8, by the charset that its byte order mark, its Content-Type header
// (which may be empty) or its meta tag declares.
std::string decode_page(std::string_view bytes, std::string_view content_type);

}  // namespace quilora
