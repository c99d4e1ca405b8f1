#pragma once

#include "JxBase/CString.h"
#include "JxCmp/Component/ComponentBase.h"
#include "JxCmp/Service/WeakServiceRef.h"
#include "JxData/Recorder/IDataRecorder.h"
#include "JxData/StatusWords.h"

#include <atomic>
#include <mutex>
#include <string>

namespace kora::KrData {

/// The component behind a registration block: registers its PV once with each recorder that comes to
/// its link, and removes what it has registered when it is disabled.
template <class FB>
class KrDataRegParAdapter : public ComponentBase<FB> {
public:
    char const* componentName() const override { return "KrDataRegParAdapter"; }
    ComponentType::Enum componentType() const override { return ComponentType::Shared; }

    Status onCreated() override
    {
        if (!this->block().PVName)
            return PV_NAME_MISSING;
        name_ = boundedText(this->block().PVName, MAX_NAME);

        auto const found = ownRecorder_();
        if (!found) {
            this->setStatus(WAITING_FOR_RECORDER);
            return {};
        }
        recorder_.assign(found.get());
        return found->registerPv(describePv_());
    }

    /// The node also tells of the services of its ancestors and of the root; of them all, only the
    /// recorder in the node itself is the block's.
    void onService(VN::IAbstractService* service) override
    {
        auto const own = ownRecorder_();
        if (!own || own.get() != service)
            return;
        std::lock_guard const guard(arrival_);
        if (own.get() != recorder().get()) {
            recorder_.assign(service);
            registrationDue_ = true;
        }
    }

    void run() override
    {
        AsyncState const state = result_.state();
        if (state == AsyncState::Running)
            return;
        if (registrationDue_) {
            result_.reset();
            register_();
        } else if (state == AsyncState::Completed) {
            result_.reset();
            this->clearStatus();
        } else if (state == AsyncState::Failed) {
            this->setStatus(result_.status());
        }
    }

    bool onBeforeShutdown() override
    {
        if (result_.state() == AsyncState::Running)
            return false;
        this->block().ErrorReset = false;
        if (auto const held = recorder())
            held->unregisterPv(this);
        return true;
    }

protected:
    /// The recorder of the link's own node; null while it has none.
    Pelon::Pointer<IDataRecorder> recorder() const { return recorder_.lock(); }
    std::string const& pvName() const { return name_; }

private:
    static constexpr std::size_t MAX_NAME = 100;
    static constexpr std::size_t MAX_UNIT = 20;
    static constexpr std::size_t MAX_DESCRIPTION = 50;

    Pelon::Pointer<IDataRecorder> ownRecorder_() const
    {
        return serviceCast<IDataRecorder>(
            this->registry().findService(IDataRecorder::NAME, IRegistry::Search::ThisNode));
    }

    void register_()
    {
        std::unique_lock lock(arrival_);
        auto const held = recorder();
        registrationDue_ = !held;
        lock.unlock();

        if (held)
            held->registerPv(token_, describePv_());
        else
            this->setStatus(RECORDER_NOT_FOUND);
    }

    PvRegisterable describePv_() const
    {
        FB const& instance = this->block();
        return {.name = name_,
                .unit = boundedText(instance.Unit, MAX_UNIT).str(),
                .description = boundedText(instance.Description, MAX_DESCRIPTION).str(),
                .scaling = instance.ScalingFactor,
                .registrant = this};
    }

    std::string name_;
    WeakServiceRef<IDataRecorder> recorder_;
    std::atomic<bool> registrationDue_ = false;
    VN::Core::Mutex arrival_; ///< A new recorder and its being due are seen together.
    AsyncResultSource<> result_;
    AsyncResultToken<> token_{&result_};
};

} // namespace kora::KrData
