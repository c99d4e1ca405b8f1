#include "JxRecipe/PvAccess/PvTreeWalker.h"

#include "JxRecipe/PvAccess/PvSystem.h"

namespace kora::KrRecipe {

void PvTreeWalker::performWalk(char const* pvName)
{
    stopped_ = false;
    llvm::SmallString<256> name(llvm::StringRef(pvName).trim());
    readNext_("", name.c_str(), NO_INDEX);
}

void PvTreeWalker::readNext_(llvm::StringRef separator, char const* name, std::int32_t index)
{
    std::size_t const parentLength = fullName_.size();
    fullName_.append({separator, name});
    handleNode_(name, index);
    fullName_.truncate(parentLength);
}

void PvTreeWalker::handleNode_(char const* name, std::int32_t index)
{
    PvType type{};
    std::uint32_t length = 0;
    std::uint32_t dimension = 0;
    if (!isLocated_(Runtime::PV_ninfo(fullName_.c_str(), &type, &length, &dimension)))
        return;

    if (type == PvType::ArrayOfStruct)
        return handleArray_(name, dimension);
    if (type == PvType::Other) {
        if (!PvSystem::isPvEnum(fullName_.c_str()))
            return handleStructure_(name, index, dimension);
        type = PvType::Dint;
    }
    if (Status const status = rules_.checkValueType(type); status.isNegative())
        return reportError_(status);
    handleValue_(name, type, dimension);
}

void PvTreeWalker::handleStructure_(char const* name, std::int32_t index, std::uint32_t count)
{
    visitor_.visitStructureStart(fullName_.c_str(), name, index);
    for (std::uint32_t i = 0; i < count && !stopped_; ++i) {
        char member[Runtime::PV_ITEM_NAME_SIZE] = {};
        if (Status const status = PvSystem::getPvItemName(fullName_.c_str(), i, member); status.isNegative())
            reportError_(status);
        else
            readNext_(".", member, NO_INDEX);
    }
    if (!stopped_)
        visitor_.visitStructureEnd();
}

void PvTreeWalker::handleArray_(char const* name, std::uint32_t count)
{
    visitor_.visitArrayStart(fullName_.c_str(), name, count);
    for (std::uint32_t i = 0; i < count && !stopped_; ++i)
        readNext_("", PvSystem::IndexName(i).c_str(), static_cast<std::int32_t>(i));
    if (!stopped_)
        visitor_.visitArrayEnd();
}

void PvTreeWalker::handleValue_(char const* name, PvType type, std::uint32_t dimension)
{
    std::uintptr_t address = 0;
    std::uint32_t length = 0;
    if (!isLocated_(Runtime::PV_xgetadr(fullName_.c_str(), &address, &length)))
        return;
    if (dimension <= 1)
        return visitor_.visitVariable({name, fullName_.c_str(), address, type, length, NO_INDEX});

    visitor_.visitArrayStart(fullName_.c_str(), name, dimension);
    std::size_t const arrayLength = fullName_.size();
    std::uint32_t const size = length / dimension;
    for (std::uint32_t i = 0; i < dimension; ++i, address += size) {
        fullName_.append(PvSystem::IndexName(i).c_str());
        visitor_.visitVariable({name, fullName_.c_str(), address, type, size, static_cast<std::int32_t>(i)});
        fullName_.truncate(arrayLength);
    }
    visitor_.visitArrayEnd();
}

bool PvTreeWalker::isLocated_(Runtime::Answer answer)
{
    if (answer != Runtime::DONE)
        reportError_(rules_.reportNotLocated(fullName_.c_str(), Status::fromRuntime(answer)));
    return answer == Runtime::DONE;
}

void PvTreeWalker::reportError_(Status status)
{
    stopped_ = !visitor_.visitFailed(fullName_.c_str(), status);
}

} // namespace kora::KrRecipe
