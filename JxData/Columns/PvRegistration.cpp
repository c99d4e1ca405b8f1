#include "JxData/Columns/PvRegistration.h"

#include "JxCmp/Log/Log.h"
#include "JxData/StatusWords.h"
#include "JxRecipe/PvAccess/PvTreeWalker.h"

#include <new>

namespace kora::KrData {
namespace {

/// The recorder's rules for the walk. Reports each name that cannot be located, raised by the recorder's
/// node as every event of the recorder is.
class RecorderWalkRules final : public KrRecipe::IWalkRules {
public:
    explicit RecorderWalkRules(IRegistry* node) : node_(node) {}

    Status checkValueType(Runtime::PvType type) const override
    {
        return type < Runtime::PvType::Lword ? Status{} : PV_TYPE_NOT_SUPPORTED;
    }

    Status reportNotLocated(char const* fullName, Status cause) override
    {
        Log::error(node_, "KrData", cause, "PV with name '%s' could not be located", fullName);
        hasErrors = true;
        return PV_NOT_LOCATED;
    }

    bool hasErrors = false;

private:
    IRegistry* const node_;
};

/// Collects the scalars of a PV, each with the unit, description and scaling of the whole.
class DataParameterVisitor final : public KrRecipe::ParameterVisitorBase {
public:
    explicit DataParameterVisitor(PvRegisterable const& whole) : whole_(whole) {}

    std::vector<PvRegisterable> leaves;

private:
    void parameterFound(KrRecipe::ParameterInfo const& info) override
    {
        PvRegisterable& leaf = leaves.emplace_back(whole_);
        leaf.name = info.fullName;
        if (info.index != KrRecipe::NO_INDEX)
            leaf.index = info.index;
    }

    PvRegisterable const& whole_;
};

Status walkIntoColumns(PvRegisterable const& pv, InfoProvider const& info, Columns& columns)
{
    RecorderWalkRules rules(info.node());
    DataParameterVisitor visitor(pv);
    KrRecipe::PvTreeWalker(visitor, rules).performWalk(pv.name.c_str());
    if (rules.hasErrors || visitor.leaves.empty())
        return REGISTRATION_FAILED;

    for (PvRegisterable& leaf : visitor.leaves)
        if (!columns.emplace_back(ProcessVariable::create(std::move(leaf), info)))
            return REGISTRATION_FAILED;
    return {};
}

} // namespace

Status createColumns(PvRegisterable const& pv, InfoProvider const& info, Columns& columns)
{
    try {
        return walkIntoColumns(pv, info, columns);
    } catch (std::bad_alloc const&) {
        columns.clear();
        Log::event(OUT_OF_MEMORY, REGISTRATION_FAILED, info.node()).addText(pv.name).send();
        return REGISTRATION_FAILED;
    }
}

} // namespace kora::KrData
