/*
 * Writes a broken assumption to the logbook as file, line and message; the `fail` variants then
 * abort. The context checks share one query of the runtime and differ in the context they expect
 * and in whether they end the program.
 */
#include "JxCmp/Log/Assert.h"

#include "Platform/Runtime/System.h"

#include <cstdio>
#include <cstdlib>

namespace kora {
namespace {

constexpr std::uint16_t ASSERTION_WARNING = 9109;
constexpr char const* NOT_CYCLIC = "Expected call from cyclic context but was from idle context";
constexpr char const* NOT_IDLE = "Expected call from idle context but was from cyclic context";

bool isCyclicContext()
{
    return Runtime::TcIsCyclicContext(0) != 0;
}

} // namespace

void Assert::log(char const* message, char const* file, std::uint32_t line)
{
    if (!message || !file)
        return;
    char text[1024]; // On the stack, since the heap may be what failed.
    // File and line come first, so a text over 1023 characters loses the end of its message.
    std::snprintf(text, sizeof text, "%s:%u:%s", file, line, message);
    Runtime::ERRxwarning(ASSERTION_WARNING, static_cast<std::int32_t>(line), text);
}

void Assert::fail(char const* message, char const* file, std::uint32_t line)
{
    // With a null message or file nothing is logged, yet the program still ends.
    log(message, file, line);
    std::abort();
}

void Assert::failIfNotCyclicContext(char const* file, std::uint32_t line)
{
    if (file && !isCyclicContext())
        fail(NOT_CYCLIC, file, line);
}

void Assert::logIfNotIdleContext(char const* file, std::uint32_t line)
{
    if (file && isCyclicContext())
        log(NOT_IDLE, file, line);
}

void Assert::failIfNotIdleContext(char const* file, std::uint32_t line)
{
    if (file && isCyclicContext())
        fail(NOT_IDLE, file, line);
}

} // namespace kora
