/// Outside programs, such as `openssl`, as independent witnesses. No shell sees the arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kora::Test {

struct ToolResult {
    int exitCode; ///< -1 when a signal ended the tool.
    std::string output;
    std::string errors;
};

/// Throws when the tool cannot be started.
ToolResult runTool(std::vector<std::string> command, std::string_view input = {});
/// What the tool writes to its standard output. Throws unless it succeeds.
std::string toolOutput(std::vector<std::string> const& command, std::string_view input = {});

} // namespace kora::Test
