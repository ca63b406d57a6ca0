/*
 * Answers every query with no name, without looking at the program.
 */
#include "platform/signature.h"

namespace quilora {

std::optional<std::string> get_verified_signer(const Path&) {
    return std::nullopt;
}

}  // namespace quilora
