#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/forms.h"
#include "app/search_state.h"
#include "app/start_options.h"
#include "app/surroundings.h"
#include "model/history.h"
#include "model/interpretacion.h"
#include "model/pedido.h"
#include "model/places.h"
#include "model/plan.h"
#include "settings/config.h"

namespace quilora {

class HistoryWriter;
class ImageLoader;
class Jobs;
class SharedAiSetup;
struct BeforeDemo;
struct HistoryRows;
struct ProposalCache;
struct RoleCache;
struct OfferRatings;

enum class Tab {
    Asistente,
    Historial,
    Buscar,
    Roles,
    Tiendas,
    Cerca,
    Presupuesto,
    Pedidos,
    Proveedores,
    Fuentes,
};

struct StatusMessage {
    std::string text;
    double expires_at = 0;
    bool failure = false;
    // The file whose failed save it tells of.
    std::optional<Path> failed_file;
};

// One article of the chosen trade.
struct RoleRow {
    std::vector<Offer> offers;
    std::uint32_t quantity = 1;
    bool marked = true;
};

// What the window last read from sesion.json or wrote to it, of the parts that other processes
// change too. While the example shows, what it wrote of the user's own, without what the others
// had added, which it takes in when the example ends.
struct KnownSession {
    std::optional<FileStamp> stamp;
    std::vector<Proyecto> proyectos;
    std::vector<Pedido> pedidos;
    // The window holds changes that the file lacks.
    bool behind = false;
};

struct RunningQuote {
    std::uint64_t ticket = 0;
    // Kept up to date as orders come and go; nothing once the order is gone, when only the prices
    // that the answer brings are noted.
    std::optional<std::size_t> order;
    std::vector<Articulo> articulos;
    // Of an order of the example, whose answer goes with it.
    bool example = false;
};

struct MapView {
    // Steps added to the automatic zoom.
    int zoom_offset = 0;
};

// The whole state of the window. Only its own thread touches it: jobs work on copies and answer
// with messages, which are dropped when their generation is no longer the current one.
struct App {
    App(StartOptions options, Surroundings outside);
    // Stops the jobs, waits for them and ends the kept browser.
    ~App();
    App(const App&) = delete;

    const Surroundings surroundings;
    const Services& services = surroundings.services;

    // Settings and stored records.
    Config config;
    Path config_path;
    std::optional<std::string> config_warning;
    History history;
    // Raised by every change of `history`, for what is derived from it.
    std::uint64_t history_revision = 0;
    std::vector<Proveedor> proveedores;
    std::vector<Proveedor> locales;
    Interpretations interpretation_cache;

    // The session. There is always a current project, and `presupuesto` is the working copy of its
    // lines.
    std::vector<Proyecto> proyectos;
    std::size_t proyecto_actual = 0;
    std::vector<BudgetLine> presupuesto;
    std::string ubicacion;
    bool usar_ubicacion = false;
    std::string cantidad = "1";
    std::string rol;
    // When the budget's prices were last refreshed.
    std::string actualizado;
    std::vector<Pedido> pedidos;
    std::vector<std::string> tiendas_favoritas;
    std::vector<Articulo> favoritos;
    bool pedidos_con_app_cerrada = false;
    bool busqueda_ia = false;
    KnownSession known_session;
    double last_session_check = 0;

    // The search.
    std::string query;
    std::string searched_query;
    std::string search_scope;
    std::optional<std::string> only_store;
    std::uint64_t search_generation = 0;
    std::uint64_t reviewed_generation = 0;
    std::vector<Offer> offers;
    std::vector<StoreStatus> store_status;
    std::optional<Interpretacion> interpretation;
    // The folded names that the AI's review set aside.
    std::unordered_set<std::string> hidden_names;
    bool show_set_aside = false;
    // By address, from the start of its check: the price that the product's page stated, if any.
    std::unordered_map<std::string, std::optional<double>> page_checks;
    SortOrder sort_order = SortOrder::Cheapest;
    PieceFilter piece_filter = PieceFilter::All;
    ResultFilters filters;
    std::optional<Offer> detail_offer;
    mutable std::shared_ptr<OfferRatings> offer_ratings;

