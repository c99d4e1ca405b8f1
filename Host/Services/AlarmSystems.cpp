#include "Host/Services/AlarmSystems.h"

#include "Host/Runtime/Text.h"
#include "Host/Services/Counted.h"

#include <atomic>

namespace kora::Host {
namespace {

using Kind = AlarmEvent::Kind;

/// Its end is recorded when it is committed.
class EndedAlarm final : public IAlarmInstance {
public:
    EndedAlarm(AlarmEvent event, Journal<AlarmEvent>& journal) : event_(std::move(event)), journal_(journal)
    {
    }

    void commit() override { journal_.add(event_); }
    void release() override { delete this; }

private:
    AlarmEvent const event_;
    Journal<AlarmEvent>& journal_;
};

class Builder final : public Counted<IAlarmBuilder> {
public:
    Builder(AlarmEvent event, Journal<AlarmEvent>& journal) : event_(std::move(event)), journal_(journal) {}

    void set() override { journal_.add(event_); }

    void linkLogEvent(IDiagnosticService::LogEvent* event) override
    {
        if (event)
            attachInteger("Event", event->getStatus().word());
    }

    void attachText(char const* name, char const* value) override { attach_(name, orEmpty(value)); }
    void attachInteger(char const* name, std::int32_t value) override
    {
        attach_(name, std::to_string(value));
    }
    void attachUnsigned(char const* name, std::uint32_t value) override
    {
        attach_(name, std::to_string(value));
    }
    void attachReal(char const* name, double value) override { attach_(name, std::to_string(value)); }

private:
    void attach_(char const* name, std::string_view value)
    {
        event_.details[std::string(orEmpty(name))] = value;
    }

    AlarmEvent event_;
    Journal<AlarmEvent>& journal_;
};

/// Named after the node that it serves.
class ExtendedService final : public ServiceBase<IAlarmXService> {
public:
    ExtendedService(char const* node, Journal<AlarmEvent>& journal) : ServiceBase(node), journal_(journal) {}

    Status setResetAlarm(char const* name, IAlarmInstance** alarm) override
    {
        journal_.add(event_(Kind::Set, name));
        return resetAlarm(name, alarm, 0);
    }

    Status setAlarm(char const* name, std::uint32_t* instanceId, std::uint32_t /*reserved*/) override
    {
        journal_.add(event_(Kind::Set, name));
        *instanceId = ++lastInstanceId_;
        return {};
    }

    Status createAlarm(char const* name, Pelon::Pointer<IAlarmBuilder>* builder,
                       std::uint32_t /*reserved*/) override
    {
        *builder = new Builder(event_(Kind::Set, name), journal_);
        return {};
    }

    Status resetAlarm(char const* name, IAlarmInstance** alarm, std::uint32_t /*reserved*/) override
    {
        *alarm = new EndedAlarm(event_(Kind::Reset, name), journal_);
        return {};
    }

private:
    AlarmEvent event_(Kind kind, char const* name) const
    {
        return {kind, std::string(orEmpty(name)), getInstanceName()};
    }

    Journal<AlarmEvent>& journal_;
    std::atomic<std::uint32_t> lastInstanceId_ = 0;
};

/// Named after the node that it serves.
class BasicService final : public ServiceBase<IAlarmService> {
public:
    BasicService(char const* node, Journal<AlarmEvent>& journal) : ServiceBase(node), journal_(journal) {}

    void setAlarm(std::uint32_t code) override { record_(Kind::Set, code); }

    void setAlarmText(std::uint32_t code, char const* text) override
    {
        record_(Kind::Set, code, {{"Text", std::string(orEmpty(text))}});
    }

    void resetAlarm(std::uint32_t code) override { record_(Kind::Reset, code); }

private:
    void record_(Kind kind, std::uint32_t code, std::map<std::string, std::string> details = {})
    {
        journal_.add({kind, std::to_string(code), getInstanceName(), std::move(details)});
    }

    Journal<AlarmEvent>& journal_;
};

} // namespace

IAlarmXService* ExtendedAlarmSystem::createAlarmXService(IRegistry* node)
{
    return serviceFor_<ExtendedService>(node);
}

IAlarmService* BasicAlarmSystem::createAlarmService(IRegistry* node, std::uint32_t /*alarmCount*/)
{
    return serviceFor_<BasicService>(node);
}

} // namespace kora::Host
