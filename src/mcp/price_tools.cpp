/*
 * Turns tool arguments into store searches, and the offers found into JSON with Spanish keys. A
 * product search filters the offers by name, orders them by cost for the wanted quantity and shows
 * the first ones. A list quote searches article by article, then has the plan code choose among
 * the candidates under the budget. Both load the settings on each call and search through
 * search_all_stores_mcp, which also records the prices it finds.
 */
#include "mcp/price_tools.h"

#include <cmath>

#include "base/lists.h"
#include "mcp/arguments.h"
#include "mcp/search.h"
#include "model/matching.h"
#include "model/plan_fit.h"
#include "model/pricing.h"

namespace quilora {
namespace {

constexpr std::uint32_t USUAL_RESULTS = 10;
constexpr std::uint32_t MAX_RESULTS = 50;

// The piece price keeps four decimals, because a piece from a large pack may cost less than a
// cent: 0.03333 becomes 333.3, rounds to 333 and is given as 0.0333. The pack count and the cost
// depend on `quantity`, so the same offer reads differently for another quantity.
Json offer_to_mcp_json(const Offer& offer, std::uint32_t quantity) {
    return Json::Object{
        {"tienda", offer.store},
        {"certificada", offer.certified},
        {"producto", offer.name},
        {"precio_paquete", offer.price},
        {"piezas_por_paquete", offer.pieces},
        {"precio_por_pieza", std::round(piece_price(offer) * 10'000) / 10'000},
        {"paquetes_para_cantidad", packs_needed(quantity, offer.pieces)},
        {"costo_para_cantidad", cost_for_quantity(offer, quantity)},
        {"promocion", is_promotion(offer)},
        {"precio_antes", offer.list_price},
        {"existencia", offer.in_stock},
        {"url", offer.url},
        {"precio_consultado", offer.fetched},
    };
}

Json offers_to_mcp_json(std::span<const Offer* const> offers, std::uint32_t quantity,
                        std::size_t limit) {
    // first() needs a count within the span, hence the smaller of the two: 3 offers under a limit
    // of 10 give 3.
    return to_json_array(offers.first(std::min(offers.size(), limit)),
                         [&](const Offer* offer) { return offer_to_mcp_json(*offer, quantity); });
}

Json failure_to_mcp_json(const FailedStore& failure) {
    return Json::Object{{"tienda", failure.store}, {"error", failure.error}};
}

// The pointers lead into `offers`, which has to outlive the result. A similarity equal to
// MIN_SIMILARITY is enough, and the offers keep their order.
std::vector<const Offer*> select_matching_offers(std::span<const Offer> offers,
                                                 std::string_view query) {
    std::vector<const Offer*> matching;
    for (const Offer& offer : offers) {
        if (!is_sold_out(offer) && name_similarity(query, offer.name) >= MIN_SIMILARITY) {
            matching.push_back(&offer);
        }
    }
    return matching;
}

// Gives nothing for an article whose 'busqueda' is not a text, the one field it can't do without.
// The name falls back to the trimmed search, the category to "general", the priority to "esencial"
// and the share to 0.
std::optional<PlanItem> read_plan_item_json(const Json& article) {
    const std::optional<std::string_view> search = article["busqueda"].string();
    if (!search) return std::nullopt;
    return PlanItem{
        .nombre = std::string(article["nombre"].string().value_or(trim(*search))),
        .busqueda = std::string(trim(*search)),
        .cantidad = read_count(article["cantidad"]),
        .categoria = std::string(article["categoria"].string().value_or("general")),
        .prioridad = read_flag(article["opcional"]) ? "opcional" : "esencial",
        // An article's share is read as leniently as the rest of it.
        .porcentaje = read_amount(article, "porcentaje").value_or({}).value_or(0),
    };
}

// Articles that can't be read are skipped, so positions in the result are not those of the
// request: when the second of three is skipped, the third becomes items[1]. An empty list counts
// as a missing argument, while a list with no usable article has an error of its own.
Result<std::vector<PlanItem>> read_plan_items(const Json::Array& articles) {
    if (articles.empty()) return missing_argument("articulos");
    std::vector<PlanItem> items;
    for (const Json& article : articles) {
        if (auto item = read_plan_item_json(article)) items.push_back(*std::move(item));
    }
    if (items.empty()) return fail("ningún artículo trae 'busqueda'");
    // Done after the skipping, so that only the articles that remain take part in the shares.
    normalize_shares(items);
    return items;
}

// Gives one list of offers for each item, at the item's position, and an empty one when nothing
// was found, so that both can be paired by index. Articles are searched one after another; only
// the stores of a single article are searched at once.
std::vector<std::vector<Offer>> search_plan_items_mcp(std::span<const PlanItem> items,
                                                      const Config& config) {
    std::vector<std::vector<Offer>> offers;
    for (const PlanItem& item : items) {
        const std::vector<Fuente> stores = stores_for_category(config.fuente, item.categoria);
        offers.push_back(search_all_stores_mcp(stores, item.busqueda).offers);
    }
    return offers;
}

// Items, fit.choices and candidates run in parallel, and a choice is an index into the candidates
// of its own item.
Json article_choices_to_mcp_json(std::span<const PlanItem> items, const PlanFit& fit,
                                 std::span<const Candidates> candidates) {
    Json::Array articles;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The choice starts as null, so the key is present for an article that got no offer too.
        Json article = Json::Object{{"articulo", items[i].nombre}, {"eleccion", nullptr}};
        if (const std::optional<std::size_t> choice = fit.choices[i]) {
            article.set("eleccion", offer_to_mcp_json(*candidates[i][*choice], items[i].cantidad));
            article.set("opciones_encontradas", candidates[i].size());
        } else {
            // An article without a choice either was taken out to meet the budget or had nothing
            // to choose from; `removed` tells the two apart.
            article.set("motivo", holds(fit.removed, i) ? "se quitó para no pasarse del presupuesto"
                                                        : "sin ofertas que coincidan");
        }
        articles.push_back(std::move(article));
    }
    return articles;
}

}  // namespace

Result<Json> search_product_tool(const Json& arguments) {
    const Result<std::string> query = read_required_text(arguments, "consulta");
    if (!query) return query.error();
    const std::uint32_t quantity = read_count(arguments["cantidad"]);
    // A request for 80 results gets 50, and one that names no number falls back to 10.
    const std::uint32_t limit =
        std::min(read_count(arguments["max_resultados"], USUAL_RESULTS), MAX_RESULTS);

    const StoresAnswer answer = search_all_stores_mcp(
        stores_for_category(load_config_mcp().fuente, arguments["categoria"].text()), *query);
    std::vector<const Offer*> offers = select_matching_offers(answer.offers, *query);
    // All the matches are ordered before the limit applies, so the cut drops the dearest. The
    // total reported below counts them uncut.
    order_cost_for_quantity(offers, quantity);

    return Json::Object{
        {"consulta", *query},
        {"cantidad", quantity},
        {"resultados", offers_to_mcp_json(offers, quantity, limit)},
        {"total_encontrados", offers.size()},
        {"tiendas_con_error", to_json_array(answer.failures, failure_to_mcp_json)},
        {"nota",
         "Precios leídos de las páginas de las tiendas en este momento; confírmalos en el enlace "
         "antes de comprar."},
    };
}

Result<Json> quote_list_tool(const Json& arguments) {
    const Result<std::vector<PlanItem>> items = read_plan_items(arguments["articulos"].array());
    if (!items) return items.error();
    // A budget past what can be summed limits nothing, as none does.
    const double given = read_amount(arguments, "presupuesto").value_or({}).value_or(0);
    // Zero or less means no budget, and then neither the remainder nor the verdict is worked out.
    // With a budget of 1000 and a total of 850, the remainder is 150.
    const std::optional<double> budget = given > 0 ? std::optional(given) : std::nullopt;

    const std::vector<std::vector<Offer>> offers = search_plan_items_mcp(*items, load_config_mcp());
    const std::vector<Candidates> candidates = collect_plan_candidates(*items, offers);
    const PlanFit fit = fit_plan_to_budget(*items, candidates, budget);

    return Json::Object{
        {"articulos", article_choices_to_mcp_json(*items, fit, candidates)},
        {"total", fit.total},
        {"presupuesto", budget},
        {"sobra", budget ? Json(*budget - fit.total) : Json()},
        {"dentro_del_presupuesto", budget ? Json(is_within_budget(fit.total, *budget)) : Json()},
    };
}

}  // namespace quilora
