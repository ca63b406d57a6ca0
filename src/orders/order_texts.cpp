/*
 * Writes the texts that present an order: short labels for lists, and the WhatsApp message with
 * the link that opens it. The message is built from the last quote when that has lines, and from
 * the bare articles otherwise. The functions only read the order they are given.
 */
#include "orders/order_texts.h"

#include "base/lists.h"
#include "base/text.h"
#include "model/money.h"
#include "shops/contact_links.h"

namespace quilora {
namespace {

std::string quoted_lines_text(std::span<const BudgetLine> lines) {
    std::string text;
    for (const BudgetLine& line : lines) {
        text += fmt::format("- {} paq. de {} ({} pzas): {}\n", line.packs, line.item,
                            line_pieces(line), format_currency(line_subtotal(line)));
    }
    return text + fmt::format("Total aprox.: {}\n", format_currency(budget_total(lines)));
}

std::string articles_text(std::span<const Articulo> articles) {
    std::string text;
    for (const Articulo& article : articles) {
        text += fmt::format("- {} x {}\n", article.cantidad, article.busqueda);
    }
    return text;
}

// The supplier hears of every article: those the quote priced, then those it did not find, which
// the total leaves out. Each missing text takes the quantity of its own article, in order.
std::string missing_text(const Pedido& order) {
    if (order.faltantes.empty()) return "";
    std::string text = "Sin precio (no van en el total):\n";
    // Marks the articles already used, so that two with the same text are told apart. With "limon"
    // ordered as 5 and as 2 and both missing, the lines read 5 and then 2; without the marks both
    // would read 5.
    std::vector<bool> taken(order.articulos.size());
    for (const std::string& missing : order.faltantes) {
        std::size_t index = 0;
        while (index < taken.size() &&
               (taken[index] || order.articulos[index].busqueda != missing)) {
            ++index;
        }
        // No free article has this text, as when it was reworded after the quote, so it is listed
        // without a quantity.
        if (index == taken.size()) {
            text += fmt::format("- {}\n", missing);
            continue;
        }
        taken[index] = true;
        text += fmt::format("- {} x {}\n", order.articulos[index].cantidad, missing);
    }
    return text;
}

// A favourite store that was never named reads as all stores, which is also how such an order is
// quoted.
std::string sellers_text(const Pedido& order) {
    if (order.donde == "favorita" && !order.tienda_favorita.empty()) {
        return "★ " + order.tienda_favorita;
    }
    return order.donde == "favoritas" ? "★ mis favoritas" : "todas las tiendas";
}

// The order's own number comes first. The supplier is found by its exact name, whatever the
// order's place setting says; without a match the number is empty.
std::string order_phone(const Pedido& order, std::span<const Proveedor> suppliers) {
    if (!is_blank(order.whatsapp)) return order.whatsapp;
    const Proveedor* favourite = find_first(suppliers, [&](const Proveedor& supplier) {
        return supplier.nombre == order.tienda_favorita;
    });
    return favourite ? favourite->telefono : "";
}

}  // namespace

std::string_view frequency_label(std::uint32_t days) {
    const FrequencyOption* option =
        find_first(FREQUENCY_OPTIONS, [&](FrequencyOption row) { return row.days == days; });
    // The view points into a constant table or a literal, so it stays valid after the call.
    return option ? option->label : "Personalizado";
}

std::string_view where_label(std::string_view donde) {
    const WhereOption* option =
        find_first(WHERE_OPTIONS, [&](WhereOption row) { return row.value == donde; });
    return option ? option->label : "En todas las tiendas";
}

// A weekly order of 3 articles without a favourite reads "Cada semana · 3 artículos · todas las
// tiendas".
std::string order_summary(const Pedido& order) {
    return fmt::format("{} · {} artículos · {}", frequency_label(order.cada_dias),
                       order.articulos.size(), sellers_text(order));
}

std::string favourite_label(const Articulo& favourite, std::size_t length) {
    return fmt::format("{} · {}", truncate_text(favourite.busqueda, length), favourite.tienda);
}

std::string order_whatsapp_text(const Pedido& order) {
    // The missing articles are named only next to quoted lines, since the bare list already holds
    // every article.
    return fmt::format("Hola, quiero hacer mi pedido ({}):\n{}Gracias.", order.nombre,
                       order.cotizado.empty()
                           ? articles_text(order.articulos)
                           : quoted_lines_text(order.cotizado) + missing_text(order));
}

std::string order_whatsapp_link(const Services& services, const Pedido& order,
                                std::span<const Proveedor> suppliers) {
    return whatsapp_chat_link(services, order_phone(order, suppliers), order_whatsapp_text(order));
}

}  // namespace quilora
