#pragma once

#include "Platform/Model/IRegistry.h"
#include "Platform/Model/IService.h"
#include "Platform/Services/IDataService.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>

namespace kora {

/// The common implementation of a service with the interface `I`.
///
/// The count is atomic. Nothing else is guarded: the node changes only in the registration hooks.
template <class I>
class ServiceBase : public I {
public:
    explicit ServiceBase(std::string name) : name_(std::move(name)) {}

    std::int32_t acquire() override { return ++count_; }
    void release() override { --count_; }
    std::uint32_t getClassification() const override { return SERVICE_VERSION; }
    char const* getInstanceName() const override { return name_.c_str(); }

    bool hasInterface(VN::IfIdentifierType const& id) const override
    {
        return id == I::id_ || id == IService::id_;
    }

    void dumpInfo(IDataWriter& writer) override
    {
        beginBaseInfo_(writer, "RefCount");
        writer.endElement();
    }

    std::int32_t remove() override
    {
        std::int32_t const count = referenceCount();
        if (count <= 0)
            delete this;
        return count;
    }

    void onRegistration(IRegistry* node) override { registry_ = node; }
    void onUnregistration(IRegistry* /*node*/) override { registry_.reset(); }

    std::int32_t referenceCount() const { return count_; }

protected:
    /// The node that the service is registered in. Null once it is withdrawn, so work in another
    /// context keeps its own pointer.
    IRegistry* registry() const { return registry_.get(); }

    void beginBaseInfo_(IDataWriter& writer, char const* countKey) const
    {
        writer.beginElement("BaseInfo");
        writer.writeAttribute("Name", getInstanceName());
        writer.writeUnsignedAttribute("Classification", getClassification());
        writer.writeUnsignedAttribute("UID",
                                      static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(this)));
        writer.writeSignedAttribute(countKey, referenceCount());
    }

private:
    Pelon::Pointer<IRegistry> registry_;
    std::string name_;
    std::atomic<std::int32_t> count_ = 0;
};

} // namespace kora
