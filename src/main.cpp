#include "app/shell/command_line.h"
#include "app/shell/page_test_modes.h"
#include "app/shell/window.h"
#include "mcp/server.h"
#include "orders/scheduled_run.h"
#include "platform/console.h"
#include "platform/environment.h"
#include "platform/files.h"

int main(int argc, char** argv) {
    using namespace quilora;

    const Mode mode = read_command_line(command_line_arguments(argc, argv));
    // A run that ended while it saved left its copies behind. A screenshot changes no file.
    const auto* window = std::get_if<StartOptions>(&mode);
    if (!window || !window->screenshot) remove_abandoned_copies(get_data_dir());

    if (std::holds_alternative<OrdersMode>(mode)) {
        run_scheduled_orders(Services());
    } else if (const auto* page = std::get_if<SavedPageMode>(&mode)) {
        write_output(report_saved_page(page->file));
    } else if (const auto* address = std::get_if<AddressMode>(&mode)) {
        write_output(report_address(address->url, address->visible));
    } else if (std::holds_alternative<McpMode>(mode)) {
        run_mcp_server(Services());
    } else {
        return run_window(std::get<StartOptions>(mode));
    }
    return 0;
}
