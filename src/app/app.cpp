/*
 * Builds the window's state when it opens and ends its work when it closes. The constructor reads
 * the config, fills the session from the stored files, or with an empty one for a screenshot, lays
 * the example over it on request, and then opens the asked tab. The order matters, as each step
 * reads what the ones before have filled. The AI probe and the catalogue refresh start only when
 * neither a screenshot nor the example was asked for.
 */
#include "app/app.h"

#include <array>

#include "ai/setup_status.h"
#include "app/ai_jobs.h"
#include "app/demo.h"
#include "app/demo/examples.h"
#include "app/jobs.h"
#include "app/photo_cache.h"
#include "app/place_jobs.h"
#include "app/roles.h"
#include "app/saving.h"
#include "app/theme.h"
#include "base/lists.h"
#include "model/session.h"
#include "settings/config_file.h"
#include "shops/catalog.h"
#include "shops/suppliers.h"
#include "sources/browser.h"

namespace quilora {
namespace {

struct TabName {
    std::string_view name;
    Tab tab;
};

// The count must match the entries: a spare one would have an empty name, which is what the
// constructor passes when no tab was asked for. A name that is not here, such as `detalle`, leaves
// the tab as it was.
constexpr std::array<TabName, 11> TAB_NAMES = {{{"asistente", Tab::Asistente},
                                                {"historial", Tab::Historial},
                                                {"roles", Tab::Roles},
                                                {"tiendas", Tab::Tiendas},
                                                {"tienda-nueva", Tab::Tiendas},
                                                {"cerca", Tab::Cerca},
                                                {"presupuesto", Tab::Presupuesto},
                                                {"pedidos", Tab::Pedidos},
                                                {"proveedores", Tab::Proveedores},
                                                {"proveedor", Tab::Proveedores},
                                                {"fuentes", Tab::Fuentes}}};

void take_session(App& app, Guardado session) {
    // Comes first, so that the current project's index can be used below even when the session is
    // empty.
    ensure_default_project(session);
    // These copies, and that of the current project's lines, must be made before the lists are
    // moved out of `session`.
    app.known_session.proyectos = session.proyectos;
    app.known_session.pedidos = session.pedidos;
    app.proyecto_actual = static_cast<std::size_t>(session.proyecto_actual);
    app.presupuesto = session.proyectos[app.proyecto_actual].lineas;
    app.proyectos = std::move(session.proyectos);
    app.ubicacion = std::move(session.ubicacion);
    app.usar_ubicacion = session.usar_ubicacion;
    app.actualizado = std::move(session.actualizado);
    app.pedidos = std::move(session.pedidos);
    app.tiendas_favoritas = std::move(session.tiendas_favoritas);
    app.favoritos = std::move(session.favoritos);
    app.pedidos_con_app_cerrada = session.pedidos_con_app_cerrada;
    app.busqueda_ia = session.busqueda_ia;
    apply_theme(session.tema_claro);
    select_role(app, session.rol.empty() ? std::string(role_presets().front().id) : session.rol);
}

void load_stored_data(App& app) {
    // The stamp is taken before the reading. If another process writes in between, the stamp is
    // older than what was read, and a later comparison shows a difference rather than hiding the
    // change.
    const std::optional<FileStamp> stamp = file_stamp(session_path());
    std::optional<Guardado> session = read_session(session_path());
    // A file that could not be read just now gets another try at the first check.
    if (session) app.known_session.stamp = stamp;
    take_session(app, std::move(session).value_or(Guardado()));
    app.history = load_history(history_path());
    app.proveedores = load_proveedores();
    app.locales = load_locales();
    app.interpretation_cache = load_interpretations(interpretations_path());
}

void open_tab(App& app, std::string_view name) {
    const TabName* known =
        find_first(TAB_NAMES, [&](const TabName& tab) { return tab.name == name; });
    if (known) app.tab = known->tab;

    // It needs a second offer, so with fewer than two the name does nothing.
    if (name == "detalle" && app.offers.size() >= 2) app.detail_offer = app.offers[1];
    if (name == "proveedor" && !app.proveedores.empty()) {
        app.supplier_form = {.index = 0, .supplier = app.proveedores.front()};
    }
    if (name == "tienda-nueva") {
        app.add_store_form = {.nombre = "Ferretería Velmira",
                              .pagina = std::string(EXAMPLE_STORE_PAGE),
                              .test_query = "tornillo para madera",
                              .test_result = make_demo_offers(app.services)};
    }
}

}  // namespace

App::App(StartOptions options, Surroundings outside)
    : surroundings(std::move(outside)),
      config_path(quilora::config_path()),
      ai_setup(std::make_shared<SharedAiSetup>(surroundings.wake)),
      screenshot_path(std::move(options.screenshot)),
      images(std::make_shared<ImageLoader>(get_photo_cache_dir())),
      jobs(std::make_unique<Jobs>(surroundings.wake)) {
    // From here on the members exist. The initializers above run in the order of declaration:
    // `surroundings` has taken over `outside` by then, which is why they read `wake` from the
    // member.
    reload_config(*this);
    if (screenshot_path) {
        // The history, the suppliers and the interpretations stay empty too, as `load_stored_data`
        // is not called.
        take_session(*this, {});
    } else {
        load_stored_data(*this);
    }
    // After the session, whose own theme `take_session` has just applied.
    if (options.claro) apply_theme(true);

    if (options.demo) {
        load_demo_data(*this);
    } else {
        start_place_lookup(*this);
    }
    // After the example, whose offers and suppliers `detalle` and `proveedor` may open.
    open_tab(*this, options.tab.value_or(""));
    if (!screenshot_path && !options.demo) {
        start_ai_setup_probe(*this);
        start_catalog_refresh(*this);
    }
}

App::~App() {
    // The jobs end first, so that none is running when the browser session is closed.
    jobs.reset();
    close_browser_session();
}

}  // namespace quilora
