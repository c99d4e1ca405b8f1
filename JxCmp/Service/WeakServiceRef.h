#pragma once

#include "JxCmp/Primitives/Mutex.h"
#include "JxCmp/Service/Com.h"
#include "JxCmp/StatusWords.h"

#include <mutex>

namespace kora {

/// A reference that does not keep its service: the root clears it when the service is withdrawn.
///
/// Any context may use it. Its lock is held for a few instructions and makes sure that a service is
/// either counted by `lock` before the registry tests its count, or not handed out at all.
template <class I>
class WeakServiceRef final : public IServiceRef {
public:
    WeakServiceRef()
    {
        if (auto const com = comService())
            com->addServiceCallback(this);
    }

    ~WeakServiceRef() override
    {
        if (auto const com = comService())
            com->removeServiceCallback(this);
    }

    /// Has the root fill the reference with its service of that name, now or when it arrives.
    Status subscribe(char const* name)
    {
        auto const com = comService();
        return com ? com->subscribe(name, SERVICE_VERSION, this) : COM_UNAVAILABLE;
    }

    /// The service, held for as long as the caller keeps the pointer; null when there is none.
    Pelon::Pointer<I> lock() const
    {
        std::lock_guard const guard(mutex_);
        return service_;
    }

    /// Anything but a live `I` empties the reference.
    void assign(VN::IAbstractService* service) override
    {
        I* usable = nullptr;
        if (service && service->hasInterface(I::id_)) {
            if (service->acquire() > 0)
                usable = static_cast<I*>(service);
            service->release();
        }
        std::lock_guard const guard(mutex_);
        service_ = usable;
    }

    /// For a node's callback: takes the service if it is an `I`, else keeps the one held.
    bool offer(VN::IAbstractService* service)
    {
        bool const fits = service && service->hasInterface(I::id_);
        if (fits)
            assign(service);
        return fits;
    }

    void onService(VN::IAbstractService* withdrawn) override
    {
        std::lock_guard const guard(mutex_);
        if (withdrawn == service_)
            service_ = nullptr;
    }

private:
    mutable VN::Core::Mutex mutex_;
    I* service_ = nullptr;
};

} // namespace kora
