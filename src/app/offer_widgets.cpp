#include "app/offer_widgets.h"

#include "app/widgets.h"
#include "model/pricing.h"

namespace quilora {

std::string certified_store_label(const Offer& offer) {
    return offer.certified ? "✔ " + offer.store : offer.store;
}

bool show_discount_badge(Ui& ui, const Offer& offer) {
    const double discount = discount_fraction(offer);
    if (discount > 0) show_notice_badge(ui, fmt::format("-{:.0f}%", discount * 100));
    return discount > 0;
}

Color change_color(double change) {
    return change < 0 ? palette().accent : palette().danger;
}

}  // namespace quilora
