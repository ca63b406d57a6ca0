#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quilora {

struct TomlFault {
    std::string reason;
    // Counted from 1, the column in characters; line 0 when the place is not known.
    std::size_t line = 0;
    std::size_t column = 0;
    // In characters; it may reach past the line's end.
    std::size_t width = 1;
};

// Shows the faulty line of the document with the fault underlined, and API keys and tokens hidden.
std::string toml_error_report(std::string_view document, const TomlFault& fault);

}  // namespace quilora
