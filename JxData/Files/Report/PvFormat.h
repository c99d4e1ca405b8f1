#pragma once

#include "JxData/Config/RecorderConfiguration.h"

#include <llvm/ADT/StringRef.h>

namespace kora::KrData::PvFormat {

/// The text with the present value of a PV for each placeholder `{::name}`, in the configured number
/// format. "?Nul" stands for a PV that is unknown, a text, an array or a structure. A placeholder that
/// holds anything but a name stays as it is, and so do all after it.
std::string formatText(llvm::StringRef text, RecorderConfiguration const& config);

} // namespace kora::KrData::PvFormat
