#include "JxCmp/Component/BlockDriver.h"
#include "JxCmp/Service/WeakServiceRef.h"
#include "JxRecipe/Registration/ParameterServices.h"
#include "JxRecipe/StatusWords.h"
#include "KrRecipe/Faceplates.h"
#include "KrRecipe/KrRecipe.h"
#include "KrRecipe/RegParName.h"

#include <llvm/ADT/SmallString.h>

#include <algorithm>
#include <atomic>

namespace kora {

Status createRegParName(IRegistry& linkNode, char const* pvName, std::string& name)
{
    if (!pvName)
        return KrRecipe::PV_NAME_NULL;
    llvm::SmallString<128> text(linkNode.getInstanceName());
    text += '.';
    auto const pvNameStart = static_cast<std::ptrdiff_t>(text.size());
    text += pvName;
    std::replace(text.begin() + pvNameStart, text.end(), ':', '_');
    name.assign(text.data(), text.size());
    return {};
}

namespace KrRecipe {
namespace {

/// A request from another task on its way to an output. Only the block takes it beyond `Requested`.
class Notification {
public:
    enum class State {
        Idle,
        Requested,
        Shown,
    };

    /// Merges with one that is under way.
    void request()
    {
        State idle = State::Idle;
        state_.compare_exchange_strong(idle, State::Requested);
    }

    State state() const { return state_; }

    void show(KrBool& output)
    {
        output = true;
        state_ = State::Shown;
    }

    void clear(KrBool& output)
    {
        output = false;
        state_ = State::Idle;
    }

private:
    std::atomic<State> state_ = State::Idle;
};

/// Registers the block's PV, and shows each request for an update for one cycle.
template <class FB>
class ParameterBlockAdapter : public ComponentBase<FB>, private IParameterChangeListener {
protected:
    /// Deferred, once the block has its services and before its PV is registered. From the making of
    /// the services on, a save may ask the block to hold it.
    virtual void onServiceCreated_(IParameterService& /*service*/) {}
    /// Deferred, when the registration fails after `onServiceCreated_`. No shutdown follows.
    virtual void onRegistrationFailed_() {}

    void run() override
    {
        FB& block = this->block();
        switch (update_.state()) {
        case Notification::State::Idle: break;
        case Notification::State::Requested: update_.show(block.UpdateNotification); break;
        case Notification::State::Shown: update_.clear(block.UpdateNotification); break;
        }
        if (errorReset_(block.ErrorReset))
            this->clearStatus();
    }

    bool onBeforeShutdown() override
    {
        update_.clear(this->block().UpdateNotification);
        return true;
    }

private:
    ComponentType::Enum componentType() const final { return ComponentType::Child; }

    Status createInstanceNameCore(IRegistry& linkNode, std::string& name) final
    {
        return createRegParName(linkNode, this->block().PVName, name);
    }

    Status onCreated() final
    {
        char const* const pvName = this->block().PVName;
        char const* const category = this->block().Category;
        if (!pvName)
            return PV_NAME_NULL;

        auto const factory = getGlobalService<IParameterFactory>();
        IParameterService* const service =
            factory ? factory->createService(this->registry(), *this, category) : nullptr;
        if (!service)
            return ACTIVATION_FAILED;
        onServiceCreated_(*service);
        Status const status = service->registerPVName(pvName, category);
        if (status.isError()) {
            onRegistrationFailed_();
            return status == NO_PV_AT_ADDRESS ? INVALID_PV_NAME : status;
        }
        // A warning shows in `StatusID` until `ErrorReset`; the parameter takes part all the same.
        return status.isWarning() ? status : Status{};
    }

    void notifyUpdate() final { update_.request(); }

    Notification update_;
    RisingEdge errorReset_;
};

class KrRecipeRegParAdapter final : public ParameterBlockAdapter<KrRecipeRegParInstance> {
    char const* componentName() const override { return "KrRecipeRegPar"; }
    WebHandler webHandler() const override { return webServiceFBKrRecipeRegPar; }
    bool notifySave() override { return false; }
};

/// Also holds each save until `ConfirmSave` rises, or the block is disabled.
class KrRecipeRegParSyncAdapter final : public ParameterBlockAdapter<KrRecipeRegParSyncInstance> {
    char const* componentName() const override { return "KrRecipeRegParSync"; }
    WebHandler webHandler() const override { return webServiceFBKrRecipeRegParSync; }

    void onServiceCreated_(IParameterService& service) override { service_.assign(&service); }

    void onRegistrationFailed_() override { stopHoldingSaves_(); }

    bool notifySave() override
    {
        if (!holdsSaves_)
            return false;
        save_.request();
        return true;
    }

    void run() override
    {
        bool const confirmed = confirmSave_(block().ConfirmSave);
        Notification::State const state = save_.state();
        if (state == Notification::State::Requested) {
            save_.show(block().SaveNotification);
        } else if (state == Notification::State::Shown && confirmed) {
            // In this order, so that the request of the next save finds the notification idle.
            save_.clear(block().SaveNotification);
            if (!releaseSave_())
                setStatus(MISSING_RECIPE);
        }
        ParameterBlockAdapter::run();
    }

    bool onBeforeShutdown() override
    {
        save_.clear(block().SaveNotification);
        stopHoldingSaves_();
        return ParameterBlockAdapter::onBeforeShutdown();
    }

    /// A hold that is being taken at this moment is released too: the service waits for it.
    void stopHoldingSaves_()
    {
        holdsSaves_ = false;
        releaseSave_();
    }

    bool releaseSave_()
    {
        auto const service = service_.lock();
        if (service)
            service->confirmSave();
        return static_cast<bool>(service);
    }

    WeakServiceRef<IParameterService> service_;
    std::atomic<bool> holdsSaves_ = true; ///< From the construction to the shutdown.
    Notification save_;
    RisingEdge confirmSave_;
};

} // namespace
} // namespace KrRecipe
} // namespace kora

void KrRecipeRegPar(KrRecipeRegParInstance* instance)
{
    kora::runComponent<kora::KrRecipe::KrRecipeRegParAdapter>(instance);
}

void KrRecipeRegParSync(KrRecipeRegParSyncInstance* instance)
{
    kora::runComponent<kora::KrRecipe::KrRecipeRegParSyncAdapter>(instance);
}
