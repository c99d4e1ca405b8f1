#pragma once

#include <stdexcept>

namespace kora::Host {

/// Base of a part of the controller that the runtime's C functions must find without a handle. One
/// `T` exists at a time; it is made before any thread starts and ends after the last has stopped.
template <class T>
class Current {
public:
    Current(Current const&) = delete;
    Current& operator=(Current const&) = delete;

    /// Null while no controller exists.
    static T* currentIfAny() { return static_cast<T*>(current_); }

    static T& current()
    {
        if (!current_)
            throw std::logic_error("The runtime was called while no Plc exists");
        return *currentIfAny();
    }

protected:
    Current()
    {
        if (current_)
            throw std::logic_error("Only one Plc can exist at a time");
        current_ = this;
    }

    ~Current() { current_ = nullptr; }

private:
    static inline Current* current_ = nullptr;
};

} // namespace kora::Host
