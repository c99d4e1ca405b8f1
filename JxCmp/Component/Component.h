#pragma once

#include "JxCmp/Component/AsyncResult.h"
#include "JxCmp/Component/ComponentInterfaces.h"
#include "JxCmp/Component/KrLink.h"
#include "JxCmp/Component/StatusReceiver.h"

#include <atomic>
#include <string>

namespace kora::Internal {

/// What every adapter is, whatever its block. Adapters derive from `ComponentBase`.
///
/// An adapter passes from context to context and needs no lock of its own for that: the deferred
/// context makes it, the block's task runs it, the deferred context shuts it down, and the task
/// deletes it. Only `onService`, and what the adapter hands out itself, come at any time.
class Component : public IStatusReceiver, public IComponentProxy {
public:
    // What an adapter supplies.

    virtual char const* componentName() const = 0;
    virtual ComponentType::Enum componentType() const = 0;
    virtual WebHandler webHandler() const { return nullptr; }
    /// The link node's name, and unless the component occupies that node, "." and the component's name.
    virtual Status createInstanceNameCore(IRegistry& linkNode, std::string& name);

    /// Deferred, once the component has its node. An error fails the activation; the adapter is then
    /// deleted without a shutdown. A warning becomes its status, and `onService` is never called.
    virtual Status onCreated() { return {}; }
    /// In each cycle until it answers true. With `disabled`, the block is shut down whatever it answers.
    virtual bool onBeforeActive(bool /*disabled*/) { return true; }
    /// In each cycle of the active block.
    virtual void run() {}
    /// Deferred, with no more `run`, until it answers true: no job points into the adapter any more.
    bool onBeforeShutdown() override { return true; }
    /// Deferred, for each service in sight of the node, present or arriving; possibly during `run`.
    virtual void onService(VN::IAbstractService* /*service*/) {}

    // The component status, which shows unless a command or the link has something to say.

    void setStatus(Status status) override { componentStatus_.setStatus(status); }
    void clearStatus() override { componentStatus_.clearStatus(); }

    bool isActive() const final { return active_; }
    char const* instanceName() const { return instanceName_.c_str(); }

    // For the factory and the driver.

    Status createInstanceName(IRegistry& linkNode);
    /// Runs `onCreated`.
    Status attachTo(IRegistry& node);
    void listenForServices() { node_->registerCallback(&listener_); }
    void setActive(bool active) final { active_ = active; }
    void checkLink(KrComIdentType const* link);
    Status statusToPublish() const;
    /// Called in each cycle until it answers that the teardown has ended.
    bool tearDown();

protected:
    /// The component's node, from `onCreated` on.
    IRegistry& registry() const { return *node_; }
    IStatusReceiver& commandStatus() { return commandOrLinkStatus_; }

private:
    class ServiceListener final : public IServiceCallback {
    public:
        explicit ServiceListener(IComponentProxy& proxy) : proxy_(proxy) {}
        void onService(VN::IAbstractService* service) override { proxy_.serviceLocated(service); }

    private:
        IComponentProxy& proxy_;
    };

    void serviceLocated(VN::IAbstractService* service) final { onService(service); }

    StatusContainer commandOrLinkStatus_;
    StatusContainer componentStatus_;
    ServiceListener listener_{*this};
    IRegistry* node_ = nullptr;
    std::string instanceName_;
    AsyncResultSource<> teardown_;
    AsyncResultToken<> teardownToken_{&teardown_};
    bool recyclerQueued_ = false;
    KrLinkPolicies::ImmutableLink link_;
    Status linkStatus_;
    std::atomic<bool> active_ = false;
};

} // namespace kora::Internal
