#include "Host/Com/Watchers.h"

namespace kora::Host {

void Watchers::add(IServiceCallback* watcher)
{
    std::lock_guard lock(mutex_);
    watchers_.insert(watcher);
}

void Watchers::remove(IServiceCallback* watcher)
{
    std::lock_guard lock(mutex_);
    watchers_.erase(watcher);
    subscriptions_.erase(watcher);
}

void Watchers::subscribe(char const* name, IServiceRef* reference, Lookup const& lookUp)
{
    std::lock_guard lock(mutex_);
    watchers_.insert(reference);
    subscriptions_.emplace(reference, Subscription{name, reference});
    if (auto const service = lookUp())
        reference->assign(service.get());
}

void Watchers::tellArrival(std::string const& name, IService& service)
{
    std::lock_guard lock(mutex_);
    for (auto const& [watcher, subscription] : subscriptions_)
        if (subscription.name == name)
            subscription.reference->assign(&service);
}

void Watchers::tellWithdrawal(IService& service)
{
    std::lock_guard lock(mutex_);
    for (IServiceCallback* watcher : watchers_)
        watcher->onService(&service);
}

} // namespace kora::Host
