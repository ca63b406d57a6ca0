/*
 * Sends plain requests to stores and sorts whatever comes back into a page or a failure. An error
 * that still carries a response becomes a `StorePage` like any other, so that its body can be
 * judged; the remaining errors become a `StoreFailure` at once. When a page yields no offers,
 * `explain_empty_page` weighs its status against the kind that `classify_page` finds in it, and
 * the failure takes the usual text of the resulting kind unless it was given its own.
 */
#include "sources/store_page.h"

#include "net/http.h"
#include "sources/page/charset.h"
#include "sources/page/page_kind.h"

namespace quilora {
namespace {

using Kind = StoreFailure::Kind;

const char* usual_text(Kind kind) {
    switch (kind) {
        case Kind::NoResults:
        case Kind::MissingOrEmpty:
            return "sin resultados";
        case Kind::Unreadable:
            return "no encontré productos con precio en su página";
        case Kind::Blocked:
            return "la tienda bloquea la lectura automática";
        case Kind::Wall:
            return "manual: pide comprobar que eres persona: búscala tú con Abrir";
        case Kind::Missing:
            return "la página no existe";
        case Kind::TooManyRequests:
            return "demasiadas consultas: intenta en unos minutos";
        case Kind::StoreFault:
            return "la página de la tienda está fallando";
        case Kind::Unreachable:
            return "sin conexión con la tienda";
        case Kind::BrowserFault:
            return "el navegador no devolvió la página";
        case Kind::BadAddress:
            return "la dirección no es válida: debe empezar con http o https";
        case Kind::Stopped:
            return "búsqueda cancelada";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so that a
    // compiler can warn when a new kind lacks its text.
    return "";
}

StorePage to_store_page(const HttpResponse& response) {
    // The charset may be named in the content type, so the header goes to the decoder along with
    // the raw body.
    return {.url = response.url,
            .status = response.status,
            .body = decode_page(response.body, response.header("content-type"))};
}

PageResult to_page_result(const HttpError& error) {
    switch (error.kind) {
        case HttpError::Kind::Status:
            // A 404 may say that nothing was found and a 403 may show a wall, so the page is kept
            // for `explain_empty_page` instead of failing here.
            return to_store_page(error.response);
        case HttpError::Kind::BadAddress:
            return StoreFailure(Kind::BadAddress);
        case HttpError::Kind::Stopped:
            return StoreFailure(Kind::Stopped);
        case HttpError::Kind::TooLarge:
            return StoreFailure(Kind::StoreFault);
        case HttpError::Kind::Tls:
            return StoreFailure(Kind::Unreachable, "sin conexión segura con la tienda");
        case HttpError::Kind::Timeout:
            return StoreFailure(Kind::Unreachable, "sin conexión: la tienda tardó demasiado");
        case HttpError::Kind::Connection:
        case HttpError::Kind::Transfer:
            // These two have nothing more exact to tell and share the usual text below.
            break;
    }
    return StoreFailure(Kind::Unreachable);
}

Kind kind_of_empty_page(int status, PageKind page) {
    // The order is the rule here. A wall wins over any status, and a 429 wins over a page that
    // looks blocked. A 503 is thus a store fault only when its page shows neither a wall nor a
    // block.
    if (page == PageKind::Wall) return Kind::Wall;
    if (status == 429) return Kind::TooManyRequests;
    if (page == PageKind::Blocked) return Kind::Blocked;
    if (status == 404 || status == 410) {
        return page == PageKind::NoResults ? Kind::MissingOrEmpty : Kind::Missing;
    }
    if (status >= 400) return Kind::StoreFault;
    // Only statuses below 400 get this far, so a page without a "no results" message counts as one
    // that could not be read.
    return page == PageKind::NoResults ? Kind::NoResults : Kind::Unreadable;
}

}  // namespace

StoreFailure::StoreFailure(Kind of_kind) : StoreFailure(of_kind, usual_text(of_kind)) {}

PageResult request_store_page(std::string_view url, std::string_view token) {
    HttpRequest request{
        .url = std::string(url),
        .headers = {{"Accept", "text/html,application/xhtml+xml,application/json;q=0.9,*/*;q=0.8"},
                    {"Accept-Language", "es-MX,es;q=0.9"}}};
    // An empty token sends no header at all, rather than a bearer with nothing after it.
    if (!token.empty()) {
        request.headers.emplace_back("Authorization", fmt::format("Bearer {}", token));
    }
    const HttpResult response = send_request(request);
    if (!response) return to_page_result(response.error());
    return to_store_page(*response);
}

StoreFailure explain_empty_page(const StorePage& page) {
    return StoreFailure(kind_of_empty_page(page.status, classify_page(page.status, page.body)));
}

}  // namespace quilora
