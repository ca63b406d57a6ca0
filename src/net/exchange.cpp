/*
 * Puts one HTTP request to a server with libcurl and gives back the answer or the cause of the
 * failure. `exchange_once` builds an `Exchange`, whose constructor sets the options, and `run`
 * drives the transfer on the calling thread. Meanwhile libcurl hands header lines and body pieces
 * to `take_header` and `take_body` through `deliver`, and these fill `response_` or leave a cause
 * in `own_failure_`. At the end `run` weighs libcurl's code, that cause and whether the headers
 * were complete. A redirect is returned as an answer and not followed here.
 */
#include "net/exchange.h"

#include <curl/curl.h>

#include <memory>

#include "base/stop.h"
#include "base/text.h"
#include "net/services.h"

namespace quilora {
namespace {

using Kind = HttpError::Kind;
using Steady = std::chrono::steady_clock;

// How often the stall limit is looked at; data and a stop request wake the wait at once.
constexpr int POLL_INTERVAL_MS = 100;

template <auto release>
struct Releaser {
    void operator()(auto* handle) const { release(handle); }
};

// A code without a case of its own counts as a broken transfer and keeps its number in the text,
// so it can still be looked up.
HttpError describe_curl_failure(CURLcode code) {
    switch (code) {
        case CURLE_URL_MALFORMAT:
            return {Kind::BadAddress, "la dirección no es válida"};
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return {Kind::Connection, "no se encontró el servidor; revisa tu conexión a internet"};
        case CURLE_COULDNT_CONNECT:
            return {Kind::Connection, "no se pudo conectar"};
        case CURLE_PEER_FAILED_VERIFICATION:
            return {Kind::Tls, "el certificado del servidor no es de confianza"};
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CACERT_BADFILE:
            return {Kind::Tls, "falló la conexión segura"};
        case CURLE_OPERATION_TIMEDOUT:
            return {Kind::Timeout, "se agotó el tiempo de espera"};
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
            return {Kind::Transfer, "se cortó la conexión"};
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_WEIRD_SERVER_REPLY:
            return {Kind::Transfer, "la respuesta no se entiende"};
        default:
            return {Kind::Transfer,
                    fmt::format("falló la transferencia (error {})", static_cast<int>(code))};
    }
}

HttpError stopped() {
    return {Kind::Stopped, "se canceló"};
}

const std::string& user_agent() {
    static const std::string text =
        fmt::format("Mozilla/5.0 (Windows NT 10.0; Win64; x64) Morvane-Quilora/0.1 (+{})",
                    Services().documentation);
    return text;
}

// Good for one `run`, which moves the response out. libcurl holds the object's address for its
// callbacks, so it must stay where it was built.
class Exchange {
public:
    Exchange(const HttpRequest& request, const Url& url) : request_(request) {
        // Comes before `set_connection`, which reads the address from here.
        response_.url = url.text();
        set_connection(url);
        set_question();
        set(CURLOPT_HEADERDATA, this);
        set(CURLOPT_HEADERFUNCTION, &deliver<&Exchange::take_header>);
        set(CURLOPT_WRITEDATA, this);
        set(CURLOPT_WRITEFUNCTION, &deliver<&Exchange::take_body>);
        curl_multi_add_handle(multi_.get(), easy_.get());
    }
    // A handle has to leave the multi handle before either is cleaned up, and this body runs
    // before the members are destroyed.
    ~Exchange() { curl_multi_remove_handle(multi_.get(), easy_.get()); }

    HttpResult run() {
        const CURLcode code = transfer();
        // A refusal or a redirect has said what matters, even if its body then fails to arrive.
        if (code == CURLE_OK || (has_all_headers_ && !is_success())) return std::move(response_);
        // Our own cause goes first, because libcurl reports a callback's refusal only as a write
        // error. A body over the limit would otherwise read "error 23".
        HttpError failure = own_failure_.value_or(describe_curl_failure(code));
        failure.in_body = has_all_headers_;
        return failure;
    }

private:
    // The value travels through C variable arguments, which convert nothing: an option that takes
    // a long must be given a long, hence the `1L` and the casts.
    void set(CURLoption option, auto value) { curl_easy_setopt(easy_.get(), option, value); }

