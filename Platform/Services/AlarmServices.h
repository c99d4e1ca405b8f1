/// The two alarm systems that a controller may run: the basic one knows alarms by code, the extended
/// one by name. A factory keeps the services that it makes. Any context may call them.
#pragma once

#include "Platform/Model/IRegistry.h"
#include "Platform/Services/IDiagnosticService.h"
#include "Platform/Status.h"

#include <cstdint>

namespace kora {

class IAlarmService : public IService {
public:
    static constexpr VN::IfIdentifierType id_{SERVICE_VERSION, 0x935AD1BA};

    virtual void setAlarm(std::uint32_t code) = 0;
    virtual void setAlarmText(std::uint32_t code, char const* text) = 0;
    virtual void resetAlarm(std::uint32_t code) = 0;
};

class IAlarmFactory : public IService {
public:
    static constexpr VN::IfIdentifierType id_{SERVICE_VERSION, 0xDBD6F84B};

    virtual IAlarmService* createAlarmService(IRegistry* node, std::uint32_t alarmCount) = 0;
};

/// An alarm of the extended system that has just ended. Its receiver calls both operations, in order.
class IAlarmInstance {
public:
    virtual void commit() = 0;
    virtual void release() = 0;

protected:
    virtual ~IAlarmInstance() = default;
};

/// Collects the details of an alarm, then sets it.
class IAlarmBuilder {
public:
    virtual std::int32_t acquire() = 0;
    /// Deletes the builder at 0.
    virtual void release() = 0;
    virtual void set() = 0;
    virtual void linkLogEvent(IDiagnosticService::LogEvent* event) = 0;
    virtual void attachText(char const* name, char const* value) = 0;
    virtual void attachInteger(char const* name, std::int32_t value) = 0;
    virtual void attachUnsigned(char const* name, std::uint32_t value) = 0;
    virtual void attachReal(char const* name, double value) = 0;

protected:
    virtual ~IAlarmBuilder() = default;
};

/// An operation fills its second argument unless it answers a negative status.
class IAlarmXService : public IService {
public:
    static constexpr VN::IfIdentifierType id_{SERVICE_VERSION, 0x14500637};

    virtual Status setResetAlarm(char const* name, IAlarmInstance** alarm) = 0;
    virtual Status setAlarm(char const* name, std::uint32_t* instanceId, std::uint32_t reserved) = 0;
    virtual Status createAlarm(char const* name, Pelon::Pointer<IAlarmBuilder>* builder,
                               std::uint32_t reserved) = 0;
    virtual Status resetAlarm(char const* name, IAlarmInstance** alarm, std::uint32_t reserved) = 0;
};

class IAlarmXFactory : public IService {
public:
    static constexpr VN::IfIdentifierType id_{SERVICE_VERSION, 0xD30AEB1D};

    virtual IAlarmXService* createAlarmXService(IRegistry* node) = 0;
};

} // namespace kora
