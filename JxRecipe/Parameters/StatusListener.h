#pragma once

#include "JxCmp/Log/Log.h"

namespace kora::KrRecipe {

/// Receives the problems of one piece of work, in one context at a time. The reporter adds its texts
/// to the event that it gets back, and sends it.
class StatusListener {
public:
    virtual ~StatusListener() = default;

    Log::EventRef event(Status cause, Status status) { return handleStatus(cause, status); }
    Log::EventRef event(Status status) { return handleStatus({}, status); }

    /// Sends an event without texts, and answers its status.
    Status report(Status cause, Status status)
    {
        event(cause, status).send();
        return status;
    }

    Status report(Status status) { return report({}, status); }

private:
    virtual Log::EventRef handleStatus(Status cause, Status status) = 0;
};

class LoggingStatusListener final : public StatusListener {
public:
    explicit LoggingStatusListener(Log::Origin origin) : origin_(origin) {}

    /// The first error, or else the latest report.
    Status status() const { return status_; }

private:
    Log::EventRef handleStatus(Status cause, Status status) override
    {
        if (!status_.isError())
            status_ = status;
        return Log::event(cause, status, origin_);
    }

    Log::Origin const origin_;
    Status status_;
};

class VoidStatusListener final : public StatusListener {
    Log::EventRef handleStatus(Status /*cause*/, Status /*status*/) override { return {}; }
};

} // namespace kora::KrRecipe
