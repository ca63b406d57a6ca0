#include "sources/page/shown_price.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <span>

#include "base/lists.h"
#include "base/numbers.h"
#include "base/regex.h"
#include "base/text.h"

namespace quilora {
namespace {

// More amounts than this are not one product's.
constexpr std::size_t MAX_AMOUNTS = 24;
// An amount among more words than this is part of a sentence.
constexpr std::size_t MAX_WORDS_AROUND = 9;
// Of two bare amounts, one this many times the other is not its list price.
constexpr double MAX_UNMARKED_MARKDOWN = 4;

// What an amount is to its product. The price is taken from the first of these roles that some
// amount has, and never from the last two.
enum class Role {
    Sale,
    Plain,
    // With words that are not understood: "precio club", "garantía extendida".
    Labelled,
    // The price unless there is a sale: "precio normal".
    Regular,
    // The price only for want of another: per kilo, before tax, "desde".
    Secondary,
    Former,
    // Instalments, shipping, savings, prices under conditions, other currencies.
    Aside,
};

struct Amount {
    double value = 0;
    Role role = Role::Plain;
    bool per_unit = false;
};

bool is_foreign(const ShownAmount& amount) {
    static const Regex before(R"(\b(?:usd?|u\.s\.|cad?|eur|ar|cop|clp|dlls?)[ :]*$)");
    static const Regex after(R"(^(?:usd|us\b|dlls?|dls|dolares|cad\b|eur|ars\b|cop\b|clp\b))");
    // In "$10 USD $180" the code belongs to the first.
    const bool follows_amount = trim(amount.before).size() == 3 && amount.before[0] == ' ';
    return after.matches(amount.after) || (!follows_amount && before.matches(amount.before));
}

bool is_worded_aside(const ShownAmount& amount) {
    static const Regex label(
        R"((?:\b(?:ahorr[aeo]s?|te ahorras|save|envio|flete|shipping|enganche|mensualidad|abono)"
        R"(|(?:envio|entrega|mayoreo|ahorro) (?![^\n]*grat)[^\n:]{1,24}(?=:)|mensual|quincenal|semanal)"
        R"(|pago (?:inicial|mensual|semanal|quincenal)|mayoreo|socios?|miembros?|a credito)"
        R"(|con (?:tarjeta|cupon|membresia|credito|transferencia)[\w ]{0,20}|bonificacion|monedero|cashback)"
        R"(|gana|recibe|obten|hasta|subtotal|mas opciones de compra|otras? (?:ofertas?|opciones(?: de compra)?))"
        R"(|otros vendedores|nuevos? y usados?(?: \(\d+\))?|\d+ (?:ofertas?|nuevos?|usados?)\b[\w ]{0,40}(?= desde)))"
        R"((?: desde| hasta| por| estimado)?:?\s?)"
        R"(|(?<!con |% |de )\b(?:descuento|cupon)(?: |:\s))"
        R"(|\b(?:meses|msi|intereses|pagos|mensualidades|quincenas|semanas|cuotas))"
        R"((?:\*?\s(?:de|desde|x)\s?|:\s?))"
        R"(|(?<![\w.])(?<!\d x )\d{1,2} ?(?:x|por) ?|(?:\n|^ )[-−+] ?|(?:^| )[-−+])"
        R"(|(?:\d\+|\d o mas|a partir de \d+|\bmas de \d+)(?: (?:pzas?|piezas|unidades)\.?)?:? )"
        R"(|\b(?:gratis|compras?|pedidos?)\b[\w ]* (?:de|desde|a|en|sobre|\+) ?)"
        R"(|\w(?<!partir|precio|%) de )$)");
    static const Regex suffix(
        R"(^\*?(?:(?:/|al|por|x|a la|cada) ?(?:mes|semana|quincena)|mensual|semanal|quincenal)"
        R"(|x ?\d+ ?(?:meses|msi|pagos)|en \d+ (?:quincenas|semanas)|off\b|menos\b|a credito)"
        R"(|de (?:descuento|dto|envio|ahorro|regalo|bonificacion|enganche|cashback))"
        R"(|en (?:monedero|puntos|dinero|tu primera)|pagando |(?:con|por) (?:tarjeta|cupon|transferencia))"
        R"(|\(?(?:de|en|con) otr[oa]s (?:vendedores|ofertas|tiendas)|\((?:otros vendedores|\d+ ofertas?\b))"
        R"(|(?:c/u )?(?:a partir de|comprando|llevando) \d|(?:de |al |en )?mayoreo$))");
    // A link may be a long name with the price at its end.
    const bool ends_link = amount.node->parent->tag == "a" && amount.after.empty();
    return label.matches(amount.before) || suffix.matches(amount.after) ||
           (!ends_link && split_words(amount.node->text).size() > MAX_WORDS_AROUND);
}

// However it is worded, an amount beside "N meses" that is an Nth of another is an instalment.
bool is_share_of_another(const ShownAmount& amount, std::span<const ShownAmount> all) {
    static const Regex months(R"(\b(\d{1,2}) ?(?:meses|msi|pagos|mensualidades))");
    const std::string around = amount.before + " " + amount.after;
    return std::ranges::any_of(months.find_all(around), [&](const RegexMatch& match) {
        const double count = parse_real(match[1]).value_or(0);
        return count > 1 && std::ranges::any_of(all, [&](const ShownAmount& whole) {
                   return whole.value > amount.value &&
                          std::abs(whole.value / count - amount.value) < 1;
               });
    });
}

bool is_per_unit(const ShownAmount& amount) {
    static const Regex label(
        R"(\bprecio (?:unitario|(?:por|x) (?:unidad|pieza|kilo|kg|litro|metro|m2))\s?:?\s?$)");
    static const Regex suffix(
        R"(^(?:c/u|cada un|m[2²]$|(?:/|por |x |el |la |per ) ?(?:\d+ ?)?(?:kg|kilo(?:gramo)?|gr?|gramos?)"
        R"(|lt?|litro|ml|m|m2|m²|metro|pz|pza|pieza|u|un|ud|unidad|lb|oz|hoja|rollo)\b))");
    return suffix.matches(amount.after) || label.matches(amount.before);
}

std::optional<Role> worded_role(const ShownAmount& amount) {
    static const Regex former(
        R"((?:\b(?:antes|costaba|was|anterior|original(?: era)?)(?: de)?|(?:^|\n)de):?\s?$)");
    static const Regex regular(
        R"(\b(?:precio (?:normal|regular|habitual|(?:de )?lista|sugerido|publico)|regular price)"
        R"(|pvp|msrp):?\s?$)");
    static const Regex sale(
        R"(\b(?:ahora|now|actual(?: es)?|precio (?:(?:de )?oferta|especial|final|con descuento|promo\w*))"
        R"(|precio (?:en linea|online|internet|web|rebajado|de venta|hot sale|buen fin))"
        R"(|(?:de )?contado|menudeo|sale price|(?:oferta|hoy):):?\s?$)");
    static const Regex secondary(
        R"(\b(?:desde|a partir de|tan bajo como|from|sin (?:iva|impuestos?)|antes de iva|ex tax):?\s?$)");
    static const Regex before_tax(R"(^\(?(?:\+|mas|sin) ?(?:iva|impuestos?)\)?$)");
    // "Original" alone may just end the product's name.
    const bool ends_name = trim_end(amount.before).ends_with("original") &&
                           !contains(amount.before, "precio original");
    if (former.matches(amount.before) && !ends_name) return Role::Former;
    if (regular.matches(amount.before)) return Role::Regular;
    if (secondary.matches(amount.before) || before_tax.matches(amount.after))
        return Role::Secondary;
    if (sale.matches(amount.before) || amount.after.starts_with("de contado")) return Role::Sale;
    return std::nullopt;
}

bool is_struck(const HtmlNode& element) {
    // Or a style sheet strikes it by an attribute such as data-strike="true".
    const auto strikes = [](const HtmlAttribute& attribute) {
        return attribute.name.starts_with("data-") && contains(attribute.name, "strike") &&
               attribute.value == "true";
    };
    return element.is_any({"s", "del", "strike"}) ||
           std::ranges::any_of(element.attributes, strikes) ||
           contains(element.attribute("style"), "line-through") ||
           element.hints_at({"line through", "linethrough", "strike", "strikethrough", "striked",
                             "tachado", "crossed"});
}

bool has_unknown_label(const ShownAmount& amount) {
    static const Regex label(R"(\bprecio (?!con iva|neto|unitario)\w[\w ]{0,20}:?\s?$)");
    return label.matches(amount.before);
}

std::optional<Role> hinted_role(const HtmlNode& element) {
    if (element.hints_at({"installment", "installments", "msi", "monthly", "mensualidades",
                          "shipping", "envio", "saving", "savings", "save", "saved", "ahorro",
                          "discount amount", "mayoreo", "wholesale", "coupon", "points"})) {
        return Role::Aside;
    }
    if (element.hints_at({"unit price", "price per", "per unit", "price tax", "excluding tax",
                          "tier", "minimal price"})) {
        return Role::Secondary;
    }
    if (element.hints_at({"old", "oldprice", "was", "before", "previous", "compare", "original",
                          "regular", "list price", "listprice", "price list", "price standard",
                          "msrp", "rrp", "antes", "anterior", "precio lista", "precio normal"})) {
        return Role::Regular;
    }
    if (element.tag == "ins" ||
        element.hints_at({"sale", "sales", "special", "final", "current", "now", "selling",
                          "discounted", "best price", "price new", "new price", "offer price",
                          "oferta", "actual"})) {
        return Role::Sale;
    }
    return std::nullopt;
}

// Only elements that hold no other amount speak of this one, and a warning outweighs a promise.
Role marked_role(const ShownAmount& amount, std::span<const ShownAmount> all,
                 const HtmlNode& root) {
    Role role = has_unknown_label(amount) ? Role::Labelled : Role::Plain;
    bool in_price_box = false;
    for (const HtmlNode* element = amount.node; element != &root; element = element->parent) {
        const auto is_rival = [&](const ShownAmount& other) {
            return other.value != amount.value && element->holds(*other.node);
        };
        if (std::ranges::any_of(all, is_rival)) break;
        const std::optional<Role> hinted = hinted_role(*element);
        // The box around a price is often named for the shipping cost that it may also hold.
        if (hinted == Role::Aside && in_price_box && element->hints_at({"shipping", "envio"}))
            return Role::Secondary;
        if (hinted && hinted != Role::Sale) return *hinted;
        role = hinted.value_or(role);
        in_price_box |= element->hints_at({"price", "precio"});
    }
    return role;
}

Amount classify(const ShownAmount& shown, std::span<const ShownAmount> all, const HtmlNode& root) {
    Amount amount{.value = shown.value, .per_unit = is_per_unit(shown)};
    const std::optional<Role> worded = worded_role(shown);
    if (is_foreign(shown)) {
        amount.role = Role::Aside;
    } else if (worded == Role::Former || closest(*shown.node, is_struck, &root)) {
        amount.role = Role::Former;
    } else if (is_worded_aside(shown) || is_share_of_another(shown, all)) {
        amount.role = Role::Aside;
    } else {
        amount.role = worded ? *worded : marked_role(shown, all, root);
        if (amount.per_unit) amount.role = Role::Secondary;
    }
    return amount;
}

// Anything but what is said of any price or sale.
bool has_strange_words(std::string_view folded) {
    static const Regex strange(
        R"(\b(?!(?:precio|price|oferta|rebaja\w*|promo\w*|liquidacion|hot|sale|buen|fin|solo|por)"
        R"(|para|con|desc\w*|dto|off|iva|inc\w*|neto|mxn|pesos|nuevo|envio gratis|gratis)"
        R"(|pza|pieza|llevatel[oa]|nuestro)\b)\pL{3})");
    return strange.matches(folded);
}

// The end of the text before an amount that is on its line, or is a label right above it.
std::string_view label_of(const ShownAmount& amount) {
    std::string_view before = amount.before;
    if (before.ends_with(":\n")) before.remove_suffix(1);
    return before.substr(before.rfind('\n') + 1);
}

// No list of labels is complete, and the lower of two amounts would pass for a markdown. So one
// with words of its own gives way to a bare one. What precedes the first may just be the name.
void doubt_worded_amounts(std::span<const ShownAmount> shown, std::span<Amount> amounts) {
    std::vector<Amount*> worded;
    bool has_bare = false;
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        if (amounts[i].role != Role::Plain) continue;
        if (has_strange_words(fold_accents_lower(shown[i].node->text)) ||
            (has_bare && has_strange_words(label_of(shown[i])))) {
            worded.push_back(&amounts[i]);
        } else {
            has_bare = true;
        }
    }
    // Among worded amounts alone, the price comes first.
    for (Amount* amount : worded) {
        if (has_bare || amount != worded.front()) amount->role = Role::Labelled;
    }
}

// Leaves only the lower end of "$10 - $20".
void drop_range_ends(std::vector<ShownAmount>& amounts) {
    constexpr std::string_view RANGE_SIGNS[] = {"-", "–", "—", "a", "hasta", "to", "through"};
    for (std::size_t i = amounts.size(); i-- > 1;) {
        if (amounts[i].value > amounts[i - 1].value &&
            holds(RANGE_SIGNS, trim(amounts[i].before))) {
            amounts[i - 1].after = amounts[i].after;
            amounts.erase(amounts.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

bool is_list_price(const Amount& amount) {
    return amount.role == Role::Former || amount.role == Role::Regular;
}

// The values that may be the price, less a list price that is repeated without its marks.
std::set<double> candidates_for(Role role, std::span<const Amount> amounts) {
    std::set<double> values;
    for (const Amount& amount : amounts) {
        if (amount.role == role) values.insert(amount.value);
    }
    for (const Amount& amount : amounts) {
        if (amount.role != role && is_list_price(amount) && values.size() > 1) {
            values.erase(amount.value);
        }
    }
    return values;
}

std::optional<double> list_price_for(const Amount& price, std::span<const Amount> amounts) {
    for (const Amount& amount : amounts) {
        const bool outdone = is_list_price(amount) || amount.role == Role::Plain ||
                             (amount.role == Role::Sale && price.role == Role::Sale);
        const bool comparable = price.per_unit || !amount.per_unit;
        if (outdone && comparable && amount.value > price.value) return amount.value;
    }
    return std::nullopt;
}

Quote choose_price(std::span<const Amount> amounts) {
    for (const Role role :
         {Role::Sale, Role::Plain, Role::Labelled, Role::Regular, Role::Secondary}) {
        const std::set<double> values = candidates_for(role, amounts);
        if (values.empty()) continue;
        // Two alike are a price and a list price struck by a style sheet; more are anyone's guess.
        const double lowest = *values.begin();
        const bool is_markdown = values.size() == 2 && role != Role::Secondary &&
                                 role != Role::Labelled &&
                                 *values.rbegin() < lowest * MAX_UNMARKED_MARKDOWN;
        if (values.size() > 1 && !is_markdown) return {};
        const Amount& price = *find_first(amounts, [&](const Amount& amount) {
            return amount.role == role && amount.value == lowest;
        });
        return {.price = lowest,
                .list_price = list_price_for(price, amounts),
                .guessed = is_markdown || role == Role::Secondary};
    }
    return {};
}

}  // namespace

Quote read_shown_price(const HtmlNode& root, const NodeTest& skip) {
    std::vector<ShownAmount> shown = find_shown_amounts(root, skip);
    if (std::ranges::any_of(shown, &ShownAmount::disputed)) return {};
    std::erase_if(shown, [](const ShownAmount& amount) { return amount.value <= 0; });
    if (shown.size() > MAX_AMOUNTS) return {};
    drop_range_ends(shown);
    std::vector<Amount> amounts;
    for (const ShownAmount& amount : shown) amounts.push_back(classify(amount, shown, root));
    doubt_worded_amounts(shown, amounts);
    return choose_price(amounts);
}

}  // namespace quilora
