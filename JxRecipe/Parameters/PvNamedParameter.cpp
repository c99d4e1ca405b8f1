#include "JxRecipe/Parameters/PvNamedParameter.h"

#include "JxRecipe/Parameters/ValueTransfer.h"
#include "JxRecipe/PvAccess/PvSystem.h"

namespace kora::KrRecipe {
namespace {

constexpr Status PV_LOOKUP_FAILED{0xC09008A0U};
constexpr Status TYPE_UNKNOWN{0x809008A2U};
constexpr Status VALUE_NOT_SAVED{0x809008A6U};
constexpr Status VALUE_UNREADABLE{0x809008A9U};

constexpr char const* PARAMETER_TYPE = "PvParameter";

/// Makes one parameter of a walk, whatever the shape of the PV.
class RecipeWriter final : public ParameterVisitorBase {
public:
    RecipeWriter(StatusListener& listener, IParameterWriter& writer) : listener_(listener), writer_(writer) {}

    bool visitFailed(char const* fullName, Status status) override
    {
        listener_.event(status, VALUE_NOT_SAVED).addText(fullName).send();
        return true;
    }

private:
    void parameterFound(ParameterInfo const& info) override
    {
        tryStartElement_(info.name);
        if (info.index == NO_INDEX)
            writeSimpleValue_(info.name, info);
        else
            writeSimpleValue_(PvSystem::IndexName(info.index).c_str(), info);
        tryEndElement_();
    }

    void structureBegin(char const* /*fullName*/, char const* name, std::int32_t /*index*/) override
    {
        tryStartElement_(name);
        writer_.beginStructure(name);
    }

    void structureEnd() override
    {
        writer_.endStructure();
        tryEndElement_();
    }

    void arrayBegin(char const* fullName, char const* name, std::uint32_t /*count*/) override
    {
        structureBegin(fullName, name, NO_INDEX);
    }

    void arrayEnd() override { structureEnd(); }

    void tryStartElement_(char const* name)
    {
        if (depth() == 0)
            writer_.beginParameter(name, PARAMETER_TYPE);
    }

    void tryEndElement_()
    {
        if (depth() == 0)
            writer_.endParameter();
    }

    void writeSimpleValue_(char const* name, ParameterInfo const& info)
    {
        ValueTransfer const* const transfer = findTransfer(info.type);
        if (!transfer)
            return;
        if (Status const status = transfer->save({info.address, info.type, info.size}, name, writer_);
            status.isNegative())
            visitFailed(info.fullName, status);
    }

    StatusListener& listener_;
    IParameterWriter& writer_;
};

/// Puts each stored value into the part of the registered PV that has its name.
class PvWriter final : public IRecipeVisitor {
public:
    PvWriter(StatusListener& listener, llvm::StringRef pvName) : listener_(listener), pvName_(pvName) {}

    void visitValue(char const* name, char const* type, IParameterValue& value) override
    {
        PvInfo pv;
        if (Status const status = findVariable_(name, pv); status.isNegative())
            return listener_.event(status).addText(name).send();
        std::optional<PvType> const stored = PvSystem::getTypeFromName(type);
        if (!stored)
            return listener_.event(TYPE_UNKNOWN).addText(type).addText(name).send();
        if (!verifyTypeMatch_(*stored, pv))
            return listener_.event(TYPE_MISMATCH).addText(name).send();

        if (ValueTransfer const* const transfer = findTransfer(*stored))
            if (Status const status = transfer->load(pv, value); status.isNegative())
                listener_.event(status).addText(name).send();
    }

    void visitFailed(char const* name, Status status) override
    {
        listener_.event(status, VALUE_UNREADABLE).addText(name).send();
    }

private:
    bool liesWithinPv_(llvm::StringRef name) const
    {
        return name.consume_front(pvName_) && (name.empty() || name.front() == '.' || name.front() == '[');
    }

    Status findVariable_(char const* name, PvInfo& pv) const
    {
        if (!liesWithinPv_(llvm::StringRef(name).trim()))
            return PV_NOT_LOCATED;
        Status const status = PvAccess::getPvInfo(name, pv);
        if (!status.isNegative())
            return {};
        if (status.code() != Runtime::PV_NOT_FOUND && status.code() != Runtime::PV_OBJECT_NOT_FOUND)
            Log::event(status, PV_LOOKUP_FAILED, PV_LOG_SOURCE).addText(name).send();
        return status == NULL_REFERENCE ? NULL_REFERENCE : PV_NOT_LOCATED;
    }

    static bool verifyTypeMatch_(PvType stored, PvInfo const& pv)
    {
        bool const isEnumeration = pv.type == PvType::Other && pv.size == sizeof(std::int32_t);
        return stored == pv.type || (stored == PvType::Dint && isEnumeration);
    }

    StatusListener& listener_;
    llvm::StringRef const pvName_;
};

} // namespace

bool PvNamedParameter::write(StorageContext const& context, StatusListener& listener,
                             IParameterWriter& writer)
{
    if (!context.includesCategory(category_))
        return false;
    RecipeWriter visitor(listener, writer);
    PvAccess::walk(name(), visitor);
    return true;
}

bool PvNamedParameter::read(StorageContext const& context, StatusListener& listener, IParameterReader& reader)
{
    if (!context.includesCategory(category_))
        return false;
    PvWriter visitor(listener, llvm::StringRef(name_).trim());
    reader.traverse(PARAMETER_TYPE, visitor);
    return true;
}

} // namespace kora::KrRecipe
