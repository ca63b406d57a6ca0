#pragma once

#include <vector>

#include "model/name_tokens.h"

namespace quilora {

struct NumberMatches {
    // By the query's token.
    std::vector<bool> found;
    // The name states another size, grade or model instead of a wanted one.
    bool contradicted = false;
};

NumberMatches match_numbers(const Tokens& query, const Tokens& name);

}  // namespace quilora
