#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quilora {

// An absolute http(s) address, taken apart. Scheme and host are in lower case; blanks and
// non-ASCII in the rest are percent-encoded; a user name and password are dropped.
struct Url {
    std::string scheme;
    std::string host;
    // Empty for the scheme's usual port.
    std::string port;
    // Begins with "/".
    std::string path;
    // Without their "?" and "#".
    std::string query;
    std::string fragment;

    // "https://host:port", without a final slash.
    std::string origin() const;
    std::string text() const;
    // Whether the host is this computer.
    bool is_loopback() const;
};

// Nothing unless the text is an absolute http(s) address.
std::optional<Url> parse_url(std::string_view text);
// A link as a browser would follow it from `base`; nothing unless that gives an http(s) address.
std::optional<Url> resolve_url(const Url& base, std::string_view link);

// For a path segment or a query value: all but letters, digits and "-._~" become %XX.
std::string percent_encode(std::string_view text);
// application/x-www-form-urlencoded: a blank becomes "+".
std::string form_encode(std::string_view text);
std::string percent_decode(std::string_view text);

std::string_view without_final_slashes(std::string_view address);
// The secret becomes "***", also where it stands percent-encoded in an address.
std::string mask_secret(std::string_view text, std::string_view secret);

}  // namespace quilora
