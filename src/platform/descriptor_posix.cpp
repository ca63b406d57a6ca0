#include "platform/descriptor_posix.h"

#include <csignal>

namespace quilora::posix {

std::error_code read_all(int descriptor, std::string& bytes) {
    char buffer[1 << 16];
    while (const ssize_t count = read(descriptor, buffer, sizeof buffer)) {
        if (count < 0 && errno != EINTR) return last_error();
        if (count > 0) bytes.append(buffer, count);
    }
    return {};
}

std::error_code write_all(int descriptor, std::string_view& bytes) {
    [[maybe_unused]] static const auto ignored_once = std::signal(SIGPIPE, SIG_IGN);
    while (!bytes.empty()) {
        const ssize_t count = write(descriptor, bytes.data(), bytes.size());
        if (count < 0 && errno != EINTR) return last_error();
        if (count > 0) bytes.remove_prefix(count);
    }
    return {};
}

}  // namespace quilora::posix
