#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "model/offer.h"

namespace quilora {

// Remembers which offers a costly rule selects from a list. It compares its inputs with copies of
// the last ones, far faster than matching names, so nobody has to tell it of a change.
template <class Key>
class KeptSelection {
public:
    // What `rule(offers, key)` gives: pointers into `offers`. The rule is always the same one, and
    // reads nothing else.
    template <class Rule>
    std::vector<const Offer*> get(const std::vector<Offer>& offers, const Key& key, Rule rule) {
        if (key_ != key || offers_ != offers) {
            key_ = key;
            offers_ = offers;
            positions_.clear();
            for (const Offer* offer : rule(offers, key)) {
                positions_.push_back(static_cast<std::size_t>(offer - offers.data()));
            }
        }
        std::vector<const Offer*> selected;
        selected.reserve(positions_.size());
        for (const std::size_t position : positions_) selected.push_back(&offers[position]);
        return selected;
    }

private:
    std::optional<Key> key_;
    std::vector<Offer> offers_;
    std::vector<std::size_t> positions_;
};

}  // namespace quilora
