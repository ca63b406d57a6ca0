/*
 * Builds the invented offers, price history and shopping plan that fill the example, from tables
 * written here and without asking any store. The screws, the plan's options and a trade's articles
 * all become offers through `make_offer`, which marks them as example records and gives each its
 * link. The history is worked out backwards from the offers handed to it, so those have to be made
 * first. The plan and its offers are tied by position alone: row n of the offers belongs to item n
 * of the plan.
 */
#include <cmath>

#include "app/demo/examples.h"
#include "base/dates.h"
#include "base/text.h"
#include "model/packs.h"

namespace quilora {
namespace {

// The positions follow `DEMO_STORES`, where STORE_D comes before STORE_C. Reordering that array
// would move the screws below to other stores without any error.
constexpr DemoStore STORE_A = DEMO_STORES[0];
constexpr DemoStore STORE_B = DEMO_STORES[1];
constexpr DemoStore STORE_D = DEMO_STORES[2];
constexpr DemoStore STORE_C = DEMO_STORES[3];

constexpr std::array<DemoStore, 3> DEMO_PLAN_STORES = {
    {{"Cyberpuerta (ejemplo)"}, {"DDTech (ejemplo)"}, {"Mercado Libre (ejemplo)"}}};

struct Listing {
    DemoStore store;
    // A view, so the text behind it has to live until `make_offer` copies it.
    std::string_view name;
    double price = 0;
    std::optional<double> list_price;
    bool in_stock = true;
};

// The order counts: a row's position gives its link, and that position modulo three gives its
// price trend in `make_demo_history`. The pack size stands only in the name, where
// `pieces_per_pack` looks for it.
constexpr Listing SCREWS[] = {
    {STORE_A, "CAJA DE 100 TORNILLOS PARA MADERA DE 1 1/2 PULGADAS PLATA", 129, 149},
    {STORE_A, "BOLSA DE 500 TORNILLOS PARA MADERA 1 1/2 PULGADA ZINCADO", 489},
    {STORE_A, "BLÍSTER DE 25 TORNILLOS PARA MADERA DE 1 1/2 PULGADA PLATA", 49},
    {STORE_A, "TORNILLO PARA MADERA 1 1/2 PULGADA CABEZA PLANA 50 PIEZAS", 72},
    {STORE_B, "Tornillo Para Madera 8 X 1 1/2 Caja Con 1000 Piezas", 698, 820},
    {STORE_B, "Tornillos Para Madera 1 1/2 Pulgadas 200 Pzas Phillips", 215},
    {STORE_B, "Kit 100 Tornillos Para Madera 1 1/2 Negro Tablaroca", 99, std::nullopt, false},
    {STORE_C, "Pija para madera 8 x 1 1/2 c/1000 mayoreo", 640},
    {STORE_C, "Pija madera 8 x 1 1/2 bolsa con 250", 198},
    {STORE_D, "Tornillo madera 1 1/2 cabeza plana caja de 100", 118},
    {STORE_D, "Tornillo madera 1 1/2 pieza suelta", 1.80},
    {STORE_D, "TORNILLO PARA MADERA 1 1/2 CAJA DE 500 PIEZAS", 455, 499},
};

struct PlanOption {
    std::string_view name;
    double price = 0;
};

// The words are looked up in the folded name, so they have to be written here in lower case and
// without accents. The first match wins, and a name that matches nothing gets the general picture.
std::string demo_image_for_name(std::string_view name) {
    const std::string folded = fold_accents_lower(name);
    const auto says = [&](std::string_view word) { return contains(folded, word); };
    if (says("tarjeta de video") || says("rtx")) return "demo:gpu";
    // Tested before the screws, because "BOLSA DE 500 TORNILLOS" holds words of both tests and
    // would otherwise get `demo:tornillos`.
    if (says("bolsa") || says("1000") || says("kit")) return "demo:bolsa";
    if (says("tornillo") || says("pija")) return "demo:tornillos";
    return "demo:componente";
}

// `fragment` is the only part of the link that varies, so it has to differ between the offers of a
// set. The pieces and the image are not set here; callers that want them fill them in afterwards.
Offer make_offer(const Services& services, const Listing& listing, std::string_view fragment) {
    return {.name = std::string(listing.name),
            .price = listing.price,
            .list_price = listing.list_price,
            .url = fmt::format("{}#{}", services.documentation, fragment),
            .store = std::string(listing.store.name),
            .in_stock = listing.in_stock,
            .certified = listing.store.certified,
            .fetched = now_label(),
            .example = true};
}

double scale_price(double price, double factor) {
    // Rounds to whole cents: 129 by 1.11 gives 143.19.
    return std::round(factor * price * 100) / 100;
}

PlanItem make_plan_item(std::string nombre, std::string busqueda, double porcentaje,
                        std::string prioridad, std::string nota) {
    return {.nombre = std::move(nombre),
            .busqueda = std::move(busqueda),
            .unidad = "pieza",
            .categoria = "computo",
            .prioridad = std::move(prioridad),
            .porcentaje = porcentaje,
            .nota = std::move(nota)};
}

}  // namespace

std::vector<Offer> make_demo_offers(const Services& services) {
    std::vector<Offer> offers;
    for (const Listing& listing : SCREWS) {
        // `offers` has not grown yet, so its size is the index of this row: the links run from
        // `ejemplo-0` to `ejemplo-11`.
        Offer offer = make_offer(services, listing, fmt::format("ejemplo-{}", offers.size()));
        offer.pieces = pieces_per_pack(offer.name);
        offer.image = demo_image_for_name(offer.name);
        offers.push_back(std::move(offer));
    }
    return offers;
}

// Records three past days, oldest first, and leaves today out. The offers passed in hold today's
// prices, and each past price is one of them times a factor. The first offer, at 129, gets 143.19,
// 138.03 and 132.87, so it has fallen; the second, at 489, gets 449.88, 469.44 and 489, so it has
// risen.
History make_demo_history(std::span<const Offer> offers) {
    History history;
    const Day today = parse_day(today_iso()).value_or(0);
    for (const auto& [days_back, factor] : {std::pair(6, 1.08), {3, 1.04}, {1, 1.0}}) {
        // A third of the prices have fallen, a third have risen and the rest have stayed.
        const std::array<double, 3> factors = {factor + 0.03, 2 - factor, 1};
        // A fresh copy for each day, so that the factors apply to today's price and do not pile up
        // from one day to the next.
        std::vector<Offer> past(offers.begin(), offers.end());
        for (std::size_t index = 0; index < past.size(); ++index) {
            past[index].price = scale_price(past[index].price, factors[index % factors.size()]);
        }
        record_prices(history, format_day(today - days_back), past);
    }
    return history;
}

// The percentages of the nine items add up to 100, so a change to one has to be made up in
// another. Adding, removing or moving an item needs the same change in the rows of
// `make_demo_plan_offers`.
Plan make_demo_plan() {
    return {
        .titulo = "PC gamer para 1440p",
        .items =
            {
                make_plan_item("Tarjeta de video", "tarjeta de video rtx 4060", 32, "esencial",
                               "Lo que más impacta en juegos"),
                make_plan_item("Procesador", "procesador ryzen 5 7600", 15, "esencial",
                               "Socket AM5"),
                make_plan_item("Tarjeta madre", "tarjeta madre b650", 12, "esencial",
                               "AM5 con DDR5"),
                make_plan_item("Memoria RAM", "memoria ram ddr5 32gb", 9, "esencial",
                               "2 × 16 GB, DDR5"),
                make_plan_item("SSD NVMe", "ssd nvme 1tb", 7, "esencial", ""),
                make_plan_item("Fuente de poder", "fuente de poder 650w 80 plus", 7, "esencial",
                               "650 W alcanza para RTX 4060"),
                make_plan_item("Gabinete", "gabinete atx", 6, "esencial", ""),
                make_plan_item("Monitor 27 1440p", "monitor 27 1440p 165hz", 10, "opcional",
                               "Si ya tienes monitor, quítalo"),
                make_plan_item("Kit teclado y mouse", "kit teclado mouse gamer", 2, "opcional", ""),
            },
        .notas = {"Ryzen 5 7600 + B650 usan socket AM5 y memoria DDR5: son compatibles.",
                  "Con 650 W 80 Plus Bronze sobra potencia para la RTX 4060."}};
}

std::vector<std::vector<Offer>> make_demo_plan_offers(const Services& services) {
    // One row for each item of `make_demo_plan`, in its order, with the cheapest option first.
    const std::vector<std::vector<PlanOption>> options = {
        {{"Tarjeta de video RTX 4060 8GB", 6299},
         {"Tarjeta de video RTX 4060 8GB OC", 6890},
         {"Tarjeta de video RTX 4060 Ti 8GB", 8199}},
        {{"Procesador AMD Ryzen 5 7600", 3399}, {"Procesador AMD Ryzen 5 7600X", 3799}},
        {{"Tarjeta madre B650M AM5 DDR5", 2499}, {"Tarjeta madre B650 ATX AM5 wifi", 3199}},
        {{"Memoria RAM DDR5 32GB (2x16) 5600", 1649}, {"Memoria RAM DDR5 32GB 6000 RGB", 2099}},
        {{"SSD NVMe 1TB PCIe 4.0", 999}, {"SSD NVMe 1TB Gen4 7000 MB/s", 1399}},
        {{"Fuente de poder 650W 80 Plus Bronze", 1099},
         {"Fuente de poder 650W 80 Plus Gold modular", 1599}},
        {{"Gabinete ATX con 3 ventiladores", 899}, {"Gabinete ATX cristal templado", 1299}},
        {{"Monitor 27 1440p 165Hz IPS", 4299}, {"Monitor 27 pulgadas 1440p 170Hz", 4699}},
        {{"Kit teclado mouse gamer RGB", 449}},
    };
    std::vector<std::vector<Offer>> rows(options.size());
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t choice = 0; choice < options[row].size(); ++choice) {
            const auto& [name, price] = options[row][choice];
            // Starts one store further on in each row, so the options of a row, three at most,
            // come from different stores: row 1 takes stores 1 and 2.
            const DemoStore& store = DEMO_PLAN_STORES[(row + choice) % DEMO_PLAN_STORES.size()];
            Offer offer =
                make_offer(services, {store, name, price}, fmt::format("ia-{}-{}", row, choice));
            // The second option of an even row shows a higher list price: 6890 in row 0 gets
            // 7716.80. The last row is even too, but has a single option and gets none.
            if (choice == 1 && row % 2 == 0) offer.list_price = 1.12 * price;
            offer.image = demo_image_for_name(name);
            rows[row].push_back(std::move(offer));
        }
    }
    return rows;
}

