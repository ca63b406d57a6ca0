/*
 * Merges two lists that grew apart from a common `base`: what another process added goes into
 * `ours`, and our own edits win. Both merges walk `base`, find each record's counterpart in
 * `theirs` and let a callback carry over its news. Whatever in `theirs` has no counterpart is new
 * and is appended at the end.
 */
#include "model/session_merge.h"

#include "base/lists.h"

namespace quilora {
namespace {

// Calls `merge` for each record of `base` that they still have; gives those that they added.
template <class Named, class Merge>
std::vector<Named> compare_lists(const std::vector<Named>& base, const std::vector<Named>& theirs,
                                 Merge merge) {
    // Marks the records of `theirs` that are already matched. Two namesakes in `base` can lead to
    // the same record, which must be merged only once or its lines would be appended twice.
    std::vector<bool> known(theirs.size());
    for (std::size_t index = 0; index < base.size(); ++index) {
        const std::optional<std::size_t> kept = find_counterpart(base, index, theirs);
        if (!kept || known[*kept]) continue;
        known[*kept] = true;
        merge(index, theirs[*kept]);
    }
    std::vector<Named> added;
    for (std::size_t index = 0; index < theirs.size(); ++index) {
        if (!known[index]) added.push_back(theirs[index]);
    }
    return added;
}

// Copies the quote onto `other`, which is passed by value, and sees whether that changes anything.
// The list of quote fields thus stays in `copy_quote` alone.
bool has_same_quote(const Pedido& order, Pedido other) {
    const Pedido unchanged = other;
    copy_quote(order, other);
    return other == unchanged;
}

}  // namespace

void copy_quote(const Pedido& from, Pedido& to) {
    to.cotizado = from.cotizado;
    to.faltantes = from.faltantes;
    to.ultima = from.ultima;
    to.cotizado_el = from.cotizado_el;
    to.total_anterior = from.total_anterior;
}

void merge_projects(const std::vector<Proyecto>& base, const std::vector<Proyecto>& theirs,
                    std::vector<Proyecto>& ours) {
    // Counterparts are looked up in our list as it was. The merge adds lines and projects to
    // `ours`, which would upset the comparison by content and by list size. Indices into the copy
    // stay valid for `ours`, because projects are only added at its end.
    const std::vector<Proyecto> unmerged = ours;
    const auto merge_lines = [&](std::size_t index, const Proyecto& project) {
        const auto known = static_cast<std::ptrdiff_t>(base[index].lineas.size());
        // Only lines past the old count are carried over. If the base had 3 lines and they have 5,
        // the last two are appended; with 3 or fewer, nothing is.
        if (std::ssize(project.lineas) <= known) return;
        std::vector<BudgetLine> appended(project.lineas.begin() + known, project.lineas.end());
        if (const auto target = find_counterpart(base, index, unmerged)) {
            append(ours[*target].lineas, std::move(appended));
        } else {
            ours.push_back({project.nombre, project.tope, std::move(appended)});
        }
    };
    append(ours, compare_lists(base, theirs, merge_lines));
}

void merge_orders(const std::vector<Pedido>& base, const std::vector<Pedido>& theirs,
                  std::vector<Pedido>& ours) {
    const auto merge_quote = [&](std::size_t index, const Pedido& order) {
        const std::optional<std::size_t> target = find_counterpart(base, index, ours);
        // Their quote is taken only while ours is still the one in `base`, so a quote made here
        // meanwhile is not overwritten. An order that we deleted has no target and stays deleted.
        if (target && has_same_quote(base[index], ours[*target])) copy_quote(order, ours[*target]);
    };
    append(ours, compare_lists(base, theirs, merge_quote));
}

}  // namespace quilora
