#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/offer.h"
#include "sources/store_page.h"

// The JSON search interfaces of the platforms that stores are built on.
namespace quilora {

// What a search address answers with.
enum class AnswerFormat { Page, Vtex, Shopify, MercadoLibre };

// The search address of the platform's interface on the store with that home page.
std::string vtex_search_address(std::string_view home_page);
std::string shopify_search_address(std::string_view home_page);
// Tells those two addresses from that of a page.
AnswerFormat format_of_address(std::string_view address);

// Nothing when the answer is not one of that interface.
std::optional<std::vector<Offer>> read_interface_answer(AnswerFormat format,
                                                        const StorePage& answer);

}  // namespace quilora
