/// Diagnostic events, from any context. Without a diagnostic service all of this does nothing.
///
///     Log::event(cause, SAVE_FAILED, node).addText(file).addText(device).send();
#pragma once

#include "Platform/Services/IDiagnosticService.h"

#include <llvm/ADT/StringRef.h>

#include <cstdint>
#include <utility>

namespace kora {
namespace Log {

/// Who raises an event: a registry node or a source name. Counts neither and copies neither.
struct Origin {
    Origin(char const* name) : source(name) {}
    Origin(IRegistry* registry) : node(registry) {}
    Origin(Pelon::Pointer<IRegistry> const& registry) : node(registry.get()) {}
    Origin(IRegistry* registry, char const* name) : node(registry), source(name) {}

    IRegistry* node = nullptr;
    char const* source = nullptr;
};

/// An event to fill and send; empty when none could be made.
class [[nodiscard]] EventRef {
public:
    using Event = IDiagnosticService::LogEvent;

    EventRef() = default;
    explicit EventRef(Pelon::Pointer<Event> event) : event_(std::move(event)) {}

    EventRef const& addText(llvm::StringRef text) const;
    EventRef const& addInteger(std::int32_t value) const;
    void send() const;

    Event* get() const { return event_.get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    Pelon::Pointer<Event> event_;
};

/// A cause without facility, which is a runtime error, keeps only the runtime's number.
EventRef event(Status cause, Status status, Origin origin);
/// Without a cause: the first text parameter, "-", stands in its place.
EventRef event(Status status, Origin origin);
/// Without a cause and without that stand-in: the texts are the caller's alone.
EventRef bareEvent(Status status, Origin origin);
EventRef event(EventRef const& cause, Status status, Origin origin);

// These send an event with one text, cut to 255 characters. The status alone decides the severity.
[[gnu::format(printf, 2, 3)]] void debug(char const* source, char const* format, ...);
[[gnu::format(printf, 4, 5)]] void info(IRegistry* node, char const* source, Status status,
                                        char const* format, ...);
inline constexpr auto& warning = info;
inline constexpr auto& error = info;

/// A status together with the event that tells more of it.
struct Result {
    /// An unsent event that has this result's event as its cause, and the same origin.
    EventRef log(Status consequence) const;
    /// As `log`, and the result becomes the consequence.
    EventRef replaceWith(Status consequence);

    Status status;
    EventRef event;
};

} // namespace Log

namespace Internal {

/// Writes to the controller's logbook, for when the diagnostic log is out of reach.
void fatalWarning(char const* text, Status status);

} // namespace Internal
} // namespace kora
