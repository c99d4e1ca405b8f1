/// Access to one section of a configuration, for the time of one scope in one context.
#pragma once

#include "Platform/Services/IConfigService.h"

namespace kora {

/// Each operation keeps its answer as `status()`. Without a configuration service all fail.
class ConfigReaderWriterBase {
public:
    ConfigReaderWriterBase(ConfigReaderWriterBase const&) = delete;
    ConfigReaderWriterBase& operator=(ConfigReaderWriterBase const&) = delete;

    Status createConfiguration(char const* typeName);
    Status createSection(char const* section);
    Status deleteConfiguration();

    Status status() const { return status_; }

protected:
    /// `configName` must outlive the object.
    explicit ConfigReaderWriterBase(char const* configName);
    ~ConfigReaderWriterBase() = default;

    /// Keeps and answers what `operation(service)` answers.
    template <class Operation>
    Status ask_(Operation operation);

    Pelon::Pointer<IConfigService> const service_;
    char const* const configName_;
    Status status_;
};

class ConfigReader : public ConfigReaderWriterBase {
public:
    explicit ConfigReader(char const* configName) : ConfigReaderWriterBase(configName) {}
    /// Creates the section if need be, and accesses it.
    ConfigReader(char const* configName, char const* section);
    ~ConfigReader();

    /// Keeps a section that is already accessed.
    Status accessSection(char const* section);
    /// Null until a section is accessed.
    IConfigReader* accessor() const { return accessor_; }

private:
    IConfigReader* accessor_ = nullptr;
};

class ConfigWriter : public ConfigReaderWriterBase {
public:
    explicit ConfigWriter(char const* configName) : ConfigReaderWriterBase(configName) {}
    /// Creates the section if need be, and accesses it. With a `typeName`, the configuration too.
    ConfigWriter(char const* configName, char const* section, char const* typeName);
    ~ConfigWriter() { release_(); }

    /// Keeps a section that is already accessed.
    Status accessSection(char const* section);
    /// Null until a section is accessed.
    IConfigAccessor* accessor() const { return accessor_; }

    /// Releases the section and stores the configuration.
    Status save();

private:
    void release_();

    IConfigAccessor* accessor_ = nullptr;
};

/// Stands in a group of a section for the time of a scope, whether or not the group exists.
class ConfigGroup {
public:
    ConfigGroup(IConfigReader& reader, char const* name)
        : reader_(reader), exists_(reader.enterGroup(name).isZero())
    {
    }
    ~ConfigGroup() { reader_.leaveGroup(); }
    ConfigGroup(ConfigGroup const&) = delete;
    ConfigGroup& operator=(ConfigGroup const&) = delete;

    bool exists() const { return exists_; }

private:
    IConfigReader& reader_;
    bool exists_;
};

} // namespace kora
