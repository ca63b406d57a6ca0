#pragma once

#include <string_view>

#include "app/app.h"
#include "ui/ui.h"

namespace quilora {

inline constexpr std::string_view LOCAL_SHOP_WARNING =
    "Local pequeño y externo, sin página web. No hagas depósitos ni transferencias por adelantado: "
    "habla directo con el dueño y paga al recoger.";

// The box about the seller of an offer from a price list: who it is, the warning against paying in
// advance, and how to reach it.
void show_local_shop_notice(Ui& ui, App& app, const Offer& offer);

}  // namespace quilora
