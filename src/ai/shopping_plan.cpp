/*
 * Asks the AI for a shopping list that fits a goal and an optional budget, and makes the reply fit
 * to use. The reply is free text, so the JSON object is first found in it, then parsed, and then
 * cleaned article by article. Shares are normalized last, over the articles that remain. Each
 * stage that fails ends the job with its own message.
 */
#include "ai/shopping_plan.h"

#include <algorithm>

#include "ai/chat.h"
#include "base/numbers.h"
#include "base/text.h"
#include "model/plan_fit.h"
#include "settings/store_scope.h"

namespace quilora {
namespace {

constexpr std::string_view SYSTEM_TEXT =
    R"(Eres el asistente de compras de Morvane Quilora, para México.
La persona te dice qué quiere armar o comprar (una PC gamer, remodelar un baño, una oficina, un negocio…) y, a veces, su presupuesto en pesos mexicanos.
Tu trabajo es SOLO armar la lista de artículos a comprar. NO inventes precios: la aplicación los busca en tiendas reales.

Responde ÚNICAMENTE con un JSON válido, sin texto antes ni después, con esta forma:
{
  "titulo": "PC gamer para 1440p",
  "items": [
    {
      "nombre": "Tarjeta de video",
      "busqueda": "tarjeta de video rtx 4060 8gb",
      "cantidad": 1,
      "unidad": "pieza",
      "categoria": "computo",
      "prioridad": "esencial",
      "porcentaje": 35,
      "alternativas": ["tarjeta de video rx 7600"],
      "nota": "Lo que más impacta en juegos"
    }
  ],
  "notas": ["Revisa que la tarjeta madre sea AM5 para el Ryzen 7600"]
}

Reglas:
- "busqueda": de 2 a 6 palabras en español, como se escribiría en el buscador de Home Depot, Mercado Libre, Cyberpuerta o DDTech. Incluye medida, capacidad o modelo cuando importe.
- "categoria" solo puede ser: ferreteria, computo, oficina, super, general.
- "porcentaje": qué parte del presupuesto conviene para ese artículo (la suma de todos ≈ 100).
- "prioridad": "esencial" si sin eso no funciona; "opcional" si es mejora o accesorio.
- Cantidades realistas para lo que se describe (piezas, metros, bultos, cajas).
- Si es una PC, cuida la compatibilidad (socket, tipo de RAM, potencia de la fuente) y explícalo en "notas".
- Si el presupuesto no alcanza, prioriza lo esencial y dilo en "notas".
- Entre 3 y 15 artículos.)";
constexpr std::uint32_t TIMEOUT_SECS = 300;

// The budget is written without decimals, so 14999.6 reads as "$15000 MXN". With none, the text
// says so and asks for the best price instead.
std::string describe_goal(std::string_view goal, std::optional<double> budget) {
    if (budget) {
        return fmt::format("Quiero: {}\nMi presupuesto total es de ${:.0f} MXN.", goal, *budget);
    }
    return fmt::format(
        "Quiero: {}\nNo tengo un presupuesto fijo: busca la opción con mejor precio.", goal);
}

// An article with a blank search text cannot be looked up in the stores, so it goes before the
// shares are worked out and takes no part of the budget.
void drop_items_without_search(std::vector<PlanItem>& items) {
    std::erase_if(items, [](const PlanItem& item) { return is_blank(item.busqueda); });
}

void clean_item(PlanItem& item) {
    // A quantity of 0 becomes 1.
    item.cantidad = std::max<std::uint32_t>(item.cantidad, 1);
    // Trimmed and lowered before the check, so " Computo " is accepted as "computo"; a word that
    // is no category becomes "general" rather than failing the plan.
    item.categoria = to_lower(trim(item.categoria));
    if (!is_category_word(item.categoria)) item.categoria = "general";
    // A share that no budget can be multiplied by counts as none, as a negative one does.
    item.porcentaje = is_amount(item.porcentaje) ? std::max(item.porcentaje, 0.0) : 0;
}

// `reply` must outlive this call, as the object found is a view and not a copy.
Result<Plan> read_plan_reply(std::string_view reply) {
    // Models often put words or code fences around the JSON in spite of the prompt, so the whole
    // reply is not parsed as it comes.
    const std::optional<std::string_view> object = find_json_object(reply);
    if (!object) return fail("la IA no devolvió una lista");
    Result<Plan> plan = parse_plan(*object);
    if (!plan) return fail("la lista de la IA no se pudo leer: {}", plan.error().text);

    drop_items_without_search(plan->items);
    // Checked after the removal, so a list whose articles all lacked a search text fails just as
    // an empty one does.
    if (plan->items.empty()) {
        return fail("la IA no propuso artículos; describe un poco más lo que quieres");
    }
    std::ranges::for_each(plan->items, clean_item);
    // Has to follow clean_item: a negative or unusable share would otherwise distort the total
    // that the rest are adjusted to.
    normalize_shares(plan->items);
    return plan;
}

}  // namespace

Result<Plan> run_shopping_plan_job(const IaConfig& config, std::string_view goal,
                                   std::optional<double> budget, const Services& services) {
    const Result<std::string> reply = ask_ai({.config = config,
                                              .system_text = std::string(SYSTEM_TEXT),
                                              .user_text = describe_goal(goal, budget),
                                              .timeout_secs = TIMEOUT_SECS},
                                             services);
    // A request that failed passes on its error unchanged, while the faults of a reply are worded
    // by read_plan_reply.
    if (!reply) return reply.error();
    return read_plan_reply(*reply);
}

}  // namespace quilora
