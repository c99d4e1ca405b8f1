#pragma once

#include "Platform/Model/ServiceBase.h"
#include "Platform/Services/IFaceplateService.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace kora::Host {

/// Lets a program ask connected blocks for their faceplates. Any context but a task may call it; a
/// disconnection waits for a query under way.
class FaceplateService : public ServiceBase<IFaceplateService> {
public:
    static constexpr Status NAME_TAKEN{0xC0900611U};
    static constexpr Status NOT_CONNECTED{0xC0900612U};

    FaceplateService() : ServiceBase(NAME) {}

    /// The instance name under which a block is connected, if it is.
    std::optional<std::string> nameOf(void const* instance) const;
    /// The block's reply to "FBinit" or "FBcyclic", as XML; the empty text asks nothing at all. Throws
    /// `std::out_of_range` for a name that is not connected.
    std::string query(std::string const& instanceName, std::string const& request) const;

    Status init(char const* /*library*/, char const* /*resources*/) override { return {}; }
    Status connect(char const* instanceName, WebHandler handler, std::uintptr_t instance) override;
    Status disconnect(char const* instanceName) override;

    void replyError(IDataWriter* reply, char const* title, char const* detail) override;
    void describeMember(IDataWriter* reply, char const* name, char const* type, char const* role,
                        std::int32_t flag, char const* defaultText) override;
    void describeStructMember(IDataWriter* reply, char const* name, char const* type, char const* defaultText,
                              char const* comment) override;
    void describeEnumerator(IDataWriter* reply, char const* name, char const* value,
                            char const* comment) override;
    void writeString(IDataWriter* reply, char const* text) override;
    void writeSigned(IDataWriter* reply, std::int32_t value) override;
    void writeUnsigned(IDataWriter* reply, std::uint32_t value) override;
    void writeReal(IDataWriter* reply, double value) override;
    void writeBool(IDataWriter* reply, std::uint8_t value) override;
    void writeNull(IDataWriter* reply) override;

private:
    struct Connection {
        WebHandler handler;
        std::uintptr_t instance;
    };

    mutable std::mutex mutex_;
    std::map<std::string, Connection> connections_;
};

} // namespace kora::Host
