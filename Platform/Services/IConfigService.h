/// Settings: configurations hold sections, sections hold groups and keys.
#pragma once

#include "Platform/Model/IService.h"
#include "Platform/Status.h"

#include <cstdint>

namespace kora {

/// One key. Each value is `fallback` when the key is missing or of another kind.
class IConfigProperty {
public:
    virtual ~IConfigProperty() = default;
    virtual bool exists() = 0;
    virtual bool boolValue(bool fallback) = 0;
    virtual std::int32_t intValue(std::int32_t fallback) = 0;
    virtual std::uint32_t unsignedValue(std::uint32_t fallback) = 0;
    virtual char const* textValue(char const* fallback) = 0;
};

/// Each operation answers whether the visit goes on.
class IConfigVisitor {
public:
    virtual ~IConfigVisitor() = default;
    virtual bool enterGroup(char const* name) = 0;
    virtual bool leaveGroup() = 0;
    virtual bool property(IConfigProperty& property) = 0;
};

/// A section as it was when the reader was handed out.
class IConfigReader {
public:
    virtual ~IConfigReader() = default;
    /// Answers 0 when the group exists. A level is entered either way, and must be left.
    virtual Status enterGroup(char const* name) = 0;
    virtual void leaveGroup() = 0;
    /// Visits what the current group holds.
    virtual void visit(IConfigVisitor& visitor) = 0;
    /// A key of the current group, valid until the next call.
    virtual IConfigProperty& property(char const* key) = 0;
};

/// A section being written. The modules only pass it on, to `IPVConfigService`. What was written
/// takes effect, and the section's callbacks hear of it, when the accessor is released.
class IConfigAccessor {
public:
    virtual ~IConfigAccessor() = default;
};

class IConfigCallback {
public:
    virtual ~IConfigCallback() = default;
    virtual void onData(char const* configuration, char const* section, IConfigReader& reader) = 0;
};

/// Serialises its own work.
class IConfigService : public IService {
public:
    static constexpr VN::IfIdentifierType id_{SERVICE_VERSION, 0x25F8657A};
    static constexpr char const* NAME = "kora.Com.Config";

    /// What `createSection` answers for a configuration that was never created.
    static constexpr Status UNKNOWN_CONFIGURATION{0xC09005F0U};

    /// Creating what exists succeeds and keeps its values.
    virtual Status createConfiguration(char const* configuration, char const* typeName) = 0;
    virtual Status deleteConfiguration(char const* configuration) = 0;
    virtual Status save(char const* configuration) = 0;
    virtual Status createSection(char const* configuration, char const* section) = 0;

    /// Calls back at once when the section exists, and after each change in the writer's context.
    virtual Status addConfigCallback(char const* configuration, char const* section,
                                     IConfigCallback* callback) = 0;
    /// On return the callback is not running and is not called again.
    virtual Status removeConfigCallback(char const* configuration, char const* section,
                                        IConfigCallback* callback) = 0;

    /// Null when the section cannot be accessed; else to be given to `releaseSection`.
    virtual IConfigAccessor* accessSectionForWriting(char const* configuration, char const* section,
                                                     std::uint32_t reserved) = 0;
    virtual IConfigReader* accessSectionForReading(char const* configuration, char const* section,
                                                   std::uint32_t reserved) = 0;
    virtual void releaseSection(IConfigAccessor* accessor) = 0;
    virtual void releaseSection(IConfigReader* reader) = 0;

    /// `path` is component name, section, group and key, joined by "/".
    virtual Status registerEnumText(char const* path, char const* value, char const* reserved,
                                    char const* displayText) = 0;
};

} // namespace kora
