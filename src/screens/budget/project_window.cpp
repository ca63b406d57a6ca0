/*
 * Runs the dialog that creates, edits or deletes a project. It is open while `app.project_editor`
 * is filled, and the editor's `index` tells an existing project from a new one. The texts typed
 * stay in the editor, and the project list is touched only after the dialog has been drawn, once a
 * button has been pressed.
 */
#include "screens/budget/project_window.h"

#include "app/budget_actions.h"
#include "app/demo.h"
#include "app/project_actions.h"
#include "app/widgets.h"
#include "base/numbers.h"
#include "base/text.h"

namespace quilora {
namespace {

// What the buttons ask for, handed back so that the project list does not change while the dialog
// is reading it.
enum class Request { None, Save, Delete };

void show_project_editor_fields(Ui& ui, ProjectEditor& editor) {
    ui.grid({.columns = 2, .gap = {12, 8}}, [&] {
        ui.label("Nombre");
        ui.field(editor.name_text, {.hint = "Casa de Ramiro, PC gamer, Oficina…", .width = 260});
        ui.label("Tope de gasto");
        ui.field(editor.cap_text, {.hint = "$ opcional", .width = 140});
    });
}

Request show_project_editor_buttons(Ui& ui, const ProjectEditor& editor, std::size_t projects) {
    Request request = Request::None;
    ui.row([&] {
        if (primary_button(ui, "Guardar", !is_blank(editor.name_text)).clicked)
            request = Request::Save;
        // A project not yet made has no index and nothing to delete. The last one cannot be
        // deleted either, since the screens read `app.proyectos[app.proyecto_actual]` without
        // asking whether there is one.
        if (editor.index && projects > 1 && secondary_button(ui, "Borrar proyecto").clicked) {
            request = Request::Delete;
        }
    });
    return request;
}

void save_project(App& app, const ProjectEditor& editor) {
    std::string name(trim(editor.name_text));
    // The cap is read from its text only now, on saving.
    const std::optional<double> cap = parse_cap_text(editor.cap_text);
    // With an index the project is changed in place; without one a new project is added.
    if (editor.index) return edit_project(app, *editor.index, std::move(name), cap);
    add_project(app, std::move(name), cap);
}

}  // namespace

ProjectEditor editor_of_current_project(const App& app) {
    const Proyecto& project = app.proyectos[app.proyecto_actual];
    // In whole pesos, so that saving it untouched keeps a cap of 1234.56 as 1235.
    return {.index = app.proyecto_actual,
            .name_text = project.nombre,
            .cap_text = project.tope ? format_decimal(*project.tope, 0) : ""};
}

void show_project_editor(Ui& ui, App& app) {
    if (!app.project_editor) return;
    Request request = Request::None;
    const char* title = app.project_editor->index ? "Editar proyecto" : "Nuevo proyecto";
    const std::optional<std::size_t> index = app.project_editor->index;
    const bool open = ui.dialog({.id = "project", .title = title}, [&] {
        if (index && app.proyectos[*index].example) show_notice_badge(ui, EXAMPLE_NOTICE);
        if (index && wears_example_name(app, *index)) {
            show_notice_badge(
                ui, fmt::format("Es tu proyecto \"{}\" con el nombre y el tope del ejemplo",
                                DEFAULT_PROJECT_NAME));
        }
        show_project_editor_fields(ui, *app.project_editor);
        ui.space(8);
        request = show_project_editor_buttons(ui, *app.project_editor, app.proyectos.size());
    });
    // Goes on after a button or after closing the dialog. Closing alone matches neither request
    // below, so it just drops what was typed.
    if (open && request == Request::None) return;

    // Takes the editor out of `app` before the projects change: the dialog is then closed, and no
    // index into the old list stays behind.
    const ProjectEditor editor = *std::exchange(app.project_editor, std::nullopt);
    if (request == Request::Save) save_project(app, editor);
    // Deleting is offered only for an editor with an index, so the dereference is valid.
    if (request == Request::Delete) remove_project(app, *editor.index);
}

}  // namespace quilora
