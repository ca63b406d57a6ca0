#pragma once

#include <gtest/gtest.h>

#include "mcp/tools.h"

namespace quilora::test {

// The value inside a tool's result, for arguments written as JSON.
inline Json call_tool(std::string_view name, std::string_view arguments,
                      const Services& services = {}) {
    const Json result = call_mcp_tool(services, name, *parse_json_value(arguments));
    Json value = *parse_json_value(result["content"][0]["text"].text());
    EXPECT_EQ(result["isError"].boolean(), value.find("error") != nullptr);
    return value;
}

// One member of every object of an array, as compact JSON.
inline std::string column(const Json& objects, std::string_view key) {
    return to_json_text(to_json_array(objects.array(), [&](const Json& row) { return row[key]; }));
}

}  // namespace quilora::test
