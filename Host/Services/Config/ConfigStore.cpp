#include "Host/Services/Config/ConfigStore.h"

#include <algorithm>

namespace kora::Host {

void ConfigStore::addDefaults(Defaults const& defaults)
{
    std::lock_guard change(changes_);
    for (auto const& [name, values] : defaults)
        defaults_[name].insert(values.begin(), values.end());
}

void ConfigStore::createConfiguration(std::string const& configuration, std::string const& type)
{
    std::lock_guard change(changes_);
    {
        std::lock_guard lock(data_);
        configurations_.insert(configuration);
    }
    for (auto const& [typeSection, defaults] : defaults_) {
        if (typeSection.configuration != type)
            continue;
        SectionName const name{configuration, typeSection.section};
        ConfigValues missing = defaults;
        for (auto const& [path, value] : read(name).value_or(ConfigValues{}))
            missing.erase(path);
        write(name, missing);
    }
}

bool ConfigStore::hasConfiguration(std::string const& configuration) const
{
    std::lock_guard lock(data_);
    return configurations_.contains(configuration);
}

void ConfigStore::deleteConfiguration(std::string const& configuration)
{
    std::lock_guard change(changes_);
    std::lock_guard lock(data_);
    configurations_.erase(configuration);
    std::erase_if(sections_, [&](auto const& entry) { return entry.first.configuration == configuration; });
}

std::optional<ConfigValues> ConfigStore::read(SectionName const& name) const
{
    std::lock_guard lock(data_);
    auto const found = sections_.find(name);
    if (found == sections_.end())
        return std::nullopt;
    return found->second;
}

void ConfigStore::write(SectionName const& name, ConfigValues const& values)
{
    // Creating a section tells nobody, so a reader that does it need not wait for any listener.
    std::unique_lock change(changes_, std::defer_lock);
    if (!values.empty())
        change.lock();
    {
        std::lock_guard lock(data_);
        configurations_.insert(name.configuration);
        ConfigValues& section = sections_[name];
        for (auto const& [path, value] : values)
            section.insert_or_assign(path, value);
    }
    if (change)
        for (IConfigCallback* callback : std::vector(callbacks_[name]))
            notify_(name, callback);
}

void ConfigStore::addCallback(SectionName const& name, IConfigCallback* callback)
{
    std::lock_guard change(changes_);
    removeCallback(name, callback);
    callbacks_[name].push_back(callback);
    notify_(name, callback);
}

void ConfigStore::removeCallback(SectionName const& name, IConfigCallback* callback)
{
    std::lock_guard change(changes_);
    std::erase(callbacks_[name], callback);
}

void ConfigStore::removeAllCallbacks()
{
    std::lock_guard change(changes_);
    callbacks_.clear();
}

void ConfigStore::setEnumText(std::string const& path, std::string const& value, std::string const& text)
{
    std::lock_guard lock(data_);
    enumTexts_[path][value] = text;
}

std::map<std::string, std::string> ConfigStore::enumTexts(std::string const& path) const
{
    std::lock_guard lock(data_);
    auto const found = enumTexts_.find(path);
    return found == enumTexts_.end() ? std::map<std::string, std::string>{} : found->second;
}

/// An earlier callback may have removed this one.
void ConfigStore::notify_(SectionName const& name, IConfigCallback* callback)
{
    auto const& callbacks = callbacks_[name];
    auto values = read(name);
    if (!values || std::find(callbacks.begin(), callbacks.end(), callback) == callbacks.end())
        return;
    SectionReader reader(std::move(*values));
    callback->onData(name.configuration.c_str(), name.section.c_str(), reader);
}

std::optional<ConfigValue> ConfigSection::get(std::string_view path) const
{
    ConfigValues const values = store_.read(name_).value_or(ConfigValues{});
    auto const found = values.find(path);
    if (found == values.end())
        return std::nullopt;
    return found->second;
}

} // namespace kora::Host
