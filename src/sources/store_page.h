#pragma once

#include <string>
#include <string_view>

#include "base/result.h"

namespace quilora {

// Why a store gave no offers. The kind decides what is tried next.
struct StoreFailure {
    enum class Kind {
        NoResults,       // the store says so
        MissingOrEmpty,  // a 404 that says so: some stores answer thus when they find nothing
        Unreadable,      // empty for want of scripts, or not understood
        Blocked,
        Wall,  // asks for a person
        Missing,
        TooManyRequests,
        StoreFault,
        Unreachable,
        BrowserFault,
        BadAddress,
        Stopped,
    };

    // With the usual text of its kind.
    explicit StoreFailure(Kind of_kind);
    StoreFailure(Kind of_kind, std::string own_text) : kind(of_kind), text(std::move(own_text)) {}

    Kind kind;
    // Never holds an address, which might hold a token.
    std::string text;
};

// What a store answered, whatever the status.
struct StorePage {
    // Where the redirects ended, when that is known.
    std::string url;
    // 200 when a browser does not tell.
    int status = 200;
    // UTF-8.
    std::string body;
};

using PageResult = Result<StorePage, StoreFailure>;

// A plain request. A token is sent as a bearer token.
PageResult request_store_page(std::string_view url, std::string_view token = "");

// What a page that gave no offers means.
StoreFailure explain_empty_page(const StorePage& page);

}  // namespace quilora
