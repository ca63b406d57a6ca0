/*
 * Turns a Config into TOML text. TableWriter walks the field table of a record and lets the type
 * of each value pick an add overload: plain values become key lines by way of spell, while records
 * and lists of records become tables of their own, written by a fresh TableWriter. Two buffers
 * keep the kinds apart until the end, so the order of the fields in a record is free.
 */
#include <fmt/core.h>

#include "base/text.h"
#include "settings/config_fields.h"
#include "settings/config_file.h"

namespace quilora {
namespace {

std::string spell(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : repair_utf8(text)) {
        if (c == '"' || c == '\\') {
            quoted += {'\\', c};
        } else if (static_cast<unsigned char>(c) < ' ' || c == '\x7f') {
            quoted += fmt::format("\\u{:04X}", static_cast<int>(c));
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

std::string spell(bool flag) {
    return flag ? "true" : "false";
}

std::string spell(std::uint32_t number) {
    return std::to_string(number);
}

std::string spell(double number) {
    const std::string text = fmt::format("{}", number);
    // TOML tells integers from floats by their spelling, so a bare 8 becomes 8.0. Text with a
    // point, an exponent or letters, such as 2.5 or 1e+20, stays as it is.
    const bool looks_whole = text.find_first_not_of("-0123456789") == text.npos;
    return looks_whole ? text + ".0" : text;
}

std::string spell(const std::vector<std::string>& texts) {
    if (texts.empty()) return "[]";
    if (texts.size() == 1) return fmt::format("[{}]", spell(texts[0]));
    std::string list = "[\n";
    // The comma after the last text is allowed in a TOML array, so no element needs special
    // treatment.
    for (const std::string& text : texts) list += fmt::format("    {},\n", spell(text));
    return list + ']';
}

// TOML wants a table's plain keys before any table inside it.
class TableWriter {
public:
    template <Record T>
    static std::string write(const T& value) {
        TableWriter writer;
        TABLE_OF<T>.for_each_field(
            [&](const auto& field) { writer.add(field.key, value.*field.member); });
        return writer.keys_ + writer.tables_;
    }

private:
    template <class T>
    void add(std::string_view key, const T& value) {
        keys_ += fmt::format("{} = {}\n", key, spell(value));
    }

    template <class T>
    void add(std::string_view key, const std::optional<T>& value) {
        // TOML has no null, so an empty optional leaves its key out altogether.
        if (value) add(key, *value);
    }

    template <Record T>
    void add(std::string_view key, const T& value) {
        tables_ += fmt::format("\n[{}]\n{}", key, write(value));
    }

    template <Record T>
    void add(std::string_view key, const std::vector<T>& list) {
        // An empty list has no [[key]] header to show that it exists, so it is written as a plain
        // key. It must go to keys_: after a table header it would belong to that table.
        if (list.empty()) keys_ += fmt::format("{} = []\n", key);
        for (const T& value : list) tables_ += fmt::format("\n[[{}]]\n{}", key, write(value));
    }

    std::string keys_;
    std::string tables_;
};

}  // namespace

std::string serialize_config(const Config& config) {
    return TableWriter::write(config);
}

}  // namespace quilora
