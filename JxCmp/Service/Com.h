/// The module's way to the communication module and its registry.
#pragma once

#include "Platform/Model/IComService.h"
#include "Platform/Model/IRegistry.h"

#include <memory>

namespace kora {

/// The root service; null without a communication module.
Pelon::Pointer<IComService> comService();

/// The root's service of that name, or null.
template <class I>
Pelon::Pointer<I> getGlobalService(char const* name = I::NAME)
{
    Pelon::Pointer<IComService> const com = comService();
    return com ? serviceCast<I>(com->getService(name, SERVICE_VERSION)) : nullptr;
}

/// Calls `action(I&)` for each such service of the node and of the nodes below it.
template <class I, class Action>
void forEachService(IRegistry& node, Action action)
{
    struct Callback final : IServiceCallback {
        explicit Callback(Action& wrapped) : action(wrapped) {}
        void onService(VN::IAbstractService* service) override { action(*static_cast<I*>(service)); }
        Action& action;
    } callback(action);
    node.forEachService(I::id_, callback, IRegistry::Reach::Descendants);
}

/// Hands a new service to the node. A refused one is deleted.
Status addService(IRegistry& node, std::unique_ptr<IService> service, IService* owner);

// Hand a job over, as `IComService` describes. One given by reference stays the caller's. A negative
// answer is a refusal, and leaves `result`, which may be null, untouched.
Status runDeferred(std::unique_ptr<IFunction> job, IAsyncResult* result);
Status runDeferred(IFunction& job, IAsyncResult* result);
Status runInIdleTime(std::unique_ptr<IFunction> job, IAsyncResult* result);
Status runInIdleTime(IFunction& job, IAsyncResult* result);

} // namespace kora
