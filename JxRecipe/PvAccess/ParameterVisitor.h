/// What a walk through a PV reports. Every text is valid only during the call that hands it over.
#pragma once

#include "Platform/Runtime/Variables.h"

#include <cstdint>

namespace kora::KrRecipe {

using Runtime::PvType;

/// The index of what is no element of an array.
inline constexpr std::int32_t NO_INDEX = -1;

/// One scalar of a PV.
struct ParameterInfo {
    char const* name;     ///< Its own name; in an array of scalars, the array's.
    char const* fullName; ///< Like `Oven.zone[2].limit`.
    std::uintptr_t address;
    PvType type;
    std::uint32_t size;
    std::int32_t index; ///< In an array of scalars; else `NO_INDEX`.
};

/// An element of an array of structures is named by its index in brackets.
class IParameterVisitor {
public:
    virtual ~IParameterVisitor() = default;
    virtual void visitVariable(ParameterInfo const& info) = 0;
    virtual void visitStructureStart(char const* fullName, char const* name, std::int32_t index) = 0;
    virtual void visitStructureEnd() = 0;
    virtual void visitArrayStart(char const* fullName, char const* name, std::uint32_t count) = 0;
    virtual void visitArrayEnd() = 0;
    /// Answers whether the walk goes on.
    virtual bool visitFailed(char const* fullName, Status status) = 0;
};

/// Keeps track of the depth, passes each visit on to a hook, and lets the walk go on after a failure.
class ParameterVisitorBase : public IParameterVisitor {
public:
    void visitVariable(ParameterInfo const& info) override
    {
        ++depth_;
        parameterFound(info);
        --depth_;
    }

    void visitStructureStart(char const* fullName, char const* name, std::int32_t index) override
    {
        ++depth_;
        structureBegin(fullName, name, index);
    }

    void visitStructureEnd() override
    {
        structureEnd();
        --depth_;
    }

    void visitArrayStart(char const* fullName, char const* name, std::uint32_t count) override
    {
        ++depth_;
        arrayBegin(fullName, name, count);
    }

    void visitArrayEnd() override
    {
        arrayEnd();
        --depth_;
    }

    bool visitFailed(char const* /*fullName*/, Status /*status*/) override { return true; }

protected:
    virtual void parameterFound(ParameterInfo const& /*info*/) {}
    virtual void structureBegin(char const* /*fullName*/, char const* /*name*/, std::int32_t /*index*/) {}
    virtual void structureEnd() {}
    virtual void arrayBegin(char const* /*fullName*/, char const* /*name*/, std::uint32_t /*count*/) {}
    virtual void arrayEnd() {}

    /// Within a hook: how deep its subject lies in the walked PV, which itself has depth 0.
    std::int32_t depth() const { return depth_; }

private:
    std::int32_t depth_ = -1;
};

} // namespace kora::KrRecipe
