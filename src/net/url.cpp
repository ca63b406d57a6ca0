/*
 * Takes http and https links apart, resolves them against a base address, and escapes or unescapes
 * text for them. `resolve_url` cleans the link and then shortens one view of it step by step:
 * scheme, fragment, query, host and port, and what remains is the path. Each step relies on the
 * earlier ones having removed their part, so their order matters. Parts that the link lacks come
 * from the base, and `parse_url` is the same work with a default `Url` as base.
 */
#include "net/url.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "base/text.h"

namespace quilora {
namespace {

constexpr auto NPOS = std::string_view::npos;
// Browsers read a backslash in a web link as a slash.
constexpr std::string_view SLASHES = "/\\";

constexpr bool is_ascii_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool is_letter_digit_or(char c, std::string_view others) {
    return is_ascii_letter(c) || is_ascii_digit(c) || others.find(c) != NPOS;
}

// Unsigned, because the bytes of UTF-8 letters are negative in a signed char and would pass for
// control characters.
constexpr bool is_blank_or_control(unsigned char c) {
    return c <= ' ';
}

template <class Keep>
void append_escaped(std::string& out, std::string_view text, Keep keep) {
    constexpr std::string_view HEX = "0123456789ABCDEF";
    for (const unsigned char c : text) {
        if (keep(c)) {
            out += static_cast<char>(c);
        } else {
            // One escape per byte: "ñ" is C3 B1 in UTF-8 and becomes "%C3%B1".
            out += {'%', HEX[c >> 4], HEX[c & 15]};
        }
    }
}

// Escapes only what cannot travel in a request; what is already escaped stays as it is.
void append_link_text(std::string& out, std::string_view text) {
    append_escaped(out, text, [](unsigned char c) {
        return c > ' ' && c < 0x7F && c != '"' && c != '<' && c != '>' && c != '`';
    });
}

// Pages pad their links and break them over lines.
std::string clean_link(std::string_view link) {
    while (!link.empty() && is_blank_or_control(link.front())) link.remove_prefix(1);
    while (!link.empty() && is_blank_or_control(link.back())) link.remove_suffix(1);
    std::string clean(link);
    // Spaces inside the link stay, to be escaped later as "%20".
    std::erase_if(clean, [](char c) { return c == '\t' || c == '\n' || c == '\r'; });
    return clean;
}

// Takes "scheme:" off the link and gives the scheme; the empty text when it has none.
std::string pop_scheme(std::string_view& link) {
    const auto end =
        std::ranges::find_if_not(link, [](char c) { return is_letter_digit_or(c, "+-."); });
    // The end test comes first and also covers an empty link, which has no front. In "/a:b" the
    // slash stops the search before the colon, so there is no scheme.
    if (end == link.end() || *end != ':' || !is_ascii_letter(link.front())) return {};
    const std::string scheme = to_ascii_lower({link.begin(), end});
    link.remove_prefix(scheme.size() + 1);
    return scheme;
}

// Takes the mark and what follows it off the link, and gives what followed.
std::optional<std::string_view> pop_tail(std::string_view& link, char mark) {
    const std::size_t at = link.find(mark);
    // No mark and a mark with nothing after it are different answers: `resolve_url` keeps the
    // base's query for the first and drops it for the second.
    if (at == NPOS) return std::nullopt;
    const std::string_view tail = link.substr(at + 1);
    link = link.substr(0, at);
    return tail;
}

std::size_t leading_slashes(std::string_view link) {
    // A link made only of slashes gives `NPOS`, which is cut down to its length.
    return std::min(link.find_first_not_of(SLASHES), link.size());
}

// Expects lower case, so a to f are enough for an IPv6 address in brackets. Bytes above 0x7F let
// names with accents through.
bool is_valid_host(std::string_view host) {
    if (host.size() > 2 && host.starts_with('[') && host.ends_with(']')) {
        return host.substr(1, host.size() - 2).find_first_not_of("0123456789abcdef:.") == NPOS;
    }
    return !host.empty() && std::ranges::all_of(host, [](unsigned char c) {
        return c > 0x7F || is_letter_digit_or(c, "-._");
    });
}

bool read_port(std::string_view digits, Url& url) {
    if (digits.empty()) return true;
    std::uint16_t port = 0;
    const char* last = digits.data() + digits.size();
    const auto [end, problem] = std::from_chars(digits.data(), last, port);
    // The parse stops at the first character that is not a digit, so "80a" fails on `end`, while
    // 70000 fails as too large for 16 bits.
    if (problem != std::errc() || end != last) return false;
    if (port != (url.scheme == "https" ? 443 : 80)) url.port = std::to_string(port);
    return true;
}

// Takes "//host:port" off the link.
bool pop_authority(std::string_view& link, Url& url) {
    link.remove_prefix(leading_slashes(link));
    std::string_view authority = link.substr(0, link.find_first_of(SLASHES));
    link.remove_prefix(authority.size());
    // Drops a user name and password; the host starts after the last "@".
    if (const auto at = authority.rfind('@'); at != NPOS) authority.remove_prefix(at + 1);

    // In "[::1]" the colons belong to the address; in "[::1]:8080" the last one precedes the port.
    const std::size_t colon = authority.ends_with(']') ? NPOS : authority.rfind(':');
    url.host = to_ascii_lower(authority.substr(0, colon));
    return is_valid_host(url.host) &&
           (colon == NPOS || read_port(authority.substr(colon + 1), url));
}

// Walks a relative path from a folder, whose path ends in "/".
std::string follow_path(std::string path, std::string_view steps) {
    while (true) {
        const std::size_t slash = steps.find_first_of(SLASHES);
        const std::string_view step = steps.substr(0, slash);
        if (step == "..") {
            // Searches from before the final slash: "/a/b/" shrinks to "/a/". At "/" there is
            // nothing to climb.
            if (path.size() > 1) path.resize(path.rfind('/', path.size() - 2) + 1);
        } else if (step != ".") {
            append_link_text(path, step);
            if (slash != NPOS) path += '/';
        }
        // Must come before the next line, where `NPOS + 1` would wrap to 0 and the loop would
        // never end.
        if (slash == NPOS) return path;
        steps.remove_prefix(slash + 1);
    }
}

std::string resolve_path(const std::string& base, std::string_view path) {
    if (path.empty()) return base;
    if (leading_slashes(path) > 0) return follow_path("/", path.substr(1));
    // The last part of the base is a page, not a folder: "c" seen from "/a/b" is "/a/c".
    return follow_path(base.substr(0, base.rfind('/') + 1), path);
}

}  // namespace

std::string Url::origin() const {
    return scheme + "://" + host + (port.empty() ? "" : ":") + port;
}

std::string Url::text() const {
    return origin() + path + (query.empty() ? "" : "?") + query + (fragment.empty() ? "" : "#") +
           fragment;
}

bool Url::is_loopback() const {
    // The check for digits and dots keeps a name like "127.example.com" from counting as this
    // machine.
    return host == "localhost" || host.ends_with(".localhost") || host == "[::1]" ||
           (host.starts_with("127.") && host.find_first_not_of("0123456789.") == NPOS);
}

std::optional<Url> parse_url(std::string_view text) {
    return resolve_url({}, text);
}

std::optional<Url> resolve_url(const Url& base, std::string_view link) {
    const std::string clean = clean_link(link);
    std::string_view rest = clean;
    Url url{.scheme = pop_scheme(rest)};
    // So "//host/a" uses the protocol of the page it is on.
    if (url.scheme.empty()) url.scheme = base.scheme;
    if (url.scheme != "http" && url.scheme != "https") return std::nullopt;

    // The fragment goes first because it may hold a "?": "a#b?c" has no query.
    append_link_text(url.fragment, pop_tail(rest, '#').value_or(""));
    const auto query = pop_tail(rest, '?');
    append_link_text(url.query, query.value_or(""));

    if (leading_slashes(rest) >= 2) {
        if (!pop_authority(rest, url)) return std::nullopt;
        // An address without a path gets "/".
        url.path = resolve_path("/", rest);
        return url;
    }
    // What is left has no host, as in "http:a" or "a", and makes sense only under the base's own
    // scheme.
    if (url.scheme != base.scheme) return std::nullopt;
    url.host = base.host;
    url.port = base.port;
    url.path = resolve_path(base.path, rest);
    // "#x" on "/a?p=1" stays on that page, while a bare "?" clears the query.
    if (rest.empty() && !query) url.query = base.query;
    return url;
}

std::string percent_encode(std::string_view text) {
    std::string encoded;
    // For a single value, so "/", "&" and "%" are escaped too: "50%" becomes "50%25".
    append_escaped(encoded, text, [](char c) { return is_letter_digit_or(c, "-._~"); });
    return encoded;
}

std::string form_encode(std::string_view text) {
    std::string encoded;
    append_escaped(encoded, text, [](char c) { return is_letter_digit_or(c, "*-._ "); });
    // A real plus is already "%2B" by now, so "a b+c" gives "a+b%2Bc" without confusion.
    std::ranges::replace(encoded, ' ', '+');
    return encoded;
}

std::string percent_decode(std::string_view text) {
    std::string decoded;
    while (!text.empty()) {
        unsigned char byte = 0;
        // Both digits must be read, so "%4x" and a final "%" stay as they are. A "+" is not turned
        // into a space.
        const bool escaped =
            text.size() >= 3 && text.front() == '%' &&
            std::from_chars(text.data() + 1, text.data() + 3, byte, 16).ptr == text.data() + 3;
        decoded += escaped ? static_cast<char>(byte) : text.front();
        text.remove_prefix(escaped ? 3 : 1);
    }
    return decoded;
}

std::string_view without_final_slashes(std::string_view address) {
    while (address.ends_with('/')) address.remove_suffix(1);
    // A view into the caller's text, which must outlive it.
    return address;
}

std::string mask_secret(std::string_view text, std::string_view secret) {
    if (secret.empty()) return std::string(text);
    // In an address the secret appears escaped, so both forms are replaced: "a+b" and "a%2Bb".
    return replace_all(replace_all(text, secret, "***"), percent_encode(secret), "***");
}

}  // namespace quilora
