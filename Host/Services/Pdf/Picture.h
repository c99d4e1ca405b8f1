#pragma once

#include "Host/Files/FileSystem.h"
#include "Host/Services/Pdf/Content.h"

#include <optional>

namespace kora::Host::Printing {

/// Reads a PNG file onto a white ground. `name` is "Device:file", or else a path of this machine.
/// Answers nothing for a file that is missing, damaged or of absurd size.
std::optional<Picture> loadPicture(std::string const& name, FileSystem& files);

} // namespace kora::Host::Printing
