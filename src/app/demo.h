#pragma once

#include <cstdint>
#include <map>
#include <unordered_set>

#include "app/app.h"

namespace quilora {

// The user's own, as it stood when the example first showed: all that the example changes of it,
// which its end puts back. Nothing of the example reaches a file meanwhile, so nothing is lost.
struct BeforeDemo {
    // The jobs with a later ticket were started while the example showed.
    std::uint64_t last_ticket = 0;
    std::vector<Proyecto> proyectos;
    std::size_t proyecto_actual = 0;
    std::vector<BudgetLine> presupuesto;
    // The search panel's words and pieces; the pieces are saved with the session.
    std::string query;
    std::string cantidad;
    // The search that it showed, and its results.
    std::string searched_query;
    std::vector<Offer> offers;
    std::vector<StoreStatus> store_status;
    std::optional<Interpretacion> interpretation;
    std::unordered_set<std::string> hidden_names;
    std::vector<Pedido> pedidos;
    std::size_t selected_order = 0;
    // As they pointed at those orders.
    std::vector<RunningQuote> quoting_orders;
    std::vector<std::string> tiendas_favoritas;
    std::vector<Articulo> favoritos;
    std::vector<Proveedor> proveedores;
    std::vector<Proveedor> locales;
    // Those that the example added to the settings, which the settings file never gets.
    std::vector<std::string> example_groups;
    History history;
    std::optional<std::string> history_selected;
    std::string actualizado;
    std::string ubicacion;
    std::string looked_up_place;
    bool usar_ubicacion = false;
    // Nothing unless its lookup had ended well.
    std::optional<GeoPlace> place;
    std::vector<NearbyShop> nearby_shops;
    // Of the trade chosen then.
    std::string rol;
    std::vector<std::vector<Offer>> role_offers;
    std::string assistant_goal;
    std::string assistant_budget;
    std::optional<Plan> plan;
    std::optional<std::string> plan_error;
    std::vector<std::vector<Offer>> plan_offers;
    std::map<std::size_t, std::size_t> plan_choices;
    std::vector<bool> plan_included;
    std::optional<Offer> detail_offer;
    std::optional<InPersonQuoteForm> inperson_quote;
    // Whether the window to add a store was open.
    bool add_store_form = false;
    std::optional<ProjectEditor> project_editor;
    std::optional<SupplierForm> supplier_form;
};

// The work that ends the example. It begins with what its own form shows; every other form gets
// the user's words back, unless they typed others meanwhile.
enum class EndingWork { Search, RoleQuote, Plan };

// Fills every screen with an example that needs no network.
void load_demo_data(App& app);
// Real work begins: the example goes, the user's own comes back with the place that they chose
// meanwhile, the work begun on the example is forgotten, and saving resumes.
void end_demo(App& app, EndingWork work);

}  // namespace quilora
