#pragma once

#include "Host/Com/JobQueue.h"
#include "Host/Com/Node.h"
#include "Host/Runtime/Current.h"
#include "Platform/Model/IComService.h"
#include "Platform/Model/ServiceBase.h"

#include <atomic>
#include <list>
#include <string>
#include <string_view>
#include <vector>

namespace kora::Host {

inline constexpr Status SUBSCRIPTION_REFUSED{0xC0900504U};

/// The root of the registry: it keeps the global services, all nodes, and the two job queues.
class ComService final : public ServiceBase<IComService>, public Current<ComService> {
public:
    ComService();

    JobQueue deferred;
    JobQueue idle;

    /// False makes `KrComHandle` answer 0.
    std::atomic<bool> present = true;
    std::atomic<std::uint32_t> moduleVersion = 0x00040000;
    std::atomic<bool> refusesSubscriptions = false;
    /// How often `requestLink` was called. Links are filled when they are made, so it does no more.
    std::atomic<std::uint32_t> linkRequests = 0;

    Status runInIdleTime(IFunction* function, IAsyncResult* result, bool deleteWhenDone,
                         std::uint32_t reserved) override;
    Status runDeferred(IFunction* function, IAsyncResult* result, bool deleteWhenDone,
                       std::uint32_t reserved) override;
    Status registerService(Pelon::Pointer<IService> const& service, IService* owner) override;
    Pelon::Pointer<VN::IAbstractService> getService(char const* name, std::uint32_t version) override;
    Status subscribe(char const* name, std::uint32_t version, IServiceRef* reference) override;
    Status requestLink(std::uint32_t reserved) override;
    void addServiceCallback(IServiceCallback* callback) override;
    void removeServiceCallback(IServiceCallback* callback) override;
    /// The root is never deleted.
    std::int32_t remove() override { return referenceCount(); }

    /// A new node without a parent.
    Node& makeNode(std::string name);

    Services services() const { return services_.all(); }
    /// Withdraws the global service of that name, if any. It is deleted now or, while it is held, at
    /// a later withdrawal.
    void withdraw(std::string_view name);
    /// For a service that is kept elsewhere than in the registry and is about to go.
    void tellWithdrawal(IService& service) { state_.watchers.tellWithdrawal(service); }

    /// Drops all jobs and services. Watchers and callbacks can still be removed afterwards.
    void shutDown();

private:
    void withdraw_(IService& service);
    void deleteWithdrawn_();
    void disableNodes_();

    RegistryState state_;
    ServiceList services_{state_, nullptr};
    std::vector<IService*> withdrawn_;
    std::list<Node> nodes_; ///< A callback may add one while they are walked.
};

} // namespace kora::Host
