#include "JxRecipe/Registration/StdParameterFactory.h"

#include "JxRecipe/Core/IRecipeCore.h"
#include "JxRecipe/Parameters/PvNamedParameter.h"
#include "JxRecipe/PvAccess/PvSystem.h"
#include "JxRecipe/StatusWords.h"

#include <vector>

namespace kora::KrRecipe {
namespace {

constexpr std::size_t PV_NAME_SIZE = 256;

/// A PV of a type that recipes do not carry, such as a LINT, or an array of it: its parameter stays empty.
/// Within a structure, such a member is left out without a word, as the others fill the parameter.
bool carriesNothing(char const* name)
{
    std::optional<PvType> const type = PvSystem::getPvType(name);
    return type == PvType::Lint || type == PvType::Ulint || type == PvType::Lword;
}

class StdParameterProviderService final : public ServiceBase<IParameterProvider> {
public:
    StdParameterProviderService(IParameterChangeListener& listener, llvm::StringRef category)
        : ServiceBase(NAME), listener_(listener), category_(category)
    {
    }

    void addParameter(llvm::StringRef name, llvm::StringRef category)
    {
        parameters_.emplace_back(name, category);
    }

    void query(IParameterQuery& query) override
    {
        for (IParameter& parameter : parameters_)
            query.nextParameter(parameter);
    }

    void notifyUpdate(StorageContext const& context) override
    {
        if (context.includesCategory(category_))
            listener_.notifyUpdate();
    }

    Status notifySave(IRecipeCore& core, StorageContext const& context) override
    {
        if (!context.includesCategory(category_))
            return NOT_CONCERNED;
        std::lock_guard const lock(mutex_);
        if (pendingCore_.lock())
            return SYNC_SAVE_ACTIVE;
        if (!listener_.notifySave())
            return NOT_CONCERNED;
        pendingCore_.assign(&core);
        return {};
    }

    void confirmSave()
    {
        if (auto const core = takePendingCore_())
            core->confirmSave(*this);
    }

private:
    Pelon::Pointer<IRecipeCore> takePendingCore_()
    {
        std::lock_guard const lock(mutex_);
        Pelon::Pointer<IRecipeCore> core = pendingCore_.lock();
        pendingCore_.assign(nullptr);
        return core;
    }

    IParameterChangeListener& listener_;
    std::string const category_;
    std::vector<PvNamedParameter> parameters_;
    /// Keeps a confirmation from overtaking the hold that it answers. Taken under a core's lock, and
    /// so never held across a call to a core.
    VN::Core::Mutex mutex_;
    WeakServiceRef<IRecipeCore> pendingCore_;
};

class StdParameterService final : public ServiceBase<IParameterService> {
public:
    StdParameterService(Pelon::Pointer<IPVNameService> pvNames, StdParameterProviderService& provider)
        : ServiceBase(NAME), pvNames_(std::move(pvNames)), provider_(provider)
    {
    }

    Status registerPVName(char const* name, char const* category) override
    {
        if (!name)
            return DATA_MISSING;
        if (!PvSystem::isPvNameValid(name))
            return INVALID_PV_NAME;
        return addParameter_(name, category);
    }

    Status registerPVAddress(std::uintptr_t address, char const* category) override
    {
        if (address == 0)
            return DATA_MISSING;
        char name[PV_NAME_SIZE] = {};
        if (pvNames_->getName(name, sizeof name, address, 0, true).isNegative())
            return NO_PV_AT_ADDRESS;
        return addParameter_(name, category);
    }

    void confirmSave() override { provider_.confirmSave(); }

private:
    /// Keeps every parameter, and warns of one that a save would leave empty.
    Status addParameter_(char const* name, char const* category)
    {
        provider_.addParameter(name, category);
        return carriesNothing(name) ? EMPTY_RECIPE : Status{};
    }

    Pelon::Pointer<IPVNameService> const pvNames_;
    StdParameterProviderService& provider_;
};

} // namespace

IParameterService* StdParameterFactory::createService(IRegistry& node, IParameterChangeListener& listener,
                                                      char const* category)
{
    Pelon::Pointer<IPVNameService> const pvNames = pvNames_.lock();
    if (!pvNames)
        return nullptr;

    auto newProvider = std::make_unique<StdParameterProviderService>(listener, category);
    StdParameterProviderService& provider = *newProvider;
    if (addService(node, std::move(newProvider), this).isNegative())
        return nullptr;

    auto newService = std::make_unique<StdParameterService>(pvNames, provider);
    IParameterService* const service = newService.get();
    if (!addService(node, std::move(newService), this).isNegative())
        return service;
    if (!node.removeService(provider).isNegative()) {
        // A save may have found the provider in the meantime, and its block held it.
        provider.confirmSave();
        provider.remove();
    }
    return nullptr;
}

} // namespace kora::KrRecipe
