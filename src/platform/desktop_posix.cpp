#include "platform/native.h"
#include "platform/process.h"

namespace quilora {

Result<void> native::open_with_default_program(std::string_view target) {
    return start_detached({"xdg-open", {std::string(target)}});
}

}  // namespace quilora
