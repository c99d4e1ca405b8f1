#pragma once

#include "Platform/Model/ServiceBase.h"
#include "Platform/Services/IDataService.h"

namespace kora::Host {

/// Makes XML documents. Any context may call it.
class DataService : public ServiceBase<IDataService> {
public:
    DataService() : ServiceBase(NAME) {}

    Pelon::Pointer<IData> newDocument() override;
};

} // namespace kora::Host
