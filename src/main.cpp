#include "app/photo_download.h"
#include "app/shell/command_line.h"
#include "app/shell/page_test_modes.h"
#include "app/shell/window.h"
#include "mcp/server.h"
#include "orders/scheduled_run.h"
#include "platform/console.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "sources/diagnosis.h"

int main(int argc, char** argv) {
    using namespace quilora;

    const Mode mode = read_command_line(command_line_arguments(argc, argv));
    // A run that ended while it saved left its copies behind, beside the file it was saving: in
    // the data folder, or in one of the program's own folders in it. A screenshot changes no file.
    const auto* window = std::get_if<StartOptions>(&mode);
    if (!window || !window->screenshot) {
        for (const Path& folder : {get_data_dir(), get_photo_cache_dir(), get_diagnostico_dir()}) {
            remove_abandoned_copies(folder);
        }
    }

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
