#pragma once

#include "Platform/Model/IRegistry.h"

namespace kora::KrData {

/// Who a recorder is, for its log events. Never changes, so any context may read it.
class InfoProvider {
public:
    /// Copies neither and counts neither: both outlive the recorder.
    InfoProvider(char const* name, IRegistry* node) : name_(name), node_(node) {}

    /// The recorder's instance name.
    char const* name() const { return name_; }
    /// The origin of every event of the recorder.
    IRegistry* node() const { return node_; }

private:
    char const* name_;
    IRegistry* node_;
};

} // namespace kora::KrData
