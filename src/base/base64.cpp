/*
 * Packs each group of up to three bytes into 24 bits and writes them as four 6-bit letters,
 * padding a short last group.
 */
#include "base/base64.h"

#include <cstdint>

namespace quilora {

std::string encode_base64(std::string_view bytes) {
    constexpr std::string_view ALPHABET =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::string_view group = bytes.substr(at, 3);
        std::uint32_t bits = 0;
        for (std::size_t i = 0; i < group.size(); ++i) {
            bits |= static_cast<std::uint8_t>(group[i]) << (16 - 8 * i);
        }
        for (std::size_t i = 0; i < 4; ++i) {
            // One leftover byte needs two letters, so "M" becomes "TQ==": i of 0 and 1 pass, 2 and
            // 3 pad.
            text += i <= group.size() ? ALPHABET[(bits >> (18 - 6 * i)) & 63] : '=';
        }
    }
    return text;
}

}  // namespace quilora
