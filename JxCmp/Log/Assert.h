#pragma once

#include <cstdint>

namespace kora {

/// Reports broken assumptions to the controller's logbook. A null `file` reports and checks nothing.
class Assert {
public:
    static void log(char const* message, char const* file, std::uint32_t line);
    /// Ends the program.
    [[noreturn]] static void fail(char const* message, char const* file, std::uint32_t line);

    static void failIfNotCyclicContext(char const* file, std::uint32_t line);
    static void logIfNotIdleContext(char const* file, std::uint32_t line);
    static void failIfNotIdleContext(char const* file, std::uint32_t line);
};

} // namespace kora
