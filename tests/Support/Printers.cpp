/*
 * Gives failed expectations readable values in place of raw bytes. GoogleTest finds each PrintTo
 * by argument-dependent lookup, so it has to stay in the namespace of the type it prints.
 */
#include "tests/Support/Printers.h"

#include <iomanip>
#include <sstream>

namespace kora {

void PrintTo(Status status, std::ostream* stream)
{
    // Formatting in a stream of its own keeps the hex base and the zero fill from leaking into the
    // caller's stream. A word of 0x1F2 prints as 0x000001F2.
    std::ostringstream word;
    word << std::hex << std::uppercase << std::setw(8) << std::setfill('0') << status.word();
    *stream << "0x" << word.str();
}

void Host::PrintTo(Warning const& warning, std::ostream* stream)
{
    *stream << warning.number << ' ' << testing::PrintToString(warning.status) << ' '
            << std::quoted(warning.text);
}

void Host::PrintTo(AlarmEvent const& event, std::ostream* stream)
{
    *stream << (event.kind == AlarmEvent::Kind::Set ? "set " : "reset ") << event.name << " at " << event.node
            << ' ' << testing::PrintToString(event.details);
}

testing::Matcher<Host::LogEntry const&>
Test::Logged(Status status, testing::Matcher<std::vector<std::string> const&> const& texts,
             testing::Matcher<Status> const& cause)
{
    using Host::LogEntry;
    using testing::Field;
    // All three fields must match; an argument left at its default `_` accepts anything.
    return testing::AllOf(Field("status", &LogEntry::status, status), Field("texts", &LogEntry::texts, texts),
                          Field("cause", &LogEntry::cause, cause));
}

} // namespace kora
