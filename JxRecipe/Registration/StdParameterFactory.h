#pragma once

#include "JxCmp/Service/WeakServiceRef.h"
#include "JxRecipe/Registration/ParameterServices.h"
#include "Platform/Model/ServiceBase.h"
#include "Platform/Services/IPVNameService.h"

namespace kora::KrRecipe {

/// The module's one factory. It makes nothing while there is no PV-name service.
class StdParameterFactory final : public ServiceBase<IParameterFactory> {
public:
    StdParameterFactory() : ServiceBase(NAME) {}

    Status subscribeToPvNames() { return pvNames_.subscribe(IPVNameService::NAME); }

    IParameterService* createService(IRegistry& node, IParameterChangeListener& listener,
                                     char const* category) override;

private:
    WeakServiceRef<IPVNameService> pvNames_;
};

} // namespace kora::KrRecipe
