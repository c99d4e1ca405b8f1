#pragma once

#include "Host/Services/Config/Section.h"

#include <filesystem>
#include <map>

namespace kora::Host {

/// The initial values of configurations. Here a section's `configuration` is the name of a type.
using Defaults = std::map<SectionName, ConfigValues>;

/// Reads lines of the form `type/section/group/key = value`. A value is `true`, `false`, a decimal
/// integer, or a text in double quotes, which knows no escapes. `#` starts a comment.
///
/// A file that does not exist holds nothing. Throws `std::runtime_error` at any other line.
Defaults readDefaults(std::filesystem::path const& file);

} // namespace kora::Host
