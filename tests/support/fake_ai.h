#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "settings/config.h"
#include "support/loopback_server.h"

namespace quilora::test {

struct Prompt {
    std::string model;
    std::string system;
    std::string user;
    // In base64; empty without a picture.
    std::string image;
};

// An AI on loopback that speaks as Ollama (chat, model list and model download) and as a
// chat-completions service. It starts with the model "qwen3:4b" and answers "{}".
class FakeAi {
public:
    // Runs on the server's threads.
    using Handler = std::function<std::string(const Prompt&)>;

    FakeAi();
    ~FakeAi();

    void answer(Handler handler);
    void answer(std::string reply);
    void set_models(std::vector<std::string> models);

    // Chats and downloads wait, once they have arrived, until `release`.
    void hold();
    void release();

    // Settings for "ollama" or "otra"; either way both addresses are this server's.
    IaConfig config(std::string proveedor = "ollama") const;
    // Those held are among them.
    std::vector<Prompt> prompts() const;
    // For other routes, or to replace one of these, which are under "/ollama" and "/openai".
    LoopbackServer& server() { return server_; }

private:
    std::string reply_to(const Received& request);
    Reply list_models(std::string list_key, std::string name_key) const;
    Reply pull(const Received& request);

    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool held_ = false;
    Handler handler_;
    std::vector<std::string> models_ = {"qwen3:4b"};
    std::vector<Prompt> prompts_;
    // Last, so that its threads end before what they use.
    LoopbackServer server_;
};

}  // namespace quilora::test
