#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

namespace Pelon {

/// A counted pointer to anything with `acquire` and `release`. It never deletes: that is the
/// business of whoever keeps the object, which for a service is its registry node.
template <class T>
class Pointer {
public:
    Pointer() = default;
    Pointer(std::nullptr_t) {}

    Pointer(T* object) : object_(object)
    {
        if (object_)
            object_->acquire();
    }

    template <std::derived_from<T> Derived>
    Pointer(Pointer<Derived> const& other) : Pointer(other.get())
    {
    }

    Pointer(Pointer const& other) : Pointer(other.object_) {}
    Pointer(Pointer&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}

    Pointer& operator=(Pointer other) noexcept
    {
        std::swap(object_, other.object_);
        return *this;
    }

    ~Pointer() { reset(); }

    void reset()
    {
        if (T* object = std::exchange(object_, nullptr))
            object->release();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T* object_ = nullptr;
};

} // namespace Pelon