    // The user's place.
    std::optional<GeoPlace> place;
    // Nearest first.
    std::vector<NearbyShop> nearby_shops;
    std::optional<std::string> nearby_error;
    std::string looked_up_place;
    bool locating = false;
    std::uint64_t location_generation = 0;
    std::optional<std::size_t> selected_map_shop;
    MapView map_view;

    // Roles.
    std::vector<RoleRow> role_rows;
    std::uint64_t role_generation = 0;
    std::size_t role_pending = 0;
    // Some store answered the quote, even with nothing; otherwise its end is a failure.
    bool role_answered = false;
    std::shared_ptr<RoleCache> role_cache;

    // The assistant.
    std::string assistant_goal;
    std::string assistant_budget;
    bool planning = false;
    std::optional<Plan> plan;
    std::optional<std::string> plan_error;
    std::vector<std::vector<Offer>> plan_offers;
    // By row, the user's pick among its `plan_offers`, where later arrivals do not move it.
    std::map<std::size_t, std::size_t> plan_choices;
    std::vector<bool> plan_included;
    std::uint64_t plan_generation = 0;
    std::size_t plan_quotes_pending = 0;
    bool plan_answered = false;
    std::shared_ptr<ProposalCache> proposal_cache;

    // The AI's set-up.
    std::shared_ptr<SharedAiSetup> ai_setup;
    std::string model_name_text = "qwen3:4b";
    std::vector<std::string> model_names;
    std::optional<std::string> model_list_status;
    std::uint64_t model_list_generation = 0;

    // The budget's refresh, whose answers carry its ticket.
    std::uint64_t budget_refresh_ticket = 0;
    std::size_t budget_refresh_pending = 0;
    std::size_t budget_refresh_changed = 0;
    std::size_t budget_refresh_unread = 0;
    std::size_t budget_refresh_read = 0;
    // The projects at its start, to find its own again after a switch, a rename or a deletion.
    std::vector<Proyecto> budget_refresh_projects;

    // The history page.
    std::string history_filter;
    std::optional<std::string> history_selected;
    std::shared_ptr<HistoryRows> history_rows;

    // Orders.
    std::size_t selected_order = 0;
    std::vector<RunningQuote> quoting_orders;
    std::optional<double> last_due_orders_check;
    std::string order_article_text;
    std::string order_article_qty = "1";

    // Stores and suppliers.
    std::string stores_page_scope;
    std::string new_group_name;
    // Known while the pointer rests on the browser switch, whose hint depends on it.
    std::optional<bool> browser_found;
    // How the catalogue's refresh stands, well or badly.
    std::optional<std::string> catalog_error;
    std::string photo_path;
    std::optional<std::string> photo_status;
    bool reading_photo = false;

    // Windows.
    std::optional<InPersonQuoteForm> inperson_quote;
    std::optional<AddStoreForm> add_store_form;
    std::optional<ProjectEditor> project_editor;
    std::optional<SupplierForm> supplier_form;

    // The shell.
    Tab tab = Tab::Buscar;
    // Seconds since the window opened, as of this frame.
    double now = 0;
    std::optional<StatusMessage> status;
    bool demo_mode = false;
    std::shared_ptr<BeforeDemo> before_demo;
    std::optional<Path> screenshot_path;
    std::uint32_t frame_count = 0;
    bool screenshot_requested = false;

    // The last number given to a job that must be told from later ones of its kind.
    std::uint64_t last_ticket = 0;
    std::shared_ptr<HistoryWriter> history_writer;
    std::shared_ptr<ImageLoader> images;
    // Last, so that the jobs have ended before anything they use.
    std::unique_ptr<Jobs> jobs;
};

}  // namespace quilora
