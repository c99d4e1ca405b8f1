/// The table in which a module states its name, its version and how it was built.
#pragma once

#include <atomic>
#include <cstdint>

namespace kora {
namespace Internal {

/// One text of the table. The texts follow the array of these entries.
struct StringArrayData {
    std::uint32_t offset; ///< From this entry's first byte.
    std::uint32_t length;
};

} // namespace Internal

class KrLibraryInfo;

/// A property that does not exist has an empty name and value.
class KrLibraryProperty {
public:
    KrLibraryProperty(KrLibraryInfo const& info, std::uint32_t const* pair) : info_(info), pair_(pair) {}

    char const* name() const;
    char const* value() const;

private:
    KrLibraryInfo const& info_;
    std::uint32_t const* pair_;
};

/// Reads the table, in any context. One of an unknown revision reads as empty, and is logged once.
class KrLibraryInfo {
public:
    static constexpr std::uint32_t KNOWN_REVISION = 100;

    /// The words at the start of the table. Names and values are indexes of texts.
    enum Word {
        REVISION,
        NAME,
        VERSION,
        PROPERTY_COUNT,
        FIRST_PROPERTY, ///< Where the pairs of name and value begin, counted in words.
        HEAD_SIZE,
    };

    KrLibraryInfo(Internal::StringArrayData const* texts, std::uint32_t const* words)
        : texts_(texts), words_(words)
    {
    }

    char const* name() const;
    char const* version() const;
    std::uint32_t propertyCount() const;
    KrLibraryProperty property(std::uint32_t index) const;

private:
    friend class KrLibraryProperty;

    bool isRevisionKnown_() const;
    char const* text_(std::uint32_t index) const;

    Internal::StringArrayData const* texts_;
    std::uint32_t const* words_;
    mutable std::atomic<bool> revisionWarned_ = false;
};

} // namespace kora
