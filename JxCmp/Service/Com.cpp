#include "JxCmp/Service/Com.h"

#include "JxCmp/StatusWords.h"

#include <tuple>

namespace kora {

Pelon::Pointer<IComService> comService()
{
    return serviceCast<IComService>(KrComHandle());
}

Status addService(IRegistry& node, std::unique_ptr<IService> service, IService* owner)
{
    Status const status = node.add(Pelon::Pointer(service.get()), owner);
    if (!status.isNegative())
        std::ignore = service.release();
    return status;
}

Status runDeferred(std::unique_ptr<IFunction> job, IAsyncResult* result)
{
    auto const com = comService();
    return com ? com->runDeferred(job.release(), result, true, 0) : COM_UNAVAILABLE;
}

Status runDeferred(IFunction& job, IAsyncResult* result)
{
    auto const com = comService();
    return com ? com->runDeferred(&job, result, false, 0) : COM_UNAVAILABLE;
}

Status runInIdleTime(std::unique_ptr<IFunction> job, IAsyncResult* result)
{
    auto const com = comService();
    return com ? com->runInIdleTime(job.release(), result, true, 0) : COM_UNAVAILABLE;
}

Status runInIdleTime(IFunction& job, IAsyncResult* result)
{
    auto const com = comService();
    return com ? com->runInIdleTime(&job, result, false, 0) : COM_UNAVAILABLE;
}

} // namespace kora
