#pragma once

#include <optional>
#include <string>

#include "platform/files.h"

namespace quilora {

// The name on the certificate that signed a program, when Windows confirms that its Authenticode
// signature is whole, trusted and not revoked. Other systems confirm none. May ask the network.
std::optional<std::string> get_verified_signer(const Path& program);

}  // namespace quilora
