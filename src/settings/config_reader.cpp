/*
 * Reads the text of the settings into a Config, or gives a report that points at the faulty place.
 * parse_config_toml hands the text to read_document, which parses it with toml++ and passes the
 * root table to read_value. The overloads of read_value call one another by the type of each
 * member, through records, lists and optional values. The first fault ends the whole read and
 * travels up unchanged, and the report is made from it at the end.
 */
#include <toml++/toml.h>

#include <algorithm>
#include <cmath>

#include "base/regex.h"
#include "base/text.h"
#include "settings/config_fields.h"
#include "settings/config_file.h"
#include "settings/toml_report.h"

namespace quilora {
namespace {

// Nothing when the value was read.
using Fault = std::optional<TomlFault>;

// Columns can be subtracted only within one line: a value from column 8 to 13 has width 5. For a
// value that ends on a later line the difference would mean nothing and could wrap below zero, so
// the width is SIZE_MAX.
TomlFault fault_at(const toml::source_region& place, std::string reason) {
    const bool in_one_line = place.end.line == place.begin.line;
    return {.reason = std::move(reason),
            .line = place.begin.line,
            .column = place.begin.column,
            .width = in_one_line ? place.end.column - place.begin.column : SIZE_MAX};
}

// The kind alone: the value may be a secret.
std::string_view describe(const toml::node& node) {
    if (node.is_string()) return "string";
    if (node.is_integer()) return "integer";
    if (node.is_floating_point()) return "floating point";
    if (node.is_boolean()) return "boolean";
    if (node.is_array()) return "sequence";
    // What remains after the other kinds is a date, a time or both, all described as "date-time".
    return node.is_table() ? "map" : "date-time";
}

TomlFault wrong_type(const toml::node& node, std::string_view expected) {
    return fault_at(node.source(), invalid_type_text(describe(node), expected));
}

// value_exact does not convert, so an integer is no boolean and a number is no string. On a fault
// the value stays as it was.
template <class T>
Fault read_exact(const toml::node& node, T& value, std::string_view expected) {
    const std::optional<T> exact = node.value_exact<T>();
    if (!exact) return wrong_type(node, expected);
    value = *exact;
    return {};
}

Fault read_value(const toml::node& node, std::string& value) {
    return read_exact(node, value, "a string");
}

Fault read_value(const toml::node& node, bool& value) {
    return read_exact(node, value, "a boolean");
}

// TOML integers are signed and 64 bits wide, so the number is read whole and checked before it is
// narrowed: 4294967295 passes, while -1 and 4294967296 are faults.
Fault read_value(const toml::node& node, std::uint32_t& value) {
    std::int64_t wide = 0;
    if (Fault fault = read_exact(node, wide, "u32")) return fault;
    if (wide < 0 || wide > UINT32_MAX) {
        return fault_at(node.source(),
                        invalid_value_text(fmt::format("integer `{}`", wide), "u32"));
    }
    value = static_cast<std::uint32_t>(wide);
    return {};
}

// An integer is accepted too, so that "radio_km = 5" reads as 5.0.
Fault read_value(const toml::node& node, double& value) {
    if (!node.is_integer()) return read_exact(node, value, "f64");
    value = static_cast<double>(node.as_integer()->get());
    return {};
}

// Declared ahead of its body because the list overload below calls it for lists of records, such
// as the stores.
template <Record T>
Fault read_value(const toml::node& node, T& value);

template <class T>
Fault read_value(const toml::node& node, std::optional<T>& value) {
    // The optional is filled before the read, so a key that is present always leaves a value, even
    // an empty string.
    return read_value(node, value.emplace());
}

template <class T>
Fault read_value(const toml::node& node, std::vector<T>& list) {
    if (!node.is_array()) return wrong_type(node, "a sequence");
    // A list in the file replaces the default instead of adding to it: "categorias = []" leaves no
    // category, not "general".
    list.clear();
    for (const toml::node& element : *node.as_array()) {
        if (Fault fault = read_value(element, list.emplace_back())) return fault;
    }
    return {};
}

// The pointer leads into the parsed document and is valid only as long as that exists.
struct FieldNode {
    std::size_t index;
    const toml::node* node;
};

// The values that a table or an array gives for the record's fields, in the document's order.
template <Record T>
std::vector<FieldNode> field_nodes(const toml::node& node) {
    constexpr auto& table = TABLE_OF<T>;
    std::vector<FieldNode> nodes;
    if (node.is_array()) {
        for (const toml::node& element : *node.as_array()) {
            // Elements of an array belong to the fields by position, and those beyond the last
            // field are ignored.
            if (nodes.size() < table.SIZE) nodes.push_back({nodes.size(), &element});
        }
        return nodes;
    }
    for (const auto& [key, member] : *node.as_table()) {
        const std::size_t index = table.index_of(key.str());
        // A key that the record does not know is skipped without a fault.
        if (index < table.SIZE) nodes.push_back({index, &member});
    }
    // toml++ keeps a table's members sorted by key. Sorting them by position makes the first fault
    // reported the first one in the file.
    std::ranges::sort(nodes, std::less(),
                      [](const FieldNode& field) { return field.node->source().begin; });
    return nodes;
}

template <Record T>
Fault read_value(const toml::node& node, T& value) {
    constexpr auto& table = TABLE_OF<T>;
    if (!node.is_table() && !node.is_array()) {
        return wrong_type(node, fmt::format("struct {}", table.name));
    }
    // Starts from the values for missing keys, so whatever the record held before is gone and
    // absent optional keys have their defaults.
    value = record_of_missing_keys<T>();
    const std::vector<FieldNode> nodes = field_nodes<T>(node);
    std::array<bool, table.SIZE> met{};
    for (const FieldNode& given : nodes) {
        Fault fault;
        // The index is known only at run time; visit_field turns it into the member, whose type
        // then picks the overload.
        table.visit_field(given.index, [&](const auto& field) {
            fault = read_value(*given.node, value.*field.member);
        });
        if (fault) return fault;
        met[given.index] = true;
    }
    // Checked after the values, so a wrong type is reported before a missing key. An index equal
    // to SIZE means that none is missing. A table's fault names the key, an array's tells how many
    // elements it gave.
    const std::size_t missing = table.first_missing(met);
    if (missing == table.SIZE) return {};
    return fault_at(node.source(), node.is_table()
                                       ? missing_field_text(table.keys[missing])
                                       : short_record_text(nodes.size(), table.name, table.SIZE));
}

// "document root", or the table whose header is the last before the line.
std::string owner_of_line(std::string_view document, std::size_t line) {
    static const Regex header(R"(^\s*\[\[?\s*([\w.-]+)\s*\])");
    const std::vector<std::string_view> lines = split_lines(document);
    for (std::size_t index = std::min(line, lines.size()); index-- > 0;) {
        if (const auto found = header.find(lines[index]))
            return fmt::format("table `{}`", (*found)[1]);
    }
    return "document root";
}

TomlFault syntax_fault(std::string_view document, const toml::parse_error& error) {
    static const Regex repeated(R"((table header)?: cannot redefine existing [\w -]+ '([^']*)')");
    TomlFault fault = fault_at(error.source(), std::string(error.description()));
    if (const auto found = repeated.find(error.description())) {
        const std::size_t line = (*found)[1].empty() ? fault.line : 0;
        fault.reason = fmt::format("duplicate key `{}` in {}", trim((*found)[2]),
                                   owner_of_line(document, line));
    }
    return fault;
}

Fault read_document(std::string_view document, Config& config) {
    try {
        // The parsed document is a temporary that lives until read_value returns, which covers the
        // node pointers used on the way. Nothing may keep one after that.
        return read_value(toml::parse(document), config);
    } catch (const toml::parse_error& error) {
        return syntax_fault(document, error);
    }
}

}  // namespace

Result<Config> parse_config_toml(std::string_view text) {
    // The mark is removed before both the parsing and the report, so that columns in the first
    // line agree with the text shown.
    if (text.starts_with(BYTE_ORDER_MARK)) text.remove_prefix(BYTE_ORDER_MARK.size());
    // Local until the read succeeds, so a caller never receives a half-filled Config.
    Config config;
    if (const Fault fault = read_document(text, config))
        return Error{toml_error_report(text, *fault)};
    // TOML has "nan", which no limit on the radius would catch.
    if (config.radio_km && std::isnan(*config.radio_km)) config.radio_km.reset();
    return config;
}

}  // namespace quilora
