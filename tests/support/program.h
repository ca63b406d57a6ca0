#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "platform/process.h"

// For targets given the built program by `uses_program` in CMake.
namespace quilora::test {

// Runs the built program to its end.
inline ProcessOutput run_quilora(std::vector<std::string> arguments, std::string input = "") {
    return *run_process({to_path(QUILORA_EXECUTABLE), std::move(arguments)},
                        {.input = std::move(input)});
}

// One line of input for `--mcp`.
inline std::string mcp_request(int id, std::string_view method, Json params = {}) {
    return to_json_text(Json::Object{
               {"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}}) +
           '\n';
}

inline Json tool_call(std::string_view name, Json::Object arguments) {
    return Json::Object{{"name", name}, {"arguments", std::move(arguments)}};
}

}  // namespace quilora::test
