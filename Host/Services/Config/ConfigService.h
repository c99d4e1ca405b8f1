#pragma once

#include "Host/Services/Config/ConfigStore.h"
#include "Platform/Model/ServiceBase.h"
#include "Platform/Services/IConfigService.h"

namespace kora::Host {

/// The modules' door to the settings, which outlive it. Its handles are `SectionReader`s and
/// `SectionWriter`s.
class ConfigService : public ServiceBase<IConfigService> {
public:
    explicit ConfigService(ConfigStore& store) : ServiceBase(NAME), store_(store) {}

    Status createConfiguration(char const* configuration, char const* typeName) override;
    Status deleteConfiguration(char const* configuration) override;
    /// The settings last as long as the controller, so there is nothing to store.
    Status save(char const* configuration) override;
    Status createSection(char const* configuration, char const* section) override;
    Status addConfigCallback(char const* configuration, char const* section,
                             IConfigCallback* callback) override;
    Status removeConfigCallback(char const* configuration, char const* section,
                                IConfigCallback* callback) override;
    IConfigAccessor* accessSectionForWriting(char const* configuration, char const* section,
                                             std::uint32_t reserved) override;
    IConfigReader* accessSectionForReading(char const* configuration, char const* section,
                                           std::uint32_t reserved) override;
    void releaseSection(IConfigAccessor* accessor) override;
    void releaseSection(IConfigReader* reader) override;
    Status registerEnumText(char const* path, char const* value, char const* reserved,
                            char const* displayText) override;

    /// Drops the callbacks, whose owners can no longer reach the service to remove them.
    void onUnregistration(IRegistry* node) override;

private:
    Status check_(char const* configuration) const;

    ConfigStore& store_;
};

} // namespace kora::Host
