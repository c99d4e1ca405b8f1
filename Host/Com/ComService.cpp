#include "Host/Com/ComService.h"

#include "Host/Runtime/Text.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace kora::Host {

ComService::ComService() : ServiceBase("kora.Com") {}

Status ComService::runInIdleTime(IFunction* function, IAsyncResult* result, bool deleteWhenDone,
                                 std::uint32_t /*reserved*/)
{
    return idle.handOver(function, result, deleteWhenDone);
}

Status ComService::runDeferred(IFunction* function, IAsyncResult* result, bool deleteWhenDone,
                               std::uint32_t /*reserved*/)
{
    return deferred.handOver(function, result, deleteWhenDone);
}

Status ComService::registerService(Pelon::Pointer<IService> const& service, IService* /*owner*/)
{
    if (!service)
        return ARGUMENT_MISSING;
    std::lock_guard change(state_.changes);
    if (services_.contains(*service))
        return {};
    std::string const name = service->getInstanceName();
    std::erase(withdrawn_, service.get());
    withdraw(name);

    services_.add(*service);
    state_.watchers.tellArrival(name, *service);
    std::for_each_n(nodes_.begin(), nodes_.size(), [&](Node& node) { node.announce(*service, services_); });
    return {};
}

Pelon::Pointer<VN::IAbstractService> ComService::getService(char const* name, std::uint32_t version)
{
    return version == SERVICE_VERSION ? services_.find(orEmpty(name)) : nullptr;
}

Status ComService::subscribe(char const* name, std::uint32_t version, IServiceRef* reference)
{
    if (!name || !reference)
        return ARGUMENT_MISSING;
    if (refusesSubscriptions || version != SERVICE_VERSION)
        return SUBSCRIPTION_REFUSED;
    state_.watchers.subscribe(name, reference, [&] { return getService(name, version); });
    return {};
}

Status ComService::requestLink(std::uint32_t /*reserved*/)
{
    ++linkRequests;
    return {};
}

void ComService::addServiceCallback(IServiceCallback* callback)
{
    if (callback)
        state_.watchers.add(callback);
}

void ComService::removeServiceCallback(IServiceCallback* callback)
{
    state_.watchers.remove(callback);
}

Node& ComService::makeNode(std::string name)
{
    std::lock_guard change(state_.changes);
    return nodes_.emplace_back(std::move(name), state_, services_);
}

void ComService::withdraw(std::string_view name)
{
    std::lock_guard change(state_.changes);
    if (IService* service = services_.find(name).get())
        withdraw_(*service);
}

void ComService::shutDown()
{
    deferred.close();
    idle.close();

    std::lock_guard change(state_.changes);
    disableNodes_();
    while (IService* service = services_.last())
        withdraw_(*service);
    disableNodes_();
    deleteWithdrawn_();
    for (IService const* service : withdrawn_)
        std::fprintf(stderr, "The service %s is still held at the controller's end\n",
                     service->getInstanceName());
}

void ComService::withdraw_(IService& service)
{
    services_.withdraw(service);
    withdrawn_.push_back(&service);
    deleteWithdrawn_();
}

/// Deleting one service may release another, so both of these go on while they get anywhere.
void ComService::deleteWithdrawn_()
{
    for (bool progress = true; progress;) {
        progress = false;
        for (IService* service : std::exchange(withdrawn_, {})) {
            if (service->remove() > 0)
                withdrawn_.push_back(service);
            else
                progress = true;
        }
    }
}

void ComService::disableNodes_()
{
    for (bool progress = true; progress;) {
        progress = false;
        std::for_each(nodes_.rbegin(), nodes_.rend(), [&](Node& node) {
            std::size_t const before = node.serviceCount();
            node.disable();
            progress |= node.serviceCount() < before;
        });
    }
}

} // namespace kora::Host

namespace kora {

std::uintptr_t KrComHandle()
{
    Host::ComService* com = Host::ComService::currentIfAny();
    if (!com || !com->present)
        return 0;
    return reinterpret_cast<std::uintptr_t>(static_cast<VN::IAbstractService*>(com));
}

std::uint32_t KrComVersion()
{
    return Host::ComService::current().moduleVersion;
}

} // namespace kora
