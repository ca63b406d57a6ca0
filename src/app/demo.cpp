#include "app/demo.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <utility>

#include "ai/setup_status.h"
#include "app/budget_actions.h"
#include "app/demo/examples.h"
#include "app/place_jobs.h"
#include "app/roles.h"
#include "app/saving.h"
#include "app/status.h"
#include "app/supplier_actions.h"
#include "base/lists.h"
#include "base/text.h"
#include "model/session.h"
#include "orders/new_orders.h"
#include "orders/quoting.h"
#include "settings/store_scope.h"

namespace quilora {
namespace {

constexpr std::string_view DEMO_QUERY = "tornillo para madera 1 1/2";
constexpr std::uint32_t DEMO_PIECES = 500;
constexpr std::string_view DEMO_PIECES_TEXT = "500";
constexpr std::string_view DEMO_GOAL =
    "Quiero armar una PC gamer para jugar en 1440p, sin monitor si no alcanza";
constexpr std::string_view DEMO_BUDGET = "25000";
constexpr std::string_view DEMO_PLACE = "07300 · Lindavista, GAM";
constexpr std::string_view DEMO_PROJECT_NAME = "Casa de Ramiro · baño";
constexpr double DEMO_PROJECT_CAP = 2500;
constexpr std::string_view DEMO_FAVOURITE_STORE = DEMO_STORES.back().name;

// A form's text that the example fills in: it comes back unless the user typed another meanwhile
// or the work that ends the example begins with it.
struct Words {
    std::string_view example;
    std::optional<EndingWork> begins_with;
};

bool gives_back(const std::string& shown, Words words, EndingWork work) {
    return work != words.begins_with && shown == words.example;
}

// The results of the search that the page showed. The user's own search goes on filling them
// while the example shows.
template <typename Visit>
void for_each_result_field(Visit visit) {
    visit(&App::searched_query, &BeforeDemo::searched_query);
    visit(&App::offers, &BeforeDemo::offers);
    visit(&App::store_status, &BeforeDemo::store_status);
    visit(&App::interpretation, &BeforeDemo::interpretation);
    visit(&App::hidden_names, &BeforeDemo::hidden_names);
    visit(&App::detail_offer, &BeforeDemo::detail_offer);
}

// The assistant's plan, and how its quote stands. A plan or a quote under way goes on too.
template <typename Visit>
void for_each_plan_field(Visit visit) {
    visit(&App::plan, &BeforeDemo::plan);
    visit(&App::plan_error, &BeforeDemo::plan_error);
    visit(&App::plan_offers, &BeforeDemo::plan_offers);
    visit(&App::plan_choices, &BeforeDemo::plan_choices);
    visit(&App::plan_included, &BeforeDemo::plan_included);
    visit(&App::planning, &BeforeDemo::planning);
    visit(&App::plan_quotes_pending, &BeforeDemo::plan_quotes_pending);
    visit(&App::plan_answered, &BeforeDemo::plan_answered);
}

// The role rows' offers, while the user has kept the trade, and how their quote stands.
void trade_role_offers(App& app, BeforeDemo& own) {
    if (app.rol != own.rol || own.role_offers.size() != app.role_rows.size()) return;
    for (std::size_t row = 0; row < app.role_rows.size(); ++row) {
        std::swap(app.role_rows[row].offers, own.role_offers[row]);
    }
    std::swap(app.role_pending, own.role_pending);
    std::swap(app.role_answered, own.role_answered);
}

// Whatever of the user's own the example replaces and its end puts back just as it was, each
// field of the app beside the one that keeps it meanwhile, by the steps of `load_demo_data`.
template <typename Visit>
void for_each_kept_field(Visit visit) {
    // The search and its results. A search that ends the example clears them at once.
    visit(&App::query, &BeforeDemo::query, Words{DEMO_QUERY, EndingWork::Search});
    // A search that ends the example is for the user's own pieces.
    visit(&App::cantidad, &BeforeDemo::cantidad, Words{DEMO_PIECES_TEXT});
    for_each_result_field(visit);
    // The price history is moved aside rather than copied; the page keeps its choice.
    visit(&App::history_selected, &BeforeDemo::history_selected);
    // The place comes back whole unless the user chose another: `restore_place`.
    // The assistant's form and plan.
    visit(&App::assistant_goal, &BeforeDemo::assistant_goal, Words{DEMO_GOAL, EndingWork::Plan});
    visit(&App::assistant_budget, &BeforeDemo::assistant_budget,
          Words{DEMO_BUDGET, EndingWork::Plan});
    for_each_plan_field(visit);
    // The role rows keep their offers by trade: `restore_role_offers`.
    visit(&App::actualizado, &BeforeDemo::actualizado);
    // The groups go by name: `remove_example_groups`. The records are the user's as they stand,
    // less the example's: `keep_own_records`.
    visit(&App::locales, &BeforeDemo::locales);
}

// Where each record of a list is once the example's are taken out: nothing for those.
using Places = std::vector<std::optional<std::size_t>>;

template <class Record>
Places remove_example_records(std::vector<Record>& records) {
    Places places;
    std::size_t kept = 0;
    for (const Record& record : records) {
        places.push_back(record.example ? std::nullopt : std::optional(kept++));
    }
    std::erase_if(records, [](const Record& record) { return record.example; });
    return places;
}

std::optional<std::size_t> place_of(const Places& places, std::size_t index) {
    return index < places.size() ? places[index] : std::nullopt;
}

struct OwnPlaces {
    Places projects;
    Places orders;
};

// The session's records less the example's, with what it changed of the user's own as it was. A
// current project of the example gives way to the one that was current before.
OwnPlaces leave_out_example_records(const BeforeDemo& own, Guardado& session) {
    for (Proyecto& project : session.proyectos) remove_example_records(project.lineas);
    OwnPlaces places{remove_example_records(session.proyectos),
                     remove_example_records(session.pedidos)};
    // Of what the example gave the user's project, what they did not change comes back.
    for (Proyecto& project : session.proyectos) {
        if (!std::exchange(project.renamed_by_example, false)) continue;
        if (project.nombre == DEMO_PROJECT_NAME) project.nombre = DEFAULT_PROJECT_NAME;
        if (project.tope == DEMO_PROJECT_CAP) project.tope.reset();
    }
    session.proyecto_actual =
        place_of(places.projects, session.proyecto_actual).value_or(own.proyecto_actual);
    ensure_default_project(session);
    if (own.added_favourite_store) std::erase(session.tiendas_favoritas, DEMO_FAVOURITE_STORE);
    remove_example_records(session.favoritos);
    return places;
}

BeforeDemo take_own_data(App& app) {
    BeforeDemo own{.last_ticket = app.last_ticket,
                   .proyecto_actual = app.proyecto_actual,
                   .history = std::move(app.history),
                   .ubicacion = app.ubicacion,
                   .looked_up_place = app.looked_up_place,
                   .usar_ubicacion = app.usar_ubicacion,
                   .place = app.locating || app.nearby_error ? std::nullopt : app.place,
                   .nearby_shops = app.nearby_shops,
                   .rol = app.rol,
                   .add_store_form = app.add_store_form.has_value()};
    for_each_kept_field([&](auto of_app, auto of_own, auto...) { own.*of_own = app.*of_app; });
    for (const RoleRow& row : app.role_rows) own.role_offers.push_back(row.offers);
    own.role_generation = app.role_generation;
    own.role_pending = app.role_pending;
    own.role_answered = app.role_answered;
    return own;
}

// The user's search keeps its generation: its answers go to its own results meanwhile.
void load_search(App& app) {
    app.query = app.searched_query = DEMO_QUERY;
    app.cantidad = DEMO_PIECES_TEXT;
    app.offers = make_demo_offers(app.services);
    app.store_status.clear();
    for (const Offer& offer : app.offers) {
        if (app.store_status.empty() || app.store_status.back().name != offer.store) {
            app.store_status.push_back({offer.store, StoreStatus::State::Done});
        }
        ++app.store_status.back().count;
    }
    app.interpretation = {.producto = "tornillo",
                          .presentacion = "1 1/2 pulgada",
                          .busqueda = app.query,
                          .alternativas = {"pija"},
                          .excluir = {"taladro"},
                          .categorias = {"ferreteria"}};
    const Offer* kit =
        find_first(app.offers, [](const Offer& offer) { return offer.name.starts_with("Kit"); });
    app.hidden_names = {fold_accents_lower(kit->name)};
}

void load_price_history(App& app) {
    app.history = make_demo_history(app.offers);
    record_prices_today(app.history, app.offers);
    ++app.history_revision;
}

void load_place(App& app) {
    forget_place(app);
    app.ubicacion = app.looked_up_place = DEMO_PLACE;
    app.usar_ubicacion = true;
    app.place = make_demo_place();
    app.nearby_shops = make_demo_shops();
}

// A plan of the user's under way keeps its generation: its answers go to their own plan meanwhile.
void load_plan(App& app) {
    app.planning = false;
    app.plan_quotes_pending = 0;
    app.plan_error.reset();
    app.plan_choices.clear();
    app.plan = make_demo_plan();
    app.plan_offers = make_demo_plan_offers(app.services);
    app.plan_included.assign(app.plan->items.size(), true);
    app.assistant_goal = DEMO_GOAL;
    app.assistant_budget = DEMO_BUDGET;
}

void load_role_quotes(App& app) {
    app.role_pending = 0;
    auto quotes = make_demo_role_offers(app.services, get_current_role(app).items);
    for (std::size_t row = 0; row < app.role_rows.size(); ++row) {
        app.role_rows[row].offers = std::move(quotes[row]);
    }
}

void add_store_groups(App& app) {
    app.config.grupo = {{"Mis ferreterías", {"The Home Depot México", "Ferrepat", "Mercado Libre"}},
                        {"Cómputo", {"Cyberpuerta", "DDTech", "PCEL"}}};
    app.before_demo->example_groups.clear();
    for (const Grupo& group : app.config.grupo) {
        app.before_demo->example_groups.push_back(group.nombre);
    }
}

void add_projects(App& app) {
    Proyecto& first = app.proyectos.front();
    if (first.nombre == DEFAULT_PROJECT_NAME && !first.tope) {
        first.nombre = DEMO_PROJECT_NAME;
        first.tope = DEMO_PROJECT_CAP;
        first.renamed_by_example = true;
    }
    app.proyectos.push_back({.nombre = "PC gamer", .tope = 25000, .example = true});
}

void add_budget_lines(App& app) {
    for (const std::size_t offer : {0, 4}) {
        append_offer_line(app, app.offers[offer], parse_piece_count(app));
    }
    app.presupuesto.push_back({.item = "Taquete de plástico 1/4 bolsa de 100",
                               .store = "Tlapalería La Tuerca (ejemplo)",
                               .canal = Canal::EnPersona,
                               .pack = 100,
                               .packs = 5,
                               .price_pack = 38,
                               .phone = "55 5555 0102",
                               .fetched = now_label(),
                               .example = true});
}

void add_orders(App& app) {
    const std::string store(DEMO_FAVOURITE_STORE);
    if (!holds(app.tiendas_favoritas, store)) {
        app.tiendas_favoritas.push_back(store);
        app.before_demo->added_favourite_store = true;
    }

    std::vector<Pedido> templates = order_templates();
    for (Pedido& order : templates) order.example = true;
    Pedido& quoted = templates[0];
    quoted.donde = "favorita";
    quoted.tienda_favorita = store;
    quoted.whatsapp = "55 5555 0103";
    OrderQuote quote{.faltantes = {"cilantro"}};
    for (std::size_t row = 0; row < std::min<std::size_t>(quoted.articulos.size(), 5); ++row) {
        quote.lines.push_back(
            budget_line_from_offer(app.offers[row], quoted.articulos[row].cantidad));
    }
    // It has lines, so it takes.
    std::ignore = apply_order_quote(quoted, std::move(quote), today_iso(), AUTOMATIC_QUOTE);
    quoted.total_anterior = 1.06 * budget_total(quoted.cotizado);
    templates[1].ultima = "2026-11-10";
    app.pedidos = {quoted, templates[1]};
    app.favoritos.push_back(articulo_from_offer(app.offers[2], DEMO_PIECES));
}

void add_suppliers(App& app) {
    app.proveedores = make_demo_suppliers();
    app.locales = make_demo_locales(app.services);
    append(app.offers, find_supplier_offers(app));
    if (!get_env("QX_DEMO_LOCAL")) return;
    const Offer* local = find_first(app.offers, [](const Offer& offer) {
        return offer.store.starts_with("Tlapalería Lupita");
    });
    if (local) app.detail_offer = *local;
}

// What was begun while the example showed may be for its records. The quote of an order of the
// user's asks as if it were not there, and goes on, as do their plan, role quote and search, none
// of which starts while it shows.
void forget_example_work(App& app, const BeforeDemo& own) {
    std::erase_if(app.quoting_orders, [&](const RunningQuote& quote) { return quote.example; });
    if (app.budget_refresh_ticket > own.last_ticket) {
        app.budget_refresh_ticket = 0;
        app.budget_refresh_pending = 0;
    }
}

void remove_example_groups(App& app, const std::vector<std::string>& names) {
    std::erase_if(app.config.grupo, [&](const Grupo& group) { return holds(names, group.nombre); });
    for (std::string* scope : {&app.search_scope, &app.stores_page_scope}) {
        if (scope->starts_with(GROUP_SCOPE_PREFIX) &&
            holds(names, scope->substr(GROUP_SCOPE_PREFIX.size()))) {
            scope->clear();
        }
    }
}

void restore_role_offers(App& app, BeforeDemo& own) {
    const bool same_trade = app.rol == own.rol && own.role_offers.size() == app.role_rows.size();
    for (std::size_t row = 0; row < app.role_rows.size(); ++row) {
        app.role_rows[row].offers =
            same_trade ? std::move(own.role_offers[row]) : std::vector<Offer>();
    }
    // Another trade, or the same chosen again, retired the quote that it waited for.
    app.role_pending =
        same_trade && app.role_generation == own.role_generation ? own.role_pending : 0;
    app.role_answered = own.role_answered;
}

// A window on a record of the example closes; one on the user's own follows it to its place.
void follow_open_forms(App& app, const Places& projects, const Places& suppliers,
                       bool left_project) {
    if (app.project_editor && app.project_editor->index) {
        app.project_editor->index = place_of(projects, *app.project_editor->index);
        if (!app.project_editor->index) app.project_editor.reset();
    }
    if (app.supplier_form && app.supplier_form->index) {
        app.supplier_form->index = place_of(suppliers, *app.supplier_form->index);
        if (!app.supplier_form->index) app.supplier_form.reset();
    }
    if (app.supplier_form && app.supplier_form->supplier.example) app.supplier_form.reset();
    if (app.project_editor && app.project_editor->name_text == DEMO_PROJECT_NAME) {
        app.project_editor.reset();
    }
    // Its line was meant for a project that is gone.
    if (left_project) app.inperson_quote.reset();
}

// The user's records as they stand, with what they made or changed meanwhile, less the example's;
// what points into them follows.
void keep_own_records(App& app, const BeforeDemo& own) {
    Guardado records{.proyectos = current_projects(app),
                     .proyecto_actual = app.proyecto_actual,
                     .pedidos = std::move(app.pedidos),
                     .tiendas_favoritas = std::move(app.tiendas_favoritas),
                     .favoritos = std::move(app.favoritos)};
    const OwnPlaces places = leave_out_example_records(own, records);
    const bool left_project = !place_of(places.projects, app.proyecto_actual);
    app.proyectos = std::move(records.proyectos);
    app.proyecto_actual = records.proyecto_actual;
    app.presupuesto = app.proyectos[app.proyecto_actual].lineas;
    app.pedidos = std::move(records.pedidos);
    app.selected_order = place_of(places.orders, app.selected_order).value_or(0);
    for (RunningQuote& quote : app.quoting_orders) {
        if (quote.order) quote.order = place_of(places.orders, *quote.order);
    }
    app.tiendas_favoritas = std::move(records.tiendas_favoritas);
    app.favoritos = std::move(records.favoritos);
    const Places suppliers = remove_example_records(app.proveedores);
    follow_open_forms(app, places.projects, suppliers, left_project);
}

// The screens that were there before.
void restore_own_data(App& app, BeforeDemo& own, EndingWork work) {
    for_each_kept_field([&](auto of_app, auto of_own, auto... words) {
        if ((gives_back(app.*of_app, words, work) && ...)) app.*of_app = std::move(own.*of_own);
    });
    app.history = std::move(own.history);
    ++app.history_revision;
    remove_example_groups(app, own.example_groups);
    restore_role_offers(app, own);
    // It holds nothing of the example, and its trial may have ended meanwhile: one open before
    // stays as it stands.
    if (!own.add_store_form) app.add_store_form.reset();
}

void restore_place(App& app, const BeforeDemo& own) {
    forget_place(app);
    app.ubicacion = own.ubicacion;
    app.usar_ubicacion = own.usar_ubicacion;
    if (!own.place) return start_place_lookup(app);
    app.looked_up_place = own.looked_up_place;
    app.place = own.place;
    app.nearby_shops = own.nearby_shops;
}

}  // namespace

void load_demo_data(App& app) {
    if (!app.demo_mode) app.before_demo = std::make_shared<BeforeDemo>(take_own_data(app));
    app.demo_mode = true;
    app.known_session.behind = true;
    load_search(app);
    load_price_history(app);
    load_place(app);
    load_plan(app);
    load_role_quotes(app);
    app.actualizado = now_label();

    if (app.config.grupo.empty()) add_store_groups(app);
    if (app.proyectos.size() == 1) add_projects(app);
    if (app.presupuesto.empty()) add_budget_lines(app);
    if (app.pedidos.empty()) add_orders(app);
    if (app.proveedores.empty()) add_suppliers(app);

    app.ai_setup->update([](AiSetupStatus& status) {
        status.busy.reset();
        status.progress.reset();
    });
}

void end_demo(App& app, EndingWork work) {
    if (!std::exchange(app.demo_mode, false)) return;
    BeforeDemo own = std::move(*std::exchange(app.before_demo, nullptr));
    forget_example_work(app, own);
    keep_own_records(app, own);
    restore_own_data(app, own, work);
    // A place that the user chose meanwhile stays.
    if (app.ubicacion == DEMO_PLACE) restore_place(app, own);
    save_session(app);
}

void leave_out_example(const App& app, Guardado& session) {
    const BeforeDemo& own = *app.before_demo;
    leave_out_example_records(own, session);
    // As the example's end gives them back.
    if (session.cantidad == DEMO_PIECES_TEXT) session.cantidad = own.cantidad;
    if (session.ubicacion == DEMO_PLACE) {
        session.ubicacion = own.ubicacion;
        session.usar_ubicacion = own.usar_ubicacion;
    }
    session.actualizado = own.actualizado;
}

Result<OrderOffers> quote_example_order(const Services& services, const Pedido& order,
                                        std::span<const std::string> favourites) {
    const std::vector<Offer> offers = make_demo_offers(services);
    std::vector<Fuente> stores;
    for (const DemoStore& store : DEMO_STORES) {
        stores.push_back({.nombre = std::string(store.name), .activa = true});
    }
    std::vector<Proveedor> suppliers = make_demo_suppliers();
    append(suppliers, make_demo_locales(services));
    return quote_order(services, order, stores_for_order(order, stores, favourites), suppliers,
                       favourites, [&](const Fuente& store, const std::string&) {
                           std::vector<Offer> sold;
                           std::ranges::copy_if(
                               offers, std::back_inserter(sold),
                               [&](const Offer& offer) { return offer.store == store.nombre; });
                           return StoreSearchResult(std::move(sold));
                       });
}

void apply_to_own_work(App& app, FunctionRef<void()> apply) {
    if (!app.demo_mode) return apply();
    BeforeDemo& own = *app.before_demo;
    const auto trade = [&] {
        const auto swap = [&](auto of_app, auto of_own) { std::swap(app.*of_app, own.*of_own); };
        for_each_result_field(swap);
        for_each_plan_field(swap);
        trade_role_offers(app, own);
        own.lent = !own.lent;
    };
    trade();
    apply();
    trade();
}

bool is_example_shown(const App& app) {
    return app.demo_mode && !app.before_demo->lent;
}

// The user's plan quote may still be under way, and keeps its generation.
void requote_example_plan(App& app) {
    app.plan_quotes_pending = 0;
    app.plan_choices.clear();
    app.plan_offers = make_demo_plan_offers(app.services);
    app.plan_offers.resize(app.plan->items.size());
    for (std::size_t row = 0; row < app.plan_included.size(); ++row) {
        if (!app.plan_included[row]) app.plan_offers[row].clear();
    }
    show_status(app, "Precios listos: revisa la propuesta");
}

std::vector<Proveedor> own_suppliers(const App& app) {
    std::vector<Proveedor> suppliers = app.proveedores;
    remove_example_records(suppliers);
    return suppliers;
}

std::vector<Offer> record_own_prices(App& app, std::string_view day,
                                     std::span<const Offer> offers) {
    std::vector<Offer> real;
    std::ranges::copy_if(offers, std::back_inserter(real),
                         [](const Offer& offer) { return !offer.example; });
    record_prices(app.before_demo->history, day, real);
    return real;
}

void keep_refresh_stamp(App& app) {
    if (app.before_demo) app.before_demo->actualizado = app.actualizado;
}

bool wears_example_name(const App& app, std::size_t project) {
    return project < app.proyectos.size() && app.proyectos[project].renamed_by_example &&
           app.proyectos[project].nombre == DEMO_PROJECT_NAME;
}

bool is_example_group(const App& app, std::string_view name) {
    return app.before_demo && holds(app.before_demo->example_groups, name);
}

std::vector<std::string> own_favourite_stores(const App& app) {
    std::vector<std::string> stores = app.tiendas_favoritas;
    if (app.before_demo && app.before_demo->added_favourite_store) {
        std::erase(stores, DEMO_FAVOURITE_STORE);
    }
    return stores;
}

}  // namespace quilora
