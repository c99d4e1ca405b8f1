#pragma once

#include "Platform/IecTypes.h"
#include "Platform/Model/IFunction.h"
#include "Platform/Model/IService.h"

#include <cstdint>

namespace kora {

/// The root service of the communication module. Any context may call it, and no call waits for a
/// running job.
class IComService : public IService {
public:
    static constexpr VN::IfIdentifierType id_{SERVICE_VERSION, 0x16816CEB};

    /// Runs `function` in idle time until it answers something other than `BUSY`. Jobs of one context
    /// run one at a time and start in the order given; a busy one goes to the back of the queue.
    ///
    /// `result`, which may be null, is started before the first run, and after the last is failed
    /// with a negative status or else completed. With `deleteWhenDone` the function belongs to the
    /// service from this call on; without, the caller keeps it alive until the result has ended.
    ///
    /// A negative answer is a refusal: the result is untouched, and an owned function is deleted.
    virtual Status runInIdleTime(IFunction* function, IAsyncResult* result, bool deleteWhenDone,
                                 std::uint32_t reserved) = 0;
    /// The same in the deferred context, which runs beside idle time and the tasks.
    virtual Status runDeferred(IFunction* function, IAsyncResult* result, bool deleteWhenDone,
                               std::uint32_t reserved) = 0;

    /// Publishes the service under its instance name, in place of an earlier one of that name.
    virtual Status registerService(Pelon::Pointer<IService> const& service, IService* owner) = 0;
    virtual Pelon::Pointer<VN::IAbstractService> getService(char const* name, std::uint32_t version) = 0;
    /// Assigns the service of that name to `reference`, now or when it arrives, until the reference
    /// is given to `removeServiceCallback`.
    virtual Status subscribe(char const* name, std::uint32_t version, IServiceRef* reference) = 0;

    /// Gives the runtime the chance to fill links that are still empty.
    virtual Status requestLink(std::uint32_t reserved) = 0;

    /// Reports every service that is withdrawn, here or from a node, before it is deleted.
    virtual void addServiceCallback(IServiceCallback* callback) = 0;
    /// On return the callback is not running and is not called again.
    virtual void removeServiceCallback(IServiceCallback* callback) = 0;
};

/// The root service's address, for `serviceCast`; 0 without a communication module.
KR_API std::uintptr_t KrComHandle();
KR_API std::uint32_t KrComVersion();

} // namespace kora
