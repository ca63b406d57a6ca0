/*
 * Turns what a person typed into a structured reading through the AI, then scores offer names
 * against that reading. The job sends the query, reads the reply as an Interpretacion and passes
 * it through clean_reading, which folds each text but `busqueda` and cuts the lists. The scorer
 * asks no service: it takes such a reading and places a name in one of three bands, excluded,
 * unconfirmed or confirmed. The factors below keep those bands apart, so they have to be changed
 * together.
 */
#include "ai/query_interpretation.h"

#include <algorithm>

#include "ai/chat.h"
#include "base/text.h"
#include "model/matching.h"
#include "settings/store_scope.h"

namespace quilora {
namespace {

using Texts = std::vector<std::string>;

constexpr std::string_view SYSTEM_TEXT =
    "Eres el buscador de una app mexicana de compras. Recibes lo que la persona escribió y "
    "respondes SOLO un JSON con: producto (el sustantivo de lo que quiere comprar, en minúsculas y "
    "singular, ej. \"cemento\", \"control\", \"tornillo\"), marca (si la mencionó, si no \"\"), "
    "presentacion (tamaño, medida o cantidad típica si aplica, ej. \"50 kg\", \"1 1/2 pulgada\"; "
    "si no \"\"), busqueda (texto corto y claro para el buscador de una tienda en México, con "
    "producto, marca y presentación, máx. 6 palabras, ej. \"cemento gris cruz azul 50 kg\"), "
    "alternativas (otros nombres del mismo producto en México, máx. 4), excluir (palabras de "
    "productos que NO son lo que busca aunque compartan palabras, máx. 6, ej. para cemento cruz "
    "azul: jersey, playera, jarabe), categorias (de esta lista: ferreteria, computo, oficina, "
    "super, general; general = tiendas departamentales y marketplaces). Nunca inventes precios ni "
    "tiendas.";
constexpr std::uint32_t TIMEOUT_SECS = 60;

// The prompt states the same two limits, but a model may ignore them, so clean_reading cuts the
// lists to these sizes.
constexpr std::size_t MAX_OTHER_NAMES = 4;
constexpr std::size_t MAX_EXCLUDED = 6;

// Sits just under 1, so a similarity that rounding leaves slightly short still counts as a full
// match.
constexpr float FULL_MATCH = 0.99F;
constexpr float EXCLUDED_SCORE = 0.05F;
// The ceiling for a name that holds neither the product nor another name of it. The two factors
// below must multiply to more than this: 0.85 * 0.6 = 0.51, so even an accessory of another brand
// stays above an unconfirmed name.
constexpr float UNCONFIRMED_CAP = 0.5F;
constexpr float OTHER_BRAND_FACTOR = 0.85F;
constexpr float ACCESSORY_FACTOR = 0.6F;

std::string trim_and_fold(std::string_view text) {
    return fold_accents_lower(trim(text));
}

// `most` limits the texts kept, not those read: with a limit of 2 and a test for non-empty, {"",
// "A", "B", "C"} gives {"a", "b"}. Order is kept and repeats are not removed.
template <class Keep>
Texts fold_and_keep(const Texts& texts, std::size_t most, Keep keep) {
    Texts kept;
    for (const std::string& text : texts) {
        std::string folded = trim_and_fold(text);
        if (kept.size() < most && keep(folded)) kept.push_back(std::move(folded));
    }
    return kept;
}

Texts fold_text_list(const Texts& texts, std::size_t most) {
    return fold_and_keep(texts, most, [](std::string_view text) { return !text.empty(); });
}

// A term held in the product's word (the word itself, or a piece such as "torn") would exclude
// what is wanted. One that names another product with the word ("tornillo para concreto") is
// what excluding is for: it hides only the names that match all of it.
Texts fold_and_keep_terms(const Texts& terms, std::string_view product, std::size_t most) {
    // `product` must be folded already, since the terms are folded before they are compared with
    // it.
    return fold_and_keep(terms, most,
                         [&](std::string_view term) { return !contains(product, term); });
}

Texts collect_category_words(const Texts& words) {
    // The list's own size as the limit means that no valid word is cut off.
    return fold_and_keep(words, words.size(), is_category_word);
}

// The product is folded first because the search text and the excluded terms below are worked out
// from it. Without a product there is nothing to match names against, so the reading fails.
Result<Interpretacion> clean_reading(Interpretacion reading) {
    reading.producto = trim_and_fold(reading.producto);
    if (reading.producto.empty()) return fail("la IA no identificó el producto");

    reading.marca = trim_and_fold(reading.marca);
    reading.presentacion = trim_and_fold(reading.presentacion);
    // A given search text is trimmed but keeps its case and accents. A blank one is built from the
    // folded parts: "cemento", "cruz azul" and no presentation give "cemento cruz azul".
    reading.busqueda =
        is_blank(reading.busqueda)
            ? join_non_empty({reading.producto, reading.marca, reading.presentacion}, " ")
            : std::string(trim(reading.busqueda));
    reading.alternativas = fold_text_list(reading.alternativas, MAX_OTHER_NAMES);
    reading.excluir = fold_and_keep_terms(reading.excluir, reading.producto, MAX_EXCLUDED);
    reading.categorias = collect_category_words(reading.categorias);
    return reading;
}

}  // namespace

Result<Interpretacion> run_query_interpretation_job(const IaConfig& config, std::string_view query,
                                                    const Services& services) {
    const Result<Json> answer = ask_ai_for_object({.config = config,
                                                   .system_text = std::string(SYSTEM_TEXT),
                                                   .user_text = fmt::format("Búsqueda: {}", query),
                                                   .timeout_secs = TIMEOUT_SECS},
                                                  services);
    if (!answer) return answer.error();
    Result<Interpretacion> reading = read_interpretacion(*answer);
    // The AI did answer here, but with an object that does not read as an Interpretacion, so the
    // fault gets its own prefix; a failed request passes on its error unchanged.
    if (!reading) return fail("respuesta de la IA inválida: {}", reading.error().text);
    return clean_reading(*std::move(reading));
}

float score_offer_for_interpretation(const Interpretacion& reading, std::string_view query,
                                     std::string_view name) {
    const auto is_in_name = [&](std::string_view words) {
        return name_similarity(words, name) >= FULL_MATCH;
    };
    // Exclusion is tested first and wins even when the name also matches the product.
    if (std::ranges::any_of(reading.excluir, is_in_name)) return EXCLUDED_SCORE;
    if (!is_in_name(reading.producto) && std::ranges::none_of(reading.alternativas, is_in_name)) {
        // The name is compared with the whole query instead, under the cap: a similarity of 0.8
        // becomes 0.5, while 0.3 stays 0.3.
        return std::min(name_similarity(query, name), UNCONFIRMED_CAP);
    }
    // A reading without a brand costs the name nothing.
    const float score =
        reading.marca.empty() || is_in_name(reading.marca) ? 1.0F : OTHER_BRAND_FACTOR;
    return looks_like_accessory(reading.producto, name) ? score * ACCESSORY_FACTOR : score;
}

}  // namespace quilora
