#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

namespace kora::Host {

/// The latest entries of a record that never ends, oldest first. Any context may call it.
template <class Entry>
class Journal {
public:
    static constexpr std::size_t CAPACITY = 4096;

    void add(Entry entry)
    {
        std::lock_guard lock(mutex_);
        if (entries_.size() == CAPACITY)
            entries_.pop_front();
        entries_.push_back(std::move(entry));
    }

    std::vector<Entry> entries() const
    {
        std::lock_guard lock(mutex_);
        return {entries_.begin(), entries_.end()};
    }

    void clear()
    {
        std::lock_guard lock(mutex_);
        entries_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::deque<Entry> entries_;
};

} // namespace kora::Host
