#pragma once

namespace kora::Host {

class Plc;

/// Publishes the services with which every controller starts.
void publishStandardServices(Plc& plc);

} // namespace kora::Host
