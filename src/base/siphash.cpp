/*
 * Hashes bytes to 64 bits with SipHash: one round for each 8-byte word and three at the end, all
 * on one SipState.
 */
#include "base/siphash.h"

#include <bit>

namespace quilora {
namespace {

struct SipState {
    std::uint64_t v0 = 0x736f6d6570736575;
    std::uint64_t v1 = 0x646f72616e646f6d;
    std::uint64_t v2 = 0x6c7967656e657261;
    std::uint64_t v3 = 0x7465646279746573;

    void round() {
        v0 += v1;
        v2 += v3;
        v1 = std::rotl(v1, 13) ^ v0;
        v3 = std::rotl(v3, 16) ^ v2;
        v0 = std::rotl(v0, 32) + v3;
        v2 += v1;
        v1 = std::rotl(v1, 17) ^ v2;
        v3 = std::rotl(v3, 21) ^ v0;
        v2 = std::rotl(v2, 32);
    }

    void absorb(std::uint64_t word) {
        v3 ^= word;
        round();
        v0 ^= word;
    }
};

// Built by shifts, so the machine's own byte order does not matter. Takes at most 8 bytes; missing
// ones stay 0.
std::uint64_t little_endian(std::string_view bytes) {
    std::uint64_t word = 0;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        word |= std::uint64_t{static_cast<unsigned char>(bytes[at])} << (8 * at);
    }
    return word;
}

}  // namespace

std::uint64_t siphash_1_3(std::string_view bytes) {
    const std::uint64_t length = bytes.size();
    SipState state;
    for (; bytes.size() >= 8; bytes.remove_prefix(8))
        state.absorb(little_endian(bytes.substr(0, 8)));
    // At most 7 bytes are left, so the top one is free for the length modulo 256. Of 11 bytes, 3
    // are left and the top byte is 11. Empty input still absorbs this one word.
    state.absorb(little_endian(bytes) | length << 56);
    state.v2 ^= 0xff;
    for (int round = 0; round < 3; ++round) state.round();
    return state.v0 ^ state.v1 ^ state.v2 ^ state.v3;
}

}  // namespace quilora
