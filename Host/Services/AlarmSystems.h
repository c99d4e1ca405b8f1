/// The extended and the basic alarm system. Both only keep a record of what they are told.
#pragma once

#include "Host/Com/ComService.h"
#include "Host/Runtime/Journal.h"
#include "Platform/Model/ServiceBase.h"
#include "Platform/Services/AlarmServices.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace kora::Host {

struct AlarmEvent {
    enum class Kind {
        Set,
        Reset,
    };

    Kind kind;
    std::string name; ///< In the basic system, the alarm's code in decimal.
    std::string node;
    /// What was attached, as text. A linked event's status word is "Event", the basic system's text "Text".
    std::map<std::string, std::string> details = {};
};

/// A factory `I` that keeps one `Service` for each node, and withdraws them when it is withdrawn.
template <class I, class Service>
class AlarmSystem : public ServiceBase<I> {
public:
    void onUnregistration(IRegistry* node) override
    {
        std::lock_guard lock(mutex_);
        for (auto const& entry : services_)
            com_.tellWithdrawal(*entry.second);
        ServiceBase<I>::onUnregistration(node);
    }

    std::int32_t remove() override
    {
        for (auto const& entry : services_)
            if (std::int32_t const count = entry.second->referenceCount(); count > 0)
                return count;
        return ServiceBase<I>::remove();
    }

protected:
    AlarmSystem(char const* name, ComService& com, Journal<AlarmEvent>& journal)
        : ServiceBase<I>(name), com_(com), journal_(journal)
    {
    }

    template <class Implementation>
    Service* serviceFor_(IRegistry* node)
    {
        std::lock_guard lock(mutex_);
        auto& service = services_[node];
        if (!service)
            service = std::make_unique<Implementation>(node ? node->getInstanceName() : "", journal_);
        return service.get();
    }

private:
    ComService& com_;
    Journal<AlarmEvent>& journal_;
    std::mutex mutex_;
    std::map<IRegistry*, std::unique_ptr<ServiceBase<Service>>> services_;
};

class ExtendedAlarmSystem : public AlarmSystem<IAlarmXFactory, IAlarmXService> {
public:
    static constexpr char const* NAME = "kora.AlarmX";

    ExtendedAlarmSystem(ComService& com, Journal<AlarmEvent>& journal) : AlarmSystem(NAME, com, journal) {}

    IAlarmXService* createAlarmXService(IRegistry* node) override;
};

class BasicAlarmSystem : public AlarmSystem<IAlarmFactory, IAlarmService> {
public:
    static constexpr char const* NAME = "kora.Alarm";

    BasicAlarmSystem(ComService& com, Journal<AlarmEvent>& journal) : AlarmSystem(NAME, com, journal) {}

    IAlarmService* createAlarmService(IRegistry* node, std::uint32_t alarmCount) override;
};

} // namespace kora::Host
