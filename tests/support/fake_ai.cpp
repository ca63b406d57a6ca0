/*
 * Answers AI requests in two protocols from one shared state. Both chat routes go through
 * `reply_to`, which records the prompt, waits while the object is held and then asks the handler;
 * the routes differ in how they wrap the text that returns. Requests run on the server's threads
 * while a test changes settings from its own, so `mutex_` guards the handler, the models, the
 * prompts and the hold.
 */
#include "support/fake_ai.h"

#include "base/json.h"
#include "base/lists.h"

namespace quilora::test {
namespace {

// Brings both request shapes to one `Prompt`. A message's content is either plain text, with any
// picture under "images", or an array with the text first and the picture second as a data URL.
// `pull` uses it too, for the model alone.
Prompt read_prompt(const Received& request) {
    const Json body = parse_json_value(request.body).value_or(Json());
    const Json& user = body["messages"][1];
    const Json& content = user["content"];
    Prompt prompt{.model = body["model"].text(),
                  .system = body["messages"][0]["content"].text(),
                  .user = content.text(),
                  .image = user["images"][0].text()};
    if (content.is_array()) {
        const std::string data_url = content[1]["image_url"]["url"].text();
        prompt.user = content[0]["text"].text();
        // Keeps what follows the comma: "data:image/png;base64,AAAA" gives "AAAA". Without a
        // comma, `npos` + 1 wraps to 0 and the whole text is kept.
        prompt.image = data_url.substr(data_url.find(',') + 1);
    }
    return prompt;
}

Json message_of(std::string reply) {
    return Json::Object{{"message", Json::Object{{"content", std::move(reply)}}}};
}

}  // namespace

FakeAi::FakeAi() {
    // Comes before the routes, since the server is already listening and a chat must not find an
    // empty handler.
    answer("{}");
    server_.on("/ollama/api/chat", [this](const Received& request) {
        return json_reply(to_json_text(message_of(reply_to(request))));
    });
    server_.on("/openai/chat/completions", [this](const Received& request) {
        const Json::Array choices(1, message_of(reply_to(request)));
        return json_reply(to_json_text(Json::Object{{"choices", choices}}));
    });
    server_.on("/ollama/api/tags",
               [this](const Received&) { return list_models("models", "name"); });
    server_.on("/openai/models", [this](const Received&) { return list_models("data", "id"); });
    server_.on("/ollama/api/pull", [this](const Received& request) { return pull(request); });
}

FakeAi::~FakeAi() {
    // A chat still held would keep the server's destructor waiting for its thread without end.
    release();
}

void FakeAi::answer(Handler handler) {
    const std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

void FakeAi::answer(std::string reply) {
    answer([fixed = std::move(reply)](const Prompt&) { return fixed; });
}

void FakeAi::set_models(std::vector<std::string> models) {
    const std::lock_guard lock(mutex_);
    models_ = std::move(models);
}

void FakeAi::hold() {
    const std::lock_guard lock(mutex_);
    held_ = true;
}

void FakeAi::release() {
    const std::lock_guard lock(mutex_);
    held_ = false;
    released_.notify_all();
}

IaConfig FakeAi::config(std::string proveedor) const {
    return {.proveedor = std::move(proveedor),
            .ollama_url = server_.url("/ollama"),
            .otra_id = "openai",
            .otra_url = server_.url("/openai"),
            .otra_clave = "clave-de-prueba"};
}

std::vector<Prompt> FakeAi::prompts() const {
    const std::lock_guard lock(mutex_);
    return prompts_;
}

std::string FakeAi::reply_to(const Received& request) {
    const Prompt prompt = read_prompt(request);
    std::unique_lock lock(mutex_);
    // Recorded before the wait, so a test can see that a held prompt has arrived.
    prompts_.push_back(prompt);
    released_.wait(lock, [this] { return !held_; });
    // Copied after the wait, so an answer set during the hold is the one used. The lock is then
    // let go, which allows the handler to block or to call this object.
    const Handler handler = handler_;
    lock.unlock();
    return handler(prompt);
}

Reply FakeAi::list_models(std::string list_key, std::string name_key) const {
    const std::lock_guard lock(mutex_);
    const Json::Array list = to_json_array(models_, [&](const std::string& name) {
        return Json::Object{{name_key, name}};
    });
    return json_reply(to_json_text(Json::Object{{list_key, list}}));
}

Reply FakeAi::pull(const Received& request) {
    const std::string model = read_prompt(request).model;
    std::unique_lock lock(mutex_);
    released_.wait(lock, [this] { return !held_; });
    // The model is listed before the reply leaves, so whoever reads "success" finds it in the
    // model list. Downloading it twice adds it once.
    if (!holds(models_, model)) models_.push_back(model);
    return {.chunks = {"{\"completed\":50,\"total\":100}\n", "{\"status\":\"success\"}\n"}};
}

}  // namespace quilora::test
