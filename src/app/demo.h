#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string_view>
#include <unordered_set>

#include "app/app.h"
#include "base/function_ref.h"
#include "model/session.h"
#include "orders/quoting.h"

namespace quilora {

// Shown before the user makes or changes what goes with the example.
inline constexpr std::string_view EXAMPLE_NOTICE = "Es parte del ejemplo: no se guardará";

// What the example replaced or changed of the user's own, as it stood when the example first
// showed, which its end puts back. The records that the example made bear its mark; those that
// the user makes meanwhile are theirs, and kept.
struct BeforeDemo {
    // The jobs with a later ticket were started while the example showed.
    std::uint64_t last_ticket = 0;
    std::size_t proyecto_actual = 0;
    // Its store was made a favourite.
    bool added_favourite_store = false;
    // The search panel's words and pieces; the pieces are saved with the session.
    std::string query;
    std::string cantidad;
    // The search that it showed, and its results, which its answers go on filling.
    std::string searched_query;
    std::vector<Offer> offers;
    std::vector<StoreStatus> store_status;
    std::optional<Interpretacion> interpretation;
    std::unordered_set<std::string> hidden_names;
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
    // Of the quote that `role_pending` waits for, which choosing a trade again retires.
    std::uint64_t role_generation = 0;
    std::size_t role_pending = 0;
    bool role_answered = false;
    std::string assistant_goal;
    std::string assistant_budget;
    std::optional<Plan> plan;
    std::optional<std::string> plan_error;
    std::vector<std::vector<Offer>> plan_offers;
    std::map<std::size_t, std::size_t> plan_choices;
    std::vector<bool> plan_included;
    bool planning = false;
    std::size_t plan_quotes_pending = 0;
    bool plan_answered = false;
    std::optional<Offer> detail_offer;
    // Whether the window to add a store was open.
    bool add_store_form = false;
    // The fields above are the app's for a moment, to take an answer of the user's own work.
    bool lent = false;
};

// The work that ends the example. It begins with what its own form shows; every other form gets
// the user's words back, unless they typed others meanwhile.
enum class EndingWork { Search, RoleQuote, Plan };

// Fills every screen with an example that needs no network.
void load_demo_data(App& app);
// Real work begins: the example goes, the user's own comes back with what they made or changed of
// it meanwhile and the place that they chose, the work begun on the example is forgotten, and
// what other processes wrote to the session meanwhile is taken in.
void end_demo(App& app, EndingWork work);

// While the example shows, what the files get. The session as the window would write it, less the
// example's records and with what the example changed of the user's own as it was.
void leave_out_example(const App& app, Guardado& session);
// The user's own search, plan and role quote go on while the example shows: `apply` then works on
// their results, which the example's end gives back.
void apply_to_own_work(App& app, FunctionRef<void()> apply);
// The example is on the screen, and not the user's own work lent back to take an answer.
bool is_example_shown(const App& app);
// The example's plan is priced again by its own options, asking no store.
void requote_example_plan(App& app);
std::vector<Proveedor> own_suppliers(const App& app);
// An order of the example is asked of the example's stores and suppliers alone, whatever the
// user has, and without the network.
Result<OrderOffers> quote_example_order(const Services& services, const Pedido& order,
                                        std::span<const std::string> favourites);
// Of prices read while the example shows, those of the real offers, which the user's own history
// gets too.
std::vector<Offer> record_own_prices(App& app, std::string_view day, std::span<const Offer> offers);
// A refresh read the prices of the user's own lines: its time is theirs.
void keep_refresh_stamp(App& app);
std::vector<std::string> own_favourite_stores(const App& app);
// One of the store groups that the example added, which go with it.
bool is_example_group(const App& app, std::string_view name);
// The user's own project under the name and cap that the example gave it, which its end gives
// back: what is done to it is done to theirs.
bool wears_example_name(const App& app, std::size_t project);

}  // namespace quilora
