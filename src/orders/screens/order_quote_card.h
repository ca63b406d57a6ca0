/*
 * Declares the quote card, whose two requests the caller must carry out itself.
 */
#pragma once

#include "app/app.h"
#include "ui/ui.h"

namespace quilora {

struct QuoteRequests {
    bool quote_now = false;
    bool move_to_budget = false;
};

QuoteRequests show_order_quote_card(Ui& ui, App& app, const Pedido& order, bool quoting);

}  // namespace quilora
