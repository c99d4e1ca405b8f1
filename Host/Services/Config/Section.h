/// One section of a configuration, and the two handles through which the modules see it.
#pragma once

#include "Platform/Services/IConfigService.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

namespace kora::Host {

using ConfigValue = std::variant<bool, std::int64_t, std::string>;

/// A key's path is its groups and its name, joined by "/": `Format/Header/Row/[0]/Text`. A group
/// exists while it holds a key.
using ConfigValues = std::map<std::string, ConfigValue, std::less<>>;

struct SectionName {
    std::string configuration;
    std::string section;

    friend bool operator<(SectionName const& a, SectionName const& b)
    {
        return std::tie(a.configuration, a.section) < std::tie(b.configuration, b.section);
    }
};

/// What stands behind every `IConfigReader` of the host.
class SectionReader final : public IConfigReader {
public:
    explicit SectionReader(ConfigValues values) : values_(std::move(values)) {}

    /// The whole section, whichever group is entered.
    ConfigValues const& values() const { return values_; }

    Status enterGroup(char const* name) override;
    void leaveGroup() override;
    void visit(IConfigVisitor& visitor) override;
    IConfigProperty& property(char const* key) override;

private:
    struct Property final : IConfigProperty {
        bool exists() override { return value != nullptr; }
        bool boolValue(bool fallback) override;
        std::int32_t intValue(std::int32_t fallback) override;
        std::uint32_t unsignedValue(std::uint32_t fallback) override;
        char const* textValue(char const* fallback) override;

        ConfigValue const* value = nullptr;
    };

    bool visitGroup_(std::string const& prefix, IConfigVisitor& visitor) const;

    ConfigValues const values_;
    std::vector<std::string> prefixes_{""}; ///< The path of each level entered, with its last "/".
    Property property_;
};

/// What stands behind every `IConfigAccessor` of the host.
struct SectionWriter final : IConfigAccessor {
    explicit SectionWriter(SectionName sectionName) : name(std::move(sectionName)) {}

    SectionName const name;
    /// Set over the section's keys when the accessor is released.
    ConfigValues written;
};

} // namespace kora::Host
