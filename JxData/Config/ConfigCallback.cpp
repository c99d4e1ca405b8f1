/*
 * Registers the callback with the configuration service under the recorder's instance name and
 * section, and passes on to the listener just the data that carries both names.
 */
#include "JxData/Config/ConfigCallback.h"

#include <string_view>

namespace kora::KrData {

void ConfigCallback::setConfigService(IConfigService* service)
{
    // Must precede the assignment, since `service_` is the sole way back to the service that holds
    // the old registration.
    disconnect_();
    service_.assign(service);
    if (auto const held = service_.lock())
        held->addConfigCallback(info_.node()->getInstanceName(), info_.name(), this);
}

void ConfigCallback::disconnect_()
{
    if (auto const held = service_.lock())
        held->removeConfigCallback(info_.node()->getInstanceName(), info_.name(), this);
}

void ConfigCallback::onData(char const* configuration, char const* section, IConfigReader& reader)
{
    if (std::string_view(configuration) == info_.node()->getInstanceName() &&
        std::string_view(section) == info_.name())
        listener_(reader);
}

} // namespace kora::KrData
