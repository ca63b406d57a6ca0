#include "model/matching.h"

#include <algorithm>

#include "base/text.h"
#include "model/name_tokens.h"
#include "model/number_match.h"

namespace quilora {
namespace {

// A synonym or an abbreviation makes a good match, but never an exact one.
constexpr float NEAR_WORD = 0.8f;
// Keeps a wrong product or size under 0.5, from where offers are bought.
constexpr float WRONG_PRODUCT = 0.45f;

// Where a word of the query is in the name.
struct Hit {
    int index = -1;
    float credit = 0;

    explicit operator bool() const { return index >= 0; }
};

// "negras" and "negro".
bool differs_in_gender(std::string_view a, std::string_view b) {
    if (a.ends_with('s')) a.remove_suffix(1);
    if (b.ends_with('s')) b.remove_suffix(1);
    if (a.size() != b.size() || a.size() < 4) return false;
    const auto has_gender = [](std::string_view word) {
        return word.ends_with('a') || word.ends_with('o');
    };
    return has_gender(a) && has_gender(b) && a.starts_with(b.substr(0, b.size() - 1));
}

// "hidr" and "galv" end as no Spanish word does; "cama" is not short for "camara".
bool is_abbreviation(std::string_view brief, std::string_view word) {
    if (brief.size() < 4 || !word.starts_with(brief)) return false;
    const std::size_t last_vowel = brief.find_last_of("aeiou");
    if (last_vowel == brief.size() - 1) return false;
    return last_vowel != brief.size() - 2 || !contains("dlnrsz", brief.substr(brief.size() - 1));
}

// "coca cola" and "cocacola".
bool is_joined(std::string_view whole, const Token& first, const Token& second) {
    return !first.is_number() && !second.is_number() && whole.size() > first.word.size() &&
           whole.starts_with(first.word) &&
           is_same_word(whole.substr(first.word.size()), second.word);
}

bool is_denied(const Tokens& tokens, int index) {
    return tokens[index - 1].word == "sin";
}

class Comparison {
public:
    Comparison(std::string_view query, std::string_view name)
        : query_(query), name_(name), head_(query_.lead()), lead_(name_.lead()) {
        hits_.reserve(query_.size());
        for (int index = 0; index < query_.size(); ++index) {
            hits_.push_back(is_content_word(index) ? find_word(index) : Hit());
        }
    }

    float similarity() const {
        const NumberMatches numbers = match_numbers(query_, name_);
        float wanted = 0;
        float found = 0;
        bool complete = true;
        for (int index = 0; index < query_.size(); ++index) {
            const float weight = weight_of(index);
            const float credit = numbers.found[index] ? 1 : hits_[index].credit;
            wanted += weight;
            found += weight * credit;
            if (weight > 0 && credit < 1) complete = false;
        }
        if (complete) return 1;
        const bool is_wrong = numbers.contradicted || is_another_product() || states_rival_kind();
        return found / wanted * (is_wrong ? WRONG_PRODUCT : 1);
    }

    bool is_accessory() const {
        if (head_ < 0) return false;
        const Hit product = hits_[head_];
        for (int index = 0; index < std::max(product.index, lead_ + 1); ++index) {
            const Token& token = name_[index];
            if (index >= lead_ && token.is(ACCESSORY) && !is_asked_for(index)) return true;
            const bool means_for = token.word == "para" || token.word == "compatible" ||
                                   (token.word == "p" && name_[index + 1].mark == '/');
            if (means_for && index > 0 && index < product.index) return true;
        }
        return false;
    }

    bool is_side_product() const { return is_accessory() || mentions_product_in_passing(); }

private:
    bool is_content_word(int index) const {
        return !query_[index].is_number() && !query_[index].is(LINK) && index < query_.size();
    }

    // "ddr5" is one content word, and so is "15x20x40".
    float weight_of(int index) const {
        if (!query_[index].is_number()) {
            return is_content_word(index) && query_[index + 1].prefix.empty() ? 1 : 0;
        }
        if (!query_[index].in_series) return 1;
        int first = index;
        int last = index;
        while (query_[first - 1].in_series) --first;
        while (query_[last + 1].in_series) ++last;
        return 1.0f / (last - first + 1);
    }

    float credit_for(int wanted, int stated) const {
        const std::string_view word = query_[wanted].word;
        const Token& token = name_[stated];
        if (token.is_number() || is_denied(query_, wanted) != is_denied(name_, stated)) return 0;
        if (is_same_word(word, token.word) || is_joined(word, token, name_[stated + 1]) ||
            is_joined(token.word, query_[wanted], query_[wanted + 1]) ||
            is_joined(token.word, query_[wanted - 1], query_[wanted])) {
            return 1;
        }
        // Not for the product itself: a "pala" is no "palo".
        if (wanted == head_) return 0;
        if (differs_in_gender(word, token.word)) return 1;
        return is_abbreviation(token.word, word) ? NEAR_WORD : 0;
    }

