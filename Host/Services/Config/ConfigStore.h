#pragma once

#include "Host/Services/Config/Defaults.h"
#include "Host/Services/Config/Section.h"

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace kora::Host {

/// All settings of the controller, in memory, and who listens to them. Any context may read. A
/// change calls the listeners in the caller's context, one change at a time, so no task makes one.
class ConfigStore {
public:
    void addDefaults(Defaults const& defaults);

    /// Gives the keys that are not set the defaults of the type.
    void createConfiguration(std::string const& configuration, std::string const& type);
    bool hasConfiguration(std::string const& configuration) const;
    void deleteConfiguration(std::string const& configuration);

    /// Nothing when the section does not exist.
    std::optional<ConfigValues> read(SectionName const& name) const;
    /// Sets the keys. Creates the section and its configuration if need be.
    void write(SectionName const& name, ConfigValues const& values);

    void addCallback(SectionName const& name, IConfigCallback* callback);
    void removeCallback(SectionName const& name, IConfigCallback* callback);
    void removeAllCallbacks();

    void setEnumText(std::string const& path, std::string const& value, std::string const& text);
    /// The display texts of an enumerated key, by value.
    std::map<std::string, std::string> enumTexts(std::string const& path) const;

private:
    void notify_(SectionName const& name, IConfigCallback* callback);

    std::recursive_mutex changes_; ///< Guards the defaults and the callbacks; held while those run.
    Defaults defaults_;
    std::map<SectionName, std::vector<IConfigCallback*>> callbacks_;

    mutable std::mutex data_;
    std::set<std::string> configurations_;
    std::map<SectionName, ConfigValues> sections_;
    std::map<std::string, std::map<std::string, std::string>> enumTexts_;
};

/// A program's view of one section: `section.set("AutoSave/Enable", true).set("Format/Mark", ",")`.
class ConfigSection {
public:
    ConfigSection(ConfigStore& store, SectionName name) : store_(store), name_(std::move(name)) {}

    /// `value` is a `bool`, an integer, an enumerator or a text.
    template <class T>
    ConfigSection& set(std::string const& path, T const& value)
    {
        if constexpr (std::is_enum_v<T> || (std::is_integral_v<T> && !std::is_same_v<T, bool>))
            store_.write(name_, {{path, static_cast<std::int64_t>(value)}});
        else if constexpr (std::is_convertible_v<T const&, std::string_view>)
            store_.write(name_, {{path, std::string(value)}});
        else
            store_.write(name_, {{path, ConfigValue(value)}});
        return *this;
    }

    /// Nothing when the key is not set.
    std::optional<ConfigValue> get(std::string_view path) const;

private:
    ConfigStore& store_;
    SectionName name_;
};

} // namespace kora::Host
