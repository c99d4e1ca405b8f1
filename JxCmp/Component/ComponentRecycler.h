#pragma once

#include "JxCmp/Component/ComponentInterfaces.h"
#include "Platform/Model/IFunction.h"

namespace kora::Internal {

/// The deferred job that undoes an activation, over as many runs as it takes. All that it refers to
/// belongs to the adapter, which lives until the job's result has ended.
class ComponentRecycler final : public IFunction {
public:
    ComponentRecycler(IComponentProxy& proxy, ComponentType::Enum type, char const* instanceName,
                      IRegistry& node, IServiceCallback& listener, bool hasFaceplate);

    Status execute() override;

private:
    void removeFaceplateConnection_();

    IComponentProxy& proxy_;
    ComponentType::Enum type_;
    char const* instanceName_;
    IRegistry& node_;
    IServiceCallback& listener_;
    bool hasFaceplate_;
    bool shutDown_ = false;
};

} // namespace kora::Internal
