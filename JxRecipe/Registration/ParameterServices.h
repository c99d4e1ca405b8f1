/// Where parameter blocks and file blocks meet, in the registry, without knowing each other.
#pragma once

#include "JxRecipe/Parameters/Parameter.h"
#include "Platform/Model/IRegistry.h"

namespace kora {

/// A parameter block. It is called from other blocks' tasks, possibly under the lock of a core, so it
/// must not call its service while it holds a lock that these take.
class IParameterChangeListener {
public:
    virtual ~IParameterChangeListener() = default;
    virtual void notifyUpdate() = 0;
    /// Answers whether the block holds the save until it calls `confirmSave`.
    virtual bool notifySave() = 0;
};

/// A parameter block's side of the meeting. A null category is the empty one.
class IParameterService : public IService {
public:
    static constexpr VN::IfIdentifierType id_{SERVICE_VERSION, 0x0FE8709D};
    static constexpr char const* NAME = "kora.Recipe.ParameterService";

    // Only the deferred context registers. A PV that every save would leave empty, such as a LINT, is
    // registered all the same, with the warning `EMPTY_RECIPE`.
    virtual Status registerPVName(char const* name, char const* category) = 0;
    virtual Status registerPVAddress(std::uintptr_t address, char const* category) = 0;

    /// From any context. Does nothing unless the block holds a save.
    virtual void confirmSave() = 0;
};

class IParameterFactory : public IService {
public:
    static constexpr VN::IfIdentifierType id_{SERVICE_VERSION, 0x3C31F982};
    static constexpr char const* NAME = "kora.Recipe.ParameterFactory";

    /// Puts a provider and its service into the block's node; on failure neither, and answers null.
    /// `listener` outlives both.
    virtual IParameterService* createService(IRegistry& node, IParameterChangeListener& listener,
                                             char const* category) = 0;
};

namespace KrRecipe {

class IRecipeCore;

/// No PV starts at the address.
inline constexpr Status NO_PV_AT_ADDRESS{0xC0902774U};
/// A provider does not hold the save.
inline constexpr Status NOT_CONCERNED{0x80900898U};

/// A recipe core's side of the meeting: one parameter block.
class IParameterProvider : public IService {
public:
    static constexpr VN::IfIdentifierType id_{SERVICE_VERSION, 0x4FEDECB1};
    static constexpr char const* NAME = "kora.Recipe.ParameterProvider";

    /// Offers the parameters in the order of their registration. Only in the deferred context.
    virtual void query(IParameterQuery& query) = 0;
    virtual void notifyUpdate(StorageContext const& context) = 0;
    /// 0 when the provider holds the save, and will confirm it to `core`; else `NOT_CONCERNED`, or
    /// `SYNC_SAVE_ACTIVE` while it holds an earlier one.
    virtual Status notifySave(IRecipeCore& core, StorageContext const& context) = 0;
};

} // namespace KrRecipe
} // namespace kora
