/*
 * Switches, adds, edits and removes projects, and keeps an open editor on its project when the
 * list is replaced. The budget being worked on lives in `presupuesto`, and the current project's
 * own `lineas` may be out of date until `put_budget_away` copies it back. Moving to another
 * project therefore puts the budget away before `open_project` overwrites it.
 */
#include "app/project_actions.h"

#include <algorithm>

#include "app/saving.h"

namespace quilora {
namespace {

void put_budget_away(App& app) {
    app.proyectos[app.proyecto_actual].lineas = app.presupuesto;
}

void open_project(App& app, std::size_t index) {
    app.proyecto_actual = index;
    app.presupuesto = app.proyectos[index].lineas;
    save_session(app);
}

// Stricter than `find_counterpart`, which may guess: what is found here can be deleted.
std::optional<std::size_t> find_same_project(const std::vector<Proyecto>& before, std::size_t index,
                                             const std::vector<Proyecto>& now) {
    if (index < now.size() && now[index] == before[index]) return index;
    const std::string& name = before[index].nombre;
    const auto namesakes = [&](const std::vector<Proyecto>& projects) {
        return std::ranges::count(projects, name, &Proyecto::nombre);
    };
    // A name decides only when it is unique in both lists. If the one "Casa" moved from 0 to 2,
    // the answer is 2; a second "Casa" in either list gives none.
    if (namesakes(before) != 1 || namesakes(now) != 1) return std::nullopt;
    return static_cast<std::size_t>(std::ranges::find(now, name, &Proyecto::nombre) - now.begin());
}

}  // namespace

void switch_project(App& app, std::size_t index) {
    if (index == app.proyecto_actual) return;
    put_budget_away(app);
    open_project(app, index);
}

void add_project(App& app, std::string name, std::optional<double> cap) {
    app.proyectos.push_back({std::move(name), cap});
    switch_project(app, app.proyectos.size() - 1);
}

void edit_project(App& app, std::size_t index, std::string name, std::optional<double> cap) {
    app.proyectos[index].nombre = std::move(name);
    app.proyectos[index].tope = cap;
    save_session(app);
}

void remove_project(App& app, std::size_t index) {
    // Done before the erase, which shifts the indexes and could leave `proyecto_actual` at another
    // project or past the end.
    put_budget_away(app);
    app.proyectos.erase(app.proyectos.begin() + static_cast<std::ptrdiff_t>(index));
    // `switch_project` would return early if 0 was already current, and the removed project's
    // budget would stay in use.
    open_project(app, 0);
}

void follow_edited_project(App& app, const std::vector<Proyecto>& projects) {
    // An editor without an index is not tied to a listed project, so it stays open.
    if (!app.project_editor || !app.project_editor->index) return;
    std::optional<std::size_t>& index = app.project_editor->index;
    index = find_same_project(current_projects(app), *index, projects);
    if (!index) app.project_editor.reset();
}

}  // namespace quilora
