#pragma once

#include <cstdint>

namespace kora::KrRecipe {

/// The status word of an HMI layer. While it is shown, it locks the layer below.
class Layer {
public:
    explicit Layer(Layer* below = nullptr) : below_(below) {}

    void lock() { status_ |= LOCKED; }
    void unlock() { status_ &= ~LOCKED; }

    void show()
    {
        if (below_)
            below_->lock();
        status_ &= ~HIDDEN;
    }

    void hide()
    {
        status_ |= HIDDEN;
        if (below_)
            below_->unlock();
    }

    bool visible() const { return (status_ & HIDDEN) == 0; }
    std::uint16_t status() const { return static_cast<std::uint16_t>(status_); }

private:
    static constexpr unsigned HIDDEN = 1;
    static constexpr unsigned LOCKED = 2;

    unsigned status_ = 0;
    Layer* below_;
};

} // namespace kora::KrRecipe
