/*
 * Writes the session, the settings and the suppliers, and reads the session and settings back when
 * asked. The session file is shared with other processes, so `app.known_session` remembers the
 * stamp, projects and orders last agreed with the file. That record is the common base of a
 * three-way merge: what differs from it in the file is foreign, what differs from it in `app` is
 * our own. It must be brought up to date whenever a merge or a save has gone through.
 */
#include "app/saving.h"

#include "app/demo.h"
#include "app/order_actions.h"
#include "app/project_actions.h"
#include "app/status.h"
#include "app/theme.h"
#include "base/lists.h"
#include "model/data_file.h"
#include "model/session.h"
#include "model/session_merge.h"
#include "settings/config_file.h"
#include "sources/browser.h"

namespace quilora {
namespace {

// `projects` must not be empty, as `size() - 1` would wrap around. The index is clamped, so index
// 4 becomes 2 in a list of three. The working budget is then loaded from the project that the
// index lands on.
void take_projects(App& app, std::vector<Proyecto> projects) {
    // Called while `app.proyectos` still holds the old list, which the next line overwrites.
    follow_edited_project(app, projects);
    app.proyectos = std::move(projects);
    app.proyecto_actual = std::min(app.proyecto_actual, app.proyectos.size() - 1);
    app.presupuesto = app.proyectos[app.proyecto_actual].lineas;
    show_status(app, "Presupuesto actualizado desde el asistente");
}

void take_in_foreign_changes(App& app, Guardado stored) {
    KnownSession& known = app.known_session;
    if (!stored.proyectos.empty() && stored.proyectos != known.proyectos) {
        // Taken with the working budget in place, so that lines not yet copied into their project
        // take part in the merge.
        const std::vector<Proyecto> ours = current_projects(app);
        std::vector<Proyecto> merged = ours;
        merge_projects(known.proyectos, stored.proyectos, merged);
        // An equal result leaves the projects alone and shows no status message.
        if (merged != ours) take_projects(app, std::move(merged));
        // The base moves on only after the merge has used the old one; otherwise the file's
        // changes would no longer show as differences.
        known.proyectos = std::move(stored.proyectos);
    }
    if (stored.pedidos != known.pedidos) {
        merge_orders(known.pedidos, stored.pedidos, app.pedidos);
        known.pedidos = std::move(stored.pedidos);
    }
}

Guardado session_of(const App& app) {
    Guardado session{.tema_claro = is_light_theme(),
                     .proyectos = current_projects(app),
                     .proyecto_actual = app.proyecto_actual,
                     .ubicacion = app.ubicacion,
                     .usar_ubicacion = app.usar_ubicacion,
                     .cantidad = app.cantidad,
                     .rol = app.rol,
                     .actualizado = app.actualizado,
                     .pedidos = app.pedidos,
                     .tiendas_favoritas = app.tiendas_favoritas,
                     .favoritos = app.favoritos,
                     .pedidos_con_app_cerrada = app.pedidos_con_app_cerrada,
                     .busqueda_ia = app.busqueda_ia};
    if (app.demo_mode) leave_out_example(app, session);
    return session;
}

// While the example shows, the window takes in nothing: what other processes wrote stays in the
// file beside the user's own, and comes in once the example has gone.
void save_own_session(App& app, const Path& path) {
    KnownSession& known = app.known_session;
    const Guardado own = session_of(app);
    const auto saved = update_session(path, [&](std::optional<Guardado> stored) {
        // The merge goes into this copy, so `app` stays as it is. With no stored session, our own
        // is written as it stands.
        Guardado merged = own;
        if (stored) {
            merge_projects(known.proyectos, stored->proyectos, merged.proyectos);
            merge_orders(known.pedidos, stored->pedidos, merged.pedidos);
        }
        return merged;
    });
    if (!saved) return report_save(app, path, saved.error());
    // Against these, what the file holds besides is still to be taken in.
    known = {*saved, own.proyectos, own.pedidos};
    report_save(app, path, {});
}

// The user's own: without the groups that the example added.
Config settings_of(const App& app) {
    Config settings = app.config;
    std::erase_if(settings.grupo,
                  [&](const Grupo& group) { return is_example_group(app, group.nombre); });
    return settings;
}

}  // namespace

std::vector<Proyecto> current_projects(const App& app) {
    std::vector<Proyecto> projects = app.proyectos;
    projects[app.proyecto_actual].lineas = app.presupuesto;
    return projects;
}

void save_session(App& app) {
    // Set before anything can return early, so that after a failed or skipped write
    // `reload_session` merges the file instead of replacing our changes with it. A successful save
    // replaces the whole record.
    app.known_session.behind = true;
    if (app.screenshot_path) return;

    const Path path = session_path();
    if (app.demo_mode) return save_own_session(app, path);
    const auto saved = update_session(path, [&](std::optional<Guardado> stored) {
        // Foreign changes go into `app` first, and the session is built from it afterwards, so
        // that the written file holds both sides.
        if (stored) take_in_foreign_changes(app, *std::move(stored));
        return session_of(app);
    });
    if (!saved) return report_save(app, path, saved.error());
    app.known_session = {*saved, current_projects(app), app.pedidos};
    report_save(app, path, {});
}

void save_config(App& app) {
    if (app.screenshot_path) return;
    Result<void> saved = write_config(settings_of(app), app.config_path);
    if (!saved) saved = save_error(app.config_path, saved.error());
    report_save(app, app.config_path, saved);
}

void save_suppliers(App& app) {
    if (app.screenshot_path) return;
    report_save(app, proveedores_path(),
                save_proveedores(app.demo_mode ? own_suppliers(app) : app.proveedores));
}

void reload_config(App& app) {
    LoadedConfig loaded = load_config(app.config_path);
    app.config = std::move(loaded.config);
    app.config_warning = std::move(loaded.warning);
    set_browser_switches(app.config);
}

void reload_session(App& app) {
    KnownSession& known = app.known_session;
    const std::optional<FileStamp> stamp = file_stamp(session_path());
    // An unchanged stamp means the file is the one already read or written, so there is nothing to
    // take over.
    if (!stamp || stamp == known.stamp) return;
    // Noted before the read, so a file that does not read is not tried again until its stamp
    // changes.
    known.stamp = stamp;
    std::optional<Guardado> stored = read_session(session_path());
    if (!stored) return;
    if (known.behind) return take_in_foreign_changes(app, *std::move(stored));

    // Copied before the next line moves the orders out. An empty list in the file replaces neither
    // the orders nor the projects here.
    known.pedidos = stored->pedidos;
    if (!stored->pedidos.empty()) replace_orders(app, std::move(stored->pedidos));
    if (!stored->proyectos.empty()) {
        known.proyectos = stored->proyectos;
        take_projects(app, std::move(stored->proyectos));
    }
}

}  // namespace quilora
