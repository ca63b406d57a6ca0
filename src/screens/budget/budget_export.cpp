/*
 * Turns the current budget, with the search results, nearby shops, price history and services held
 * in `App`, into an xlsx file under the user's documents, then opens it. Both entry points take
 * the folder from one helper, so the button that opens the folder leads to where the exports go.
 */
#include "screens/budget/budget_export.h"

#include "app/budget_actions.h"
#include "app/links.h"
#include "app/results.h"
#include "app/status.h"
#include "screens/budget/workbook.h"

namespace quilora {
namespace {

Path get_budget_export_dir() {
    // Windows sets USERPROFILE and Unix-like systems HOME; with neither, the folder is relative to
    // the working directory.
    const std::string home = get_env("USERPROFILE").value_or(get_env("HOME").value_or("."));
    return to_path(home) / "Documents" / "Morvane" / "Presupuestos";
}

}  // namespace

void export_budget_xlsx(App& app) {
    // The name holds the time to the second, so an export made a second later gets its own file.
    const Path path = get_budget_export_dir() / format_now("presupuesto-%Y%m%d-%H%M%S.xlsx");
    const Result<void> written =
        write_budget_workbook(path, {.lines = app.presupuesto,
                                     .offers = collect_result_rows(app),
                                     .query = app.searched_query,
                                     .nearby = app.nearby_shops,
                                     .place = app.place ? app.place->nombre : "",
                                     .history = app.history,
                                     .pieces = parse_piece_count(app),
                                     .services = app.services});
    if (!written) {
        return show_failure(app,
                            fmt::format("No se pudo guardar el Excel: {}", written.error().text));
    }
    // The file is there whether or not a program opens it, so its place is what stays in view.
    open_path(app, path);
    show_status(app, fmt::format("Excel guardado en {}", path_text(path)));
}

void open_budget_export_dir(App& app) {
    open_folder(app, get_budget_export_dir());
}

}  // namespace quilora
