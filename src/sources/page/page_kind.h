#pragma once

#include <string_view>

namespace quilora {

// What a page that gave no offers is.
enum class PageKind {
    // Asks the visitor to prove to be a person, or to sign in for that.
    Wall,
    // Refuses the request, or holds it behind a check that a browser passes by itself.
    Blocked,
    // Says that the search found nothing, or is a finished list with nothing in it.
    NoResults,
    // None of those: empty for want of scripts, or not understood.
    Unknown,
};

// `status` is the HTTP status; 200 for a page that came from a browser. Of the statuses, only 401,
// 403, 412 and 451 make a page Blocked by themselves.
PageKind classify_page(int status, std::string_view body);

}  // namespace quilora
