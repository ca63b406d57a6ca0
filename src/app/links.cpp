#include "app/links.h"

#include "app/status.h"

namespace quilora {

void open_link(App& app, std::string_view address) {
    const Result<void> opened = app.surroundings.open_address(address);
    if (!opened) show_failure(app, fmt::format("No se pudo abrir: {}", opened.error().text));
}

void open_path(App& app, const Path& path) {
    const Result<void> opened = app.surroundings.open_in_shell(path);
    if (!opened) {
        show_failure(app,
                     fmt::format("No se pudo abrir {}: {}", path_text(path), opened.error().text));
    }
}

void open_folder(App& app, const Path& folder) {
    // A folder that cannot be made fails to open, and that is told.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    open_path(app, folder);
}

}  // namespace quilora