    // To libcurl a zero `timeout` means no limit, but a zero `connect_timeout` means its own
    // default limit.
    void set_connection(const Url& url) {
        set(CURLOPT_URL, response_.url.c_str());
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        if (url.is_loopback()) set(CURLOPT_PROXY, "");
        set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
        // As browsers do: a revocation list that cannot be reached does not refuse the store.
        set(CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_REVOKE_BEST_EFFORT));
        set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request_.connect_timeout.count()));
        set(CURLOPT_TIMEOUT_MS, static_cast<long>(request_.timeout.count()));
        set(CURLOPT_NOSIGNAL, 1L);
        // Giving up does not wait for a name look-up that hangs.
        set(CURLOPT_QUICK_EXIT, 1L);
    }

    // Methods other than GET and HEAD are set up as a POST whose name is then replaced, so PUT or
    // DELETE carry a body too. libcurl does not copy that body, and it is given the size so that
    // zero bytes inside do not cut it short.
    void set_question() {
        if (request_.method == "HEAD") {
            set(CURLOPT_NOBODY, 1L);
        } else if (request_.method != "GET") {
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
            set(CURLOPT_POSTFIELDS, request_.body.c_str());
            set(CURLOPT_CUSTOMREQUEST, request_.method.c_str());
        }
        set(CURLOPT_USERAGENT,
            request_.plain_user_agent ? "libcurl/" LIBCURL_VERSION : user_agent().c_str());
        set(CURLOPT_ACCEPT_ENCODING, "");
        // To libcurl "Name:" removes a header and "Name;" sends it empty.
        add_header_line("Expect:");
        for (const auto& [name, value] : request_.headers) {
            add_header_line(value.empty() ? name + ";" : name + ": " + value);
        }
        set(CURLOPT_HTTPHEADER, header_lines_.get());
    }

    // A line break in a pasted key would otherwise start a header of its own.
    void add_header_line(std::string_view line) {
        const std::string single = remove_chars(line, "\r\n");
        // The append usually returns the same head it was given. Without the release, `reset`
        // would free the very list it is about to keep.
        header_lines_.reset(curl_slist_append(header_lines_.release(), single.c_str()));
    }

    CURLcode transfer() {
        // A stop is seen within one poll; a stop callback could leave this thread waiting for ever
        // with MinGW's threads.
        while (!stop_requested()) {
            int count = 0;
            if (curl_multi_perform(multi_.get(), &count) != CURLM_OK) return CURLE_FAILED_INIT;
            // There is a single transfer, so the first message is its end. It is read before the
            // stall check, so a finished answer is not reported as stalled.
            if (const CURLMsg* done = curl_multi_info_read(multi_.get(), &count)) {
                return done->data.result;
            }
            if (has_stalled()) return CURLE_OPERATION_TIMEDOUT;
            curl_multi_poll(multi_.get(), nullptr, 0, POLL_INTERVAL_MS, nullptr);
        }
        // `run` takes its error from here, so the code returned below only has to differ from
        // `CURLE_OK`.
        own_failure_ = stopped();
        return CURLE_ABORTED_BY_CALLBACK;
    }

    // The clock starts when the object is built, so connecting and waiting for the first byte
    // count as silence too.
    bool has_stalled() const {
        return request_.stall_timeout != Milliseconds::zero() &&
               Steady::now() - last_arrival_ >= request_.stall_timeout;
    }

    // Means something only once the headers are in: until then the status is 0, which would pass.
    bool is_success() const { return response_.status < 400 && !is_redirect(response_); }

    template <bool (Exchange::*take)(std::string_view)>
    static std::size_t deliver(char* data, std::size_t, std::size_t size, void* target) {
        // libcurl calls a plain function, so the object comes back as `target`. The unnamed size
        // is always 1, which makes `size` the full byte count.
        Exchange& exchange = *static_cast<Exchange*>(target);
        const bool go_on = (exchange.*take)({data, size});
        // Taken after the handler returns, so the time `on_body` spends on a piece is not held
        // against the server.
        exchange.last_arrival_ = Steady::now();
        return go_on ? size : CURL_WRITEFUNC_ERROR;
    }

    bool take_header(std::string_view line) {
        if (const auto colon = line.find(':'); colon != std::string_view::npos) {
            response_.headers.emplace_back(to_ascii_lower(line.substr(0, colon)),
                                           trim(line.substr(colon + 1)));
        } else if (is_blank(line)) {
            // libcurl writes a long here, so the int in the response cannot be handed over
            // directly.
            long status = 0;
            curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
            response_.status = static_cast<int>(status);
            // An interim answer (1xx) comes before the real one.
            has_all_headers_ = status >= 200;
            // Otherwise the "link" lines of a 103 would be mixed with the headers of the final
            // answer.
            if (!has_all_headers_) response_.headers.clear();
        }
        return true;
    }

    bool take_body(std::string_view piece) {
        // Ends the transfer without a cause of our own; `run` still returns the redirect, since
        // its headers are complete.
        if (is_redirect(response_)) return false;
        // The body of a refusal is gathered in `response_` even when there is an `on_body`, so the
        // caller can read what the server said.
        if (request_.on_body && is_success()) {
            if (!request_.on_body(piece, announced_length())) own_failure_ = stopped();
        } else if (piece.size() > request_.max_body_bytes - response_.body.size()) {
            // The subtraction cannot wrap, as the body never grows past the limit. With 10 bytes
            // allowed and 8 held, a piece of 2 is kept and one of 3 ends here.
            own_failure_ = HttpError{Kind::TooLarge, "la respuesta es demasiado grande"};
        } else {
            response_.body += piece;
        }
        return !own_failure_;
    }

    // The length of a compressed body says nothing about the pieces handed on.
    std::optional<std::uint64_t> announced_length() const {
        // libcurl also gives -1 when the server announced no length.
        curl_off_t length = -1;
        curl_easy_getinfo(easy_.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (length < 0 || !response_.header("content-encoding").empty()) return std::nullopt;
        return length;
    }

    // Not a copy: the request must outlive the exchange.
    const HttpRequest& request_;
    HttpResponse response_;
    bool has_all_headers_ = false;
    std::optional<HttpError> own_failure_;
    Steady::time_point last_arrival_ = Steady::now();
    // libcurl uses this list without copying it. Declared before `easy_`, it is destroyed after
    // it.
    std::unique_ptr<curl_slist, Releaser<curl_slist_free_all>> header_lines_;
    std::unique_ptr<CURLM, Releaser<curl_multi_cleanup>> multi_{curl_multi_init()};
    std::unique_ptr<CURL, Releaser<curl_easy_cleanup>> easy_{curl_easy_init()};
};

}  // namespace

HttpResult exchange_once(const HttpRequest& request, const Url& url) {
    // Must come before the members of `Exchange` create their handles.
    start_network_library();
    return Exchange(request, url).run();
}

// A 304, or a 301 without a location, is an ordinary answer.
bool is_redirect(const HttpResponse& response) {
    const int status = response.status;
    return ((status >= 301 && status <= 303) || status == 307 || status == 308) &&
           !response.header("location").empty();
}

void start_network_library() {
    // A local static is initialised once even when several threads arrive together; the others
    // wait for it.
    [[maybe_unused]] static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
}

}  // namespace quilora
