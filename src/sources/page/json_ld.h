#pragma once

#include <vector>

#include "base/json.h"
#include "sources/page/html.h"
#include "sources/page/sighting.h"

namespace quilora {

struct JsonLdProducts {
    // Those that stand by themselves, as on a product's page; they may have no address.
    std::vector<Sighting> single;
    // The members of lists.
    std::vector<Sighting> listed;
};

// The JSON-LD blocks of a page that can be parsed.
std::vector<Json> parse_json_ld(const HtmlDocument& document);
bool has_schema_type(const Json& thing, std::string_view type);

JsonLdProducts read_json_ld_products(const HtmlDocument& document, const Url& base);

}  // namespace quilora
