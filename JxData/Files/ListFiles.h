#pragma once

#include "JxData/Files/DeviceFile.h"

#include <deque>

namespace kora::KrData {

/// Finds the newest `count` files on the device that the pattern can have named, oldest first. Of two
/// with one date, the one that the directory delivers later is the older. A failure leaves `files` alone.
Status listFiles(std::string const& device, std::string const& pattern, std::uint32_t count,
                 std::deque<DeviceFile>& files);

} // namespace kora::KrData
