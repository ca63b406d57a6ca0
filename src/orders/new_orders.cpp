/*
 * Builds the starting values of orders and their articles: a blank order, ready-made templates, an
 * order made from a budget, and articles made from an offer or a budget line. A budget line is
 * first turned into an offer, so both kinds of article follow the same rules.
 */
#include "orders/new_orders.h"

#include <algorithm>

#include "base/dates.h"
#include "base/numbers.h"
#include "base/text.h"
#include "model/store_totals.h"

namespace quilora {
namespace {

// A whole product title finds little in other stores.
constexpr std::size_t SEARCH_WORDS = 7;

}  // namespace

Pedido new_order() {
    return {.nombre = "Mi pedido"};
}

// These articles have a search text and a quantity but no address, so a quote picks by similarity
// and price alone. The intervals are among the FREQUENCY_OPTIONS, which gives each a label of its
// own.
std::vector<Pedido> order_templates() {
    return {
        {.nombre = "Puesto de tacos · semanal",
         .cada_dias = 7,
         .articulos = {{"tortilla de maiz", 10},
                       {"aceite vegetal 20 litros", 1},
                       {"carbon vegetal 5 kg", 4},
                       {"platos desechables", 6},
                       {"servilletas", 4},
                       {"limon", 5},
                       {"cebolla blanca", 5},
                       {"cilantro", 6}}},
        {.nombre = "Oficina · mensual",
         .cada_dias = 30,
         .articulos = {{"papel bond carta 5000 hojas", 1},
                       {"toner", 1},
                       {"cafe molido 1 kg", 2},
                       {"papel higienico", 4},
                       {"bolsa para basura", 2}}},
        {.nombre = "Obra · quincenal",
         .cada_dias = 15,
         .articulos = {{"cemento gris 50 kg", 20},
                       {"varilla 3/8", 30},
                       {"arena m3", 2},
                       {"alambre recocido", 2},
                       {"clavo 2 1/2", 5}}},
    };
}

Pedido order_from_budget(std::string name, const std::vector<BudgetLine>& lines) {
    Pedido order = new_order();
    order.nombre = std::move(name);
    for (const BudgetLine& line : lines) order.articulos.push_back(articulo_from_budget_line(line));
    // When a single store sells everything, later quotes stay with it; otherwise the order keeps
    // its default place.
    if (collect_store_totals(lines).size() == 1) {
        order.donde = "favorita";
        order.tienda_favorita = lines.front().store;
    }
    order.cotizado = lines;
    order.ultima = today_iso();
    order.cotizado_el = fmt::format("{} · desde el presupuesto", now_label());
    // One example line is enough to mark the whole order as an example.
    order.example = std::ranges::any_of(lines, &BudgetLine::example);
    return order;
}

// The name is cut to its first words for searching, and a quantity of 0 becomes 1.
Articulo articulo_from_offer(const Offer& offer, std::uint32_t quantity) {
    return {.busqueda = first_words(offer.name, SEARCH_WORDS),
            .cantidad = std::max<std::uint32_t>(quantity, 1),
            .url = offer.url,
            .tienda = offer.store,
            .imagen = offer.image.value_or(""),
            .example = offer.example};
}

Articulo articulo_from_budget_line(const BudgetLine& line) {
    const Offer bought{.name = line.item,
                       .url = line.url,
                       .image = line.image,
                       .store = line.store,
                       .example = line.example};
    // The quantity is the line's pieces, not its packs.
    return articulo_from_offer(bought, saturate_u32(line_pieces(line)));
}

}  // namespace quilora
