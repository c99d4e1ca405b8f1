#include "KrData/Configuration/ConfigurationTransfer.h"

#include "JxCmp/Config/ConfigAccess.h"
#include "JxCmp/Log/Log.h"
#include "JxCmp/Service/Com.h"
#include "JxCmp/StatusWords.h"
#include "Platform/Services/IPVConfigService.h"

#include <utility>

namespace kora::Internal {
namespace {

/// Has `copy` do its work on the accessed section, and answers as the block shows it.
template <class Copy>
Status transfer(Status access, std::string const& configName, Status failure, Copy copy)
{
    if (access.isNegative()) {
        Log::EventRef const event = access == IConfigService::UNKNOWN_CONFIGURATION
                                        ? Log::bareEvent(access, CONFIG_SOURCE)
                                        : Log::event(access, failure, CONFIG_SOURCE);
        event.addText(configName).send();
        return failure;
    }
    auto const service = getGlobalService<IPVConfigService>();
    if (!service) {
        Log::bareEvent(SERVICE_NOT_FOUND, CONFIG_SOURCE).addText(IPVConfigService::NAME).send();
        return failure;
    }

    Status const status = copy(*service);
    if (status == ARGUMENT_MISSING)
        return CONFIG_NULL;
    if (status == IPVConfigService::NO_PV_AT_ADDRESS)
        return CONFIG_NO_PV;
    if (status == IPVConfigService::COPIED_WITH_WARNINGS && failure == CONFIG_LOAD_FAILED)
        return CONFIG_LOADED_WITH_WARNINGS;
    return status.isNegative() ? failure : Status{};
}

} // namespace

ConfigurationTransfer::ConfigurationTransfer(std::string configName, std::string section,
                                             std::uintptr_t variable)
    : configName_(std::move(configName)), section_(std::move(section)), variable_(variable)
{
}

Status ReadConfiguration::execute()
{
    ConfigReader const reader(configName_.c_str(), section_.c_str());
    return transfer(reader.status(), configName_, CONFIG_LOAD_FAILED, [&](IPVConfigService& service) {
        return service.copyToVariable(*reader.accessor(), variable_, "");
    });
}

Status WriteConfiguration::execute()
{
    ConfigWriter const writer(configName_.c_str(), section_.c_str(), nullptr);
    return transfer(writer.status(), configName_, CONFIG_SAVE_FAILED, [&](IPVConfigService& service) {
        return service.copyToSection(*writer.accessor(), variable_, "");
    });
}

} // namespace kora::Internal