    Hit find_word(int wanted) const {
        Hit best;
        for (int stated = 0; stated < name_.size() && best.credit < 1; ++stated) {
            const float credit = credit_for(wanted, stated);
            if (credit > best.credit) best = {stated, credit};
        }
        if (best) return best;
        for (int stated = 0; stated < name_.size(); ++stated) {
            if (is_synonym(query_[wanted].word, name_[stated].word)) return {stated, NEAR_WORD};
        }
        return {};
    }

    // The query has this word of the name, or one that it stands for.
    bool is_asked_for(int stated) const {
        const std::string_view word = name_[stated].word;
        for (int wanted = 0; wanted < query_.size(); ++wanted) {
            if (hits_[wanted].index == stated || is_synonym(query_[wanted].word, word)) return true;
        }
        return false;
    }

    bool is_other_goods(int stated) const {
        return name_[stated].is(PRODUCT | ACCESSORY) && !is_asked_for(stated);
    }

    // The query's next content word after its head, unless a number comes first.
    int complement() const {
        int index = head_ + 1;
        while (query_[index].is(LINK)) ++index;
        return is_content_word(index) ? index : -1;
    }

    bool is_another_product() const {
        if (head_ < 0) return false;
        if (!hits_[head_]) return !goes_by_its_brand();
        return is_side_product() || is_another_kind();
    }

    // "Coca-Cola 600 ml" is a "refresco coca cola" without saying so.
    bool goes_by_its_brand() const {
        for (int index = 0; index < name_.size(); ++index) {
            if (name_[index].word == "para") return false;
            if (name_[index].word == "con" || name_[index].word == "sin") break;
            if (is_other_goods(index)) return false;
        }
        if (name_[lead_].is(MAKER)) return true;
        const int brand = complement();
        if (brand != head_ + 1 || query_[brand].is(QUALITY | PRODUCT)) return false;
        return hits_[brand] && hits_[brand].index == lead_;
    }

    // "Harina de arroz" for "arroz", or a laptop for the disk inside it.
    bool mentions_product_in_passing() const {
        if (!query_[head_].is(PRODUCT)) return false;
        const int product = hits_[head_].index;
        if (product <= lead_ || is_asked_for(lead_)) return false;
        return name_[lead_].is(PRODUCT) || name_[product - 1].word == "con" ||
               name_[product - 1].word == "sabor" ||
               (name_[product - 1].word == "de" && hits_[head_].credit == 1);
    }

    // The head alone does not settle what the product is, and the word that does is missing.
    bool is_another_kind() const {
        const int second = complement();
        if (second < 0 || hits_[second]) return false;
        const std::string_view link = query_[second - 1].word;
        const bool wants_both = link == "y" || query_[head_ - 1].is(KIT);
        if (wants_both && query_[second].is(PRODUCT)) return true;
        // "Tortilla de harina" for "tortilla de maiz".
        const int product = hits_[head_].index;
        if ((link == "de" || link == "para" || link == "en") && name_[product + 1].word == link &&
            !name_[product + 2].is_number()) {
            return true;
        }
        const auto later = std::span(hits_).subspan(second);
        return query_[head_].is(VAGUE) && std::ranges::none_of(later, &Hit::operator bool);
    }

    // "Cemento blanco" for "cemento gris". "Cruz Azul" is a brand.
    bool states_rival_kind() const {
        for (int wanted = 0; wanted < query_.size(); ++wanted) {
            if (hits_[wanted]) continue;
            for (int stated = 0; stated < name_.size(); ++stated) {
                if (is_rival(query_[wanted].word, name_[stated].word) && !is_asked_for(stated) &&
                    name_[stated - 1].word != "cruz") {
                    return true;
                }
            }
        }
        return false;
    }

    Tokens query_;
    Tokens name_;
    // The words that say what is wanted and what is sold.
    int head_;
    int lead_;
    // By the query's token.
    std::vector<Hit> hits_;
};

}  // namespace

float name_similarity(std::string_view query, std::string_view name) {
    return Comparison(query, name).similarity();
}

bool looks_like_accessory(std::string_view query, std::string_view name) {
    return Comparison(query, name).is_accessory();
}

bool only_mentions_product(std::string_view query, std::string_view name) {
    return Comparison(query, name).is_side_product();
}

std::string normalize_query(std::string_view query) {
    const std::string_view typed = trim(query);
    const std::string folded = fold_accents_lower(typed);
    const std::string normal = collapse_whitespace(spell_fractions(folded));
    return normal == folded ? std::string(typed) : normal;
}

}  // namespace quilora
