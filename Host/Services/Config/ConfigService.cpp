#include "Host/Services/Config/ConfigService.h"

#include "Host/Runtime/Text.h"

#include <memory>

namespace kora::Host {
namespace {

SectionName nameOf(char const* configuration, char const* section)
{
    return {std::string(orEmpty(configuration)), std::string(orEmpty(section))};
}

} // namespace

Status ConfigService::createConfiguration(char const* configuration, char const* typeName)
{
    if (!configuration)
        return ARGUMENT_MISSING;
    store_.createConfiguration(configuration, std::string(orEmpty(typeName)));
    return {};
}

Status ConfigService::deleteConfiguration(char const* configuration)
{
    Status const status = check_(configuration);
    if (!status.isNegative())
        store_.deleteConfiguration(configuration);
    return status;
}

Status ConfigService::save(char const* configuration)
{
    return check_(configuration);
}

Status ConfigService::createSection(char const* configuration, char const* section)
{
    Status const status = section ? check_(configuration) : ARGUMENT_MISSING;
    if (!status.isNegative())
        store_.write(nameOf(configuration, section), {});
    return status;
}

Status ConfigService::addConfigCallback(char const* configuration, char const* section,
                                        IConfigCallback* callback)
{
    if (!configuration || !section || !callback)
        return ARGUMENT_MISSING;
    store_.addCallback(nameOf(configuration, section), callback);
    return {};
}

Status ConfigService::removeConfigCallback(char const* configuration, char const* section,
                                           IConfigCallback* callback)
{
    store_.removeCallback(nameOf(configuration, section), callback);
    return {};
}

IConfigAccessor* ConfigService::accessSectionForWriting(char const* configuration, char const* section,
                                                        std::uint32_t /*reserved*/)
{
    SectionName const name = nameOf(configuration, section);
    return store_.read(name) ? new SectionWriter(name) : nullptr;
}

IConfigReader* ConfigService::accessSectionForReading(char const* configuration, char const* section,
                                                      std::uint32_t /*reserved*/)
{
    auto values = store_.read(nameOf(configuration, section));
    return values ? new SectionReader(std::move(*values)) : nullptr;
}

void ConfigService::releaseSection(IConfigAccessor* accessor)
{
    if (std::unique_ptr<SectionWriter> const writer{static_cast<SectionWriter*>(accessor)})
        store_.write(writer->name, writer->written);
}

void ConfigService::releaseSection(IConfigReader* reader)
{
    delete reader;
}

Status ConfigService::registerEnumText(char const* path, char const* value, char const* /*reserved*/,
                                       char const* displayText)
{
    if (!path || !value || !displayText)
        return ARGUMENT_MISSING;
    store_.setEnumText(path, value, displayText);
    return {};
}

void ConfigService::onUnregistration(IRegistry* node)
{
    store_.removeAllCallbacks();
    ServiceBase::onUnregistration(node);
}

Status ConfigService::check_(char const* configuration) const
{
    if (!configuration)
        return ARGUMENT_MISSING;
    return store_.hasConfiguration(configuration) ? Status{} : UNKNOWN_CONFIGURATION;
}

} // namespace kora::Host
