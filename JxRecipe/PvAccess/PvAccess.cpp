#include "JxRecipe/PvAccess/PvAccess.h"

#include "JxCmp/Log/Log.h"
#include "JxRecipe/PvAccess/PvElementVisitor.h"
#include "JxRecipe/PvAccess/PvSystem.h"
#include "JxRecipe/PvAccess/PvTreeWalker.h"

namespace kora::KrRecipe::PvAccess {
namespace {

using Name = llvm::SmallString<256>;

void logFailure(Status cause, Status status, char const* fullName)
{
    Log::event(cause, status, PV_LOG_SOURCE).addText(fullName).send();
}

class RecipeWalkRules final : public IWalkRules {
public:
    Status checkValueType(PvType type) const override
    {
        return type == PvType::Unknown || type > PvType::Lint ? PV_TYPE_UNSUPPORTED : Status{};
    }

    Status reportNotLocated(char const* fullName, Status cause) override
    {
        logFailure(cause, PV_NOT_LOCATED, fullName);
        return cause;
    }
};

void walkElements(char const* pvName, IParameterVisitor& visitor)
{
    auto const fail = [&](char const* fullName, Status status) {
        logFailure({}, status, fullName);
        visitor.visitFailed(fullName, status);
    };

    Name name(llvm::StringRef(pvName).trim());
    PvElementVisitor elements(visitor, name.c_str());
    bool const found = PvElement::forEach(name.c_str(), [&](PvElement& element) {
        if (Status const status = elements.visit(element); status.isNegative())
            fail(elements.fullName(), status);
        return true;
    });
    if (!found)
        fail(name.c_str(), PV_NOT_LOCATED);
}

Status findElement(char const* name, PvInfo& info)
{
    Status status;
    bool const found =
        PvElement::forEach(Name(llvm::StringRef(name).trim()).c_str(), [&](PvElement& element) {
            info.address = element.address();
            if (info.address == 0) {
                status = NULL_REFERENCE;
                return false;
            }
            if (!element.name().empty())
                return true;
            info.type = element.type();
            info.size = element.size();
            return false;
        });
    return found ? status : PV_NOT_LOCATED;
}

Status findVariable(char const* name, PvInfo& info)
{
    PvType type{};
    std::uint32_t length = 0;
    std::uint32_t dimension = 0;
    Runtime::Answer answer = Runtime::PV_xgetadr(name, &info.address, &length);
    if (answer == Runtime::DONE)
        answer = Runtime::PV_ninfo(name, &type, &length, &dimension);
    if (answer != Runtime::DONE)
        return Status::fromRuntime(answer);

    // A small structure must not pass for an enumeration: it may hold a reference.
    if (type == PvType::Other && PvSystem::isPvEnum(name))
        type = PvType::Dint;
    if (type != PvType::Other && type != PvType::ArrayOfStruct && dimension <= 1) {
        info.type = type;
        info.size = length;
    }
    return {};
}

} // namespace

void walk(char const* pvName, IParameterVisitor& visitor)
{
    if (PveiDelegateProvider::isAvailable())
        return walkElements(pvName, visitor);
    RecipeWalkRules rules;
    PvTreeWalker(visitor, rules).performWalk(pvName);
}

Status getPvInfo(char const* name, PvInfo& info)
{
    info = {};
    return PveiDelegateProvider::isAvailable() ? findElement(name, info) : findVariable(name, info);
}

} // namespace kora::KrRecipe::PvAccess
