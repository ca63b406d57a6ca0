#include "net/websocket.h"

#include <gtest/gtest.h>

#include "platform/process.h"
#include "support/sandbox.h"
#include "support/waiting.h"

namespace quilora::test {
namespace {

// Sends half of a message and a ping; the rest, which repeats what the client says, only after
// the pong; then closes.
constexpr const char* SERVER = R"(
import socket, sys
server = socket.create_server(("127.0.0.1", 0))
with open(sys.argv[1], "w") as file: print(server.getsockname()[1], file=file)
link = server.accept()[0].makefile("rwb")
def send(data): link.write(data); link.flush()
def read(opcode):
    first, length = link.read(2)
    assert first == 0x80 | opcode and length & 0x80
    length = int.from_bytes(link.read(2), "big") if length == 0xFE else length & 0x7F
    mask = link.read(4)
    return bytes(byte ^ mask[i % 4] for i, byte in enumerate(link.read(length)))
while link.readline().strip(): pass
send(b"HTTP/1.1 101 Switching Protocols\r\n\r\n\x01\x05eco: \x89\x02hi")
assert read(0xA) == b"hi"
text = read(0x1)
send(b"\x80\x7E" + len(text).to_bytes(2, "big") + text + b"\x88\x00")
link.read()
)";

TEST(WebSocket, JoinsAMessageAcrossFramesPingsAndDeadlines) {
    const Sandbox sandbox;
    const Path port_file = sandbox.root() / "port";
    const auto server = ChildProcess::start({"python3", {"-c", SERVER, path_text(port_file)}});
    ASSERT_TRUE(eventually([&] { return sandbox.read(port_file).ends_with('\n'); }));
    Result<WebSocket> socket = WebSocket::connect("http://127.0.0.1:" + sandbox.read(port_file));
    ASSERT_TRUE(socket) << socket.error().text;

    const auto now = std::chrono::steady_clock::now();
    EXPECT_EQ(socket->receive(now).value_or("failed"), std::nullopt);
    const std::string text(300, 'x');
    ASSERT_TRUE(socket->send(text));
    const auto later = now + std::chrono::seconds(30);
    EXPECT_EQ(socket->receive(later).value_or("failed"), "eco: " + text);
    EXPECT_FALSE(socket->receive(later));
}

}  // namespace
}  // namespace quilora::test
