#include "platform/desktop.h"

#include <algorithm>

#include "base/text.h"
#include "platform/native.h"

namespace quilora {

bool is_openable_address(std::string_view address) {
    if (std::ranges::any_of(address, [](unsigned char c) { return c < ' '; })) return false;
    const std::string lower = to_ascii_lower(address);
    return lower.starts_with("http://") || lower.starts_with("https://") ||
           lower.starts_with("tel:");
}

Result<void> open_address(std::string_view address) {
    if (!is_openable_address(address)) return fail("no es una dirección web ni un teléfono");
    // The desktop puts the address into the browser's command line, where these would end it.
    return native::open_with_default_program(
        replace_all(replace_all(address, " ", "%20"), "\"", "%22"));
}

Result<void> open_in_shell(const Path& path) {
    std::error_code code;
    const Path absolute = std::filesystem::absolute(path, code);
    if (code) return describe_failure(code);
    return native::open_with_default_program(path_text(absolute));
}

}  // namespace quilora
