#include "sources/page/page_state.h"

#include <algorithm>
#include <string>

#include "base/lists.h"
#include "base/regex.h"
#include "base/text.h"

namespace quilora {
namespace {

// References may form cycles, or multiply a small text into a huge value.
constexpr std::size_t MAX_RESOLVED_DEPTH = 40;
constexpr std::size_t MAX_RESOLVED_BYTES = 32 << 20;
constexpr std::size_t BYTES_PER_VALUE = 100;
// Each failed try may have scanned the whole script.
constexpr int MAX_FAILED_LITERALS = 20;

bool mentions_prices(std::string_view text) {
    return contains(text, "rice") || contains(text, "recio");
}

// Copies a value, putting in place of each reference what it refers to.
class Resolver {
public:
    // Apollo's cache: entries under their keys, referred to as {"__ref": key} or {"id": key}.
    Json resolve_cache(const Json& cache, const Json& value) {
        const Json& key = value["type"].string() == "id" ? value["id"] : value["__ref"];
        const Json& target = key.string() ? cache[*key.string()] : value;
        return copy(target, [&](const Json& member) { return resolve_cache(cache, member); });
    }

    // Nuxt's payload: one array, whose arrays and objects hold only indices into it.
    Json resolve_table(const Json& table, const Json& index) {
        const auto position = index.unsigned_integer();
        if (!position) return {};
        const Json& target = table[static_cast<std::size_t>(*position)];
        Json resolved =
            copy(target, [&](const Json& member) { return resolve_table(table, member); });
        // ["Reactive", 7] only wraps a value.
        if (target[0].string()) return resolved[1];
        return resolved;
    }

private:
    template <class Resolve>
    Json copy(const Json& value, Resolve resolve) {
        bytes_ += BYTES_PER_VALUE + value.string().value_or("").size();
        if (bytes_ > MAX_RESOLVED_BYTES) return {};
        if (!value.is_array() && !value.is_object()) return value;
        if (open_.size() > MAX_RESOLVED_DEPTH || holds(open_, &value)) return {};
        open_.push_back(&value);
        Json::Array elements;
        Json::Object members;
        for (const Json& element : value.array()) elements.push_back(resolve(element));
        for (const auto& [key, member] : value.object()) {
            bytes_ += key.size();
            members.emplace(key, resolve(member));
        }
        open_.pop_back();
        return value.is_array() ? Json(std::move(elements)) : Json(std::move(members));
    }

    std::vector<const Json*> open_;
    std::size_t bytes_ = 0;
};

// The array, object or string that the text starts with, going by brackets and quotes alone.
std::string_view leading_literal(std::string_view text) {
    int depth = 0;
    bool quoted = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"') {
            quoted = !quoted;
        } else if (quoted) {
            at += c == '\\';
        } else {
            depth += (c == '{' || c == '[') - (c == '}' || c == ']');
        }
        if (depth == 0 && !quoted) return text.substr(0, at + 1);
    }
    return {};
}

class StateFinder {
public:
    void read_script(const HtmlNode& script) {
        constexpr std::string_view STREAM_CALL = "self.__next_f.push(";
        const std::string_view text = script_text(script);
        if (text.starts_with(STREAM_CALL)) {
            const auto chunk = parse_json_value(leading_literal(text.substr(STREAM_CALL.size())));
            if (chunk) stream_ += (*chunk)[1].text();
        } else if (text.starts_with("{&q;")) {
            // Angular's transfer state.
            read_literal(replace_all(replace_all(text, "&q;", "\""), "&a;", "&"));
        } else if (mentions_prices(text) && !read_literal(text)) {
            read_literals_in(text);
        }
    }

    std::vector<Json> finish() {
        read_literals_in(stream_);
        return std::move(values_);
    }

private:
    bool read_literal(std::string_view text) {
        if (!mentions_prices(text)) return !text.empty();
        Result<Json> value = parse_json_value(text);
        if (!value) return false;
        if (const auto quoted = value->string()) return read_literal(*quoted);
        const bool is_table = (*value)[0][0].string() && (*value)[0][1].unsigned_integer() == 1u;
        if (is_table) {
            values_.push_back(resolver_.resolve_table(*value, Json(0)));
        } else {
            resolve_caches(*value);
            if (!value->find("ROOT_QUERY")) values_.push_back(std::move(*value));
        }
        return true;
    }

    void resolve_caches(const Json& value) {
        if (const Json* root = value.find("ROOT_QUERY")) {
            values_.push_back(resolver_.resolve_cache(value, *root));
            return;
        }
        for (const auto& [key, member] : value.object()) resolve_caches(member);
    }

    // After "=" or a bare key, in a call of JSON.parse, or as a row of a stream.
    void read_literals_in(std::string_view code) {
        static const Regex start(
            R"((?m)(?:=\s*|^[0-9a-f]+:)(?=\{\s*"|\[\s*[\[{"])|\w: ?(?=\[\s*\{\s*"))"
            R"(|JSON\.parse\(\s*(?="))");
        int failures = 0;
        std::size_t read_to = 0;
        for (const RegexMatch& match : start.find_all(code)) {
            if (match.end < read_to) continue;
            const std::string_view literal = leading_literal(code.substr(match.end));
            if (read_literal(literal)) {
                read_to = match.end + literal.size();
            } else if (++failures == MAX_FAILED_LITERALS) {
                return;
            }
        }
    }

    Resolver resolver_;
    // Next.js sends its state as pieces of one text, a row to a line.
    std::string stream_;
    std::vector<Json> values_;
};

}  // namespace

std::vector<Json> find_page_state(const HtmlDocument& document) {
    StateFinder finder;
    for (const HtmlNode& node : document.nodes()) {
        if (node.tag == "script" && !contains(node.attribute("type"), "ld+json")) {
            finder.read_script(node);
        }
    }
    return finder.finish();
}

}  // namespace quilora
