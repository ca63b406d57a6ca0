#include <cstdio>

#include "platform/console.h"
#include "platform/descriptor_posix.h"

namespace quilora {

std::vector<std::string> command_line_arguments(int argc, char** argv) {
    return {argv, argv + argc};
}

std::optional<std::string> read_input_line() {
    std::string line;
    for (int byte = std::getchar(); byte != EOF; byte = std::getchar()) {
        if (byte == '\n') return line;
        line += static_cast<char>(byte);
    }
    if (line.empty()) return std::nullopt;
    return line;
}

bool write_output(std::string_view bytes) {
    return !posix::write_all(STDOUT_FILENO, bytes);
}

void write_error_output(std::string_view bytes) {
    posix::write_all(STDERR_FILENO, bytes);
}

}  // namespace quilora
