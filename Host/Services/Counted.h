#pragma once

#include <atomic>
#include <cstdint>

namespace kora::Host {

/// Implements `I` for an object that a service hands out and that its last holder deletes.
template <class I>
class Counted : public I {
public:
    std::int32_t acquire() override { return ++count_; }

    void release() override
    {
        if (--count_ == 0)
            delete this;
    }

private:
    std::atomic<std::int32_t> count_ = 0;
};

} // namespace kora::Host
