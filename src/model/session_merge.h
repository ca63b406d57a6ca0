#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "model/pedido.h"

namespace quilora {

// Where the project or order `before[index]` is in `now`, a later state of the same list. Neither
// has an identity but its name and its place, and one edit changes only one of the two.
template <class Named>
std::optional<std::size_t> find_counterpart(const std::vector<Named>& before, std::size_t index,
                                            const std::vector<Named>& now) {
    const Named& wanted = before[index];
    const auto is_namesake = [&](const Named& other) { return other.nombre == wanted.nombre; };
    const bool none_removed = now.size() >= before.size();
    if (none_removed && is_namesake(now[index])) return index;

    auto found = std::ranges::find(now, wanted);
    if (found == now.end() && std::ranges::count_if(before, is_namesake) == 1) {
        found = std::ranges::find_if(now, is_namesake);
    }
    if (found != now.end()) return static_cast<std::size_t>(found - now.begin());
    if (!none_removed) return std::nullopt;
    // It was renamed, unless a neighbour has moved up into its place.
    const auto count_name = [&name = now[index].nombre](const std::vector<Named>& list) {
        return std::ranges::count(list, name, &Named::nombre);
    };
    return count_name(now) > count_name(before) ? std::optional(index) : std::nullopt;
}

// The five fields that a quote fills.
void copy_quote(const Pedido& from, Pedido& to);

// These carry into `ours` what another process made of `base`, the list that both started from.

// Added projects and appended lines. Lines for a project that we deleted bring it back with them.
void merge_projects(const std::vector<Proyecto>& base, const std::vector<Proyecto>& theirs,
                    std::vector<Proyecto>& ours);
// Added orders and new quotes.
void merge_orders(const std::vector<Pedido>& base, const std::vector<Pedido>& theirs,
                  std::vector<Pedido>& ours);

}  // namespace quilora
