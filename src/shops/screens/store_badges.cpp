/*
 * Turns a store's `certificada` flag into an accent-coloured badge for its card.
 */
#include "shops/screens/store_badges.h"

#include "app/widgets.h"

namespace quilora {

void show_certified_badge(Ui& ui, const Fuente& store) {
    if (!store.certificada) return;
    show_badge_label(ui, "✔ certificada", palette().accent, palette().tint_fill);
}

}  // namespace quilora
