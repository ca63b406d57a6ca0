/*
 * Speaks the client side of WebSocket by hand over a socket that libcurl opens. Connecting
 * includes the opening HTTP request and its answer; after that, sending wraps a text in one masked
 * frame, and receiving joins messages from the frames that arrive. Bytes read from the socket land
 * in one buffer, from which whole frames are cut, so a message may be spread over several reads
 * and several calls. The socket does not block: an attempt that cannot go on is followed by a
 * short wait and repeated until the deadline or a request to stop.
 */
#include "net/websocket.h"

#include <curl/curl.h>

#include <array>
#include <cstdint>
#include <random>

#include "base/base64.h"
#include "base/stop.h"
#include "net/exchange.h"
#include "net/url.h"

namespace quilora {
namespace {

constexpr long CONNECT_TIMEOUT_MS = 8'000;
constexpr std::chrono::seconds EXCHANGE_TIMEOUT{10};
// Waits are cut this short so that the loops around them soon notice a request to stop.
constexpr int POLL_MS = 50;
constexpr std::size_t MAX_MESSAGE_BYTES = 64 << 20;

enum Opcode : std::uint8_t { TEXT = 0x1, CLOSE = 0x8, PING = 0x9, PONG = 0xA };

struct Frame {
    bool last = false;
    // An opcode of 0 continues the message that an earlier frame began.
    std::uint8_t opcode = 0;
    std::string payload;
};

WebSocket::Deadline exchange_deadline() {
    return std::chrono::steady_clock::now() + EXCHANGE_TIMEOUT;
}

Error connection_lost() {
    return fail("se cerró la conexión WebSocket");
}

std::string random_bytes(std::size_t count) {
    std::random_device random;
    std::string bytes;
    while (bytes.size() < count) bytes += static_cast<char>(random());
    return bytes;
}

// A client masks whatever it sends.
std::string encode_frame(Opcode opcode, std::string_view payload) {
    // Up to 125 the length stands in the second byte itself; up to 65,535 that byte holds 126 and
    // two more follow; beyond that it holds 127 and eight follow. For 300 bytes the code is 126
    // and the loop below adds 0x01 0x2C, highest byte first.
    const int length_bytes = payload.size() < 126 ? 0 : payload.size() <= 0xFFFF ? 2 : 8;
    const std::size_t length_code = length_bytes == 0   ? payload.size()
                                    : length_bytes == 2 ? 126
                                                        : 127;
    // The high bit of the first byte marks the message's last frame, that of the second a mask. A
    // text of 5 bytes starts with 0x81 0x85.
    std::string frame{static_cast<char>(0x80 | opcode), static_cast<char>(0x80 | length_code)};
    for (int i = length_bytes - 1; i >= 0; --i) {
        // Widened first, since the eight-byte form shifts by up to 56, too far for a 32-bit
        // size_t.
        frame += static_cast<char>(std::uint64_t{payload.size()} >> (8 * i));
    }

    const std::string mask = random_bytes(4);
    frame += mask;
    for (std::size_t i = 0; i < payload.size(); ++i) {
        frame += static_cast<char>(payload[i] ^ mask[i % 4]);
    }
    return frame;
}

// Takes the first frame off the bytes; nothing while it is incomplete.
std::optional<Frame> take_frame(std::string& bytes) {
    if (bytes.size() < 2) return std::nullopt;
    // Without the cast, a signed char above 0x7F would spread its sign bits into the length.
    const auto byte = [&](std::size_t index) { return static_cast<std::uint8_t>(bytes[index]); };
    std::uint64_t length = byte(1) & 0x7F;
    const std::size_t header = length < 126 ? 2 : length == 126 ? 4 : 10;
    if (bytes.size() < header) return std::nullopt;
    // 126 and 127 only announce a longer form and are not part of the length.
    if (header > 2) length = 0;
    for (std::size_t i = 2; i < header; ++i) length = length << 8 | byte(i);
    // A subtraction, because header + length could wrap around for a huge announced length.
    // Nothing is erased before the frame is whole, so the caller can read more and try again.
    if (bytes.size() - header < length) return std::nullopt;

    Frame frame{.last = (byte(0) & 0x80) != 0,
                .opcode = static_cast<std::uint8_t>(byte(0) & 0x0F),
                .payload = bytes.substr(header, length)};
    bytes.erase(0, header + length);
    return frame;
}

}  // namespace

// libcurl is often built without WebSocket, so it only lends its socket here.
struct WebSocket::Connection {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy{curl_easy_init(), curl_easy_cleanup};
    // Only to wait on the socket in the same way on every system.
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> poller{curl_multi_init(),
                                                                 curl_multi_cleanup};
    curl_socket_t socket = CURL_SOCKET_BAD;
    std::string unread;
    // The frames so far of a message sent in several.
    std::string message;

