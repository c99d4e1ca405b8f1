/*
 * Connects a component's alarms to the alarm system that a node offers. attachTo registers for the
 * node's services, onService picks a manager for a suitable one, and system_ then directs the
 * alarm calls to it. Until then they do nothing. The basic system takes precedence over the
 * extended one, whichever appears first.
 */
#include "JxCmp/Alarm/AlarmSystemAdapter.h"

namespace kora {

// What both alarm systems have in common. The adapter creates both managers at the start, so
// system_ can switch between them without creating anything.
class AlarmSystemAdapter::ISystem {
public:
    virtual ~ISystem() = default;
    virtual void set(Alarm& alarm, char const* text) = 0;
    virtual void setReset(Alarm& alarm, char const* text) = 0;
    virtual void reset(Alarm& alarm) = 0;
    virtual Pelon::Pointer<IAlarmBuilder> create(Alarm& alarm) = 0;
};

// Knows alarms by their number and can show one text.
class AlarmSystemAdapter::BasicManager final : public ISystem {
public:
    void set(Alarm& alarm, char const* text) override
    {
        auto const alarms = service.lock();
        if (alarms && text)
            alarms->setAlarmText(alarm.code(), text);
        else if (alarms)
            alarms->setAlarm(alarm.code());
    }

    void setReset(Alarm& alarm, char const* text) override
    {
        set(alarm, text);
        // Each of the two calls locks the service for itself, so it may be gone by the second.
        reset(alarm);
    }

    void reset(Alarm& alarm) override
    {
        if (auto const alarms = service.lock())
            alarms->resetAlarm(alarm.code());
    }

    // Null makes AlarmBuilder fall back to set() with its first text.
    Pelon::Pointer<IAlarmBuilder> create(Alarm& /*alarm*/) override { return nullptr; }

    WeakServiceRef<IAlarmService> service;
};

// Knows alarms by name. The plain text is ignored, as details travel through the builder.
class AlarmSystemAdapter::XManager final : public ISystem {
public:
    void set(Alarm& alarm, char const* /*text*/) override
    {
        std::uint32_t instanceId = 0;
        if (auto const alarms = service.lock())
            alarms->setAlarm(alarm.name(), &instanceId, 0);
    }

    void setReset(Alarm& alarm, char const* /*text*/) override
    {
        IAlarmInstance* ended = nullptr;
        // `ended` is touched only after a status that is not negative; otherwise it may still be
        // null.
        if (auto const alarms = service.lock();
            alarms && !alarms->setResetAlarm(alarm.name(), &ended).isNegative())
            finish_(*ended);
    }

    void reset(Alarm& alarm) override
    {
        IAlarmInstance* ended = nullptr;
        if (auto const alarms = service.lock();
            alarms && !alarms->resetAlarm(alarm.name(), &ended, 0).isNegative())
            finish_(*ended);
    }

    Pelon::Pointer<IAlarmBuilder> create(Alarm& alarm) override
    {
        Pelon::Pointer<IAlarmBuilder> builder;
        auto const alarms = service.lock();
        return alarms && !alarms->createAlarm(alarm.name(), &builder, 0).isNegative() ? builder : nullptr;
    }

    WeakServiceRef<IAlarmXService> service;

private:
    static void finish_(IAlarmInstance& ended)
    {
        // The commit needs the instance, so the release comes last.
        ended.commit();
        ended.release();
    }
};

AlarmSystemAdapter::AlarmSystemAdapter()
    : basic_(std::make_unique<BasicManager>()), extended_(std::make_unique<XManager>())
{
}

AlarmSystemAdapter::~AlarmSystemAdapter()
{
    // The node was given `this` as callback and must not call it once the adapter is gone.
    detach_();
}

Status AlarmSystemAdapter::attachTo(IRegistry* node)
{
    if (!node)
        return ARGUMENT_MISSING;
    // Refused only once a system was found. Before that the adapter may move to another node, and
    // detach_ ends the earlier registration.
    if (system_)
        return ALREADY_ATTACHED;
    detach_();
    // Set before registering, because onService gives up if it cannot lock the node.
    node_.assign(node);
    node->registerCallback(this);
    return {};
}

void AlarmSystemAdapter::detach_()
{
    if (auto const node = node_.lock())
        node->unregisterCallback(this);
}

void AlarmSystemAdapter::onService(VN::IAbstractService* service)
{
    auto const node = node_.lock();
    if (!node)
        return;
    if (auto const basicFactory = serviceCast<IAlarmFactory>(service)) {
        basic_->service.assign(basicFactory->createAlarmService(node.get(), alarmCount_));
        // Replaces an extended system chosen earlier. The service is assigned first, so whoever
        // finds the manager in system_ finds its service too.
        system_ = basic_.get();
    } else if (auto const factory = serviceCast<IAlarmXFactory>(service); factory && !system_) {
        extended_->service.assign(factory->createAlarmXService(node.get()));
        system_ = extended_.get();
    }
}

void AlarmSystemAdapter::set_(Alarm& alarm, char const* text)
{
    // One read into a local, so that the test and the call use the same manager even if onService
    // switches in between.
    if (ISystem* const system = system_)
        system->set(alarm, text);
}

void AlarmSystemAdapter::setReset_(Alarm& alarm, char const* text)
{
    if (ISystem* const system = system_)
        system->setReset(alarm, text);
}

void AlarmSystemAdapter::reset_(Alarm& alarm)
{
    if (ISystem* const system = system_)
        system->reset(alarm);
}

Pelon::Pointer<IAlarmBuilder> AlarmSystemAdapter::create_(Alarm& alarm)
{
    ISystem* const system = system_;
    return system ? system->create(alarm) : nullptr;
}

} // namespace kora
