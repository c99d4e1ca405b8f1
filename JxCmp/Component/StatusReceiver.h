#pragma once

#include "Platform/Status.h"

namespace kora {

class IStatusReceiver {
public:
    virtual void setStatus(Status status) = 0;
    virtual void clearStatus() = 0;
    virtual ~IStatusReceiver() = default;
};

namespace Internal {

/// Keeps a status for the block's outputs. Not guarded.
class StatusContainer final : public IStatusReceiver {
public:
    void setStatus(Status status) override { status_ = status; }
    void clearStatus() override { status_ = {}; }
    Status status() const { return status_; }

private:
    Status status_;
};

} // namespace Internal
} // namespace kora
