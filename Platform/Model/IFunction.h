#pragma once

#include "Platform/Status.h"

namespace kora {

/// Work for the deferred context or for idle time.
class IFunction {
public:
    virtual ~IFunction() = default;
    /// Answers `BUSY` to be run again later; any other status ends the work.
    virtual Status execute() = 0;
};

/// Learns how work in another context ends. Each operation answers whether it changed the state.
///
/// Its owner may destroy a result as soon as it sees the end, so ending it is the last thing that
/// anyone does with it, or with anything else that belongs to that owner.
class IAsyncResult {
public:
    virtual ~IAsyncResult() = default;
    virtual bool started() = 0;
    virtual bool failed(Status status) = 0;
    virtual bool completed() = 0;
    virtual bool aborted() = 0;
};

} // namespace kora
