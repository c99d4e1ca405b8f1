/// Copying between a section of a configuration and a PV, in idle time.
#pragma once

#include "Platform/Model/IFunction.h"

#include <cstdint>
#include <string>

namespace kora::Internal {

inline constexpr char const* CONFIG_SOURCE = "kora.Config";

/// A job that carries all it needs, so that it points into no adapter.
class ConfigurationTransfer : public IFunction {
public:
    ConfigurationTransfer(std::string configName, std::string section, std::uintptr_t variable);

protected:
    std::string const configName_;
    std::string const section_;
    std::uintptr_t const variable_;
};

/// From the section into the PV.
class ReadConfiguration final : public ConfigurationTransfer {
public:
    using ConfigurationTransfer::ConfigurationTransfer;
    Status execute() override;
};

/// From the PV into the section.
class WriteConfiguration final : public ConfigurationTransfer {
public:
    using ConfigurationTransfer::ConfigurationTransfer;
    Status execute() override;
};

} // namespace kora::Internal
