#include <gtest/gtest.h>
#include <httplib.h>

#include "net/http.h"
#include "platform/process.h"
#include "support/sandbox.h"
#include "support/waiting.h"

namespace quilora::test {
namespace {

TEST(Certificate, ASelfSignedOneIsRefused) {
    const Sandbox sandbox;
    const std::string key = path_text(sandbox.root() / "key.pem");
    const std::string certificate = path_text(sandbox.root() / "certificate.pem");
    ASSERT_TRUE(run_process(
        {"openssl",
         {"req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=tienda", "-addext",
          "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", certificate}}));
    httplib::SSLServer server(certificate.c_str(), key.c_str());
    ASSERT_TRUE(server.is_valid());
    const int port = server.bind_to_any_port("127.0.0.1");
    const std::jthread listener([&] { server.listen_after_bind(); });
    ASSERT_TRUE(eventually([&] { return server.is_running(); }));

    const std::string url = fmt::format("https://127.0.0.1:{}", port);
    const auto answer = send_request({.url = url});
    server.stop();
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error().kind, HttpError::Kind::Tls);
    EXPECT_EQ(answer.error().text, url + ": el certificado del servidor no es de confianza");
}

}  // namespace
}  // namespace quilora::test
