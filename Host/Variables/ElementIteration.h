#pragma once

#include <string_view>

namespace kora::Host {

/// One of the functions of Platform/Runtime/PvElements.h; null for any other name, and while the
/// iteration is switched off.
void* findElementFunction(std::string_view name);

} // namespace kora::Host