    Result<void> open(const Url& url) {
        curl_easy_setopt(easy.get(), CURLOPT_URL, url.origin().c_str());
        curl_easy_setopt(easy.get(), CURLOPT_CONNECT_ONLY, 1L);
        // The empty text also overrules a proxy set in the environment.
        curl_easy_setopt(easy.get(), CURLOPT_PROXY, "");
        curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy.get(), CURLOPT_CONNECTTIMEOUT_MS, CONNECT_TIMEOUT_MS);
        if (curl_easy_perform(easy.get()) != CURLE_OK ||
            curl_easy_getinfo(easy.get(), CURLINFO_ACTIVESOCKET, &socket) != CURLE_OK) {
            return fail("no pude conectar con {}", url.origin());
        }
        return shake_hands(url);
    }

    Result<void> shake_hands(const Url& url) {
        const Result<void> sent = write(fmt::format(
            "GET {}{}{} HTTP/1.1\r\nHost: {}{}{}\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
            "Sec-WebSocket-Key: {}\r\nSec-WebSocket-Version: 13\r\n\r\n",
            url.path, url.query.empty() ? "" : "?", url.query, url.host,
            url.port.empty() ? "" : ":", url.port, encode_base64(random_bytes(16))));
        if (!sent) return sent;

        const Deadline deadline = exchange_deadline();
        constexpr std::string_view END_OF_HEAD = "\r\n\r\n";
        while (unread.find(END_OF_HEAD) == std::string::npos) {
            if (!read_more(deadline).value_or(false)) return connection_lost();
        }
        if (!unread.starts_with("HTTP/1.1 101")) {
            return fail("el servidor no aceptó la conexión WebSocket");
        }
        // The server's first frames may arrive right behind the head; they stay in the buffer for
        // receive().
        unread.erase(0, unread.find(END_OF_HEAD) + END_OF_HEAD.size());
        return {};
    }

    // Waits a moment for the socket to be ready. False once the deadline has passed.
    bool wait(short event, Deadline deadline) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        curl_waitfd watched{.fd = socket, .events = event};
        // The outcome is not looked at: the caller repeats its send or read either way and learns
        // from that whether the socket was ready.
        curl_multi_poll(poller.get(), &watched, 1, POLL_MS, nullptr);
        return true;
    }

    Result<void> write(std::string_view bytes) {
        const Deadline deadline = exchange_deadline();
        while (!bytes.empty()) {
            std::size_t count = 0;
            const CURLcode code = curl_easy_send(easy.get(), bytes.data(), bytes.size(), &count);
            if (code == CURLE_OK) {
                bytes.remove_prefix(count);
            } else if (code != CURLE_AGAIN || stop_requested() ||
                       !wait(CURL_WAIT_POLLOUT, deadline)) {
                return connection_lost();
            }
        }
        return {};
    }

    // False when nothing came before the deadline.
    Result<bool> read_more(Deadline deadline) {
        std::array<char, 64 << 10> piece;
        // The collected message counts too, so a long run of small frames also meets the limit.
        // The check comes before the read, so the last piece may go past it.
        while (!stop_requested() && unread.size() + message.size() <= MAX_MESSAGE_BYTES) {
            std::size_t count = 0;
            const CURLcode code = curl_easy_recv(easy.get(), piece.data(), piece.size(), &count);
            if (code == CURLE_OK && count > 0) {
                unread.append(piece.data(), count);
                return true;
            }
            // Success with no bytes means that the other side closed, and ends here like an error.
            if (code != CURLE_AGAIN) break;
            // The deadline matters only when nothing is waiting: bytes that have already arrived
            // are taken even after it.
            if (!wait(CURL_WAIT_POLLIN, deadline)) return false;
        }
        return connection_lost();
    }
};

WebSocket::WebSocket(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}
// These are defined here because unique_ptr needs the complete Connection to destroy it.
WebSocket::WebSocket(WebSocket&&) noexcept = default;
WebSocket& WebSocket::operator=(WebSocket&&) noexcept = default;
WebSocket::~WebSocket() = default;

Result<WebSocket> WebSocket::connect(std::string_view url) {
    const std::optional<Url> address = parse_url(url);
    if (!address) return fail("dirección no válida: {}", url);
    // Has to come before the Connection is built, whose members already call libcurl.
    start_network_library();
    auto connection = std::make_unique<Connection>();
    if (const Result<void> opened = connection->open(*address); !opened) return opened.error();
    return WebSocket(std::move(connection));
}

Result<void> WebSocket::send(std::string_view text) {
    return connection_->write(encode_frame(TEXT, text));
}

Result<std::optional<std::string>> WebSocket::receive(Deadline deadline) {
    while (true) {
        const std::optional<Frame> frame = take_frame(connection_->unread);
        if (!frame) {
            const Result<bool> more = connection_->read_more(deadline);
            if (!more) return more.error();
            if (!*more) return std::nullopt;
        } else if (frame->opcode == CLOSE) {
            return connection_lost();
        } else if (frame->opcode == PING) {
            // A ping may come between the frames of a message and leaves the collected part alone.
            // The answer has its own time limit, so this call can outlast the caller's deadline.
            if (!connection_->write(encode_frame(PONG, frame->payload))) return connection_lost();
        } else if (frame->opcode != PONG) {
            connection_->message += frame->payload;
            // The exchange leaves the buffer empty for the next message.
            if (frame->last) return std::exchange(connection_->message, {});
        }
    }
}

}  // namespace quilora
