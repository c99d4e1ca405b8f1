/*
 * Presents a flat, sorted map of paths as a tree of groups. Paths with a common prefix lie next to
 * each other, so a group is the run of entries that begins at `lower_bound` of its prefix.
 * `enterGroup` and `leaveGroup` keep a stack of prefixes, to which `property` and `visit` refer.
 */
#include "Host/Services/Config/Section.h"

#include "Host/Runtime/Text.h"

namespace kora::Host {
namespace {

constexpr Status NO_SUCH_GROUP{0xC09005F2U};

} // namespace

Status SectionReader::enterGroup(char const* name)
{
    // The level is pushed even if the group does not exist, so a refused `enterGroup` needs its
    // `leaveGroup` as well.
    std::string const& prefix = prefixes_.emplace_back(prefixes_.back() + std::string(orEmpty(name)) + '/');
    auto const first = values_.lower_bound(prefix);
    return first != values_.end() && first->first.starts_with(prefix) ? Status{} : NO_SUCH_GROUP;
}

void SectionReader::leaveGroup()
{
    // The empty prefix at the bottom stays, because the other methods call `back()` unchecked.
    if (prefixes_.size() > 1)
        prefixes_.pop_back();
}

void SectionReader::visit(IConfigVisitor& visitor)
{
    // Passes a copy, since a visitor that enters groups on this reader could make `prefixes_`
    // reallocate.
    visitGroup_(std::string(prefixes_.back()), visitor);
}

IConfigProperty& SectionReader::property(char const* key)
{
    auto const found = values_.find(prefixes_.back() + std::string(orEmpty(key)));
    // There is one `property_` for all calls, so the next call changes what an earlier reference
    // answers. For a missing key the value is null, `std::get_if` then finds nothing, and the
    // fallbacks apply.
    property_.value = found == values_.end() ? nullptr : &found->second;
    return property_;
}

bool SectionReader::visitGroup_(std::string const& prefix, IConfigVisitor& visitor) const
{
    auto entry = values_.lower_bound(prefix);
    while (entry != values_.end() && entry->first.starts_with(prefix)) {
        std::size_t const slash = entry->first.find('/', prefix.size());
        if (slash == std::string::npos) {
            Property key;
            key.value = &(entry++)->second;
            if (!visitor.property(key))
                return false;
            continue;
        }
        // With the prefix "Format/" and the key "Format/Header/Row", the slash is at 13, `group`
        // is "Format/Header" and the visitor gets "Header".
        std::string const group = entry->first.substr(0, slash);
        if (!visitor.enterGroup(group.c_str() + prefix.size()) || !visitGroup_(group + '/', visitor) ||
            !visitor.leaveGroup())
            return false;
        // The character after "/" is "0", so the search for "Format/Header0" skips everything
        // below "Format/Header/".
        entry = values_.lower_bound(group + char{'/' + 1});
    }
    return true;
}

bool SectionReader::Property::boolValue(bool fallback)
{
    auto const* flag = std::get_if<bool>(value);
    return flag ? *flag : fallback;
}

std::int32_t SectionReader::Property::intValue(std::int32_t fallback)
{
    return static_cast<std::int32_t>(unsignedValue(static_cast<std::uint32_t>(fallback)));
}

std::uint32_t SectionReader::Property::unsignedValue(std::uint32_t fallback)
{
    auto const* number = std::get_if<std::int64_t>(value);
    // Keeps the low 32 bits: a stored -1 reads as 4294967295, which `intValue` turns back into -1.
    return number ? static_cast<std::uint32_t>(*number) : fallback;
}

char const* SectionReader::Property::textValue(char const* fallback)
{
    auto const* text = std::get_if<std::string>(value);
    return text ? text->c_str() : fallback;
}

} // namespace kora::Host
