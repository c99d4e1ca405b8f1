/*
 * Reads a module's name, version and properties from two tables: words that hold indexes, and
 * entries that lead to the texts. The library's getters pass the revision check first, and a
 * property gets its pair only after it, so no text is looked up in a table of another layout.
 */
#include "JxCmp/Library/KrLibraryInfo.h"

#include "JxCmp/Library/KrLibrary.h"
#include "JxCmp/Log/Log.h"
#include "JxCmp/StatusWords.h"

namespace kora {

char const* KrLibraryProperty::name() const
{
    return pair_ ? info_.text_(pair_[0]) : "";
}

char const* KrLibraryProperty::value() const
{
    return pair_ ? info_.text_(pair_[1]) : "";
}

char const* KrLibraryInfo::name() const
{
    return isRevisionKnown_() ? text_(words_[NAME]) : "";
}

char const* KrLibraryInfo::version() const
{
    return isRevisionKnown_() ? text_(words_[VERSION]) : "";
}

std::uint32_t KrLibraryInfo::propertyCount() const
{
    return isRevisionKnown_() ? words_[PROPERTY_COUNT] : 0;
}

KrLibraryProperty KrLibraryInfo::property(std::uint32_t index) const
{
    // With pairs starting at word 5, property 1 is words 7 and 8. An index past the count gives a
    // null pair.
    return {*this, index < propertyCount() ? words_ + words_[FIRST_PROPERTY] + 2 * index : nullptr};
}

bool KrLibraryInfo::isRevisionKnown_() const
{
    if (!texts_ || !words_)
        return false;
    if (words_[REVISION] == KNOWN_REVISION)
        return true;
    // The exchange lets one caller through, even when several contexts meet the unknown revision
    // together.
    if (!revisionWarned_.exchange(true))
        Log::bareEvent(LIBRARY_REVISION_UNKNOWN, KrLibrary::DEFAULT_NAME)
            .addInteger(KNOWN_REVISION)
            .addInteger(static_cast<std::int32_t>(words_[REVISION]))
            .send();
    return false;
}

char const* KrLibraryInfo::text_(std::uint32_t index) const
{
    Internal::StringArrayData const& entry = texts_[index];
    return entry.length == 0 ? "" : reinterpret_cast<char const*>(&entry) + entry.offset;
}

} // namespace kora
