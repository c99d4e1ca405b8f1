#include "JxCmp/Library/KrLibrary.h"

#include "JxBase/StringFormat.h"
#include "JxCmp/Log/Log.h"
#include "JxCmp/Primitives/ModuleStatic.h"
#include "JxCmp/Service/Com.h"
#include "JxCmp/StatusWords.h"
#include "Platform/Model/ServiceBase.h"
#include "Platform/Runtime/ModuleEntries.h"
#include "Platform/Runtime/System.h"
#include "Platform/Services/IFaceplateService.h"

#include <llvm/ADT/SmallString.h>

#include <forward_list>
#include <optional>

namespace kora {
namespace Internal {

class LibraryServiceImpl final : public ServiceBase<IService> {
public:
    LibraryServiceImpl(char const* name, KrLibraryInfo const* info) : ServiceBase(name), info_(info) {}

    /// Lives as long as the module.
    std::int32_t remove() override { return referenceCount(); }

    void dumpInfo(IDataWriter& writer) override
    {
        beginBaseInfo_(writer, "RefCnt");
        if (info_) {
            writer.beginElement("LibraryInfo");
            writer.writeAttribute("Name", info_->name());
            writer.writeAttribute("Version", info_->version());
            if (info_->propertyCount() > 0)
                dumpProperties_(writer);
            writer.endElement();
        }
        writer.endElement();
    }

private:
    void dumpProperties_(IDataWriter& writer) const
    {
        writer.beginElement("Properties");
        for (std::uint32_t i = 0; i < info_->propertyCount(); ++i) {
            writer.beginElement("Property");
            writer.writeAttribute("Name", info_->property(i).name());
            writer.writeAttribute("Value", info_->property(i).value());
            writer.endElement();
        }
        writer.endElement();
    }

    KrLibraryInfo const* info_;
};

struct KrLibraryImpl {
    LibraryServiceImpl* service() { return services.empty() ? nullptr : &services.front(); }

    std::optional<KrLibraryInfo> info;
    /// One for each start, latest first: an earlier one may still be held.
    std::forward_list<LibraryServiceImpl> services;
    char const* name = nullptr;
    std::atomic<bool> faceplateInitialised = false;
};

} // namespace Internal

namespace {

constexpr std::uint32_t COM_VERSION_MASK = 0xFFF000;
constexpr std::uint32_t COMPATIBLE_COM_VERSION = 0x40000;
constexpr std::uint16_t INCOMPATIBLE_COM_WARNING = 5000;
constexpr std::int32_t NOT_STARTED = -1;

Internal::KrLibraryImpl& library()
{
    return moduleStatic<Internal::KrLibraryImpl>();
}

bool isServiceMode()
{
    Runtime::Anchor const* const* const anchor = Runtime::GetWqnAnchorAddress(0);
    return anchor && *anchor && (*anchor)->serviceMode != 0;
}

void logVersionLine(KrLibraryInfo const& info)
{
    llvm::SmallString<256> line;
    stringAppendF(line, "<Version:%s>", info.version());
    for (std::uint32_t i = 0; i < info.propertyCount(); ++i)
        stringAppendF(line, "<%s:%s>", info.property(i).name(), info.property(i).value());
    Log::debug(info.name(), "%s", line.c_str());
}

} // namespace

KrLibraryInfo const* Internal::registerLibraryInfo(StringArrayData const* texts, std::uint32_t const* words)
{
    if (!library().info)
        library().info.emplace(texts, words);
    return KrLibrary::getInfo();
}

Status KrLibrary::init(std::int32_t phase, char const* name, Publish publish)
{
    if (!name)
        return ARGUMENT_MISSING;
    if (isServiceMode())
        return {};
    library().name = name;
    if (phase != Runtime::PHASE_BOOT && phase != Runtime::PHASE_INSTALL)
        return {};

    auto const com = comService();
    if (!com)
        return COM_UNAVAILABLE;
    if (std::uint32_t const version = KrComVersion();
        (version & COM_VERSION_MASK) != COMPATIBLE_COM_VERSION) {
        Runtime::ERRxwarning(INCOMPATIBLE_COM_WARNING, static_cast<std::int32_t>(version),
                             stringCreateF("%s: KrCom not compatible", name).c_str());
        return COM_UNAVAILABLE;
    }

    IService* const service = &library().services.emplace_front(name, getInfo());
    com->registerService(service, nullptr);
    if (getInfo())
        logVersionLine(*getInfo());
    if (publish)
        publish(com.get(), service);
    return {};
}

Status KrLibrary::exit(std::int32_t /*phase*/)
{
    return {};
}

IService* KrLibrary::getHandle()
{
    return library().service();
}

KrLibraryInfo const* KrLibrary::getInfo()
{
    return library().info ? &*library().info : nullptr;
}

char const* KrLibrary::getName()
{
    if (library().name)
        return library().name;
    return getInfo() ? getInfo()->name() : DEFAULT_NAME;
}

std::int32_t KrLibrary::incrementReferenceCount()
{
    IService* const service = getHandle();
    return service ? service->acquire() : NOT_STARTED;
}

std::int32_t KrLibrary::decrementReferenceCount()
{
    Internal::LibraryServiceImpl* const service = library().service();
    if (!service)
        return NOT_STARTED;
    service->release();
    return service->referenceCount();
}

Status KrLibrary::initFaceplate(char const* libraryText, char const* resources)
{
    if (!libraryText || !resources)
        return ARGUMENT_MISSING;
    if (library().faceplateInitialised)
        return {};
    if (!comService())
        return COM_UNAVAILABLE;
    if (auto const faceplate = getGlobalService<IFaceplateService>()) {
        if (Status const status = faceplate->init(libraryText, resources); status.isNegative())
            Log::event(status, FACEPLATE_NOT_INITIALISED, getName()).send();
        library().faceplateInitialised = true;
    }
    return {};
}

} // namespace kora
