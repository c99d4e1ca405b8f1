#pragma once

#include "JxCmp/Alarm/Alarm.h"
#include "JxCmp/Service/WeakServiceRef.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace kora {

/// Routes a component's alarms to whichever alarm system its node offers; the basic one wins.
///
/// The deferred context attaches it and reports services. Alarms come from any context and read the
/// choice atomically; both systems live as long as the adapter, so a change pulls nothing away.
class AlarmSystemAdapter final : public IServiceCallback {
public:
    static constexpr Status ALREADY_ATTACHED{-1};

    AlarmSystemAdapter();
    ~AlarmSystemAdapter() override;

    Status attachTo(IRegistry* node);
    void onService(VN::IAbstractService* service) override;

private:
    friend class Alarm;
    friend class AlarmBuilder;

    class ISystem;
    class BasicManager;
    class XManager;

    void set_(Alarm& alarm, char const* text);
    void setReset_(Alarm& alarm, char const* text);
    void reset_(Alarm& alarm);
    Pelon::Pointer<IAlarmBuilder> create_(Alarm& alarm);
    void detach_();

    std::unique_ptr<BasicManager> const basic_;
    std::unique_ptr<XManager> const extended_;
    std::atomic<ISystem*> system_ = nullptr;
    std::uint32_t alarmCount_ = 0;
    WeakServiceRef<IRegistry> node_;
};

} // namespace kora
