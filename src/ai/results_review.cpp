/*
 * Picks offer names worth a second look and asks the AI which of them are not what the person
 * wants. Candidates are numbered from 1 in the message, and the numbers in the answer are turned
 * back into positions in the same vector. The rejected names come back folded with
 * fold_accents_lower, the same form that tells candidates apart, so an offer's name must be folded
 * that way before it is compared with them.
 */
#include "ai/results_review.h"

#include <algorithm>
#include <compare>
#include <unordered_set>

#include "ai/chat.h"
#include "base/text.h"

namespace quilora {
namespace {

constexpr std::string_view SYSTEM_TEXT =
    "Revisas resultados de búsqueda de una app de compras. Respondes SOLO un JSON {\"no\": "
    "[números]} con los números de los productos que NO son lo que la persona busca (otro "
    "producto, accesorio que no pidió, otra cosa con nombre parecido). Si todos sirven, {\"no\": "
    "[]}.";
constexpr std::uint32_t TIMEOUT_SECS = 90;

constexpr float MIN_RELEVANCE = 0.6F;
// With a single name there is nothing to compare, so no review is proposed.
constexpr std::size_t MIN_CANDIDATES = 2;
constexpr std::size_t MAX_CANDIDATES = 40;

// The pointers lead into the caller's offers and hold only while those stay in place.
std::vector<const Offer*> keep_similar_offers(std::span<const Offer> offers,
                                              const std::function<float(const Offer&)>& relevance) {
    std::vector<const Offer*> similar;
    for (const Offer& offer : offers) {
        if (relevance(offer) >= MIN_RELEVANCE) similar.push_back(&offer);
    }
    return similar;
}

// The first offer with a folded name gives the spelling that is kept, which after the sort by
// price is the cheapest one's. "Café 1 kg" and "CAFE 1 KG" count as one name.
std::vector<std::string> dedup_offers_by_name(const std::vector<const Offer*>& offers) {
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    for (const Offer* offer : offers) {
        // The limit counts distinct names, so repeated ones do not use it up.
        if (names.size() == MAX_CANDIDATES) break;
        if (seen.insert(fold_accents_lower(offer->name)).second) names.push_back(offer->name);
    }
    return names;
}

std::string collect_review_lines(const std::vector<std::string>& candidates) {
    std::string lines;
    for (std::size_t index = 0; index < candidates.size(); ++index) {
        lines += fmt::format("{}. {}\n", index + 1, candidates[index]);
    }
    return lines;
}

// The indexes that the answer's numbers stand for.
std::vector<std::size_t> select_review_entries(const Json& numbers, std::size_t candidate_count) {
    std::vector<std::size_t> indexes;
    for (const Json& entry : numbers.array()) {
        // An entry that is no unsigned integer becomes 0, which the range test below drops. With 5
        // candidates, [0, 2, 6] gives just index 1. The test also keeps `number - 1` from wrapping
        // round and the caller from reading past the candidates.
        const std::uint64_t number = entry.unsigned_integer().value_or(0);
        if (number >= 1 && number <= candidate_count) indexes.push_back(number - 1);
    }
    return indexes;
}

}  // namespace

std::vector<std::string> choose_review_candidates(
    std::span<const Offer> offers, const std::function<float(const Offer&)>& relevance) {
    std::vector<const Offer*> similar = keep_similar_offers(offers, relevance);
    // Sorting comes before the names are cut to the limit, so the cheapest survive.
    // std::strong_order gives even a NaN a fixed place, which `<` would not, and the sort needs a
    // consistent order. Equal prices keep the order of the offers.
    std::ranges::stable_sort(similar, [](const Offer* a, const Offer* b) {
        return std::strong_order(a->price, b->price) < 0;
    });
    std::vector<std::string> names = dedup_offers_by_name(similar);
    if (names.size() < MIN_CANDIDATES) names.clear();
    return names;
}

std::vector<std::string> run_results_review_job(const IaConfig& config, std::string_view query,
                                                const std::vector<std::string>& candidates,
                                                const Services& services) {
    const ChatRequest request = {.config = config,
                                 .system_text = std::string(SYSTEM_TEXT),
                                 .user_text = fmt::format("La persona busca: {}\nResultados:\n{}",
                                                          query, collect_review_lines(candidates)),
                                 .timeout_secs = TIMEOUT_SECS};
    // A failed request becomes an empty Json, which holds no numbers, and so nothing is rejected.
    const Json answer = ask_ai_for_object(request, services).value_or(Json());

    std::vector<std::string> rejected;
    for (const std::size_t index : select_review_entries(answer["no"], candidates.size())) {
        rejected.push_back(fold_accents_lower(candidates[index]));
    }
    return rejected;
}

}  // namespace quilora
