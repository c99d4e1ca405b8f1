/// A component's alarms. They are best effort: without an alarm system nothing happens.
#pragma once

#include "JxCmp/Log/Log.h"
#include "Platform/Services/AlarmServices.h"

#include <cstdint>
#include <string>

namespace kora {

class Alarm;
class AlarmSystemAdapter;

class IAlarm {
public:
    virtual void set() = 0;
    /// Sets the alarm and resets it at once.
    virtual void setDiscrete() = 0;
    virtual void reset() = 0;
    virtual ~IAlarm() = default;
};

/// A named detail of an alarm.
template <class T>
struct AlarmInfo {
    char const* name;
    T value;
};

/// Sets an alarm with details. The basic alarm system shows only the first text, which is not copied.
class AlarmBuilder {
public:
    AlarmBuilder(AlarmSystemAdapter& adapter, Alarm& alarm);

    AlarmBuilder& attach(AlarmInfo<std::int32_t> info);
    AlarmBuilder& attach(AlarmInfo<std::uint32_t> info);
    AlarmBuilder& attach(AlarmInfo<double> info);
    AlarmBuilder& attach(AlarmInfo<char const*> info);
    AlarmBuilder& linkLogEvent(Log::EventRef const& event);
    void set();

private:
    AlarmSystemAdapter& adapter_;
    Alarm& alarm_;
    Pelon::Pointer<IAlarmBuilder> builder_;
    char const* text_ = nullptr;
};

/// Made before its adapter is attached to a node; then usable from any context.
class Alarm final : public IAlarm {
public:
    /// `code` counts the component's alarms from 0.
    Alarm(AlarmSystemAdapter& adapter, std::uint32_t code, char const* name);

    void set() override;
    void setDiscrete() override;
    void reset() override;
    AlarmBuilder create() { return {adapter_, *this}; }

    std::uint32_t code() const { return code_; }
    char const* name() const { return name_.c_str(); }

private:
    AlarmSystemAdapter& adapter_;
    std::uint32_t code_;
    std::string name_;
};

} // namespace kora
