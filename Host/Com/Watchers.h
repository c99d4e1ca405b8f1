#pragma once

#include "Host/Com/OrderedSet.h"
#include "Platform/Model/IService.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace kora::Host {

/// The weak references, which must hear of every service that goes away, and the names to which some
/// of them subscribe. Any context may call it.
///
/// Its lock is the only one that tasks need and that is held across a call into a module: a watcher
/// takes no more than a lock of its own, under which it calls nothing else.
class Watchers {
public:
    using Lookup = std::function<Pelon::Pointer<VN::IAbstractService>()>;

    void add(IServiceCallback* watcher);
    void remove(IServiceCallback* watcher);
    /// `lookUp` runs under the lock, so that what it finds is assigned before its withdrawal is told.
    void subscribe(char const* name, IServiceRef* reference, Lookup const& lookUp);

    void tellArrival(std::string const& name, IService& service);
    void tellWithdrawal(IService& service);

private:
    struct Subscription {
        std::string name;
        IServiceRef* reference;
    };

    std::mutex mutex_;
    OrderedSet<IServiceCallback> watchers_;
    std::multimap<IServiceCallback*, Subscription> subscriptions_;
};

} // namespace kora::Host
