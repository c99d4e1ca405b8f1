#pragma once

#include "Host/Variables/Type.h"

namespace kora::Example {

/// `KrDataRecorderConfigType` for the host. `KrDataRecorderConfig` works only on a declared PV.
Host::TypeRef recorderConfigType();

} // namespace kora::Example
