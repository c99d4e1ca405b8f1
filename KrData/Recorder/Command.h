#pragma once

namespace kora::KrData {

/// A BOOL input as it stands in this cycle, and its edges.
class Command {
public:
    /// Takes the level without making an edge.
    void assign(bool level) { before_ = level_ = level; }

    /// Once at the start of each cycle.
    void update(bool level)
    {
        before_ = level_;
        level_ = level;
    }

    bool hasHighLevel() const { return level_; }
    bool hasPositive() const { return level_ && !before_; }
    bool hasNegative() const { return !level_ && before_; }

private:
    bool level_ = false;
    bool before_ = false;
};

} // namespace kora::KrData
