/*
 * Holds the rules for a supplier's sale modes and turns price lists into search offers.
 * `proveedor_sale_modes` is the base: the membership test, the labels and an own supplier's seller
 * text rest on it, so aliased or unknown keys are handled in one place. `offers_from_proveedores`
 * filters products by price and name, and `offer_from_product` gives each one a seller text whose
 * beginning `is_supplier_offer` recognises.
 */
#include "shops/suppliers.h"

#include <algorithm>

#include "base/lists.h"
#include "base/numbers.h"
#include "base/text.h"
#include "model/matching.h"
#include "model/money.h"
#include "shops/contact_links.h"

namespace quilora {
namespace {

// These two texts are both shown and tested: `is_supplier_offer` looks for them at the start of
// `seller`, so `seller_label` must put them first.
constexpr std::string_view OWN_SUPPLIER_LABEL = "Proveedor local";
constexpr std::string_view LOCAL_SHOP_LABEL = "Local sin página";

std::string seller_label(const Proveedor& supplier) {
    if (supplier.externo) {
        // A rating of 4.5 with 12 reviews gives "Local sin página · ★ 4.5 (12 reseñas)"; without a
        // rating the first part stands alone.
        return join_non_empty({LOCAL_SHOP_LABEL, proveedor_rating_label(supplier)}, " · ");
    }
    const std::string modes = join(proveedor_sale_mode_labels(supplier), " · ");
    return fmt::format("{} · {}", OWN_SUPPLIER_LABEL, modes.empty() ? "Proveedor" : modes);
}

Offer offer_from_product(const Services& services, const Proveedor& supplier,
                         const Producto& product) {
    const std::string question = fmt::format("Hola, ¿tienes {}? Lo tengo a {} en tu lista.",
                                             product.nombre, format_currency(product.precio));
    // An offer holds at least 1 piece, so a `piezas` of 0 becomes 1.
    return {
        .name = product.nombre,
        .price = product.precio,
        .pieces = std::max<std::uint32_t>(product.piezas, 1),
        .url = proveedor_whatsapp_link(services, supplier, question),
        .store = supplier.nombre,
        .seller = seller_label(supplier),
        .fetched = product.actualizado.empty() ? "lista del proveedor" : product.actualizado,
        .example = supplier.example,
    };
}

}  // namespace

std::string_view sale_mode_label(std::string_view key) {
    const SaleMode* mode = find_first(SALE_MODES, [&](SaleMode row) { return row.key == key; });
    return mode ? mode->label : "";
}

std::vector<std::string> proveedor_sale_modes(const Proveedor& supplier) {
    // Works on a copy, leaving the supplier unchanged. With no `formas`, `tipo` is the only
    // candidate, and the result is empty when that key is unknown.
    std::vector<std::string> modes = supplier.formas;
    if (modes.empty()) modes.push_back(supplier.tipo);
    // Renaming comes before the filter below, so that the filter judges the key "mayoreo" and not
    // its alias.
    for (std::string& mode : modes) {
        if (mode == "mayorista") mode = "mayoreo";
    }
    std::erase_if(modes, [](const std::string& mode) { return sale_mode_label(mode).empty(); });
    return modes;
}

bool proveedor_sells_as(const Proveedor& supplier, std::string_view key) {
    return holds(proveedor_sale_modes(supplier), key);
}

std::vector<std::string_view> proveedor_sale_mode_labels(const Proveedor& supplier) {
    std::vector<std::string_view> labels;
    // Walks `SALE_MODES` rather than the supplier's list, so labels come in table order and a key
    // listed twice shows once.
    for (const SaleMode& mode : SALE_MODES) {
        if (proveedor_sells_as(supplier, mode.key)) labels.push_back(mode.label);
    }
    return labels;
}

std::string proveedor_rating_label(const Proveedor& supplier) {
    if (!supplier.estrellas) return "";
    const std::string stars = fmt::format("★ {:.1f}", *supplier.estrellas);
    return supplier.resenas ? fmt::format("{} ({} reseñas)", stars, *supplier.resenas) : stars;
}

std::string price_list_request_text(std::string_view supplier_name) {
    return fmt::format("Hola {}, ¿me podrías compartir tu lista de precios actualizada? Gracias.",
                       supplier_name);
}

Proveedor new_proveedor() {
    return {.categorias = {"ferreteria"}, .formas = {"tienda"}};
}

std::vector<Proveedor> load_proveedores() {
    return read_proveedores_file(proveedores_path());
}

std::vector<Offer> offers_from_proveedores(const Services& services,
                                           std::span<const Proveedor> suppliers,
                                           std::string_view query, float min_similarity) {
    // Offers keep the order of suppliers and of their lists, not of likeness; a similarity equal
    // to `min_similarity` is enough.
    std::vector<Offer> offers;
    for (const Proveedor& supplier : suppliers) {
        for (const Producto& product : supplier.productos) {
            // A price that no count of packs can be bought at is offered no more than one of 0.
            if (product.precio > 0 && is_amount(product.precio) &&
                name_similarity(query, product.nombre) >= min_similarity) {
                offers.push_back(offer_from_product(services, supplier, product));
            }
        }
    }
    return offers;
}

bool is_supplier_offer(const Offer& offer) {
    return offer.seller && (offer.seller->starts_with(LOCAL_SHOP_LABEL) ||
                            offer.seller->starts_with(OWN_SUPPLIER_LABEL));
}

}  // namespace quilora
