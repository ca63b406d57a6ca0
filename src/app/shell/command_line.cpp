/*
 * Picks the program's mode by testing for one switch at a time and returning at the first that
 * applies, so the order of the tests is the precedence. What matches none of them becomes options
 * for the window.
 */
#include "app/shell/command_line.h"

#include "base/lists.h"

namespace quilora {
namespace {

std::optional<std::string> argument_after(std::span<const std::string> arguments,
                                          std::string_view name) {
    auto found = std::ranges::find(arguments, name);
    // Steps on to the value, and gives nothing if the switch is absent or comes last. The next
    // argument is taken whatever it looks like: in `--tab --demo` the tab is `--demo`, and the
    // demo switch counts as set too.
    if (found == arguments.end() || ++found == arguments.end()) return std::nullopt;
    return *found;
}

StartOptions read_start_options(std::span<const std::string> arguments) {
    StartOptions options{.tab = argument_after(arguments, "--tab"),
                         .claro = holds(arguments, "--claro"),
                         .demo = holds(arguments, "--demo")};
    if (const auto file = argument_after(arguments, "--screenshot")) {
        options.screenshot = to_path(*file);
    }
    return options;
}

}  // namespace

Mode read_command_line(std::span<const std::string> arguments) {
    if (holds(arguments, "--pedidos")) return OrdersMode();
    if (const auto file = argument_after(arguments, "--probar-html")) {
        return SavedPageMode{to_path(*file)};
    }
    if (const auto url = argument_after(arguments, "--probar-url")) {
        return AddressMode{*url, holds(arguments, "--visible")};
    }
    if (holds(arguments, "--mcp")) return McpMode();
    return read_start_options(arguments);
}

}  // namespace quilora
