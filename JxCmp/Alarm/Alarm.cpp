/*
 * Passes alarm calls on to the adapter, which knows the alarm system in use. AlarmBuilder gathers
 * details in that system's own builder or, without one, keeps just a text.
 */
#include "JxCmp/Alarm/Alarm.h"

#include "JxCmp/Alarm/AlarmSystemAdapter.h"

namespace kora {

Alarm::Alarm(AlarmSystemAdapter& adapter, std::uint32_t code, char const* name)
    : adapter_(adapter), code_(code), name_(name)
{
    // The adapter passes this count on when it creates the basic service, so an alarm made later
    // is not included.
    ++adapter.alarmCount_;
}

void Alarm::set()
{
    adapter_.set_(*this, nullptr);
}

void Alarm::setDiscrete()
{
    adapter_.setReset_(*this, nullptr);
}

void Alarm::reset()
{
    adapter_.reset_(*this);
}

// Whether there is a builder is settled here; a system found later does not change it.
AlarmBuilder::AlarmBuilder(AlarmSystemAdapter& adapter, Alarm& alarm)
    : adapter_(adapter), alarm_(alarm), builder_(adapter.create_(alarm))
{
}

AlarmBuilder& AlarmBuilder::attach(AlarmInfo<std::int32_t> info)
{
    if (builder_)
        builder_->attachInteger(info.name, info.value);
    return *this;
}

AlarmBuilder& AlarmBuilder::attach(AlarmInfo<std::uint32_t> info)
{
    if (builder_)
        builder_->attachUnsigned(info.name, info.value);
    return *this;
}

AlarmBuilder& AlarmBuilder::attach(AlarmInfo<double> info)
{
    if (builder_)
        builder_->attachReal(info.name, info.value);
    return *this;
}

AlarmBuilder& AlarmBuilder::attach(AlarmInfo<char const*> info)
{
    // The pointer must stay valid until set(), which may hand it to the adapter.
    if (!text_)
        text_ = info.value;
    if (builder_)
        builder_->attachText(info.name, info.value);
    return *this;
}

AlarmBuilder& AlarmBuilder::linkLogEvent(Log::EventRef const& event)
{
    if (builder_ && event)
        builder_->linkLogEvent(event.get());
    return *this;
}

void AlarmBuilder::set()
{
    if (builder_)
        builder_->set();
    else
        adapter_.set_(alarm_, text_);
}

} // namespace kora
