#pragma once

#include "Platform/Model/IRegistry.h"
#include "Platform/Status.h"

#include <cstdint>
#include <string_view>

namespace kora {

/// The diagnostic log. Any context may call it, and no call waits for a file.
class IDiagnosticService : public IService {
public:
    static constexpr VN::IfIdentifierType id_{SERVICE_VERSION, 0x31B0B51E};
    static constexpr char const* NAME = "kora.Com.Diag";

    /// One context fills an event, then sends it.
    class LogEvent {
    public:
        virtual void setCause(std::int32_t cause) = 0;
        virtual void addInteger(std::int32_t value) = 0;
        virtual void addText(std::string_view text) = 0;
        virtual void setCauseEvent(Pelon::Pointer<LogEvent> const& cause) = 0;
        virtual Status getStatus() const = 0;
        virtual char const* getSource() const = 0;
        virtual Pelon::Pointer<IRegistry> getNode() const = 0;
        virtual std::int32_t acquire() = 0;
        /// Deletes the event at 0.
        virtual void release() = 0;

    protected:
        virtual ~LogEvent() = default;
    };

    /// `node` and `source` may each be null. Answers null when no event is made.
    virtual Pelon::Pointer<LogEvent> createEvent(Status status, Pelon::Pointer<IRegistry> const& node,
                                                 char const* source) = 0;
    virtual void sendEvent(Pelon::Pointer<LogEvent> const& event) = 0;
};

} // namespace kora