// Makes one row for each article, in the order of `items`, with prices that depend only on the
// position of the article and the store, so the same list gives the same prices each time.
std::vector<std::vector<Offer>> make_demo_role_offers(const Services& services,
                                                      std::span<const RoleItem> items) {
    // One word for each store, by position. The array takes its size from `DEMO_STORES`, so a
    // store added there without a word here gets an empty one.
    constexpr std::array<std::string_view, DEMO_STORES.size()> WORDS = {"", "marca económica",
                                                                        "uso rudo", "promo"};
    std::vector<std::vector<Offer>> rows(items.size());
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // Spreads the base prices between 40 and 939: row 1 gets 177, and row 7 wraps round, 959 %
        // 900 + 40, to 99.
        const auto base = static_cast<double>(137 * row % 900 + 40);
        for (std::size_t store = 0; store < DEMO_STORES.size(); ++store) {
            // Each article is missing from one store.
            if ((store + row + 1) % DEMO_STORES.size() == 0) continue;
            const std::string name = fmt::format("{} {}", items[row].nombre, WORDS[store]);
            // Each store is 7 % of the base dearer than the one before: a base of 177 gives
            // 152.22, 164.61, 177 and 189.39. The listing only views `name`, which therefore has
            // to be a variable that outlives it.
            Listing listing{DEMO_STORES[store], name,
                            scale_price(base, 0.86 + 0.07 * static_cast<double>(store))};
            if (WORDS[store] == "promo") listing.list_price = 1.2 * base;
            rows[row].push_back(
                make_offer(services, listing, fmt::format("rol-{}-{}", row, store)));
        }
    }
    return rows;
}

}  // namespace quilora
