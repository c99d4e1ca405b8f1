#pragma once

namespace kora {

/// Finds the rising edges of a BOOL input that is looked at once in each cycle.
class RisingEdge {
public:
    bool operator()(bool level)
    {
        bool const rose = level && !before_;
        before_ = level;
        return rose;
    }

private:
    bool before_ = false;
};

} // namespace kora
