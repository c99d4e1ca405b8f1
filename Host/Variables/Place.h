#pragma once

#include "Host/Variables/Type.h"

#include <cstdint>
#include <cstring>

namespace kora::Host {

/// A PV, or a part of one: what it is and where it lies. References are already followed.
class Place {
public:
    Place(Type const& type, std::uintptr_t address) : Place(type, nullptr, address) {}

    Type const& type() const { return *type_; }

    /// 0 behind a reference that is null.
    std::uintptr_t address() const
    {
        if (!reference_)
            return offset_;
        std::uintptr_t target = 0;
        std::memcpy(&target, reference_, sizeof target);
        return target == 0 ? 0 : target + offset_;
    }

    /// Where the innermost reference that leads here is stored, or null; and the offset from its target.
    void const* reference() const { return reference_; }
    std::uint32_t offset() const { return static_cast<std::uint32_t>(offset_); }

    Place member(Member const& member) const { return {*member.type, reference_, offset_ + member.offset}; }

    Place element(std::uint32_t index) const
    {
        return {*type_->element, reference_, offset_ + index * type_->element->size};
    }

private:
    /// Stands in for a reference that itself lies behind a null one.
    static constexpr std::uintptr_t NULL_REFERENCE = 0;

    Place(Type const& type, void const* reference, std::uintptr_t offset)
        : type_(&type), reference_(reference), offset_(offset)
    {
        if (type.kind != Type::Kind::Reference)
            return;
        std::uintptr_t const storage = address();
        type_ = type.element.get();
        reference_ = storage == 0 ? &NULL_REFERENCE : reinterpret_cast<void const*>(storage);
        offset_ = 0;
    }

    Type const* type_;
    void const* reference_;
    std::uintptr_t offset_;
};

} // namespace kora::Host
