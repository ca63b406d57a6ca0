#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The standard handles as raw bytes: the ones the process was given, or else the console of the
// process that started it.
namespace quilora {

// The arguments as UTF-8, the program's path first.
std::vector<std::string> command_line_arguments(int argc, char** argv);

// The next line without its line feed; nothing at the end of the input.
std::optional<std::string> read_input_line();
// Unbuffered. False when nobody is reading any more.
bool write_output(std::string_view bytes);
void write_error_output(std::string_view bytes);

}  // namespace quilora
