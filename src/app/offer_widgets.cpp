#include "app/offer_widgets.h"

#include "app/widgets.h"
#include "model/pricing.h"

namespace quilora {

std::string certified_store_label(const Offer& offer) {
    return offer.certified ? "✔ " + offer.store : offer.store;
}

std::optional<std::string> discount_label(const Offer& offer) {
    const double discount = discount_fraction(offer);
    if (discount <= 0) return std::nullopt;
    return fmt::format("-{:.0f}%", discount * 100);
}

bool show_discount_badge(Ui& ui, const Offer& offer) {
    const std::optional<std::string> label = discount_label(offer);
    if (label) show_notice_badge(ui, *label);
    return label.has_value();
}

Color change_color(double change) {
    return change < 0 ? palette().accent : palette().danger;
}

}  // namespace quilora
