#pragma once

#include "net/services.h"

namespace quilora {

// The whole of `--pedidos`: quotes the orders that are due and saves the quotes and the prices
// seen, keeping what other processes wrote meanwhile. Obeys the browser switches and leaves no
// browser.
void run_scheduled_orders(const Services& services);

}  // namespace quilora
